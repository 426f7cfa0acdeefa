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
#include <memory>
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

// pagekey::webPrefix of a link's bytes, in a few steps: a letter's case is its 0x20 bit.
qsizetype webPrefixOf(QByteArrayView s)
{
    const char* p = s.data();
    const qsizetype n = s.size();
    const auto is = [p](qsizetype i, char lower) { return (p[i] | 0x20) == lower; };
    if (n >= 7 && is(0, 'h') && is(1, 't') && is(2, 't') && is(3, 'p')) {
        if (p[4] == ':' && p[5] == '/' && p[6] == '/')
            return 7;
        if (n >= 8 && is(4, 's') && p[5] == ':' && p[6] == '/' && p[7] == '/')
            return 8;
        return -1;
    }
    if (n >= 4 && is(0, 'w') && is(1, 'w') && is(2, 'w') && p[3] == '.')
        return 0;
    return -1;
}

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
    const qsizetype prefix = webPrefixOf(trimmed);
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
    // The default port and "www." as pagekey::split takes them off, without a call for
    // each.
    const char* h = lowered;
    qsizetype hostLength = end;
    if (hostLength >= 3 && h[hostLength - 3] == ':' && h[hostLength - 2] == '8' && h[hostLength - 1] == '0')
        hostLength -= 3;
    else if (hostLength >= 4 && h[hostLength - 4] == ':' && h[hostLength - 3] == '4' && h[hostLength - 2] == '4'
             && h[hostLength - 1] == '3')
        hostLength -= 4;
    else if (hostLength >= 1 && h[hostLength - 1] == ':')
        hostLength -= 1;
    if (hostLength >= 4 && h[0] == 'w' && h[1] == 'w' && h[2] == 'w' && h[3] == '.')
        h += 4, hostLength -= 4;
    const QByteArrayView name(h, hostLength);
    const char* tail = rest + end;
    const size_t left = size_t(n - end);
    // The path ends at the first "?" or "#".
    const char* pathEnd = tail;
    while (pathEnd < tail + left && *pathEnd != '?' && *pathEnd != '#')
        ++pathEnd;
    const char* pathTo = pathEnd;
    while (pathTo > tail && pathTo[-1] == '/')
        --pathTo;
    k.kind = KeyPieces::Kind::Web;
    k.a = name;
    k.b = QByteArrayView(tail, pathTo - tail);
    k.c = QByteArrayView(pathEnd, tail + left - pathEnd);
    return k;
}

// The hash of a key from its pieces; kNoKey for a link without one. The pieces of a web
// link's key follow one another without ambiguity (a host holds no "/", "?" or "#", the
// path no "?" or "#"), and are hashed as one text where it is short enough: a call per
// piece costs more than the copy.
size_t hashOf(const KeyPieces& k)
{
    if (k.kind == KeyPieces::Kind::None)
        return kNoKey;
    size_t h;
    if (k.kind != KeyPieces::Kind::Web) {
        h = qHash(k.a, size_t(k.kind));
    } else if (const qsizetype n = k.a.size() + k.b.size() + k.c.size(); n <= 512) {
        char key[512];
        std::memcpy(key, k.a.data(), size_t(k.a.size()));
        std::memcpy(key + k.a.size(), k.b.data(), size_t(k.b.size()));
        std::memcpy(key + k.a.size() + k.b.size(), k.c.data(), size_t(k.c.size()));
        h = qHash(QByteArrayView(key, n), size_t(k.kind));
    } else {
        h = qHash(k.c, qHash(k.b, qHash(k.a, size_t(k.kind))));
    }
    return h == kNoKey ? 1 : h;
}

