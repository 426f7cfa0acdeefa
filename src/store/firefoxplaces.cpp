// Firefox's bookmarks: the table moz_bookmarks holds folders (type 2), bookmarks (type
// 1) and separators (type 3), each with its parent and its position there; a bookmark's
// address is its row of moz_places, and its keyword a row of moz_keywords.
#include "store/browserread.h"
#include "store/sqlitesnapshot.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace browsers {
namespace {

// The top folders, known by their fixed ids, in the order the browser shows them, with
// the names its Swedish edition gives them. The tag folder and the root stay out.
struct Top {
    const char* guid;
    const char* name;
};
constexpr Top kTops[] = {
    {"toolbar_____", "Bokmärkesverktygsfältet"},
    {"menu________", "Bokmärkesmenyn"},
    {"unfiled_____", "Andra bokmärken"},
    {"mobile______", "Mobila bokmärken"},
};

constexpr size_t kMaxDepth = 64;

struct Item {
    qint64 id = 0;
    int type = 0;
    QString title;
    QString url;
    QString guid;
    QString keyword;
    qint64 position = 0;
};

class Tree {
public:
    void add(Item item, qint64 parent)
    {
        const qsizetype index = qsizetype(items_.size());
        children_[parent].push_back(index);
        items_.push_back(std::move(item));
    }

    // Each folder's children in the order the browser shows them: by position, and by
    // id where a damaged database gives two the same position. Sorted here rather than
    // by the query: SQLite would walk the table in the order of the parent index, one
    // random read per row, which costs several times the rest of the read.
    void sortChildren()
    {
        for (std::vector<qsizetype>& list : children_)
            std::sort(list.begin(), list.end(), [this](qsizetype a, qsizetype b) {
                const Item& x = items_[size_t(a)];
                const Item& y = items_[size_t(b)];
                return x.position != y.position ? x.position < y.position : x.id < y.id;
            });
    }

    // The top folder of that fixed id, when the database has it.
    const Item* top(const char* guid) const
    {
        for (const qsizetype i : children_.value(rootId(), {}))
            if (items_[size_t(i)].guid == QLatin1String(guid))
                return &items_[size_t(i)];
        return nullptr;
    }

    // Folders deeper than kMaxDepth give their bookmarks to the deepest folder kept; a
    // folder is visited once, so a damaged database whose parents loop ends too.
    void fill(bookmarks::Folder& into, qint64 folderId, size_t depth, QSet<qint64>& seen) const
    {
        if (seen.contains(folderId))
            return;
        seen.insert(folderId);
        for (const qsizetype i : children_.value(folderId, {})) {
            const Item& item = items_[size_t(i)];
            if (item.type == 1) {
                into.bookmarks.append(bookmarks::Bookmark{item.title, item.url, QString(), item.keyword});
            } else if (item.type == 2 && depth < kMaxDepth) {
                into.folders.push_back(bookmarks::Folder{item.title, {}, {}});
                fill(into.folders.back(), item.id, depth + 1, seen);
            } else if (item.type == 2) {
                fill(into, item.id, depth, seen);
            }
        }
    }

private:
    qint64 rootId() const
    {
        for (const Item& item : items_)
            if (item.guid == QLatin1String("root________"))
                return item.id;
        return 1;
    }

    std::vector<Item> items_;
    QHash<qint64, std::vector<qsizetype>> children_;
};

ReadResult fromSnapshot(SqliteSnapshot::Status s, const SqliteSnapshot& db)
{
    ReadResult r;
    r.status = s == SqliteSnapshot::Status::Ok        ? ReadStatus::Ok
        : s == SqliteSnapshot::Status::Missing        ? ReadStatus::Missing
        : s == SqliteSnapshot::Status::Damaged        ? ReadStatus::Damaged
        : s == SqliteSnapshot::Status::Cancelled      ? ReadStatus::Cancelled
                                                      : ReadStatus::Failed;
    r.detail = db.detail();
    r.error = db.error();
    return r;
}

} // namespace

ReadResult readFirefoxProfile(const QString& profileDir, const std::atomic_bool* cancel)
{
    SqliteSnapshot db;
    db.setCancelFlag(cancel);
    SqliteSnapshot::Status s = db.open(profileDir + QStringLiteral("/places.sqlite"));
    if (s != SqliteSnapshot::Status::Ok)
        return fromSnapshot(s, db);
    // Every keyword counts, also one whose address is no bookmark any more. The keyword
    // of a bookmark is the first keyword of its address.
    QList<bookmarks::Keyword> keywords;
    QHash<qint64, QString> keywordOf;
    s = db.query("SELECT k.keyword, p.url, k.place_id FROM moz_keywords k JOIN moz_places p ON p.id = k.place_id"
                 " ORDER BY k.id",
                 [&](sqlite3_stmt* row) {
                     const QString keyword = SqliteSnapshot::text(row, 0);
                     keywords.append(bookmarks::Keyword{keyword, SqliteSnapshot::text(row, 1)});
                     const qint64 place = sqlite3_column_int64(row, 2);
                     if (!keywordOf.contains(place))
                         keywordOf.insert(place, keyword);
                 });
    if (s != SqliteSnapshot::Status::Ok)
        return fromSnapshot(s, db);
    Tree tree;
    s = db.query("SELECT b.id, b.type, b.parent, b.title, p.url, b.guid, b.fk, b.position"
                 " FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk",
                 [&](sqlite3_stmt* row) {
                     const qint64 fk = sqlite3_column_int64(row, 6);
                     Item item{sqlite3_column_int64(row, 0), sqlite3_column_int(row, 1),
                               SqliteSnapshot::text(row, 3), SqliteSnapshot::text(row, 4),
                               SqliteSnapshot::text(row, 5), fk ? keywordOf.value(fk) : QString(),
                               sqlite3_column_int64(row, 7)};
                     tree.add(std::move(item), sqlite3_column_int64(row, 2));
                 });
    if (s != SqliteSnapshot::Status::Ok)
        return fromSnapshot(s, db);
    tree.sortChildren();
    ReadResult r = fromSnapshot(s, db);
    r.bookmarks.keywords = std::move(keywords);
    for (const Top& top : kTops) {
        const Item* item = tree.top(top.guid);
        if (!item)
            continue;
        bookmarks::Folder folder{QString::fromUtf8(top.name), {}, {}};
        QSet<qint64> seen;
        tree.fill(folder, item->id, 1, seen);
        // A top folder the user never put anything in gives no empty list.
        if (!folder.bookmarks.isEmpty() || !folder.folders.empty())
            r.bookmarks.root.folders.push_back(std::move(folder));
    }
    r.bookmarks.status = bookmarks::ParseStatus::Ok;
    return r;
}

} // namespace browsers
