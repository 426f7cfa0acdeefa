#include "store/fileops.h"

#include "text/linereader.h"
#include "store/nativename.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace store {
namespace {

QByteArray native(const QString& path)
{
    return encodeNativeName(path);
}

Error lastError()
{
    return Error::fromErrno(errno);
}

// A file or folder that could not be made because a folder on its way is missing fails
// with ENOENT. When that folder is missing because it could not be made either (a
// read-only program folder, say), the reason is the nearest existing folder's: that is
// what the user can mend.
Error creationError(const QByteArray& path)
{
    const int err = errno;
    if (err != ENOENT)
        return Error::fromErrno(err);
    QByteArray dir = path;
    for (;;) {
        const qsizetype slash = dir.lastIndexOf('/');
        if (slash < 0)
            dir = ".";
        else
            dir.truncate(slash > 0 ? slash : 1);
        struct stat st;
        if (::stat(dir.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode) && ::access(dir.constData(), W_OK | X_OK) != 0
                && (errno == EROFS || errno == EACCES))
                return Error::fromErrno(errno);
            return Error::fromErrno(ENOENT);
        }
        if (slash <= 0)
            return Error::fromErrno(ENOENT);
    }
}

// The file a path names once every symbolic link on its last component is followed
// (a link that points nowhere gives the path where its target would be). A rewrite
// replaces that file, so that a list kept as a link into another folder stays a link.
QByteArray followLinks(const QByteArray& path)
{
    QByteArray current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(current.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            return current;
        target.truncate(n);
        if (!target.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            if (slash >= 0)
                target.prepend(current.left(slash + 1));
        }
        current = target;
    }
    return current; // a loop of links: the rename then fails with the system's reason
}

int openRetry(const QByteArray& path, int flags, mode_t mode = 0666)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all of data; false with errno set on failure. written (when given) counts
// the bytes that reached the file.
bool writeAll(int fd, const char* data, qsizetype size, qsizetype* written = nullptr)
{
    if (written)
        *written = 0;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
        if (written)
            *written += n;
    }
    return true;
}

// One read, tried again when a signal interrupts it.
ssize_t readRetry(int fd, char* into, size_t room)
{
    ssize_t n;
    do {
        n = ::read(fd, into, room);
    } while (n < 0 && errno == EINTR);
    return n;
}

void closeKeepErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// Opens a file to read it and tells its size; a folder fails with EISDIR.
Error openForReading(const QString& path, int& fd, struct stat& st)
{
    fd = openRetry(native(path), O_RDONLY);
    if (fd < 0)
        return lastError();
    if (::fstat(fd, &st) != 0) {
        closeKeepErrno(fd);
        return lastError();
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Error::fromErrno(EISDIR);
    }
    return {};
}

} // namespace

Error Error::fromErrno(int err)
{
    if (err == 0)
        err = EIO;
    return Error{err, QString::fromLocal8Bit(std::strerror(err))};
}

QString Error::longText() const
{
    return bracketText() + QStringLiteral("\r\n\r\nEtt fel uppstod");
}

QString Error::shortText() const
{
    return QString::number(code) + QStringLiteral(" - ") + text;
}

QString Error::bracketText() const
{
    return QLatin1Char('[') + QString::number(code) + QStringLiteral("] - ") + text;
}

Error Error::pastEndOfFile()
{
    return fromErrno(ENODATA);
}

bool exists(const QString& path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0;
}

bool isDir(const QString& path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const QString& path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Reads until room bytes are in or the file ends: how many came, or -1 (errno set).
qsizetype readUpTo(int fd, char* into, qsizetype room)
{
    qsizetype size = 0;
    while (size < room) {
        const ssize_t n = readRetry(fd, into + size, size_t(room - size));
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        size += n;
    }
    return size;
}

} // namespace

