#include "contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace quil;

namespace {

const TColor Black = MakeColor(0, 0, 0);
const TColor White = MakeColor(255, 255, 255);

// Hue in degrees of an RGB colour (grey: -1).
double Hue(TColor c) {
    const double r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx == mn) {
        return -1;
    }
    double h = 0;
    if (mx == r) {
        h = std::fmod((g - b) / (mx - mn), 6.0);
    } else if (mx == g) {
        h = (b - r) / (mx - mn) + 2;
    } else {
        h = (r - g) / (mx - mn) + 4;
    }
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// Every colour the program writes on its boxes.
const TColor ProgramTextColors[] = {clRed, clDeepPink, clOrange, clBlue, clLime};
const TColor ProgramBoxColors[] = {clRed, clYellow, clLime};

// Boxes of dark themes: black, Adwaita dark's view, Fusion-like greys, a blue-grey one.
const TColor DarkBoxes[] = {Black, MakeColor(0x1e, 0x1e, 0x1e), MakeColor(0x2d, 0x2d, 0x2d),
                            MakeColor(0x35, 0x35, 0x35), MakeColor(0x23, 0x26, 0x29)};

} // namespace

TEST(Contrast, FormulaOfWcag2) {
    EXPECT_NEAR(RelativeLuminance(Black), 0.0, 1e-12);
    EXPECT_NEAR(RelativeLuminance(White), 1.0, 1e-12);
    EXPECT_NEAR(RelativeLuminance(clRed), 0.2126, 1e-12);
    EXPECT_NEAR(RelativeLuminance(clLime), 0.7152, 1e-12);
    EXPECT_NEAR(RelativeLuminance(clBlue), 0.0722, 1e-12);
    EXPECT_NEAR(ContrastRatio(Black, White), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(White, Black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clRed, clRed), 1.0, 1e-12);
    // The figures that made the table and the success box unreadable on a dark desktop.
    EXPECT_NEAR(ContrastRatio(clBlue, MakeColor(0x1e, 0x1e, 0x1e)), 1.94, 0.01);
    EXPECT_NEAR(ContrastRatio(MakeColor(0xee, 0xee, 0xee), clRed), 3.45, 0.01);
    // #777777 on white, the usual example of a grey just too light.
    EXPECT_NEAR(ContrastRatio(MakeColor(0x77, 0x77, 0x77), White), 4.48, 0.01);
}

TEST(Contrast, DarkPalette) {
    EXPECT_FALSE(IsDarkPalette(Black, White));
    EXPECT_TRUE(IsDarkPalette(MakeColor(0xee, 0xee, 0xee), MakeColor(0x2d, 0x2d, 0x2d)));
    EXPECT_FALSE(IsDarkPalette(Black, Black));
}

TEST(Contrast, LightPaletteKeepsTheProgramsColours) {
    for (TColor c : ProgramTextColors) {
        EXPECT_EQ(ShownTextColor(c, Black, White), c);
    }
    EXPECT_EQ(ShownTextColor(clDefault, Black, White), Black);
    for (TColor box : ProgramBoxColors) {
        EXPECT_EQ(ShownTextOnBox(box, Black, White), Black);
    }
    EXPECT_EQ(ShownTextOnBox(clDefault, Black, White), Black);
}

TEST(Contrast, DarkPaletteLightensKeepingTheHue) {
    const TColor light = MakeColor(0xee, 0xee, 0xee);
    for (TColor box : DarkBoxes) {
        for (TColor c : ProgramTextColors) {
            const TColor shown = ShownTextColor(c, light, box);
            EXPECT_GE(ContrastRatio(shown, box), MinContrast) << std::hex << c << " on " << box;
            EXPECT_NEAR(Hue(shown), Hue(c), 2.0) << std::hex << c << " on " << box;
            // No lighter than needed: a little less white does not read.
            if (shown != c) {
                const TColor less = MakeColor(std::max(RedOf(shown) - 3, RedOf(c)),
                                              std::max(GreenOf(shown) - 3, GreenOf(c)),
                                              std::max(BlueOf(shown) - 3, BlueOf(c)));
                EXPECT_LT(ContrastRatio(less, box), MinContrast) << std::hex << c << " " << box;
            }
        }
        EXPECT_EQ(ShownTextColor(clDefault, light, box), light);
    }
    // Lime already reads on black and is kept.
    EXPECT_EQ(ShownTextColor(clLime, light, Black), clLime);
}

