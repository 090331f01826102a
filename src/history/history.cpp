#include "history.h"

#include "data_file.h"
#include "data_folder.h"
#include "review.h"
#include "sqlite_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <ostream>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace quil {

namespace fs = std::filesystem;

namespace {

// Version 1: the log of answers, the exercises they belong to, and the item states. The
// triggers keep the log append-only; the states are rebuilt from it, never the reverse.
constexpr const char* SchemaV1 = R"sql(
CREATE TABLE exercises(
    id INTEGER PRIMARY KEY,
    started INTEGER NOT NULL
);
CREATE TABLE answers(
    id INTEGER PRIMARY KEY,
    time INTEGER NOT NULL,
    exercise INTEGER NOT NULL REFERENCES exercises(id),
    verb TEXT NOT NULL,
    slot TEXT NOT NULL,
    expected TEXT NOT NULL,
    typed TEXT NOT NULL,
    verdict TEXT NOT NULL,
    grade INTEGER NOT NULL,
    finding TEXT NOT NULL,
    finding_text TEXT NOT NULL
);
CREATE INDEX answers_by_time ON answers(time);
CREATE TRIGGER answers_are_kept BEFORE DELETE ON answers
    BEGIN SELECT RAISE(ABORT, 'the answers are append-only'); END;
CREATE TRIGGER answers_stay_as_given BEFORE UPDATE ON answers
    BEGIN SELECT RAISE(ABORT, 'the answers are append-only'); END;
CREATE TABLE items(
    verb TEXT NOT NULL,
    slot TEXT NOT NULL,
    stability REAL NOT NULL,
    difficulty REAL NOT NULL,
    last_review INTEGER NOT NULL,
    due INTEGER NOT NULL,
    reviews INTEGER NOT NULL,
    lapses INTEGER NOT NULL,
    PRIMARY KEY(verb, slot)
) WITHOUT ROWID;
)sql";

// Each step brings the file from the version before to its own; all run in one
// transaction.
struct TMigration {
    int Version;
    const char* Sql;
};
constexpr TMigration Migrations[] = {{1, SchemaV1}};
static_assert(std::size(Migrations) == HistorySchemaVersion);

std::string SystemText(int err) {
    return std::strerror(err);
}

// The reason of a failure as the learner reads it: the system's words when there are some.
std::string Reason(const TSqliteError& e) {
    if (e.Primary() == SQLITE_FULL) {
        return "the disk is full";
    }
    return e.SystemErrno != 0 ? SystemText(e.SystemErrno) : std::string(e.what());
}

std::tm LocalTm(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

std::tm UtcTm(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    return tm;
}

std::time_t Seconds(TMillis t) {
    return static_cast<std::time_t>(t >= 0 ? t / 1000 : -((-t + 999) / 1000));
}

// 2026-03-05T11:04:05+01:00
std::string LocalTimeText(TMillis t) {
    const std::tm tm = LocalTm(Seconds(t));
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &tm);
    std::string s = text;
    if (s.size() >= 5 && (s[s.size() - 5] == '+' || s[s.size() - 5] == '-')) {
        s.insert(s.size() - 2, ":");
    }
    return s;
}

// The start of the local day that holds `t`, and of the day after it, in milliseconds.
std::pair<TMillis, TMillis> LocalDay(TMillis t) {
    std::tm tm = LocalTm(Seconds(t));
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    std::tm next = tm;
    next.tm_mday += 1;
    const TMillis start = static_cast<TMillis>(std::mktime(&tm)) * 1000;
    const TMillis end = static_cast<TMillis>(std::mktime(&next)) * 1000;
    return {start, std::max(end, start + 1)};
}

TItemState StateOf(const TStatement& s, int first) {
    TItemState st;
    st.Stability = s.Real(first);
    st.Difficulty = s.Real(first + 1);
    st.LastReview = s.Int(first + 2);
    st.Due = s.Int(first + 3);
    st.Reviews = static_cast<int>(s.Int(first + 4));
    st.Lapses = static_cast<int>(s.Int(first + 5));
    return st;
}

