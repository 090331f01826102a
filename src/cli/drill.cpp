#include "drill.h"

#include "due.h"
#include "exercise.h"
#include "history.h"
#include "review.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <string>

namespace quil {
namespace {

void Tell(THistory& history, std::ostream& err) {
    for (const std::string& notice : history.TakeNotices()) {
        err << "quillora-cli: " << notice << "\n";
    }
}

} // namespace

int RunDrill(const TDrillArgs& args, std::istream& in, std::ostream& out, std::ostream& err) {
    TExercise ex;
    ex.ReadCatalogue(args.Data);
    ex.SetNQuestions(args.Questions);
    ex.Seed(args.Seed ? *args.Seed
                      : static_cast<std::uint64_t>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count()));
    THistory history(args.HistoryFile);
    if (args.History) {
        history.TurnOn(args.Now());
        Tell(history, err);
    }
    if (args.Due) {
        const TExerciseSettings& settings = ex.Settings();
        if (const std::string why = QuestionProblem(ex.NVerbs(), ex.Verbs(), settings);
            !why.empty()) {
            err << "quillora-cli: " << why << "\n";
            return 1;
        }
        std::vector<TAskedQuestion> due =
            DueQuestions(ex.Engine(), ex.DataFolder(), ex.NVerbs(), ex.Verbs(), settings,
                         history.States(), args.Now(), settings.NQuestions);
        if (due.empty()) {
            err << "quillora-cli: "
                << NoFormProblem(ex.DataFolder(), ex.NVerbs(), ex.Verbs(), settings) << "\n";
            return 1;
        }
        ex.StartPractice(std::move(due));
    } else {
        ex.NewExercise();
    }

    auto store = [&](const TAskedQuestion& q) {
        if (history.On()) {
            history.Store(AnswerRecord(q, args.Now()));
            Tell(history, err);
        }
    };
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
        if (args.OnScreen) {
            out << "> " << std::flush;
        }
        std::string line;
        if (!std::getline(in, line)) {
            inputEnded = true;
            if (args.OnScreen) {
                out << "\n";
            }
            break;
        }
        // A line end of CR LF is no part of the answer.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!args.OnScreen) {
            out << "> " << line << "\n";
        }
        if (line.empty()) {
            out << "Skipped. Correct answer is: " << ex.ExpectedAnswer() << "\n";
            store(ex.Asked().back());
            continue;
        }
        if (ex.Answer(line) == TVerdict::Correct) {
            out << "Correct answer!\n";
        } else {
            out << "False! Correct answer is: " << ex.ExpectedAnswer() << "\n";
            if (!ex.Asked().back().Finding.Text.empty()) {
                out << ex.Asked().back().Finding.Text << "\n";
            }
        }
        store(ex.Asked().back());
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
