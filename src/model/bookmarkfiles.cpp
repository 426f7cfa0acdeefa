#include "model/bookmarkfiles.h"

#include "model/browserimport.h"
#include "model/linkmodel.h"
#include "store/bookmarks.h"

BookmarkFileImport BookmarkFiles::importFile(const QString& path)
{
    BookmarkFileImport o;
    QByteArray data;
    if (o.error = store::readFile(path, data); o.error.failed()) {
        o.status = BookmarkFileImport::Failed;
        return o;
    }
    const bookmarks::ParseResult file = bookmarks::parse(data);
    if (file.status != bookmarks::ParseStatus::Ok) {
        o.status = BookmarkFileImport::NotBookmarks;
        return o;
    }
    o.done = bookmarks::importInto(model_, file);
    o.error = o.done.error;
    o.status = o.error.failed() ? BookmarkFileImport::Failed : BookmarkFileImport::Imported;
    return o;
}

BookmarkFileExport BookmarkFiles::exportFile(const QString& path) const
{
    BookmarkFileExport o;
    QList<bookmarks::ExportList> lists;
    if (o.error = bookmarks::readLists(model_.currentFolderPath(), lists); o.error.failed())
        return o;
    if (o.error = store::writeFileAtomically(path, bookmarks::exportFile(lists, bookmarks::superlinksOf(model_))); o.error.failed())
        return o;
    o.lists = int(lists.size());
    for (const bookmarks::ExportList& l : lists)
        o.entries += int(l.entries.size());
    return o;
}
