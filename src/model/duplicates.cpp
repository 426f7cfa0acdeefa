#include "model/duplicates.h"

#include "store/names.h"
#include "text/cp1252.h"
#include "text/linereader.h"
#include "text/pagekeybytes.h"

#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using pagekey::hashOf;
using pagekey::KeptKeys;
using pagekey::KeyPieces;
using pagekey::kNoKey;
using pagekey::piecesOf;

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

// The folder's list files as read and hashed; the pairs are numbered across the files,
// list by list, in file order.
struct FolderRead {
    std::vector<FileScan> files;
    std::vector<quint32> firstOf; // the number of each file's first pair, and the count

    size_t fileOf(quint32 pair) const
    {
        return size_t(std::upper_bound(firstOf.begin(), firstOf.end(), pair) - firstOf.begin()) - 1;
    }
    const char* linkAt(const Hashed& h) const { return files[fileOf(h.pair)].bytes.constData() + h.link; }
};

store::Error readFolder(const QString& folder, const QStringList& names, FolderRead& read)
{
    read.files.resize(size_t(names.size()));
    onThreads(read.files.size(), [&](size_t f) { read.files[f].read(store::joinPath(folder, names[qsizetype(f)])); });
    read.firstOf.assign(read.files.size() + 1, 0);
    for (size_t f = 0; f < read.files.size(); ++f) {
        if (read.files[f].error.failed())
            return read.files[f].error;
        read.firstOf[f + 1] = read.firstOf[f] + quint32(read.files[f].rows.size());
    }
    return {};
}

// The hashes with their pair numbers, bucket by bucket, each bucket in file order.
struct Buckets {
    std::vector<size_t> start = std::vector<size_t>(kBuckets + 1, 0);
    std::unique_ptr<Hashed[]> hashes;
};

Buckets bucketHashes(FolderRead& read)
{
    std::vector<FileScan>& files = read.files;
    Buckets b;
    std::vector<std::vector<size_t>> cursor(files.size(), std::vector<size_t>(kBuckets));
    size_t at = 0;
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        b.start[bucket] = at;
        for (size_t f = 0; f < files.size(); ++f) {
            cursor[f][bucket] = at;
            at += files[f].inBucket[bucket];
        }
    }
    b.start[kBuckets] = at;
    // Left unset until the threads fill it: a million of them set to zero first would
    // cost a pass over their memory on one thread.
    b.hashes.reset(new Hashed[at]);
    onThreads(files.size(), [&](size_t f) {
        std::vector<size_t>& to = cursor[f];
        const std::vector<size_t>& of = files[f].hashes;
        for (size_t i = 0; i < of.size(); ++i)
            b.hashes[to[bucketOf(of[i])]++] = {of[i], read.firstOf[f] + quint32(i), files[f].rows[i].link};
        std::vector<size_t>().swap(files[f].hashes);
    });
    return b;
}

// What one thread keeps from one run of equal hashes to the next.
struct RunScratch {
    KeptKeys keys;
    std::vector<QByteArrayView> keyLinks; // a link of each key, as its bytes
    std::vector<quint32> keyOfMember;
    QByteArray scratch;
    char host[256];
};

