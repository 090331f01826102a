// quillora-cli history: the summary, the log as CSV, or a check of the file
// (history_cmd.h holds the command itself).
#include "cli_clock.h"
#include "commands.h"
#include "history.h"
#include "history_cmd.h"

#include <cstdlib>
#include <string>

namespace quil::cli {
namespace {

// The options as the parser fills them; an empty Since means that no day was given.
struct HistoryArgs {
    bool Csv = false;
    bool Check = false;
    std::string Since;
};

int RunHistoryCommand(const HistoryArgs& args, std::ostream& out, std::ostream& err) {
    THistoryArgs history;
    history.Csv = args.Csv;
    history.Check = args.Check;
    // Each of the two replaces the summary with an output of its own, so one run can give only
    // one.
    if (history.Csv && history.Check) {
        throw UsageError{"--csv and --check do not go together"};
    }
    if (!args.Since.empty()) {
        history.Since = ParseLocalDate(args.Since);
        // Two refusals share this test. With --check the message is about the combination, even
        // when the date is wrong as well.
        if (!history.Since || history.Check) {
            throw UsageError{history.Check ? "--since does not go with --check"
                                           : "--since takes a date as YYYY-MM-DD"};
        }
        // Kept as typed, because the summary repeats it after "since".
        history.SinceText = args.Since;
    }
    history.HistoryFile = HistoryFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // The clock is read once here, so what is due and the chance of recall are judged at the same
    // moment.
    history.Now = CliNow();
    return RunHistory(history, out, err);
}

} // namespace

// ReadsData is false and the synopsis has no --data, since the path of the history is made from
// the environment and not from the data folder.
void AddHistory(TCommandLine& commandLine) {
    auto command = commandLine.Add<HistoryArgs>(
        {.Name = "history",
         .Help = "What the history holds: the answers, the forms asked, the forms due now and\n"
                 "the ten least well remembered; or the log as CSV, or a check of the file.",
         .Synopsis = {"[--csv | --check] [--since YYYY-MM-DD]"},
         .WrongArguments = "history takes no verb",
         .ReadsData = false},
        RunHistoryCommand);
    CLI::App& parser = command.Parser;
    HistoryArgs& args = command.Values;
    parser.add_flag("--csv", args.Csv, "The log of every answer as CSV (RFC 4180)");
    parser.add_flag("--check", args.Check, "Check the file; exit code 1 when it is damaged");
    commandLine
        .AddValue(parser, "--since", args.Since, "Only the answers from that day on",
                  {"--since takes a date as YYYY-MM-DD", {}, {}})
        ->type_name("YYYY-MM-DD");
}

} // namespace quil::cli
