#include "model/duplicates.h"

#include "store/names.h"
#include "text/cp1252.h"
#include "text/linereader.h"
#include "text/pagekey.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// A folder may hold a million entries, most of them unique: each link's key is made
// from the list file's bytes, without decoding, and kept only as its hash. Only
// entries whose hashes meet are compared by their keys and decoded.
struct CodePage {
    std::array<bool, 256> space{};
    std::array<uchar, 256> lower{};
    std::array<bool, 256> lowerable{}; // the lower-case letter has a byte of its own
};

const CodePage& codePage()
{
    static const CodePage cp = [] {
        CodePage t;
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252::decodeByte(uchar(b));
            t.space[size_t(b)] = c.isSpace();
            const QString lower = QString(c).toLower();
            t.lowerable[size_t(b)] = lower.size() == 1 && cp1252::canEncode(lower);
            t.lower[size_t(b)] = t.lowerable[size_t(b)] ? uchar(cp1252::encode(lower).at(0)) : uchar(b);
        }
        return t;
    }();
    return cp;
}

// The bytes of pagekey::key of the link whose bytes are given: its text in the code
// page, or, when a host's lower case has no byte, a form of its own that no other
// link's key takes. out keeps its memory from one link to the next.
void keyOf(QByteArrayView link, QByteArray& out)
{
    const CodePage& cp = codePage();
    const pagekey::Parts<QByteArrayView> p = pagekey::split(link, [&cp](char16_t c) { return cp.space[c]; });
    if (!p.web) {
        out.resize(p.trimmed.isEmpty() ? 0 : 2 + p.trimmed.size());
        if (!p.trimmed.isEmpty()) {
            std::memcpy(out.data(), "o:", 2);
            std::memcpy(out.data() + 2, p.trimmed.data(), size_t(p.trimmed.size()));
        }
        return;
    }
    out.resize(2 + p.host.size() + p.path.size() + p.tail.size());
    char* d = out.data();
    *d++ = 'w';
    *d++ = ':';
    for (const char c : p.host) {
        if (!cp.lowerable[uchar(c)]) {
            out = "u:" + pagekey::key(cp1252::decode(link)).toUtf8();
            return;
        }
        *d++ = char(cp.lower[uchar(c)]);
    }
    std::memcpy(d, p.path.data(), size_t(p.path.size()));
    std::memcpy(d + p.path.size(), p.tail.data(), size_t(p.tail.size()));
}

// Orders the pairs by the high 32 bits of their hashes, in two passes of 16 bits: a
// comparison sort of a million pairs costs several times more. Pairs of equal hashes
// end next to each other (with any others of the same high bits).
void radixSort(std::vector<std::pair<size_t, quint32>>& v)
{
    std::vector<std::pair<size_t, quint32>> tmp(v.size());
    for (const int shift : {32, 48}) {
        std::vector<size_t> count(65537, 0);
        for (const auto& e : v)
            ++count[((e.first >> shift) & 0xffff) + 1];
        for (size_t i = 1; i < count.size(); ++i)
            count[i] += count[i - 1];
        for (const auto& e : v)
            tmp[count[(e.first >> shift) & 0xffff]++] = e;
        v.swap(tmp);
    }
}

struct Row {
    quint32 file;
    quint32 description; // offset of the description line in its file
    quint32 descriptionLength;
    quint32 link;
    quint32 linkLength;
};

QByteArrayView linkOf(const std::vector<QByteArray>& files, const Row& r)
{
    return QByteArrayView(files[r.file]).sliced(r.link, r.linkLength);
}

// The folder's list files as read, and a row and a key hash for each pair that has a
// link.
struct Read {
    std::vector<QByteArray> files;
    std::vector<Row> rows;
    std::vector<std::pair<size_t, quint32>> hashes;
};

