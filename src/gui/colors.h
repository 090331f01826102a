// The program's colours on the edit boxes. The colours are kept as the program chose them
// and shown through the contrast rule of the engine against the palette of the moment, so
// they stay readable on a dark desktop and follow a palette change while the program runs.
#pragma once

#include "display.h"

#include <QColor>

class QLineEdit;
class QPalette;

namespace quil::ui {

QColor ToQColor(TColor c);
TColor ToTColor(const QColor& c);

// The text of the box in one of the program's colours; clDefault is the palette's own.
void SetTextColor(QLineEdit* ed, TColor color);

// The background of the box in one of the program's colours (clDefault: the palette's
// own), with a text that reads on it.
void SetBoxColor(QLineEdit* ed, TColor color);

// Readable colours, off by default: on a light palette too, each of the program's colours
// is darkened just until it reads on its box. The coloured boxes follow at once.
void SetReadableColours(bool on);
bool ReadableColours();

// One of the program's text colours as it is shown on a box of this palette.
QColor ShownColor(TColor color, const QPalette& palette);

} // namespace quil::ui
