// The one way the program and the CLI read a data file: a regular file only, opened
// without waiting (a FIFO, device or directory is refused at once), and no larger than
// a bound far above any real data file, so a hostile file can neither hang nor flood.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quil {

// Far above any real catalogue, conjugation or help file.
inline constexpr std::size_t MaxDataFileSize = 16 * 1024 * 1024;

enum class FileStatus {
    Ok,
    Missing, // no such file (or a folder on the way is missing)
    Refused, // exists but is not a regular file, or is too large
    Failed,  // exists but cannot be opened or read (permissions, I/O error)
};

struct TFileRead {
    FileStatus Status = FileStatus::Ok;
    std::string Reason; // the system's text, e.g. "Permission denied"; "" when Ok

    bool Ok() const { return Status == FileStatus::Ok; }
};

// Paths from and to UTF-8 text. A plain std::string is read in the ANSI code page on
// Windows, where "verbs/soñar.ini" would then not be found; char8_t text is UTF-8 on
// every platform.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// Reads the whole file at `path` into `bytes` (emptied on failure).
TFileRead ReadDataFile(const std::string& path, std::string& bytes,
                       std::size_t maxSize = MaxDataFileSize);

// "verbs.txt: Permission denied"
std::string FileMessage(std::string_view file, const TFileRead& read);

} // namespace quil