TEST(Contrast, ColouredBoxKeepsADarkText) {
    const TColor light = MakeColor(0xee, 0xee, 0xee);
    for (TColor base : DarkBoxes) {
        for (TColor box : ProgramBoxColors) {
            const TColor text = ShownTextOnBox(box, light, base);
            EXPECT_GE(ContrastRatio(text, box), MinContrast) << std::hex << box;
            EXPECT_LT(RelativeLuminance(text), RelativeLuminance(box));
        }
        EXPECT_EQ(ShownTextOnBox(clDefault, light, base), light);
    }
}

TEST(Contrast, LightenedForLimits) {
    // Already readable: unchanged.
    EXPECT_EQ(LightenedFor(White, Black), White);
    // A box so bright that nothing lighter reads: white, the best there is.
    EXPECT_EQ(LightenedFor(clBlue, MakeColor(0xa0, 0xa0, 0xa0)), White);
    // Grey stays grey.
    const TColor g = LightenedFor(MakeColor(0x40, 0x40, 0x40), Black);
    EXPECT_EQ(RedOf(g), GreenOf(g));
    EXPECT_EQ(GreenOf(g), BlueOf(g));
}

// Boxes of light themes: white, and the off-whites some themes give their views.
const TColor LightBoxes[] = {White, MakeColor(0xfa, 0xfa, 0xfa), MakeColor(0xf0, 0xf0, 0xf0),
                             MakeColor(0xff, 0xfb, 0xf0)};

TEST(Contrast, ReadableColoursOnALightPalette) {
    // The figures of the document's colours on white.
    EXPECT_NEAR(ContrastRatio(clLime, White), 1.37, 0.01);
    EXPECT_NEAR(ContrastRatio(clOrange, White), 2.44, 0.1);
    EXPECT_NEAR(ContrastRatio(clDeepPink, White), 3.6, 0.1);
    EXPECT_NEAR(ContrastRatio(clRed, White), 4.0, 0.01);
    const TColor dark = MakeColor(0x20, 0x20, 0x20);
    for (TColor box : LightBoxes) {
        for (TColor c : ProgramTextColors) {
            // Off: exactly the document's colour, as before.
            EXPECT_EQ(ShownTextColor(c, dark, box), c);
            const TColor shown = ShownTextColor(c, dark, box, true);
            EXPECT_GE(ContrastRatio(shown, box), MinContrast) << std::hex << c << " on " << box;
            EXPECT_NEAR(Hue(shown), Hue(c), 2.0) << std::hex << c << " on " << box;
            // No darker than needed: a little less black does not read.
            if (shown != c) {
                const TColor less = MakeColor(std::min(RedOf(shown) + 3, RedOf(c)),
                                              std::min(GreenOf(shown) + 3, GreenOf(c)),
                                              std::min(BlueOf(shown) + 3, BlueOf(c)));
                EXPECT_LT(ContrastRatio(less, box), MinContrast) << std::hex << c << " " << box;
            }
        }
        EXPECT_EQ(ShownTextColor(clDefault, dark, box, true), dark);
        // The success box's text reads on each of its colours.
        for (TColor b : ProgramBoxColors) {
            EXPECT_GE(ContrastRatio(ShownTextOnBox(b, dark, box, true), b), MinContrast);
        }
    }
    // Blue already reads on white and is kept.
    EXPECT_EQ(ShownTextColor(clBlue, Black, White, true), clBlue);
    // A palette text too light for a coloured box gives way to black only when asked.
    const TColor grey = MakeColor(0x66, 0x66, 0x66);
    EXPECT_EQ(ShownTextOnBox(clRed, grey, White), grey);
    EXPECT_EQ(ShownTextOnBox(clRed, grey, White, true), Black);
    // A dark palette lightens, whether asked or not.
    const TColor darkBox = MakeColor(0x1e, 0x1e, 0x1e);
    EXPECT_EQ(ShownTextColor(clBlue, MakeColor(0xee, 0xee, 0xee), darkBox, true),
              ShownTextColor(clBlue, MakeColor(0xee, 0xee, 0xee), darkBox));
}

TEST(Contrast, DarkenedForLimits) {
    EXPECT_EQ(DarkenedFor(Black, White), Black);
    // A box so dark that nothing darker reads: black, the best there is.
    EXPECT_EQ(DarkenedFor(clBlue, MakeColor(0x60, 0x60, 0x60)), Black);
    const TColor g = DarkenedFor(MakeColor(0xc0, 0xc0, 0xc0), White);
    EXPECT_EQ(RedOf(g), GreenOf(g));
    EXPECT_EQ(GreenOf(g), BlueOf(g));
    EXPECT_GE(ContrastRatio(g, White), MinContrast);
}
