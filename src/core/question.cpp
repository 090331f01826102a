#include "question.h"

#include "conj_file.h"
#include "conjugate.h"
#include "data_file.h"
#include "display.h"
#include "grammar.h"
#include "se_form.h"
#include "table.h"
#include "uniform.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>

namespace quil {
namespace {

std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0);
    return engine;
}

} // namespace

void Randomize(std::uint64_t seed) {
    Engine().seed(seed);
}

int Random(int n) {
    if (n <= 1) {
        return 0;
    }
    return static_cast<int>(UniformBelow(Engine(), static_cast<std::uint64_t>(n)));
}

int DrawAccepted(int n, const std::function<bool(int)>& Accepted, std::string_view What) {
    bool any = false;
    for (int i = 0; i < n && !any; ++i) {
        any = Accepted(i);
    }
    if (!any) {
        throw std::invalid_argument("No question can be drawn: the settings allow no " +
                                    std::string(What) + ".");
    }
    for (;;) {
        const int r = Random(n);
        if (Accepted(r)) {
            return r;
        }
    }
}

std::string VerbClassSelection(bool Regular, bool Irregular, bool SemiIrregular) {
    if (Regular && Irregular && SemiIrregular) {
        return "ar_all";
    }
    std::string s;
    if (Regular) {
        s = "ar_regall+";
    }
    if (SemiIrregular) {
        s += "ar_semirregall+";
    }
    if (Irregular) {
        s += "ar_irregall";
    }
    if (!s.empty() && s.back() == '+') {
        s.pop_back();
    }
    return s;
}

bool VerbAccepted(std::string_view VerbClasses, char VerbClass) {
    if (VerbClasses == "ar_all") {
        return true;
    }
    const TVerbClass c = ClassOfLetter(VerbClass);
    if (VerbClasses.substr(0, 9) == "ar_regall" && IsRegularClass(c)) {
        return true;
    }
    if (VerbClasses.find("ar_semirregall") != std::string_view::npos && IsSemiIrregularClass(c)) {
        return true;
    }
    return VerbClasses.find("ar_irregall") != std::string_view::npos && c == TVerbClass::Irregular;
}

std::string PersonText(TNumber Number, TPerson Person, std::optional<TGender> Gender) {
    std::string t(Term(Person));
    t += ' ';
    t += Term(Number);
    ReplaceFirst(t, "person", "pers");
    ReplaceFirst(t, "singular", "sg");
    ReplaceFirst(t, "plural", "pl");
    if (Gender == TGender::Feminine) {
        t += ", fem";
    }
    return t;
}

std::string PersonText(const TSlot& Slot, std::optional<TGender> Gender) {
    if (Slot.Personal()) {
        return PersonText(Slot.Number, Slot.Person, Gender);
    }
    return Gender == TGender::Feminine ? "fem" : "";
}

std::string TenseText(TMood Mood, TTense Tense, bool NoInd) {
    std::string text;
    if ((Mood == TMood::Indicative && !NoInd) || Mood == TMood::Subjunctive) {
        text = std::string(Term(Mood)) + " ";
    }
    text += Term(Tense);
    return text;
}

std::string SlotText(const TQuestionSlot& Slot, bool NoInd, bool NoAff) {
    std::string text = TenseText(Slot.Mood, Slot.Tense, NoInd);
    const std::string t = PersonText(Slot, Slot.Gender);
    if (!t.empty()) {
        text += ", " + t;
    }
    if (!(Slot.Form == TForm::Affirmative && NoAff)) {
        text += " (" + std::string(Term(Slot.Form)) + ")";
    }
    return text;
}

void SlotQuestion(const TVerb& Verb, const TVerb& Model, const TQuestionSlot& Slot,
                  const TQuestionOptions& Options, const IniFile& Ini, std::string& QuestionText,
                  std::string& ExpectedAnswer) {
    QuestionText = Verb.Infinitive + ", " + SlotText(Slot, Options.NoInd, Options.NoAff);
    ExpectedAnswer =
        StripMarkers(Conjugate(Verb, Model, Slot, Slot.Form,
                               Slot.Gender.value_or(TGender::Masculine), Options.UseImpPron, Ini));
}

