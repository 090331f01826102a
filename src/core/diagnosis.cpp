#include "diagnosis.h"

#include "answer_text.h"
#include "conjugate.h"
#include "grammar.h"
#include "se_form.h"
#include "table.h"
#include "utf8.h"

#include <array>
#include <tuple>
#include <vector>

namespace quil {
namespace {

// Kinds of change as bits, in the order their texts are given.
constexpr unsigned OwnBit = 1, StemBit = 2, AccentBit = 4, SpellingBit = 8;

unsigned KindsOf(const TFormChange& c) {
    return (c.Own ? OwnBit : 0) | (c.StemChange.empty() ? 0 : StemBit) |
           (c.StemAccent.empty() ? 0 : AccentBit) | (c.SpellingEnding.empty() ? 0 : SpellingBit);
}

// One form of the verb, with the regular derivation of the same slot.
struct SlotForm {
    const TSlot* Slot = nullptr;
    std::string_view Form; // the imperative's form; "" where both forms share it
    std::string Bare;      // as the learner types it
    std::string Stem;      // before the root/suffix separator, markers removed
    std::string Suffix;
    std::string RegularBare;
    std::string RegularStem;
    TFormChange Change;
    unsigned Kinds = 0;
};

// The form without "no ", its stem and suffix apart, markers removed as the exercise
// removes them (every "-", the first of each mark) in one pass; Marks gets the marks.
void SplitRaw(std::string_view raw, std::string_view form, std::string& bare, std::string& stem,
              std::string& suffix, std::string& marks) {
    if (form == "negative" && raw.starts_with("no ")) {
        raw.remove_prefix(3);
    }
    std::size_t sep = raw.find("--");
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '-') {
            continue;
        }
        if ((c == '$' || c == '#' || c == '*' || c == '+') && marks.find(c) == std::string::npos) {
            marks += c;
            continue;
        }
        (i < sep ? stem : suffix) += c;
    }
    bare = stem + suffix;
}

// Every form of the verb that a question can ask, in table order.
std::vector<SlotForm> VerbForms(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                                const IniFile& Regular) {
    static const TVerb amar{"amar", "", 'T'};
    TVerb regular{Verb.Infinitive, "", 'R'};
    std::vector<SlotForm> forms;
    forms.reserve(60);
    for (const TSlot& slot : AllSlots()) {
        if (IsImperativeFirstSingular(slot)) {
            continue;
        }
        bool imperative = slot.Mood == "imperative";
        for (std::string_view form : {"affirmative", "negative"}) {
            if (!imperative && form == "negative") {
                break;
            }
            std::string raw = ConjugateForm(Verb, Model, slot.Mood, slot.Tense, form, slot.Number,
                                            slot.Person, Ini);
            if (raw == "n/a" || raw.empty() || raw == "no ") {
                continue;
            }
            SlotForm f;
            f.Slot = &slot;
            f.Form = imperative ? form : std::string_view();
            std::string marks;
            SplitRaw(raw, form, f.Bare, f.Stem, f.Suffix, marks);
            if (marks.empty()) {
                // The marks say where a verb departs from the regular pattern: unmarked is regular.
                f.RegularBare = f.Bare;
                f.RegularStem = f.Stem;
            } else {
                std::string regSuffix, regMarks;
                SplitRaw(ConjugateForm(regular, amar, slot.Mood, slot.Tense, form, slot.Number,
                                       slot.Person, Regular),
                         form, f.RegularBare, f.RegularStem, regSuffix, regMarks);
                f.Change = NameChange(marks, f.RegularStem, f.Stem);
                f.Kinds = KindsOf(f.Change);
            }
            forms.push_back(std::move(f));
        }
    }
    return forms;
}

const SlotForm* AskedForm(const std::vector<SlotForm>& forms, const TQuestionSlot& q) {
    for (const SlotForm& f : forms) {
        const TSlot& s = *f.Slot;
        if (s.Mood == q.Mood && s.Tense == q.Tense && s.Number == q.Number &&
            s.Person == q.Person && (f.Form.empty() || f.Form == q.Form)) {
            return &f;
        }
    }
    return nullptr;
}

