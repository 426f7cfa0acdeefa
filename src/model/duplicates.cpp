#include "model/duplicates.h"

#include "store/names.h"
#include "text/cp1252.h"
#include "text/linereader.h"
#include "text/pagekey.h"

#include <QHash>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A folder may hold a million entries, most of them unique: the hash of each link's key
// is made from the list file's bytes, without decoding and without the key itself. Only
// entries whose hashes meet are compared by their keys, and their lines kept; they are
// decoded when the window shows them.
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

constexpr size_t kNoKey = 0;

// A link's key in pieces, as they stand in the file's bytes, the host lowered into a
// buffer of the caller's: equal pieces of the same kind are equal keys. They are found
// in one step through the host and with memchr through the rest, the same pieces that
// pagekey::split finds: this runs for every link of the folder.
struct KeyPieces {
    enum class Kind : quint8 { None, Other, Web, Unusual } kind = Kind::None;
    // Other: the trimmed link; Web: the lowered host, the path, the rest; Unusual: the
    // whole key as keyOf makes it.
    QByteArrayView a, b, c;
};

KeyPieces piecesOf(QByteArrayView link, char (&host)[256], QByteArray& scratch)
{
    const CodePage& cp = codePage();
    const char* bytes = link.data();
    qsizetype from = 0;
    qsizetype to = link.size();
    while (from < to && cp.space[uchar(bytes[from])])
        ++from;
    while (to > from && cp.space[uchar(bytes[to - 1])])
        --to;
    KeyPieces k;
    const QByteArrayView trimmed = link.sliced(from, to - from);
    const qsizetype prefix = pagekey::webPrefix(trimmed);
    if (prefix < 0) {
        if (!trimmed.isEmpty())
            k.kind = KeyPieces::Kind::Other, k.a = trimmed;
        return k;
    }
    const char* rest = trimmed.data() + prefix;
    const qsizetype n = trimmed.size() - prefix;
    char* lowered = host;
    qsizetype room = qsizetype(sizeof host);
    qsizetype end = 0;
    for (; end < n; ++end) {
        const uchar c = uchar(rest[end]);
        if (c == '/' || c == '?' || c == '#')
            break;
        if (!cp.lowerable[c]) {
            keyOf(link, scratch);
            k.kind = KeyPieces::Kind::Unusual, k.a = QByteArrayView(scratch);
            return k;
        }
        if (end == room) { // a host longer than any that has a name
            scratch.resize(n);
            std::memcpy(scratch.data(), host, size_t(end));
            lowered = scratch.data();
            room = n;
        }
        lowered[end] = char(cp.lower[c]);
    }
    QByteArrayView name(lowered, end);
    if (name.endsWith(":80"))
        name.chop(3);
    else if (name.endsWith(":443"))
        name.chop(4);
    else if (name.endsWith(":"))
        name.chop(1);
    if (name.startsWith("www."))
        name = name.sliced(4);
    const char* tail = rest + end;
    const size_t left = size_t(n - end);
    const char* query = static_cast<const char*>(std::memchr(tail, '?', left));
    const char* mark = static_cast<const char*>(std::memchr(tail, '#', query ? size_t(query - tail) : left));
    const char* pathEnd = mark ? mark : query ? query : tail + left;
    const char* pathTo = pathEnd;
    while (pathTo > tail && pathTo[-1] == '/')
        --pathTo;
    k.kind = KeyPieces::Kind::Web;
    k.a = name;
    k.b = QByteArrayView(tail, pathTo - tail);
    k.c = QByteArrayView(pathEnd, tail + left - pathEnd);
    return k;
}

// The hash of a key from its pieces; kNoKey for a link without one.
size_t hashOf(const KeyPieces& k)
{
    if (k.kind == KeyPieces::Kind::None)
        return kNoKey;
    size_t h = qHash(k.a, size_t(k.kind));
    if (k.kind == KeyPieces::Kind::Web) {
        h = qHash(k.b, h);
        h = qHash(k.c, h ^ 0x5bd1e995);
    }
    return h == kNoKey ? 1 : h;
}

