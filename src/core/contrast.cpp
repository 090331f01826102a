/*
 * Chooses text colours that reach MinContrast against their box. The palette is first judged light
 * or dark by luminance; a text colour is then mixed towards white or black by binary search, while
 * text on a coloured box changes to black. clDefault is sorted out before it could be measured as
 * a colour.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace quil {

namespace {

// Undoes the sRGB curve for a channel of 0 to 255; the darkest values lie on its straight part.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Mix(int channel, int target, double share) {
    return static_cast<int>(std::lround(channel + (target - channel) * share));
}

TColor MixWith(TColor c, int target, double t) {
    return MakeColor(Mix(RedOf(c), target, t), Mix(GreenOf(c), target, t),
                     Mix(BlueOf(c), target, t));
}

// c mixed with white (target 255) or black (0): mixing raises or lowers the luminance
// steadily, so the least share that reads is searched.
TColor MixedUntilItReads(TColor c, TColor box, int target) {
    if (ContrastRatio(c, box) >= MinContrast) {
        return c;
    }
    const TColor end = MakeColor(target, target, target);
    // Ensures that the search has an upper end that reads.
    if (ContrastRatio(end, box) < MinContrast) {
        return end;
    }
    int low = 0;     // fails
    int high = 1000; // the end colour: reads
    // low always fails and high always reads, in thousandths of the share, so high ends as the
    // least share that reads, after ten halvings at most.
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (ContrastRatio(MixWith(c, target, mid / 1000.0), box) >= MinContrast) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return MixWith(c, target, high / 1000.0);
}

} // namespace

double RelativeLuminance(TColor c) {
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The order of the colours does not matter, and 0.05 keeps black from dividing by zero: 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(TColor text, TColor base) {
    return RelativeLuminance(text) > RelativeLuminance(base);
}

TColor LightenedFor(TColor c, TColor box) {
    return MixedUntilItReads(c, box, 255);
}

TColor DarkenedFor(TColor c, TColor box) {
    return MixedUntilItReads(c, box, 0);
}

TColor ShownTextColor(TColor color, TColor paletteText, TColor paletteBase, bool readable) {
    if (color == clDefault) {
        return paletteText;
    }
    // readable matters on a light palette only; a dark one always lightens.
    if (!IsDarkPalette(paletteText, paletteBase)) {
        return readable ? DarkenedFor(color, paletteBase) : color;
    }
    return LightenedFor(color, paletteBase);
}

TColor ShownTextOnBox(TColor box, TColor paletteText, TColor paletteBase, bool readable) {
    const bool adjusted = IsDarkPalette(paletteText, paletteBase) || readable;
    if (box == clDefault || !adjusted || ContrastRatio(paletteText, box) >= MinContrast) {
        return paletteText;
    }
    // The program's boxes are bright colours: black reads on each of them.
    return MakeColor(0, 0, 0);
}

} // namespace quil
