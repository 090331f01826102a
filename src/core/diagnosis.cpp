// The diagnosis of a wrong answer: the findings looked for in their order of precedence.
#include "diagnosis.h"

#include "diagnosis_parts.h"
#include "se_form.h"
#include "stored_form.h"

#include <array>

namespace quil {
namespace {

using namespace diagnosis;

TFinding Diagnose(const TVerb& Verb, const TVerb& Model, const IniFile& Ini, const IniFile& Regular,
                  const TQuestionSlot& Slot, const TExerciseSettings& Options,
                  std::string_view Expected, std::string_view Typed, bool lookForQue) {
    if (Expected.empty() || Expected == NotAvailable || Typed == Expected || Words(Typed).empty()) {
        return {};
    }
    std::optional<TFinding> surface = SurfaceFinding(Typed, Expected);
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
            if (std::optional<TSurface> s = SurfaceDifference(Typed, se)) {
                return Worded(*s, " from the -se form " + se);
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

TFinding DiagnoseAnswer(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                        const IniFile& Regular, const TQuestionSlot& Slot,
                        const TExerciseSettings& Options, std::string_view Expected,
                        std::string_view Typed) {
    return Diagnose(Verb, Model, Ini, Regular, Slot, Options, Expected, Typed, true);
}

} // namespace quil
