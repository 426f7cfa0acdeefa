// Chromium's bookmarks: the JSON file Bookmarks, whose "roots" hold the bookmark bar,
// the other bookmarks and the mobile ones, each a folder of nodes of the type "url" or
// "folder". Its search engines, with the keywords typed for them, are the table
// keywords of the database Web Data.
#include "store/browserread.h"
#include "store/sqlitesnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <sqlite3.h>

namespace browsers {
namespace {

// The roots in the order the browser shows them, with the names its Swedish edition
// gives them.
struct Root {
    const char* key;
    const char* name;
};
constexpr Root kRoots[] = {
    {"bookmark_bar", "Bokmärkesfältet"},
    {"other", "Andra bokmärken"},
    {"synced", "Mobila bokmärken"},
};

constexpr int kMaxDepth = 64;
// A Bookmarks file is a few MB even for a very large collection.
constexpr qint64 kMaxFileBytes = 512ll * 1024 * 1024;

// Folders deeper than kMaxDepth give their bookmarks to the deepest folder kept.
void fill(bookmarks::Folder& into, const QJsonArray& children, int depth)
{
    for (const QJsonValue& v : children) {
        const QJsonObject node = v.toObject();
        const QString type = node.value(QLatin1String("type")).toString();
        const QString name = node.value(QLatin1String("name")).toString();
        if (type == QLatin1String("url")) {
            into.bookmarks.append(
                bookmarks::Bookmark{name, node.value(QLatin1String("url")).toString(), QString(), QString()});
        } else if (type == QLatin1String("folder")) {
            const QJsonArray sub = node.value(QLatin1String("children")).toArray();
            if (depth < kMaxDepth) {
                into.folders.push_back(bookmarks::Folder{name, {}, {}});
                fill(into.folders.back(), sub, depth + 1);
            } else {
                fill(into, sub, depth + 1);
            }
        }
    }
}

ReadResult readBookmarksFile(const QString& path)
{
    ReadResult r;
    if (!store::isFile(path))
        return r;
    QByteArray data;
    if ((r.error = store::readFile(path, data, kMaxFileBytes)).failed()) {
        r.status = ReadStatus::Failed;
        return r;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    const QJsonObject roots = doc.object().value(QLatin1String("roots")).toObject();
    if (err.error != QJsonParseError::NoError || !doc.isObject() || roots.isEmpty()) {
        r.status = ReadStatus::Damaged;
        r.detail = err.error != QJsonParseError::NoError
            ? QStringLiteral("%1 (%2)").arg(err.errorString()).arg(err.offset)
            : QStringLiteral("no \"roots\"");
        return r;
    }
    for (const Root& root : kRoots) {
        const QJsonObject node = roots.value(QLatin1String(root.key)).toObject();
        bookmarks::Folder folder{QString::fromUtf8(root.name), {}, {}};
        fill(folder, node.value(QLatin1String("children")).toArray(), 1);
        // An empty root (the mobile bookmarks, as a rule) gives no empty list.
        if (!folder.bookmarks.isEmpty() || !folder.folders.empty())
            r.bookmarks.root.folders.push_back(std::move(folder));
    }
    r.status = ReadStatus::Ok;
    r.bookmarks.status = bookmarks::ParseStatus::Ok;
    return r;
}

} // namespace

ReadResult readChromiumProfile(const QString& profileDir, const std::atomic_bool* cancel)
{
    ReadResult r = readBookmarksFile(profileDir + QStringLiteral("/Bookmarks"));
    if (r.status != ReadStatus::Ok)
        return r;
    if (cancel && *cancel) {
        r.status = ReadStatus::Cancelled;
        return r;
    }
    // The search engines are extra: a profile without them, or with a database that
    // cannot be read, still gives its bookmarks.
    SqliteSnapshot db;
    db.setCancelFlag(cancel);
    const SqliteSnapshot::Status opened = db.open(profileDir + QStringLiteral("/Web Data"));
    if (opened != SqliteSnapshot::Status::Ok) {
        if (opened != SqliteSnapshot::Status::Missing)
            r.keywordsDetail = opened == SqliteSnapshot::Status::Failed ? db.error().text : db.detail();
        return r;
    }
    // Only the engines the user made or changed are the user's keywords. The browser
    // fills the table with its own (a dozen search sites, "@bookmarks", "@history"...)
    // and adds the sites that offer a search as they are visited; it marks all of those
    // as free to replace, and clears the mark on an engine the user adds or edits.
    QList<bookmarks::Keyword> keywords;
    const SqliteSnapshot::Status s = db.query(
        "SELECT keyword, url FROM keywords WHERE safe_for_autoreplace = 0 ORDER BY id", [&](sqlite3_stmt* row) {
            keywords.append(bookmarks::Keyword{SqliteSnapshot::text(row, 0), SqliteSnapshot::text(row, 1)});
        });
    if (s == SqliteSnapshot::Status::Cancelled)
        r.status = ReadStatus::Cancelled;
    else if (s == SqliteSnapshot::Status::Ok)
        r.bookmarks.keywords = keywords;
    else
        r.keywordsDetail = db.detail();
    return r;
}

} // namespace browsers
