/*
 * Draws the questions of an exercise, puts them into words and compares the typed answers.
 * NewQuestion picks a verb, finds its model and opens the model's conjugation file; MakeQuestion
 * then draws mood, tense, number, person, form and gender, and SlotQuestion builds the text and
 * the expected answer. DrawQuestion repeats this until the answer holds a form or a limit is
 * reached. All draws share one engine, so a change in their order or number changes the questions
 * that follow from a given engine state. FirstChoiceGap and QuestionProblem find missing choices
 * without drawing anything.
 */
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
#include <set>
#include <stdexcept>

namespace quil {
// Draws from 0 to n - 1 until a value is accepted, which leaves the accepted ones equally likely:
// with n = 3 and 1 refused, 0 and 2 come up half the time each. Accepted must give the same answer
// each time for the same value.
int DrawAccepted(TEngine& Engine, int n, const std::function<bool(int)>& Accepted,
                 std::string_view What) {
    bool any = false;
    // Looks for one acceptable value first, because the loop below would never end without one. An
    // n of 0 or less throws as well.
    for (int i = 0; i < n && !any; ++i) {
        any = Accepted(i);
    }
    if (!any) {
        throw std::invalid_argument("No question can be drawn: the settings allow no " +
                                    std::string(What) + ".");
    }
    for (;;) {
        const int r = DrawBelow(Engine, n);
        if (Accepted(r)) {
            return r;
        }
    }
}

// Only the feminine is written out: a masculine and a missing gender give the same text.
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

// A slot without person and number is described by its gender alone, so the text can be empty.
std::string PersonText(const TSlot& Slot, std::optional<TGender> Gender) {
    if (Slot.Personal()) {
        return PersonText(Slot.Number, Slot.Person, Gender);
    }
    return Gender == TGender::Feminine ? "fem" : "";
}

// NoInd drops only the word for the indicative. The subjunctive is always named, while the
// imperative and the participle are known by their tense alone.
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
    // NoAff hides the affirmative only, so a negative question always says so.
    if (!(Slot.Form == TForm::Affirmative && NoAff)) {
        text += " (" + std::string(Term(Slot.Form)) + ")";
    }
    return text;
}

TQuestion SlotQuestion(const TVerb& Verb, const TVerb& Model, const TQuestionSlot& Slot,
                       const TExerciseSettings& Settings, const IniFile& Ini) {
    TQuestion q{Verb, Model, Slot, {}, {}};
    q.Text = Verb.Infinitive + ", " + SlotText(Slot, Settings.NoInd, Settings.NoAff);
    // The expected answer is conjugated from the same slot as the text, with the masculine
    // standing in for a missing gender.
    q.Expected =
        StripMarkers(Conjugate(Verb, Model, Slot, Slot.Form,
                               Slot.Gender.value_or(TGender::Masculine), Settings.UseImpPron, Ini));
    return q;
}

// A mood counts only if its box is on and one of its tenses is allowed. MakeQuestion depends on
// this to find a tense after drawing the mood.
bool MoodAsked(const TSelection& Selection, TMood Mood) {
    const bool flag = Mood == TMood::Participle    ? Selection.ExPart
                      : Mood == TMood::Imperative  ? Selection.ExImp
                      : Mood == TMood::Indicative  ? Selection.ExInd
                      : Mood == TMood::Subjunctive ? Selection.ExSubj
                                                   : false;
    return flag && AnyTenseAllowed(Selection.ExTenses, Mood);
}

