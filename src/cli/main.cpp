// quillora-cli: the terminal companion of Quillora over the same engine.
#include "build_info.h"
#include "cli_clock.h"
#include "conj_file.h"
#include "conjugate.h"
#include "data_file.h"
#include "data_folder.h"
#include "datacheck.h"
#include "display.h"
#include "drill.h"
#include "grammar.h"
#include "history.h"
#include "history_cmd.h"
#include "table.h"
#include "utf8.h"
#include "verbs.h"

#ifdef QUILLORA_SPEECH
#include "speech_service.h"
#include "synthesizer.h"
#include "wav.h"

#include <QCoreApplication>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#define NOMINMAX
#include <io.h>
#include <windows.h>

#include <shellapi.h>
// The Windows C runtime has these under names with an underscore; with the macros the calls below
// read the same on both systems.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

using namespace quil;

// Printed to standard output when help is asked for, and to standard error after a UsageError. An
// option added to a command must be added here, to its Allow list and, if its value may be a word
// of its own, to Parse.
constexpr const char* Usage =
    "usage: quillora-cli table VERB [--negative] [--feminine] [--imperative-pronouns]\n"
    "                         [--separators=both|suffix|none] [--color=auto|always|never]\n"
    "                         [--data DIR]\n"
    "       quillora-cli export [--imperative-pronouns] [--data DIR]\n"
    "       quillora-cli check [--data DIR]\n"
    "       quillora-cli say TEXT [--voice es|es-419] [--slow] [--wav FILE]\n"
    "       quillora-cli drill [--questions N] [--history [--due]] [--seed N] [--data DIR]\n"
    "       quillora-cli history [--csv | --check] [--since YYYY-MM-DD]\n"
    "       quillora-cli --version\n"
    "Without --data the data is read from the current folder when it holds verbs.txt,\n"
    "else from $XDG_DATA_HOME/quillora, else from the data installed with the program.\n";

// A mistake in the command line, thrown from wherever it is found and caught in main, which prints
// the text with the usage and returns 2. It does not derive from std::exception, so the general
// handler there would not catch it.
struct UsageError {
    std::string Text;
};

constexpr const char* Program = "quillora-cli: ";

// The data folder as the learner should read it in a message.
std::string DataFolder() {
    // Used while main reports another error, so a current folder that cannot be read is taken as
    // an error code and shown as "." instead of throwing again.
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string(".") : PathToUtf8(here);
}

// A conjugation file that gives nothing leaves its verbs' forms blank; say so, since a
// blank table with no word of why would pass for a verb without forms.
void WarnUnreadConjFile(const TVerb& model, const IniFile& ini) {
    if (!ini.Loaded()) {
        std::cerr << Program << "warning: verbs/" << model.Infinitive
                  << ".ini: " << ini.Read().Reason << "; its forms are left blank\n";
    }
}

// The command line split into words, with no judgement yet on whether an option suits the command;
// Allow and Flag do that.
struct Args {
    std::string Command;
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options; // "--name" -> value ("" for a flag)
};

// Sorts the words after the program name into options, the command and the rest. Options may stand
// before or after the command: "--data d table ser" and "table ser --data=d" give the same Args.
Args Parse(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            std::size_t eq = a.find('=');
            std::string name = a.substr(0, eq);
            std::string value = eq == std::string::npos ? "" : a.substr(eq + 1);
            // Only these options may take the next word as their value. --separators and --color
            // need the equals sign: in "table ser --color always" the last word becomes a second
            // positional, and Table refuses it.
            if ((name == "--data" || name == "--voice" || name == "--wav" ||
                 name == "--questions" || name == "--seed" || name == "--since") &&
                eq == std::string::npos) {
                if (i + 1 >= argc) {
                    throw UsageError{name == "--data" ? "--data needs a folder"
                                                      : name + " needs a value"};
                }
                // Steps over the value so that the loop does not read it again as a command or
                // positional. The word is taken as it is, even when it begins with two dashes.
                value = argv[++i];
            }
            // An option given twice keeps its last value. "--wav=" stores an empty value just as a
            // bare flag does, so a command that needs a value has to test for an empty one.
            args.Options[name] = value;
        } else if (args.Command.empty()) {
            args.Command = a;
        } else {
            args.Positional.push_back(a);
        }
    }
    return args;
}