void InsertState(TSqliteDb& db, const TItemKey& key, const TItemState& st) {
    TStatement put(db, "INSERT OR REPLACE INTO items(verb, slot, stability, difficulty, "
                       "last_review, due, reviews, lapses) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    put.Bind(1, key.Verb).Bind(2, key.Slot).Bind(3, st.Stability).Bind(4, st.Difficulty);
    put.Bind(5, st.LastReview).Bind(6, st.Due);
    put.Bind(7, static_cast<std::int64_t>(st.Reviews))
        .Bind(8, static_cast<std::int64_t>(st.Lapses));
    put.Run();
}

void Rollback(TSqliteDb& db) {
    if (sqlite3_get_autocommit(db.Handle()) == 0) {
        sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool SameState(const TItemState& a, const TItemState& b) {
    auto close = [](double x, double y) {
        return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y));
    };
    return close(a.Stability, b.Stability) && close(a.Difficulty, b.Difficulty) &&
           a.LastReview == b.LastReview && a.Due == b.Due && a.Reviews == b.Reviews &&
           a.Lapses == b.Lapses;
}

fs::path Sibling(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// history-damaged-20260305-100405.sqlite3, or with -2, -3 ... when that name is taken.
fs::path KeptName(const fs::path& file, const char* kind, TMillis now) {
    const std::tm tm = UtcTm(Seconds(now));
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string stem = file.stem().string() + "-" + kind + "-" + stamp;
    for (int n = 1;; ++n) {
        fs::path kept =
            file.parent_path() / (stem + (n > 1 ? "-" + std::to_string(n) : "") + ".sqlite3");
        std::error_code ec;
        if (!fs::exists(kept, ec) && !fs::exists(Sibling(kept, "-wal"), ec)) {
            return kept;
        }
    }
}

} // namespace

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
    for (const fs::directory_entry& e : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        for (const char* kind : {"-damaged-", "-orphan-", "-newer-"}) {
            const std::string start = stem + kind;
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
    return folder.empty() ? fs::path() : folder / HistoryFileName;
}

THistory::THistory(fs::path file, THistoryOptions options)
    : file_(std::move(file)), options_(std::move(options)) {}

THistory::~THistory() = default;

void THistory::Close() {
    db_.reset();
}

std::vector<std::string> THistory::TakeNotices() {
    return std::exchange(notices_, {});
}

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
        if (!names.empty()) {
            notices_.push_back("Part of an earlier history was found without its file " +
                               PathToUtf8(file_) + "; it is kept as " + names +
                               " in the same folder.");
        }
    }
    return OpenFile(now, false);
}

THistory::TFound THistory::Inspect() {
    // One read transaction: another program making the file at the same moment is seen
    // before its first transaction or after it, never half-way.
    db_->Exec("BEGIN");
    TFound found = TFound::Sound;
    try {
        found = InspectInOneRead();
        db_->Exec("COMMIT");
    } catch (const TSqliteError& e) {
        Rollback(*db_);
        if (!e.Damage() && e.Primary() != SQLITE_ERROR) {
            throw;
        }
        // SQLITE_ERROR: a file of ours without our tables.
        why_ = e.what();
        found = TFound::Damaged;
    }
    return found;
}

THistory::TFound THistory::InspectInOneRead() {
    const std::int64_t id = db_->Int("PRAGMA application_id");
    const std::int64_t version = db_->Int("PRAGMA user_version");
    const std::int64_t objects = db_->Int("SELECT count(*) FROM sqlite_schema");
    if (id == 0 && version == 0 && objects == 0) {
        return TFound::Fresh;
    }
    if (id != HistoryApplicationId) {
        return TFound::NotOurs;
    }
    if (version > HistorySchemaVersion) {
        return TFound::Newer;
    }
    if (version < 1) {
        why_ = "it has no schema version";
        return TFound::Damaged;
    }
    if (version < HistorySchemaVersion) {
        return TFound::Older;
    }
    // Walks every page of the tables and the index, so that a damaged page shows now
    // rather than in the middle of an exercise; quick_check would read every row.
    TStatement walk(*db_, "SELECT (SELECT count(*) FROM answers NOT INDEXED), "
                          "(SELECT count(*) FROM answers INDEXED BY answers_by_time), "
                          "(SELECT count(*) FROM items), (SELECT count(*) FROM exercises)");
    walk.Step();
    if (walk.Int(0) != walk.Int(1)) {
        why_ = "the index of the answers does not match them";
        return TFound::Damaged;
    }
    return TFound::Sound;
}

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