TQuestion MakeQuestion(TEngine& Engine, const TVerb& Verb, const TVerb& Model,
                       const TExerciseSettings& Options, const IniFile& Ini) {
    // The weights of the moods: participle 1, imperative 3, indicative 9, subjunctive 8.
    const auto moodOf = [](int r) {
        return r == 0    ? TMood::Participle
               : r <= 3  ? TMood::Imperative
               : r <= 12 ? TMood::Indicative
                         : TMood::Subjunctive;
    };
    const auto moodAllowed = [&](int r) { return MoodAsked(Options, moodOf(r)); };
    // 21 is the sum of the weights 1 + 3 + 9 + 8 and must change with the bounds in moodOf.
    // Refused moods are drawn again, so the others keep their proportions: indicative and
    // subjunctive alone come up 9 and 8 times in 17.
    const TMood m = moodOf(DrawAccepted(Engine, 21, moodAllowed, "mood"));

    // Uniform among the allowed tenses, in table order: with all of them allowed this is
    // the draw of one of the mood's tenses, and the imperative's one tense takes no draw.
    std::array<int, 5> allowed{};
    int count = 0;
    // Tenses are numbered from 1 within a mood, and `allowed` has room for five of them.
    for (int t = 1; t <= TenseCount(m); ++t) {
        if (Options.ExTenses.Allowed(m, TenseOf(m, t))) {
            allowed[static_cast<std::size_t>(count++)] = t;
        }
    }
    // count is at least 1, because moodAllowed refused the moods without an allowed tense.
    const TTense tense = TenseOf(m, allowed[static_cast<std::size_t>(DrawBelow(Engine, count))]);

    TNumber number{};
    TPerson person{};
    // For the participle, number and person keep their zero values and the engine is not used.
    if (IsPersonalMood(m)) {
        number = AllNumbers[static_cast<std::size_t>(DrawBelow(Engine, 2))];
        // No 1st person singular in the imperative, no vosotros when it is left out.
        const auto personAllowed = [&](int r) {
            // r is an index into AllPersons: 0 is the first person, 1 the second. One rule
            // concerns the singular and the other the plural, so at least two persons remain and
            // the draw cannot fail.
            return !(m == TMood::Imperative && number == TNumber::Singular && r == 0) &&
                   !(Options.NoVosotros && number == TNumber::Plural && r == 1);
        };
        person =
            AllPersons[static_cast<std::size_t>(DrawAccepted(Engine, 3, personAllowed, "person"))];
    }

    // The negative stands unless the affirmative is allowed; the engine is used only when both
    // are.
    TForm form = TForm::Negative;
    if (Options.ExAff && Options.ExNeg) {
        form = AllForms[static_cast<std::size_t>(DrawBelow(Engine, 2))];
    } else if (Options.ExAff) {
        form = TForm::Affirmative;
    }

    const auto genderAllowed = [&](int r) { return r == 0 ? Options.ExMasc : Options.ExFem; };
    // The gender is drawn for every mood, and through the engine even when only one gender is
    // allowed.
    const TGender gender =
        AllGenders[static_cast<std::size_t>(DrawAccepted(Engine, 2, genderAllowed, "gender"))];

    // Number and person must name a slot of the table, since the result of FindSlot is
    // dereferenced. That is one more reason to refuse the imperative's first person singular
    // above.
    return SlotQuestion(Verb, Model, {*FindSlot(m, tense, number, person), form, gender}, Options,
                        Ini);
}

TQuestion NewQuestion(TEngine& Engine, int NVerbs, const TVerbs& Verbs,
                      const TExerciseSettings& Settings, TConjSource Files) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    const std::string classes = Settings.VerbClasses();
    // An empty catalogue line leaves an entry with no verb to ask.
    const auto askable = [&](int k) {
        const TVerb& v = Verbs[static_cast<std::size_t>(k)];
        return !v.Infinitive.empty() && VerbAccepted(classes, v.VerbClass);
    };
    const TVerb& verb =
        Verbs[static_cast<std::size_t>(DrawAccepted(Engine, NVerbs, askable, "verb"))];
    const TVerb model = GetModelVerb(Verbs, NVerbs, verb);
    // The file must be opened before the reader is dereferenced in the next line. DrawQuestion
    // looks at the same reader afterwards to see whether it has changed.
    Files.File.Open(Files.Folder, model);
    return MakeQuestion(Engine, verb, model, Settings, *Files.File.File);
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