// Parse stores option names it does not know, so each command calls this first with the names it
// takes. Without it a misspelt option would be passed over in silence.
void Allow(const Args& args, std::initializer_list<std::string> names) {
    for (const auto& [name, value] : args.Options) {
        bool known = false;
        for (const std::string& n : names) {
            known = known || n == name;
        }
        if (!known) {
            throw UsageError{"unknown option " + name + " for " + args.Command};
        }
    }
}

// Absent is false and present is true, but "--slow=no" is refused, as it would otherwise count as
// slow. Since the test sits here, a flag that is not asked about is not checked.
bool Flag(const Args& args, const std::string& name) {
    auto it = args.Options.find(name);
    if (it == args.Options.end()) {
        return false;
    }
    if (!it->second.empty()) {
        throw UsageError{name + " takes no value"};
    }
    return true;
}

// The folder of the running program, from which EnterData works out where the installed data lie.
// An empty path means that the system did not tell.
std::filesystem::path ExecutableFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // On a path too long for the buffer the call returns the buffer size, so n equal to MAX_PATH
    // means a cut path and is not used.
    if (n > 0 && n < MAX_PATH) {
        return std::filesystem::path(std::wstring(buffer, n)).parent_path();
    }
#else
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self.parent_path();
    }
#endif
    return {};
}

// Runs the command in the data folder, as the program runs in its working directory;
// without --data it looks where the program looks.
void EnterData(const Args& args) {
    auto it = args.Options.find("--data");
    if (it == args.Options.end()) {
        // The candidates stand in the order the usage promises: the learner's own folder before
        // the one installed with the program.
        EnterDataFolder({UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                         InstalledDataFolder(ExecutableFolder(), BinToData)});
        return;
    }
    // An empty folder can come from "--data=" or from an empty word after --data; Parse refuses
    // only a missing word.
    if (it->second.empty()) {
        throw UsageError{"--data needs a folder"};
    }
    std::error_code ec;
    const std::filesystem::path folder = PathFromUtf8(it->second);
    // This changes the folder of the whole process: relative paths used afterwards start from the
    // data folder, which Check relies on when it passes ".". Words from the command line should be
    // read as paths with that in mind.
    std::filesystem::current_path(folder, ec);
    if (ec) {
        // The library's own error leaves out the folder.
        throw std::filesystem::filesystem_error("cannot enter the data folder", folder, ec);
    }
}

// Pads to a width counted in characters, not bytes.
std::string Pad(const std::string& s, std::size_t width) {
    // An accented letter takes two bytes in UTF-8 but one column, so counting bytes would leave
    // such cells a space short. Text that is already wide enough comes back whole, not cut.
    std::size_t len = utf8::Length(s);
    return len >= width ? s : s + std::string(width - len, ' ');
}

// Wraps the text in the terminal sequence for a 24-bit foreground and the one that resets it; red
// 255, green 0, blue 0 gives "38;2;255;0;0". The default colour adds nothing. The sequences take
// no columns on screen, so widths must be measured on the text before it comes here.
std::string Colored(const std::string& text, TColor color, bool ansi) {
    if (!ansi || color == clDefault) {
        return text;
    }
    return "\x1b[38;2;" + std::to_string(RedOf(color)) + ";" + std::to_string(GreenOf(color)) +
           ";" + std::to_string(BlueOf(color)) + "m" + text + "\x1b[0m";
}

