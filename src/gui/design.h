// The windows are drawn at 120 pixels per inch. Qt lays out in logical pixels of 96 per
// inch and maps those to the screen's own scaling, so every designed size is converted
// once here and the windows look as designed at any scaling.
#pragma once

#include <QFont>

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

} // namespace quil::ui