// The keys of the groups of one hash, kept while its entries are compared with them: two
// keys of one hash are not expected, but are kept apart all the same.
class KeptKeys {
public:
    void clear()
    {
        keys_.clear();
        bytes_.resize(0); // its memory kept for the next
    }
    quint32 size() const { return quint32(keys_.size()); }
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

// The hashes are put into buckets by their top bits, so that each bucket can be sorted
// on its own, on any thread; parts of the buckets are the units of work after that.
constexpr int kBucketBits = 10;
constexpr size_t kBuckets = size_t(1) << kBucketBits;
constexpr size_t kParts = 64;
constexpr size_t kBucketsPerPart = kBuckets / kParts;

size_t bucketOf(size_t h)
{
    return h >> (sizeof(size_t) * 8 - kBucketBits);
}

// Runs work(i) for each i below n on a few threads of their own, the calling one among
// them: the scan's steps are each made of many pieces of work that touch nothing shared.
template <typename Work> void onThreads(size_t n, const Work& work)
{
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;)
            work(i);
    };
    const int helpers = int(std::min(n, size_t(std::clamp(QThread::idealThreadCount(), 1, 4)))) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i)
        threads.emplace_back(run);
    run();
    for (std::thread& t : threads)
        t.join();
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
    std::array<quint32, kBuckets> inBucket{}; // how many of the hashes fall in each bucket
    size_t fingerprint = 0;
    store::Error error;

    QByteArrayView linkOf(const Row& r) const { return QByteArrayView(bytes).sliced(r.link, r.linkLength); }

    void read(const QString& path)
    {
        if ((error = store::readFile(path, bytes)).failed())
            return;
        fingerprint = listFingerprint(bytes);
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
            ++inBucket[bucketOf(h)];
            rows.push_back(Row{quint32(description.data() - bytes.constData()), quint32(description.size()),
                               quint32(link.data() - bytes.constData()), quint32(link.size())});
        }
    }
};

// A hash with its pair's number across the files and where the pair's link line
// begins in its file: what the buckets hold and are sorted by.
struct Hashed {
    size_t hash;
    quint32 pair;
    quint32 link;
    bool operator<(const Hashed& o) const { return hash != o.hash ? hash < o.hash : pair < o.pair; }
};

// Sorts a bucket by hash, the pairs of one hash in the order they had (file order): by
// the 16 bits below the bucket's in two stable passes, then, within each run of those
// bits alike (mostly of one hash), by the whole hash.
void sortBucket(Hashed* begin, Hashed* end, std::vector<Hashed>& spare)
{
    const size_t n = size_t(end - begin);
    if (n < 64) {
        std::sort(begin, end);
        return;
    }
    spare.resize(n);
    Hashed* from = begin;
    Hashed* to = spare.data();
    for (const int shift : {int(sizeof(size_t) * 8) - kBucketBits - 16, int(sizeof(size_t) * 8) - kBucketBits - 8}) {
        std::array<quint32, 257> count{};
        for (size_t i = 0; i < n; ++i)
            ++count[((from[i].hash >> shift) & 0xff) + 1];
        for (size_t i = 1; i < count.size(); ++i)
            count[i] += count[i - 1];
        for (size_t i = 0; i < n; ++i)
            to[count[(from[i].hash >> shift) & 0xff]++] = from[i];
        std::swap(from, to);
    }
    // Two passes: the bucket is back in begin.
    constexpr int kBelow = int(sizeof(size_t) * 8) - kBucketBits - 16;
    for (Hashed* a = begin; a != end;) {
        Hashed* b = a + 1;
        while (b != end && (b->hash >> kBelow) == (a->hash >> kBelow))
            ++b;
        if (b - a > 1)
            std::sort(a, b);
        a = b;
    }
}

// The groups found in one part of the buckets, their members' pair numbers in file
// order.
struct Part {
    struct Group {
        quint32 first; // pair number of its first entry
        quint32 from;  // of its members in members
        quint32 count;
        quint32 place = 0; // its first member's number in the scan
        quint32 index = 0; // its index in the scan's groups
    };
    std::vector<Group> groups;
    std::vector<quint32> members;
};

} // namespace

FolderEntry DuplicateScan::entry(qsizetype i) const
{
    const Member& m = members_[size_t(i)];
    const QByteArrayView at = QByteArrayView(bytes_[qsizetype(m.list)]).sliced(m.at);
    return FolderEntry{lists_[qsizetype(m.list)].list,
                       {cp1252::decode(at.first(m.descriptionLength)),
                        cp1252::decode(at.sliced(m.descriptionLength, m.linkLength))}};
}

