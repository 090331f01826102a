/*
 * Gives the history tests scratch folders, predictable answer records, direct access to a database
 * file through SQLite, and ways to run a check in a child process or as an unprivileged user. It
 * also simulates a full disk with an SQLite file layer that passes calls to the default one but
 * counts the writes. For that, RegisterFullDiskVfs comes first, the database is opened under the
 * name FullDiskVfs, and AllowWrites sets how many more writes succeed. The write budget is shared
 * by all files opened through that layer.
 */
#include "history_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace quil;

// A random number plus a counter keeps folders apart, both between processes and within one. The
// permissions are set explicitly, whatever the umask, so that the user RunAsNobody switches to can
// enter and read the folder but not write in it.
TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("quillora-history-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor. A folder that cannot be removed is left behind.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Lists the folder that holds the history file, so side files are seen too. The order of a
// directory listing is unspecified, hence the sort; a folder that cannot be opened gives an empty
// list.
std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(HistoryFile().parent_path(), ec)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The same n gives the same record, and n must not be negative because it indexes the tables. For
// n = 5: five hours after TestStart, verb 5 % 4 = 1 "buscar", slot (5 / 4) % 5 = 1
// "indicative_preterite/P13", outcome 5 % 6 = 5 Exact. A non-empty tag replaces the typed text, so
// records from different sources can be told apart.
TAnswerRecord Answer(int n, const std::string& tag) {
    static const char* verbs[] = {"hablar", "buscar", "pensar", "dar"};
    static const char* slots[] = {"indicative_present/P11", "indicative_preterite/P13",
                                  "subjunctive_present/P22", "imperative/P12/negative",
                                  "gerund/P00"};
    static const TOutcome outcomes[] = {TOutcome::Exact,    TOutcome::Exact,   TOutcome::Wrong,
                                        TOutcome::Accepted, TOutcome::Skipped, TOutcome::Exact};
    TAnswerRecord a;
    a.Time = TestStart + static_cast<TMillis>(n) * 3'600'000;
    a.Verb = verbs[n % 4];
    a.Slot = slots[(n / 4) % 5];
    a.Expected = "expected " + std::to_string(n);
    a.Typed = tag.empty() ? "typed " + std::to_string(n) : tag;
    a.Outcome = outcomes[n % 6];
    // Holds when n % 6 is 2; the other outcomes keep the finding fields as the record type starts
    // them.
    if (a.Outcome == TOutcome::Wrong) {
        a.Finding = "accents";
        a.FindingText = "only the accent differs";
    }
    return a;
}

// Without create, a missing file is an error and no empty database appears. After any failure db_
// is null, which Column and Exec test before they use it.
RawFile::RawFile(const fs::path& file, bool create) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The message belongs to that
        // handle, so it is fetched before the close.
        error_ = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

RawFile::~RawFile() {
    sqlite3_close(db_);
}

// Returns the first column of every row as text, with NULL as an empty string. A failure is added
// as a row beginning "error: ", after any rows already read, so a comparison in a test shows the
// cause.
std::vector<std::string> RawFile::Column(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* s = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("error: ") + (db_ ? sqlite3_errmsg(db_) : error_));
        sqlite3_finalize(s);
        return rows;
    }
    int rc = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        rows.push_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (rc != SQLITE_DONE) {
        rows.push_back(std::string("error: ") + sqlite3_errmsg(db_));
    }
    sqlite3_finalize(s);
    return rows;
}

// No rows and an empty first value look the same here, and an error comes back as its text.
std::string RawFile::One(const std::string& sql) {
    const std::vector<std::string> rows = Column(sql);
    return rows.empty() ? "" : rows.front();
}