// TChoiceGap::None has no entry, so a null result means that nothing is missing.
const TGapText* GapText(TChoiceGap Gap) {
    for (const TGapText& t : GapTexts) {
        if (t.Gap == Gap) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

// Reports one gap at a time, in a fixed order: verb class, mood, tenses, form, gender. With
// indicative and imperative on and no tense chosen at all, the answer is IndicativeTense.
TChoiceGap FirstChoiceGap(const TSelection& s) {
    if (!s.Regular && !s.Irregular && !s.SemiIrregular) {
        return TChoiceGap::VerbClass;
    }
    if (!s.ExInd && !s.ExSubj && !s.ExImp && !s.ExPart) {
        return TChoiceGap::Mood;
    }
    // A chosen mood needs one of its tenses, looked at in the order of the mood boxes.
    const struct {
        bool Chosen;
        TMood Mood;
        TChoiceGap Gap;
    } moods[] = {{s.ExInd, TMood::Indicative, TChoiceGap::IndicativeTense},
                 {s.ExSubj, TMood::Subjunctive, TChoiceGap::SubjunctiveTense},
                 {s.ExImp, TMood::Imperative, TChoiceGap::ImperativeTense},
                 {s.ExPart, TMood::Participle, TChoiceGap::ParticipleTense}};
    for (const auto& m : moods) {
        // The tenses of a mood that is not chosen do not matter.
        if (m.Chosen && !AnyTenseAllowed(s.ExTenses, m.Mood)) {
            return m.Gap;
        }
    }
    if (!s.ExAff && !s.ExNeg) {
        return TChoiceGap::Form;
    }
    if (!s.ExMasc && !s.ExFem) {
        return TChoiceGap::Gender;
    }
    return TChoiceGap::None;
}

std::string_view ChoiceGapPhrase(TChoiceGap Gap) {
    const TGapText* t = GapText(Gap);
    return t ? t->Phrase : std::string_view();
}

// An empty result means that the settings leave something to draw; it does not say that the
// conjugation files can be read, which only DrawQuestion and NoFormProblem find out.
std::string QuestionProblem(int NVerbs, const TVerbs& Verbs, const TExerciseSettings& Options) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    if (NVerbs == 0) {
        return "No question can be made: the verb list is empty.";
    }
    if (const TGapText* t = GapText(FirstChoiceGap(Options))) {
        return "No question can be made: " + std::string(t->Problem);
    }
    const std::string classes = Options.VerbClasses();
    // The same test as `askable` in NewQuestion. The two must stay alike, or a draw could throw
    // after this function has found no problem.
    bool anyVerb = std::any_of(Verbs.begin(), Verbs.begin() + NVerbs, [&](const TVerb& v) {
        return !v.Infinitive.empty() && VerbAccepted(classes, v.VerbClass);
    });
    if (!anyVerb) {
        return "No question can be made: no verb of the chosen verb classes is in the verb list.";
    }
    return std::string();
}

// Draws again while the expected answer holds no form. Two limits end the search with an empty
// result: the number of draws and the amount of conjugation text read on the way.
std::optional<TQuestion> DrawQuestion(TEngine& Engine, int NVerbs, const TVerbs& Verbs,
                                      const TExerciseSettings& Settings, TConjSource Files,
                                      std::size_t maxBytes) {
    std::size_t bytesRead = 0;
    for (int i = 0; i < MaxQuestionDraws; ++i) {
        const ConjReader before = Files.File.File;
        TQuestion q = NewQuestion(Engine, NVerbs, Verbs, Settings, Files);
        if (HoldsForm(q.Expected)) {
            return q;
        }
        const ConjReader& now = Files.File.File;
        // Text is counted only when the draw has changed the reader, so staying with the same
        // model costs nothing.
        if (now != before && now) {
            bytesRead += now->TextSize();
            // The limit is tested after a draw without a form, so a usable question is returned
            // even if its file went over the limit. Exactly maxBytes is still allowed.
            if (bytesRead > maxBytes) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

std::string NoFormProblem(const std::filesystem::path& Folder, int NVerbs, const TVerbs& Verbs,
                          const TSelection& Selection) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    const std::string classes = Selection.VerbClasses();
    std::string message = NoFormMessage;
    std::set<std::string> seen;
    std::string unread;
    for (int k = 0; k < NVerbs; ++k) {
        const TVerb& verb = Verbs[k];
        if (verb.Infinitive.empty() || !VerbAccepted(classes, verb.VerbClass)) {
            continue;
        }
        TVerb model = GetModelVerb(Verbs, NVerbs, verb);
        // Many verbs can share a model, and each model's file is tried and reported once.
        if (model.Infinitive.empty() || !seen.insert(model.Infinitive).second) {
            continue;
        }
        std::string bytes;
        // A name that IsSafeModelName refuses is never made into a path; it is reported in the
        // words used for a missing file.
        TFileRead read =
            IsSafeModelName(model.Infinitive)
                ? ReadDataFile(PathToUtf8(ConjFilePath(Folder, model.Infinitive)), bytes)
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

// The answer must match exactly. With AcceptSe on, the imperfect subjunctive also takes the -se
// form made from the expected one, such as hablase for hablara.
bool AnswerAccepted(std::string_view Typed, std::string_view Expected, const TQuestionSlot& Slot,
                    const TExerciseSettings& Options) {
    if (Typed == Expected) {
        return true;
    }
    if (!Options.AcceptSe || Slot.Mood != TMood::Subjunctive || Slot.Tense != TTense::Imperfect) {
        return false;
    }
    const std::string se = SeImperfectForm(Expected);
    // An empty `se` means that there is no such form; without this test an empty answer would
    // equal it and be accepted.
    return !se.empty() && Typed == se;
}

// A percentage cut to two decimals, not rounded: 2 of 3 gives 66.66. Without questions the rate is
// 0, which avoids a division by zero.
double SuccessRate(int Questions, int Correct) {
    if (Questions <= 0) {
        return 0;
    }
    double x = static_cast<double>(Correct) / static_cast<double>(Questions) * 100.0;
    return std::trunc(100.0 * x) / 100.0;
}

// The lower bounds belong to the better colour: 49.99 is red, 50 yellow and 60 lime.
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
