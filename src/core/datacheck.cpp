#include "datacheck.h"

#include "conj_file.h"
#include "conjugate.h"
#include "grammar.h"
#include "ini_file.h"
#include "table.h"
#include "utf8.h"
#include "verbs.h"

#include <array>
#include <filesystem>
#include <set>

namespace quil {
namespace {

using Issues = std::vector<TDataIssue>;

struct TExpectedSection {
    std::string_view Name;
    bool Personal;
};

constexpr std::array<TExpectedSection, 11> ExpectedSections = {{
    {"infinitive", false},
    {"gerund", false},
    {"past_participle", false},
    {"imperative", true},
    {"indicative_present", true},
    {"indicative_imperfect", true},
    {"indicative_preterite", true},
    {"indicative_future", true},
    {"indicative_conditional", true},
    {"subjunctive_present", true},
    {"subjunctive_imperfect", true},
}};

constexpr std::array<std::string_view, 6> PersonalKeys = {"P11", "P12", "P13", "P21", "P22", "P23"};

bool IsModelFile(std::string_view model) {
    return model == "amar" || model == "explicar" || model == "obligar" || model == "comenzar" ||
           model == "continuar";
}

std::size_t Count(std::string_view s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string_view::npos;
         at = s.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// Marker breaches of one form (one part of an imperative pair).
void CheckForm(const std::string& file, int line, std::string_view form, Issues& out) {
    auto report = [&](const std::string& what) {
        out.push_back({file, line, "'" + std::string(form) + "': " + what});
    };
    if (form.empty()) {
        report("empty form");
        return;
    }
    if (form == "n/a") {
        return;
    }
    if (form.find_first_of(" \t") != std::string_view::npos) {
        report("blank inside a form");
    }
    if (form.find(',') != std::string_view::npos) {
        report("comma inside a form");
    }
    if (form.find("---") != std::string_view::npos) {
        report("'-' directly beside '--'");
    }
    std::size_t doubles = Count(form, "--");
    std::size_t singles = Count(form, "-") - 2 * doubles;
    if (doubles == 0) {
        report("no root/suffix separator '--'");
    } else if (doubles > 1) {
        report("second root/suffix separator '--'");
    }
    if (form.find("---") == std::string_view::npos && singles > 1) {
        report("second root/rest-of-stem separator '-'");
    }
    for (char mark : {'$', '#', '*', '+'}) {
        if (Count(form, std::string(1, mark)) > 1) {
            report(std::string("second mark '") + mark + "'");
        }
    }
}

std::string StemOf(std::string_view infinitive) {
    return std::string(utf8::DropLast(infinitive, 2));
}

// Whether a slot of a model file holds the changed stem ("expliqu", "continú").
// -car/-gar/-zar: preterite yo, the present subjunctive, and every imperative but the
// affirmative tú and vosotros forms; -uar: the present singular and 3rd plural of both
// moods and of the imperative.
bool ModelSlotChanges(std::string_view ending, const TSlot& slot, bool affirmative) {
    bool personCond = slot.NumberIndex == 1 || (slot.NumberIndex == 2 && slot.PersonIndex == 3);
    if (ending == "uar") {
        return (slot.Tense == "present" || slot.Mood == "imperative") && personCond;
    }
    if (ending == "car" || ending == "gar" || ending == "zar") {
        if (slot.Mood == "imperative") {
            return !(affirmative && slot.PersonIndex == 2);
        }
        return (slot.Mood == "indicative" && slot.Tense == "preterite" && slot.NumberIndex == 1 &&
                slot.PersonIndex == 1) ||
               (slot.Mood == "subjunctive" && slot.Tense == "present");
    }
    return false;
}

// The rules that let a model's forms be carried over to other verbs: the (changed)
// model stem starts every form unbroken, followed by "--" or "+--"; "+" marks exactly
// the changed forms; in the imperative of -car/-gar/-zar only the forms with the
// unchanged stem end in "a"/"ad".
void CheckModelForm(const std::string& file, int line, std::string_view model, const TSlot& slot,
                    bool affirmative, std::string_view form, Issues& out) {
    if (form == "n/a" || form.empty()) {
        return;
    }
    auto report = [&](const std::string& what) {
        out.push_back({file, line, "'" + std::string(form) + "': " + what});
    };
    std::string stem = StemOf(model);
    std::string_view ending = model.substr(model.size() - 3);
    bool change = ModelSlotChanges(ending, slot, affirmative);
    std::string expect = change ? ChangedStem(ending, stem) : stem;
    if (!form.starts_with(expect)) {
        report("does not begin with the " + std::string(change ? "changed " : "") + "stem '" +
               expect + "'");
        return;
    }
    std::string_view after = form.substr(expect.size());
    if (!after.starts_with("--") && !after.starts_with("+--")) {
        report("the stem '" + expect + "' must be followed by '--' or '+--'");
    }
    bool plus = form.find('+') != std::string_view::npos;
    if (change && !plus) {
        report("changed stem without '+'");
    } else if (!change && plus) {
        report("'+' on a form with the unchanged stem");
    }
    for (char mark : {'$', '#', '*'}) {
        if (form.find(mark) != std::string_view::npos) {
            report(std::string("mark '") + mark + "' in a model file");
        }
    }
    if (slot.Mood == "imperative" && ending != "uar" && model != "amar") {
        bool endsA = form.ends_with("a") || form.ends_with("ad");
        if (endsA == change) {
            report(change ? "a form with the changed stem must not end in 'a' or 'ad'"
                          : "a form with the unchanged stem must end in 'a' or 'ad'");
        }
    }
}

std::string LineTooLong(std::string_view line) {
    return std::to_string(utf8::Length(line)) + " characters; at most " +
           std::to_string(MaxTextLineLength);
}

std::string CodePoint(unsigned value) {
    static const char* const digits = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 12; shift >= 0; shift -= 4) {
        hex += digits[(value >> shift) & 0xF];
    }
    return "U+" + hex;
}

} // namespace

std::string FormatIssue(const TDataIssue& issue) {
    std::string s = issue.File;
    if (issue.Line > 0) {
        s += ":" + std::to_string(issue.Line);
    }
    return s + ": " + issue.Message;
}

std::vector<TDataIssue> CheckConjText(const std::string& file, const std::string& text,
                                      const std::string& model) {
    Issues out;
    IniFile ini = IniFile::FromText(text);
    for (int line : ini.OrphanLines()) {
        out.push_back({file, line, "key line before the first section"});
    }
    for (int line : ini.LinesWithoutEquals()) {
        out.push_back({file, line, "line without '='"});
    }
    std::set<std::string> seenSections;
    for (const IniFile::Section& section : ini.Sections()) {
        if (!seenSections.insert(section.LowerName).second) {
            out.push_back({file, section.Line, "section [" + section.Name + "] occurs again"});
            continue;
        }
        const TExpectedSection* expected = nullptr;
        for (const TExpectedSection& e : ExpectedSections) {
            if (EqualsIgnoreAsciiCase(e.Name, section.Name)) {
                expected = &e;
            }
        }
        if (!expected) {
            out.push_back({file, section.Line, "unknown section [" + section.Name + "]"});
            continue;
        }
        std::set<std::string> seenKeys;
        for (const IniFile::Entry& entry : section.Entries) {
            bool known = false;
            if (expected->Personal) {
                for (std::string_view k : PersonalKeys) {
                    known = known || EqualsIgnoreAsciiCase(k, entry.Key);
                }
            } else {
                known = EqualsIgnoreAsciiCase("P00", entry.Key);
            }
            if (!known) {
                out.push_back(
                    {file, entry.Line, "unknown key " + entry.Key + " in [" + section.Name + "]"});
            } else if (!seenKeys.insert(entry.LowerKey).second) {
                out.push_back({file, entry.Line, "key " + entry.Key + " occurs again"});
            }
        }
        for (std::string_view k : expected->Personal ? std::vector<std::string_view>(
                                                           PersonalKeys.begin(), PersonalKeys.end())
                                                     : std::vector<std::string_view>{"P00"}) {
            if (!seenKeys.count("p" + std::string(k.substr(1)))) {
                out.push_back({file, section.Line,
                               "key " + std::string(k) + " missing in [" + section.Name + "]"});
            }
        }
    }
    for (const TExpectedSection& e : ExpectedSections) {
        if (!seenSections.count(std::string(e.Name))) {
            out.push_back({file, 0, "section [" + std::string(e.Name) + "] missing"});
        }
    }

    // The values, slot by slot, as the program reads them.
    auto lineOf = [&](const std::string& section, const std::string& key) {
        for (const IniFile::Section& s : ini.Sections()) {
            if (EqualsIgnoreAsciiCase(s.Name, section)) {
                for (const IniFile::Entry& e : s.Entries) {
                    if (EqualsIgnoreAsciiCase(e.Key, key)) {
                        return e.Line;
                    }
                }
                return s.Line;
            }
        }
        return 0;
    };
    bool modelFile = IsModelFile(model);
    for (const TSlot& slot : AllSlots()) {
        std::string section = SlotSection(slot.Mood, slot.Tense);
        std::string key = SlotKey(slot.Mood, slot.Number, slot.Person);
        std::string value = ini.ReadString(section, key, "");
        int line = lineOf(section, key);
        if (line == 0 || value.empty()) {
            if (line != 0) {
                out.push_back({file, line, "empty value of " + key + " in [" + section + "]"});
            }
            continue;
        }
        if (slot.Mood != "imperative") {
            CheckForm(file, line, value, out);
            if (modelFile) {
                CheckModelForm(file, line, model, slot, true, value, out);
            }
            continue;
        }
        if (IsImperativeFirstSingular(slot)) {
            if (value != "n/a") {
                out.push_back(
                    {file, line, "the imperative P11 must be 'n/a', not '" + value + "'"});
            }
            continue;
        }
        std::size_t comma = value.find(',');
        if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos) {
            out.push_back(
                {file, line, "'" + value + "': an imperative pair needs exactly one comma"});
            continue;
        }
        std::string aff = value.substr(0, comma);
        std::string neg = value.substr(comma + 1);
        if (aff.empty() || neg.empty()) {
            out.push_back(
                {file, line, "'" + value + "': a part of the imperative pair is missing"});
            continue;
        }
        if (aff != utf8::Trim(aff) || neg != utf8::Trim(neg)) {
            out.push_back({file, line, "'" + value + "': blank beside the comma"});
            continue;
        }
        CheckForm(file, line, aff, out);
        CheckForm(file, line, neg, out);
        if (modelFile) {
            CheckModelForm(file, line, model, slot, true, aff, out);
            CheckModelForm(file, line, model, slot, false, neg, out);
        }
    }
    return out;
}

