/*
 * Loads the verb catalogue into a fixed array and looks verbs up in it. ReadVerbs passes the
 * file's bytes to ReadVerbsText, which parses usable lines with ParseVerbLine. FindVerb scans only
 * as many entries as the Count it is given.
 */
#include "verbs.h"

#include "data_file.h"
#include "utf8.h"

#include <algorithm>

namespace quil {

bool operator==(const TVerb& a, const TVerb& b) {
    return a.Infinitive == b.Infinitive && a.Info == b.Info && a.VerbClass == b.VerbClass;
}

TVerb ParseVerbLine(std::string_view line) {
    TVerb verb;
    verb.Infinitive = utf8::Trim(utf8::Copy(line, 1, 15));
    std::string letter = utf8::Copy(line, 16, 1);
    if (!letter.empty()) {
        verb.VerbClass = letter[0];
    }
    verb.Info = utf8::Trim(utf8::Copy(line, 17, std::string_view::npos));
    return verb;
}

void ReadVerbsText(std::string_view text, TVerbs& Verbs, int& Count) {
    Verbs.fill(TVerb{});
    Count = 0;
    std::string_view line;
    while (Count < MaxVerbs && NextLine(text, line)) {
        ++Count;
        if (!line.empty() && utf8::IsCleanText(line)) {
            Verbs[Count - 1] = ParseVerbLine(line);
        }
    }
}

void ReadVerbs(const std::filesystem::path& Folder, TVerbs& Verbs, int& Count) {
    // Cleared before the file is read, so a throw leaves an empty catalogue, not the previous one.
    Verbs.fill(TVerb{});
    Count = 0;
    std::string bytes;
    TFileRead read = ReadDataFile(PathToUtf8(Folder / CatalogueFileName), bytes);
    if (!read.Ok()) {
        throw InOutError(CatalogueFileName, read.Reason, read.Status == FileStatus::Missing);
    }
    ReadVerbsText(bytes, Verbs, Count);
}

TVerb FindVerb(std::string_view Name, const TVerbs& Verbs, int Count) {
    // Keeps the scan inside the array: -1 becomes 0, 500 becomes 101.
    Count = std::clamp(Count, 0, MaxVerbs);
    for (int k = 0; k < Count; ++k) {
        if (Verbs[k].Infinitive == Name) {
            return Verbs[k];
        }
    }
    TVerb answer = EmptyVerb;
    answer.Infinitive = std::string(Name);
    return answer;
}

std::string MeaningText(const TVerb& verb) {
    if (verb.Infinitive.empty() || verb.Info.empty()) {
        return {};
    }
    return verb.Infinitive + ": " + verb.Info;
}

} // namespace quil
