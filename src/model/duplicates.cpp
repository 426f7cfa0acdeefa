#include "model/duplicates.h"

#include "text/pagekey.h"

#include <QHash>
#include <algorithm>
#include <vector>

QList<DuplicateGroup> findDuplicates(const QList<FolderEntry>& entries)
{
    // A folder may hold a million entries: each key is made once, kept only as its hash,
    // and the keys are made again and compared only where hashes meet.
    std::vector<std::pair<size_t, qsizetype>> hashes;
    hashes.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString key = pagekey::key(entries[i].entry.link);
        if (!key.isEmpty())
            hashes.emplace_back(qHash(key, 0x5eed), i);
    }
    std::sort(hashes.begin(), hashes.end());

    QList<DuplicateGroup> groups;
    for (size_t from = 0; from < hashes.size();) {
        size_t to = from + 1;
        while (to < hashes.size() && hashes[to].first == hashes[from].first)
            ++to;
        if (to - from > 1) {
            // Equal hashes; the keys themselves decide. Members stay in entry order.
            QHash<QString, qsizetype> groupOf;
            QList<DuplicateGroup> found;
            for (size_t k = from; k < to; ++k) {
                const qsizetype i = hashes[k].second;
                const QString key = pagekey::key(entries[i].entry.link);
                const auto it = groupOf.constFind(key);
                if (it == groupOf.constEnd()) {
                    groupOf.insert(key, found.size());
                    found.append(DuplicateGroup{{i}});
                } else {
                    found[*it].members.append(i);
                }
            }
            for (DuplicateGroup& g : found)
                if (g.members.size() > 1)
                    groups.append(std::move(g));
        }
        from = to;
    }
    std::sort(groups.begin(), groups.end(),
              [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.members.first() < b.members.first(); });
    return groups;
}

DuplicateScan scanDuplicates(const FolderLinks& links)
{
    DuplicateScan scan;
    scan.error = links.read(scan.entries);
    if (!scan.error.failed())
        scan.groups = findDuplicates(scan.entries);
    return scan;
}
