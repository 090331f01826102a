#include "stored_form.h"

namespace quil {

void RemoveFirstMarks(std::string& s) {
    // Most forms hold no mark: those are left without a pass over every character.
    // (A plain loop: find_first_of calls memchr once per character.)
    std::size_t start = 0;
    while (start < s.size() && !IsMark(s[start])) {
        ++start;
    }
    if (start == s.size()) {
        return;
    }
    TFirstMarks marks;
    std::size_t out = start;
    for (char c : std::string_view(s).substr(start)) {
        if (!marks.Take(c)) {
            s[out++] = c;
        }
    }
    s.resize(out);
}

} // namespace quil