// Keys in pieces, kept one after the other: the first key of each group, small enough
// to stay in the cache for the others of the group to be compared with.
class KeptKeys {
public:
    quint32 add(const KeyPieces& k)
    {
        keys_.push_back({k.kind, quint32(bytes_.size()), quint32(k.a.size()), quint32(k.b.size()),
                         quint32(k.c.size())});
        bytes_.append(k.a).append(k.b).append(k.c);
        return quint32(keys_.size() - 1);
    }
    bool same(quint32 i, const KeyPieces& k) const
    {
        const Kept& x = keys_[i];
        if (x.kind != k.kind || x.a != k.a.size() || x.b != k.b.size() || x.c != k.c.size())
            return false;
        const QByteArrayView at = QByteArrayView(bytes_).sliced(x.at, x.a + x.b + x.c);
        return at.first(x.a) == k.a && at.sliced(x.a, x.b) == k.b && at.sliced(x.a + x.b) == k.c;
    }

private:
    struct Kept {
        KeyPieces::Kind kind;
        quint32 at, a, b, c;
    };
    std::vector<Kept> keys_;
    QByteArray bytes_;
};

// Orders the pairs by the high 32 bits of their hashes, in two passes of 16 bits: a
// comparison sort of a million pairs costs several times more. Pairs of equal hashes
// end next to each other (with any others of the same high bits), in the order they
// had.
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

// The pair lines of one list file with the hashes of their links' keys.
struct FileScan {
    struct Row {
        quint32 description; // offset of the description line in the file
        quint32 descriptionLength;
        quint32 link;
        quint32 linkLength;
    };
    QByteArray bytes;
    std::vector<Row> rows; // the pairs whose links have a key, in file order
    std::vector<size_t> hashes;
    store::Error error;

    QByteArrayView linkOf(const Row& r) const { return QByteArrayView(bytes).sliced(r.link, r.linkLength); }

    void read(const QString& path)
    {
        if ((error = store::readFile(path, bytes)).failed())
            return;
        // Room for a pair of every 40 bytes or so, so that the tables seldom move.
        const size_t room = size_t(bytes.size() / 40 + 16);
        rows.reserve(room);
        hashes.reserve(room);
        QByteArray scratch;
        char host[256];
        LineReader reader{QByteArrayView(bytes)};
        while (!reader.atEnd()) {
            const QByteArrayView description = reader.next();
            if (reader.atEnd())
                break; // a description without its link line
            const QByteArrayView link = reader.next();
            const size_t h = hashOf(piecesOf(link, host, scratch));
            if (h == kNoKey)
                continue;
            hashes.push_back(h);
            rows.push_back(Row{quint32(description.data() - bytes.constData()), quint32(description.size()),
                               quint32(link.data() - bytes.constData()), quint32(link.size())});
        }
    }
};

// Reads and hashes the files on a few threads of their own: the work of each file is
// its own, and the folder's files together are most of the time a scan takes.
void readAll(const QString& folder, const QStringList& names, std::vector<FileScan>& files)
{
    files.resize(size_t(names.size()));
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        for (qsizetype f; (f = next.fetch_add(1)) < names.size();)
            files[size_t(f)].read(store::joinPath(folder, names[f]));
    };
    const int helpers = std::min(int(names.size()), std::clamp(QThread::idealThreadCount(), 1, 4)) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
}

} // namespace

FolderEntry DuplicateScan::entry(qsizetype i) const
{
    const Member& m = members_[size_t(i)];
    const QByteArrayView at = QByteArrayView(bytes_).sliced(m.at);
    return FolderEntry{lists_[qsizetype(m.list)],
                       {cp1252::decode(at.first(m.descriptionLength)),
                        cp1252::decode(at.sliced(m.descriptionLength, m.linkLength))}};
}

