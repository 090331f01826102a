// quillora-cli table VERB: the conjugation table as the program's table window shows it.
#include "commands.h"
#include "conj_file.h"
#include "conj_warning.h"
#include "display.h"
#include "table.h"
#include "utf8.h"
#include "verbs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>


namespace quil::cli {
namespace {

// Separators and Color stay as the words typed; OptionsOf and UsesColor turn them into settings.
struct TableArgs {
    std::string Verb;
    bool Negative = false;
    bool Feminine = false;
    bool ImperativePronouns = false;
    std::string Separators = "both";
    std::string Color = "auto";
};

// Pads to a width counted in characters, not bytes.
std::string Pad(const std::string& s, std::size_t width) {
    // "canción" has 7 characters in 8 bytes: padded to 10 it gets 3 spaces, where a byte count
    // would give 2 and shift the column.
    std::size_t len = utf8::Length(s);
    return len >= width ? s : s + std::string(width - len, ' ');
}

// Wraps the text in a 24-bit colour sequence and a reset; red 255, green 0, blue 0 gives
// "38;2;255;0;0". The sequences take no room on the screen but do count as characters, so widths
// must be measured on the plain text, as Show does.
std::string Colored(const std::string& text, TColor color, bool ansi) {
    if (!ansi || color == clDefault) {
        return text;
    }
    return "\x1b[38;2;" + std::to_string(RedOf(color)) + ";" + std::to_string(GreenOf(color)) +
           ";" + std::to_string(BlueOf(color)) + "m" + text + "\x1b[0m";
}

// The cells in columns as wide as the widest form.
class TablePrinter {
public:
    TablePrinter(std::vector<TConjCell> cells, bool ansi, std::ostream& out)
        : cells_(std::move(cells)), ansi_(ansi), out_(out) {
        // Reads the member, not the parameter, which has been moved from by now.
        for (const TConjCell& c : cells_) {
            width_ = std::max(width_, utf8::Length(c.Shown));
        }
        // Columns fit the forms, but a runaway value must not pad every cell to its size.
        width_ = std::clamp<std::size_t>(width_, 15, 40) + 3;
    }

    // These three cells have no person or number, so CellOf is asked with its default arguments,
    // and a cell is found only if its slot holds those same zero values.
    void NonFinite() {
        out_ << "  " << Pad("Infinitive", width_) << "  " << Pad("Gerund", width_) << "  "
             << "Past participle\n";
        out_ << "  ";
        Show(CellOf(TMood::Infinitive, TTense::Infinitive), false);
        out_ << "  ";
        Show(CellOf(TMood::Participle, TTense::Gerund), false);
        out_ << "  ";
        Show(CellOf(TMood::Participle, TTense::PastParticiple), true);
        out_ << "\n";
    }

    // A block of up to three tenses side by side, six persons each.
    void Block(const std::string& heading, TMood mood, const std::vector<TTense>& tenses,
               const std::vector<std::string>& labels) {
        // An empty heading leaves out the blank line as well, so a block that continues the one
        // above needs its own separator from the caller.
        if (!heading.empty()) {
            out_ << "\n" << heading << "\n";
        }
        // The last label is not padded, which keeps spaces off the end of the line; Show does the
        // same for the last cell.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            out_ << "  " << (i + 1 < labels.size() ? Pad(labels[i], width_) : labels[i]);
        }
        out_ << "\n";
        for (const TNumber n : AllNumbers) {
            for (const TPerson p : AllPersons) {
                // One printed row is one person across all the tenses. A missing cell still takes
                // its column's width, so the tenses after it stay in line.
                for (std::size_t i = 0; i < tenses.size(); ++i) {
                    out_ << "  ";
                    Show(CellOf(mood, tenses[i], n, p), i + 1 == tenses.size());
                }
                out_ << "\n";
            }
        }
    }

private:
    // Searches from the front and gives the first match, or null when no cell has that slot. The
    // pointer leads into cells_, which does not change after the constructor.
    const TConjCell* CellOf(TMood mood, TTense tense, TNumber number = {},
                            TPerson person = {}) const {
        for (const TConjCell& c : cells_) {
            if (c.Slot.Mood == mood && c.Slot.Tense == tense && c.Slot.Number == number &&
                c.Slot.Person == person) {
                return &c;
            }
        }
        return nullptr;
    }

    void Show(const TConjCell* c, bool last) {
        std::string text = c ? c->Shown : "";
        out_ << Colored(text, c ? c->Color : clDefault, ansi_);
        if (!last) {
            // Lengths are unsigned, so the smaller of the two is subtracted: "hablo" in a width of
            // 18 gets 13 spaces, while a form of 50 in a width of 43 gets none instead of a huge
            // wrapped count.
            out_ << std::string(width_ - std::min(width_, utf8::Length(text)), ' ');
        }
    }