std::string_view OtherGender(std::string_view gender) {
    return gender == "masculine" ? "feminine" : "masculine";
}

bool TakesPronoun(std::string_view mood, bool useImpPron) {
    return mood == "indicative" || mood == "subjunctive" || (mood == "imperative" && useImpPron);
}

TFinding Found(TFindingKind kind, std::string text) {
    return TFinding{kind, std::move(text)};
}

std::optional<TFinding> PronounFinding(const TQuestionSlot& q, const TAnswerParts& typed,
                                       const TAnswerParts& expected) {
    std::string tp = FoldMarks(typed.Pronoun);
    std::string ep = FoldMarks(expected.Pronoun);
    if (tp != ep) {
        if (expected.Pronoun.empty()) {
            if (q.Mood == "imperative") {
                return Found(TFindingKind::Pronoun,
                             "the exercise asks for the imperative without pronoun");
            }
            return Found(TFindingKind::Pronoun, "the " + q.Tense + " takes no pronoun");
        }
        if (typed.Pronoun.empty()) {
            return Found(TFindingKind::Pronoun, "the pronoun is missing: " + expected.Pronoun);
        }
        if (q.Mood == "imperative" &&
            (expected.Pronoun == "usted" || expected.Pronoun == "ustedes")) {
            bool third = expected.Pronoun == "usted" ? (tp == "el" || tp == "ella")
                                                     : (tp == "ellos" || tp == "ellas");
            if (third) {
                return Found(TFindingKind::Pronoun,
                             "the imperative uses " + expected.Pronoun + ", not " + typed.Pronoun);
            }
        }
        if (FoldMarks(OtherGenderPronoun(expected.Pronoun)) == tp) {
            return Found(TFindingKind::Pronoun, "the question asks for the " + q.Gender + ": " +
                                                    expected.Pronoun + ", not " + typed.Pronoun);
        }
        return Found(TFindingKind::Pronoun,
                     "the pronoun is " + expected.Pronoun + ", not " + typed.Pronoun);
    }
    if (typed.NoFirst && expected.Negated) {
        return Found(TFindingKind::Negation, "\"no\" goes between the pronoun and the verb");
    }
    if (expected.Negated && !typed.Negated) {
        return Found(TFindingKind::Negation,
                     "\"no\" is missing: the question asks for the negative");
    }
    if (!expected.Negated && typed.Negated) {
        return Found(TFindingKind::Negation,
                     "\"no\" is not wanted: the question asks for the affirmative");
    }
    return std::nullopt;
}

std::string PronounOf(const TSlot& s, std::string_view gender, bool useImpPron) {
    return TakesPronoun(s.Mood, useImpPron) ? SubjectPronoun(gender, s.Number, s.Person, s.Mood)
                                            : std::string();
}

