// The history's tables, the check of a file found on opening, the migration of an older one.
#include "history.h"

#include "history_parts.h"
#include "sqlite_db.h"

#include <sqlite3.h>

#include <iterator>
#include <string>

namespace quil {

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

} // namespace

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

} // namespace quil
