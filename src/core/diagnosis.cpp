#include "diagnosis.h"

#include "answer_text.h"
#include "conjugate.h"
#include "grammar.h"
#include "se_form.h"
#include "stored_form.h"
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
    std::optional<TForm> Form; // the imperative's form; none where both forms share it
    std::string Bare;          // as the learner types it
    std::string Stem;          // before the root/suffix separator, markers removed
    std::string Suffix;
    std::string RegularBare;
    std::string RegularStem;
    TFormChange Change;
    unsigned Kinds = 0;
};

// The form without "no ", its stem and suffix apart, markers removed as the exercise
// removes them (every "-", the first of each mark) in one pass; Marks gets the marks.
void SplitRaw(std::string_view raw, TForm form, std::string& bare, std::string& stem,
              std::string& suffix, std::string& marks) {
    if (form == TForm::Negative && raw.starts_with("no ")) {
        raw.remove_prefix(3);
    }
    std::size_t sep = raw.find("--");
    TFirstMarks first;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '-') {
            continue;
        }
        if (first.Take(c)) {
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
    static const TVerb amar{"amar", "", LetterOf(TVerbClass::ModelOfRegulars)};
    TVerb regular{Verb.Infinitive, "", LetterOf(TVerbClass::Regular)};
    std::vector<SlotForm> forms;
    forms.reserve(60);
    for (const TSlot& slot : AllSlots()) {
        if (IsImperativeFirstSingular(slot)) {
            continue;
        }
        bool imperative = slot.Mood == TMood::Imperative;
        for (const TForm form : AllForms) {
            if (!imperative && form == TForm::Negative) {
                break;
            }
            std::string raw = ConjugateForm(Verb, Model, slot, form, Ini);
            if (raw == NotAvailable || raw.empty() || raw == "no ") {
                continue;
            }
            SlotForm f;
            f.Slot = &slot;
            if (imperative) {
                f.Form = form;
            }
            std::string marks;
            SplitRaw(raw, form, f.Bare, f.Stem, f.Suffix, marks);
            if (marks.empty()) {
                // The marks say where a verb departs from the regular pattern: unmarked is regular.
                f.RegularBare = f.Bare;
                f.RegularStem = f.Stem;
            } else {
                std::string regSuffix, regMarks;
                SplitRaw(ConjugateForm(regular, amar, slot, form, Regular), form, f.RegularBare,
                         f.RegularStem, regSuffix, regMarks);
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
        if (*f.Slot == static_cast<const TSlot&>(q) && (!f.Form || f.Form == q.Form)) {
            return &f;
        }
    }
    return nullptr;
}

TGender OtherGender(TGender gender) {
    return gender == TGender::Masculine ? TGender::Feminine : TGender::Masculine;
}

// The question's gender; a slot without one (an item of the history) as masculine.
TGender GenderOf(const TQuestionSlot& q) {
    return q.Gender.value_or(TGender::Masculine);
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
            // The drill's rule, not the grammar's: Spanish can give a gerund its subject.
            return Found(TFindingKind::Pronoun, "the exercise asks for the " +
                                                    std::string(q.TenseTerm()) +
                                                    " without a pronoun");
        }
        if (typed.Pronoun.empty()) {
            return Found(TFindingKind::Pronoun, "the pronoun is missing: " + expected.Pronoun);
        }
        const std::size_t usted = expected.Pronoun == UstedPronouns[1]   ? 1
                                  : expected.Pronoun == UstedPronouns[2] ? 2
                                                                         : 0;
        if (q.Mood == TMood::Imperative && usted != 0) {
            // 'él hable' for 'usted hable': the 3rd person's own pronoun.
            if (tp == FoldMarks(PronounsMasc[usted][3]) || tp == FoldMarks(PronounsFem[usted][3])) {
                return Found(TFindingKind::Pronoun,
                             "the imperative uses " + expected.Pronoun + ", not " + typed.Pronoun);
            }
        }
        if (FoldMarks(OtherGenderPronoun(expected.Pronoun)) == tp) {
            return Found(TFindingKind::Pronoun, "the question asks for the " +
                                                    std::string(Term(GenderOf(q))) + ": " +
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

std::string_view PronounOf(const TSlot& s, TGender gender, bool useImpPron) {
    return TakesPronoun(s.Mood, useImpPron) ? SubjectPronoun(gender, s.Number, s.Person, s.Mood)
                                            : std::string_view();
}

// The slot a typed form most likely belongs to, of those whose form Match accepts.
struct OtherSlot {
    const SlotForm* Form = nullptr;
    TForm FormKind = TForm::Affirmative;
    TGender Gender = TGender::Masculine;
    bool Whole = false; // the typed pronoun and "no" fit that slot too
};

template <class Match>
OtherSlot BestOtherSlot(const std::vector<SlotForm>& forms, const TQuestionSlot& q,
                        const TExerciseSettings& o, const TAnswerParts& typed,
                        const TAnswerParts& expected, Match match) {
    using Score = std::tuple<bool, bool, bool, bool, bool, bool>;
    OtherSlot best;
    Score bestScore{};
    std::string typedPronoun = FoldMarks(typed.Pronoun);
    for (const SlotForm& f : forms) {
        if (f.Bare == expected.Form || !match(f)) {
            continue;
        }
        const TSlot& s = *f.Slot;
        const TForm form =
            f.Form ? *f.Form : (typed.Negated ? TForm::Negative : TForm::Affirmative);
        bool noRight = (form == TForm::Negative) == typed.Negated;
        bool personal = s.Personal();
        const TGender asked = GenderOf(q);
        TGender gender = personal ? asked : TGender::Masculine;
        bool pronounRight = false;
        for (const TGender g : {asked, OtherGender(asked)}) {
            if (FoldMarks(PronounOf(s, g, o.UseImpPron)) == typedPronoun) {
                pronounRight = true;
                gender = personal ? g : TGender::Masculine;
                break;
            }
        }
        // A whole answer with its pronoun tells most ('tú hables' is the subjunctive); without
        // a pronoun the question's own mood comes first ('habla' for 'yo hablo' is the 3rd
        // person, not the imperative); then the whole answer, the form with its "no", the
        // form alone, and the question's form and gender. Ties go to the first slot in
        // table order (hablara: the 1st person before the 3rd).
        bool whole = noRight && pronounRight;
        Score score{!(whole && !typed.Pronoun.empty()),
                    s.Mood != q.Mood,
                    !whole,
                    !noRight,
                    form != q.Form,
                    gender != asked};
        if (best.Form == nullptr || score < bestScore) {
            best = {&f, form, gender, whole};
            bestScore = score;
        }
    }
    return best;
}

OtherSlot ExactOtherSlot(const std::vector<SlotForm>& forms, const TQuestionSlot& q,
                         const TExerciseSettings& o, const TAnswerParts& typed,
                         const TAnswerParts& expected) {
    return BestOtherSlot(forms, q, o, typed, expected,
                         [&](const SlotForm& f) { return f.Bare == typed.Form; });
}

// "that is the preterite, 1st pers sg", in the question's own words.
TFinding ThatIsFinding(const OtherSlot& c, const TQuestionSlot& q, const TExerciseSettings& o) {
    const TSlot& s = *c.Form->Slot;
    // "present" alone would not tell the indicative from the subjunctive asked.
    bool noInd = o.NoInd && q.Mood == TMood::Indicative;
    if (s == static_cast<const TSlot&>(q)) {
        return Found(TFindingKind::OtherSlot, "that is the " + std::string(Term(c.FormKind)) + " " +
                                                  TenseText(s.Mood, s.Tense, noInd));
    }
    return Found(TFindingKind::OtherSlot,
                 "that is the " + SlotText(TQuestionSlot{s, c.FormKind, c.Gender}, noInd, o.NoAff));
}

// A slot named in plain words after a form: "yo hable is the present subjunctive" for a
// whole answer, whose pronoun names the person; "hablo is the yo form of the present"
// for a form whose pronoun belongs elsewhere. Form is the form to name, Aside what
// follows it (", with the accent,").
std::string IsTheSlot(const OtherSlot& c, const TAnswerParts& typed, std::string_view form,
                      std::string_view aside, const TQuestionSlot& q, const TExerciseSettings& o) {
    const TSlot& s = *c.Form->Slot;
    std::string tense;
    if (s.Mood == TMood::Indicative) {
        // Only the present and the imperfect need it, where the question names the mood or
        // asks for another: "the preterite" can be nothing else.
        bool named = (s.Tense == TTense::Present || s.Tense == TTense::Imperfect) &&
                     (!o.NoInd || q.Mood != TMood::Indicative);
        tense = std::string(s.TenseTerm()) + (named ? " indicative" : "");
    } else if (s.Mood == TMood::Subjunctive) {
        tense = std::string(s.TenseTerm()) + " subjunctive";
    } else if (s.Mood == TMood::Imperative) {
        tense = c.FormKind == TForm::Negative ? "negative imperative" : "imperative";
    } else {
        tense = std::string(s.TenseTerm());
    }
    std::string pronoun(PronounOf(s, c.Gender, o.UseImpPron));
    std::string subject;
    if (c.Whole) {
        subject = pronoun + (pronoun.empty() ? "" : " ") + (typed.Negated ? "no " : "");
    }
    subject += form;
    bool personal = s.Personal();
    std::string person;
    if (personal && !(c.Whole && !pronoun.empty())) {
        person =
            std::string(SubjectPronoun(c.Gender, s.Number, s.Person, s.Mood)) + " form of the ";
    }
    return subject + std::string(aside) + " is the " + person + tense;
}

// "tú takes -s: tú llevaras": the form of another person of the tense asked (its accents
// aside: 'nosotros hablaria'), which lacks only the person's ending of the pronoun typed.
std::optional<TFinding> PersonEndingFinding(const std::vector<SlotForm>& forms,
                                            const TQuestionSlot& q, const TAnswerParts& typed,
                                            const TAnswerParts& expected,
                                            std::string_view Expected) {
    if ((q.Mood != TMood::Indicative && q.Mood != TMood::Subjunctive) || expected.Pronoun.empty() ||
        FoldMarks(typed.Pronoun) != FoldMarks(expected.Pronoun) ||
        typed.Negated != expected.Negated || typed.NoFirst) {
        return std::nullopt;
    }
    std::string_view ending = q.Number == TNumber::Singular
                                  ? (q.Person == TPerson::Second ? "s" : "")
                              : q.Person == TPerson::First  ? "mos"
                              : q.Person == TPerson::Second ? "is"
                                                            : "n";
    if (ending.empty() || FoldMarks(expected.Form) != FoldMarks(typed.Form) + std::string(ending)) {
        return std::nullopt;
    }
    for (const SlotForm& f : forms) {
        if (f.Slot->Mood == q.Mood && f.Slot->Tense == q.Tense && SameLetters(f.Bare, typed.Form)) {
            return Found(TFindingKind::OtherSlot, expected.Pronoun + " takes -" +
                                                      std::string(ending) + ": " +
                                                      std::string(Expected));
        }
    }
    return std::nullopt;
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
        // Worded so that it does not begin with "-", which a spreadsheet takes for a formula.
        add(TFindingKind::SpellingChange,
            "verbs in -" + c.SpellingEnding + " write " + c.SpellingLetters + " before e");
    }
    return f;
}

// A change the typed form makes where the expected one has none.
TFinding WhereNone(const TFormChange& c, unsigned kinds, const std::string& expectedBare) {
    if (kinds & StemBit) {
        std::string from = c.StemChange.substr(0, c.StemChange.find(' '));
        return Found(TFindingKind::StemChange, expectedBare + " keeps the " + from);
    }
    if (kinds & AccentBit) {
        return Found(TFindingKind::StemAccent,
                     expectedBare + " has no accent on the " + FoldMarks(c.StemAccent));
    }
    return Found(TFindingKind::SpellingChange, "verbs in -" + c.SpellingEnding + " write " +
                                                   c.SpellingLetters + " only before e");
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
        while (p > 0 && utf8::IsContinuation(static_cast<unsigned char>(e[p]))) {
            --p;
        }
        std::size_t s = 0;
        while (s < e.size() - p && s < r.size() - p && e[e.size() - 1 - s] == r[r.size() - 1 - s]) {
            ++s;
        }
        while (s > 0 && utf8::IsContinuation(static_cast<unsigned char>(e[e.size() - s]))) {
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

// SurfaceFinding, with From after "differ": " from the -se form ...".
std::optional<TFinding> Surface(std::string_view Typed, std::string_view Expected,
                                std::string_view From) {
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
        // The typed letters laid out in the expected words, so that the marks are compared
        // word by word (an accent moved within a word reads "é, not í").
        std::string laidOut;
        std::size_t at = 1;
        for (std::string_view w : Words(expected)) {
            const std::size_t n = utf8::Length(w);
            laidOut += (laidOut.empty() ? "" : " ") + utf8::Copy(typedLetters, at, n);
            at += n;
        }
        marks = utf8::Length(typedLetters) == utf8::Length(expectedLetters)
                    ? MarkDifference(laidOut, TidyBlanks(expected))
                    : std::nullopt;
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
    std::string text =
        "only " + Subjects(subjects) + (plural ? " differ" : " differs") + std::string(From);
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return Found(kind, text);
}

// 'hable usted' for 'usted hable': the pronoun after the verb, as Spanish says it, where
// the drill wants it first, or where the exercise wants none.
std::optional<TFinding> PronounAfterFinding(const TQuestionSlot& q, const TExerciseSettings& o,
                                            const std::string& typedText,
                                            std::string_view Expected) {
    std::vector<std::string_view> words = Words(typedText);
    if (q.Mood != TMood::Imperative || words.size() < 2) {
        return std::nullopt;
    }
    TAnswerParts last = SplitAnswer(words.back());
    if (last.Pronoun.empty() || !last.Form.empty()) {
        return std::nullopt;
    }
    std::string before = typedText.substr(0, typedText.size() - words.back().size() - 1);
    if (o.UseImpPron && std::string(words.back()) + " " + before == Expected) {
        return Found(TFindingKind::Pronoun,
                     "the drill puts the pronoun first: " + std::string(Expected));
    }
    if (!o.UseImpPron && before == Expected) {
        return Found(TFindingKind::Pronoun,
                     "the exercise asks for the imperative without a pronoun");
    }
    return std::nullopt;
}

// 'hablada' for 'hablado': the participle made to agree, as an adjective would.
bool AgreeingParticiple(const TQuestionSlot& q, const TAnswerParts& typed,
                        const TAnswerParts& expected) {
    if (q.Tense != TTense::PastParticiple || !typed.Pronoun.empty() ||
        typed.Negated != expected.Negated || !expected.Form.ends_with("o")) {
        return false;
    }
    std::string_view base(expected.Form.data(), expected.Form.size() - 1);
    for (std::string_view ending : {"a", "os", "as"}) {
        if (typed.Form.size() == base.size() + ending.size() && typed.Form.starts_with(base) &&
            typed.Form.ends_with(ending)) {
            return true;
        }
    }
    return false;
}

// A form of the verb with a written mark missing or misplaced ('mostro' for mostró), and
// the change of the stem asked for, when the typed form keeps the regular stem there
// ('él mostro' for 'él muestra'). Either may be missing.
std::optional<TFinding> UnmarkedFinding(const std::vector<SlotForm>& forms, const SlotForm* asked,
                                        const TQuestionSlot& q, const TExerciseSettings& o,
                                        const TAnswerParts& typed, const TAnswerParts& expected,
                                        const std::string& infinitive) {
    if (typed.Form.empty()) {
        return std::nullopt;
    }
    OtherSlot c = BestOtherSlot(forms, q, o, typed, expected, [&](const SlotForm& f) {
        return f.Bare != typed.Form && SameLetters(f.Bare, typed.Form);
    });
    TFinding f;
    constexpr unsigned stemKinds = StemBit | AccentBit;
    // The change is worth naming where the form typed has none and stands for the same
    // person ('yo jugue': jugué has the regular stem); another person's form is that first.
    const bool sameStem =
        c.Form == nullptr || ((c.Form->Kinds & stemKinds) == 0 &&
                              c.Form->Slot->Number == q.Number && c.Form->Slot->Person == q.Person);
    if (sameStem && asked != nullptr && (asked->Kinds & stemKinds) != 0 &&
        asked->Stem != asked->RegularStem && typed.Form.starts_with(asked->RegularStem) &&
        !typed.Form.starts_with(asked->Stem)) {
        // Only where the rest is an ending the verb has, not any letters at all.
        bool verbLike = c.Form != nullptr;
        for (const SlotForm& g : forms) {
            verbLike = verbLike || SameLetters(g.RegularBare, typed.Form);
        }
        if (verbLike) {
            f = Missed(asked->Change, asked->Kinds & stemKinds, infinitive);
        }
    }
    if (c.Form != nullptr) {
        std::optional<TMarkDifference> marks = MarkDifference(typed.Form, c.Form->Bare);
        std::string clause = IsTheSlot(
            c, typed, c.Form->Bare, ", with " + (marks ? marks->Subject : "its marks") + ",", q, o);
        if (f.Kind == TFindingKind::None) {
            return Found(TFindingKind::OtherSlot, clause);
        }
        f.Text += "; " + clause;
    }
    if (f.Kind == TFindingKind::None) {
        return std::nullopt;
    }
    return f;
}

TFinding Diagnose(const TVerb& Verb, const TVerb& Model, const IniFile& Ini, const IniFile& Regular,
                  const TQuestionSlot& Slot, const TExerciseSettings& Options,
                  std::string_view Expected, std::string_view Typed, bool lookForQue) {
    if (Expected.empty() || Expected == NotAvailable || Typed == Expected || Words(Typed).empty()) {
        return {};
    }
    std::optional<TFinding> surface = Surface(Typed, Expected, "");
    if (surface && surface->Kind != TFindingKind::Accent) {
        return *surface;
    }
    const std::string typedText = FoldCase(TidyBlanks(Typed));
    TAnswerParts typed = SplitAnswer(typedText);
    TAnswerParts expected = SplitAnswer(FoldCase(Expected));
    const bool seSlot = Slot.Mood == TMood::Subjunctive && Slot.Tense == TTense::Imperfect;
    if (!surface) {
        // The -se form the option accepts, wrong only in its letters' surface.
        const std::string se = seSlot && Options.AcceptSe ? SeImperfectForm(Expected) : "";
        if (!se.empty()) {
            if (std::optional<TFinding> f = Surface(Typed, se, " from the -se form " + se)) {
                return *f;
            }
        }
        // 'que tú cambies': the subjunctive as grammars list it, after que.
        if (lookForQue && typedText.starts_with("que ") &&
            !FoldCase(Expected).starts_with("que ")) {
            const std::string rest = typedText.substr(4);
            TFinding f = rest == Expected ? TFinding{}
                                          : Diagnose(Verb, Model, Ini, Regular, Slot, Options,
                                                     Expected, rest, false);
            if (f.Kind == TFindingKind::None) {
                return Found(TFindingKind::Pronoun,
                             "leave out que: the exercise asks for the form alone");
            }
            f.Text = "leave out que; " + f.Text;
            return f;
        }
        if (std::optional<TFinding> f = PronounAfterFinding(Slot, Options, typedText, Expected)) {
            return *f;
        }
        if (typed.Form == expected.Form) {
            if (std::optional<TFinding> f = PronounFinding(Slot, typed, expected)) {
                return *f;
            }
        }
    }
    std::vector<SlotForm> forms = VerbForms(Verb, Model, Ini, Regular);
    const SlotForm* asked = AskedForm(forms, Slot);
    if (surface) {
        // An accent that makes another form of the verb: 'yo hable' for 'yo hablé'.
        OtherSlot c = ExactOtherSlot(forms, Slot, Options, typed, expected);
        if (c.Form != nullptr) {
            return Found(TFindingKind::OtherSlot,
                         surface->Text + "; " + IsTheSlot(c, typed, typed.Form, "", Slot, Options));
        }
        // A mark that belongs to the verb's pattern is named as such: the accent on the
        // stem (envío, and none in enviamos) and the ü of the verbs in -guar (averigüe).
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
    if (std::optional<TFinding> f = PersonEndingFinding(forms, Slot, typed, expected, Expected)) {
        return *f;
    }
    if (OtherSlot c = ExactOtherSlot(forms, Slot, Options, typed, expected); c.Form != nullptr) {
        return ThatIsFinding(c, Slot, Options);
    }
    if (Slot.Mood == TMood::Indicative && Slot.Tense == TTense::Preterite &&
        Slot.Number == TNumber::Singular && Slot.Person == TPerson::Second &&
        typed.Form == expected.Form + "s") {
        return Found(TFindingKind::OtherSlot,
                     "the preterite's tú form has no -s at the end: " + expected.Form);
    }
    if (AgreeingParticiple(Slot, typed, expected)) {
        return Found(TFindingKind::OtherSlot, "the exercise asks for the basic form in -ado");
    }
    if (asked != nullptr) {
        if (std::optional<TFinding> f =
                ChangeFinding(forms, *asked, typed.Form, Verb.Infinitive, true)) {
            return *f;
        }
    }
    if (std::optional<TFinding> f =
            UnmarkedFinding(forms, asked, Slot, Options, typed, expected, Verb.Infinitive)) {
        return *f;
    }
    if (seSlot && !typed.Form.empty()) {
        // The -se form with another pronoun or "no" gets that named, as the -ra form would.
        const TAnswerParts se = SplitAnswer(FoldCase(SeImperfectForm(Expected)));
        if (!se.Form.empty() && typed.Form == se.Form) {
            if (std::optional<TFinding> f = PronounFinding(Slot, typed, se)) {
                return *f;
            }
            if (!Options.AcceptSe) {
                return Found(TFindingKind::SeForm,
                             typed.Form + " is right too, but the exercise asks for the -ra form "
                                          "(option \"Accept the -se imperfect subjunctive\")");
            }
        }
    }
    return {};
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
    return Surface(Typed, Expected, "");
}

TFinding DiagnoseAnswer(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                        const IniFile& Regular, const TQuestionSlot& Slot,
                        const TExerciseSettings& Options, std::string_view Expected,
                        std::string_view Typed) {
    return Diagnose(Verb, Model, Ini, Regular, Slot, Options, Expected, Typed, true);
}

} // namespace quil
