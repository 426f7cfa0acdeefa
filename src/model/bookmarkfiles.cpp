/*
 * Reads the current folder's lists, writes them out as one bookmark file and then counts them. The
 * first failure ends the export with its error set and both counts still 0.
 */
#include "model/bookmarkfiles.h"

#include "model/browserimport.h"
#include "model/linkmodel.h"
#include "store/bookmarks.h"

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