// Checks the options first, then enters the data folder, works out the cells of one verb and lays
// them out on standard output. A verb that CheckTableVerb refuses gives its message and exit code
// 1, without the usage.
int Table(const Args& args) {
    Allow(args, {"--negative", "--feminine", "--imperative-pronouns", "--separators", "--color",
                 "--data"});
    if (args.Positional.size() != 1) {
        throw UsageError{"table takes one verb"};
    }
    TTableOptions options;
    options.UseImpPron = Flag(args, "--imperative-pronouns");
    std::string formKind = Flag(args, "--negative") ? "negative" : "affirmative";
    std::string gender = Flag(args, "--feminine") ? "feminine" : "masculine";
    if (auto it = args.Options.find("--separators"); it != args.Options.end()) {
        // Nothing to change: the options keep the values they were built with.
        if (it->second == "both") {
        } else if (it->second == "suffix") {
            options.Sep2 = false;
        } else if (it->second == "none") {
            options.Sep = options.Sep2 = false;
        } else {
            throw UsageError{"--separators takes both, suffix or none"};
        }
    }
    // The choice for "auto": colour only on a terminal, and none when NO_COLOR is set, even to an
    // empty text. An explicit --color=always overrides both.
    bool ansi = isatty(fileno(stdout)) && std::getenv("NO_COLOR") == nullptr;
    if (auto it = args.Options.find("--color"); it != args.Options.end()) {
        if (it->second == "always") {
            ansi = true;
        } else if (it->second == "never") {
            ansi = false;
        } else if (it->second != "auto") {
            throw UsageError{"--color takes auto, always or never"};
        }
    }
    EnterData(args);

    TVerbs verbs;
    int count = 0;
    ReadVerbs(verbs, count);
    TVerb verb;
    TVerb model;
    // verb and model go in empty and are used below only when there is no refusal.
    if (auto refusal = CheckTableVerb(args.Positional[0], verbs, count, verb, model)) {
        std::cerr << Program << refusal->Text << "\n";
        return 1;
    }
    // Must come before the next two statements, which both read the file through ConjFile.
    OpenConjFile(model);
    WarnUnreadConjFile(model, *ConjFile);
    std::vector<TConjCell> cells =
        ConjTableCells(verb, model, formKind, gender, options, *ConjFile);

    // The widest form decides the column, within limits: a longest form of 12 characters gives 15
    // + 3 = 18, one of 25 gives 28, and one of 300 gives 43.
    std::size_t width = 0;
    for (const TConjCell& c : cells) {
        width = std::max(width, utf8::Length(c.Shown));
    }
    // Columns fit the forms, but a runaway value must not pad every cell to its size.
    width = std::clamp<std::size_t>(width, 15, 40) + 3;
    // Finds a cell by its four slot indexes, or gives null, which show prints as an empty cell.
    // The pointer leads into cells, so that vector must not change while the table is printed.
    auto cellOf = [&](int mood, int tense, int number, int person) -> const TConjCell* {
        for (const TConjCell& c : cells) {
            if (c.Slot.MoodIndex == mood && c.Slot.TenseIndex == tense &&
                c.Slot.NumberIndex == number && c.Slot.PersonIndex == person) {
                return &c;
            }
        }
        return nullptr;
    };
    // Prints one cell and fills up its column, measuring the plain text and not the coloured one.
    // The last cell of a row gets no filling, so lines do not end in a run of spaces.
    auto show = [&](const TConjCell* c, bool last) {
        std::string text = c ? c->Shown : "";
        std::cout << Colored(text, c ? c->Color : clDefault, ansi);
        if (!last) {
            // The min keeps the unsigned subtraction from wrapping: a text of 50 characters in a
            // column of 43 gets no spaces and pushes the rest of its row to the right.
            std::cout << std::string(width - std::min(width, utf8::Length(text)), ' ');
        }
    };
    // A block of up to three tenses side by side, six persons each.
    auto block = [&](const std::string& heading, int mood, std::vector<int> tenses,
                     std::vector<std::string> labels) {
        // An empty heading continues the mood above it, as the second Indicative block does.
        if (!heading.empty()) {
            std::cout << "\n" << heading << "\n";
        }
        // labels and tenses are matched by position, so both lists need the same length and order.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            std::cout << "  " << (i + 1 < labels.size() ? Pad(labels[i], width) : labels[i]);
        }
        std::cout << "\n";
        // Rows run through the three persons of number 1, then those of number 2, which makes six
        // lines.
        for (int n = 1; n <= 2; ++n) {
            for (int p = 1; p <= 3; ++p) {
                for (std::size_t i = 0; i < tenses.size(); ++i) {
                    std::cout << "  ";
                    show(cellOf(mood, tenses[i], n, p), i + 1 == tenses.size());
                }
                std::cout << "\n";
            }
        }
    };

    std::cout << ConjTableTitle(verb.Infinitive, formKind, gender) << "\n\n";
    std::cout << "  " << Pad("Infinitive", width) << "  " << Pad("Gerund", width) << "  "
              << "Past participle\n";
    std::cout << "  ";
    // Forms without number and person have 0 for both indexes; the mood and tense indexes start at
    // 1. The order of these three calls must follow the labels printed above them.
    show(cellOf(1, 1, 0, 0), false);
    std::cout << "  ";
    show(cellOf(2, 1, 0, 0), false);
    std::cout << "  ";
    show(cellOf(2, 2, 0, 0), true);
    std::cout << "\n";
    // The five tenses are split into three and two to keep to three columns a row.
    block("Indicative", 4, {1, 2, 3}, {"Present", "Imperfect", "Preterite"});
    std::cout << "\n";
    block("", 4, {4, 5}, {"Future", "Conditional"});
    block("Subjunctive", 5, {1, 2}, {"Present", "Imperfect"});
    block("Imperative", 3, {1}, {"Present"});
    return 0;
}

