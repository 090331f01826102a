// The windows are drawn at 120 pixels per inch. Qt lays out in logical pixels of 96 per
// inch and maps those to the screen's own scaling, so every designed size is converted
// once here and the windows look as designed at any scaling.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace quil::ui {

// Design pixels to logical pixels.
int Dp(int designPixels);

// The geometry of the window and of every child placed without a layout, as loaded
// from its .ui file in design pixels.
void ScaleFromDesign(QWidget* window);

// A font height given in design pixels; bold only when asked.
void SetPixelFont(QWidget* w, int designPixels);
void SetPixelFont(QWidget* w, int designPixels, bool bold);

// The system's font with its size pinned, so that a window's own font size does not
// reach the widget that takes it.
QFont SystemFont(bool bold);

// The width a QLineEdit leaves for its text: its contents rectangle without the text
// margins and the two pixels it keeps free on either side.
int LineEditTextRoom(const QLineEdit* ed);

// The width the box needs so that a text of this advance (in its font) shows whole,
// with the pixel its cursor takes.
int LineEditWidthFor(const QLineEdit* ed, qreal textAdvance);

// r moved as little as needed to lie inside bounds; if r is larger than bounds, its
// top-left corner is put at the top-left corner of bounds.
QRect MovedInside(const QRect& r, const QRect& bounds);

// Moves the window to its designed position, and each time it is shown moves it in as
// little as needed so that it lies wholly inside its screen's available geometry, frame
// included. A window larger than that space is made smaller; its content scrolls (see
// PutInScrollArea).
void KeepOnScreen(QWidget* window, QPoint designed);

// Puts what is drawn on the window (the children it places itself, or a main window's
// central widget) into a scroll area at the designed size, so that a window smaller than
// its design keeps its layout and scrolls. The widgets keep their names and geometry.
QScrollArea* PutInScrollArea(QWidget* window);

// For a window put in a scroll area: while the window is smaller than its design, so that
// its content scrolls, the button leaves the content and stays in view at the window's
// bottom right corner, in a strip beside the area (only the width cut) or a row under it;
// at the designed size it is back in its designed place. The tab order does not change.
void KeepButtonInView(QWidget* window, QPushButton* button);

} // namespace quil::ui
