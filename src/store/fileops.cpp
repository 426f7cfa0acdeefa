#include "store/fileops.h"

#include "store/linereader.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {
namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

Error lastError()
{
    return Error::fromErrno(errno);
}

int openRetry(const QByteArray& path, int flags, mode_t mode = 0666)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t readRetry(int fd, char* into, size_t room)
{
    ssize_t n;
    do {
        n = ::read(fd, into, room);
    } while (n < 0 && errno == EINTR);
    return n;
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

void closeKeepErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

AppendMark markOf(const struct stat& st)
{
    AppendMark m;
    m.valid = true;
    m.device = quint64(st.st_dev);
    m.inode = quint64(st.st_ino);
    m.size = qint64(st.st_size);
    m.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    m.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return m;
}

bool sameMark(const AppendMark& a, const AppendMark& b)
{
    return a.valid && b.valid && a.device == b.device && a.inode == b.inode && a.size == b.size
        && a.modifiedNs == b.modifiedNs && a.changedNs == b.changedNs;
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
        qsizetype size = 0;
        while (size < data.size()) {
            const ssize_t n = readRetry(fd, data.data() + size, size_t(data.size() - size));
            if (n < 0) {
                closeKeepErrno(fd);
                return lastError();
            }
            if (n == 0)
                break;
            size += n;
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

Error appendToFile(const QString& path, QByteArrayView data, AppendMode mode, bool create, AppendMark* mark)
{
    // The mark is valid again only when this append succeeds.
    AppendMark known;
    if (mark) {
        known = *mark;
        *mark = AppendMark();
    }
    // Opening a folder fails (EISDIR), so no separate test is needed.
    const bool onNewLine = mode == AppendMode::OnNewLine;
    const int fd =
        openRetry(native(path), (onNewLine ? O_RDWR : O_WRONLY) | O_APPEND | (create ? O_CREAT : 0));
    if (fd < 0)
        return lastError();
    struct stat st;
    const bool marked = mark && ::fstat(fd, &st) == 0 && sameMark(markOf(st), known);
    QByteArray withLineEnd;
    if (onNewLine && !marked) {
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
        if (written > 0 && ::fstat(fd, &st) == 0 && ::ftruncate(fd, st.st_size - written) != 0) { }
        ::close(fd);
        return err;
    }
    // The file now ends with this program's bytes; when they end a line, the next
    // append need not look.
    const bool markAfter =
        mark && onNewLine && endsWithLineEnd(data) && !data.isEmpty() && ::fstat(fd, &st) == 0;
    if (::close(fd) != 0)
        return lastError();
    if (markAfter)
        *mark = markOf(st);
    return {};
}

Error writeFileAtomically(const QString& path, QByteArrayView data)
{
    const QFileInfo info(path);
    if (info.isDir())
        return Error::fromErrno(EISDIR);
    const QByteArray target = native(path);
    // The temporary name is hidden (leading dot) so that no listing ever shows it, and
    // short enough for the file system even when the file's own name is as long as it
    // allows.
    QByteArray tmpl = native(info.absolutePath() + QStringLiteral("/.") + info.fileName().left(40)
                             + QStringLiteral(".XXXXXX"));
    int fd;
    do {
        fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return lastError();
    auto fail = [&]() {
        const Error err = lastError();
        ::close(fd);
        ::unlink(tmpl.constData());
        return err;
    };
    // Keep the permissions of the file being replaced.
    struct stat st;
    if (::stat(target.constData(), &st) == 0)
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
    if (::close(fd) != 0) {
        const Error err = lastError();
        ::unlink(tmpl.constData());
        return err;
    }
    if (::rename(tmpl.constData(), target.constData()) != 0) {
        const Error err = lastError();
        ::unlink(tmpl.constData());
        return err;
    }
    return {};
}

Error createEmptyFile(const QString& path)
{
    const int fd = openRetry(native(path), O_WRONLY | O_CREAT);
    if (fd < 0)
        return lastError();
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
    if (::mkdir(native(path).constData(), 0777) != 0)
        return lastError();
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