// The string may hold several statements; SQLite stops at the first that fails. A file that did
// not open gives false.
bool RawFile::Exec(const std::string& sql) {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs the check in a forked process, so a crash or a change of user there leaves the test program
// untouched. Returns the exit code, 128 plus the signal number if the child was killed (signal 9
// gives 137), or -1 if it could not be started or awaited.
int RunInChild(const std::function<int()>& check) {
#ifndef _WIN32
    // Text still in the buffers would be copied into the child and could be printed twice.
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = ::fork();
    // The child leaves by _exit, which skips the exit handlers and destructors of statics that
    // belong to the parent.
    if (child == 0) {
        ::_exit(check());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#else
    return check();
#endif
}

// Returns 1 when the check holds, 0 when it does not or the child dies, and -1 when the change of
// user failed. A process that is not root runs the check as it is.
int RunAsNobody(const std::function<bool()>& check) {
    const int rc = RunInChild([&] {
#ifndef _WIN32
        // nobody/nogroup: permissions then hold as for a learner.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            // The group is changed before the user, because after giving up root the process could
            // no longer change it. This code marks the failure apart from the check's own 0 and 1.
            return 77;
        }
#endif
        return check() ? 0 : 1;
    });
    return rc == 77 ? -1 : rc == 0 ? 1 : 0;
}

// The full disk: every method goes to SQLite's own file, writes only while the budget lasts.
namespace {

// Negative means no limit, which is how it starts.
std::atomic<long> writesLeft{-1};
// SQLite's default file layer. It stays null until RegisterFullDiskVfs runs and so also tells
// whether that has happened.
sqlite3_vfs* base = nullptr;
sqlite3_vfs fullDisk;

// File must stay the first member: SQLite sees only a sqlite3_file pointer, and R casts it back to
// this struct.
struct TFile {
    sqlite3_file File;
    sqlite3_file* Real; // right after this struct, in the space SQLite gives
};

sqlite3_file* R(sqlite3_file* f) {
    return reinterpret_cast<TFile*>(f)->Real;
}

// Closes the real file and frees nothing, since the memory for both structs belongs to SQLite.
int Close(sqlite3_file* f) {
    return R(f)->pMethods->xClose(R(f));
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xRead(R(f), b, n, o);
}
// The budget counts calls, not bytes. After AllowWrites(2) two writes pass and the third returns
// SQLITE_FULL without touching the file.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    long left = writesLeft.load();
    if (left >= 0) {
        if (left == 0) {
            return SQLITE_FULL;
        }
        writesLeft = left - 1;
    }
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
// Truncating and syncing do not use up the budget, so SQLite can still do both once writes fail.
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
    return R(f)->pMethods->xTruncate(R(f), s);
}
int Sync(sqlite3_file* f, int flags) {
    return R(f)->pMethods->xSync(R(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) {
    return R(f)->pMethods->xFileSize(R(f), s);
}
int Lock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xLock(R(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xUnlock(R(f), l);
}
int CheckReservedLock(sqlite3_file* f, int* r) {
    return R(f)->pMethods->xCheckReservedLock(R(f), r);
}
int FileControl(sqlite3_file* f, int op, void* a) {
    return R(f)->pMethods->xFileControl(R(f), op, a);
}
int SectorSize(sqlite3_file* f) {
    return R(f)->pMethods->xSectorSize(R(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return R(f)->pMethods->xDeviceCharacteristics(R(f));
}
// The shared memory calls serve the index of write-ahead logging and are not counted either.
// Forwarding them relies on the real file having at least version 2 of the method table.
int ShmMap(sqlite3_file* f, int i, int sz, int extend, void volatile** p) {
    return R(f)->pMethods->xShmMap(R(f), i, sz, extend, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) {
    return R(f)->pMethods->xShmLock(R(f), o, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    R(f)->pMethods->xShmBarrier(R(f));
}
int ShmUnmap(sqlite3_file* f, int del) {
    return R(f)->pMethods->xShmUnmap(R(f), del);
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return R(f)->pMethods->xFetch(R(f), o, n, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return R(f)->pMethods->xUnfetch(R(f), o, p);
}

// The 3 is the version of the table and tells SQLite that the shared memory and fetch entries are
// there. The entries are matched by position, so their order must be that of sqlite3_io_methods.
const sqlite3_io_methods methods = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<TFile*>(f);
    // The real file's struct starts directly behind this one. With 8-byte pointers TFile takes 16
    // bytes, so it begins at byte 16 of the space SQLite reserved.
    file->Real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = base->xOpen(base, name, file->Real, flags, outFlags);
    // Null methods tell SQLite that there is nothing to close, so they are set only after a
    // successful open.
    file->File.pMethods = rc == SQLITE_OK && file->Real->pMethods ? &methods : nullptr;
    return rc;
}

} // namespace

// Must run before a database is opened under this name. Further calls do nothing.
void RegisterFullDiskVfs() {
    if (base) {
        return;
    }
    base = sqlite3_vfs_find(nullptr);
    // The copy keeps the default layer's remaining functions, such as deleting files and checking
    // that they exist; name, size and open are replaced below.
    fullDisk = *base;
    fullDisk.zName = FullDiskVfs;
    // SQLite reserves this many bytes for each open file, so it must cover both structs that Open
    // lays out.
    fullDisk.szOsFile = static_cast<int>(sizeof(TFile)) + base->szOsFile;
    fullDisk.xOpen = Open;
    fullDisk.pNext = nullptr;
    // The 0 keeps SQLite's own layer as the default; databases opened without naming this one are
    // not affected.
    sqlite3_vfs_register(&fullDisk, 0);
}

// Zero makes the next write fail, and a negative count lifts the limit.
void AllowWrites(long count) {
    writesLeft = count;
}