store::Error readRows(const QString& folder, const QStringList& names, Read& read)
{
    read.files.resize(size_t(names.size()));
    QByteArray key;
    for (qsizetype f = 0; f < names.size(); ++f) {
        QByteArray& bytes = read.files[size_t(f)];
        if (const store::Error err = store::readFile(store::joinPath(folder, names[f]), bytes); err.failed())
            return err;
        LineReader reader{QByteArrayView(bytes)};
        while (!reader.atEnd()) {
            const QByteArrayView description = reader.next();
            if (reader.atEnd())
                break; // a description without its link line
            const QByteArrayView link = reader.next();
            keyOf(link, key);
            if (key.isEmpty())
                continue;
            read.hashes.emplace_back(qHash(QByteArrayView(key), 0x5eed), quint32(read.rows.size()));
            read.rows.push_back(Row{quint32(f), quint32(description.data() - bytes.constData()),
                                    quint32(description.size()), quint32(link.data() - bytes.constData()),
                                    quint32(link.size())});
        }
    }
    return {};
}

// Rows of one hash: of those, the keys decide (two keys of one hash are not expected,
// but are kept apart all the same). Each group of more than one row joins groups.
void groupByKey(const Read& read, std::vector<quint32>& same, std::vector<std::vector<quint32>>& groups)
{
    QByteArray key;
    QByteArray other;
    keyOf(linkOf(read.files, read.rows[same.front()]), key);
    bool oneKey = true;
    for (size_t k = 1; k < same.size() && oneKey; ++k) {
        keyOf(linkOf(read.files, read.rows[same[k]]), other);
        oneKey = other == key;
    }
    if (oneKey) {
        groups.push_back(std::move(same));
        return;
    }
    QHash<QByteArray, size_t> groupOf;
    std::vector<std::vector<quint32>> found;
    for (const quint32 r : same) {
        keyOf(linkOf(read.files, read.rows[r]), key);
        const auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            groupOf.insert(key, found.size());
            found.push_back({r});
        } else {
            found[*it].push_back(r);
        }
    }
    for (std::vector<quint32>& g : found)
        if (g.size() > 1)
            groups.push_back(std::move(g));
}

// The groups of rows whose links are the same, each in file order (which the stable
// sort kept), ordered by their first row.
std::vector<std::vector<quint32>> groupsOf(Read& read)
{
    std::vector<std::pair<size_t, quint32>>& hashes = read.hashes;
    radixSort(hashes);
    // Within a run of equal high bits, the rows of equal hashes.
    std::vector<std::vector<quint32>> groups;
    for (size_t from = 0; from < hashes.size();) {
        size_t to = from + 1;
        while (to < hashes.size() && (hashes[to].first >> 32) == (hashes[from].first >> 32))
            ++to;
        if (to - from > 1) {
            std::sort(hashes.begin() + qsizetype(from), hashes.begin() + qsizetype(to));
            for (size_t a = from; a < to;) {
                size_t b = a + 1;
                while (b < to && hashes[b].first == hashes[a].first)
                    ++b;
                if (b - a > 1) {
                    std::vector<quint32> same;
                    for (size_t k = a; k < b; ++k)
                        same.push_back(hashes[k].second);
                    groupByKey(read, same, groups);
                }
                a = b;
            }
        }
        from = to;
    }
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
    return groups;
}

} // namespace

DuplicateScan scanDuplicates(const FolderLinks& links)
{
    DuplicateScan scan;
    const QStringList names = store::listFiles(links.folderPath(), QStringLiteral("*.ini"));
    Read read;
    if ((scan.error = readRows(links.folderPath(), names, read)).failed())
        return scan;
    const std::vector<std::vector<quint32>> groups = groupsOf(read);

    QStringList lists;
    for (const QString& name : names)
        lists.append(name.chopped(4));
    size_t members = 0;
    for (const std::vector<quint32>& g : groups)
        members += g.size();
    scan.entries.reserve(qsizetype(members));
    scan.groups.reserve(qsizetype(groups.size()));
    for (const std::vector<quint32>& g : groups) {
        DuplicateGroup group;
        group.members.reserve(qsizetype(g.size()));
        for (const quint32 i : g) {
            const Row& r = read.rows[i];
            const QByteArrayView bytes(read.files[r.file]);
            group.members.append(scan.entries.size());
            scan.entries.append(FolderEntry{lists[qsizetype(r.file)],
                                            {cp1252::decode(bytes.sliced(r.description, r.descriptionLength)),
                                             cp1252::decode(bytes.sliced(r.link, r.linkLength))}});
        }
        scan.groups.append(std::move(group));
    }
    return scan;
}
