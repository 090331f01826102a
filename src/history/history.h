// The learner's history: every answer in an SQLite file, and the memory state of each form
// kept beside the answers it comes from.
//
// The file holds an append-only log of answers, the source of truth, and a state per item
// that is a cache: it can always be rebuilt from the log (RebuildStates). Each answer is
// one transaction, its log row and its item's new state together, written with a full
// sync. Nothing is made on disk before TurnOn. A damaged file, a file of another program
// or of a newer version is kept aside under a new name, with its -wal and -shm, and a new
// history starts; a file or folder that cannot be written turns the history off until the
// next start. Either way the learner is told (Notices), and the exercise goes on.
#pragma once

#include "due.h"
#include "fsrs.h"
#include "progress.h"
#include "recall.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quil {

class TSqliteDb;
class TSqliteError;

inline constexpr const char* HistoryFileName = "history.sqlite3";

// PRAGMA application_id of a history ("Quil"), and the schema version this build writes.
inline constexpr std::int32_t HistoryApplicationId = 0x5175696c;
inline constexpr int HistorySchemaVersion = 1;

// $XDG_DATA_HOME/quillora/history.sqlite3, else ~/.local/share/quillora/history.sqlite3;
// empty when neither variable is usable.
std::filesystem::path HistoryFile(const char* xdgDataHome, const char* home);

// The files of a history that are there: the file with its -wal, -shm and -journal, and
// the earlier histories of Quillora kept aside beside it (damaged, orphaned, or of a newer
// version), each with its own. A file of another program kept aside is not listed.
std::vector<std::filesystem::path> HistoryFiles(const std::filesystem::path& file);

inline constexpr TMillis SinceEver = std::numeric_limits<TMillis>::min();

struct THistorySummary {
    std::int64_t Answers = 0;
    int Days = 0;      // days of the local calendar with an answer
    int FormsSeen = 0; // items answered at least once
    int DueNow = 0;
    struct TWeak {
        TItemKey Item;
        double Retrievability = 0;
    };
    std::vector<TWeak> Weakest; // the ten lowest retrievabilities now, lowest first
};

// What opening an existing history to read found.
enum class THistoryRead {
    Ok,
    Missing,    // no history yet
    Damaged,    // not a sound SQLite file
    NotOurs,    // a database of another program
    Newer,      // written by a newer version of Quillora
    Unreadable, // the system refused it (permissions, I/O)
};

struct THistoryCheck {
    bool Ok = false;
    std::string Report; // "ok", or what is wrong
};

struct THistoryOptions {
    std::string Vfs;           // SQLite's VFS by name; "" for the default (tests inject faults)
    int BusyTimeoutMs = 10000; // how long a writer waits for another one
    TFsrsParams Params;
};

class THistory {
public:
    explicit THistory(std::filesystem::path file, THistoryOptions options = {});
    ~THistory();
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    const std::filesystem::path& File() const { return file_; }
    bool On() const { return db_ != nullptr; }

    // Opens the history, making its folder and file when missing; `Now` names a file kept
    // aside. False when the history stays off.
    bool TurnOn(TMillis Now);

    // Opens an existing history to read it: makes no file and moves none aside. Why() says
    // what was found when it is not Ok.
    THistoryRead OpenToRead();
    const std::string& Why() const { return why_; }

    // What the learner should be told since the last call, in plain words.
    std::vector<std::string> TakeNotices();

    // Stores one answer and its item's new state in one transaction. False when the
    // history is off or turns off (a notice says why); a damaged file found here is kept
    // aside and the answer goes into a new history.
    bool Store(const TAnswerRecord& Answer);
    // Many answers in one transaction, in order (imports and fixtures).
    bool StoreAll(const std::vector<TAnswerRecord>& Answers);

    // The stored state of every item answered.
    TItemStates States();
    // Every answer, in the order stored, as the progress figures read it.
    TAnswerLog Log();
    std::int64_t AnswerCount();
    // Changes when another connection (another program) has written to the file since the
    // last call; this one's own writes leave it. 0 while off.
    std::int64_t DataVersion();
    // The states replayed from the log with today's grades of the outcomes.
    TItemStates RebuiltStates();
    // Replaces the stored states by RebuiltStates, in one transaction.
    bool RebuildStates();

    THistorySummary Summary(TMillis Now, TMillis Since = SinceEver);
    // The log as RFC 4180 CSV with a header row, lines ending in CR LF; times in local time.
    void WriteCsv(std::ostream& out, TMillis Since = SinceEver);
    // SQLite's quick_check of the file, then the stored states against the log.
    THistoryCheck Check();

    void Close();

    // Closes the history and deletes its files (HistoryFiles). False when one of them
    // could not be deleted; Why() then names it and the reason.
    bool Forget();

private:
    enum class TFound { Sound, Fresh, Older, Damaged, NotOurs, Newer };
    TFound Inspect();
    TFound InspectInOneRead();
    void Retrying(const std::function<void()>& step);
    bool OpenFile(TMillis now, bool retried);
    void KeepAside(TFound found, const std::string& reason, TMillis now);
    void Migrate();
    void TurnOff(const TSqliteError& e, const std::string& doing);
    bool Write(const std::vector<TAnswerRecord>& answers);
    void WriteOne(const TAnswerRecord& answer, std::int64_t exercise);

    std::filesystem::path file_;
    THistoryOptions options_;
    std::unique_ptr<TSqliteDb> db_;
    std::int64_t exercise_ = 0; // this run's row in `exercises`, 0 until its first answer
    std::vector<std::string> notices_;
    std::string why_;
};

} // namespace quil
