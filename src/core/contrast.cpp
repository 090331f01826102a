#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace quil {

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Mix(int channel, double towardWhite) {
    return static_cast<int>(std::lround(channel + (255 - channel) * towardWhite));
}

TColor MixWithWhite(TColor c, double t) {
    return MakeColor(Mix(RedOf(c), t), Mix(GreenOf(c), t), Mix(BlueOf(c), t));
}

} // namespace

double RelativeLuminance(TColor c) {
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(TColor text, TColor base) {
    return RelativeLuminance(text) > RelativeLuminance(base);
}

TColor LightenedFor(TColor c, TColor box) {
    if (ContrastRatio(c, box) >= MinContrast) {
        return c;
    }
    const TColor white = MakeColor(255, 255, 255);
    if (ContrastRatio(white, box) < MinContrast) {
        return white;
    }
    // Mixing with white raises the luminance steadily: search the least share that reads.
    int low = 0;     // fails
    int high = 1000; // white: reads
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (ContrastRatio(MixWithWhite(c, mid / 1000.0), box) >= MinContrast) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return MixWithWhite(c, high / 1000.0);
}

TColor ShownTextColor(TColor color, TColor paletteText, TColor paletteBase) {
    if (color == clDefault) {
        return paletteText;
    }
    if (!IsDarkPalette(paletteText, paletteBase)) {
        return color;
    }
    return LightenedFor(color, paletteBase);
}

TColor ShownTextOnBox(TColor box, TColor paletteText, TColor paletteBase) {
    if (box == clDefault || !IsDarkPalette(paletteText, paletteBase) ||
        ContrastRatio(paletteText, box) >= MinContrast) {
        return paletteText;
    }
    // The program's boxes are bright colours: black reads on each of them.
    return MakeColor(0, 0, 0);
}

} // namespace quil
