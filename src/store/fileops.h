#pragma once
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// File operations that report the operating system's own error code and text, so that
// a failure can be shown to the user as its number and description (in the forms of
// messages/errorforms.h).
namespace store {

// A failure of an operation, or none (code 0). Every operation that can fail returns
// one, and the caller must look at it: test it with failed(), or say with (void) that
// the failure is ignored on purpose.
struct [[nodiscard]] Error {
    int code = 0;
    QString text;

    bool failed() const { return code != 0; }

    static Error fromErrno(int err);
    // Reading a line past the end of a file (a description without its link).
    static Error pastEndOfFile();
};

// Which file a path names (device and inode) and its size: enough to tell that a file
// was replaced (another inode) or written to (another size) since it was last seen.
struct FileState {
    bool valid = false; // false: the path named no file
    quint64 device = 0;
    quint64 inode = 0;
    quint64 size = 0;
    bool sameFile(const FileState& other) const
    {
        return valid && other.valid && device == other.device && inode == other.inode;
    }
    bool operator==(const FileState&) const = default;
};
// The state of the file path names now (following symbolic links). Its times are not
// asked for (see Appender).
FileState fileState(const QString& path);

bool exists(const QString& path);
bool isDir(const QString& path);
bool isFile(const QString& path);

// Reads the whole file. A file larger than maxBytes (when given) fails with EFBIG.
Error readFile(const QString& path, QByteArray& out, qint64 maxBytes = -1);
// Reads the file as readFile does, handing its bytes to take in order: a file of up to
// 16 MiB in one part, a larger one a part at a time, so that it is never held whole.
// take may be called with any split of the bytes.
Error readFileInParts(const QString& path, const std::function<void(QByteArrayView)>& take);
// Reads at most the first maxBytes bytes of the file.
Error readFileStart(const QString& path, QByteArray& out, qint64 maxBytes);
enum class AppendMode {
    AsIs,
    // A file of line pairs (a list file): a last line without its line end gets a CR LF
    // before the data, and a file that ends in half a pair (a description without its
    // link, as a program that takes no lock can leave it) an empty line after that, so
    // that the data's pairs stay in step.
    OnNewPair,
};
class Appender;
// Failures to create a file or folder whose own folder is missing give the reason that
// folder could not be there (read-only, permission denied) when there is one.
//
// Appends and rewrites take an exclusive lock (flock) on the file for their duration, so
// that the program's writers of one file, in one process or several, never lose each
// other's bytes: a rewrite reads the file under the lock, and an append waits until the
// rewrite's new file stands in the old one's place and then goes to the new one.
//
// Appends data; creates the file when missing (unless create is false: then a missing
// file fails with ENOENT). On failure the file is cut back to its old length, so it
// holds either its old content or the old content and all of data. With an appender,
// an append in OnNewPair mode of data that ends in a line end leaves the file open in
// it, and the appender's next append to the same path goes the short way (see
// Appender).
Error appendToFile(const QString& path, QByteArrayView data, AppendMode mode = AppendMode::AsIs,
                   bool create = true, Appender* appender = nullptr);

// One caller's appends to a file, one after another (the add routine's to its list).
// Between appends it keeps the file open. While the path still names that file (device
// and inode) at the size its last append left and the file's last two bytes are a line
// end, the next append costs one look-up of the path, a read of those two bytes and the
// write: the file is not opened again. Anything else (the file replaced, removed, cut,
// grown by another writer, or ending in a line someone else began) and the append starts
// afresh, as one without an appender does.
class Appender {
public:
    Appender() = default;
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    ~Appender() { release(); }
    // Lets go of the file (when another list is chosen, say); the next append opens it.
    void release();
    bool holdsFile() const { return fd_ >= 0; }
    // The held file as the last append left it: which file it is and its size then.
    FileState state() const { return {fd_ >= 0, device_, inode_, size_}; }

private:
    friend Error appendToFile(const QString&, QByteArrayView, AppendMode, bool, Appender*);
    // Whether the path still names the held file and that file ends with a line end.
    // size gets the file's size then.
    bool stillEndsALine(quint64& size) const;
    // The short way: false when the held file no longer takes it (then released); true
    // when the append was made there, err holding its failure if any.
    bool appendHeld(QByteArrayView data, Error& err);
    // Keeps fd, open and locked, after an append; unlocks it.
    void hold(int fd, const QByteArray& path, const FileState& state);
    int fd_ = -1;
    QByteArray path_; // as given to open
    quint64 device_ = 0;
    quint64 inode_ = 0;
    quint64 size_ = 0;
};
// Replaces the file's content as a whole: written beside it, flushed, then renamed over
// it. Until the rename the old content is untouched; a failure leaves it as it was. A
// path that is a symbolic link stays a link: the file it points to is replaced, in that
// file's own folder.
// after (when given) gets the new file's state.
Error writeFileAtomically(const QString& path, QByteArrayView data, FileState* after = nullptr);
// A rewrite of a file from its present content, all of it under the file's lock: change
// gets the content and sets next to the new content, or leaves it empty to write
// nothing. A missing file fails with ENOENT, unless create is set: then change gets an
// empty content (and a file made for it goes again when nothing is written or the
// write fails). after (when given) gets the state of the file as the rewrite leaves it.
using Rewrite = std::function<Error(const QByteArray& content, std::optional<QByteArray>& next)>;
Error rewriteFile(const QString& path, const Rewrite& change, bool create = false, FileState* after = nullptr);
// What the name of writeFileAtomically's temporary file holds between the file's own
// name and six random characters.
QByteArrayView temporaryFileMarker();
// Removes the temporary files that rewrites killed part-way left in dir (only files
// named as writeFileAtomically names them, and none that a running copy of the
// program is still writing), and for each file in dir that is a symbolic link, those named
// after the file it points to in that file's folder. Returns how many were removed.
int removeStaleTemporaryFiles(const QString& dir);
// Creates an empty file; fails when the path cannot be created. An existing file is
// left as it is.
Error createEmptyFile(const QString& path);
// Copies a file; the copy appears whole or not at all.
Error copyFile(const QString& from, const QString& to);
Error removeFile(const QString& path);
Error makeDir(const QString& path);
// Removes a folder; fails unless it is empty.
Error removeDir(const QString& path);
Error renamePath(const QString& from, const QString& to);

} // namespace store