DuplicateScan scanDuplicates(const FolderLinks& links)
{
    DuplicateScan scan;
    const QStringList names = store::listFiles(links.folderPath(), QStringLiteral("*.ini"));
    std::vector<FileScan> files(size_t(names.size()));
    onThreads(files.size(), [&](size_t f) { files[f].read(store::joinPath(links.folderPath(), names[qsizetype(f)])); });
    // A pair is numbered across the files, list by list, in file order.
    std::vector<quint32> firstOf(files.size() + 1, 0);
    for (size_t f = 0; f < files.size(); ++f) {
        if (files[f].error.failed()) {
            scan.error = files[f].error;
            return scan;
        }
        firstOf[f + 1] = firstOf[f] + quint32(files[f].rows.size());
    }
    const auto fileOf = [&](quint32 n) {
        return size_t(std::upper_bound(firstOf.begin(), firstOf.end(), n) - firstOf.begin()) - 1;
    };

    // The hashes with their pair numbers, bucket by bucket, each bucket in file order.
    std::vector<size_t> bucketStart(kBuckets + 1, 0);
    std::vector<std::vector<size_t>> cursor(files.size(), std::vector<size_t>(kBuckets));
    {
        size_t at = 0;
        for (size_t b = 0; b < kBuckets; ++b) {
            bucketStart[b] = at;
            for (size_t f = 0; f < files.size(); ++f) {
                cursor[f][b] = at;
                at += files[f].inBucket[b];
            }
        }
        bucketStart[kBuckets] = at;
    }
    // Left unset until the threads fill it: a million of them set to zero first would
    // cost a pass over their memory on one thread.
    std::unique_ptr<Hashed[]> hashes(new Hashed[bucketStart[kBuckets]]);
    onThreads(files.size(), [&](size_t f) {
        std::vector<size_t>& to = cursor[f];
        const std::vector<size_t>& of = files[f].hashes;
        for (size_t i = 0; i < of.size(); ++i)
            hashes[to[bucketOf(of[i])]++] = {of[i], firstOf[f] + quint32(i), files[f].rows[i].link};
        std::vector<size_t>().swap(files[f].hashes);
    });

    // Each part sorts its buckets, and only the pairs whose hashes meet another's are
    // looked at again: their keys decide who is in which group. A link of the same
    // bytes as one before it has its key, which then needs no making.
    std::vector<Part> parts(kParts);
    onThreads(kParts, [&](size_t p) {
        Part& part = parts[p];
        KeptKeys keys;
        std::vector<QByteArrayView> keyLinks; // a link of each key, as its bytes
        std::vector<quint32> keyOfMember;
        QByteArray scratch;
        char host[256];
        std::vector<Hashed> spare;
        std::vector<std::pair<quint32, quint32>> runs; // of the bucket: from and to
        for (size_t b = p * kBucketsPerPart; b < (p + 1) * kBucketsPerPart; ++b) {
            Hashed* const begin = hashes.get() + bucketStart[b];
            Hashed* const end = hashes.get() + bucketStart[b + 1];
            sortBucket(begin, end, spare);
            runs.clear();
            for (Hashed* from = begin; from != end;) {
                Hashed* to = from + 1;
                while (to != end && to->hash == from->hash)
                    ++to;
                if (to - from > 1)
                    runs.emplace_back(quint32(from - begin), quint32(to - begin));
                from = to;
            }
            // The links of the runs are all over the files: each is asked of the memory
            // a few runs before it is read.
            constexpr size_t kAhead = 8;
            auto linkAt = [&](const Hashed& h) { return files[fileOf(h.pair)].bytes.constData() + h.link; };
            for (size_t r = 0; r < std::min(kAhead, runs.size()); ++r)
                for (quint32 i = runs[r].first; i < runs[r].second; ++i)
                    __builtin_prefetch(linkAt(begin[i]));
            for (size_t r = 0; r < runs.size(); ++r) {
                if (r + kAhead < runs.size())
                    for (quint32 i = runs[r + kAhead].first; i < runs[r + kAhead].second; ++i)
                        __builtin_prefetch(linkAt(begin[i]));
                Hashed* const from = begin + runs[r].first;
                Hashed* const to = begin + runs[r].second;
                {
                    keys.clear();
                    keyLinks.clear();
                    keyOfMember.clear();
                    for (Hashed* it = from; it != to; ++it) {
                        const QByteArray& bytes = files[fileOf(it->pair)].bytes;
                        const char* start = bytes.constData() + it->link;
                        const size_t left = size_t(bytes.size()) - it->link;
                        const char* cr = static_cast<const char*>(std::memchr(start, '\r', left));
                        const QByteArrayView link(start, cr ? cr - start : qsizetype(left));
                        quint32 k = 0;
                        while (k < keyLinks.size() && keyLinks[k] != link)
                            ++k;
                        if (k == keyLinks.size()) {
                            const KeyPieces key = piecesOf(link, host, scratch);
                            k = 0;
                            while (k < keys.size() && !keys.same(k, key))
                                ++k;
                            if (k == keys.size()) {
                                keys.add(key);
                                keyLinks.push_back(link);
                            }
                        }
                        keyOfMember.push_back(k);
                    }
                    for (quint32 k = 0; k < keys.size(); ++k) {
                        Part::Group g{~quint32(0), quint32(part.members.size()), 0};
                        for (Hashed* it = from; it != to; ++it)
                            if (keyOfMember[size_t(it - from)] == k) {
                                g.first = std::min(g.first, it->pair);
                                part.members.push_back(it->pair);
                                ++g.count;
                            }
                        // A key of one entry (its hash met a key of another) is no group.
                        if (g.count > 1)
                            part.groups.push_back(g);
                        else
                            part.members.resize(g.from);
                    }
                }
            }
        }
    });
    hashes.reset();

    // The groups in the order of their first entries, their members numbered group by
    // group.
    struct Ref {
        quint32 first;
        quint32 part;
        quint32 group;
    };
    std::vector<Ref> order;
    for (size_t p = 0; p < kParts; ++p)
        for (size_t g = 0; g < parts[p].groups.size(); ++g)
            order.push_back({parts[p].groups[g].first, quint32(p), quint32(g)});
    {
        // By their first entries, in two passes of 16 bits: far fewer steps than a sort
        // by comparison of tens of thousands of groups.
        std::vector<Ref> spare(order.size());
        for (const int shift : {0, 16}) {
            std::vector<quint32> count(65537, 0);
            for (const Ref& r : order)
                ++count[((r.first >> shift) & 0xffff) + 1];
            for (size_t i = 1; i < count.size(); ++i)
                count[i] += count[i - 1];
            for (const Ref& r : order)
                spare[count[(r.first >> shift) & 0xffff]++] = r;
            order.swap(spare);
        }
    }
    quint32 members = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        Part::Group& g = parts[order[i].part].groups[order[i].group];
        g.place = members;
        g.index = quint32(i);
        members += g.count;
    }
    constexpr quint32 kNone = ~quint32(0);
    std::vector<quint32> memberOfPair(firstOf.back(), kNone);
    scan.groups.resize(qsizetype(order.size()));
    DuplicateGroup* groups = scan.groups.data();
    onThreads(kParts, [&](size_t p) {
        for (const Part::Group& g : parts[p].groups) {
            QList<qsizetype>& numbers = groups[g.index].members;
            numbers.resize(g.count);
            for (quint32 j = 0; j < g.count; ++j) {
                memberOfPair[parts[p].members[g.from + j]] = g.place + j;
                numbers[j] = g.place + j;
            }
        }
    });

    // The members' lines kept, file by file in file order.
    scan.members_.resize(members);
    scan.bytes_.resize(qsizetype(files.size()));
    DuplicateScan::Member* member = scan.members_.data();
    QByteArray* kept = scan.bytes_.data();
    onThreads(files.size(), [&](size_t f) {
        const FileScan& file = files[f];
        const quint32* numbers = memberOfPair.data() + firstOf[f];
        qsizetype bytes = 0;
        for (size_t i = 0; i < file.rows.size(); ++i)
            if (numbers[i] != kNone)
                bytes += file.rows[i].descriptionLength + file.rows[i].linkLength;
        QByteArray& to = kept[f];
        to.resize(bytes);
        char* out = to.data();
        quint32 at = 0;
        for (size_t i = 0; i < file.rows.size(); ++i) {
            if (numbers[i] == kNone)
                continue;
            const FileScan::Row& row = file.rows[i];
            std::memcpy(out + at, file.bytes.constData() + row.description, row.descriptionLength);
            std::memcpy(out + at + row.descriptionLength, file.bytes.constData() + row.link, row.linkLength);
            member[numbers[i]] = {quint32(f), at, row.description, row.descriptionLength, row.linkLength};
            at += row.descriptionLength + row.linkLength;
        }
    });
    for (size_t f = 0; f < files.size(); ++f)
        scan.lists_.append(ListAsRead{names[qsizetype(f)].chopped(4), files[f].bytes.size(), files[f].fingerprint});
    return scan;
}
