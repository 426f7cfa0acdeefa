#pragma once
// Helpers shared by the fuzz targets: a failed property aborts (libFuzzer then saves the
// input as a crash), inputs are taken apart byte by byte, and files go to a scratch
// folder of the process, in memory where the system has one.
#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "property failed at %s:%d: %s\n", __FILE__, __LINE__, #cond);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace fuzz {

// Takes an input apart from the front.
class Input {
public:
    Input(const uint8_t* data, size_t size)
        : data_(reinterpret_cast<const char*>(data)), size_(qsizetype(size))
    {
    }
    bool atEnd() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? uint8_t(data_[pos_++]) : 0; }
    // A byte giving a length, then that many bytes (fewer at the end of the input).
    QByteArrayView counted()
    {
        const qsizetype n = qMin<qsizetype>(byte(), size_ - pos_);
        const QByteArrayView v(data_ + pos_, n);
        pos_ += n;
        return v;
    }
    QByteArrayView rest()
    {
        const QByteArrayView v(data_ + pos_, size_ - pos_);
        pos_ = size_;
        return v;
    }

private:
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

// The lines of a text file, worked out differently from the program's reader: split at
// every CR; each piece after the first loses one leading LF (the one of a CR LF); an
// empty piece after the last CR is no line.
inline QList<QByteArray> referenceLines(QByteArrayView data)
{
    QList<QByteArray> lines;
    if (data.isEmpty())
        return lines;
    const QList<QByteArray> pieces = data.toByteArray().split('\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QByteArray piece = pieces[i];
        if (i > 0 && piece.startsWith('\n'))
            piece.remove(0, 1);
        if (i > 0 && i == pieces.size() - 1 && piece.isEmpty())
            break;
        lines.append(piece);
    }
    return lines;
}

// A file path in the scratch folder of this process.
inline QString scratchFile(const QString& name)
{
    static const QString dir = [] {
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString d = base + QStringLiteral("/lomvirexta-fuzz-") + QString::number(::getpid());
        QDir().mkpath(d);
        static const std::string toRemove = QFile::encodeName(d).toStdString();
        std::atexit([] { QDir(QFile::decodeName(toRemove.c_str())).removeRecursively(); });
        return d;
    }();
    return dir + QLatin1Char('/') + name;
}

inline void writeBytes(const QString& path, QByteArrayView bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes.data(), bytes.size()) == bytes.size());
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace fuzz
