// The diagnosis of a wrong answer: the findings looked for in their order of precedence.
#include "diagnosis.h"

#include "diagnosis_parts.h"
#include "se_form.h"
#include "stored_form.h"

#include <array>

namespace quil {
namespace {

using namespace diagnosis;

// The question an answer is diagnosed against, as it was made.
struct TAsked {
    const TVerb& Verb;
    const TVerb& Model;
    const IniFile& Ini;
    const IniFile& Regular;
    const TQuestionSlot& Slot;
    const TExerciseSettings& Options;
    std::string_view Expected;
};

// The answer under diagnosis: as typed, tidied, and split into pronoun, "no" and form
// beside the expected answer.
struct TAnswer {
    std::string_view Raw;
    std::string Text; // blanks tidied, capitals folded
    TAnswerParts Typed;
    TAnswerParts Expected;
};

TAnswer SplitUp(std::string_view Typed, std::string_view Expected) {
    TAnswer t{Typed, FoldCase(TidyBlanks(Typed)), {}, SplitAnswer(FoldCase(Expected))};
    t.Typed = SplitAnswer(t.Text);
    return t;
}

TFinding Diagnose(const TAsked& a, std::string_view Typed, bool lookForQue);

bool IsSeSlot(const TQuestionSlot& q) {
    return q.Mood == TMood::Subjunctive && q.Tense == TTense::Imperfect;
}

// The -se form the option accepts, wrong only in its letters' surface.
std::optional<TFinding> SeSurfaceFinding(const TAsked& a, std::string_view Typed) {
    const std::string se =
        IsSeSlot(a.Slot) && a.Options.AcceptSe ? SeImperfectForm(a.Expected) : "";
    if (se.empty()) {
        return std::nullopt;
    }
    if (std::optional<TSurface> s = SurfaceDifference(Typed, se)) {
        return Worded(*s, " from the -se form " + se);
    }
    return std::nullopt;
}

// 'que tú cambies': the subjunctive as grammars list it, after que.
std::optional<TFinding> QueFinding(const TAsked& a, const std::string& typedText) {
    if (!typedText.starts_with("que ") || FoldCase(a.Expected).starts_with("que ")) {
        return std::nullopt;
    }
    const std::string rest = typedText.substr(4);
    TFinding f = rest == a.Expected ? TFinding{} : Diagnose(a, rest, false);
    if (f.Kind == TFindingKind::None) {
        return Found(TFindingKind::Pronoun, "leave out que: the exercise asks for the form alone");
    }
    f.Text = "leave out que; " + f.Text;
    return f;
}

// What the words around the form tell, where the letters are not merely marked otherwise.
std::optional<TFinding> WordsFinding(const TAsked& a, const TAnswer& t, bool lookForQue) {
    if (std::optional<TFinding> f = SeSurfaceFinding(a, t.Raw)) {
        return f;
    }
    if (lookForQue) {
        if (std::optional<TFinding> f = QueFinding(a, t.Text)) {
            return f;
        }
    }
    if (std::optional<TFinding> f = PronounAfterFinding(a.Slot, a.Options, t.Text, a.Expected)) {
        return f;
    }
    if (t.Typed.Form == t.Expected.Form) {
        return PronounFinding(a.Slot, t.Typed, t.Expected);
    }
    return std::nullopt;
}

// An answer whose letters differ from the expected ones in their marks alone.
TFinding AccentFinding(const TAsked& a, const std::vector<SlotForm>& forms, const SlotForm* asked,
                       const TAnswer& t, const TFinding& surface) {
    // An accent that makes another form of the verb: 'yo hable' for 'yo hablé'.
    OtherSlot c = ExactOtherSlot(forms, a.Slot, a.Options, t.Typed, t.Expected);
    if (c.Form != nullptr) {
        return Found(TFindingKind::OtherSlot,
                     surface.Text + "; " + IsTheSlot(c, t.Typed, t.Typed.Form, a.Slot, a.Options));
    }
    // A mark that belongs to the verb's pattern is named as such: the accent on the
    // stem (envío, and none in enviamos) and the ü of the verbs in -guar (averigüe).
    if (asked != nullptr) {
        std::optional<TFinding> change = ChangeFinding(forms, *asked, t.Typed.Form, a.Verb, false);
        if (change && (change->Kind == TFindingKind::StemAccent ||
                       change->Kind == TFindingKind::SpellingChange)) {
            return *change;
        }
    }
    return surface;
}

// The -se form with another pronoun or "no" gets that named, as the -ra form would.
std::optional<TFinding> SeFormFinding(const TAsked& a, const TAnswer& t) {
    if (!IsSeSlot(a.Slot) || t.Typed.Form.empty()) {
        return std::nullopt;
    }
    const TAnswerParts se = SplitAnswer(FoldCase(SeImperfectForm(a.Expected)));
    if (se.Form.empty() || t.Typed.Form != se.Form) {
        return std::nullopt;
    }
    if (std::optional<TFinding> f = PronounFinding(a.Slot, t.Typed, se)) {
        return f;
    }
    if (!a.Options.AcceptSe) {
        return Found(TFindingKind::SeForm,
                     t.Typed.Form + " is right too, but the exercise asks for the -ra form "
                                    "(option \"Accept the -se imperfect subjunctive\")");
    }
    return std::nullopt;
}

// What the form itself tells: another slot's, or the verb's changes missed or misspelt.
TFinding FormFinding(const TAsked& a, const std::vector<SlotForm>& forms, const SlotForm* asked,
                     const TAnswer& t) {
    const TQuestionSlot& q = a.Slot;
    const TAnswerParts& typed = t.Typed;
    const TAnswerParts& expected = t.Expected;
    if (std::optional<TFinding> f = PersonEndingFinding(forms, q, typed, expected, a.Expected)) {
        return *f;
    }
    if (OtherSlot c = ExactOtherSlot(forms, q, a.Options, typed, expected); c.Form != nullptr) {
        return ThatIsFinding(c, q, a.Options);
    }
    if (q.Mood == TMood::Indicative && q.Tense == TTense::Preterite &&
        q.Number == TNumber::Singular && q.Person == TPerson::Second &&
        typed.Form == expected.Form + "s") {
        return Found(TFindingKind::OtherSlot,
                     "the preterite's tú form has no -s at the end: " + expected.Form);
    }
    if (AgreeingParticiple(q, typed, expected)) {
        return Found(TFindingKind::OtherSlot, "the exercise asks for the basic form in -ado");
    }
    if (asked != nullptr) {
        if (std::optional<TFinding> f = ChangeFinding(forms, *asked, typed.Form, a.Verb, true)) {
            return *f;
        }
    }
    if (std::optional<TFinding> f =
            UnmarkedFinding(forms, asked, q, a.Options, typed, expected, a.Verb)) {
        return *f;
    }
    return SeFormFinding(a, t).value_or(TFinding{});
}

TFinding Diagnose(const TAsked& a, std::string_view Typed, bool lookForQue) {
    if (a.Expected.empty() || a.Expected == NotAvailable || Typed == a.Expected ||
        Words(Typed).empty()) {
        return {};
    }
    std::optional<TFinding> surface = SurfaceFinding(Typed, a.Expected);
    if (surface && surface->Kind != TFindingKind::Accent) {
        return *surface;
    }
    const TAnswer t = SplitUp(Typed, a.Expected);
    if (!surface) {
        if (std::optional<TFinding> f = WordsFinding(a, t, lookForQue)) {
            return *f;
        }
    }
    std::vector<SlotForm> forms = VerbForms(a.Verb, a.Model, a.Ini, a.Regular);
    const SlotForm* asked = AskedForm(forms, a.Slot);
    if (surface) {
        return AccentFinding(a, forms, asked, t, *surface);
    }
    return FormFinding(a, forms, asked, t);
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

TFinding DiagnoseAnswer(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                        const IniFile& Regular, const TQuestionSlot& Slot,
                        const TExerciseSettings& Options, std::string_view Expected,
                        std::string_view Typed) {
    const TAsked asked{Verb, Model, Ini, Regular, Slot, Options, Expected};
    return Diagnose(asked, Typed, true);
}

} // namespace quil
