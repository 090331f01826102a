// The text of a form in the conjugation files: "n/a" for a slot without a form, hyphens
// between stem and ending, and the irregularity marks "$", "#", "*" and "+". The first of
// each mark in a form is its mark; a later one is text of the form.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quil {

// The stored value of a slot that has no form.
inline constexpr std::string_view NotAvailable = "n/a";

inline constexpr std::array<char, 4> IrregularityMarks = {'$', '#', '*', '+'};

// The mark's place in IrregularityMarks; -1 for a character that is no mark.
constexpr int MarkIndex(char c) {
    switch (c) {
    case '$':
        return 0;
    case '#':
        return 1;
    case '*':
        return 2;
    case '+':
        return 3;
    default:
        return -1;
    }
}

constexpr bool IsMark(char c) {
    return MarkIndex(c) >= 0;
}

// Reads a form left to right and tells its marks from its text.
class TFirstMarks {
public:
    // Whether c is the first of its mark in the form, and so a mark and no text.
    constexpr bool Take(char c) {
        const int i = MarkIndex(c);
        if (i < 0 || seen_[static_cast<std::size_t>(i)]) {
            return false;
        }
        seen_[static_cast<std::size_t>(i)] = true;
        return true;
    }

private:
    std::array<bool, 4> seen_{};
};

// Removes the first "$", the first "#", the first "*" and the first "+".
void RemoveFirstMarks(std::string& s);

} // namespace quil
