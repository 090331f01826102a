#include "datacheck.h"

#include "conj_file.h"
#include "conjugate.h"
#include "data_file.h"
#include "datacheck_text.h"
#include "ini_file.h"
#include "stored_form.h"
#include "table.h"
#include "verbs.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace quil {
namespace {

// Whether a stored value holds anything but markers; a value that does not can give no
// form, so the engine need not derive it (which matters for huge values).
bool MayHoldForm(const IniFile& ini, const TSlot& slot) {
    long s = ini.FindSection(slot.Section);
    const IniFile::Entry* e =
        s < 0 ? nullptr : ini.FindEntry(static_cast<std::size_t>(s), slot.Key);
    return e && e->Value != NotAvailable &&
           e->Value.find_first_not_of("-$#*+,") != std::string_view::npos;
}

// Whether any slot of the verb gives a form that a question could ask.
bool GivesAnyForm(const TVerb& verb, const TVerb& model, const IniFile& ini) {
    for (const TSlot& slot : AllSlots()) {
        if (IsImperativeFirstSingular(slot) || !MayHoldForm(ini, slot)) {
            continue;
        }
        for (const TForm f : AllForms) {
            std::string answer =
                StripMarkers(Conjugate(verb, model, slot, f, TGender::Masculine, false, ini));
            if (HoldsForm(answer)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

namespace {

// The conjugation files of the catalogue's verbs: each model file read once, checked,
// and used for the verbs that rely on it.
void CheckVerbFiles(const std::filesystem::path& base, std::string catalogue, TIssueOut& out) {
    TVerbs verbs;
    int count = 0;
    ReadVerbsText(catalogue, verbs, count);
    catalogue = std::string(); // not held while the model files are read

    struct TModelUse {
        TVerb Model;
        std::vector<int> Entries; // 0-based catalogue entries
    };
    std::vector<TModelUse> uses;
    for (int k = 0; k < count; ++k) {
        if (verbs[k].Infinitive.empty()) {
            continue;
        }
        TVerb model = GetModelVerb(verbs, count, verbs[k]);
        auto it = std::find_if(uses.begin(), uses.end(), [&](const TModelUse& u) {
            return u.Model.Infinitive == model.Infinitive;
        });
        if (it == uses.end()) {
            uses.push_back({model, {}});
            it = uses.end() - 1;
        }
        it->Entries.push_back(k);
    }
    for (const TModelUse& use : uses) {
        const std::string& name = use.Model.Infinitive;
        const TVerb& first = verbs[use.Entries.front()];
        std::string file = "verbs/" + name + ".ini";
        IniFile ini;
        if (!IsSafeModelName(name)) {
            out({CatalogueFileName, use.Entries.front() + 1,
                 "no conjugation file " + file + " for '" + first.Infinitive + "'"});
        } else {
            std::string text;
            const TFileRead read = ReadDataFile(PathToUtf8(base / PathFromUtf8(file)), text);
            if (read.Ok()) {
                CheckConjText(file, text, name, out.AsSink());
                ini = IniFile::FromText(text);
            } else if (read.Status != FileStatus::Missing) {
                // The program reads it as empty, as a missing file.
                out({file, 0, read.Reason + ": read as empty"});
            } else if (!name.empty()) {
                out({CatalogueFileName, use.Entries.front() + 1,
                     "no conjugation file " + file + " for '" + first.Infinitive + "'"});
            }
        }
        for (int k : use.Entries) {
            if (!GivesAnyForm(verbs[k], use.Model, ini)) {
                out({CatalogueFileName, k + 1,
                     "'" + verbs[k].Infinitive + "' gives no form: it is never asked"});
            }
        }
    }
}

// The help texts, as the help window reads them.
void CheckHelpFiles(const std::filesystem::path& base, TIssueOut& out) {
    for (const char* file : HelpFileNames) {
        std::string bytes;
        const TFileRead read = ReadDataFile(PathToUtf8(base / PathFromUtf8(file)), bytes);
        if (read.Ok()) {
            CheckHelpText(file, bytes, out.AsSink());
        } else if (read.Status == FileStatus::Missing) {
            out({file, 0, "File not found"});
        } else {
            out({file, 0, read.Reason + ": the help window cannot show it"});
        }
    }
}

} // namespace

std::size_t CheckData(const std::string& dir, const IssueSink& sink) {
    namespace fs = std::filesystem;
    TIssueOut out(sink);
    const fs::path base = PathFromUtf8(dir);
    std::string catalogue;
    const TFileRead read = ReadDataFile(PathToUtf8(base / CatalogueFileName), catalogue);
    if (!read.Ok()) {
        out({CatalogueFileName, 0,
             read.Status == FileStatus::Missing ? std::string("File not found") : read.Reason});
        return out.Count();
    }
    CheckCatalogueText(CatalogueFileName, catalogue, out.AsSink());
    CheckVerbFiles(base, std::move(catalogue), out);
    CheckHelpFiles(base, out);
    return out.Count();
}

std::vector<TDataIssue> CheckData(const std::string& dir) {
    std::vector<TDataIssue> issues;
    CheckData(dir, [&](const TDataIssue& issue) { issues.push_back(issue); });
    return issues;
}

} // namespace quil