// Writes one row for each verb, slot, form and gender, in the order of the catalogue. Rows gather
// in a buffer that is emptied as it fills, and conjugation files are kept for reuse up to a fixed
// size.
int Export(const Args& args) {
    Allow(args, {"--imperative-pronouns", "--data"});
    if (!args.Positional.empty()) {
        throw UsageError{"export takes no verb"};
    }
    bool useImpPron = Flag(args, "--imperative-pronouns");
    EnterData(args);
    TVerbs verbs;
    int count = 0;
    ReadVerbs(verbs, count);

    // Row by row, so that huge data never sit in memory as one output.
    std::string out = "infinitive\tmood\ttense\tform\tnumber\tperson\tgender\traw\tanswer\n";
    // Writes the buffer with its exact length and empties it, so the same string serves for the
    // next rows.
    auto flush = [&] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    // The catalogue switches models all the time; each file is read once as long as the
    // files read stay small together, so a huge one is not read again at every switch.
    constexpr std::size_t CacheBudget = 32 * 1024 * 1024;
    // Keyed by the infinitive of the model, since verbs that share a model share its file.
    std::map<std::string, ConjReader> readers;
    std::size_t cached = 0;
    for (int k = 0; k < count; ++k) {
        const TVerb& verb = verbs[k];
        // An entry without an infinitive has no forms to export.
        if (verb.Infinitive.empty()) {
            continue;
        }
        TVerb model = GetModelVerb(verbs, count, verb);
        ConjReader reader;
        if (auto it = readers.find(model.Infinitive); it != readers.end()) {
            reader = it->second;
        } else {
            reader = LoadConjFile(model.Infinitive);
            // The warning belongs to loading, so verbs that find their model in the map do not
            // repeat it. A model without a name has no file to warn about.
            if (!model.Infinitive.empty()) {
                WarnUnreadConjFile(model, *reader);
            }
            // A file that does not fit is still used for this verb but not kept. With 30 MiB
            // cached, one of 3 MiB is left out, while a later one of 1 MiB still goes in.
            if (cached + reader->TextSize() <= CacheBudget) {
                readers.emplace(model.Infinitive, reader);
                cached += reader->TextSize();
            }
        }
        const TStems stems = StemsOf(verb, model);
        for (const TSlot& slot : AllSlots()) {
            // Looked up once for each slot, as the stored text is the same for both forms and both
            // genders. It is a view, so reader has to stay in place until the slot is done.
            const std::string_view stored = reader->Value(slot.Section, slot.Key, "");
            // FormKinds and Genders are used from index 1 to 2, which gives four rows for each
            // slot.
            for (int f = 1; f <= 2; ++f) {
                for (int g = 1; g <= 2; ++g) {
                    std::string raw =
                        ConjugateStored(stems, slot, FormKinds[f], Genders[g], useImpPron, stored);
                    // These seven fields, then raw and the answer, make the nine columns of the
                    // header; a change of order here needs the same change there.
                    for (std::string_view field :
                         {std::string_view(verb.Infinitive), slot.Mood, slot.Tense, FormKinds[f],
                          slot.Number, slot.Person, Genders[g]}) {
                        out += field;
                        out += '\t';
                    }
                    out += raw;
                    out += '\t';
                    // raw is given away here, so it has to be appended before this line.
                    out += StripMarkers(std::move(raw));
                    out += '\n';
                    // Tested after each row, so the buffer passes 64 KiB by no more than the row
                    // just added.
                    if (out.size() >= 64 * 1024) {
                        flush();
                    }
                }
            }
        }
    }
    flush();
    // The error mark of stdout stays set once a write has failed, so a failure in an earlier flush
    // still gives exit code 1.
    return std::ferror(stdout) ? 1 : 0;
}

