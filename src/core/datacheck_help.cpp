#include "datacheck.h"

#include "data_file.h"
#include "datacheck_text.h"
#include "help_text.h"
#include "utf8.h"

#include <vector>

namespace quil {
namespace {

// The checks of one decoded line of a help text, UTF-8 by now.
void CheckHelpLine(const std::string& file, int lineNo, std::string_view line, TIssueOut& out) {
    const std::size_t valid = utf8::ValidPrefix(line);
    if (valid < line.size()) {
        out({file, lineNo,
             "not UTF-8 after character " + std::to_string(utf8::Length(line.substr(0, valid)))});
        return;
    }
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (utf8::IsContinuation(c)) {
            continue;
        }
        ++column;
        unsigned control = 0x100; // none
        if (c < 0x20 || c == 0x7F) {
            control = c;
        } else if (c == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0) {
            control = static_cast<unsigned char>(line[i + 1]); // C1 controls
        }
        if (control != 0x100) {
            out({file, lineNo,
                 "control character " + CodePoint(control) + " at character " +
                     std::to_string(column) +
                     (control == '\t' ? ": lay tables out with spaces" : "")});
        }
    }
    if (utf8::Length(line) > MaxTextLineLength) {
        out({file, lineNo, LineTooLong(line)});
    }
}

void AppendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 text (without its byte-order mark) as UTF-8, a faulty unit as U+FFFD, as the
// help window shows it; each line with such a unit is reported once.
std::string DecodeUtf16(const std::string& file, std::string_view units, bool bigEndian,
                        TIssueOut& out) {
    auto unit = [&](std::size_t i) {
        auto a = static_cast<unsigned char>(units[i]);
        auto b = static_cast<unsigned char>(units[i + 1]);
        return static_cast<unsigned>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    std::string text;
    int lineNo = 1;
    int reported = 0;
    auto fault = [&](const char* what) {
        if (reported != lineNo) {
            out({file, lineNo, std::string("invalid UTF-16 (") + what + ")"});
            reported = lineNo;
        }
        AppendUtf8(text, 0xFFFD);
    };
    std::size_t i = 0;
    for (; i + 1 < units.size(); i += 2) {
        unsigned u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < units.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            fault("a lone surrogate");
        } else {
            // Count lines as the help window splits them: CR LF, LF or CR.
            if (u == '\n' || (u == '\r' && !(i + 3 < units.size() && unit(i + 2) == '\n'))) {
                ++lineNo;
            }
            AppendUtf8(text, u);
        }
    }
    if (i < units.size()) {
        fault("an odd number of bytes");
    }
    return text;
}

} // namespace

std::size_t CheckHelpText(const std::string& file, std::string_view bytes, const IssueSink& sink) {
    TIssueOut out(sink);
    // A byte-order mark chooses the encoding, as in the help window. UTF-16 is full of
    // NUL bytes, so it is checked after decoding, not as UTF-8.
    const THelpBody help = HelpBody(bytes);
    std::string decoded;
    std::string_view body = help.Bytes;
    if (help.Encoding != THelpEncoding::Utf8) {
        decoded = DecodeUtf16(file, body, help.Encoding == THelpEncoding::Utf16BE, out);
        body = decoded;
    }
    if (body.empty()) {
        out({file, 0, "empty text"});
        return out.Count();
    }
    std::string_view line;
    for (int lineNo = 1; NextLine(body, line); ++lineNo) {
        CheckHelpLine(file, lineNo, line, out);
    }
    return out.Count();
}

std::vector<TDataIssue> CheckHelpText(const std::string& file, std::string_view bytes) {
    std::vector<TDataIssue> issues;
    CheckHelpText(file, bytes, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

} // namespace quil
