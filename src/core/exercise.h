// One exercise as the learner runs it, without a window: the catalogue and the folder it
// was read from, the settings, the counters, the current question with the conjugation
// file it came from, and the record of the questions asked.
#pragma once

#include "conj_file.h"
#include "diagnosis.h"
#include "exercise_settings.h"
#include "question.h"
#include "table.h"
#include "uniform.h"
#include "verbs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quil {

// What asking for the next question came to.
enum class TAskOutcome {
    Asked,          // the next question is the current one
    Ended,          // Question after the last question: the exercise is over
    NothingAllowed, // the settings admit no verb, mood or gender; nothing changed
    NoForm,         // no allowed verb gives a form under the settings; nothing changed
};

struct TAsk {
    TAskOutcome Outcome = TAskOutcome::Asked;
    // The question before was counted (as false when it had no answer): the counts changed
    // to Questions asked, Correct of them, and ExFalse the rest.
    bool Counted = false;
    int Questions = 0;
    int Correct = 0;
    // For NothingAllowed and NoForm: why, in words for the learner.
    std::string Why;
    // The question before was passed over without an answer: what the finding line says of
    // it until the next verdict, "Skipped: " and its expected answer ("Skipped: yo hablé").
    std::string Skipped;
};

enum class TVerdict {
    Pending, // asked, waiting for its answer: not counted yet
    Correct,
    False,
    Skipped, // the next question, or the end of the exercise, came before an answer
};

// One asked question as the record keeps it.
struct TAskedQuestion {
    int Number = 0; // 1 .. ExTotal
    TVerb Verb;
    TVerb Model;
    ConjReader Ini; // the model's file the answer was derived from
    TExerciseSettings Options; // the settings it was asked under
    TQuestionSlot Slot;
    std::string Text;
    std::string Expected;
    std::string Typed;
    // Pending while it waits for its answer; Skipped once the next question or the end of
    // the exercise came first.
    TVerdict Verdict = TVerdict::Pending;
    TFinding Finding; // why a false answer was wrong; None when no rule explains it
    // It waited for its answer while the learner looked at the table or the grammar.
    bool LookedUp = false;
};

class TExercise {
public:
    // The default settings, an empty catalogue, no exercise under way.
    TExercise();

    // Reads verbs.txt of the data folder and keeps the folder: every file of the exercise
    // is read from there. A catalogue that cannot be read leaves no verbs, and the error
    // goes on to the caller.
    void ReadCatalogue(const std::filesystem::path& Folder);

    // The catalogue and the folder it was read from.
    int NVerbs() const { return nVerbs_; }
    const TVerbs& Verbs() const { return verbs_; }
    const std::filesystem::path& DataFolder() const { return folder_; }

    // Start-up after the catalogue: no conjugation file counts as open, and the settings
    // are the defaults.
    void SetDefaults();

    // Makes the model's conjugation file the exercise's open one (the same file again stays
    // loaded). The table command opens its verb's file here too, as the one open file.
    const ConjReader& OpenConjFile(const TVerb& Model);
    // The "Conjugation table" command on the verb as typed (see CheckTableVerb): the verb
    // becomes the current verb, as a question's does, and once the check passed its model's
    // file the open one. Model gets the model verb as far as the check came.
    std::optional<TVerbRefusal> TableVerb(std::string_view Name, TVerb& Model);
    // The open file; null while none is open.
    const ConjReader& ConjFile() const { return open_.File; }

    // Seeds the random source of the draws; once a run.
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // The random source, for the draws made for this exercise: the order of a practice.
    TEngine& Engine() { return engine_; }

    // The settings the next question is drawn under.
    const TExerciseSettings& Settings() const { return settings_; }
    // All of them at once, the number of questions as SetNQuestions takes it.
    void SetSettings(const TExerciseSettings& s);

    // The "New exercise" command's copy of the dialog's choices; the number of questions
    // and the menu marks stay.
    void ApplySelection(const TSelection& s);

    // One yes-or-no setting: a choice of the dialog (ExInd, ...) or a mark of the Options
    // menu (UseImpPron, NoInd, NoAff, NoVosotros, AcceptSe).
    void SetFlag(bool TExerciseSettings::*Flag, bool On);