std::vector<TDataIssue> CheckCatalogueText(const std::string& file, const std::string& text) {
    Issues out;
    if (text.starts_with("\xEF\xBB\xBF")) {
        out.push_back({file, 1, "byte-order mark: it would count as the first character"});
    }
    std::vector<std::string_view> lines = SplitLines(text);
    std::set<std::string> seen;
    int lineNo = 0;
    for (std::string_view line : lines) {
        ++lineNo;
        if (lineNo > MaxVerbs) {
            out.push_back({file, lineNo, "more than 101 lines: the rest is not read"});
            break;
        }
        if (line.empty()) {
            out.push_back({file, lineNo, "empty line"});
            continue;
        }
        if (utf8::Length(line) > MaxTextLineLength) {
            out.push_back({file, lineNo, LineTooLong(line)});
        }
        if (utf8::Length(line) < 16) {
            out.push_back({file, lineNo, "shorter than 16 characters: no class letter"});
            continue;
        }
        TVerb verb = ParseVerbLine(line);
        const std::string& inf = verb.Infinitive;
        std::string letter = utf8::Copy(line, 16, 1);
        if (verb.Infinitive.empty()) {
            out.push_back({file, lineNo, "no infinitive in characters 1-15"});
            continue;
        }
        if (std::string(utf8::Copy(line, 1, 15)).find_first_not_of(' ') != 0) {
            out.push_back({file, lineNo, "the infinitive does not start in column 1"});
        }
        if (!inf.ends_with("ar")) {
            out.push_back({file, lineNo, "'" + inf + "' does not end in -ar"});
        }
        if (inf.find_first_of(" \t") != std::string::npos) {
            out.push_back({file, lineNo, "'" + inf + "': blank inside the infinitive"});
        }
        if (!seen.insert(inf).second) {
            out.push_back({file, lineNo, "'" + inf + "' is listed again"});
        }
        if (letter.size() != 1 || std::string_view("RTSsI").find(letter[0]) == std::string::npos) {
            out.push_back({file, lineNo, "class letter '" + letter + "' is not one of R T S s I"});
            continue;
        }
        std::string ending = inf.size() >= 3 ? inf.substr(inf.size() - 3) : "";
        bool endingModel = ending == "car" || ending == "gar" || ending == "zar" || ending == "uar";
        if (verb.VerbClass == 'T' && inf != "amar") {
            out.push_back({file, lineNo, "class T is for \"amar\" alone"});
        }
        if (verb.VerbClass == 'S' && !IsModelFile(inf)) {
            out.push_back({file, lineNo, "class S is for the ending models alone"});
        }
        if ((verb.VerbClass == 'S' || verb.VerbClass == 's') && !endingModel) {
            out.push_back({file, lineNo, "'" + inf + "' ends in none of -car, -gar, -zar, -uar"});
        }
        if (verb.Info.empty()) {
            out.push_back({file, lineNo, "no meaning after the class letter"});
        }
    }
    if (lineNo < MaxVerbs) {
        out.push_back({file, 0, "holds " + std::to_string(lineNo) + " lines, not 101"});
    }
    return out;
}

