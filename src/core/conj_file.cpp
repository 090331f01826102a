/*
 * Finds the model whose stored forms serve a verb and reads that model's file. TOpenConjFile::Open
 * loads through LoadConjFile, which checks the name before any file is touched.
 */
#include "conj_file.h"

#include "data_file.h"
#include "rules.h"

namespace quil {

TVerb GetModelVerb(const TVerbs& Verbs, int Count, const TVerb& Verb) {
    std::string_view model;
    const TVerbClass c = Verb.Class();
    if (IsRegularClass(c)) {
        model = RegularModel;
    } else if (c == TVerbClass::Irregular) {
        model = Verb.Infinitive;
    } else if (IsSemiIrregularClass(c)) {
        if (const TEndingModel* ending = EndingModelOf(Verb.Infinitive)) {
            model = ending->Model;
        }
    }
    // Still empty for a class without a model, or when no ending model fits the infinitive.
    if (model.empty()) {
        return EmptyVerb;
    }
    return FindVerb(model, Verbs, Count);
}

std::filesystem::path ConjFilePath(const std::filesystem::path& Folder,
                                   std::string_view infinitive) {
    return Folder / "verbs" / PathFromUtf8(std::string(infinitive) + ".ini");
}

bool IsSafeModelName(std::string_view infinitive) {
    // The explicit length 3 makes the NUL part of the set; without it the view would end before
    // it.
    return infinitive.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           infinitive != "..";
}

ConjReader LoadConjFile(const std::filesystem::path& Folder, std::string_view infinitive) {
    if (!IsSafeModelName(infinitive)) {
        return std::make_shared<const IniFile>();
    }
    return std::make_shared<const IniFile>(
        IniFile::FromFile(PathToUtf8(ConjFilePath(Folder, infinitive))));
}

void TOpenConjFile::Open(const std::filesystem::path& Folder, const TVerb& Model) {
    std::filesystem::path path = ConjFilePath(Folder, Model.Infinitive);
    // A missing file also leaves a reader that is not null, so it is not looked for again until
    // the path changes.
    if (File && path == Path) {
        return;
    }
    File = LoadConjFile(Folder, Model.Infinitive);
    Path = std::move(path);
}

const IniFile& ReaderOrEmpty(const ConjReader& Reader) {
    static const IniFile empty;
    return Reader ? *Reader : empty;
}

} // namespace quil
