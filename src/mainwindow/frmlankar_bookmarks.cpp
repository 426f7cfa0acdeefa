// The two bookmark commands: a browser's bookmark file into the lists of the current
// folder, and the lists of the current folder out into one.
#include "mainwindow/frmlankar.h"

#include "mainwindow/bookmarktexts.h"
#include "model/bookmarkimport.h"
#include "store/bookmarks.h"

void frmlänkar::mnubookmarkimport_Click()
{
    const QString path =
        services_.dialogs.openFileName(this, bookmarktexts::kImportTitle, bookmarktexts::kFilter);
    if (path.isEmpty())
        return;
    QByteArray data;
    if (const store::Error err = store::readFile(path, data); err.failed()) {
        showShortError(err);
        return;
    }
    const bookmarks::ParseResult file = bookmarks::parse(data);
    if (file.status != bookmarks::ParseStatus::Ok) {
        showMessage(bookmarktexts::kNotBookmarks);
        return;
    }
    // The lists and entries shown follow the model: new lists at the top of the list
    // of lists, the current list still selected with its new entries.
    const bookmarks::ImportOutcome done = bookmarks::importInto(model_, file);
    if (done.error.failed()) {
        showShortError(done.error);
        return;
    }
    showMessage(bookmarktexts::importSummary(done.entriesAdded, done.listsAdded, done.plan),
                Dialogs::Icon::None);
}

void frmlänkar::mnubookmarkexport_Click()
{
    const QString path = services_.dialogs.saveFileName(this, bookmarktexts::kExportTitle,
                                                        combomapplista->text() + QStringLiteral(".html"),
                                                        bookmarktexts::kFilter);
    if (path.isEmpty())
        return;
    QList<bookmarks::ExportList> lists;
    if (const store::Error err = bookmarks::readLists(model_.currentFolderPath(), lists); err.failed()) {
        showShortError(err);
        return;
    }
    if (const store::Error err = store::writeFileAtomically(path, bookmarks::exportFile(lists));
        err.failed()) {
        showShortError(err);
        return;
    }
    qsizetype entries = 0;
    for (const bookmarks::ExportList& l : lists)
        entries += l.entries.size();
    showMessage(bookmarktexts::exportSummary(int(lists.size()), int(entries)), Dialogs::Icon::None);
}