std::optional<TFinding> OtherSlotFinding(const std::vector<SlotForm>& forms, const TQuestionSlot& q,
                                         const TQuestionOptions& o, const TAnswerParts& typed,
                                         const TAnswerParts& expected) {
    using Score = std::tuple<bool, bool, bool, bool, bool, bool>;
    const SlotForm* best = nullptr;
    Score bestScore{};
    std::string_view bestForm, bestGender;
    std::string typedPronoun = FoldMarks(typed.Pronoun);
    for (const SlotForm& f : forms) {
        if (f.Bare != typed.Form || f.Bare == expected.Form) {
            continue;
        }
        const TSlot& s = *f.Slot;
        std::string_view form =
            !f.Form.empty() ? f.Form : (typed.Negated ? "negative" : "affirmative");
        bool noRight = (form == "negative") == typed.Negated;
        bool personal = s.Mood != "infinitive" && s.Mood != "participle";
        std::string_view gender = personal ? std::string_view(q.Gender) : "masculine";
        bool pronounRight = false;
        for (std::string_view g : {std::string_view(q.Gender), OtherGender(q.Gender)}) {
            if (FoldMarks(PronounOf(s, g, o.UseImpPron)) == typedPronoun) {
                pronounRight = true;
                gender = personal ? g : "masculine";
                break;
            }
        }
        // A whole answer with its pronoun tells most ('tú hables' is the subjunctive); without
        // a pronoun the question's own mood comes first ('habla' for 'yo hablo' is the 3rd
        // person, not the imperative); then the whole answer, the form with its "no", the
        // form alone, and the question's form and gender.
        bool whole = noRight && pronounRight;
        Score score{!(whole && !typed.Pronoun.empty()),
                    s.Mood != q.Mood,
                    !whole,
                    !noRight,
                    form != q.Form,
                    gender != q.Gender};
        if (best == nullptr || score < bestScore) {
            best = &f;
            bestScore = score;
            bestForm = form;
            bestGender = gender;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    const TSlot& s = *best->Slot;
    // "present" alone would not tell the indicative from the subjunctive asked.
    bool noInd = o.NoInd && q.Mood == "indicative";
    if (s.Mood == q.Mood && s.Tense == q.Tense && s.Number == q.Number && s.Person == q.Person) {
        return Found(TFindingKind::OtherSlot, "that is the " + std::string(bestForm) + " " +
                                                  SlotText(s.Mood, s.Tense, "affirmative", NoSlot,
                                                           NoSlot, "masculine", noInd, true));
    }
    return Found(TFindingKind::OtherSlot,
                 "that is the " + SlotText(s.Mood, s.Tense, bestForm, s.Number, s.Person,
                                           bestGender, noInd, o.NoAff));
}

// A change the expected form has and the typed one lacks (or gets wrong).
TFinding Missed(const TFormChange& c, unsigned kinds, const std::string& infinitive) {
    TFinding f;
    auto add = [&](TFindingKind kind, const std::string& text) {
        if (f.Kind == TFindingKind::None) {
            f.Kind = kind;
        }
        f.Text += (f.Text.empty() ? "" : "; ") + text;
    };
    if (kinds & OwnBit) {
        add(TFindingKind::OwnForm, infinitive + " has a form of its own here");
    }
    if (kinds & StemBit) {
        add(TFindingKind::StemChange, infinitive + " changes its stem here" +
                                          (c.StemChange.empty() ? "" : ": " + c.StemChange));
    }
    if (kinds & AccentBit) {
        add(TFindingKind::StemAccent,
            infinitive + " writes an accent on its stem here: " + c.StemAccent);
    }
    if (kinds & SpellingBit) {
        add(TFindingKind::SpellingChange,
            "-" + c.SpellingEnding + " verbs write " + c.SpellingLetters + " before e");
    }
    return f;
}

// A change the typed form makes where the expected one has none.
TFinding WhereNone(const TFormChange& c, unsigned kinds, const std::string& expectedBare) {
    if (kinds & StemBit) {
        std::string from = c.StemChange.substr(0, c.StemChange.find(' '));
        return Found(TFindingKind::StemChange, expectedBare + " keeps " + from);
    }
    if (kinds & AccentBit) {
        return Found(TFindingKind::StemAccent,
                     expectedBare + " keeps " + FoldMarks(c.StemAccent) + " without accent");
    }
    return Found(TFindingKind::SpellingChange,
                 "-" + c.SpellingEnding + " verbs write " + c.SpellingLetters + " only before e");
}

std::optional<TFinding> ChangeFinding(const std::vector<SlotForm>& forms, const SlotForm& asked,
                                      const std::string& typed, const std::string& infinitive,
                                      bool allowWrong) {
    if (typed == asked.Bare) {
        return std::nullopt;
    }
    if (asked.Kinds != 0 && typed == asked.RegularBare) {
        return Missed(asked.Change, asked.Kinds, infinitive);
    }
    // The right ending on a stem the verb has elsewhere: which changes that stem carries.
    if (typed.size() > asked.Suffix.size() && typed.ends_with(asked.Suffix)) {
        std::string_view stem(typed.data(), typed.size() - asked.Suffix.size());
        const SlotForm* source = nullptr;
        unsigned kinds = 0;
        for (const SlotForm& f : forms) {
            if (f.Kinds & OwnBit) {
                continue;
            }
            if (f.Stem == stem) {
                source = &f;
                kinds = f.Kinds;
                break;
            }
            if (f.RegularStem == stem) {
                source = &f;
                break;
            }
        }
        if (source != nullptr) {
            unsigned missing = asked.Kinds & ~kinds & ~OwnBit;
            unsigned extra = kinds & ~asked.Kinds;
            if (missing != 0) {
                return Missed(asked.Change, missing, infinitive);
            }
            if (extra != 0) {
                return WhereNone(source->Change, extra, asked.Bare);
            }
        }
    }
    // Right around the changed letters, wrong within them: the change is misspelt.
    if (allowWrong && asked.Kinds != 0 && !(asked.Kinds & OwnBit)) {
        const std::string& e = asked.Bare;
        const std::string& r = asked.RegularBare;
        std::size_t p = 0;
        while (p < e.size() && p < r.size() && e[p] == r[p]) {
            ++p;
        }
        while (p > 0 && (static_cast<unsigned char>(e[p]) & 0xC0) == 0x80) {
            --p;
        }
        std::size_t s = 0;
        while (s < e.size() - p && s < r.size() - p && e[e.size() - 1 - s] == r[r.size() - 1 - s]) {
            ++s;
        }
        while (s > 0 && (static_cast<unsigned char>(e[e.size() - s]) & 0xC0) == 0x80) {
            --s;
        }
        if (p > 0 && typed.size() >= p + s && typed.compare(0, p, e, 0, p) == 0 &&
            typed.compare(typed.size() - s, s, e, e.size() - s, s) == 0) {
            std::size_t changed = e.size() - p - s;
            std::size_t regular = r.size() - p - s;
            std::size_t z = typed.size() - p - s;
            if (z <= changed + regular + 2) {
                return Missed(asked.Change, asked.Kinds, infinitive);
            }
        }
    }
    return std::nullopt;
}

std::string Subjects(const std::vector<std::string>& subjects) {
    std::string s;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        if (i > 0) {
            s += i + 1 == subjects.size() ? " and " : ", ";
        }
        s += subjects[i];
    }
    return s;
}

} // namespace