// The groups of one run of equal hashes: its pairs' keys decide who is in which group. A
// link of the same bytes as one before it has its key, which then needs no making.
void groupRun(const Hashed* from, const Hashed* to, const FolderRead& read, RunScratch& s, Part& part)
{
    s.keys.clear();
    s.keyLinks.clear();
    s.keyOfMember.clear();
    for (const Hashed* it = from; it != to; ++it) {
        const QByteArray& bytes = read.files[read.fileOf(it->pair)].bytes;
        const char* start = bytes.constData() + it->link;
        const size_t left = size_t(bytes.size()) - it->link;
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', left));
        const QByteArrayView link(start, cr ? cr - start : qsizetype(left));
        quint32 k = 0;
        while (k < s.keyLinks.size() && s.keyLinks[k] != link)
            ++k;
        if (k == s.keyLinks.size()) {
            const KeyPieces key = piecesOf(link, s.host, s.scratch);
            k = 0;
            while (k < s.keys.size() && !s.keys.same(k, key))
                ++k;
            if (k == s.keys.size()) {
                s.keys.add(key);
                s.keyLinks.push_back(link);
            }
        }
        s.keyOfMember.push_back(k);
    }
    for (quint32 k = 0; k < s.keys.size(); ++k) {
        Part::Group g{~quint32(0), quint32(part.members.size()), 0};
        for (const Hashed* it = from; it != to; ++it)
            if (s.keyOfMember[size_t(it - from)] == k) {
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

// The groups of part p of the buckets: each bucket sorted, and only the pairs whose
// hashes meet another's looked at again.
void groupPart(size_t p, Buckets& b, const FolderRead& read, Part& part)
{
    RunScratch s;
    std::vector<Hashed> spare;
    std::vector<std::pair<quint32, quint32>> runs; // of the bucket: from and to
    for (size_t bucket = p * kBucketsPerPart; bucket < (p + 1) * kBucketsPerPart; ++bucket) {
        Hashed* const begin = b.hashes.get() + b.start[bucket];
        Hashed* const end = b.hashes.get() + b.start[bucket + 1];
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
        // The links of the runs are all over the files: each is asked of the memory a
        // few runs before it is read.
        constexpr size_t kAhead = 8;
        const auto ask = [&](size_t r) {
            for (quint32 i = runs[r].first; i < runs[r].second; ++i)
                __builtin_prefetch(read.linkAt(begin[i]));
        };
        for (size_t r = 0; r < std::min(kAhead, runs.size()); ++r)
            ask(r);
        for (size_t r = 0; r < runs.size(); ++r) {
            if (r + kAhead < runs.size())
                ask(r + kAhead);
            groupRun(begin + runs[r].first, begin + runs[r].second, read, s, part);
        }
    }
}

// A group found by a part: its first entry, and where it stands.
struct GroupRef {
    quint32 first;
    quint32 part;
    quint32 group;
};

// The groups of all parts in the order of their first entries: by those in two passes of
// 16 bits, far fewer steps than a sort by comparison of tens of thousands of groups.
std::vector<GroupRef> groupsInOrder(const std::vector<Part>& parts)
{
    std::vector<GroupRef> order;
    for (size_t p = 0; p < parts.size(); ++p)
        for (size_t g = 0; g < parts[p].groups.size(); ++g)
            order.push_back({parts[p].groups[g].first, quint32(p), quint32(g)});
    std::vector<GroupRef> spare(order.size());
    for (const int shift : {0, 16}) {
        std::vector<quint32> count(65537, 0);
        for (const GroupRef& r : order)
            ++count[((r.first >> shift) & 0xffff) + 1];
        for (size_t i = 1; i < count.size(); ++i)
            count[i] += count[i - 1];
        for (const GroupRef& r : order)
            spare[count[(r.first >> shift) & 0xffff]++] = r;
        order.swap(spare);
    }
    return order;
}

constexpr quint32 kNotMember = ~quint32(0);

// Numbers the groups and their members group by group; gives the member number of each
// pair (kNotMember for a pair in no group) and the count of members.
std::vector<quint32> numberGroups(std::vector<Part>& parts, quint32 pairs, QList<DuplicateGroup>& groups,
                                  quint32& members)
{
    const std::vector<GroupRef> order = groupsInOrder(parts);
    members = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        Part::Group& g = parts[order[i].part].groups[order[i].group];
        g.place = members;
        g.index = quint32(i);
        members += g.count;
    }
    std::vector<quint32> memberOfPair(pairs, kNotMember);
    groups.resize(qsizetype(order.size()));
    DuplicateGroup* out = groups.data();
    onThreads(parts.size(), [&](size_t p) {
        for (const Part::Group& g : parts[p].groups) {
            QList<qsizetype>& numbers = out[g.index].members;
            numbers.resize(g.count);
            for (quint32 j = 0; j < g.count; ++j) {
                memberOfPair[parts[p].members[g.from + j]] = g.place + j;
                numbers[j] = g.place + j;
            }
        }
    });
    return memberOfPair;
}

// Keeps the members' lines, file by file in file order: member[n] says where member n's
// stand in kept.
void keepMembers(const FolderRead& read, const std::vector<quint32>& memberOfPair, DuplicateScan::Member* member,
                 QList<QByteArray>& lines)
{
    lines.resize(qsizetype(read.files.size()));
    QByteArray* kept = lines.data();
    onThreads(read.files.size(), [&](size_t f) {
        const FileScan& file = read.files[f];
        const quint32* numbers = memberOfPair.data() + read.firstOf[f];
        qsizetype bytes = 0;
        for (size_t i = 0; i < file.rows.size(); ++i)
            if (numbers[i] != kNotMember)
                bytes += file.rows[i].descriptionLength + file.rows[i].linkLength;
        QByteArray& to = kept[f];
        to.resize(bytes);
        char* out = to.data();
        quint32 at = 0;
        for (size_t i = 0; i < file.rows.size(); ++i) {
            if (numbers[i] == kNotMember)
                continue;
            const FileScan::Row& row = file.rows[i];
            std::memcpy(out + at, file.bytes.constData() + row.description, row.descriptionLength);
            std::memcpy(out + at + row.descriptionLength, file.bytes.constData() + row.link, row.linkLength);
            member[numbers[i]] = {quint32(f), at, row.description, row.descriptionLength, row.linkLength};
            at += row.descriptionLength + row.linkLength;
        }
    });
}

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
    FolderRead read;
    if ((scan.error = readFolder(links.folderPath(), names, read)).failed())
        return scan;
    Buckets buckets = bucketHashes(read);
    std::vector<Part> parts(kParts);
    onThreads(kParts, [&](size_t p) { groupPart(p, buckets, read, parts[p]); });
    buckets = {};
    quint32 members = 0;
    const std::vector<quint32> memberOfPair = numberGroups(parts, read.firstOf.back(), scan.groups, members);
    scan.members_.resize(members);
    keepMembers(read, memberOfPair, scan.members_.data(), scan.bytes_);
    for (size_t f = 0; f < read.files.size(); ++f)
        scan.lists_.append(ListAsRead{names[qsizetype(f)].chopped(4), read.files[f].bytes.size(), read.files[f].fingerprint});
    return scan;
}