// Prints each problem as the check finds it, then their number, with exit code 1. Only when there
// is none does it read the catalogue again for the counts of the closing line.
int Check(const Args& args) {
    Allow(args, {"--data"});
    if (!args.Positional.empty()) {
        throw UsageError{"check takes no verb"};
    }
    EnterData(args);
    std::size_t found =
        CheckData(".", [](const TDataIssue& issue) { std::cout << FormatIssue(issue) << "\n"; });
    if (found > 0) {
        std::cout << found << " problem" << (found == 1 ? "" : "s") << " found\n";
        return 1;
    }
    TVerbs verbs;
    int count = 0;
    ReadVerbs(verbs, count);
    // A set, so that a model shared by several verbs counts once: three verbs on two models give
    // 2.
    std::set<std::string> models;
    for (int k = 0; k < count; ++k) {
        models.insert(GetModelVerb(verbs, count, verbs[k]).Infinitive);
    }
    std::cout << "data clean: " << count << " verbs, " << models.size() << " conjugation files and "
              << HelpFileNames.size() << " help texts checked\n";
    return 0;
}

// A whole number of at least `least` given to an option.
long long WholeNumber(const Args& args, const std::string& name, long long least) {
    // at throws when the option is missing, so callers look for it first.
    const std::string& text = args.Options.at(name);
    std::size_t used = 0;
    long long n = -1;
    try {
        n = std::stoll(text, &used);
    } catch (const std::exception&) {
        // Text without digits and a number out of range both make stoll throw; a count of 0 then
        // fails the test below.
        used = 0;
    }
    // used shows where stoll stopped: "12x" gives 2 of 3 characters and is refused. A leading plus
    // sign or space would pass stoll, so the first character is tested as well.
    if (text.empty() || used != text.size() || n < least || text[0] == '+' || text[0] == ' ') {
        throw UsageError{name + " takes a whole number of at least " + std::to_string(least)};
    }
    return n;
}