DuplicateScan scanDuplicates(const FolderLinks& links)
{
    DuplicateScan scan;
    const QStringList names = store::listFiles(links.folderPath(), QStringLiteral("*.ini"));
    std::vector<FileScan> files;
    readAll(links.folderPath(), names, files);
    // A pair is numbered across the files, list by list, in file order.
    std::vector<quint32> firstOf(files.size() + 1, 0);
    for (size_t f = 0; f < files.size(); ++f) {
        if (files[f].error.failed()) {
            scan.error = files[f].error;
            return scan;
        }
        firstOf[f + 1] = firstOf[f] + quint32(files[f].rows.size());
    }
    const quint32 total = firstOf.back();
    std::vector<std::pair<size_t, quint32>> hashes;
    hashes.reserve(total);
    for (size_t f = 0; f < files.size(); ++f) {
        for (size_t i = 0; i < files[f].hashes.size(); ++i)
            hashes.emplace_back(files[f].hashes[i], firstOf[f] + quint32(i));
        std::vector<size_t>().swap(files[f].hashes);
    }
    radixSort(hashes);

    // The pairs whose hashes meet another's get the number of their hash.
    constexpr quint32 kAlone = ~quint32(0);
    std::vector<quint32> hashOfPair(total, kAlone);
    quint32 meetings = 0;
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
                    for (size_t k = a; k < b; ++k)
                        hashOfPair[hashes[k].second] = meetings;
                    ++meetings;
                }
                a = b;
            }
        }
        from = to;
    }
    std::vector<std::pair<size_t, quint32>>().swap(hashes);

    // Once through the pairs in file order: a group is numbered when its first entry
    // comes, and the keys decide who is in it (two keys of one hash are not expected, but
    // are kept apart all the same). Each group's first link is kept apart, small enough
    // to stay in the cache, for the others to be compared with.
    constexpr quint32 kNone = ~quint32(0);
    std::vector<quint32> groupOfHash(meetings, kNone);
    QMultiHash<quint32, quint32> moreGroupsOfHash; // the groups of a hash after its first
    KeptKeys firstKeys; // of each group, by its number
    std::vector<quint32> count;
    struct Found {
        quint32 group;
        quint32 file;
        quint32 at; // in the kept bytes
        quint32 descriptionLength;
        quint32 linkLength;
    };
    std::vector<Found> found;
    QByteArray scratch;
    char host[256];
    auto newGroup = [&](const KeyPieces& key) {
        count.push_back(0);
        return firstKeys.add(key);
    };
    QByteArray kept;
    {
        size_t n = 0;
        size_t bytes = 0;
        for (size_t f = 0; f < files.size(); ++f)
            for (size_t i = 0; i < files[f].rows.size(); ++i)
                if (hashOfPair[firstOf[f] + i] != kAlone) {
                    ++n;
                    bytes += files[f].rows[i].descriptionLength + files[f].rows[i].linkLength;
                }
        found.reserve(n);
        kept.reserve(qsizetype(bytes));
    }
    for (size_t f = 0; f < files.size(); ++f) {
        const FileScan& file = files[f];
        for (size_t i = 0; i < file.rows.size(); ++i) {
            const quint32 h = hashOfPair[firstOf[f] + i];
            if (h == kAlone)
                continue;
            const FileScan::Row& row = file.rows[i];
            const QByteArrayView link = file.linkOf(row);
            const KeyPieces key = piecesOf(link, host, scratch);
            quint32 g = groupOfHash[h];
            if (g == kNone) {
                g = groupOfHash[h] = newGroup(key);
            } else if (!firstKeys.same(g, key)) {
                g = kNone;
                for (auto it = moreGroupsOfHash.constFind(h); it != moreGroupsOfHash.cend() && it.key() == h; ++it)
                    if (firstKeys.same(*it, key))
                        g = *it;
                if (g == kNone) {
                    g = newGroup(key);
                    moreGroupsOfHash.insert(h, g);
                }
            }
            ++count[g];
            found.push_back({g, quint32(f), quint32(kept.size()), row.descriptionLength, row.linkLength});
            kept.append(QByteArrayView(file.bytes).sliced(row.description, row.descriptionLength));
            kept.append(link);
        }
    }
    files.clear();

    // The members numbered group by group, in file order within each group; a group
    // left with one entry (its hash met a key of another) is none.
    std::vector<quint32> place(count.size(), kNone);
    quint32 members = 0;
    for (size_t g = 0; g < count.size(); ++g)
        if (count[g] > 1) {
            place[g] = members;
            members += count[g];
            DuplicateGroup group;
            group.members.resize(count[g]);
            scan.groups.append(std::move(group));
        }
    std::vector<quint32> groupIndex(count.size(), kNone);
    for (size_t g = 0, n = 0; g < count.size(); ++g)
        if (count[g] > 1)
            groupIndex[g] = quint32(n++);
    std::vector<quint32> filled(count.size(), 0);
    scan.members_.resize(members);
    for (const Found& x : found) {
        if (place[x.group] == kNone)
            continue;
        const quint32 at = place[x.group] + filled[x.group];
        scan.groups[groupIndex[x.group]].members[filled[x.group]++] = at;
        scan.members_[at] = {x.file, x.at, x.descriptionLength, x.linkLength};
    }
    scan.bytes_ = std::move(kept);
    for (const QString& name : names)
        scan.lists_.append(name.chopped(4));
    return scan;
}