std::string_view FindingKindName(TFindingKind Kind) {
    static constexpr std::array<std::string_view, FindingKindCount> names = {
        "none",        "capital letters", "blanks",         "accents",
        "pronoun",     "\"no\"",          "another form",   "spelling change",
        "stem change", "stem accent",     "irregular form", "-se form"};
    return names[static_cast<std::size_t>(Kind)];
}

bool operator==(const TFinding& a, const TFinding& b) {
    return a.Kind == b.Kind && a.Text == b.Text;
}

TFormChange NameChange(std::string_view Marks, std::string_view RegularStem,
                       std::string_view Stem) {
    TFormChange c;
    auto has = [&](char m) { return Marks.find(m) != std::string_view::npos; };
    std::string stem(Stem);
    std::string_view r = RegularStem;
    c.Own = has('$');
    if (has('+')) {
        // The stem's last consonant spelt anew before e, or else (-uar) an accent.
        struct Spelling {
            std::string_view regular, changed, ending;
        };
        static constexpr Spelling spellings[] = {
            {"gu", "gü", "guar"}, {"c", "qu", "car"}, {"g", "gu", "gar"}, {"z", "c", "zar"}};
        for (const Spelling& sp : spellings) {
            if (r.ends_with(sp.regular) && stem.ends_with(sp.changed)) {
                c.SpellingEnding = sp.ending;
                c.SpellingLetters = sp.changed;
                stem = stem.substr(0, stem.size() - sp.changed.size()) + std::string(sp.regular);
                break;
            }
        }
    }
    if (has('*') || (has('+') && c.SpellingEnding.empty())) {
        std::string v = VowelChange(r, stem);
        std::string to = v.empty() ? std::string() : v.substr(v.find('>') + 2);
        if (!to.empty() && FoldMarks(to) == v.substr(0, v.find(' ')) && to != FoldMarks(to)) {
            c.StemAccent = to;
        } else {
            c.Named = false;
        }
    }
    if (has('#')) {
        c.StemChange = VowelChange(r, stem);
        c.Named = c.Named && !c.StemChange.empty();
    }
    return c;
}

