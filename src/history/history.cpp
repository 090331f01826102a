// The history's file: opening or making it, keeping a bad one aside, turning off, forgetting.
#include "history.h"

#include "data_file.h"
#include "data_folder.h"
#include "history_parts.h"
#include "sqlite_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace quil {

namespace fs = std::filesystem;

namespace {

std::string SystemText(int err) {
    return std::strerror(err);
}

// The reason of a failure as the learner reads it: the system's words when there are some.
std::string Reason(const TSqliteError& e) {
    // Comes before the system's words, so a full disk reads the same whatever errno was stored.
    if (e.Primary() == SQLITE_FULL) {
        return "the disk is full";
    }
    return e.SystemErrno != 0 ? SystemText(e.SystemErrno) : std::string(e.what());
}

// Both variants fill the caller's own struct, where plain gmtime would return one shared by the
// whole program. Their arguments come in opposite order.
std::tm UtcTm(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    return tm;
}

fs::path Sibling(const fs::path& file, const char* suffix) {
    fs::path p = file;
    // Appends to the file name itself, as in history.sqlite3-wal; the / operator would make a path
    // below the file instead.
    p += suffix;
    return p;
}

// history-damaged-20260305-100405.sqlite3, or with -2, -3 ... when that name is taken.
fs::path KeptName(const fs::path& file, const char* kind, TMillis now) {
    // The stamp is in UTC, so it does not depend on the time zone or on summer time.
    const std::tm tm = UtcTm(Seconds(now));
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string stem = file.stem().string() + "-" + kind + "-" + stamp;
    for (int n = 1;; ++n) {
        fs::path kept =
            file.parent_path() / (stem + (n > 1 ? "-" + std::to_string(n) : "") + ".sqlite3");
        std::error_code ec;
        // A log kept without its file also takes the name; otherwise a database kept later under
        // that name would stand beside a log that is not its own.
        if (!fs::exists(kept, ec) && !fs::exists(Sibling(kept, "-wal"), ec)) {
            return kept;
        }
    }
}

} // namespace

void Rollback(TSqliteDb& db) {
    // Autocommit is 0 only while a transaction is open. SQLite may have rolled back by itself
    // after an error, and a second ROLLBACK would then fail.
    if (sqlite3_get_autocommit(db.Handle()) == 0) {
        sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// Gives the live file and its companions first, then the kept ones sorted by name, since a
// directory is listed in no particular order.
std::vector<fs::path> HistoryFiles(const fs::path& file) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (fs::exists(Sibling(file, suffix), ec)) {
            files.push_back(Sibling(file, suffix));
        }
    }
    // The names KeptName gives: history-damaged-20260305-100405.sqlite3 and its kin.
    std::vector<fs::path> kept;
    const std::string stem = file.stem().string();
    // With the error code, a folder that is missing or cannot be read gives an empty loop instead
    // of an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        for (const char* kind : {"-damaged-", "-orphan-", "-newer-"}) {
            const std::string start = stem + kind;
            // Both the start and the end must fit, with something between them: for the stem
            // history, history-damaged-20260305-100405.sqlite3-wal is taken and
            // history-damaged-notes.txt is not.
            if (name.size() > start.size() && name.compare(0, start.size(), start) == 0 &&
                (name.ends_with(".sqlite3") || name.ends_with(".sqlite3-wal") ||
                 name.ends_with(".sqlite3-shm") || name.ends_with(".sqlite3-journal"))) {
                kept.push_back(e.path());
            }
        }
    }
    std::sort(kept.begin(), kept.end());
    files.insert(files.end(), kept.begin(), kept.end());
    return files;
}

fs::path HistoryFile(const char* xdgDataHome, const char* home) {
    const fs::path folder = UserDataFolder(xdgDataHome, home);
    // An empty folder must stay an empty path, which TurnOn reports; the bare file name would mean
    // a file in the working directory.
    return folder.empty() ? fs::path() : folder / HistoryFileName;
}

THistory::THistory(fs::path file, THistoryOptions options)
    : file_(std::move(file)), options_(std::move(options)) {}

THistory::~THistory() = default;

void THistory::Close() {
    db_.reset();
}

std::vector<std::string> THistory::TakeNotices() {
    // Hands the notices over and leaves the list empty, so each is given out once.
    return std::exchange(notices_, {});
}

