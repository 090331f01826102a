// quillora-cli export: every form of every verb, one per line, tab-separated.
#include "commands.h"
#include "conj_file.h"
#include "conj_warning.h"
#include "conjugate.h"
#include "display.h"
#include "grammar.h"
#include "table.h"
#include "verbs.h"

#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace quil::cli {
namespace {

struct ExportArgs {
    bool ImperativePronouns = false;
};

// Row by row, written out now and then, so that huge data never sit in memory as one
// output.
void FlushRows(std::string& rows, std::ostream& out, std::size_t atLeast) {
    if (rows.size() >= atLeast) {
        out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
        rows.clear();
    }
}

// The catalogue switches models all the time; each file is read once as long as the
// files read stay small together, so that a huge one is not read again at every switch.
class ConjFileCache {
public:
    ConjFileCache(std::filesystem::path folder, std::ostream& err)
        : folder_(std::move(folder)), err_(err) {}

    ConjReader For(const TVerb& model) {
        if (auto it = readers_.find(model.Infinitive); it != readers_.end()) {
            return it->second;
        }
        ConjReader reader = LoadConjFile(folder_, model.Infinitive);
        if (!model.Infinitive.empty()) {
            WarnUnreadConjFile(model, *reader, err_);
        }
        if (cached_ + reader->TextSize() <= Budget) {
            readers_.emplace(model.Infinitive, reader);
            cached_ += reader->TextSize();
        }
        return reader;
    }

private:
    static constexpr std::size_t Budget = 32 * 1024 * 1024;
    std::filesystem::path folder_;
    std::ostream& err_;
    std::map<std::string, ConjReader> readers_;
    std::size_t cached_ = 0;
};

// The 51 slots of one verb in both forms and both genders.
void WriteVerb(const TVerb& verb, const TVerb& model, const IniFile& conj, bool useImpPron,
               std::string& rows, std::ostream& out) {
    const TStems stems = StemsOf(verb, model);
    for (const TSlot& slot : AllSlots()) {
        const std::string_view stored = conj.Value(slot.Section, slot.Key, "");
        for (const TForm f : AllForms) {
            for (const TGender g : AllGenders) {
                std::string raw = ConjugateStored(stems, slot, f, g, useImpPron, stored);
                for (std::string_view field :
                     {std::string_view(verb.Infinitive), slot.MoodTerm(), slot.TenseTerm(), Term(f),
                      slot.NumberTerm(), slot.PersonTerm(), Term(g)}) {
                    rows += field;
                    rows += '\t';
                }
                rows += raw;
                rows += '\t';
                rows += StripMarkers(std::move(raw));
                rows += '\n';
                FlushRows(rows, out, 64 * 1024);
            }
        }
    }
}

int RunExport(const ExportArgs& args, const std::filesystem::path& data, std::ostream& out,
              std::ostream& err) {
    TVerbs verbs;
    int count = 0;
    ReadVerbs(data, verbs, count);
    std::string rows = "infinitive\tmood\ttense\tform\tnumber\tperson\tgender\traw\tanswer\n";
    ConjFileCache conjFiles(data, err);
    for (int k = 0; k < count; ++k) {
        const TVerb& verb = verbs[k];
        if (verb.Infinitive.empty()) {
            continue;
        }
        const TVerb model = GetModelVerb(verbs, count, verb);
        WriteVerb(verb, model, *conjFiles.For(model), args.ImperativePronouns, rows, out);
    }
    FlushRows(rows, out, 0);
    out.flush();
    return out ? 0 : 1;
}

} // namespace

void AddExport(TCommandLine& commandLine) {
    auto command = commandLine.Add<ExportArgs>(
        {.Name = "export",
         .Help = "Print every form of every verb, one per line, tab-separated, with a header\n"
                 "line: the slot, the stored form with its marks and the answer as the\n"
                 "exercise expects it.",
         .Synopsis = {"[--imperative-pronouns] [--data DIR]"},
         .WrongArguments = "export takes no verb"},
        RunExport);
    command.Parser.add_flag("--imperative-pronouns", command.Values.ImperativePronouns,
                            "The pronouns in the imperative too");
}

} // namespace quil::cli
