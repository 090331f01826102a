// The command line of quillora-cli on CLI11: the commands register here, and one place
// gives the usage, the errors and their exit codes (0 done, 1 the data or the verb could
// not be used, 2 a command line that cannot be understood).
#pragma once

#include <CLI/App.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace quil::cli {

// Whether a standard stream is a terminal (colours, prompts), on every platform.
bool IsTerminal(std::FILE* stream);

// The program's name as its messages begin.
inline constexpr const char* Program = "quillora-cli: ";

// A command line that cannot be understood: the text, then the usage, exit code 2.
struct UsageError {
    std::string Text;
};

// The standard streams as a command sees them, and the data folder it reads.
struct TStreams {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    std::filesystem::path Data = {}; // for a command that reads the data
};

// How the usage and the errors name a command.
struct TCommandInfo {
    std::string Name;
    std::string Help; // one sentence, heading its --help
    // Its lines in the usage after "quillora-cli NAME "; further lines continue under it.
    std::vector<std::string> Synopsis;
    // The usage error for a missing or an extra argument, such as "table takes one verb".
    std::string WrongArguments;
    // Whether it reads the data: then it is given the data folder (--data DIR, or the
    // folder found as the program finds it). Every command takes --data all the same, so
    // that one command line fits every command.
    bool ReadsData = true;
};

// A command's parser, for its options, and the values they fill.
template <class Args> struct TCommand {
    CLI::App& Parser;
    Args& Values;
};

// What a value option says when it is given without a value or with a value it does
// not take; the documented texts, not the parser's own.
struct TValueWords {
    std::string Missing;              // "--data needs a folder"; empty: Wrong is said
    std::vector<std::string> Choices; // the values it takes; empty: any
    std::string Wrong;                // "--separators takes both, suffix or none"
};

class TCommandLine {
public:
    TCommandLine();

    // Adds a command: `run` gets the values once the whole command line is understood,
    // as run(values, out, err) or run(values, in, out, err), a command that reads the data
    // with the data folder after the values, and returns the exit code.
    template <class Args, class Run> TCommand<Args> Add(TCommandInfo info, Run run) {
        using Path = const std::filesystem::path&;
        auto values = std::make_shared<Args>();
        CLI::App& parser = AddCommand(std::move(info), [values, run](const TStreams& s) {
            if constexpr (std::is_invocable_r_v<int, Run, const Args&, Path, std::istream&,
                                                std::ostream&, std::ostream&>) {
                return run(*values, s.Data, s.In, s.Out, s.Err);
            } else if constexpr (std::is_invocable_r_v<int, Run, const Args&, Path, std::ostream&,
                                                       std::ostream&>) {
                return run(*values, s.Data, s.Out, s.Err);
            } else if constexpr (std::is_invocable_r_v<int, Run, const Args&, std::istream&,
                                                       std::ostream&, std::ostream&>) {
                return run(*values, s.In, s.Out, s.Err);
            } else {
                return run(*values, s.Out, s.Err);
            }
        });
        return {parser, *values};
    }

    // A value option, given as --name VALUE or --name=VALUE; the last one given counts.
    CLI::Option* AddValue(CLI::App& command, const std::string& name, std::string& value,
                          const std::string& help, TValueWords words);

    // The arguments after the program's name, in UTF-8.
    int Run(const std::vector<std::string>& arguments, const TStreams& streams);

    // The usage of every command, as --help and the usage errors print it.
    std::string Usage() const;

private:
    struct TEntry {
        TCommandInfo Info;
        CLI::App* Parser = nullptr;
        std::function<int(const TStreams&)> Run;
    };
    struct TValueRule {
        CLI::Option* Option = nullptr;
        std::string* Value = nullptr;
        TValueWords Words;
    };

    CLI::App& AddCommand(TCommandInfo info, std::function<int(const TStreams&)> run);
    void AddHelpCommand();
    const TEntry* Chosen() const;
    const TEntry& CheckUnderstood() const;
    int RunChosen(const TEntry& entry, const TStreams& streams);
    int Help(const TStreams& streams) const;

    CLI::App app_;
    std::vector<TEntry> entries_;
    std::vector<TValueRule> rules_;
    std::vector<CLI::Option*> dataOptions_;
    std::string data_;
    CLI::App* help_ = nullptr;
    std::string helpTopic_;
};

} // namespace quil::cli