    std::vector<TConjCell> cells_;
    bool ansi_;
    std::ostream& out_;
    std::size_t width_ = 0;
};

// "both" matches neither branch and keeps the separator defaults of TTableOptions.
TTableOptions OptionsOf(const TableArgs& args) {
    TTableOptions options;
    options.UseImpPron = args.ImperativePronouns;
    if (args.Separators == "suffix") {
        options.Sep2 = false;
    } else if (args.Separators == "none") {
        options.Sep = options.Sep2 = false;
    }
    return options;
}

// Colours only for a learner's terminal, unless asked.
bool UsesColor(const std::string& color, const std::ostream& out) {
    if (color == "auto") {
        // The terminal test looks at stdout, so it says something only when out is std::cout
        // itself; any other stream gets plain text. NO_COLOR counts as soon as it exists, even
        // with an empty value.
        return &out == &std::cout && IsTerminal(stdout) && std::getenv("NO_COLOR") == nullptr;
    }
    return color == "always";
}

// The verb is checked before anything goes to out, so a refused verb leaves only a message on err
// and the exit code 1.
int RunTable(const TableArgs& args, const std::filesystem::path& data, std::ostream& out,
             std::ostream& err) {
    const TForm form = args.Negative ? TForm::Negative : TForm::Affirmative;
    const TGender gender = args.Feminine ? TGender::Feminine : TGender::Masculine;
    TVerbs verbs;
    int count = 0;
    ReadVerbs(data, verbs, count);
    TVerb verb;
    TVerb model;
    if (auto refusal = CheckTableVerb(args.Verb, verbs, count, verb, model)) {
        err << Program << refusal->Text << "\n";
        return 1;
    }
    // The file is looked up by the model's infinitive, not by that of the verb asked for.
    const ConjReader conj = LoadConjFile(data, model.Infinitive);
    WarnUnreadConjFile(model, *conj, err);
    TablePrinter table(ConjTableCells(verb, model, form, gender, OptionsOf(args), *conj),
                       UsesColor(args.Color, out), out);
    out << ConjTableTitle(verb.Infinitive, form, gender) << "\n\n";
    table.NonFinite();
    using T = TTense;
    table.Block("Indicative", TMood::Indicative, {T::Present, T::Imperfect, T::Preterite},
                {"Present", "Imperfect", "Preterite"});
    // Stands in for the heading that the next call leaves empty: the five indicative tenses are
    // split into three and two under one heading.
    out << "\n";
    table.Block("", TMood::Indicative, {T::Future, T::Conditional}, {"Future", "Conditional"});
    table.Block("Subjunctive", TMood::Subjunctive, {T::Present, T::Imperfect},
                {"Present", "Imperfect"});
    table.Block("Imperative", TMood::Imperative, {T::Imperative}, {"Present"});
    return 0;
}

} // namespace

void AddTable(TCommandLine& commandLine) {
    auto command = commandLine.Add<TableArgs>(
        {.Name = "table",
         .Help = "Print the conjugation table of VERB as the program's table window shows it.",
         .Synopsis = {"VERB [--negative] [--feminine] [--imperative-pronouns]",
                      "[--separators=both|suffix|none] [--color=auto|always|never]",
                      "[--data DIR]"},
         .WrongArguments = "table takes one verb"},
        RunTable);
    CLI::App& parser = command.Parser;
    TableArgs& args = command.Values;
    parser.add_option("VERB", args.Verb, "A verb of the catalogue, such as hablar")
        ->required()
        ->type_name("");
    parser.add_flag("--negative", args.Negative, "The negative forms");
    parser.add_flag("--feminine", args.Feminine, "The feminine pronouns");
    parser.add_flag("--imperative-pronouns", args.ImperativePronouns,
                    "The pronouns in the imperative too");
    // The words listed here must match those tested in OptionsOf; one added only here would act
    // like "both".
    commandLine.AddValue(
        parser, "--separators", args.Separators,
        "Set apart the stem and the ending (both, the\n"
        "default), only the ending, or nothing",
        {{}, {"both", "suffix", "none"}, "--separators takes both, suffix or none"});
    // UsesColor tests for "auto" and "always" alone, so every other word means no colour.
    commandLine.AddValue(parser, "--color", args.Color,
                         "Colour irregular forms by kind; auto, the\n"
                         "default, colours a terminal unless NO_COLOR is set",
                         {{}, {"auto", "always", "never"}, "--color takes auto, always or never"});
}

} // namespace quil::cli
