#include "command_line.h"

#include "build_info.h"
#include "data_file.h"
#include "data_folder.h"
#include "program_folder.h"
#include "verbs.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quil::cli {

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(::fileno(stream)) != 0;
#endif
}

namespace {

// The data folder as the learner should read it in a message: whole, without a final
// separator.
std::string FolderText(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec) {
        whole = folder;
    }
    if (!whole.has_filename() && whole.has_relative_path()) {
        whole = whole.parent_path();
    }
    return PathToUtf8(whole);
}

// The folder the command reads its data from: the one given with --data, which must be a
// folder; without it the one the program finds.
std::filesystem::path DataFolderOf(const std::string& folder, bool given) {
    namespace fs = std::filesystem;
    if (!given) {
        std::error_code ec;
        return FindDataFolder(fs::current_path(ec),
                              DataFolderFallbacks(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                                  ExecutableFolder(), BinToData))
            .Folder;
    }
    const fs::path path = PathFromUtf8(folder);
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    } else if (!ec && !fs::is_directory(st)) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        // The library's own error leaves out the folder.
        throw fs::filesystem_error("cannot use the data folder", path, ec);
    }
    return path;
}

bool IsOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : between) + part;
    }
    return joined;
}

// The value given last; the parser gives an empty one for an option without a value.
const std::string* GivenValue(const CLI::Option& option) {
    return option.count() == 0 ? nullptr : &option.results().back();
}

} // namespace

TCommandLine::TCommandLine() : app_("The terminal companion of Quillora", "quillora-cli") {
    app_.set_help_flag("--help", "Print this help and exit");
    app_.set_version_flag("--version", std::string("quillora-cli ") + ProgramVersion,
                          "Print the version and exit");
    // Unknown options and arguments are told in the usage's own words, not refused by
    // the parser in its own.
    app_.allow_extras();
    // One command at a time: the name of another is an argument of the first ("say table").
    app_.require_subcommand(0, 1);
    // Before the command too, as in "quillora-cli --data DIR check".
    dataOptions_.push_back(AddValue(app_, "--data", data_, "Read the data from DIR",
                                    {"--data needs a folder", {}, {}}));
    dataOptions_.back()->type_name("DIR");
    help_ = app_.add_subcommand("help", "Print the usage, or the help of one command");
    help_->add_option("COMMAND", helpTopic_, "The command whose help to print");
}

CLI::App& TCommandLine::AddCommand(TCommandInfo info, std::function<int(const TStreams&)> run) {
    CLI::App* parser = app_.add_subcommand(info.Name, info.Help);
    const char* dataHelp = info.ReadsData ? "Read the data from DIR"
                                          : "Taken by every command; this one reads no data";
    dataOptions_.push_back(
        AddValue(*parser, "--data", data_, dataHelp, {"--data needs a folder", {}, {}}));
    dataOptions_.back()->type_name("DIR");
    entries_.push_back({std::move(info), parser, std::move(run)});
    return *parser;
}

CLI::Option* TCommandLine::AddValue(CLI::App& command, const std::string& name, std::string& value,
                                    const std::string& help, TValueWords words) {
    // A value is optional to the parser, so that a missing one is told in our words.
    CLI::Option* option = command.add_option(name, value, help)
                              ->expected(0, 1)
                              ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    if (!words.Choices.empty()) {
        option->type_name(Joined(words.Choices, "|"));
    }
    rules_.push_back({option, &value, std::move(words)});
    return option;
}

std::string TCommandLine::Usage() const {
    const std::string program = "quillora-cli ";
    std::string usage;
    for (const TEntry& entry : entries_) {
        const std::string& name = entry.Info.Name;
        usage += (usage.empty() ? "usage: " : "       ") + program + name;
        const std::string under(7 + program.size() + name.size(), ' ');
        for (std::size_t i = 0; i < entry.Info.Synopsis.size(); ++i) {
            usage += (i == 0 ? std::string(" ") : "\n" + under) + entry.Info.Synopsis[i];
        }
        usage += "\n";
    }
    return usage +
           "       quillora-cli --version\n"
           "       quillora-cli COMMAND --help\n"
           "Without --data the data is read from the current folder when it holds verbs.txt,\n"
           "else from $XDG_DATA_HOME/quillora, else from the data installed with the program.\n";
}

