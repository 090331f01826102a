#include "display.h"

#include "stored_form.h"
#include "utf8.h"

namespace quil {

void DisplayForm(std::string& FormText, bool OptSep, bool OptSep2) {
    FormText = DisplayedForm(FormText, OptSep, OptSep2);
}

std::string DisplayedForm(std::string_view FormText, bool OptSep, bool OptSep2) {
    if (FormText == NotAvailable) {
        return "-----";
    }
    if (OptSep && !OptSep2) {
        // The first "--" becomes one hyphen and the first other hyphen goes.
        std::string shown(FormText);
        ReplaceFirst(shown, "--", "~~");
        ReplaceFirst(shown, "-", "");
        ReplaceFirst(shown, "~~", "-");
        RemoveFirstMarks(shown);
        return shown;
    }
    // Both separators: the second hyphen of the first "--" goes; none: every hyphen goes.
    // Then the first of each irregularity mark, as RemoveFirstMarks does.
    bool doubled = false; // the first "--" has been met
    TFirstMarks marks;
    // Letters and the bytes of other UTF-8 characters lie above '-', the highest of these.
    auto special = [](char c) {
        return static_cast<unsigned char>(c) <= '-' && (c == '-' || IsMark(c));
    };
    const char* const text = FormText.data();
    const std::size_t size = FormText.size();
    std::size_t start = 0;
    while (start < size && !special(text[start])) {
        ++start;
    }
    std::string shown(FormText);
    // Through a plain pointer: a store through the string's operator[] would make the
    // compiler reload every length and pointer after it.
    char* const dest = shown.data();
    std::size_t out = start;
    for (std::size_t i = start; i < size; ++i) {
        const char c = text[i];
        if (c == '-' && OptSep) {
            dest[out++] = c;
            if (!doubled && i + 1 < size && text[i + 1] == '-') {
                doubled = true;
                ++i; // its second hyphen goes
            }
            continue;
        }
        const bool drop = special(c) && (c == '-' || marks.Take(c));
        if (!drop) {
            dest[out++] = c;
        }
    }
    shown.resize(out);
    return shown;
}

TColor FormColor(const TVerb& Verb, const std::string& FormText, bool OptColorIrreg,
                 bool OptColorSame) {
    TColor colour = clDefault;
    if (FormText != NotAvailable && OptColorIrreg) {
        auto has = [&](char mark) { return FormText.find(mark) != std::string::npos; };
        if (IsSemiIrregularClass(Verb.Class())) {
            if (has('+')) {
                colour = clBlue;
            }
        } else if (Verb.Class() == TVerbClass::Irregular) {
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
