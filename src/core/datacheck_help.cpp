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

} // namespace

std::size_t CheckHelpText(const std::string& file, std::string_view bytes, const IssueSink& sink) {
    TIssueOut out(sink);
    // A byte-order mark chooses the encoding, as in the help window. UTF-16 is full of
    // NUL bytes, so it is checked after decoding, not as UTF-8.
    const THelpDecoded decoded = DecodeHelp(bytes);
    int reported = 0;
    for (const THelpFault& fault : decoded.Faults) {
        // Each line with a faulty unit is reported once.
        if (fault.Line != reported) {
            out({file, fault.Line, std::string("invalid UTF-16 (") + fault.What + ")"});
            reported = fault.Line;
        }
    }
    std::string_view body = decoded.Text;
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
