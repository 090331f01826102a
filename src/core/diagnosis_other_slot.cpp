// Findings that the typed form is the verb's form for another slot, named in plain words.
#include "diagnosis_parts.h"

#include <tuple>

namespace quil::diagnosis {
namespace {

TGender OtherGender(TGender gender) {
    return gender == TGender::Masculine ? TGender::Feminine : TGender::Masculine;
}

std::string_view PronounOf(const TSlot& s, TGender gender, bool useImpPron) {
    return TakesPronoun(s.Mood, useImpPron) ? SubjectPronoun(gender, s.Number, s.Person, s.Mood)
                                            : std::string_view();
}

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

} // namespace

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
                      const TQuestionSlot& q, const TExerciseSettings& o, std::string_view aside) {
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
                                        const TVerb& verb) {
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
            f = Missed(asked->Change, asked->Kinds & stemKinds, verb.Infinitive);
        }
    }
    if (c.Form != nullptr) {
        std::optional<TMarkDifference> marks = MarkDifference(typed.Form, c.Form->Bare);
        std::string clause = IsTheSlot(c, typed, c.Form->Bare, q, o,
                                       ", with " + (marks ? marks->Subject : "its marks") + ",");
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

} // namespace quil::diagnosis
