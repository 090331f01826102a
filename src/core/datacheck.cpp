#include "datacheck.h"

#include "conj_file.h"
#include "conjugate.h"
#include "data_file.h"
#include "grammar.h"
#include "ini_file.h"
#include "rules.h"
#include "stored_form.h"
#include "table.h"
#include "utf8.h"
#include "verbs.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

namespace quil {
namespace {

std::size_t Count(std::string_view s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string_view::npos;
         at = s.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// A stored value in quotes for a message, cut short when it is huge: a runaway value
// must not turn each of its messages into megabytes.
std::string Quoted(std::string_view value) {
    constexpr std::size_t Shown = 60;
    if (utf8::Length(value) <= Shown) {
        return "'" + std::string(value) + "'";
    }
    return "'" + utf8::Copy(value, 1, Shown) + "...' (" + std::to_string(utf8::Length(value)) +
           " characters)";
}

// Marker breaches of one form (one part of an imperative pair).
void CheckForm(const std::string& file, int line, std::string_view form, const IssueSink& out) {
    auto report = [&](const std::string& what) { out({file, line, Quoted(form) + ": " + what}); };
    if (form.empty()) {
        report("empty form");
        return;
    }
    if (form == NotAvailable) {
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

// Whether a slot of a model file holds the changed stem ("expliqu", "continú"). The
// engine decides an imperative part of -car/-gar/-zar by its ending, so the file must end
// the affirmative tú and vosotros parts in "a"/"ad", and those alone: the rule is read
// with the part the grammar wants there.
bool ModelSlotChanges(const TEndingModel& ending, const TSlot& slot, bool affirmative) {
    const bool keepsStem = affirmative && slot.Person == TPerson::Second;
    return ChangesStem(ending, slot.MoodTerm(), slot.TenseTerm(), slot.NumberTerm(),
                       slot.PersonTerm(), keepsStem);
}

// The rules that let a model's forms be carried over to other verbs: the (changed)
// model stem starts every form unbroken, followed by "--" or "+--"; "+" marks exactly
// the changed forms; in the imperative of -car/-gar/-zar only the forms with the
// unchanged stem end in "a"/"ad".
void CheckModelForm(const std::string& file, int line, std::string_view model, const TSlot& slot,
                    bool affirmative, std::string_view form, const IssueSink& out) {
    if (form == NotAvailable || form.empty()) {
        return;
    }
    auto report = [&](const std::string& what) { out({file, line, Quoted(form) + ": " + what}); };
    std::string stem = StemOf(model);
    const TEndingModel* ending = EndingModelOf(model);
    bool change = ending && ModelSlotChanges(*ending, slot, affirmative);
    std::string expect = change ? ChangedStem(*ending, stem) : stem;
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
    if (slot.Mood == TMood::Imperative && ending && ending->Ending != "uar") {
        bool endsA = EndsInA(form);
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

namespace {

// A line that is not UTF-8 or holds a NUL byte: the program reads it as absent.
bool ReportBadText(const std::string& file, int line, std::string_view text,
                   std::string_view consequence, const IssueSink& out) {
    utf8::TTextFault f = utf8::FindTextFault(text);
    if (f.Fault == utf8::TextFault::None) {
        return false;
    }
    std::string at = " at byte " + std::to_string(f.Offset + 1) + " of the line";
    out({file, line,
         (f.Fault == utf8::TextFault::Nul ? "NUL byte" : "invalid UTF-8") + at + ": " +
             std::string(consequence)});
    return true;
}

} // namespace

std::size_t CheckConjText(const std::string& file, std::string_view text, const std::string& model,
                          const IssueSink& sink) {
    std::size_t n = 0;
    IssueSink out = [&](const TDataIssue& issue) {
        ++n;
        sink(issue);
    };
    IniFile ini = IniFile::FromText(text);
    if (!ini.BadTextLines().empty()) {
        std::string_view rest = text;
        std::string_view lineText;
        for (int line = 1; NextLine(rest, lineText); ++line) {
            ReportBadText(file, line, lineText, "the line is not read", out);
        }
    }
    for (int line : ini.OrphanLines()) {
        out({file, line, "key line before the first section"});
    }
    for (int line : ini.LinesWithoutEquals()) {
        out({file, line, "line without '='"});
    }
    std::vector<bool> seenExpected(SlotSections.size(), false);
    const std::vector<IniFile::Section>& sections = ini.Sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const IniFile::Section& section = sections[i];
        const std::string name(section.Name);
        if (ini.FindSection(section.Name) != static_cast<long>(i)) {
            out({file, section.Line, "section [" + name + "] occurs again"});
            continue;
        }
        const TSlotSection* expected = nullptr;
        for (std::size_t e = 0; e < SlotSections.size(); ++e) {
            if (EqualsIgnoreAsciiCase(SlotSections[e].Section, section.Name)) {
                expected = &SlotSections[e];
                seenExpected[e] = true;
            }
        }
        if (!expected) {
            out({file, section.Line, "unknown section [" + name + "]"});
            continue;
        }
        for (const IniFile::Entry& entry : ini.Entries(section)) {
            bool known = false;
            if (IsPersonalMood(expected->Mood)) {
                for (std::string_view k : PersonalKeys) {
                    known = known || EqualsIgnoreAsciiCase(k, entry.Key);
                }
            } else {
                known = EqualsIgnoreAsciiCase(NoPersonKey, entry.Key);
            }
            const std::string key(entry.Key);
            if (!known) {
                out({file, entry.Line, "unknown key " + key + " in [" + name + "]"});
            } else if (ini.FindEntry(i, entry.Key) != &entry) {
                out({file, entry.Line, "key " + key + " occurs again"});
            }
        }
        for (std::string_view k :
             IsPersonalMood(expected->Mood)
                 ? std::vector<std::string_view>(PersonalKeys.begin(), PersonalKeys.end())
                 : std::vector<std::string_view>{NoPersonKey}) {
            if (!ini.FindEntry(i, k)) {
                out({file, section.Line, "key " + std::string(k) + " missing in [" + name + "]"});
            }
        }
    }
    for (std::size_t e = 0; e < SlotSections.size(); ++e) {
        if (!seenExpected[e]) {
            out({file, 0, "section [" + std::string(SlotSections[e].Section) + "] missing"});
        }
    }

    // The values, slot by slot, as the program reads them.
    auto lineOf = [&](const std::string& section, const std::string& key) {
        long s = ini.FindSection(section);
        if (s < 0) {
            return 0;
        }
        const IniFile::Entry* e = ini.FindEntry(static_cast<std::size_t>(s), key);
        return e ? e->Line : sections[static_cast<std::size_t>(s)].Line;
    };
    bool modelFile = IsModelVerb(model);
    for (const TSlot& slot : AllSlots()) {
        const std::string section(slot.Section);
        const std::string key(slot.Key);
        std::string value = ini.ReadString(section, key, "");
        int line = lineOf(section, key);
        if (line == 0 || value.empty()) {
            if (line != 0) {
                out({file, line, "empty value of " + key + " in [" + section + "]"});
            }
            continue;
        }
        if (slot.Mood != TMood::Imperative) {
            CheckForm(file, line, value, out);
            if (modelFile) {
                CheckModelForm(file, line, model, slot, true, value, out);
            }
            continue;
        }
        if (IsImperativeFirstSingular(slot)) {
            if (value != NotAvailable) {
                out({file, line, "the imperative P11 must be 'n/a', not '" + value + "'"});
            }
            continue;
        }
        std::size_t comma = value.find(',');
        if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos) {
            out({file, line, Quoted(value) + ": an imperative pair needs exactly one comma"});
            continue;
        }
        std::string aff = value.substr(0, comma);
        std::string neg = value.substr(comma + 1);
        if (aff.empty() || neg.empty()) {
            out({file, line, Quoted(value) + ": a part of the imperative pair is missing"});
            continue;
        }
        if (aff != utf8::Trim(aff) || neg != utf8::Trim(neg)) {
            out({file, line, Quoted(value) + ": blank beside the comma"});
            continue;
        }
        CheckForm(file, line, aff, out);
        CheckForm(file, line, neg, out);
        if (modelFile) {
            CheckModelForm(file, line, model, slot, true, aff, out);
            CheckModelForm(file, line, model, slot, false, neg, out);
        }
    }
    return n;
}

std::size_t CheckCatalogueText(const std::string& file, std::string_view text,
                               const IssueSink& sink) {
    std::size_t n = 0;
    IssueSink out = [&](const TDataIssue& issue) {
        ++n;
        sink(issue);
    };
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
            break;
        }
        if (line.empty()) {
            out({file, lineNo, "empty line"});
            continue;
        }
        if (ReportBadText(file, lineNo, line, "the entry stays empty", out)) {
            continue;
        }
        if (utf8::Length(line) > MaxTextLineLength) {
            out({file, lineNo, LineTooLong(line)});
        }
        if (utf8::Length(line) < 16) {
            out({file, lineNo, "shorter than 16 characters: no class letter"});
            continue;
        }
        TVerb verb = ParseVerbLine(line);
        const std::string& inf = verb.Infinitive;
        std::string letter = utf8::Copy(line, 16, 1);
        if (verb.Infinitive.empty()) {
            out({file, lineNo, "no infinitive in characters 1-15"});
            continue;
        }
        if (std::string(utf8::Copy(line, 1, 15)).find_first_not_of(' ') != 0) {
            out({file, lineNo, "the infinitive does not start in column 1"});
        }
        if (!inf.ends_with("ar")) {
            out({file, lineNo, "'" + inf + "' does not end in -ar"});
        }
        if (inf.find_first_of(" \t") != std::string::npos) {
            out({file, lineNo, "'" + inf + "': blank inside the infinitive"});
        }
        if (!seen.insert(inf).second) {
            out({file, lineNo, "'" + inf + "' is listed again"});
        }
        const TVerbClass c = ClassOfLetter(letter.empty() ? '\0' : letter[0]);
        if (letter.size() != 1 || c == TVerbClass::Other || c == TVerbClass::Unknown) {
            out({file, lineNo, "class letter '" + letter + "' is not one of R T S s I"});
            continue;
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
    if (lineNo < MaxVerbs) {
        out({file, 0, "holds " + std::to_string(lineNo) + " lines, not 101"});
    }
    return n;
}

namespace {

// Whether a stored value holds anything but markers; a value that does not can give no
// form, so the engine need not derive it (which matters for huge values).
bool MayHoldForm(const IniFile& ini, const TSlot& slot) {
    long s = ini.FindSection(slot.Section);
    const IniFile::Entry* e =
        s < 0 ? nullptr : ini.FindEntry(static_cast<std::size_t>(s), slot.Key);
    return e && e->Value != NotAvailable &&
           e->Value.find_first_not_of("-$#*+,") != std::string_view::npos;
}

// Whether any slot of the verb gives a form that a question could ask.
bool GivesAnyForm(const TVerb& verb, const TVerb& model, const IniFile& ini) {
    for (const TSlot& slot : AllSlots()) {
        if (IsImperativeFirstSingular(slot) || !MayHoldForm(ini, slot)) {
            continue;
        }
        for (int f = 1; f <= 2; ++f) {
            std::string answer =
                StripMarkers(Conjugate(verb, model, slot, FormKinds[f], Genders[1], false, ini));
            if (HoldsForm(answer)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

namespace {

// The checks of one decoded line of a help text, UTF-8 by now.
void CheckHelpLine(const std::string& file, int lineNo, std::string_view line,
                   const IssueSink& out) {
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
                        const IssueSink& out) {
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
    std::size_t n = 0;
    IssueSink out = [&](const TDataIssue& issue) {
        ++n;
        sink(issue);
    };
    // A byte-order mark chooses the encoding, as in the help window. UTF-16 is full of
    // NUL bytes, so it is checked after decoding, not as UTF-8.
    std::string decoded;
    std::string_view body = bytes;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        decoded = DecodeUtf16(file, bytes.substr(2), bytes[0] == '\xFE', out);
        body = decoded;
    } else if (bytes.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    if (body.empty()) {
        out({file, 0, "empty text"});
        return n;
    }
    std::string_view line;
    for (int lineNo = 1; NextLine(body, line); ++lineNo) {
        CheckHelpLine(file, lineNo, line, out);
    }
    return n;
}

std::size_t CheckData(const std::string& dir, const IssueSink& sink) {
    namespace fs = std::filesystem;
    std::size_t n = 0;
    IssueSink out = [&](const TDataIssue& issue) {
        ++n;
        sink(issue);
    };
    const fs::path base = PathFromUtf8(dir);
    std::string catalogue;
    TFileRead read = ReadDataFile(PathToUtf8(base / CatalogueFileName), catalogue);
    if (!read.Ok()) {
        out({CatalogueFileName, 0,
             read.Status == FileStatus::Missing ? std::string("File not found") : read.Reason});
        return n;
    }
    CheckCatalogueText(CatalogueFileName, catalogue, out);

    TVerbs verbs;
    int count = 0;
    ReadVerbsText(catalogue, verbs, count);
    catalogue = std::string();

    // Each model file is read once, checked, and used for the verbs that rely on it.
    struct TModelUse {
        TVerb Model;
        std::vector<int> Entries; // 0-based catalogue entries
    };
    std::vector<TModelUse> uses;
    for (int k = 0; k < count; ++k) {
        if (verbs[k].Infinitive.empty()) {
            continue;
        }
        TVerb model = GetModelVerb(verbs, count, verbs[k]);
        auto it = std::find_if(uses.begin(), uses.end(), [&](const TModelUse& u) {
            return u.Model.Infinitive == model.Infinitive;
        });
        if (it == uses.end()) {
            uses.push_back({model, {}});
            it = uses.end() - 1;
        }
        it->Entries.push_back(k);
    }
    for (const TModelUse& use : uses) {
        const std::string& name = use.Model.Infinitive;
        const TVerb& first = verbs[use.Entries.front()];
        std::string file = "verbs/" + name + ".ini";
        IniFile ini;
        if (!IsSafeModelName(name)) {
            out({CatalogueFileName, use.Entries.front() + 1,
                 "no conjugation file " + file + " for '" + first.Infinitive + "'"});
        } else {
            std::string text;
            read = ReadDataFile(PathToUtf8(base / PathFromUtf8(file)), text);
            if (read.Ok()) {
                CheckConjText(file, text, name, out);
                ini = IniFile::FromText(text);
            } else if (read.Status != FileStatus::Missing) {
                // The program reads it as empty, as a missing file.
                out({file, 0, read.Reason + ": read as empty"});
            } else if (!name.empty()) {
                out({CatalogueFileName, use.Entries.front() + 1,
                     "no conjugation file " + file + " for '" + first.Infinitive + "'"});
            }
        }
        for (int k : use.Entries) {
            if (!GivesAnyForm(verbs[k], use.Model, ini)) {
                out({CatalogueFileName, k + 1,
                     "'" + verbs[k].Infinitive + "' gives no form: it is never asked"});
            }
        }
    }
    for (const char* file : HelpFileNames) {
        std::string bytes;
        read = ReadDataFile(PathToUtf8(base / PathFromUtf8(file)), bytes);
        if (read.Ok()) {
            CheckHelpText(file, bytes, out);
        } else if (read.Status == FileStatus::Missing) {
            out({file, 0, "File not found"});
        } else {
            out({file, 0, read.Reason + ": the help window cannot show it"});
        }
    }
    return n;
}

std::vector<TDataIssue> CheckData(const std::string& dir) {
    std::vector<TDataIssue> issues;
    CheckData(dir, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

std::vector<TDataIssue> CheckConjText(const std::string& file, const std::string& text,
                                      const std::string& model) {
    std::vector<TDataIssue> issues;
    CheckConjText(file, text, model, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

std::vector<TDataIssue> CheckHelpText(const std::string& file, std::string_view bytes) {
    std::vector<TDataIssue> issues;
    CheckHelpText(file, bytes, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

std::vector<TDataIssue> CheckCatalogueText(const std::string& file, const std::string& text) {
    std::vector<TDataIssue> issues;
    CheckCatalogueText(file, text, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

} // namespace quil
