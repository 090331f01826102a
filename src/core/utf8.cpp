/*
 * Handles UTF-8 text by whole characters while the strings themselves are indexed in bytes.
 * Positions taken and returned by Copy, Delete and Pos count characters from 1, and Offset turns
 * them into byte offsets by skipping continuation bytes. These functions do not check the
 * encoding; that is the work of ValidPrefix, on which FindTextFault builds. The line functions at
 * the end hand out views into the caller's text without copying it.
 */
#include "utf8.h"

#include <algorithm>

namespace quil::utf8 {
namespace {

// Byte offset of code point `index` (0-based); s.size() when past the end.
std::size_t Offset(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    while (i < s.size() && index > 0) {
        // The first byte is taken whatever it is, so a stray continuation byte at the start counts
        // as a character, as in Length.
        ++i;
        while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) {
            ++i;
        }
        --index;
    }
    return i;
}

// Length in bytes of the code point starting at byte i.
std::size_t CharLen(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    while (j < s.size() && IsContinuation(static_cast<unsigned char>(s[j]))) {
        ++j;
    }
    return j - i;
}

// A C0 or C1 control character, or DEL.
bool IsControl(std::string_view ch) {
    if (ch.size() == 1) {
        auto c = static_cast<unsigned char>(ch[0]);
        return c < 0x20 || c == 0x7F;
    }
    // U+0080 to U+009F are encoded as C2 80 to C2 9F; C2 A0, the no-break space, is left to
    // IsBlank.
    if (ch.size() == 2 && static_cast<unsigned char>(ch[0]) == 0xC2) {
        auto c = static_cast<unsigned char>(ch[1]);
        return c >= 0x80 && c < 0xA0;
    }
    return false;
}

// What Trim takes off: blanks, control characters and a stray byte-order mark.
bool IsTrimmable(std::string_view ch) {
    return IsBlank(ch) || IsControl(ch) || ch == "\uFEFF";
}

} // namespace

bool IsBlank(std::string_view ch) {
    return ch == " " || ch == "\t" || ch == "\r" || ch == "\n" || ch == "\v" || ch == "\f" ||
           ch == "\u00A0" || ch == "\u2007" || ch == "\u202F";
}

TTextFault FindTextFault(std::string_view s) {
    const std::size_t valid = ValidPrefix(s);
    // Searching only the valid part makes the earlier fault win: a NUL behind an invalid byte is
    // not reported.
    const std::size_t nul = s.substr(0, valid).find('\0');
    if (nul != std::string_view::npos) {
        return {TextFault::Nul, nul};
    }
    if (valid < s.size()) {
        return {TextFault::InvalidUtf8, valid};
    }
    return {};
}

std::size_t Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 0 || !IsContinuation(static_cast<unsigned char>(s[i]))) {
            ++n;
        }
    }
    return n;
}

std::string Copy(std::string_view s, std::size_t start, std::size_t count) {
    // A start of 0 is read as 1 with the count unchanged, whereas Delete does nothing for it.
    if (start < 1) {
        start = 1;
    }
    std::size_t from = Offset(s, start - 1);
    // The second offset is relative to `from`. Copy("áb", 2, 1) starts at byte 2, since "á" takes
    // two, and gives "b"; a count past the end stops at the end.
    return std::string(s.substr(from, Offset(s.substr(from), count)));
}

void Delete(std::string& s, std::size_t start, std::size_t count) {
    if (start < 1 || count == 0) {
        return;
    }
    // A start past the end gives s.size(), where erasing zero bytes is allowed.
    std::size_t from = Offset(s, start - 1);
    std::size_t len = Offset(std::string_view(s).substr(from), count);
    s.erase(from, len);
}

std::string_view DropLast(std::string_view s, std::size_t count) {
    std::size_t end = s.size();
    for (; count > 0 && end > 0; --count) {
        --end;
        // Steps back to the lead byte, so "continú" loses both bytes of "ú" and becomes "contin".
        while (end > 0 && IsContinuation(static_cast<unsigned char>(s[end]))) {
            --end;
        }
    }
    return s.substr(0, end);
}

std::size_t Pos(std::string_view needle, std::string_view s) {
    std::size_t at = s.find(needle);
    if (at == std::string_view::npos) {
        return 0;
    }
    // The byte offset becomes a character position: "b" in "áb" is found at byte 2 and gives 2. An
    // empty needle gives 1.
    return Length(s.substr(0, at)) + 1;
}

std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

// The result points into s and is valid only as long as the text behind it.
std::string_view TrimView(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        std::size_t len = CharLen(s, begin);
        if (!IsTrimmable(s.substr(begin, len))) {
            break;
        }
        begin += len;
    }
    std::size_t end = s.size();
    // Stops at `begin`, so a text of nothing but blanks gives an empty view.
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && IsContinuation(static_cast<unsigned char>(s[start]))) {
            --start;
        }
        if (!IsTrimmable(s.substr(start, end - start))) {
            break;
        }
        end = start;
    }
    return s.substr(begin, end - begin);
}

std::size_t ValidPrefix(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        // Narrowed below for four lead bytes: E0 and F0 would otherwise allow overlong forms, ED
        // the surrogates, and F4 values above U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
        if (c < 0x80) {
            len = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        // A character cut off at the end is not valid: the result is the offset of its lead byte.
        if (i + len > s.size()) {
            return i;
        }
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (b < lo || b > hi) : !IsContinuation(b)) {
                return i;
            }
        }
        i += len;
    }
    return i;
}

} // namespace quil::utf8

namespace quil {

void ReplaceFirst(std::string& s, std::string_view from, std::string_view to) {
    // find would report an empty text at 0, and `to` would be inserted in front.
    if (from.empty()) {
        return;
    }
    std::size_t at = s.find(from);
    if (at != std::string::npos) {
        s.replace(at, from.size(), to);
    }
}

void RemoveAll(std::string& s, char c) {
    // Works on single bytes, so c has to be ASCII or multi-byte characters would be torn.
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
}

bool NextLine(std::string_view& rest, std::string_view& line) {
    // A line end closes a line and opens none: "a\n" gives just "a", while "a\n\nb" gives "a", ""
    // and "b".
    if (rest.empty()) {
        return false;
    }
    // A plain scan: find_first_of would search the set once per byte.
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') {
        ++end;
    }
    if (end == rest.size()) {
        line = rest;
        rest = {};
        return true;
    }
    line = rest.substr(0, end);
    std::size_t next = end + 1;
    // CR LF is one line end; without this step it would yield an extra empty line.
    if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') {
        ++next;
    }
    rest.remove_prefix(next);
    return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::string_view line;
    // Consumes the local view only; the lines point into the caller's text, which must outlive
    // them.
    while (NextLine(text, line)) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace quil
