#pragma once
#include "store/fileops.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// A browser's SQLite database (Firefox's places.sqlite, Chromium's Web Data), read
// while the browser may be running. The browser holds the file locked and keeps what
// it wrote lately in the "-wal" file beside it, so the two are copied into a private
// temporary folder and the copy is opened read-only: the browser's files are only
// ever read, its locks are never taken, and the recent rows are seen. The copy goes
// when the snapshot does. The two copies are taken one after the other while the
// browser may write; when it moved the database on in between (a checkpoint, and the
// "-wal" begun anew), the pair is taken again.
class SqliteSnapshot {
public:
    enum class Status {
        Ok,
        Missing,   // no such database file
        Damaged,   // not a database, or one SQLite reports as malformed or unlike the browser's
        Failed,    // the file or its copy could not be read or written (error())
        Cancelled, // the cancel flag was set while a query ran
    };

    SqliteSnapshot() = default;
    SqliteSnapshot(const SqliteSnapshot&) = delete;
    SqliteSnapshot& operator=(const SqliteSnapshot&) = delete;
    ~SqliteSnapshot();

    // A set flag interrupts the queries that run after it.
    void setCancelFlag(const std::atomic_bool* cancel) { cancel_ = cancel; }

    Status open(const QString& path);
    // Runs sql and hands each row to take. Any failure of SQLite on the way (a malformed
    // page, a missing table) makes the whole read Damaged.
    Status query(const char* sql, const std::function<void(sqlite3_stmt*)>& take);

    // SQLite's own words for the last Damaged status.
    const QString& detail() const { return detail_; }
    const store::Error& error() const { return error_; }

    static QString text(sqlite3_stmt* row, int column);

    // Called between the copy of the database and that of its "-wal": tests write to
    // the database there as a running browser would.
    void setBetweenCopies(std::function<void()> hook) { betweenCopies_ = std::move(hook); }

private:
    Status copyBeside(const QString& from, const QString& to, bool optional);
    Status damaged();

    std::function<void()> betweenCopies_;

    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/lomvirexta-XXXXXX")};
    sqlite3* db_ = nullptr;
    const std::atomic_bool* cancel_ = nullptr;
    QString detail_;
    store::Error error_;
};
