// The verb record and the catalogue read from verbs.txt.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quil {

// The verb classes. The catalogue writes each as its letter, which the verb record keeps
// as read: a letter of no class is kept too, and such a verb has no model.
enum class TVerbClass : char {
    Regular = 'R',         // takes the forms of "amar" on its own stem
    ModelOfRegulars = 'T', // "amar" itself
    EndingModel = 'S',     // one of the four ending models itself
    SpellingChange = 's',  // follows an ending model, with its spelling change
    Irregular = 'I',       // has a conjugation file of its own
    Unknown = '?',         // not in the catalogue (FindVerb, EmptyVerb)
    Other = '\0',          // any other letter, and the NUL of an empty entry
};

constexpr TVerbClass ClassOfLetter(char Letter) {
    switch (Letter) {
    case 'R':
    case 'T':
    case 'S':
    case 's':
    case 'I':
    case '?':
        return static_cast<TVerbClass>(Letter);
    default:
        return TVerbClass::Other;
    }
}

constexpr char LetterOf(TVerbClass Class) {
    return static_cast<char>(Class);
}

// The exercise's "regular verbs" and the semi-irregular ones (which the colours share).
constexpr bool IsRegularClass(TVerbClass c) {
    return c == TVerbClass::Regular || c == TVerbClass::ModelOfRegulars;
}
constexpr bool IsSemiIrregularClass(TVerbClass c) {
    return c == TVerbClass::EndingModel || c == TVerbClass::SpellingChange;
}

struct TVerb {
    std::string Infinitive;
    std::string Info;      // the free text behind the class letter: what the verb means
    char VerbClass = '\0'; // "R", "T", "S", "s", "I"; "?" for a verb not in the catalogue

    constexpr TVerbClass Class() const { return ClassOfLetter(VerbClass); }
};

bool operator==(const TVerb& a, const TVerb& b);

inline constexpr int MaxVerbs = 101;

// Catalogue entry k (1-based, as the catalogue counts) is element k - 1.
using TVerbs = std::array<TVerb, MaxVerbs>;

inline const TVerb EmptyVerb{"", "", LetterOf(TVerbClass::Unknown)};

// The catalogue file could not be read: "File not found" when it is missing, else the
// file's name and the reason ("verbs.txt: Permission denied").
class InOutError : public std::runtime_error {
public:
    InOutError(std::string file, std::string reason, bool missing)
        : std::runtime_error(missing ? "File not found" : file + ": " + reason),
          File(std::move(file)), Reason(std::move(reason)), Missing(missing) {}

    std::string File;
    std::string Reason; // the system's text, e.g. "Permission denied"
    bool Missing;       // true only when the file does not exist
};

inline constexpr const char* CatalogueFileName = "verbs.txt";

// One non-empty catalogue line: characters 1-15 the infinitive, the first byte of
// character 16 the class letter, the rest the free text. A line shorter than 16
// characters keeps its infinitive with the class letter NUL, so it is never derived.
TVerb ParseVerbLine(std::string_view line);

// Fills Verbs from the text of a catalogue, at most 101 lines; Count counts the lines
// read, empty ones included. A line that is not UTF-8 or holds a NUL byte keeps its
// place but stays an empty entry, so it is never asked nor shown.
void ReadVerbsText(std::string_view text, TVerbs& Verbs, int& Count);

// Reads verbs.txt of the data folder; throws InOutError when it is missing or
// cannot be read (not a regular file, too large, no permission).
void ReadVerbs(const std::filesystem::path& Folder, TVerbs& Verbs, int& Count);

// The first of entries 1..Count whose infinitive equals Name exactly, else (Name, "", "?").
TVerb FindVerb(std::string_view Name, const TVerbs& Verbs, int Count);

// What the windows show of a verb's meaning: "hablar: to speak, to talk"; empty when the
// verb has no infinitive or its catalogue line gives no meaning.
std::string MeaningText(const TVerb& verb);

} // namespace quil
