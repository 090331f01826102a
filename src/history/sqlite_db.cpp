/*
 * Wraps a SQLite connection and its statements so that failures arrive as exceptions. A statement
 * is prepared on construction, bound from index 1, stepped row by row and read from column 0.
 * Failed calls go through Fail, which takes the message from the connection, so it must run before
 * another call on that connection replaces it. Statements must be destroyed before their
 * connection.
 */
#include "sqlite_db.h"

#include <sqlite3.h>

namespace quil {

// Primary keeps the low byte, so extended codes count too: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool TSqliteError::Damage() const {
    return Primary() == SQLITE_CORRUPT || Primary() == SQLITE_NOTADB;
}

TSqliteDb::TSqliteDb(const std::string& path, bool create, const std::string& vfs) {
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at once.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. Its error is read before
        // the close, and it is closed here because the destructor does not run when a constructor
        // throws.
        const int err = db_ ? sqlite3_system_errno(db_) : 0;
        const std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw TSqliteError(rc, err, what);
    }
    sqlite3_extended_result_codes(db_, 1);
}

TSqliteDb::~TSqliteDb() {
    // sqlite3_close refuses while a statement is still unfinalised, and the connection would then
    // stay open.
    sqlite3_close(db_);
}

void TSqliteDb::Fail(int code) const {
    throw TSqliteError(code, sqlite3_system_errno(db_), sqlite3_errmsg(db_));
}

void TSqliteDb::Exec(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc);
    }
}

std::int64_t TSqliteDb::Int(std::string_view sql) {
    TStatement s(*this, sql);
    // No row and a NULL both read as 0.
    return s.Step() ? s.Int(0) : 0;
}

std::string TSqliteDb::Text(std::string_view sql) {
    TStatement s(*this, sql);
    return s.Step() ? s.Text(0) : std::string();
}

std::int64_t TSqliteDb::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

bool TSqliteDb::ReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

void TSqliteDb::BusyTimeout(int ms) {
    sqlite3_busy_timeout(db_, ms);
}

void TSqliteDb::CheckpointOnClose(bool on) {
    // SQLite's switch is the negative one, so `on` is inverted.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

TStatement::TStatement(TSqliteDb& db, std::string_view sql) : db_(db) {
    const int rc =
        sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        db.Fail(rc);
    }
}

TStatement::~TStatement() {
    sqlite3_finalize(stmt_);
}

TStatement& TStatement::Bind(int index, std::int64_t value) {
    if (const int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK) {
        db_.Fail(rc);
    }
    return *this;
}

TStatement& TStatement::Bind(int index, double value) {
    if (const int rc = sqlite3_bind_double(stmt_, index, value); rc != SQLITE_OK) {
        db_.Fail(rc);
    }
    return *this;
}

TStatement& TStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may end before
    // Step.
    const int rc = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    if (rc != SQLITE_OK) {
        db_.Fail(rc);
    }
    return *this;
}

bool TStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // The statement's own code: sqlite3_step gives the extended one.
    db_.Fail(rc);
}

void TStatement::Run() {
    while (Step()) {
    }
}

void TStatement::Reset() {
    // Bound values survive a reset. The returned code is ignored, as it only repeats a failure
    // Step has thrown.
    sqlite3_reset(stmt_);
}

std::int64_t TStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double TStatement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string TStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked for after the text, so it counts the UTF-8 bytes just produced. NULL
    // becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

std::string_view TStatement::TextView(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The bytes belong to the statement, so the view also ends with Reset or the statement's
    // destructor.
    return text ? std::string_view(text,
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string_view();
}

} // namespace quil