bool THistory::OpenFile(TMillis now, bool retried) {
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
            Retrying([&] { db_->Exec("PRAGMA journal_mode = WAL"); });
            db_->Exec("PRAGMA synchronous = FULL");
            if (found == TFound::Fresh || found == TFound::Older) {
                Retrying([&] { Migrate(); });
            }
            db_->CheckpointOnClose(true);
            return true;
        } catch (const TSqliteError& e) {
            db_.reset();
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

void THistory::KeepAside(TFound found, const std::string& reason, TMillis now) {
    const char* kind = found == TFound::NotOurs ? "other"
                       : found == TFound::Newer ? "newer"
                                                : "damaged";
    const fs::path kept = KeptName(file_, kind, now);
    // The file first: a log left without it is kept aside at the next start.
    fs::rename(file_, kept);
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

void THistory::Migrate() {
    db_->Exec("BEGIN IMMEDIATE");
    try {
        // Another program may have brought the file up to date while this one waited.
        const std::int64_t version = db_->Int("PRAGMA user_version");
        const std::int64_t id = db_->Int("PRAGMA application_id");
        if (version > HistorySchemaVersion || (id != 0 && id != HistoryApplicationId)) {
            throw TSqliteError(SQLITE_NOTADB, 0, "changed by another program while opened");
        }
        for (const TMigration& m : Migrations) {
            if (m.Version > version) {
                db_->Exec(m.Sql);
            }
        }
        db_->Exec("PRAGMA application_id = " + std::to_string(HistoryApplicationId));
        db_->Exec("PRAGMA user_version = " + std::to_string(HistorySchemaVersion));
        db_->Exec("COMMIT");
    } catch (...) {
        Rollback(*db_);
        throw;
    }
}

void THistory::TurnOff(const TSqliteError& e, const std::string& doing) {
    db_.reset();
    exercise_ = 0;
    notices_.push_back("The history is off until the next start: " + PathToUtf8(file_) +
                       " cannot be " + doing + " (" + Reason(e) +
                       "). Answers are not remembered until then.");
}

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
        return e.Damage() ? THistoryRead::Damaged : THistoryRead::Unreadable;
    }
    return THistoryRead::Unreadable;
}