bool AnyTenseAllowed(const TTenseChoice& Allowed, TMood Mood) {
    const auto& row = Allowed[Index(Mood)];
    return std::any_of(row.begin() + 1, row.begin() + 1 + TenseCount(Mood),
                       [](bool allowed) { return allowed; });
}

bool MoodAsked(const TQuestionOptions& Options, TMood Mood) {
    const bool flag = Mood == TMood::Participle    ? Options.Part
                      : Mood == TMood::Imperative  ? Options.Imp
                      : Mood == TMood::Indicative  ? Options.Ind
                      : Mood == TMood::Subjunctive ? Options.Subj
                                                   : false;
    return flag && AnyTenseAllowed(Options.AllowedTenses, Mood);
}

void MakeQuestion(const TVerb& Verb, const TVerb& Model, const TQuestionOptions& Options,
                  std::string& QuestionText, std::string& ExpectedAnswer, TQuestionSlot* Slot) {
    MakeQuestion(Verb, Model, Options, ReaderOrEmpty(ConjFile), QuestionText, ExpectedAnswer, Slot);
}

void MakeQuestion(const TVerb& Verb, const TVerb& Model, const TQuestionOptions& Options,
                  const IniFile& Ini, std::string& QuestionText, std::string& ExpectedAnswer,
                  TQuestionSlot* Slot) {
    // The weights of the moods: participle 1, imperative 3, indicative 9, subjunctive 8.
    const auto moodOf = [](int r) {
        return r == 0    ? TMood::Participle
               : r <= 3  ? TMood::Imperative
               : r <= 12 ? TMood::Indicative
                         : TMood::Subjunctive;
    };
    const auto moodAllowed = [&](int r) { return MoodAsked(Options, moodOf(r)); };
    const TMood m = moodOf(DrawAccepted(21, moodAllowed, "mood"));

    // Uniform among the allowed tenses, in table order: with all of them allowed this is
    // the draw of one of the mood's tenses, and the imperative's one tense takes no draw.
    std::array<int, 5> allowed{};
    int count = 0;
    for (int t = 1; t <= TenseCount(m); ++t) {
        if (Options.AllowedTenses[Index(m)][static_cast<std::size_t>(t)]) {
            allowed[static_cast<std::size_t>(count++)] = t;
        }
    }
    const TTense tense = TenseOf(m, allowed[static_cast<std::size_t>(Random(count))]);

    TNumber number{};
    TPerson person{};
    if (IsPersonalMood(m)) {
        number = AllNumbers[static_cast<std::size_t>(Random(2))];
        // No 1st person singular in the imperative, no vosotros when it is left out.
        const auto personAllowed = [&](int r) {
            return !(m == TMood::Imperative && number == TNumber::Singular && r == 0) &&
                   !(Options.NoVosotros && number == TNumber::Plural && r == 1);
        };
        person = AllPersons[static_cast<std::size_t>(DrawAccepted(3, personAllowed, "person"))];
    }

    TForm form = TForm::Negative;
    if (Options.Aff && Options.Neg) {
        form = AllForms[static_cast<std::size_t>(Random(2))];
    } else if (Options.Aff) {
        form = TForm::Affirmative;
    }

    const auto genderAllowed = [&](int r) { return r == 0 ? Options.Masc : Options.Fem; };
    const TGender gender =
        AllGenders[static_cast<std::size_t>(DrawAccepted(2, genderAllowed, "gender"))];

    const TQuestionSlot slot{*FindSlot(m, tense, number, person), form, gender};
    SlotQuestion(Verb, Model, slot, Options, Ini, QuestionText, ExpectedAnswer);
    if (Slot) {
        *Slot = slot;
    }
}

void NewQuestion(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses,
                 const TQuestionOptions& Options, TVerb& CurVerb, std::string& QuestionText,
                 std::string& ExpectedAnswer, TQuestionSlot* Slot) {
    NewQuestion(NVerbs, Verbs, VerbClasses, Options, CurVerb, QuestionText, ExpectedAnswer,
                ConjFile, ConjFileName, Slot);
}

