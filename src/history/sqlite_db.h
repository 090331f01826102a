// A thin hold on SQLite's C API: a connection and its prepared statements, closed by
// their destructors; every failure is thrown as TSqliteError with SQLite's code.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quil {

class TSqliteError : public std::runtime_error {
public:
    TSqliteError(int code, int systemErrno, const std::string& what)
        : std::runtime_error(what), Code(code), SystemErrno(systemErrno) {}

    int Code;        // SQLite's extended result code
    int SystemErrno; // the system's errno behind it, 0 when none
    int Primary() const { return Code & 0xff; }
    // The file is no database of sound structure: SQLITE_CORRUPT or SQLITE_NOTADB.
    bool Damage() const;
};

class TSqliteDb;

class TStatement {
public:
    TStatement(TSqliteDb& db, std::string_view sql);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    TStatement& Bind(int index, std::int64_t value);
    TStatement& Bind(int index, double value);
    TStatement& Bind(int index, std::string_view value);
    // The next row: true while there is one.
    bool Step();
    // Steps to the end.
    void Run();
    void Reset();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    // The text without a copy, valid until the next Step.
    std::string_view TextView(int column) const;

private:
    TSqliteDb& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class TSqliteDb {
public:
    // Opens the file; `create` makes it when missing. vfs "" is SQLite's own.
    TSqliteDb(const std::string& path, bool create, const std::string& vfs);
    ~TSqliteDb();
    TSqliteDb(const TSqliteDb&) = delete;
    TSqliteDb& operator=(const TSqliteDb&) = delete;

    void Exec(std::string_view sql);
    std::int64_t Int(std::string_view sql);
    std::string Text(std::string_view sql);
    std::int64_t LastInsertId() const;
    bool ReadOnly() const;
    void BusyTimeout(int ms);
    // Whether closing checkpoints the write-ahead log into the file (and removes it).
    void CheckpointOnClose(bool on);

    [[noreturn]] void Fail(int code) const;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace quil