// Tries the folder step by step before SQLite sees the file, so that each cause gets its own
// notice. A history that is already open, even one opened by OpenToRead, is left as it is.
bool THistory::TurnOn(TMillis now) {
    if (db_) {
        return true;
    }
    if (file_.empty()) {
        notices_.push_back("The history is off: it has no folder, since neither XDG_DATA_HOME "
                           "nor HOME is set.");
        return false;
    }
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        notices_.push_back("The history is off until the next start: its folder " +
                           PathToUtf8(file_.parent_path()) + " cannot be made (" + ec.message() +
                           "). Answers are not remembered until then.");
        return false;
    }
#ifndef _WIN32
    // SQLite names a folder it may not write by the last file it tried: say it plainly.
    if (::access(file_.parent_path().c_str(), W_OK) != 0) {
        notices_.push_back("The history is off until the next start: its folder " +
                           PathToUtf8(file_.parent_path()) + " cannot be written (" +
                           SystemText(errno) + "). Answers are not remembered until then.");
        return false;
    }
#endif
    // A log or journal whose file is gone would be replayed into the new file: it is kept
    // aside first.
    if (!fs::exists(file_, ec)) {
        // Chosen once for all the suffixes, so that a log and its index keep matching names.
        const fs::path kept = KeptName(file_, "orphan", now);
        std::string names;
        for (const char* suffix : {"-wal", "-journal", "-shm"}) {
            if (fs::exists(Sibling(file_, suffix), ec)) {
                fs::rename(Sibling(file_, suffix), Sibling(kept, suffix), ec);
                // The index of a log is no data of its own.
                if (std::string_view(suffix) != "-shm") {
                    names += (names.empty() ? "" : " and ") +
                             PathToUtf8(Sibling(kept, suffix).filename());
                }
            }
        }
        // An index found alone is moved without a notice, for it adds nothing to names.
        if (!names.empty()) {
            notices_.push_back("Part of an earlier history was found without its file " +
                               PathToUtf8(file_) + "; it is kept as " + names +
                               " in the same folder.");
        }
    }
    return OpenFile(now, false);
}