Error readFile(const QString& path, QByteArray& out, qint64 maxBytes)
{
    out.clear();
    struct stat st;
    int fd = -1;
    if (Error err = openForReading(path, fd, st); err.failed())
        return err;
    if (maxBytes >= 0 && st.st_size > maxBytes) {
        ::close(fd);
        return Error::fromErrno(EFBIG);
    }
    // Read straight into the result, sized to the file; a file that grows while it is
    // read is read to its new end all the same.
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        // At the expected end a small read tells whether there is more.
        char probe[4096];
        const bool atExpectedEnd = size == data.size();
        char* into = atExpectedEnd ? probe : data.data() + size;
        const size_t room = atExpectedEnd ? sizeof probe : size_t(data.size() - size);
        const ssize_t n = readRetry(fd, into, room);
        if (n < 0) {
            closeKeepErrno(fd);
            return lastError();
        }
        if (n == 0)
            break;
        if (maxBytes >= 0 && size + n > maxBytes) {
            ::close(fd);
            return Error::fromErrno(EFBIG);
        }
        if (atExpectedEnd) {
            data.resize(size + n + qMax<qsizetype>(65536, size / 2));
            std::memcpy(data.data() + size, probe, size_t(n));
        }
        size += n;
    }
    data.resize(size);
    ::close(fd);
    out = std::move(data);
    return {};
}

Error readFileInParts(const QString& path, const std::function<void(QByteArrayView)>& take)
{
    struct stat st;
    int fd = -1;
    if (Error err = openForReading(path, fd, st); err.failed())
        return err;
    // A file of up to 16 MiB is read in one part: one buffer, which the allocator hands
    // out again for the next file of that size. A larger one is read in parts of 64 KiB,
    // so that its bytes are never held whole.
    constexpr qint64 kOnePart = qint64(16) << 20;
    if (st.st_size <= kOnePart) {
        QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
        const qsizetype size = readUpTo(fd, data.data(), data.size());
        if (size < 0) {
            closeKeepErrno(fd);
            return lastError();
        }
        if (size > 0)
            take(QByteArrayView(data.constData(), size));
        // What the file has grown by since, if anything, follows in parts.
    }
    // A small buffer that stays in the cache, used again for every part.
    char part[65536];
    for (;;) {
        const ssize_t n = readRetry(fd, part, sizeof part);
        if (n < 0) {
            closeKeepErrno(fd);
            return lastError();
        }
        if (n == 0)
            break;
        take(QByteArrayView(part, qsizetype(n)));
    }
    ::close(fd);
    return {};
}

Error readFileStart(const QString& path, QByteArray& out, qint64 maxBytes)
{
    out.clear();
    const int fd = openRetry(native(path), O_RDONLY);
    if (fd < 0)
        return lastError();
    QByteArray data(qsizetype(maxBytes), Qt::Uninitialized);
    const qsizetype size = readUpTo(fd, data.data(), data.size());
    if (size < 0) {
        closeKeepErrno(fd);
        return lastError();
    }
    ::close(fd);
    data.truncate(size);
    out = std::move(data);
    return {};
}

bool Appender::stillEndsALine() const
{
    // The look asks for no times: on a file system with fine-grained time stamps, asking
    // for a file's times makes its next write take a fresh time and write its inode back,
    // which costs more than this whole look.
    struct statx sx;
    if (::statx(AT_FDCWD, path_.constData(), 0, STATX_INO | STATX_SIZE, &sx) != 0
        || (sx.stx_mask & STATX_INO) == 0 || (sx.stx_mask & STATX_SIZE) == 0
        || makedev(sx.stx_dev_major, sx.stx_dev_minor) != device_ || sx.stx_ino != inode_ || sx.stx_size < 2)
        return false;
    char tail[2];
    return ::pread(fd_, tail, 2, off_t(sx.stx_size - 2)) == 2 && endsWithLineEnd(QByteArrayView(tail, 2));
}

void Appender::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

namespace {

// Cuts a file back by the bytes a failed write put in it.
void takeBack(int fd, qsizetype written)
{
    struct stat st;
    if (written > 0 && ::fstat(fd, &st) == 0 && ::ftruncate(fd, st.st_size - written) != 0) { }
}

} // namespace

