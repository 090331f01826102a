#include "display.h"

#include "utf8.h"

namespace quil {

void DisplayForm(std::string& FormText, bool OptSep, bool OptSep2) {
    if (FormText == "n/a") {
        FormText = "-----";
    } else if (OptSep && OptSep2) {
        ReplaceFirst(FormText, "--", "-");
    } else if (OptSep) {
        ReplaceFirst(FormText, "--", "~~");
        ReplaceFirst(FormText, "-", "");
        ReplaceFirst(FormText, "~~", "-");
    } else {
        RemoveAll(FormText, '-');
    }
    RemoveFirstMarks(FormText);
}

TColor FormColor(const TVerb& Verb, const std::string& FormText, bool OptColorIrreg,
                 bool OptColorSame) {
    TColor colour = clDefault;
    if (FormText != "n/a" && OptColorIrreg) {
        auto has = [&](char mark) { return FormText.find(mark) != std::string::npos; };
        if (Verb.VerbClass == 'S' || Verb.VerbClass == 's') {
            if (has('+')) {
                colour = clBlue;
            }
        } else if (Verb.VerbClass == 'I') {
            if (has('$')) {
                colour = clRed;
            } else if (has('#')) {
                colour = clDeepPink;
            } else if (has('*')) {
                colour = clOrange;
            } else if (has('+')) {
                colour = clBlue;
            }
        }
    }
    if (colour != clDefault && OptColorSame) {
        colour = clRed;
    }
    return colour;
}

} // namespace quil