void THistory::WriteOne(const TAnswerRecord& a, std::int64_t exercise) {
    const TItemKey key{a.Verb, a.Slot};
    TItemState before;
    {
        TStatement get(*db_, "SELECT stability, difficulty, last_review, due, reviews, lapses "
                             "FROM items WHERE verb = ?1 AND slot = ?2");
        get.Bind(1, key.Verb).Bind(2, key.Slot);
        if (get.Step()) {
            before = StateOf(get, 0);
        }
    }
    const TGrade grade = GradeOf(a.Outcome);
    TStatement log(*db_, "INSERT INTO answers(time, exercise, verb, slot, expected, typed, "
                         "verdict, grade, finding, finding_text) "
                         "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    log.Bind(1, a.Time).Bind(2, exercise).Bind(3, a.Verb).Bind(4, a.Slot).Bind(5, a.Expected);
    log.Bind(6, a.Typed).Bind(7, OutcomeName(a.Outcome));
    log.Bind(8, static_cast<std::int64_t>(grade)).Bind(9, a.Finding).Bind(10, a.FindingText);
    log.Run();
    InsertState(*db_, key, ReviewItem(before, grade, a.Time, options_.Params));
}

bool THistory::Write(const std::vector<TAnswerRecord>& answers) {
    if (answers.empty()) {
        return db_ != nullptr;
    }
    const TMillis now = answers.front().Time;
    for (bool retried = false; db_; retried = true) {
        try {
            try {
                db_->Exec("BEGIN IMMEDIATE");
                std::int64_t exercise = exercise_;
                if (exercise == 0) {
                    TStatement start(*db_, "INSERT INTO exercises(started) VALUES(?1)");
                    start.Bind(1, now).Run();
                    exercise = db_->LastInsertId();
                }
                for (const TAnswerRecord& a : answers) {
                    WriteOne(a, exercise);
                }
                db_->Exec("COMMIT");
                exercise_ = exercise;
                return true;
            } catch (const TSqliteError& e) {
                Rollback(*db_);
                if (!e.Damage() || retried) {
                    TurnOff(e, "written");
                    return false;
                }
                // Damage found while writing: the file is kept aside and the answers go
                // into a new history.
                db_->CheckpointOnClose(false);
                db_.reset();
                exercise_ = 0;
                KeepAside(TFound::Damaged, e.what(), now);
                if (!OpenFile(now, true)) {
                    return false;
                }
            }
        } catch (const fs::filesystem_error& e) {
            db_.reset();
            notices_.push_back("The history is off until the next start: the history file " +
                               PathToUtf8(file_) + " is damaged and cannot be kept aside (" +
                               e.code().message() + "). Answers are not remembered until then.");
            return false;
        }
    }
    return false;
}

bool THistory::Store(const TAnswerRecord& Answer) {
    return Write({Answer});
}

bool THistory::StoreAll(const std::vector<TAnswerRecord>& Answers) {
    return Write(Answers);
}

TItemStates THistory::States() {
    TItemStates states;
    if (!db_) {
        return states;
    }
    TStatement s(*db_, "SELECT verb, slot, stability, difficulty, last_review, due, reviews, "
                       "lapses FROM items");
    while (s.Step()) {
        states.emplace(TItemKey{s.Text(0), s.Text(1)}, StateOf(s, 2));
    }
    return states;
}

TAnswerLog THistory::Log() {
    TAnswerLog log;
    if (!db_) {
        return log;
    }
    log.Reserve(static_cast<std::size_t>(AnswerCount()));
    TStatement s(*db_, "SELECT time, verb, slot, verdict, grade FROM answers ORDER BY id");
    while (s.Step()) {
        // An outcome this build does not know is read by its grade.
        TOutcome outcome = TOutcome::Wrong;
        if (const std::optional<TOutcome> o = OutcomeFromName(s.TextView(3))) {
            outcome = *o;
        } else {
            const auto grade = static_cast<TGrade>(s.Int(4));
            outcome = grade == TGrade::Good || grade == TGrade::Easy ? TOutcome::Exact
                      : grade == TGrade::Hard                        ? TOutcome::Accepted
                                                                     : TOutcome::Wrong;
        }
        log.Add(s.Int(0), s.TextView(1), s.TextView(2), outcome);
    }
    return log;
}

std::int64_t THistory::AnswerCount() {
    return db_ ? db_->Int("SELECT count(*) FROM answers") : 0;
}

std::int64_t THistory::DataVersion() {
    return db_ ? db_->Int("PRAGMA data_version") : 0;
}

bool THistory::Forget() {
    Close();
    exercise_ = 0;
    why_.clear();
    for (const fs::path& f : HistoryFiles(file_)) {
        std::error_code ec;
        if (!fs::remove(f, ec) && ec) {
            why_ = PathToUtf8(f) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

TItemStates THistory::RebuiltStates() {
    TItemStates states;
    if (!db_) {
        return states;
    }
    TStatement s(*db_, "SELECT verb, slot, time, verdict, grade FROM answers ORDER BY id");
    while (s.Step()) {
        // An outcome this build does not know keeps the grade it was given.
        const std::optional<TOutcome> outcome = OutcomeFromName(s.Text(3));
        const TGrade grade = outcome ? GradeOf(*outcome) : static_cast<TGrade>(s.Int(4));
        TItemState& st = states[TItemKey{s.Text(0), s.Text(1)}];
        st = ReviewItem(st, grade, s.Int(2), options_.Params);
    }
    return states;
}

bool THistory::RebuildStates() {
    if (!db_) {
        return false;
    }
    try {
        db_->Exec("BEGIN IMMEDIATE");
        const TItemStates states = RebuiltStates();
        db_->Exec("DELETE FROM items");
        for (const auto& [key, st] : states) {
            InsertState(*db_, key, st);
        }
        db_->Exec("COMMIT");
        return true;
    } catch (const TSqliteError& e) {
        Rollback(*db_);
        TurnOff(e, "written");
        return false;
    }
}

THistorySummary THistory::Summary(TMillis now, TMillis since) {
    THistorySummary sum;
    if (!db_) {
        return sum;
    }
    const bool all = since == SinceEver;
    {
        TStatement days(*db_, "SELECT time FROM answers WHERE time >= ?1 ORDER BY time");
        days.Bind(1, since);
        TMillis start = 0, end = 0;
        while (days.Step()) {
            const TMillis t = days.Int(0);
            ++sum.Answers;
            if (sum.Answers == 1 || t < start || t >= end) {
                std::tie(start, end) = LocalDay(t);
                ++sum.Days;
            }
        }
    }
    const TItemStates states = States();
    if (all) {
        sum.FormsSeen = static_cast<int>(states.size());
    } else {
        TStatement seen(*db_, "SELECT count(*) FROM (SELECT DISTINCT verb, slot FROM answers "
                              "WHERE time >= ?1)");
        seen.Bind(1, since).Step();
        sum.FormsSeen = static_cast<int>(seen.Int(0));
    }
    for (const auto& [key, st] : states) {
        if (st.Reviews == 0) {
            continue;
        }
        sum.DueNow += st.Due <= now ? 1 : 0;
        sum.Weakest.push_back({key, ItemRetrievability(st, now, options_.Params)});
    }
    const std::size_t shown = std::min<std::size_t>(10, sum.Weakest.size());
    std::partial_sort(sum.Weakest.begin(), sum.Weakest.begin() + static_cast<std::ptrdiff_t>(shown),
                      sum.Weakest.end(), [](const auto& a, const auto& b) {
                          return a.Retrievability != b.Retrievability
                                     ? a.Retrievability < b.Retrievability
                                     : a.Item < b.Item;
                      });
    sum.Weakest.resize(shown);
    return sum;
}

void THistory::WriteCsv(std::ostream& out, TMillis since) {
    out << "time,exercise,verb,slot,expected,typed,verdict,grade,finding,explanation\r\n";
    if (!db_) {
        return;
    }
    TStatement s(*db_, "SELECT time, exercise, verb, slot, expected, typed, verdict, grade, "
                       "finding, finding_text FROM answers WHERE time >= ?1 ORDER BY id");
    s.Bind(1, since);
    std::string row;
    while (s.Step()) {
        row = LocalTimeText(s.Int(0));
        row += ',';
        row += std::to_string(s.Int(1));
        for (int c : {2, 3, 4, 5, 6}) {
            row += ',';
            row += CsvField(s.Text(c));
        }
        row += ',';
        row += std::to_string(s.Int(7));
        for (int c : {8, 9}) {
            row += ',';
            row += CsvField(s.Text(c));
        }
        row += "\r\n";
        out << row;
    }
}

THistoryCheck THistory::Check() {
    THistoryCheck check;
    if (!db_) {
        check.Report = "the history is not open";
        return check;
    }
    try {
        std::vector<std::string> problems;
        TStatement quick(*db_, "PRAGMA quick_check");
        while (quick.Step()) {
            problems.push_back(quick.Text(0));
        }
        if (problems != std::vector<std::string>{"ok"}) {
            check.Report = "the file is damaged:";
            for (std::size_t i = 0; i < problems.size() && i < 10; ++i) {
                check.Report += "\n  " + problems[i];
            }
            return check;
        }
        const TItemStates stored = States();
        const TItemStates rebuilt = RebuiltStates();
        int differ = 0;
        for (const auto& [key, st] : rebuilt) {
            auto it = stored.find(key);
            differ += it == stored.end() || !SameState(it->second, st) ? 1 : 0;
        }
        for (const auto& [key, st] : stored) {
            differ += rebuilt.count(key) == 0 ? 1 : 0;
        }
        if (differ > 0) {
            check.Report = "the stored memory of " + std::to_string(differ) + " form" +
                           (differ == 1 ? "" : "s") + " does not follow from the answers";
            return check;
        }
    } catch (const TSqliteError& e) {
        check.Report = std::string("the file is damaged: ") + e.what();
        return check;
    }
    check.Ok = true;
    check.Report = "ok";
    return check;
}

} // namespace quil
