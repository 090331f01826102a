/*
 * Checks one conjugation file in two passes over a single parse. CheckConjStructure reports on
 * lines, sections and keys; CheckConjValues then walks the slots and checks the value that a
 * lookup gives for each. A form goes through CheckForm for its markers and, when the file belongs
 * to a model verb, through CheckModelForm, which compares it with the stem that the rules expect.
 * Imperative values are first split into their affirmative and negative parts. Issues go to the
 * sink as they are found, and the result is their number.
 */
#include "datacheck.h"

#include "conjugate.h"
#include "datacheck_text.h"
#include "grammar.h"
#include "ini_file.h"
#include "rules.h"
#include "stored_form.h"
#include "table.h"
#include "utf8.h"

#include <vector>

namespace quil {
namespace {

// Counts matches from left to right without overlap: "---" holds one "--" but three "-". The
// searched text must not be empty, or the search would stay at the same place for ever.
std::size_t Count(std::string_view s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string_view::npos;
         at = s.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// Marker breaches of one form (one part of an imperative pair).
void CheckForm(const std::string& file, int line, std::string_view form, TIssueOut& out) {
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
    // Each "--" accounts for two of the dashes. "a-b--c" has three dashes and one double, which
    // leaves one single; as doubles do not overlap, the result cannot fall below zero.
    std::size_t singles = Count(form, "-") - 2 * doubles;
    if (doubles == 0) {
        report("no root/suffix separator '--'");
    } else if (doubles > 1) {
        report("second root/suffix separator '--'");
    }
    // With "---" present the dashes cannot be told apart as separators, and that run has been
    // reported already.
    if (form.find("---") == std::string_view::npos && singles > 1) {
        report("second root/rest-of-stem separator '-'");
    }
    for (char mark : {'$', '#', '*', '+'}) {
        if (Count(form, std::string(1, mark)) > 1) {
            report(std::string("second mark '") + mark + "'");
        }
    }
}

// Drops the infinitive's ending of two letters: "explicar" gives "explic".
std::string StemOf(std::string_view infinitive) {
    return std::string(utf8::DropLast(infinitive, 2));
}

// Whether a slot of a model file holds the changed stem ("expliqu", "continú"). The
// engine decides an imperative part of -car/-gar/-zar by its ending, so the file must end
// the affirmative tú and vosotros parts in "a"/"ad", and those alone: the rule is read
// with the part the grammar wants there.
bool ModelSlotChanges(const TEndingModel& ending, const TSlot& slot, bool affirmative) {
    const bool keepsStem = affirmative && slot.Person == TPerson::Second;
    return ChangesStem(ending, slot, keepsStem);
}

// The rules that let a model's forms be carried over to other verbs: the (changed)
// model stem starts every form unbroken, followed by "--" or "+--"; "+" marks exactly
// the changed forms; in the imperative of -car/-gar/-zar only the forms with the
// unchanged stem end in "a"/"ad".
void CheckModelForm(const std::string& file, int line, std::string_view model, const TSlot& slot,
                    bool affirmative, std::string_view form, TIssueOut& out) {
    // Neither has a stem to compare, and CheckForm has already reported the empty one.
    if (form == NotAvailable || form.empty()) {
        return;
    }
    auto report = [&](const std::string& what) { out({file, line, Quoted(form) + ": " + what}); };
    std::string stem = StemOf(model);
    const TEndingModel* ending = EndingModelOf(model);
    // A model without an ending model has no changed stem, so its forms are all held to the plain
    // stem.
    bool change = ending && ModelSlotChanges(*ending, slot, affirmative);
    std::string expect = change ? ChangedStem(*ending, stem) : stem;
    if (!form.starts_with(expect)) {
        report("does not begin with the " + std::string(change ? "changed " : "") + "stem '" +
               expect + "'");
        // The next step cuts off the expected stem by its length, which makes sense only when the
        // form begins with it.
        return;
    }
    std::string_view after = form.substr(expect.size());
    // Also catches a longer stem that passed the prefix test: where "oblig" is expected,
    // "obligu+--e" leaves "u+--e", which starts with neither separator.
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
        // The two flags must differ. "explic--a" has the unchanged stem and ends in "a";
        // "expliqu+--e" has the changed stem and does not. Equal flags mean that the ending and
        // the stem contradict each other, and the ending is what the engine goes by.
        bool endsA = EndsInA(form);
        if (endsA == change) {
            report(change ? "a form with the changed stem must not end in 'a' or 'ad'"
                          : "a form with the unchanged stem must end in 'a' or 'ad'");
        }
    }
}

} // namespace

namespace {

// The keys of one known section: each key of its slots once, and no other.
void CheckSectionKeys(const std::string& file, const IniFile& ini, std::size_t i,
                      const TSlotSection& expected, TIssueOut& out) {
    const IniFile::Section& section = ini.Sections()[i];
    const std::string name(section.Name);
    const bool personal = IsPersonalMood(expected.Mood);
    // The entries must be taken by reference, because the test for repeats below compares their
    // addresses with what FindEntry returns.
    for (const IniFile::Entry& entry : ini.Entries(section)) {
        bool known = false;
        if (personal) {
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
            // FindEntry settles on one entry for a key, so an entry at another address is a repeat
            // that lookups pass over.
            out({file, entry.Line, "key " + key + " occurs again"});
        }
    }
    // Both choices are made vectors so that the conditional has one type. A missing key has no
    // line of its own and is reported at the section's line.
    for (std::string_view k :
         personal ? std::vector<std::string_view>(PersonalKeys.begin(), PersonalKeys.end())
                  : std::vector<std::string_view>{NoPersonKey}) {
        if (!ini.FindEntry(i, k)) {
            out({file, section.Line, "key " + std::string(k) + " missing in [" + name + "]"});
        }
    }
}

// The lines, sections and keys of the file against the format.
void CheckConjStructure(const std::string& file, std::string_view text, const IniFile& ini,
                        TIssueOut& out) {
    // The text is walked a second time only when the parse has noted bad lines. Counting starts at
    // 1, as for the other line numbers.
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
            // Lookups by name do not reach this repeat, so its keys are left unchecked; they would
            // otherwise add issues about values that are not used.
            continue;
        }
        const TSlotSection* expected = nullptr;
        for (std::size_t e = 0; e < SlotSections.size(); ++e) {
            if (EqualsIgnoreAsciiCase(SlotSections[e].Section, section.Name)) {
                expected = &SlotSections[e];
                // seenExpected runs parallel to SlotSections, with the same index, so that the
                // last loop can name the sections never met.
                seenExpected[e] = true;
            }
        }
        if (!expected) {
            out({file, section.Line, "unknown section [" + name + "]"});
            continue;
        }
        CheckSectionKeys(file, ini, i, *expected, out);
    }
    for (std::size_t e = 0; e < SlotSections.size(); ++e) {
        if (!seenExpected[e]) {
            out({file, 0, "section [" + std::string(SlotSections[e].Section) + "] missing"});
        }
    }
}

