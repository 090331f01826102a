// quillora-cli drill: the exercise in a terminal or a pipe (drill.h holds the drill itself).
#include "commands.h"
#include "drill.h"
#include "history.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>


namespace quil::cli {
namespace {

// The options as typed, filled by the parser and turned into a TDrillArgs by RunDrillCommand. The
// numbers stay text so that an empty string can mean "not given" and WholeNumber can judge the
// whole word.
struct DrillArgs {
    std::string Questions;
    std::string Seed;
    bool History = false;
    bool Due = false;
};

// A whole number of at least `least` given to an option.
long long WholeNumber(const std::string& name, const std::string& text, long long least) {
    std::size_t used = 0;
    long long n = -1;
    try {
        n = std::stoll(text, &used);
    } catch (const std::exception&) {
        // stoll throws on text without digits and on a number too large for long long; a count of
        // 0 makes both fail the test below.
        used = 0;
    }
    // stoll stops at the first character it cannot use: "12x" gives 12 with 2 of 3 characters
    // used, and is refused. It would accept a leading plus sign or space, so the first character
    // is tested too.
    if (text.empty() || used != text.size() || n < least || text[0] == '+' || text[0] == ' ') {
        throw UsageError{name + " takes a whole number of at least " + std::to_string(least)};
    }
    return n;
}

int RunDrillCommand(const DrillArgs& args, const std::filesystem::path& data, std::istream& in,
                    std::ostream& out, std::ostream& err) {
    TDrillArgs drill;
    drill.History = args.History;
    drill.Due = args.Due;
    if (drill.Due && !drill.History) {
        throw UsageError{"--due draws on the history: give --history too"};
    }
    if (!args.Questions.empty()) {
        // The cap comes before the cast, so the value fits an int: 5000000 becomes 1000000.
        drill.Questions = static_cast<int>(
            std::min<long long>(WholeNumber("--questions", args.Questions, 1), 1000000));
    }
    if (!args.Seed.empty()) {
        drill.Seed = static_cast<std::uint64_t>(WholeNumber("--seed", args.Seed, 0));
    }
    drill.HistoryFile = HistoryFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    drill.Data = data;
    // Both ends must be terminals: with piped answers or redirected output, RunDrill writes the
    // answers out itself.
    drill.OnScreen = IsTerminal(stdin) && IsTerminal(stdout);
    return RunDrill(drill, in, out, err);
}

} // namespace

void AddDrill(TCommandLine& commandLine) {
    auto command = commandLine.Add<DrillArgs>(
        {.Name = "drill",
         .Help = "The exercise in the terminal: one question a line, the answer read as a line\n"
                 "from standard input (an empty line skips it), the verdict, and the score at\n"
                 "the end or at the end of the input.",
         .Synopsis = {"[--questions N] [--history [--due]] [--seed N] [--data DIR]"},
         .WrongArguments = "drill takes no verb"},
        RunDrillCommand);
    CLI::App& parser = command.Parser;
    DrillArgs& args = command.Values;
    commandLine
        .AddValue(parser, "--questions", args.Questions, "The number of questions, at least 10",
                  {"--questions needs a value", {}, {}})
        ->type_name("N");
    parser.add_flag("--history", args.History, "Remember every answer in the history");
    parser.add_flag("--due", args.Due, "Ask the forms due now, then new ones (with --history)");
    commandLine
        .AddValue(parser, "--seed", args.Seed, "The seed of the draws: the same seed, the same questions",
                  {"--seed needs a value", {}, {}})
        ->type_name("N");
}

} // namespace quil::cli
