// Model verbs and the one open conjugation file.
#pragma once

#include "ini_file.h"
#include "verbs.h"

#include <memory>
#include <string>

namespace quil {

// Shared and read-only, so that a holder such as the table window keeps its file
// readable after the exercise has opened another model's.
using ConjReader = std::shared_ptr<const IniFile>;

// The open conjugation file and the path it was read from ("" while none is open).
extern ConjReader ConjFile;
extern std::string ConjFileName;

// The verb whose stored forms serve Verb: "amar" for "R" and "T", the verb itself for
// "I", the ending model for "S"/"s"; EmptyVerb when there is none.
TVerb GetModelVerb(const TVerbs& Verbs, int Count, const TVerb& Verb);

// "./verbs/" + infinitive + ".ini" with the platform's directory separators.
std::string ConjFilePath(std::string_view infinitive);

// A model name from the data may not lead outside ./verbs/.
bool IsSafeModelName(std::string_view infinitive);

// Makes the model's file the open one; the same path again keeps the loaded file.
// A missing file, or a name that would leave ./verbs/, gives an empty reader.
void OpenConjFile(const TVerb& Model);

// The same for a holder of its own open file, such as the exercise.
void OpenConjFile(const TVerb& Model, ConjReader& File, std::string& FileName);

// The reader for a model without touching the open file (used by the data checks).
ConjReader LoadConjFile(std::string_view infinitive);

// The file a reader holds, or an empty one when it holds none: a missing file reads as empty.
const IniFile& ReaderOrEmpty(const ConjReader& Reader);

} // namespace quil
