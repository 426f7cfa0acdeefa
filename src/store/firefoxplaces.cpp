// Firefox's bookmarks: the table moz_bookmarks holds folders (type 2), bookmarks (type
// 1) and separators (type 3), each with its parent and its position there; a bookmark's
// address is its row of moz_places, and its keyword a row of moz_keywords.
#include "store/browserread.h"
#include "store/sqlitesnapshot.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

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
};

class Tree {
public:
    void add(Item item, qint64 parent)
    {
        const qsizetype index = qsizetype(items_.size());
        children_[parent].push_back(index);
        items_.push_back(std::move(item));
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
    Tree tree;
    // The keyword of a bookmark is the keyword of its address.
    s = db.query("SELECT b.id, b.type, b.parent, b.title, p.url, b.guid,"
                 " (SELECT keyword FROM moz_keywords WHERE place_id = b.fk ORDER BY id LIMIT 1)"
                 " FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk"
                 " ORDER BY b.parent, b.position, b.id",
                 [&](sqlite3_stmt* row) {
                     Item item{sqlite3_column_int64(row, 0), sqlite3_column_int(row, 1),
                               SqliteSnapshot::text(row, 3), SqliteSnapshot::text(row, 4),
                               SqliteSnapshot::text(row, 5), SqliteSnapshot::text(row, 6)};
                     tree.add(std::move(item), sqlite3_column_int64(row, 2));
                 });
    ReadResult r = fromSnapshot(s, db);
    if (s != SqliteSnapshot::Status::Ok)
        return r;
    // Every keyword counts, also one whose address is no bookmark any more.
    s = db.query("SELECT k.keyword, p.url FROM moz_keywords k JOIN moz_places p ON p.id = k.place_id"
                 " ORDER BY k.id",
                 [&](sqlite3_stmt* row) {
                     r.bookmarks.keywords.append(
                         bookmarks::Keyword{SqliteSnapshot::text(row, 0), SqliteSnapshot::text(row, 1)});
                 });
    if (s != SqliteSnapshot::Status::Ok)
        return fromSnapshot(s, db);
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
