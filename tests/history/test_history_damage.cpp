// Files the history cannot use: damaged ones, another program's, a newer version's (kept
// aside with their -wal and -shm, and a new history starts), and a folder or a disk that
// refuses writes (the history turns off, and says so).
#include "history_fixture.h"

#include <gtest/gtest.h>

#include <random>

#ifndef _WIN32
#include <unistd.h>
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif

using namespace quil;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t Page = 4096;

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) {
        c = static_cast<char>(rng() & 0xff);
    }
    return s;
}

// A history of 300 answers at rest, its log checkpointed into the file: the file, an empty
// -wal and the -shm, as a program that is running leaves them.
void MakeHistoryAtRest(const TempFolder& folder) {
    const fs::path file = folder.HistoryFile();
    THistory history(file);
    ASSERT_TRUE(history.TurnOn(TestStart));
    std::vector<TAnswerRecord> answers;
    for (int i = 0; i < 300; ++i) {
        answers.push_back(Answer(i));
    }
    ASSERT_TRUE(history.StoreAll(answers));
    {
        RawFile raw(file);
        ASSERT_EQ(raw.One("PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    }
    const fs::path copy = folder.Path() / "copy";
    fs::create_directories(copy);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(file.string() + suffix, copy / (file.filename().string() + suffix));
    }
    history.Close();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::rename(copy / (file.filename().string() + suffix), file.string() + suffix);
    }
}

void OverwriteAt(const fs::path& file, std::size_t at, const std::string& bytes) {
    std::string all = ReadBytes(file);
    all.replace(at, bytes.size(), bytes);
    WriteBytes(file, all);
}

void OtherDatabase(const fs::path& file, const char* sql) {
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    fs::remove(file);
    RawFile(file, true).Exec(sql);
}

struct TDamage {
    const char* Name;
    void (*Make)(const fs::path& file);
    const char* Kind; // in the kept file's name; "" when nothing is kept aside
    const char* Said;
};

const TDamage Damages[] = {
    {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(fs::file_size(f), 1)); },
     "damaged", "is damaged (file is not a database)"},
    {"smashed header", [](const fs::path& f) { OverwriteAt(f, 0, RandomBytes(100, 2)); }, "damaged",
     "is damaged (file is not a database)"},
    {"half a file", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, "damaged",
     "is damaged (database disk image is malformed)"},
    {"the first page of the answers overwritten",
     [](const fs::path& f) { OverwriteAt(f, 2 * Page, RandomBytes(Page, 3)); }, "damaged",
     "is damaged (database disk image is malformed)"},
    {"a page in the middle overwritten",
     [](const fs::path& f) {
         OverwriteAt(f, fs::file_size(f) / Page / 2 * Page, RandomBytes(Page, 4));
     },
     "damaged", "is damaged (database disk image is malformed)"},
    {"another program's database",
     [](const fs::path& f) { OtherDatabase(f, "PRAGMA application_id = 42; CREATE TABLE t(x);"); },
     "other", "is not a Quillora history"},
    {"a database without application_id",
     [](const fs::path& f) {
         OtherDatabase(f, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);");
     },
     "other", "is not a Quillora history"},
    {"a newer version", [](const fs::path& f) { RawFile(f).Exec("PRAGMA user_version = 2"); },
     "newer", "was written by a newer version of Quillora"},
    // An empty file holds nothing to keep: the history starts in it.
    {"zero length", [](const fs::path& f) { fs::resize_file(f, 0); }, "", ""},
};

} // namespace