const TCommandLine::TEntry* TCommandLine::Chosen() const {
    for (const TEntry& entry : entries_) {
        if (entry.Parser->parsed()) {
            return &entry;
        }
    }
    return nullptr;
}

// What the parser let through, in the order of the usage errors the command line has
// always had: a missing value, the command, unknown options, arguments, wrong values.
const TCommandLine::TEntry& TCommandLine::CheckUnderstood() const {
    for (const TValueRule& rule : rules_) {
        if (const std::string* given = GivenValue(*rule.Option); given && given->empty()) {
            throw UsageError{rule.Words.Missing.empty() ? rule.Words.Wrong : rule.Words.Missing};
        }
    }
    std::vector<std::string> rest = app_.remaining(true);
    std::erase(rest, "--");
    const TEntry* entry = Chosen();
    if (!entry) {
        auto command = std::find_if_not(rest.begin(), rest.end(), IsOption);
        throw UsageError{command == rest.end() ? "no command given"
                                               : "unknown command " + *command};
    }
    for (const std::string& argument : rest) {
        if (IsOption(argument)) {
            throw UsageError{"unknown option " + argument.substr(0, argument.find('=')) + " for " +
                             entry->Info.Name};
        }
    }
    if (!rest.empty()) {
        throw UsageError{entry->Info.WrongArguments};
    }
    for (const TValueRule& rule : rules_) {
        const std::vector<std::string>& choices = rule.Words.Choices;
        const std::string* given = GivenValue(*rule.Option);
        if (given && !choices.empty() &&
            std::find(choices.begin(), choices.end(), *given) == choices.end()) {
            throw UsageError{rule.Words.Wrong};
        }
    }
    return *entry;
}

int TCommandLine::Help(const TStreams& streams) const {
    if (helpTopic_.empty()) {
        streams.Out << Usage();
        return 0;
    }
    for (const TEntry& entry : entries_) {
        if (entry.Info.Name == helpTopic_) {
            streams.Out << entry.Parser->help("quillora-cli");
            return 0;
        }
    }
    throw UsageError{"unknown command " + helpTopic_};
}

int TCommandLine::RunChosen(const TEntry& entry, const TStreams& streams) {
    TStreams run{streams.In, streams.Out, streams.Err};
    try {
        if (entry.Info.ReadsData) {
            const bool given = std::any_of(dataOptions_.begin(), dataOptions_.end(),
                                           [](const CLI::Option* o) { return o->count() > 0; });
            run.Data = DataFolderOf(data_, given);
        }
        return entry.Run(run);
    } catch (const InOutError& e) {
        streams.Err << Program << e.File << ": " << (e.Missing ? "File not found" : e.Reason)
                    << " (data folder " << FolderText(run.Data) << ")\n";
    } catch (const std::filesystem::filesystem_error& e) {
        streams.Err << Program << "cannot use the data folder " << PathToUtf8(e.path1()) << ": "
                    << e.code().message() << "\n";
    } catch (const std::exception& e) {
        streams.Err << Program << e.what() << "\n";
    }
    return 1;
}

int TCommandLine::Run(const std::vector<std::string>& arguments, const TStreams& streams) {
    try {
        // The parser takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app_.parse(reversed);
        if (help_->parsed()) {
            return Help(streams);
        }
        return RunChosen(CheckUnderstood(), streams);
    } catch (const CLI::CallForHelp&) {
        // The help of the command given, else the usage of all.
        streams.Out << (Chosen() ? app_.help() : Usage());
        return 0;
    } catch (const CLI::CallForVersion& e) {
        streams.Out << e.what() << "\n";
        return 0;
    } catch (const CLI::RequiredError& e) {
        // Only a command's own arguments are required.
        const TEntry* entry = Chosen();
        streams.Err << Program << (entry ? entry->Info.WrongArguments : e.what()) << "\n"
                    << Usage();
    } catch (const CLI::ParseError& e) {
        streams.Err << Program << e.what() << "\n" << Usage();
    } catch (const UsageError& e) {
        streams.Err << Program << e.Text << "\n" << Usage();
    }
    return 2;
}

} // namespace quil::cli
