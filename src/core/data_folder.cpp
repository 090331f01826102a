/*
 * Builds the list of folders that may hold the catalogue and picks the first that does.
 * DataFolderFallbacks turns the environment values and the executable's folder into two
 * candidates, either of which may be empty. FindDataFolder tries the working directory before them
 * and also keeps the tidied list from DataFolderSearch, which MissingCatalogueText can show. The
 * search looks at directory entries and opens no file.
 */
#include "data_folder.h"

#include "data_file.h"
#include "verbs.h"

#include <algorithm>
#include <system_error>

namespace quil {

namespace fs = std::filesystem;

bool HoldsCatalogue(const fs::path& folder) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a catalogue entry that is a dangling link
    // still counts as present.
    const fs::file_status st = fs::symlink_status(folder / CatalogueFileName, ec);
    if (st.type() == fs::file_type::not_found) {
        return false;
    }
    // Any other answer, an error included (a folder that may not be searched), means
    // something is there: the reader then says why it cannot use it.
    return true;
}

std::optional<fs::path> FirstDataFolder(const std::vector<fs::path>& folders) {
    for (const fs::path& f : folders) {
        // An empty path must be skipped: joined with the file name it would mean the process's
        // current directory.
        if (!f.empty() && HoldsCatalogue(f)) {
            return f;
        }
    }
    return std::nullopt;
}

fs::path UserDataFolder(const char* xdgDataHome, const char* home) {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the rules say.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "quillora";
    }
    if (home && *home) {
        return fs::path(home) / ".local" / "share" / "quillora";
    }
    return {};
}

fs::path InstalledDataFolder(const fs::path& executableFolder, const std::string& binToData) {
    if (executableFolder.empty()) {
        return {};
    }
    // Works on the text of the path alone: "/usr/bin" with "../share/quillora" gives
    // "/usr/share/quillora", and no link is resolved.
    return (executableFolder / PathFromUtf8(binToData)).lexically_normal();
}

std::vector<fs::path> DataFolderSearch(const fs::path& workingDirectory,
                                       const std::vector<fs::path>& fallbacks) {
    std::vector<fs::path> folders;
    const auto add = [&folders](const fs::path& f) {
        fs::path normal = f.lexically_normal();
        // The root "/" has no file name either, but no relative path, so it is kept as it is.
        // After this step "/a/./b" and "/a/b/" are both "/a/b" and are listed once.
        if (!normal.has_filename() && normal.has_relative_path()) {
            normal = normal.parent_path(); // "a/b/" is "a/b"
        }
        if (!f.empty() && std::find(folders.begin(), folders.end(), normal) == folders.end()) {
            folders.push_back(normal);
        }
    };
    add(workingDirectory);
    for (const fs::path& f : fallbacks) {
        add(f);
    }
    return folders;
}

std::string MissingCatalogueText(const std::vector<fs::path>& searched) {
    std::string text = "File not found";
    if (searched.empty()) {
        return text;
    }
    text += "\n\nQuillora looked for " + std::string(CatalogueFileName) +
            " in these folders, in this order:";
    for (const fs::path& f : searched) {
        text += "\n" + PathToUtf8(f);
    }
    return text;
}

TDataFolder FindDataFolder(const fs::path& workingDirectory,
                           const std::vector<fs::path>& fallbacks) {
    // Folder starts as the working directory, which is thus also the answer when no fallback holds
    // a catalogue. It is kept as given; the tidied paths are in Searched.
    TDataFolder found{workingDirectory, DataFolderSearch(workingDirectory, fallbacks)};
    if (HoldsCatalogue(workingDirectory)) {
        return found;
    }
    if (std::optional<fs::path> first = FirstDataFolder(fallbacks)) {
        found.Folder = *first;
    }
    return found;
}

std::vector<fs::path> DataFolderFallbacks(const char* xdgDataHome, const char* home,
                                          const fs::path& executableFolder,
                                          const std::string& binToData) {
    return {UserDataFolder(xdgDataHome, home), InstalledDataFolder(executableFolder, binToData)};
}

} // namespace quil
