// The program's colours on the edit boxes. The colours are kept as the program chose them
// and shown through the contrast rule of the engine against the palette of the moment, so
// they stay readable on a dark desktop and follow a palette change while the program runs.
#pragma once

#include "display.h"

#include <QColor>

class QLineEdit;

namespace quil::ui {

QColor ToQColor(TColor c);
TColor ToTColor(const QColor& c);

// The text of the box in one of the program's colours; clDefault is the palette's own.
void SetTextColor(QLineEdit* ed, TColor color);

// The background of the box in one of the program's colours (clDefault: the palette's
// own), with a text that reads on it.
void SetBoxColor(QLineEdit* ed, TColor color);

} // namespace quil::ui