    // The number of questions asked for; below 10 it is raised to 10. The running exercise
    // keeps its length.
    void SetNQuestions(int n);

    // Counters to zero; ExTotal := NQuestions; a practice ends. The record of the last
    // exercise stays, to be reviewed, until this exercise asks its first question; a question
    // of it still waiting for its answer ends skipped. The last question's verb, text and
    // answers stay until the next question replaces them.
    void NewExercise();

    // A new exercise of exactly these questions (verb and slot), in this order, one each,
    // however many they are; its texts and answers are made under the settings of the
    // moment. An empty list starts nothing.
    void StartPractice(std::vector<TAskedQuestion> questions);

    // The Question button. Settings under which no question can be made leave everything
    // as it was. Otherwise an unanswered current question counts as false and is recorded
    // as skipped, and either the next question becomes the current one or, after the last,
    // the exercise ends; once it has ended, nothing changes. The draw gives up after a
    // bounded number of tries.
    TAsk AskQuestion();

    // The Answer button: the typed text compared exactly with the expected answer (or its
    // -se form, when that is accepted; see AnswerAccepted). Only a
    // pending question is judged; otherwise nothing changes and the verdict is Pending.
    // A false answer is diagnosed: its finding goes to the record (Asked().back()).
    TVerdict Answer(std::string typed);

    // A question of this exercise waits for its answer.
    bool QuestionPending() const;

    // The learner looks at the table or the grammar while a question waits: it is marked
    // as looked up, whatever its answer will be. False when no question waits.
    bool MarkLookedUp();

    // Hears each question of the record once, when its verdict is final: answered, or
    // skipped by the next question, the end of the exercise or a new exercise. The
    // history stores the answers from here.
    void SetSettled(std::function<void(const TAskedQuestion&)> settled) {
        settled_ = std::move(settled);
    }

    // The last question has been answered, or skipped by asking for one more.
    bool Finished() const {
        return exQuestion_ > exTotal_ || (exQuestion_ == exTotal_ && !QuestionPending());
    }

    // The counters: 0 <= ExCorrect <= ExQuestion <= ExTotal + 1; ExFalse is ExQuestion -
    // ExCorrect as last counted (when a question was answered or passed over).
    int ExTotal() const { return exTotal_; }
    int ExQuestion() const { return exQuestion_; }
    int ExCorrect() const { return exCorrect_; }
    int ExFalse() const { return exFalse_; }

    // The current question, and the answer typed to it.
    const TVerb& CurVerb() const { return current_.Verb; }
    const std::string& QuestionText() const { return current_.Text; }
    const std::string& ExpectedAnswer() const { return current_.Expected; }
    const std::string& TypedAnswer() const { return typed_; }
    const TQuestionSlot& CurSlot() const { return current_.Slot; } // the verdict's -se form
    const ConjReader& ConjIni() const { return currentIni_; }      // the file it was derived from

    // Every question of the running exercise, in the order asked; after a new exercise
    // starts, those of the last one until the first question is asked.
    const std::vector<TAskedQuestion>& Asked() const { return asked_; }

    // The questions of a practice still to be asked, by number - 1; empty while questions
    // are drawn.
    const std::vector<TAskedQuestion>& Practice() const { return practice_; }

private:
    void Settle(const TAskedQuestion& q) const;
    // The next question of a practice, or drawn under the settings; nullopt, with the
    // outcome and why in ask, when none can be made.
    std::optional<TQuestion> DrawNext(TAsk& ask);
    // The current question joins the record, which first drops the last exercise's.
    void RecordCurrent();

    int nVerbs_ = 0;
    TVerbs verbs_;
    std::filesystem::path folder_;
    TExerciseSettings settings_;
    TEngine engine_{0};
    TOpenConjFile open_;

    int exTotal_ = 0;
    int exQuestion_ = 0;
    int exCorrect_ = 0;
    int exFalse_ = 0;

    TQuestion current_;
    std::string typed_;
    ConjReader currentIni_;

    std::vector<TAskedQuestion> asked_;
    std::vector<TAskedQuestion> practice_;
    std::function<void(const TAskedQuestion&)> settled_;
    bool recordDone_ = false;
    ConjReader regular_; // amar's file, the regular pattern of the diagnosis; read once
};

} // namespace quil