TEST(HistoryDamage, FilesItCannotUseAreKeptAsideAndANewHistoryStarts) {
    for (const TDamage& d : Damages) {
        SCOPED_TRACE(d.Name);
        TempFolder folder;
        MakeHistoryAtRest(folder);
        const fs::path file = folder.HistoryFile();
        d.Make(file);
        const std::string damaged = ReadBytes(file);
        const bool walThere = fs::exists(file.string() + "-wal");
        const bool shmThere = fs::exists(file.string() + "-shm");
        const std::string wal = ReadBytes(file.string() + "-wal");

        THistory history(file);
        ASSERT_TRUE(history.TurnOn(TestStart + MillisPerDay));
        const std::vector<std::string> notices = history.TakeNotices();
        if (*d.Kind == '\0') {
            EXPECT_TRUE(notices.empty());
        } else {
            const std::string kept = std::string("history-") + d.Kind + "-20260306-100000.sqlite3";
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0], "The history file " + file.string() + " " + d.Said +
                                      ". It is kept as " + kept +
                                      " in the same folder, and a new history starts.");
            // Kept as it was, with its log: nothing was written into either. (Where there was
            // no log, opening the file made an empty one.) The log's index goes along; SQLite
            // rebuilds it from the log on opening.
            const fs::path at = file.parent_path() / kept;
            EXPECT_TRUE(ReadBytes(at) == damaged);
            EXPECT_TRUE(fs::exists(at.string() + "-wal") || !walThere);
            EXPECT_TRUE(ReadBytes(at.string() + "-wal") == wal);
            EXPECT_TRUE(fs::exists(at.string() + "-shm") || !shmThere);
        }
        // A new history, sound and empty, that takes answers.
        EXPECT_TRUE(history.States().empty());
        EXPECT_TRUE(history.Store(Answer(0)));
        EXPECT_TRUE(history.Check().Ok) << history.Check().Report;
        history.Close();
        THistory again(file);
        ASSERT_TRUE(again.TurnOn(TestStart + MillisPerDay));
        EXPECT_TRUE(again.TakeNotices().empty());
        EXPECT_EQ(again.States().size(), 1u);
    }
}

TEST(HistoryDamage, AKeptNameIsNeverReused) {
    TempFolder folder;
    const fs::path file = folder.HistoryFile();
    for (const char* expected :
         {"history-damaged-20260305-100000.sqlite3", "history-damaged-20260305-100000-2.sqlite3"}) {
        fs::create_directories(file.parent_path());
        WriteBytes(file, RandomBytes(3 * Page, 5));
        THistory history(file);
        ASSERT_TRUE(history.TurnOn(TestStart));
        history.Close();
        EXPECT_TRUE(fs::exists(file.parent_path() / expected)) << expected;
        fs::remove(file);
    }
}

// A log left without its file would be replayed into a new one: it is kept aside.
TEST(HistoryDamage, ALogWithoutItsFileIsKeptAside) {
    TempFolder folder;
    MakeHistoryAtRest(folder);
    const fs::path file = folder.HistoryFile();
    {
        THistory history(file);
        ASSERT_TRUE(history.TurnOn(TestStart));
        ASSERT_TRUE(history.Store(Answer(1)));
        history.Close();
    }
    WriteBytes(file.string() + "-wal", RandomBytes(2 * Page, 6));
    fs::remove(file);
    THistory history(file);
    ASSERT_TRUE(history.TurnOn(TestStart));
    const std::vector<std::string> notices = history.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("history-orphan-20260305-100000.sqlite3-wal"), std::string::npos)
        << notices[0];
    EXPECT_TRUE(history.States().empty());
    EXPECT_TRUE(history.Check().Ok);
}

