// Where the program finds its data: the working directory first, then the learner's own
// copy, then the folder installed with the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quil {

// True when the folder has an entry named verbs.txt, whatever kind of entry it is. A
// catalogue that is there but cannot be read is the reader's to report; passing it over
// would hide the fault behind other data.
bool HoldsCatalogue(const std::filesystem::path& folder);

// The first of the folders that holds a catalogue, if any.
std::optional<std::filesystem::path>
FirstDataFolder(const std::vector<std::filesystem::path>& folders);

// The learner's own data folder as the XDG base directory rules give it for the values
// of XDG_DATA_HOME and HOME; empty when neither is usable.
std::filesystem::path UserDataFolder(const char* xdgDataHome, const char* home);

// The data folder installed with the program, from the folder that holds the executable
// and the install layout's path from the binaries to the data.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executableFolder,
                                          const std::string& binToData);

// The folders the catalogue is looked for in, in this order: the working directory, then
// the fallbacks; empty ones and repeats left out.
std::vector<std::filesystem::path>
DataFolderSearch(const std::filesystem::path& workingDirectory,
                 const std::vector<std::filesystem::path>& fallbacks);

// The text for a catalogue found nowhere: "File not found", then the file looked for and
// the folders searched, one a line, in their order.
std::string MissingCatalogueText(const std::vector<std::filesystem::path>& searched);

// What the search found: the data folder, and the folders it looked in, in its order.
struct TDataFolder {
    std::filesystem::path Folder;
    std::vector<std::filesystem::path> Searched;
};

// The one search for the data: the working directory when it holds a catalogue, else the
// first of the fallbacks that does (the learner's own copy, then the data installed with
// the program). When none holds one, the working directory, where the reader then reports
// the missing file. Nothing changes the working directory.
TDataFolder FindDataFolder(const std::filesystem::path& workingDirectory,
                           const std::vector<std::filesystem::path>& fallbacks);

// The fallbacks of the search: the learner's own copy for XDG_DATA_HOME and HOME, then the
// data installed beside the executable's folder.
std::vector<std::filesystem::path>
DataFolderFallbacks(const char* xdgDataHome, const char* home,
                    const std::filesystem::path& executableFolder, const std::string& binToData);

} // namespace quil
