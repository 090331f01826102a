#include "conj_file.h"

namespace quil {

ConjReader ConjFile;
std::string ConjFileName;

TVerb GetModelVerb(const TVerbs& Verbs, int Count, const TVerb& Verb) {
    std::string model;
    char c = Verb.VerbClass;
    if (c == 'T' || c == 'R') {
        model = "amar";
    } else if (c == 'I') {
        model = Verb.Infinitive;
    } else if (c == 'S' || c == 's') {
        const std::string& inf = Verb.Infinitive;
        std::string_view ending =
            inf.size() >= 3 ? std::string_view(inf).substr(inf.size() - 3) : std::string_view();
        if (ending == "car") {
            model = "explicar";
        } else if (ending == "gar") {
            model = "obligar";
        } else if (ending == "zar") {
            model = "comenzar";
        } else if (ending == "uar") {
            model = "continuar";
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

} // namespace quil
