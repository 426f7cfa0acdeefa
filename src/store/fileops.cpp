#include "store/fileops.h"

#include "text/linereader.h"
#include "text/pairreader.h"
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

// A file's state from statx, without its times (see Appender::stillEndsALine).
FileState stateFrom(int dirFd, const char* path, int flags)
{
    struct statx sx;
    if (::statx(dirFd, path, flags, STATX_INO | STATX_SIZE, &sx) != 0 || (sx.stx_mask & STATX_INO) == 0
        || (sx.stx_mask & STATX_SIZE) == 0)
        return {};
    return {true, quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor)), quint64(sx.stx_ino), quint64(sx.stx_size)};
}

FileState stateOfFd(int fd)
{
    return stateFrom(fd, "", AT_EMPTY_PATH);
}

// Waits for the file's lock. Where the file system has no locks the file goes without.
void lockFile(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) { }
}

void unlockFile(int fd)
{
    const int saved = errno;
    ::flock(fd, LOCK_UN);
    errno = saved;
}

// Opens path and takes the lock of the file it names. A rewrite renames its new file over
// the path while it holds the old file's lock, so a lock taken on the old file after that
// guards nothing: the path is looked at again under the lock, and when it names another
// file by then, that one is opened and locked instead. A missing file is made when create
// is set (made then tells). -1 with errno set on failure.
int openLocked(const QByteArray& path, int flags, bool create, bool& made)
{
    made = false;
    for (int tries = 0;; ++tries) {
        int fd = openRetry(path, flags);
        bool fresh = false;
        if (fd < 0 && errno == ENOENT && create) {
            fd = openRetry(path, flags | O_CREAT | O_EXCL);
            fresh = fd >= 0;
            if (fd < 0 && errno == EEXIST)
                continue;
        }
        if (fd < 0)
            return -1;
        lockFile(fd);
        // A path that keeps being replaced faster than it can be locked (never by the
        // program's own writers) gets the last file opened.
        if (stateOfFd(fd).sameFile(stateFrom(AT_FDCWD, path.constData(), 0)) || tries >= 100) {
            made = fresh;
            return fd;
        }
        ::close(fd);
    }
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

namespace {

// readFile on an open file of the size size; the file stays open.
Error readOpenFile(int fd, qint64 fileSize, QByteArray& out, qint64 maxBytes)
{
    out.clear();
    if (maxBytes >= 0 && fileSize > maxBytes)
        return Error::fromErrno(EFBIG);
    // Read straight into the result, sized to the file; a file that grows while it is
    // read is read to its new end all the same.
    QByteArray data(qsizetype(fileSize), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        // At the expected end a small read tells whether there is more.
        char probe[4096];
        const bool atExpectedEnd = size == data.size();
        char* into = atExpectedEnd ? probe : data.data() + size;
        const size_t room = atExpectedEnd ? sizeof probe : size_t(data.size() - size);
        const ssize_t n = readRetry(fd, into, room);
        if (n < 0)
            return lastError();
        if (n == 0)
            break;
        if (maxBytes >= 0 && size + n > maxBytes)
            return Error::fromErrno(EFBIG);
        if (atExpectedEnd) {
            data.resize(size + n + qMax<qsizetype>(65536, size / 2));
            std::memcpy(data.data() + size, probe, size_t(n));
        }
        size += n;
    }
    data.resize(size);
    out = std::move(data);
    return {};
}

} // namespace

Error readFile(const QString& path, QByteArray& out, qint64 maxBytes)
{
    out.clear();
    struct stat st;
    int fd = -1;
    if (Error err = openForReading(path, fd, st); err.failed())
        return err;
    const Error err = readOpenFile(fd, qint64(st.st_size), out, maxBytes);
    ::close(fd);
    return err;
}

FileState fileState(const QString& path)
{
    return stateFrom(AT_FDCWD, native(path).constData(), 0);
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

bool Appender::stillEndsALine(quint64& size) const
{
    // The look asks for no times: on a file system with fine-grained time stamps, asking
    // for a file's times makes its next write take a fresh time and write its inode back,
    // which costs more than this whole look.
    const FileState now = stateFrom(AT_FDCWD, path_.constData(), 0);
    // Another size is another writer's bytes after this one's: the append then looks at
    // the whole file again, for the line and the pair its data must start.
    if (!now.valid || now.device != device_ || now.inode != inode_ || now.size != size_ || now.size < 2)
        return false;
    size = now.size;
    char tail[2];
    return ::pread(fd_, tail, 2, off_t(now.size - 2)) == 2 && endsWithLineEnd(QByteArrayView(tail, 2));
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

// The data starts a new line and a new pair: a last line without its line end gets one
// first, and a last pair without its second line an empty one. data then views
// withLineEnd. The whole file is read for the count of its lines, once for each append
// that does not go the appender's short way.
Error startOnNewPair(int fd, QByteArrayView& data, QByteArray& withLineEnd)
{
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0)
        return lastError();
    if (size == 0)
        return {};
    QByteArray content(qsizetype(size), Qt::Uninitialized);
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(fd, content.data() + at, size_t(size - at), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? lastError() : Error::fromErrno(EIO);
        at += n;
    }
    const bool newLine = !endsWithLineEnd(content);
    const bool secondLine = endsInHalfPair(content);
    if (newLine || secondLine) {
        withLineEnd.reserve(data.size() + 4);
        if (newLine)
            withLineEnd.append("\r\n", 2);
        if (secondLine)
            withLineEnd.append("\r\n", 2);
        withLineEnd.append(data.data(), data.size());
        data = withLineEnd;
    }
    return {};
}

} // namespace

bool Appender::appendHeld(QByteArrayView data, Error& err)
{
    const int held = fd_;
    // The look at the path is made under the lock: a rewrite may have put a new file
    // there while this one waited for it.
    lockFile(held);
    quint64 size = 0;
    if (!stillEndsALine(size)) {
        unlockFile(held);
        release();
        return false;
    }
    qsizetype written = 0;
    if (!writeAll(held, data.data(), data.size(), &written)) {
        err = lastError();
        takeBack(held, written);
        release();
        return true;
    }
    size_ = size + quint64(written);
    unlockFile(held);
    return true;
}

void Appender::hold(int fd, const QByteArray& path, const FileState& state)
{
    fd_ = fd;
    path_ = path;
    device_ = state.device;
    inode_ = state.inode;
    size_ = state.size;
    unlockFile(fd);
}

Error appendToFile(const QString& path, QByteArrayView data, AppendMode mode, bool create, Appender* appender)
{
    const bool onNewPair = mode == AppendMode::OnNewPair;
    const QByteArray p = native(path);
    // Only data that ends a line leaves an end the next append may take on trust.
    const bool keep = appender && onNewPair && !data.isEmpty() && endsWithLineEnd(data);
    if (appender && appender->fd_ >= 0) {
        Error err;
        if (keep && appender->path_ == p && appender->appendHeld(data, err))
            return err;
        appender->release();
    }
    // Opening a folder fails (EISDIR), so no separate test is needed. A file made here
    // and left empty by a failed write goes again: the folder then holds what it held
    // before.
    const int flags = (onNewPair ? O_RDWR : O_WRONLY) | O_APPEND;
    bool made = false;
    const int fd = openLocked(p, flags, create, made);
    if (fd < 0)
        return create ? creationError(p) : lastError();
    QByteArray withLineEnd;
    if (onNewPair) {
        if (const Error err = startOnNewPair(fd, data, withLineEnd); err.failed()) {
            ::close(fd);
            return err;
        }
    }
    struct stat st;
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
        appender->hold(fd, p, {true, quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_size)});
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

Error writeFileAtomically(const QString& path, QByteArrayView data, FileState* after)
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
    const FileState written = stateOfFd(fd);
    if (::rename(tmpl.constData(), target.constData()) != 0)
        return fail();
    if (after)
        *after = written;
    // The data were flushed before the rename: the file holds its new content.
    ::close(fd);
    return {};
}

Error rewriteFile(const QString& path, const Rewrite& change, bool create, FileState* after)
{
    const QByteArray p = native(path);
    bool made = false;
    const int fd = openLocked(p, O_RDONLY, create, made);
    if (fd < 0)
        return create ? creationError(p) : lastError();
    std::optional<QByteArray> next;
    Error err;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        err = lastError();
    else if (S_ISDIR(st.st_mode))
        err = Error::fromErrno(EISDIR);
    QByteArray content;
    if (!err.failed())
        err = readOpenFile(fd, qint64(st.st_size), content, -1);
    if (!err.failed())
        err = change(content, next);
    if (!err.failed() && next)
        err = writeFileAtomically(path, *next, after);
    else if (!err.failed() && after)
        *after = stateOfFd(fd);
    // A file made for a rewrite that wrote nothing goes again, unless someone wrote to it.
    if (made && (err.failed() || !next) && stateOfFd(fd).size == 0)
        ::unlink(p.constData());
    ::close(fd);
    return err;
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
