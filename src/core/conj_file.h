// Model verbs and the conjugation files of a data folder.
#pragma once

#include "ini_file.h"
#include "verbs.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace quil {

// Shared and read-only, so that a holder such as the table window keeps its file
// readable after the exercise has opened another model's.
using ConjReader = std::shared_ptr<const IniFile>;

// The verb whose stored forms serve Verb: "amar" for "R" and "T", the verb itself for
// "I", the ending model for "S"/"s"; EmptyVerb when there is none.
TVerb GetModelVerb(const TVerbs& Verbs, int Count, const TVerb& Verb);

// Folder/verbs/<infinitive>.ini.
std::filesystem::path ConjFilePath(const std::filesystem::path& Folder,
                                   std::string_view infinitive);

// A model name from the data may not lead outside the verbs folder.
bool IsSafeModelName(std::string_view infinitive);

// The reader of a model's file in Folder. A missing file, or a name that would leave the
// verbs folder, gives an empty reader.
ConjReader LoadConjFile(const std::filesystem::path& Folder, std::string_view infinitive);

// One conjugation file held open, as the exercise holds the file of its last question:
// opening the same file again keeps the loaded one.
struct TOpenConjFile {
    ConjReader File;            // null while none is open
    std::filesystem::path Path; // the file it was read from

    void Open(const std::filesystem::path& Folder, const TVerb& Model);
};

// The file a reader holds, or an empty one when it holds none: a missing file reads as empty.
const IniFile& ReaderOrEmpty(const ConjReader& Reader);

} // namespace quil