// Damage that only a write meets: the file is kept aside there, and the answer goes into
// the new history. Another program's commit brings the page of the item states anew
// through the log; that page arrives as zeros.
TEST(HistoryDamage, DamageMetWhileStoringKeepsTheFileAsideAndStoresTheAnswer) {
    TempFolder folder;
    const fs::path file = folder.HistoryFile();
    THistory history(file);
    ASSERT_TRUE(history.TurnOn(TestStart));
    ASSERT_TRUE(history.Store(Answer(0)));
    RawFile other(file);
    ASSERT_EQ(other.One("SELECT rootpage FROM sqlite_schema WHERE name = 'items'"), "5");
    ASSERT_TRUE(other.Exec("INSERT INTO items VALUES('x', 'y', 1, 1, 0, 0, 1, 0)"));
    // The log: a 32-byte header, then frames of a 24-byte header and a page.
    const fs::path walFile = file.string() + "-wal";
    std::string wal = ReadBytes(walFile);
    std::size_t last = 0;
    for (std::size_t at = 32; at + 24 + Page <= wal.size(); at += 24 + Page) {
        if (wal.compare(at, 4, std::string("\0\0\0\x05", 4)) == 0) {
            last = at;
        }
    }
    ASSERT_NE(last, 0u);
    wal.replace(last + 24, Page, std::string(Page, '\0'));
    WriteBytes(walFile, wal);

    EXPECT_TRUE(history.Store(Answer(1, "after")));
    const std::vector<std::string> notices = history.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("is damaged (database disk image is malformed). It is kept as "
                              "history-damaged-20260305-110000.sqlite3"),
              std::string::npos)
        << notices[0];
    EXPECT_TRUE(fs::exists(file.parent_path() / "history-damaged-20260305-110000.sqlite3-wal"));
    EXPECT_EQ(history.States().size(), 1u);
    RawFile raw(file);
    EXPECT_EQ(raw.Column("SELECT typed FROM answers"), std::vector<std::string>{"after"});
}

namespace {

// Turns the history on in a folder that refuses the write, and expects it off with a
// notice that names the reason, no file made, and the file that is there unchanged.
bool StaysOffAndSaysWhy(const fs::path& file, const std::string& reason) {
    const fs::path folder = file.parent_path();
    std::vector<std::string> before;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        before.push_back(e.path().filename().string());
    }
    const std::string bytes = ReadBytes(file);
    THistory history(file);
    const bool on = history.TurnOn(TestStart);
    const std::vector<std::string> notices = history.TakeNotices();
    const bool stored = history.Store(Answer(0));
    std::vector<std::string> after;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        after.push_back(e.path().filename().string());
    }
    if (on || stored || history.On() || notices.size() != 1 ||
        notices[0].find("The history is off until the next start") != 0 ||
        notices[0].find(reason) == std::string::npos || before != after ||
        ReadBytes(file) != bytes) {
        std::fprintf(stderr, "on %d, stored %d, notices %zu: %s\n", on, stored, notices.size(),
                     notices.empty() ? "" : notices[0].c_str());
        return false;
    }
    return true;
}

} // namespace

