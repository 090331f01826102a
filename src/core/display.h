// How a stored form is shown in the conjugation table: separators and colours.
#pragma once

#include "verbs.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quil {

// Colours in $00BBGGRR byte order.
using TColor = std::int32_t;

inline constexpr TColor clDefault = 0x20000000; // the control's own colour
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clDeepPink = 0x9314FF;
inline constexpr TColor clOrange = 0x007FFF;

inline int RedOf(TColor c) {
    return c & 0xFF;
}
inline int GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
inline int BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}

// Rewrites a raw form for display: "n/a" becomes "-----"; "--" and "-" are shown as
// one hyphen or removed by the two separation options; the irregularity marks go.
// Built in one pass where the options allow.
std::string DisplayedForm(std::string_view FormText, bool OptSep, bool OptSep2);
// The same in place.
void DisplayForm(std::string& FormText, bool OptSep, bool OptSep2);

// The font colour of a raw form (before DisplayForm), by the verb's class letter.
TColor FormColor(const TVerb& Verb, const std::string& FormText, bool OptColorIrreg,
                 bool OptColorSame);

} // namespace quil
