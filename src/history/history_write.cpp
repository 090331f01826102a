// Storing answers: each with its form's new state in one transaction.
#include "history.h"

#include "data_file.h"
#include "history_parts.h"
#include "sqlite_db.h"

#include <filesystem>

namespace quil {

namespace fs = std::filesystem;

// Must run inside the transaction of Write, so that the log row and the state are kept or dropped
// together.
void THistory::WriteOne(const TAnswerRecord& a, std::int64_t exercise) {
    const TItemKey key{a.Verb, a.Slot};
    TItemState before;
    {
        // The inner block finalises this read before InsertState replaces the row it may stand on.
        // With no row, `before` stays the default state of a form never answered.
        TStatement get(*db_, "SELECT stability, difficulty, last_review, due, reviews, lapses "
                             "FROM items WHERE verb = ?1 AND slot = ?2");
        get.Bind(1, key.Verb).Bind(2, key.Slot);
        if (get.Step()) {
            before = StateOf(get, 0);
        }
    }
    // The grade is logged beside the outcome's name, so Log and RebuiltStates can fall back on it
    // when they do not know the name.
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

// Stores all the answers or none, in at most two rounds: the second only after a damaged file was
// replaced. An empty list writes nothing and just tells whether the history is on.
bool THistory::Write(const std::vector<TAnswerRecord>& answers) {
    if (answers.empty()) {
        return db_ != nullptr;
    }
    const TMillis now = answers.front().Time;
    for (bool retried = false; db_; retried = true) {
        // The outer try is needed because a catch clause does not cover its sibling handlers: it
        // takes file errors thrown while the damaged file is being moved and a new one opened.
        try {
            try {
                db_->Exec("BEGIN IMMEDIATE");
                // Kept in a local until COMMIT, so a rollback cannot leave exercise_ naming a row
                // that was never stored.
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
                // The old id means nothing in the new file; the next round inserts a row of its
                // own.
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
    // Reached when the history was already off at the call.
    return false;
}

bool THistory::Store(const TAnswerRecord& Answer) {
    return Write({Answer});
}

bool THistory::StoreAll(const std::vector<TAnswerRecord>& Answers) {
    return Write(Answers);
}

} // namespace quil
