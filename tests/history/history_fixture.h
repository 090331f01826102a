// What the tests of the history share: a folder of their own, answers to store, a look at
// the file with SQLite itself, and the ways to make the system refuse a write.
#pragma once

#include "history.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A fresh folder, removed with everything in it at the end; readable by every user.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // The history file of this folder as the learner's data folder: <folder>/quillora/...
    std::filesystem::path HistoryFile() const { return path_ / "quillora" / "history.sqlite3"; }
    // The names in the history's folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path_;
};

inline constexpr quil::TMillis TestStart = 1'772'704'800'000; // 2026-03-05 10:00 UTC

// Answer n of a run: one of a few forms, at TestStart plus n hours, outcomes in turn, and
// the text `tag` as typed answer, so that a test can find each one again.
quil::TAnswerRecord Answer(int n, const std::string& tag = "");

// The file seen through SQLite alone, without the history's own opening.
class RawFile {
public:
    // `create` makes a new database when there is none.
    explicit RawFile(const std::filesystem::path& file, bool create = false);
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    bool Open() const { return db_ != nullptr; }
    std::string Error() const { return error_; }
    // The first column of every row; an error gives one row "error: ...".
    std::vector<std::string> Column(const std::string& sql);
    std::string One(const std::string& sql);
    bool Exec(const std::string& sql);

private:
    struct sqlite3* db_ = nullptr;
    std::string error_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// Runs `check` in a child process as the user nobody: 1 when it held, 0 when it failed,
// -1 when privileges cannot be dropped here. Without root, runs it in a child as it is.
int RunAsNobody(const std::function<bool()>& check);

// Runs `check` in a child process; its exit code (0 when it held), 128 + signal if killed.
int RunInChild(const std::function<int()>& check);

// A VFS over SQLite's own whose writes fail with SQLITE_FULL once a number of them has
// been made, as on a full disk.
inline constexpr const char* FullDiskVfs = "quillora-full-disk";
void RegisterFullDiskVfs();
void AllowWrites(long count); // from now on; a negative count allows every write