// The value of an imperative slot: the pair "affirmative,negative".
void CheckImperativeValue(const std::string& file, int line, const std::string& model,
                          const TSlot& slot, const std::string& value, TIssueOut& out) {
    // This slot must be handled before the split, since its one valid value, "n/a", has no comma
    // and would fail as a pair.
    if (IsImperativeFirstSingular(slot)) {
        if (value != NotAvailable) {
            out({file, line, "the imperative P11 must be 'n/a', not '" + value + "'"});
        }
        return;
    }
    std::size_t comma = value.find(',');
    if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos) {
        out({file, line, Quoted(value) + ": an imperative pair needs exactly one comma"});
        return;
    }
    // "explic--a,expliqu+--es" gives "explic--a" for the affirmative and "expliqu+--es" for the
    // negative.
    std::string aff = value.substr(0, comma);
    std::string neg = value.substr(comma + 1);
    if (aff.empty() || neg.empty()) {
        out({file, line, Quoted(value) + ": a part of the imperative pair is missing"});
        return;
    }
    // Trimming changes a part only if a blank stands at one of its ends; blanks further in are
    // left to CheckForm.
    if (aff != utf8::Trim(aff) || neg != utf8::Trim(neg)) {
        out({file, line, Quoted(value) + ": blank beside the comma"});
        return;
    }
    CheckForm(file, line, aff, out);
    CheckForm(file, line, neg, out);
    if (IsModelVerb(model)) {
        CheckModelForm(file, line, model, slot, true, aff, out);
        CheckModelForm(file, line, model, slot, false, neg, out);
    }
}

// The values, slot by slot, as the program reads them.
void CheckConjValues(const std::string& file, const IniFile& ini, const std::string& model,
                     TIssueOut& out) {
    // Finds the line to report for a slot: the line of its entry, the section's line when the key
    // is absent, or 0 when the section itself is absent.
    auto lineOf = [&](const std::string& section, const std::string& key) {
        long s = ini.FindSection(section);
        if (s < 0) {
            return 0;
        }
        const IniFile::Entry* e = ini.FindEntry(static_cast<std::size_t>(s), key);
        return e ? e->Line : ini.Sections()[static_cast<std::size_t>(s)].Line;
    };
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
        if (slot.Mood == TMood::Imperative) {
            CheckImperativeValue(file, line, model, slot, value, out);
            continue;
        }
        CheckForm(file, line, value, out);
        if (IsModelVerb(model)) {
            // A value outside the imperative is one form and not a pair, so `affirmative` is
            // simply passed as true.
            CheckModelForm(file, line, model, slot, true, value, out);
        }
    }
}

} // namespace

std::size_t CheckConjText(const std::string& file, std::string_view text, const std::string& model,
                          const IssueSink& sink) {
    TIssueOut out(sink);
    const IniFile ini = IniFile::FromText(text);
    // Structure comes first, so a missing section is reported before the values are walked, and
    // CheckConjValues can pass over its slots in silence.
    CheckConjStructure(file, text, ini, out);
    CheckConjValues(file, ini, model, out);
    return out.Count();
}

std::vector<TDataIssue> CheckConjText(const std::string& file, const std::string& text,
                                      const std::string& model) {
    // Collects what the streaming overload reports, in the order in which it is found.
    std::vector<TDataIssue> issues;
    CheckConjText(file, text, model, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

} // namespace quil