int Drill(const Args& args) {
    Allow(args, {"--questions", "--due", "--history", "--seed", "--data"});
    if (!args.Positional.empty()) {
        throw UsageError{"drill takes no verb"};
    }
    TDrillArgs drill;
    drill.History = Flag(args, "--history");
    drill.Due = Flag(args, "--due");
    // Tested before any file is touched, so the mistake leaves no trace.
    if (drill.Due && !drill.History) {
        throw UsageError{"--due draws on the history: give --history too"};
    }
    if (args.Options.count("--questions")) {
        // Capped before the cast, so that a huge number cannot overflow the int: 5000000 becomes
        // 1000000.
        drill.Questions =
            static_cast<int>(std::min<long long>(WholeNumber(args, "--questions", 1), 1000000));
    }
    if (args.Options.count("--seed")) {
        drill.Seed = static_cast<std::uint64_t>(WholeNumber(args, "--seed", 0));
    }
    drill.HistoryFile = HistoryFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // One redirected end is enough to turn this off; RunDrill then writes each answer it reads
    // after the prompt, so the output holds the whole exchange.
    drill.OnScreen = isatty(fileno(stdin)) && isatty(fileno(stdout));
    EnterData(args);
    return RunDrill(drill, std::cin, std::cout, std::cerr);
}

// Does not call EnterData: the summary, the CSV and the check work from the history file alone, so
// the command runs without a data folder.
int History(const Args& args) {
    Allow(args, {"--csv", "--check", "--since"});
    if (!args.Positional.empty()) {
        throw UsageError{"history takes no verb"};
    }
    THistoryArgs history;
    history.Csv = Flag(args, "--csv");
    history.Check = Flag(args, "--check");
    if (history.Csv && history.Check) {
        throw UsageError{"--csv and --check do not go together"};
    }
    if (auto it = args.Options.find("--since"); it != args.Options.end()) {
        history.Since = ParseLocalDate(it->second);
        // Covers a date that could not be read and a date given with --check; the message for
        // --check wins when both apply.
        if (!history.Since || history.Check) {
            throw UsageError{history.Check ? "--since does not go with --check"
                                           : "--since takes a date as YYYY-MM-DD"};
        }
        history.SinceText = it->second;
    }
    history.HistoryFile = HistoryFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // One reading of the clock serves the whole summary.
    history.Now = CliNow();
    return RunHistory(history, std::cout, std::cerr);
}

#ifdef QUILLORA_SPEECH
// Speaks a text, or writes it as a WAV file, which needs no sound device.
int Say(const Args& args, int argc, char** argv) {
    Allow(args, {"--voice", "--wav", "--slow"});
    if (args.Positional.size() != 1) {
        throw UsageError{"say takes one text; quote a text of several words"};
    }
    const std::string& text = args.Positional.front();
    speech::Voice voice = speech::Voice::Spain;
    if (auto it = args.Options.find("--voice"); it != args.Options.end()) {
        const auto chosen = speech::VoiceFromName(it->second);
        if (!chosen) {
            throw UsageError{"--voice takes es or es-419"};
        }
        voice = *chosen;
    }
    const bool slow = Flag(args, "--slow");
    // Writing a file returns from this branch before a Qt application is made, so it needs neither
    // an event loop nor a player.
    if (auto it = args.Options.find("--wav"); it != args.Options.end()) {
        if (it->second.empty()) {
            throw UsageError{"--wav needs a file"};
        }
        speech::Synthesizer synth;
        speech::TSpeechAudio audio;
        std::string error = synth.Synthesize(text, voice, slow, audio);
        // An empty text means success. The file is written only after the synthesis worked, so the
        // first error is the one reported.
        if (error.empty()) {
            error = speech::WriteWav(it->second, audio);
        }
        if (!error.empty()) {
            std::cerr << "quillora-cli: " << error << "\n";
            return 1;
        }
        return 0;
    }
    int rc = 0;
    {
        // The block makes service and then app end before the process is left below. app keeps
        // references to argc and argv, which main holds until the end.
        QCoreApplication app(argc, argv);
        speech::SpeechService service;
        // Asked before speaking, so a machine that cannot play gets a hint at --wav instead of
        // waiting in the event loop.
        if (const QString why = service.Unavailable(voice); !why.isEmpty()) {
            std::cerr << "quillora-cli: cannot play the speech: " << why.toStdString()
                      << "\nWith --wav FILE it is written to a file instead.\n";
            return 1;
        }
        // Finished and Failed are what ends the event loop, with 0 or 1 as the exit code. They are
        // connected before Say, so that no signal comes without a receiver.
        QObject::connect(&service, &speech::SpeechService::Finished, &app, [&app] { app.exit(0); });
        QObject::connect(&service, &speech::SpeechService::Failed, &app,
                         [&app](const QString& why) {
                             std::cerr << "quillora-cli: " << why.toStdString() << "\n";
                             app.exit(1);
                         });
        service.Say(QString::fromStdString(text), voice, slow);
        rc = app.exec();
    }
    // Qt Multimedia 6.4 frees its PulseAudio context at exit without holding the lock of
    // the main loop that still reads from the server, and a late message then aborts the
    // process. Everything of ours has ended here, so the library destructors are skipped.
    std::fflush(nullptr);
    // _Exit does not flush the C streams either, which is why the flush stands right before it.
    std::_Exit(rc);
}
#endif

} // namespace

