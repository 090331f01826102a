/*
 * Checks the catalogue text line by line and streams each breach to the sink. CheckCatalogueText
 * counts the lines and keeps the set of infinitives met so far; CheckCatalogueLine checks the
 * columns, the infinitive and the class letter of one line. It leaves a line early when the later
 * checks would have nothing to work on, and otherwise goes on, so one line can give several
 * issues.
 */
#include "datacheck.h"

#include "data_file.h"
#include "datacheck_text.h"
#include "rules.h"
#include "utf8.h"
#include "verbs.h"

#include <set>
#include <vector>

namespace quil {

namespace {

// The checks of one catalogue line; `seen` holds the infinitives of the lines before.
void CheckCatalogueLine(const std::string& file, int lineNo, std::string_view line,
                        std::set<std::string>& seen, TIssueOut& out) {
    if (line.empty()) {
        out({file, lineNo, "empty line"});
        return;
    }
    // The checks below count characters and cut columns, so they run only on a line that passes
    // this one.
    if (ReportBadText(file, lineNo, line, "the entry stays empty", out)) {
        return;
    }
    if (utf8::Length(line) > MaxTextLineLength) {
        out({file, lineNo, LineTooLong(line)});
    }
    // The class letter is character 16, so a line of 15 characters has none. One of exactly 16
    // goes on to the checks below.
    if (utf8::Length(line) < 16) {
        out({file, lineNo, "shorter than 16 characters: no class letter"});
        return;
    }
    TVerb verb = ParseVerbLine(line);
    const std::string& inf = verb.Infinitive;
    std::string letter = utf8::Copy(line, 16, 1);
    if (verb.Infinitive.empty()) {
        out({file, lineNo, "no infinitive in characters 1-15"});
        return;
    }
    // Looks at the raw columns, because the parsed infinitive does not tell where in them it
    // began.
    if (std::string(utf8::Copy(line, 1, 15)).find_first_not_of(' ') != 0) {
        out({file, lineNo, "the infinitive does not start in column 1"});
    }
    if (!inf.ends_with("ar")) {
        out({file, lineNo, "'" + inf + "' does not end in -ar"});
    }
    if (inf.find_first_of(" \t") != std::string::npos) {
        out({file, lineNo, "'" + inf + "': blank inside the infinitive"});
    }
    // The insert both tests and records: its second value is false when the infinitive is already
    // in the set. The line still gets its remaining checks.
    if (!seen.insert(inf).second) {
        out({file, lineNo, "'" + inf + "' is listed again"});
    }
    const TVerbClass c = ClassOfLetter(letter.empty() ? '\0' : letter[0]);
    // ClassOfLetter sees one byte only, so the size is tested too: a character such as "ñ" takes
    // two bytes in UTF-8 and is refused whatever its first byte gives.
    if (letter.size() != 1 || c == TVerbClass::Other || c == TVerbClass::Unknown) {
        out({file, lineNo, "class letter '" + letter + "' is not one of R T S s I"});
        return;
    }
    bool endingModel = EndingModelOf(inf) != nullptr;
    if (c == TVerbClass::ModelOfRegulars && inf != RegularModel) {
        out({file, lineNo, "class T is for \"amar\" alone"});
    }
    if (c == TVerbClass::EndingModel && !IsModelVerb(inf)) {
        out({file, lineNo, "class S is for the ending models alone"});
    }
    if (IsSemiIrregularClass(c) && !endingModel) {
        out({file, lineNo, "'" + inf + "' ends in none of -car, -gar, -zar, -uar"});
    }
    if (verb.Info.empty()) {
        out({file, lineNo, "no meaning after the class letter"});
    }
}

} // namespace

std::size_t CheckCatalogueText(const std::string& file, std::string_view text,
                               const IssueSink& sink) {
    TIssueOut out(sink);
    if (text.starts_with("\xEF\xBB\xBF")) {
        out({file, 1, "byte-order mark: it would count as the first character"});
    }
    std::set<std::string> seen;
    int lineNo = 0;
    std::string_view rest = text;
    std::string_view line;
    while (NextLine(rest, line)) {
        ++lineNo;
        if (lineNo > MaxVerbs) {
            out({file, lineNo, "more than 101 lines: the rest is not read"});
            // The line that stops the loop has been counted, so lineNo is above MaxVerbs here and
            // the test for too few lines stays quiet.
            break;
        }
        CheckCatalogueLine(file, lineNo, line, seen, out);
    }
    if (lineNo < MaxVerbs) {
        out({file, 0, "holds " + std::to_string(lineNo) + " lines, not 101"});
    }
    return out.Count();
}

std::vector<TDataIssue> CheckCatalogueText(const std::string& file, const std::string& text) {
    std::vector<TDataIssue> issues;
    CheckCatalogueText(file, text, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

} // namespace quil