std::optional<TFinding> SurfaceFinding(std::string_view Typed, std::string_view Expected) {
    std::string typed = FoldCase(Typed);
    std::string expected = FoldCase(Expected);
    std::string typedLetters = WithoutBlanks(typed);
    std::string expectedLetters = WithoutBlanks(expected);
    // The letters line up one to one, so the blanks stand elsewhere when the words differ
    // in number or length.
    auto wordLengths = [](std::string_view s) {
        std::vector<std::size_t> lengths;
        for (std::string_view w : Words(s)) {
            lengths.push_back(utf8::Length(w));
        }
        return lengths;
    };
    bool blanks = TidyBlanks(typed) != typed || wordLengths(typed) != wordLengths(expected);
    std::vector<std::string> subjects;
    std::string detail;
    TFindingKind kind = TFindingKind::Capitals;
    bool plural = true;
    std::optional<TMarkDifference> marks;
    if (typedLetters != expectedLetters) {
        marks = MarkDifference(typedLetters, expectedLetters);
        if (!marks) {
            return std::nullopt;
        }
    }
    bool capitals = FoldMarks(WithoutBlanks(Typed)) != FoldMarks(WithoutBlanks(Expected));
    if (capitals) {
        subjects.push_back("the capital letters");
    }
    if (blanks) {
        subjects.push_back("the blanks");
        kind = TFindingKind::Blanks;
        detail = BlankDetail(typed, expected);
    }
    if (marks) {
        subjects.push_back(marks->Subject);
        kind = TFindingKind::Accent;
        detail = marks->Letters;
        plural = subjects.size() > 1 || marks->Plural;
    }
    if (subjects.empty()) {
        return std::nullopt;
    }
    std::string text = "only " + Subjects(subjects) + (plural ? " differ" : " differs");
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return Found(kind, text);
}

TFinding DiagnoseAnswer(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                        const IniFile& Regular, const TQuestionSlot& Slot,
                        const TQuestionOptions& Options, std::string_view Expected,
                        std::string_view Typed) {
    if (Expected.empty() || Expected == "n/a" || Typed == Expected || Words(Typed).empty()) {
        return {};
    }
    std::optional<TFinding> surface = SurfaceFinding(Typed, Expected);
    if (surface && surface->Kind != TFindingKind::Accent) {
        return *surface;
    }
    TAnswerParts typed = SplitAnswer(FoldCase(TidyBlanks(Typed)));
    TAnswerParts expected = SplitAnswer(FoldCase(Expected));
    if (!surface && typed.Form == expected.Form) {
        if (std::optional<TFinding> f = PronounFinding(Slot, typed, expected)) {
            return *f;
        }
    }
    std::vector<SlotForm> forms = VerbForms(Verb, Model, Ini, Regular);
    const SlotForm* asked = AskedForm(forms, Slot);
    if (surface) {
        // A mark that belongs to the verb's pattern is named as such: the accent on the
        // stem (envío, and none in enviamos) and the ü of the -guar verbs (averigüe).
        if (asked != nullptr) {
            std::optional<TFinding> change =
                ChangeFinding(forms, *asked, typed.Form, Verb.Infinitive, false);
            if (change && (change->Kind == TFindingKind::StemAccent ||
                           change->Kind == TFindingKind::SpellingChange)) {
                return *change;
            }
        }
        return *surface;
    }
    if (std::optional<TFinding> f = OtherSlotFinding(forms, Slot, Options, typed, expected)) {
        return *f;
    }
    if (asked != nullptr) {
        if (std::optional<TFinding> f =
                ChangeFinding(forms, *asked, typed.Form, Verb.Infinitive, true)) {
            return *f;
        }
    }
    if (Slot.Mood == "subjunctive" && Slot.Tense == "imperfect" && !typed.Form.empty() &&
        typed.Form == SeImperfectForm(expected.Form)) {
        return Found(TFindingKind::SeForm, "the exercise asks for the -ra form");
    }
    return {};
}

} // namespace quil
