/*
 * Words the messages that several data checks share. Lengths are counted in characters, but a
 * fault in the text itself is located by byte.
 */
#include "datacheck_text.h"

#include "utf8.h"

namespace quil {

std::string FormatIssue(const TDataIssue& issue) {
    std::string s = issue.File;
    if (issue.Line > 0) {
        s += ":" + std::to_string(issue.Line);
    }
    return s + ": " + issue.Message;
}

std::string Quoted(std::string_view value) {
    constexpr std::size_t Shown = 60;
    // The limit counts characters, not bytes: 61 of them give the first 60, then "...' (61
    // characters)".
    if (utf8::Length(value) <= Shown) {
        return "'" + std::string(value) + "'";
    }
    return "'" + utf8::Copy(value, 1, Shown) + "...' (" + std::to_string(utf8::Length(value)) +
           " characters)";
}

std::string LineTooLong(std::string_view line) {
    return std::to_string(utf8::Length(line)) + " characters; at most " +
           std::to_string(MaxTextLineLength);
}

std::string CodePoint(unsigned value) {
    static const char* const digits = "0123456789ABCDEF";
    std::string hex;
    // Takes four bits at a time from the top, so 0x85 gives U+0085; value must fit in 16 bits, as
    // higher ones are dropped.
    for (int shift = 12; shift >= 0; shift -= 4) {
        hex += digits[(value >> shift) & 0xF];
    }
    return "U+" + hex;
}

// A line that is not UTF-8 or holds a NUL byte: the program reads it as absent.
bool ReportBadText(const std::string& file, int line, std::string_view text,
                   std::string_view consequence, TIssueOut& out) {
    utf8::TTextFault f = utf8::FindTextFault(text);
    if (f.Fault == utf8::TextFault::None) {
        return false;
    }
    // Offset counts from 0, the message from 1.
    std::string at = " at byte " + std::to_string(f.Offset + 1) + " of the line";
    out({file, line,
         (f.Fault == utf8::TextFault::Nul ? "NUL byte" : "invalid UTF-8") + at + ": " +
             std::string(consequence)});
    return true;
}

} // namespace quil
