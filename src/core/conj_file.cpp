#include "conj_file.h"

#include "rules.h"

namespace quil {

ConjReader ConjFile;
std::string ConjFileName;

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
    if (model.empty()) {
        return EmptyVerb;
    }
    return FindVerb(model, Verbs, Count);
}

std::string ConjFilePath(std::string_view infinitive) {
    std::string path = "./verbs/" + std::string(infinitive) + ".ini";
#ifdef _WIN32
    for (char& ch : path) {
        if (ch == '/') {
            ch = '\\';
        }
    }
#endif
    return path;
}

bool IsSafeModelName(std::string_view infinitive) {
    return infinitive.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           infinitive != "..";
}

ConjReader LoadConjFile(std::string_view infinitive) {
    if (!IsSafeModelName(infinitive)) {
        return std::make_shared<const IniFile>();
    }
    return std::make_shared<const IniFile>(IniFile::FromFile(ConjFilePath(infinitive)));
}

void OpenConjFile(const TVerb& Model, ConjReader& File, std::string& FileName) {
    std::string path = ConjFilePath(Model.Infinitive);
    if (File && path == FileName) {
        return;
    }
    File = LoadConjFile(Model.Infinitive);
    FileName = std::move(path);
}

void OpenConjFile(const TVerb& Model) {
    OpenConjFile(Model, ConjFile, ConjFileName);
}

const IniFile& ReaderOrEmpty(const ConjReader& Reader) {
    static const IniFile empty;
    return Reader ? *Reader : empty;
}

} // namespace quil
