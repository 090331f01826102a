// Readable colours on light and dark desktops. The colours the program uses (the verdict,
// the success rate's background, the irregular forms of the table) were chosen for black
// text on white boxes. On a dark palette each keeps its hue but is lightened until it
// reads against its box, by the contrast rule of WCAG 2. On a light palette they are shown
// as chosen, unless the learner asks for readable colours: then each keeps its hue and is
// darkened by the same rule.
#pragma once

#include "display.h"

namespace quil {

// The least contrast a text must have against its box.
inline constexpr double MinContrast = 4.5;

// Relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(TColor c);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(TColor a, TColor b);

// A palette is dark when its text is lighter than its boxes.
bool IsDarkPalette(TColor text, TColor base);

// c mixed with white, keeping its hue, just until it has MinContrast against box (white
// if even white does not reach it); c itself when it already has.
TColor LightenedFor(TColor c, TColor box);

// c mixed with black, keeping its hue, just until it has MinContrast against box (black
// if even black does not reach it); c itself when it already has.
TColor DarkenedFor(TColor c, TColor box);

// The text colour an edit box shows for one of the program's text colours (clDefault:
// the palette's own text). On a light palette the colour is shown as it is, or darkened
// just until it reads when readable colours are asked for.
TColor ShownTextColor(TColor color, TColor paletteText, TColor paletteBase, bool readable = false);

// The text colour on a box given one of the program's background colours (clDefault: the
// palette's own box). A coloured box on a dark palette keeps a dark text; so does one on
// a light palette whose text does not read on it, when readable colours are asked for.
TColor ShownTextOnBox(TColor box, TColor paletteText, TColor paletteBase, bool readable = false);

inline TColor MakeColor(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

} // namespace quil
