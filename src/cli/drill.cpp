#include "drill.h"

#include "due.h"
#include "exercise.h"
#include "history.h"
#include "review.h"

#include <chrono>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace quil {
namespace {

void Tell(THistory& history, std::ostream& err) {
    for (const std::string& notice : history.TakeNotices()) {
        err << "quillora-cli: " << notice << "\n";
    }
}

// The seed given, or one of the clock: a new drill each run.
std::uint64_t SeedOf(const TDrillArgs& args) {
    if (args.Seed) {
        return *args.Seed;
    }
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A drill of what is due (false, with why, when none can be made), or a new exercise.
bool StartDrill(TExercise& ex, THistory& history, const TDrillArgs& args,
                std::ostream& err) {
    if (!args.Due) {
        ex.NewExercise();
        return true;
    }
    const TExerciseSettings& settings = ex.Settings();
    if (const std::string why = QuestionProblem(ex.NVerbs(), ex.Verbs(), settings); !why.empty()) {
        err << "quillora-cli: " << why << "\n";
        return false;
    }
    std::vector<TAskedQuestion> due =
        DueQuestions(ex.Engine(), ex.DataFolder(), ex.NVerbs(), ex.Verbs(), settings,
                     history.States(), args.Now(), settings.NQuestions);
    if (due.empty()) {
        err << "quillora-cli: " << NoFormProblem(ex.DataFolder(), ex.NVerbs(), ex.Verbs(), settings)
            << "\n";
        return false;
    }
    ex.StartPractice(std::move(due));
    return true;
}

// The learner's line for the current question; nullopt at the end of the input.
std::optional<std::string> ReadAnswer(const TDrillArgs& args, std::istream& in, std::ostream& out) {
    if (args.OnScreen) {
        out << "> " << std::flush;
    }
    std::string line;
    if (!std::getline(in, line)) {
        if (args.OnScreen) {
            out << "\n";
        }
        return std::nullopt;
    }
    // A line end of CR LF is no part of the answer.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (!args.OnScreen) {
        out << "> " << line << "\n";
    }
    return line;
}

// The verdict on a line, or the skip of an empty one, and its finding.
void Judge(TExercise& ex, const std::string& line, std::ostream& out) {
    if (line.empty()) {
        out << "Skipped. Correct answer is: " << ex.ExpectedAnswer() << "\n";
        return;
    }
    if (ex.Answer(line) == TVerdict::Correct) {
        out << "Correct answer!\n";
        return;
    }
    out << "False! Correct answer is: " << ex.ExpectedAnswer() << "\n";
    if (!ex.Asked().back().Finding.Text.empty()) {
        out << ex.Asked().back().Finding.Text << "\n";
    }
}

} // namespace

int RunDrill(const TDrillArgs& args, std::istream& in, std::ostream& out, std::ostream& err) {
    TExercise ex;
    ex.ReadCatalogue(args.Data);
    ex.SetNQuestions(args.Questions);
    ex.Seed(SeedOf(args));
    THistory history(args.HistoryFile);
    if (args.History) {
        history.TurnOn(args.Now());
        Tell(history, err);
    }
    if (!StartDrill(ex, history, args, err)) {
        return 1;
    }
    bool inputEnded = false;
    while (!ex.Finished()) {
        const TAsk ask = ex.AskQuestion();
        if (ask.Outcome == TAskOutcome::Ended) {
            break;
        }
        if (ask.Outcome != TAskOutcome::Asked) {
            err << "quillora-cli: " << ask.Why << "\n";
            return 1;
        }
        out << "Question " << ex.ExQuestion() << " / " << ex.ExTotal() << ": " << ex.QuestionText()
            << "\n";
        const std::optional<std::string> line = ReadAnswer(args, in, out);
        if (!line) {
            inputEnded = true;
            break;
        }
        Judge(ex, *line, out);
        if (history.On()) {
            history.Store(AnswerRecord(ex.Asked().back(), args.Now()));
            Tell(history, err);
        }
    }
    // A question left open at the end of the input was not answered: it is not counted.
    std::vector<TAskedQuestion> answered = ex.Asked();
    if (inputEnded && !answered.empty() && answered.back().Verdict == TVerdict::Pending) {
        answered.pop_back();
    }
    out << ScoreText(answered) << "\n";
    out.flush();
    return out ? 0 : 1;
}

} // namespace quil
