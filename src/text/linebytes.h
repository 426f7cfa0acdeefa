#pragma once
#include <QByteArrayView>

#include <vector>

// Lines kept as their bytes, one after the other without line ends, and where each one
// starts: a million lines of a list file in two blocks of memory instead of a million
// strings.
struct LineBytes {
    std::vector<char> bytes;
    std::vector<qsizetype> starts{0}; // line i is bytes[starts[i], starts[i + 1])

    qsizetype count() const { return qsizetype(starts.size()) - 1; }
    QByteArrayView at(qsizetype i) const
    {
        const qsizetype from = starts[size_t(i)];
        return QByteArrayView(bytes.data() + from, starts[size_t(i) + 1] - from);
    }
    // Empties the lines; their memory stays for the next ones.
    void clear()
    {
        bytes.clear();
        starts.assign(1, 0);
    }
    void append(QByteArrayView line)
    {
        bytes.insert(bytes.end(), line.begin(), line.end());
        starts.push_back(qsizetype(bytes.size()));
    }
};