std::vector<TDataIssue> CheckHelpText(const std::string& file, const std::string& text) {
    Issues out;
    std::string_view body(text);
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3); // the help window takes it as the mark of UTF-8
    }
    if (body.empty()) {
        out.push_back({file, 0, "empty text"});
        return out;
    }
    int lineNo = 0;
    for (std::string_view line : SplitLines(body)) {
        ++lineNo;
        const std::size_t valid = utf8::ValidPrefix(line);
        if (valid < line.size()) {
            out.push_back({file, lineNo,
                           "not UTF-8 after character " +
                               std::to_string(utf8::Length(line.substr(0, valid)))});
            continue;
        }
        std::size_t column = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            if ((c & 0xC0) == 0x80) {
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
                out.push_back({file, lineNo,
                               "control character " + CodePoint(control) + " at character " +
                                   std::to_string(column) +
                                   (control == '\t' ? ": lay tables out with spaces" : "")});
            }
        }
        if (utf8::Length(line) > MaxTextLineLength) {
            out.push_back({file, lineNo, LineTooLong(line)});
        }
    }
    return out;
}

std::vector<TDataIssue> CheckData(const std::string& dir) {
    namespace fs = std::filesystem;
    Issues out;
    fs::path base(dir);
    std::string catalogue;
    if (!ReadWholeFile((base / CatalogueFileName).string(), catalogue)) {
        out.push_back({CatalogueFileName, 0, "File not found"});
        return out;
    }
    Issues found = CheckCatalogueText(CatalogueFileName, catalogue);
    out.insert(out.end(), found.begin(), found.end());

    TVerbs verbs;
    int count = 0;
    ReadVerbsText(catalogue, verbs, count);
    std::set<std::string> checked;
    for (int k = 0; k < count; ++k) {
        const TVerb& verb = verbs[k];
        if (verb.Infinitive.empty()) {
            continue;
        }
        TVerb model = GetModelVerb(verbs, count, verb);
        if (model.Infinitive.empty() || !checked.insert(model.Infinitive).second) {
            continue;
        }
        std::string file = "verbs/" + model.Infinitive + ".ini";
        std::string text;
        if (!IsSafeModelName(model.Infinitive) || !ReadWholeFile((base / file).string(), text)) {
            out.push_back({CatalogueFileName, k + 1,
                           "no conjugation file " + file + " for '" + verb.Infinitive + "'"});
            continue;
        }
        found = CheckConjText(file, text, model.Infinitive);
        out.insert(out.end(), found.begin(), found.end());
    }
    for (const char* name : HelpFileNames) {
        std::string text;
        if (!ReadWholeFile((base / name).string(), text)) {
            out.push_back({name, 0, "File not found"});
            continue;
        }
        found = CheckHelpText(name, text);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

} // namespace quil
