// Small UTF-8 helpers. Positions and lengths count code points and start at 1.
// Malformed input never fails: every byte that is not a continuation byte starts a
// code point, and a stray continuation byte at the start counts as one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quil::utf8 {

// A byte inside a character: 10xxxxxx.
constexpr bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Whether one character (its bytes) is a blank: a space, a tab, a line or page end, or a
// no-break space (U+00A0, U+2007, U+202F).
bool IsBlank(std::string_view ch);

std::size_t Length(std::string_view s);

// Up to `count` code points from code point `start` (1-based).
std::string Copy(std::string_view s, std::size_t start, std::size_t count);

// Removes up to `count` code points from code point `start` (1-based).
void Delete(std::string& s, std::size_t start, std::size_t count);

// `s` without its last `count` code points (all of it when it is shorter).
std::string_view DropLast(std::string_view s, std::size_t count);

// Code-point position of the first occurrence of `needle` in `s`, 0 if absent.
std::size_t Pos(std::string_view needle, std::string_view s);

// The first fault that makes text unusable as data: a byte sequence that is not
// UTF-8 (overlong, surrogate, above U+10FFFF, cut short) or a NUL byte.
enum class TextFault { None, InvalidUtf8, Nul };
struct TTextFault {
    TextFault Fault = TextFault::None;
    std::size_t Offset = 0; // byte offset of the fault
};
TTextFault FindTextFault(std::string_view s);
inline bool IsCleanText(std::string_view s) {
    return FindTextFault(s).Fault == TextFault::None;
}

// Strips white space and control characters at both ends: ASCII blanks and controls,
// the C1 controls, the no-break spaces (U+00A0, U+2007, U+202F) and the byte-order mark.
std::string Trim(std::string_view s);
std::string_view TrimView(std::string_view s);

// Bytes from the start of `s` that are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF); s.size() when all of it is.
std::size_t ValidPrefix(std::string_view s);

} // namespace quil::utf8

namespace quil {

// Replaces the first occurrence only; no occurrence leaves `s` unchanged.
void ReplaceFirst(std::string& s, std::string_view from, std::string_view to);

// Removes every occurrence of `c`.
void RemoveAll(std::string& s, char c);

// Splits text at CR LF, LF or CR. A line end after the last line opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The same lines one at a time, so that a file of millions of lines costs no list:
// takes the next line off the front of `rest`; false when none is left.
bool NextLine(std::string_view& rest, std::string_view& line);

} // namespace quil