#ifdef _WIN32
// The arguments as UTF-8, as every other text of the program: the narrow argv of Windows
// is in the ANSI code page, which cannot hold every folder name.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> args;
    int count = 0;
    // Null on failure: the loop then does not run, the list stays empty, and main keeps the argv
    // it was given.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i) {
        // With a length of -1 the count includes the closing zero: "año" is 4 bytes in UTF-8, so n
        // is 5 and the string gets 4. A failed conversion gives 0 and an empty argument, which
        // keeps the later ones in their places.
        int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(n > 0 ? static_cast<std::size_t>(n - 1) : 0, '\0');
        if (n > 1) {
            // Writes n bytes, the last of them the zero that falls on the string's own terminator.
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
        }
        args.push_back(std::move(arg));
    }
    // The list and its texts are one block, freed by this single call.
    LocalFree(wide);
    return args;
}
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // utf8Args owns the texts and utf8Argv only points into them, so both stand outside the try
    // block and the strings must not change after the pointers are taken.
    std::vector<std::string> utf8Args = Utf8Arguments();
    std::vector<char*> utf8Argv;
    for (std::string& a : utf8Args) {
        utf8Argv.push_back(a.data());
    }
    if (!utf8Argv.empty()) {
        argc = static_cast<int>(utf8Argv.size());
        argv = utf8Argv.data();
    }
#endif
    try {
        Args args = Parse(argc, argv);
        // --version counts only without a command; after one, it is an option that the command's
        // Allow refuses.
        if (args.Command.empty() && args.Options.count("--version")) {
            std::cout << "quillora-cli " << ProgramVersion << "\n";
            return 0;
        }
        if (args.Command == "table") {
            return Table(args);
        }
        if (args.Command == "export") {
            return Export(args);
        }
        if (args.Command == "check") {
            return Check(args);
        }
        if (args.Command == "drill") {
            return Drill(args);
        }
        if (args.Command == "history") {
            return History(args);
        }
        if (args.Command == "say") {
#ifdef QUILLORA_SPEECH
            return Say(args, argc, argv);
#else
            std::cerr << "quillora-cli: this build has no speech\n";
            return 1;
#endif
        }
        if (args.Command == "help" || args.Options.count("--help")) {
            std::cout << Usage;
            return 0;
        }
        throw UsageError{args.Command.empty() ? "no command given"
                                              : "unknown command " + args.Command};
    } catch (const UsageError& e) {
        // A wrong command line gives 2 and the usage; the other handlers give 1, so that a script
        // can tell a mistake in the call from a failure of the work.
        std::cerr << Program << e.Text << "\n" << Usage;
        return 2;
    } catch (const InOutError& e) {
        // The folder is named because File may be relative, and the data could have been found in
        // one of several places.
        std::cerr << Program << e.File << ": " << (e.Missing ? "File not found" : e.Reason)
                  << " (data folder " << DataFolder() << ")\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        // Has to stand before the handler for std::exception, its base class, which would
        // otherwise take it and lose the folder in path1.
        std::cerr << Program << "cannot use the data folder " << PathToUtf8(e.path1()) << ": "
                  << e.code().message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << Program << e.what() << "\n";
        return 1;
    }
}