Error appendToFile(const QString& path, QByteArrayView data, AppendMode mode, bool create, Appender* appender)
{
    const bool onNewLine = mode == AppendMode::OnNewLine;
    const QByteArray p = native(path);
    // Only data that ends a line leaves an end the next append may take on trust.
    const bool keep = appender && onNewLine && !data.isEmpty() && endsWithLineEnd(data);
    struct stat st;
    if (appender && appender->fd_ >= 0) {
        const int held = appender->fd_;
        if (keep && appender->path_ == p && appender->stillEndsALine()) {
            qsizetype written = 0;
            if (!writeAll(held, data.data(), data.size(), &written)) {
                const Error err = lastError();
                takeBack(held, written);
                appender->release();
                return err;
            }
            return {};
        }
        appender->release();
    }
    // Opening a folder fails (EISDIR), so no separate test is needed.
    const int flags = (onNewLine ? O_RDWR : O_WRONLY) | O_APPEND;
    int fd = openRetry(p, flags);
    // A file made here and left empty by a failed write goes again: the folder then
    // holds what it held before.
    bool made = false;
    if (fd < 0 && errno == ENOENT && create) {
        fd = openRetry(p, flags | O_CREAT | O_EXCL);
        made = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = openRetry(p, flags);
    }
    if (fd < 0)
        return create ? creationError(p) : lastError();
    QByteArray withLineEnd;
    if (onNewLine) {
        // A last line without its line end gets one first, so the data starts a line.
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (size < 0) {
            closeKeepErrno(fd);
            return lastError();
        }
        if (size > 0) {
            char tail[2];
            const off_t n = size < 2 ? size : 2;
            if (::pread(fd, tail, size_t(n), size - n) != ssize_t(n)) {
                closeKeepErrno(fd);
                return lastError();
            }
            if (!endsWithLineEnd(QByteArrayView(tail, qsizetype(n)))) {
                withLineEnd.reserve(data.size() + 2);
                withLineEnd.append("\r\n", 2);
                withLineEnd.append(data.data(), data.size());
                data = withLineEnd;
            }
        }
    }
    qsizetype written = 0;
    if (!writeAll(fd, data.data(), data.size(), &written)) {
        const Error err = lastError();
        // Take back what part of the data reached the file.
        takeBack(fd, written);
        if (made && ::fstat(fd, &st) == 0 && st.st_size == 0)
            ::unlink(p.constData());
        ::close(fd);
        return err;
    }
    // The file now ends with this program's bytes, a line end: the appender keeps it
    // open for its next append.
    if (keep && ::fstat(fd, &st) == 0) {
        appender->fd_ = fd;
        appender->path_ = p;
        appender->device_ = quint64(st.st_dev);
        appender->inode_ = quint64(st.st_ino);
        return {};
    }
    if (::close(fd) != 0)
        return lastError();
    return {};
}

