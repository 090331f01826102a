/*
 * Runs an exercise on its counters and its record, which must change together: a question is
 * pending only while the last record entry carries the running number and a Pending verdict.
 * NewExercise or StartPractice sets the counters, AskQuestion draws first and only then moves on
 * by one, and Answer judges the pending question. A verdict that becomes final passes through
 * Settle to the listener. The conjugation file held in open_ when a draw succeeds is kept with the
 * question, so a later diagnosis does not depend on what is opened meanwhile.
 */
#include "exercise.h"

#include "conjugate.h"
#include "rules.h"

#include <algorithm>

namespace quil {

TExercise::TExercise() {
    SetDefaults();
}

void TExercise::ReadCatalogue(const std::filesystem::path& Folder) {
    folder_ = Folder;
    // The cached regular file belongs to the folder it was read from, so a new folder drops it;
    // Answer loads it again when needed.
    regular_.reset();
    try {
        ReadVerbs(folder_, verbs_, nVerbs_);
    } catch (...) {
        nVerbs_ = 0;
        throw;
    }
}

void TExercise::SetDefaults() {
    open_ = {};
    settings_ = DefaultSettings;
}

const ConjReader& TExercise::OpenConjFile(const TVerb& Model) {
    open_.Open(folder_, Model);
    return open_.File;
}

std::optional<TVerbRefusal> TExercise::TableVerb(std::string_view Name, TVerb& Model) {
    std::optional<TVerbRefusal> refusal =
        CheckTableVerb(Name, verbs_, nVerbs_, current_.Verb, Model);
    // The file is opened only after the check passed, because a refusal may leave Model only
    // partly determined.
    if (!refusal) {
        OpenConjFile(Model);
    }
    return refusal;
}

void TExercise::SetSettings(const TExerciseSettings& s) {
    settings_ = s;
    // The copy above may carry a count below the minimum; this call raises it, so 5 becomes 10.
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

void TExercise::Settle(const TAskedQuestion& q) const {
    if (settled_) {
        settled_(q);
    }
}

void TExercise::NewExercise() {
    // This must come before the counters are reset, since QuestionPending compares the record with
    // exQuestion_ and exTotal_.
    if (QuestionPending()) {
        asked_.back().Verdict = TVerdict::Skipped; // the exercise it waited in is over
        Settle(asked_.back());
    }
    exTotal_ = settings_.NQuestions;
    exQuestion_ = 0;
    exCorrect_ = 0;
    exFalse_ = 0;
    // The old record stays readable; the flag makes RecordCurrent clear it when the first new
    // question arrives.
    recordDone_ = true;
    practice_.clear();
}

void TExercise::StartPractice(std::vector<TAskedQuestion> questions) {
    if (questions.empty()) {
        return;
    }
    NewExercise();
    // Set after NewExercise, which takes the length from the settings and empties practice_.
    exTotal_ = static_cast<int>(questions.size());
    practice_ = std::move(questions);
}

std::optional<TQuestion> TExercise::DrawNext(TAsk& ask) {
    // exQuestion_ counts the questions asked so far, so it is also the zero-based index of the
    // next one: at 2 the third is read. AskQuestion calls here only while exQuestion_ is below
    // exTotal_, which StartPractice made the list's size.
    if (!practice_.empty()) {
        // The missed question again, its text and answer made anew.
        const TAskedQuestion& p = practice_[static_cast<std::size_t>(exQuestion_)];
        const TVerb model = GetModelVerb(verbs_, nVerbs_, p.Verb);
        TQuestion next =
            SlotQuestion(p.Verb, model, p.Slot, settings_, ReaderOrEmpty(OpenConjFile(model)));
        if (!HoldsForm(next.Expected)) {
            ask.Outcome = TAskOutcome::NoForm;
            ask.Why = NoFormMessage;
            return std::nullopt;
        }
        return next;
    }
    ask.Why = QuestionProblem(nVerbs_, verbs_, settings_);
    if (!ask.Why.empty()) {
        ask.Outcome = TAskOutcome::NothingAllowed;
        return std::nullopt;
    }
    std::optional<TQuestion> drawn =
        DrawQuestion(engine_, nVerbs_, verbs_, settings_, {folder_, open_});
    if (!drawn) {
        ask.Outcome = TAskOutcome::NoForm;
        ask.Why = NoFormProblem(folder_, nVerbs_, verbs_, settings_);
    }
    return drawn;
}

void TExercise::RecordCurrent() {
    if (recordDone_) {
        asked_.clear();
        recordDone_ = false;
    }
    TAskedQuestion& asked = asked_.emplace_back();
    asked.Number = exQuestion_;
    asked.Verb = current_.Verb;
    asked.Model = current_.Model;
    asked.Ini = currentIni_;
    asked.Options = settings_;
    asked.Slot = current_.Slot;
    asked.Text = current_.Text;
    asked.Expected = current_.Expected;
}

TAsk TExercise::AskQuestion() {
    TAsk ask;
    // With 20 questions, the call after the 20th raises exQuestion_ to 21 and ends the exercise;
    // further calls stop here.
    if (exQuestion_ > exTotal_) {
        ask.Outcome = TAskOutcome::Ended; // ended already: the counters stay
        return ask;
    }
    // Drawn before anything changes, so that settings under which no question can be
    // made leave the exercise as it was.
    const bool another = exQuestion_ < exTotal_;
    TQuestion next;
    if (another) {
        std::optional<TQuestion> drawn = DrawNext(ask);
        if (!drawn) {
            return ask;
        }
        next = std::move(*drawn);
    }
    if (QuestionPending()) {
        TAskedQuestion& passed = asked_.back();
        passed.Verdict = TVerdict::Skipped;
        ask.Skipped = "Skipped: " + passed.Expected;
        Settle(passed);
    }
    ask.Counted = exQuestion_ > 0;
    if (ask.Counted) {
        // exQuestion_ still includes only the questions before this one, and an unanswered one was
        // never added to exCorrect_, so it falls among the false: 3 asked and 2 correct give 1.
        exFalse_ = exQuestion_ - exCorrect_;
        ask.Questions = exQuestion_;
        ask.Correct = exCorrect_;
    }
    ++exQuestion_;
    if (!another) {
        ask.Outcome = TAskOutcome::Ended;
        return ask;
    }
    // RecordCurrent copies from current_, currentIni_ and the raised exQuestion_, so all three are
    // set before it runs.
    current_ = std::move(next);
    currentIni_ = open_.File;
    RecordCurrent();
    return ask;
}

bool TExercise::QuestionPending() const {
    return exQuestion_ >= 1 && exQuestion_ <= exTotal_ && !asked_.empty() &&
           asked_.back().Number == exQuestion_ && asked_.back().Verdict == TVerdict::Pending;
}

TVerdict TExercise::Answer(std::string typed) {
    if (!QuestionPending()) {
        return TVerdict::Pending;
    }
    typed_ = std::move(typed);
    // The settings in force now decide acceptance, while the diagnosis below gets those stored
    // when the question was asked.
    const TVerdict verdict = AnswerAccepted(typed_, current_.Expected, current_.Slot, settings_)
                                 ? TVerdict::Correct
                                 : TVerdict::False;
    if (verdict == TVerdict::Correct) {
        ++exCorrect_;
    }
    exFalse_ = exQuestion_ - exCorrect_;
    TAskedQuestion& asked = asked_.back();
    asked.Typed = typed_;
    asked.Verdict = verdict;
    if (verdict == TVerdict::False) {
        if (!regular_) {
            regular_ = LoadConjFile(folder_, RegularModel);
        }
        asked.Finding = DiagnoseAnswer(asked.Verb, asked.Model, ReaderOrEmpty(asked.Ini),
                                       ReaderOrEmpty(regular_), asked.Slot, asked.Options,
                                       asked.Expected, asked.Typed);
    }
    // Settled last, so the listener receives the typed text, verdict and finding together.
    Settle(asked);
    return verdict;
}

bool TExercise::MarkLookedUp() {
    if (!QuestionPending()) {
        return false;
    }
    asked_.back().LookedUp = true;
    return true;
}

} // namespace quil