void NewQuestion(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses,
                 const TQuestionOptions& Options, TVerb& CurVerb, std::string& QuestionText,
                 std::string& ExpectedAnswer, ConjReader& File, std::string& FileName,
                 TQuestionSlot* Slot) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    // An empty catalogue line leaves an entry with no verb to ask.
    const auto askable = [&](int k) {
        const TVerb& v = Verbs[static_cast<std::size_t>(k)];
        return !v.Infinitive.empty() && VerbAccepted(VerbClasses, v.VerbClass);
    };
    CurVerb = Verbs[static_cast<std::size_t>(DrawAccepted(NVerbs, askable, "verb"))];
    TVerb model = GetModelVerb(Verbs, NVerbs, CurVerb);
    OpenConjFile(model, File, FileName);
    MakeQuestion(CurVerb, model, Options, *File, QuestionText, ExpectedAnswer, Slot);
}

namespace {

// Each gap with the dialog's phrase and the generator's reason, in the order looked for.
struct TGapText {
    TChoiceGap Gap;
    std::string_view Phrase;
    std::string_view Problem;
};

constexpr TGapText GapTexts[] = {
    {TChoiceGap::VerbClass, "the verbs!", "no verb class is chosen."},
    {TChoiceGap::Mood, "the moods!", "no mood is chosen."},
    {TChoiceGap::IndicativeTense, "the tenses of the indicative!",
     "no tense of the indicative is chosen."},
    {TChoiceGap::SubjunctiveTense, "the tenses of the subjunctive!",
     "no tense of the subjunctive is chosen."},
    {TChoiceGap::ImperativeTense, "the tenses of the imperative!",
     "the imperative's tense is not chosen."},
    {TChoiceGap::ParticipleTense, "the tenses of the participle!",
     "no tense of the participle is chosen."},
    {TChoiceGap::Form, "the forms!", "neither the affirmative nor the negative is chosen."},
    {TChoiceGap::Gender, "the genders!", "no gender is chosen."},
};

const TGapText* GapText(TChoiceGap Gap) {
    for (const TGapText& t : GapTexts) {
        if (t.Gap == Gap) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

TChoiceGap FirstChoiceGap(const TSelection& s, const TTenseChoice& Allowed) {
    if (!s.Regular && !s.Irregular && !s.SemiIrregular) {
        return TChoiceGap::VerbClass;
    }
    if (!s.Ind && !s.Subj && !s.Imp && !s.Part) {
        return TChoiceGap::Mood;
    }
    // A chosen mood needs one of its tenses, looked at in the order of the mood boxes.
    const struct {
        bool Chosen;
        TMood Mood;
        TChoiceGap Gap;
    } moods[] = {{s.Ind, TMood::Indicative, TChoiceGap::IndicativeTense},
                 {s.Subj, TMood::Subjunctive, TChoiceGap::SubjunctiveTense},
                 {s.Imp, TMood::Imperative, TChoiceGap::ImperativeTense},
                 {s.Part, TMood::Participle, TChoiceGap::ParticipleTense}};
    for (const auto& m : moods) {
        if (m.Chosen && !AnyTenseAllowed(Allowed, m.Mood)) {
            return m.Gap;
        }
    }
    if (!s.Aff && !s.Neg) {
        return TChoiceGap::Form;
    }
    if (!s.Masc && !s.Fem) {
        return TChoiceGap::Gender;
    }
    return TChoiceGap::None;
}

std::string_view ChoiceGapPhrase(TChoiceGap Gap) {
    const TGapText* t = GapText(Gap);
    return t ? t->Phrase : std::string_view();
}

std::string QuestionProblem(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses,
                            const TQuestionOptions& Options) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    if (NVerbs == 0) {
        return "No question can be made: the verb list is empty.";
    }
    TSelection s;
    s.Regular = VerbAccepted(VerbClasses, LetterOf(TVerbClass::Regular));
    s.Irregular = VerbAccepted(VerbClasses, LetterOf(TVerbClass::Irregular));
    s.SemiIrregular = VerbAccepted(VerbClasses, LetterOf(TVerbClass::EndingModel));
    s.Ind = Options.Ind;
    s.Subj = Options.Subj;
    s.Imp = Options.Imp;
    s.Part = Options.Part;
    s.Aff = Options.Aff;
    s.Neg = Options.Neg;
    s.Masc = Options.Masc;
    s.Fem = Options.Fem;
    if (const TGapText* t = GapText(FirstChoiceGap(s, Options.AllowedTenses))) {
        return "No question can be made: " + std::string(t->Problem);
    }
    bool anyVerb = std::any_of(Verbs.begin(), Verbs.begin() + NVerbs, [&](const TVerb& v) {
        return !v.Infinitive.empty() && VerbAccepted(VerbClasses, v.VerbClass);
    });
    if (!anyVerb) {
        return "No question can be made: no verb of the chosen verb classes is in the verb list.";
    }
    return std::string();
}

bool DrawQuestion(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses,
                  const TQuestionOptions& Options, TVerb& CurVerb, std::string& QuestionText,
                  std::string& ExpectedAnswer, std::size_t maxBytes, TQuestionSlot* Slot) {
    return DrawQuestion(NVerbs, Verbs, VerbClasses, Options, CurVerb, QuestionText, ExpectedAnswer,
                        ConjFile, ConjFileName, maxBytes, Slot);
}

bool DrawQuestion(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses,
                  const TQuestionOptions& Options, TVerb& CurVerb, std::string& QuestionText,
                  std::string& ExpectedAnswer, ConjReader& File, std::string& FileName,
                  std::size_t maxBytes, TQuestionSlot* Slot) {
    std::size_t bytesRead = 0;
    for (int i = 0; i < MaxQuestionDraws; ++i) {
        const ConjReader before = File;
        NewQuestion(NVerbs, Verbs, VerbClasses, Options, CurVerb, QuestionText, ExpectedAnswer,
                    File, FileName, Slot);
        if (HoldsForm(ExpectedAnswer)) {
            return true;
        }
        if (File != before && File) {
            bytesRead += File->TextSize();
            if (bytesRead > maxBytes) {
                return false;
            }
        }
    }
    return false;
}

std::string NoFormProblem(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    std::string message = NoFormMessage;
    std::set<std::string> seen;
    std::string unread;
    for (int k = 0; k < NVerbs; ++k) {
        const TVerb& verb = Verbs[k];
        if (verb.Infinitive.empty() || !VerbAccepted(VerbClasses, verb.VerbClass)) {
            continue;
        }
        TVerb model = GetModelVerb(Verbs, NVerbs, verb);
        if (model.Infinitive.empty() || !seen.insert(model.Infinitive).second) {
            continue;
        }
        std::string bytes;
        TFileRead read = IsSafeModelName(model.Infinitive)
                             ? ReadDataFile(ConjFilePath(model.Infinitive), bytes)
                             : TFileRead{FileStatus::Missing, "No such file or directory"};
        if (!read.Ok()) {
            unread += "\nverbs/" + model.Infinitive + ".ini: " + read.Reason;
        }
    }
    if (!unread.empty()) {
        message += "\n\nConjugation files that could not be read:" + unread;
    }
    return message;
}

bool AnswerAccepted(std::string_view Typed, std::string_view Expected, const TQuestionSlot& Slot,
                    const TQuestionOptions& Options) {
    if (Typed == Expected) {
        return true;
    }
    if (!Options.AcceptSe || Slot.Mood != TMood::Subjunctive || Slot.Tense != TTense::Imperfect) {
        return false;
    }
    const std::string se = SeImperfectForm(Expected);
    return !se.empty() && Typed == se;
}

double SuccessRate(int Questions, int Correct) {
    if (Questions <= 0) {
        return 0;
    }
    double x = static_cast<double>(Correct) / static_cast<double>(Questions) * 100.0;
    return std::trunc(100.0 * x) / 100.0;
}

TColor SuccessColor(double Rate) {
    if (Rate < 50) {
        return clRed;
    }
    if (Rate < 60) {
        return clYellow;
    }
    return clLime;
}

} // namespace quil