TEST(HistoryRefused, AReadOnlyFolderTurnsTheHistoryOff) {
#ifdef _WIN32
    GTEST_SKIP() << "permissions of POSIX";
#else
    struct TCase {
        const char* Name;
        bool FolderThere;
        bool FileThere;
        bool FolderWritable;
        bool FileWritable;
        const char* Reason;
    } cases[] = {
        {"no folder, its parent read-only", false, false, false, false, "Permission denied"},
        {"a read-only folder", true, false, false, false, "Permission denied"},
        {"a history in a read-only folder", true, true, false, true, "Permission denied"},
        {"a read-only history", true, true, true, false, "the file is read-only"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const fs::path file = folder.HistoryFile();
        if (c.FileThere) {
            THistory history(file);
            ASSERT_TRUE(history.TurnOn(TestStart));
            ASSERT_TRUE(history.Store(Answer(0)));
        } else if (c.FolderThere) {
            fs::create_directories(file.parent_path());
        }
        if (c.FolderWritable) {
            ASSERT_EQ(::chown(file.parent_path().c_str(), 65534, 65534), 0);
        }
        if (c.FileThere) {
            fs::permissions(file, c.FileWritable ? fs::perms::all
                                                 : fs::perms::owner_read | fs::perms::group_read |
                                                       fs::perms::others_read);
        }
        const int held = RunAsNobody([&] { return StaysOffAndSaysWhy(file, c.Reason); });
        if (held < 0) {
            GTEST_SKIP() << "privileges cannot be dropped here";
        }
        EXPECT_EQ(held, 1);
    }
#endif
}

namespace {

// Stores answers until the disk is full; every answer reported stored is there afterwards
// and the file is sound. `freeSpace` makes room again before the file is read.
bool FullDiskLosesNothing(const fs::path& file, const THistoryOptions& options,
                          const std::function<void()>& fillUp,
                          const std::function<void()>& freeSpace) {
    int stored = 0;
    std::vector<std::string> notices;
    {
        THistory history(file, options);
        if (!history.TurnOn(TestStart)) {
            return false;
        }
        for (int i = 0; i < 20; ++i) {
            stored += history.Store(Answer(i)) ? 1 : 0;
        }
        fillUp();
        for (int i = 20; i < 20000 && history.On(); ++i) {
            stored += history.Store(Answer(i)) ? 1 : 0;
        }
        if (history.On() || history.Store(Answer(99999))) {
            std::fprintf(stderr, "the disk never filled\n");
            return false;
        }
        notices = history.TakeNotices();
    }
    freeSpace();
    RawFile raw(file);
    const std::string count = raw.One("SELECT count(*) FROM answers");
    const std::string check = raw.One("PRAGMA quick_check");
    THistory reread(file);
    const bool sound = reread.TurnOn(TestStart) && reread.Check().Ok;
    if (notices.size() != 1 || notices[0].find("The history is off until the next start") != 0 ||
        notices[0].find("(the disk is full)") == std::string::npos ||
        count != std::to_string(stored) || check != "ok" || !sound || stored < 20) {
        std::fprintf(stderr, "stored %d, found %s, check %s, notices %zu: %s\n", stored,
                     count.c_str(), check.c_str(), notices.size(),
                     notices.empty() ? "" : notices[0].c_str());
        return false;
    }
    return true;
}

} // namespace

TEST(HistoryRefused, AFullDiskTurnsTheHistoryOffAndLosesNothingStored) {
    RegisterFullDiskVfs();
    for (long allowed : {0L, 1L, 2L, 3L, 5L, 8L}) {
        SCOPED_TRACE(allowed);
        TempFolder folder;
        THistoryOptions options;
        options.Vfs = FullDiskVfs;
        AllowWrites(-1);
        EXPECT_TRUE(FullDiskLosesNothing(
            folder.HistoryFile(), options, [&] { AllowWrites(allowed); }, [] { AllowWrites(-1); }));
    }
    // Full before the history could start: off at once.
    TempFolder folder;
    THistoryOptions options;
    options.Vfs = FullDiskVfs;
    AllowWrites(0);
    THistory history(folder.HistoryFile(), options);
    EXPECT_FALSE(history.TurnOn(TestStart));
    const std::vector<std::string> notices = history.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("(the disk is full)"), std::string::npos) << notices[0];
    AllowWrites(-1);
}

// The same on a real file system that fills up: a small tmpfs, mounted in a mount namespace
// of a child process of its own, where the machine allows it.
TEST(HistoryRefused, ARealFullDisk) {
#ifndef __linux__
    GTEST_SKIP() << "tmpfs is Linux's";
#else
    TempFolder folder;
    const fs::path mount = folder.Path() / "small";
    fs::create_directories(mount);
    const int rc = RunInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=384k") != 0) {
            return 77;
        }
        const fs::path filler = mount / "filler";
        const fs::path file = mount / "quillora" / "history.sqlite3";
        const bool held = FullDiskLosesNothing(
            file, {}, [&] { WriteBytes(filler, std::string(128 * 1024, 'x')); },
            [&] { fs::remove(filler); });
        return held ? 0 : 1;
    });
    if (rc == 77) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(rc, 0);
#endif
}