// Runs step at least once, and again every 5 ms while SQLite reports busy, until the timeout has
// passed; any other error goes straight to the caller. The step is run again from its beginning,
// so it must bear being repeated.
void THistory::Retrying(const std::function<void()>& step) {
    // SQLite gives up at once, without waiting, where waiting could deadlock two programs
    // that both start the same new file: the step is tried again.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.BusyTimeoutMs);
    for (;;) {
        try {
            step();
            return;
        } catch (const TSqliteError& e) {
            if (e.Primary() != SQLITE_BUSY || std::chrono::steady_clock::now() > until) {
                throw;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Opens the file, inspects it and brings it to the current form. A bad file is kept aside and the
// method calls itself once more with retried set; a second failure turns the history off, so it
// cannot loop.
bool THistory::OpenFile(TMillis now, bool retried) {
    // Two levels are needed because KeepAside is also called from the inner catch: a
    // filesystem_error thrown there can be caught only by an enclosing try.
    try {
        try {
            db_ = std::make_unique<TSqliteDb>(PathToUtf8(file_), true, options_.Vfs);
            // Until the file is known to be sound, closing must not write into it.
            db_->CheckpointOnClose(false);
            db_->BusyTimeout(options_.BusyTimeoutMs);
            // Before any read, which would make the log files beside it.
            if (db_->ReadOnly()) {
                throw TSqliteError(SQLITE_READONLY, 0, "the file is read-only");
            }
            TFound found = TFound::Sound;
            Retrying([&] { found = Inspect(); });
            if (found == TFound::Damaged || found == TFound::NotOurs || found == TFound::Newer) {
                // The connection must be closed before the file is renamed: Windows may refuse to
                // move an open file, and elsewhere the connection would stay on the moved one.
                db_.reset();
                if (retried) {
                    notices_.push_back("The history is off until the next start: no new history "
                                       "could be started in " +
                                       PathToUtf8(file_) + ".");
                    return false;
                }
                KeepAside(found, why_, now);
                return OpenFile(now, true);
            }
            // Comes after Inspect because switching to WAL writes into the file, which must not
            // happen to one that is not ours.
            Retrying([&] { db_->Exec("PRAGMA journal_mode = WAL"); });
            // In WAL mode FULL syncs the log at each commit; with NORMAL, a power cut could lose
            // the latest answers.
            db_->Exec("PRAGMA synchronous = FULL");
            // A new file and an older one both get their tables from Migrate; a sound one is used
            // as it is.
            if (found == TFound::Fresh || found == TFound::Older) {
                Retrying([&] { Migrate(); });
            }
            db_->CheckpointOnClose(true);
            return true;
        } catch (const TSqliteError& e) {
            db_.reset();
            // Damage can also show as an error from SQLite instead of a result from Inspect; it is
            // handled the same way, with the error's own text as the reason.
            if (e.Damage() && !retried) {
                KeepAside(TFound::Damaged, e.what(), now);
                return OpenFile(now, true);
            }
            TurnOff(e, "opened");
            return false;
        }
    } catch (const fs::filesystem_error& e) {
        db_.reset();
        notices_.push_back("The history is off until the next start: the history file " +
                           PathToUtf8(file_) + " cannot be used, nor kept aside (" +
                           e.code().message() + "). Answers are not remembered until then.");
        return false;
    }
}

// Expects db_ to be closed already. A rename that fails throws filesystem_error, which OpenFile
// turns into a notice.
void THistory::KeepAside(TFound found, const std::string& reason, TMillis now) {
    const char* kind = found == TFound::NotOurs ? "other"
                       : found == TFound::Newer ? "newer"
                                                : "damaged";
    const fs::path kept = KeptName(file_, kind, now);
    // The file first: a log left without it is kept aside at the next start.
    fs::rename(file_, kept);
    // SQLite finds a log by the name of its database, so the companions take the kept name too;
    // otherwise the kept file could lose the commits still in its log.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ec;
        if (fs::exists(Sibling(file_, suffix), ec)) {
            fs::rename(Sibling(file_, suffix), Sibling(kept, suffix));
        }
    }
    const std::string what = found == TFound::NotOurs ? "is not a Quillora history"
                             : found == TFound::Newer ? "was written by a newer version of Quillora"
                                                      : "is damaged (" + reason + ")";
    notices_.push_back("The history file " + PathToUtf8(file_) + " " + what + ". It is kept as " +
                       PathToUtf8(kept.filename()) +
                       " in the same folder, and a new history starts.");
}

// The word in doing completes the sentence: "opened" gives "cannot be opened". exercise_ is
// cleared together with the connection it was used with.
void THistory::TurnOff(const TSqliteError& e, const std::string& doing) {
    db_.reset();
    exercise_ = 0;
    notices_.push_back("The history is off until the next start: " + PathToUtf8(file_) +
                       " cannot be " + doing + " (" + Reason(e) +
                       "). Answers are not remembered until then.");
}

// Unlike TurnOn, it makes no folder, keeps nothing aside and adds no notice: the result tells what
// is wrong. It can still write, since an older file is migrated. After Ok, db_ stays open for
// reading.
THistoryRead THistory::OpenToRead() {
    why_.clear();
    db_.reset();
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        return THistoryRead::Missing;
    }
    try {
        db_ = std::make_unique<TSqliteDb>(PathToUtf8(file_), false, options_.Vfs);
        db_->CheckpointOnClose(false);
        db_->BusyTimeout(options_.BusyTimeoutMs);
        TFound found = TFound::Sound;
        Retrying([&] { found = Inspect(); });
        switch (found) {
        case TFound::Sound:
            db_->CheckpointOnClose(true);
            return THistoryRead::Ok;
        case TFound::Older:
            Retrying([&] { Migrate(); });
            db_->CheckpointOnClose(true);
            return THistoryRead::Ok;
        // The file exists but holds no history yet, which for a reader is the same as no file.
        case TFound::Fresh:
            db_.reset();
            return THistoryRead::Missing;
        case TFound::Damaged:
            db_.reset();
            return THistoryRead::Damaged;
        case TFound::NotOurs:
            db_.reset();
            return THistoryRead::NotOurs;
        case TFound::Newer:
            db_.reset();
            return THistoryRead::Newer;
        }
    } catch (const TSqliteError& e) {
        db_.reset();
        why_ = Reason(e);
        // Damage met as an error gives the same result as damage found by Inspect; anything else,
        // such as a file still busy after the timeout, is Unreadable.
        return e.Damage() ? THistoryRead::Damaged : THistoryRead::Unreadable;
    }
    return THistoryRead::Unreadable;
}

// Closes the connection before listing the files, so that none is held open and those SQLite
// removes on closing are not listed. Stops at the first file that cannot be removed, names it in
// why_ and leaves the rest in place.
bool THistory::Forget() {
    Close();
    exercise_ = 0;
    why_.clear();
    for (const fs::path& f : HistoryFiles(file_)) {
        std::error_code ec;
        // remove also gives false, but without an error, for a file that is already gone; that
        // counts as forgotten.
        if (!fs::remove(f, ec) && ec) {
            why_ = PathToUtf8(f) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace quil
