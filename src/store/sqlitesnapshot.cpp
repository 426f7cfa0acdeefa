#include "store/sqlitesnapshot.h"

#include <QFile>

#include <sqlite3.h>

#include <sys/stat.h>

#include <cerrno>

SqliteSnapshot::~SqliteSnapshot()
{
    if (db_)
        sqlite3_close_v2(db_);
}

SqliteSnapshot::Status SqliteSnapshot::copyBeside(const QString& from, const QString& to, bool optional)
{
    if (!store::isFile(from))
        return optional ? Status::Ok : Status::Missing;
    QByteArray data;
    error_ = store::readFile(from, data);
    if (error_.failed())
        return Status::Failed;
    // A private copy needs none of the rename and flush of a file that must survive a crash.
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
        error_ = store::Error::fromErrno(errno ? errno : EIO);
        return Status::Failed;
    }
    return Status::Ok;
}

namespace {

// What a copy of the database and its "-wal" must not have seen change: the database's
// size and time of change, and the "-wal" file's header, whose salt SQLite renews when
// it begins the file anew after a checkpoint. Frames added to the "-wal" meanwhile do
// no harm: SQLite reads no further than the last whole transaction.
QByteArray stateOf(const QString& db)
{
    QByteArray state;
    struct stat st{};
    if (::stat(QFile::encodeName(db).constData(), &st) == 0)
        state = QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.'
            + QByteArray::number(qint64(st.st_mtim.tv_nsec));
    QByteArray header;
    (void)store::readFileStart(db + QStringLiteral("-wal"), header, 32);
    return state + '|' + header;
}

// A browser that keeps writing gets this many tries before the last copy is used as it is.
constexpr int kCopyTries = 5;

} // namespace

SqliteSnapshot::Status SqliteSnapshot::open(const QString& path)
{
    if (!dir_.isValid()) {
        error_ = store::Error::fromErrno(errno ? errno : EACCES);
        return Status::Failed;
    }
    const QString copy = dir_.filePath(QStringLiteral("copy.sqlite"));
    for (int attempt = 0; attempt < kCopyTries; ++attempt) {
        const QByteArray before = stateOf(path);
        if (const Status s = copyBeside(path, copy, false); s != Status::Ok)
            return s;
        if (betweenCopies_)
            betweenCopies_();
        // The journal of a write in progress is left behind: SQLite would roll the copy
        // back to where it was before that write, which it is already.
        QFile::remove(copy + QStringLiteral("-wal"));
        if (const Status s = copyBeside(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal"), true);
            s != Status::Ok)
            return s;
        if (stateOf(path) == before)
            break;
    }
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK)
        return damaged();
    if (cancel_)
        sqlite3_progress_handler(
            db_, 1000, [](void* flag) { return static_cast<const std::atomic_bool*>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic_bool*>(cancel_));
    return Status::Ok;
}

SqliteSnapshot::Status SqliteSnapshot::damaged()
{
    detail_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
    return Status::Damaged;
}

SqliteSnapshot::Status SqliteSnapshot::query(const char* sql, const std::function<void(sqlite3_stmt*)>& take)
{
    if (!db_)
        return Status::Damaged;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            take(stmt);
    }
    const Status s = rc == SQLITE_DONE             ? Status::Ok
        : rc == SQLITE_INTERRUPT && cancel_ && *cancel_ ? Status::Cancelled
                                                       : damaged();
    sqlite3_finalize(stmt);
    return s;
}

QString SqliteSnapshot::text(sqlite3_stmt* row, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(row, column)) : QString();
}
