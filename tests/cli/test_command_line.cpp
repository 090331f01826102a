// The command line of quillora-cli with a command of the tests' own, registered as every
// command is: the usage errors in their documented words and exit codes, the streams a
// command gets, its own help, and the usage composed from the commands.
#include "command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using quil::cli::TCommandLine;

namespace {

// The defaults stand for options that are not given, so a bare "shout" is loud and said once.
struct ShoutArgs {
    std::string Mode = "loud";
    bool Twice = false;
};

// Reads a line and writes it back in capitals, once or twice.
int RunShout(const ShoutArgs& args, std::istream& in, std::ostream& out, std::ostream&) {
    // Gives the tests a command that fails while it runs, after its arguments were accepted.
    if (args.Mode == "fail") {
        throw std::runtime_error("no voice left");
    }
    std::string line;
    std::getline(in, line);
    // Only "loud" changes the letters. The step through unsigned char is needed because toupper is
    // undefined for negative values other than EOF, which a plain char may hold.
    for (char& c : line) {
        c = args.Mode == "loud" ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                : c;
    }
    out << line << (args.Twice ? " " + line : "") << "\n";
    return 0;
}

// What one run left behind. Code starts at -1, which no test here expects, so an unset code cannot
// pass for a result.
struct TRun {
    int Code = -1;
    std::string Out;
    std::string Err;
};

// Builds a new command line for each run, so no option value carries over from one run to the
// next, and gives it string streams in place of the console. The arguments leave out the program's
// own name.
TRun CommandLineRun(const std::vector<std::string>& arguments, const std::string& input = "") {
    TCommandLine commandLine;
    auto command = commandLine.Add<ShoutArgs>({.Name = "shout",
                                               .Help = "Say a line louder.",
                                               .Synopsis = {"[--mode=loud|soft|fail]", "[--twice]"},
                                               .WrongArguments = "shout takes no text",
                                               .ReadsData = false},
                                              RunShout);
    // The option is bound to a field of command.Values, the values RunShout is to receive. The
    // last text is the complete message for a missing or wrong value, as the usage error cases
    // expect it.
    commandLine.AddValue(command.Parser, "--mode", command.Values.Mode, "How loud",
                         {{}, {"loud", "soft", "fail"}, "--mode takes loud, soft or fail"});
    command.Parser.add_flag("--twice", command.Values.Twice, "Say it twice");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    TRun run;
    // The streams are read only after Run has returned, when the command has written everything.
    run.Code = commandLine.Run(arguments, {in, out, err});
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// Without a newline, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

// The value is accepted both as a separate argument and after an equals sign, and the input line
// reaches the command through the stream it was given.
TEST(CommandLine, ACommandGetsItsValuesAndStreams) {
    EXPECT_EQ(CommandLineRun({"shout"}, "hola\n").Out, "HOLA\n");
    EXPECT_EQ(CommandLineRun({"shout", "--mode", "soft", "--twice"}, "hola\n").Out, "hola hola\n");
    // The last value given counts.
    EXPECT_EQ(CommandLineRun({"shout", "--mode=soft", "--mode=loud"}, "hola\n").Out, "HOLA\n");
}

// Each case must end with code 2, name the mistake on the first error line, show the usage after
// it and leave the output stream empty. An option's name is reported without its value, so
// --quiet=yes is named as --quiet, and --data is checked on either side of the command.
TEST(CommandLine, UsageErrorsSayWhatIsWrongThenTheUsage) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Message;
    } cases[] = {
        {{}, "quillora-cli: no command given"},
        {{"--twice"}, "quillora-cli: no command given"},
        {{"whisper"}, "quillora-cli: unknown command whisper"},
        {{"shout", "--quiet"}, "quillora-cli: unknown option --quiet for shout"},
        {{"shout", "--quiet=yes"}, "quillora-cli: unknown option --quiet for shout"},
        {{"shout", "hola"}, "quillora-cli: shout takes no text"},
        {{"shout", "--mode"}, "quillora-cli: --mode takes loud, soft or fail"},
        {{"shout", "--mode=whisper"}, "quillora-cli: --mode takes loud, soft or fail"},
        {{"shout", "--data"}, "quillora-cli: --data needs a folder"},
        {{"--data=", "shout"}, "quillora-cli: --data needs a folder"},
        {{"help", "whisper"}, "quillora-cli: unknown command whisper"},
    };
    for (const auto& c : cases) {
        const TRun run = CommandLineRun(c.Arguments);
        const std::string shown = testing::PrintToString(c.Arguments);
        EXPECT_EQ(run.Code, 2) << shown;
        EXPECT_EQ(FirstLine(run.Err), c.Message) << shown;
        // The newline in the searched text makes sure that the usage begins a line of its own
        // below the message.
        EXPECT_NE(run.Err.find("\nusage: quillora-cli shout"), std::string::npos) << shown;
        EXPECT_EQ(run.Out, "") << shown;
    }
}

TEST(CommandLine, AFailedRunSaysWhyWithExitCodeOne) {
    const TRun run = CommandLineRun({"shout", "--mode=fail"});
    EXPECT_EQ(run.Code, 1);
    // The whole error text is compared: a command that fails while running gets its message alone,
    // without the usage that follows a wrong argument.
    EXPECT_EQ(run.Err, "quillora-cli: no voice left\n");
}

TEST(CommandLine, TheUsageListsEachCommandWithItsLinesAligned) {
    const TRun run = CommandLineRun({"--help"});
    // Help that was asked for is a success and goes to the output stream, unlike the usage after
    // an error.
    EXPECT_EQ(run.Code, 0);
    // Further lines begin under the space after the name, as table's always have.
    EXPECT_EQ(run.Out.substr(0, run.Out.find("       quillora-cli --version")),
              "usage: quillora-cli shout [--mode=loud|soft|fail]\n"
              "                         [--twice]\n");
    EXPECT_EQ(CommandLineRun({"help"}).Out, run.Out);
}

TEST(CommandLine, EachCommandHasItsOwnHelp) {
    // The first vector is spelled out so that the element type of the list can be deduced; the
    // second pair of braces then converts to it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"shout", "--help"}, {"help", "shout"}}) {
        const TRun run = CommandLineRun(arguments);
        EXPECT_EQ(run.Code, 0);
        EXPECT_EQ(FirstLine(run.Out), "Say a line louder.");
        EXPECT_NE(run.Out.find("Usage: quillora-cli shout [OPTIONS]"), std::string::npos);
        EXPECT_NE(run.Out.find("--mode loud|soft|fail"), std::string::npos) << run.Out;
        // CommandLineRun never adds --data, so TCommandLine supplies it, even for a command
        // registered with ReadsData false.
        EXPECT_NE(run.Out.find("--data DIR"), std::string::npos) << run.Out;
    }
}