namespace {

// The temporary file of a rewrite lies beside the file it replaces, hidden (leading dot)
// so that no listing shows it, named so that a start of the program knows it as its own
// (temporaryFileMarker), and short enough for the file system even when the file's own
// name is as long as it allows. This is its path up to the marker.
QByteArray temporaryPrefix(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    QString base = decodeNativeName(QByteArrayView(target).sliced(slash + 1)).left(40);
    if (!base.isEmpty() && base.back().isHighSurrogate())
        base.chop(1);
    return target.left(slash + 1) + '.' + native(base);
}

// Removes from dir the files named as temporaryPrefix names them (only those starting
// with prefix, when one is given) that no running copy of the program holds. In the same
// pass, linked (when given) collects the files that dir's symbolic links point to.
int removeStaleIn(const QByteArray& dir, QByteArrayView prefix, QList<QByteArray>* linked = nullptr)
{
    DIR* listing = ::opendir(dir.constData());
    if (!listing)
        return 0;
    const int dirFd = ::dirfd(listing);
    int removed = 0;
    while (const dirent* e = ::readdir(listing)) {
        if (linked && (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN)) {
            const QByteArray path = dir + '/' + e->d_name;
            struct stat st;
            if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
                linked->append(followLinks(path));
                continue;
            }
        }
        // Only the names writeFileAtomically gives: "." + name + marker + six characters.
        const QByteArrayView name(e->d_name);
        const qsizetype marker = name.size() - 6 - temporaryFileMarker().size();
        if (!name.startsWith('.') || marker < 1 || !name.startsWith(prefix)
            || name.sliced(marker, temporaryFileMarker().size()) != temporaryFileMarker())
            continue;
        bool alnum = true;
        for (const char c : name.sliced(name.size() - 6))
            alnum = alnum && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        if (!alnum)
            continue;
        const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        // A file still locked is being written by a running copy of the program.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::unlinkat(dirFd, e->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

} // namespace

Error writeFileAtomically(const QString& path, QByteArrayView data)
{
    const QByteArray target = followLinks(native(path));
    struct stat st;
    const bool existed = ::stat(target.constData(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode))
        return Error::fromErrno(EISDIR);
    QByteArray tmpl = temporaryPrefix(target) + temporaryFileMarker().toByteArray() + "XXXXXX";
    int fd;
    do {
        fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return creationError(target);
    // Held until the file is renamed or removed: a start of the program that finds the
    // file locked leaves it to the copy of the program writing it.
    ::flock(fd, LOCK_EX);
    auto fail = [&]() {
        const Error err = lastError();
        ::unlink(tmpl.constData());
        ::close(fd);
        return err;
    };
    // Keep the permissions of the file being replaced.
    if (existed)
        ::fchmod(fd, st.st_mode & 07777);
    else
        ::fchmod(
            fd, 0666 & ~[] {
                const mode_t m = ::umask(0);
                ::umask(m);
                return m;
            }());
    if (!writeAll(fd, data.data(), data.size()))
        return fail();
    if (::fsync(fd) != 0)
        return fail();
    if (::rename(tmpl.constData(), target.constData()) != 0)
        return fail();
    // The data were flushed before the rename: the file holds its new content.
    ::close(fd);
    return {};
}

QByteArrayView temporaryFileMarker()
{
    return ".lvxtmp-";
}

int removeStaleTemporaryFiles(const QString& dir)
{
    // A file here kept as a link is rewritten in the folder of the file it points to:
    // what a killed rewrite left there goes too, but only the files named after it.
    QList<QByteArray> linked;
    int removed = removeStaleIn(native(dir), {}, &linked);
    for (const QByteArray& target : std::as_const(linked)) {
        const QByteArray prefix = temporaryPrefix(target);
        const qsizetype slash = prefix.lastIndexOf('/');
        removed +=
            removeStaleIn(prefix.left(slash > 0 ? slash : 1), QByteArrayView(prefix).sliced(slash + 1));
    }
    return removed;
}

Error createEmptyFile(const QString& path)
{
    const QByteArray p = native(path);
    const int fd = openRetry(p, O_WRONLY | O_CREAT);
    if (fd < 0)
        return creationError(p);
    if (::close(fd) != 0)
        return lastError();
    return {};
}

Error copyFile(const QString& from, const QString& to)
{
    QByteArray data;
    if (Error err = readFile(from, data); err.failed())
        return err;
    return writeFileAtomically(to, data);
}

Error removeFile(const QString& path)
{
    if (::unlink(native(path).constData()) != 0)
        return lastError();
    return {};
}

Error makeDir(const QString& path)
{
    const QByteArray p = native(path);
    if (::mkdir(p.constData(), 0777) != 0)
        return creationError(p);
    return {};
}

Error removeDir(const QString& path)
{
    if (::rmdir(native(path).constData()) != 0)
        return lastError();
    return {};
}

Error renamePath(const QString& from, const QString& to)
{
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return lastError();
    return {};
}

} // namespace store
