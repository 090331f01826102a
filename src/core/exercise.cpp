#include "exercise.h"

#include "conjugate.h"
#include "rules.h"

#include <algorithm>
#include <system_error>

namespace quil {

TExercise::TExercise() {
    SetDefaults();
}

void TExercise::ReadCatalogue() {
    std::error_code ec;
    DataFolder = std::filesystem::current_path(ec);
    try {
        ReadVerbs(Verbs, NVerbs);
    } catch (...) {
        NVerbs = 0;
        throw;
    }
}

void TExercise::SetDefaults() {
    ConjFile.reset();
    ConjFileName.clear();
    settings_ = DefaultSettings;
}

void TExercise::OpenConjFile(const TVerb& Model) {
    quil::OpenConjFile(Model, ConjFile, ConjFileName);
}

void TExercise::Seed(std::uint64_t seed) {
    Randomize(seed);
}

void TExercise::SetSettings(const TExerciseSettings& s) {
    settings_ = s;
    SetNQuestions(s.NQuestions);
}

void TExercise::ApplySelection(const TSelection& s) {
    settings_.Selection() = s;
}

void TExercise::SetFlag(bool TExerciseSettings::*Flag, bool On) {
    settings_.*Flag = On;
}

void TExercise::SetNQuestions(int n) {
    settings_.NQuestions = std::max(n, 10);
}

void TExercise::NewExercise() {
    if (QuestionPending()) {
        Asked.back().Verdict = TVerdict::Skipped; // the exercise it waited in is over
        if (Settled) {
            Settled(Asked.back());
        }
    }
    ExTotal = settings_.NQuestions;
    ExQuestion = 0;
    ExCorrect = 0;
    ExFalse = 0;
    recordDone_ = true;
    Practice.clear();
}

void TExercise::StartPractice(std::vector<TAskedQuestion> questions) {
    if (questions.empty()) {
        return;
    }
    NewExercise();
    ExTotal = static_cast<int>(questions.size());
    Practice = std::move(questions);
}

TAsk TExercise::AskQuestion() {
    TAsk ask;
    // Drawn before anything changes, so that settings under which no question can be
    // made leave the exercise as it was.
    const bool another = ExQuestion < ExTotal;
    TVerb verb;
    std::string text;
    std::string expected;
    TQuestionSlot slot;
    const TExerciseSettings options = settings_;
    TVerb model;
    if (another && !Practice.empty()) {
        // The missed question again, its text and answer made anew.
        const TAskedQuestion& p = Practice[static_cast<std::size_t>(ExQuestion)];
        verb = p.Verb;
        slot = p.Slot;
        model = GetModelVerb(Verbs, NVerbs, verb);
        OpenConjFile(model);
        SlotQuestion(verb, model, slot, options, ReaderOrEmpty(ConjFile), text, expected);
        if (!HoldsForm(expected)) {
            ask.Outcome = TAskOutcome::NoForm;
            ask.Why = NoFormMessage;
            return ask;
        }
    } else if (another) {
        ask.Why = QuestionProblem(NVerbs, Verbs, options);
        if (!ask.Why.empty()) {
            ask.Outcome = TAskOutcome::NothingAllowed;
            return ask;
        }
        if (!DrawQuestion(NVerbs, Verbs, options, verb, text, expected, ConjFile, ConjFileName,
                          MaxDrawBytes, &slot)) {
            ask.Outcome = TAskOutcome::NoForm;
            ask.Why = NoFormProblem(NVerbs, Verbs, options);
            return ask;
        }
        model = GetModelVerb(Verbs, NVerbs, verb);
    }
    if (QuestionPending()) {
        TAskedQuestion& passed = Asked.back();
        passed.Verdict = TVerdict::Skipped;
        ask.Skipped = "Skipped: " + passed.Expected;
        if (Settled) {
            Settled(passed);
        }
    }
    ask.Counted = ExQuestion > 0;
    if (ask.Counted) {
        ExFalse = ExQuestion - ExCorrect;
        ask.Questions = ExQuestion;
        ask.Correct = ExCorrect;
    }
    ++ExQuestion;
    if (!another) {
        ask.Outcome = TAskOutcome::Ended;
        return ask;
    }
    CurVerb = std::move(verb);
    QuestionText = std::move(text);
    ExpectedAnswer = std::move(expected);
    CurSlot = slot;
    ConjIni = ConjFile;

    if (recordDone_) {
        Asked.clear();
        recordDone_ = false;
    }
    TAskedQuestion& asked = Asked.emplace_back();
    asked.Number = ExQuestion;
    asked.Verb = CurVerb;
    asked.Model = model;
    asked.Ini = ConjIni;
    asked.Options = options;
    asked.Slot = slot;
    asked.Text = QuestionText;
    asked.Expected = ExpectedAnswer;
    return ask;
}

bool TExercise::QuestionPending() const {
    return ExQuestion >= 1 && ExQuestion <= ExTotal && !Asked.empty() &&
           Asked.back().Number == ExQuestion && Asked.back().Verdict == TVerdict::Pending;
}

TVerdict TExercise::Answer(std::string typed) {
    if (!QuestionPending()) {
        return TVerdict::Pending;
    }
    TypedAnswer = std::move(typed);
    const TVerdict verdict = AnswerAccepted(TypedAnswer, ExpectedAnswer, CurSlot, settings_)
                                 ? TVerdict::Correct
                                 : TVerdict::False;
    if (verdict == TVerdict::Correct) {
        ++ExCorrect;
    }
    ExFalse = ExQuestion - ExCorrect;
    TAskedQuestion& asked = Asked.back();
    asked.Typed = TypedAnswer;
    asked.Verdict = verdict;
    if (verdict == TVerdict::False) {
        if (!regular_) {
            regular_ = LoadConjFile(RegularModel);
        }
        asked.Finding = DiagnoseAnswer(asked.Verb, asked.Model, ReaderOrEmpty(asked.Ini),
                                       ReaderOrEmpty(regular_), asked.Slot, asked.Options,
                                       asked.Expected, asked.Typed);
    }
    if (Settled) {
        Settled(asked);
    }
    return verdict;
}

bool TExercise::MarkLookedUp() {
    if (!QuestionPending()) {
        return false;
    }
    Asked.back().LookedUp = true;
    return true;
}

} // namespace quil
