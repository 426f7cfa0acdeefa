// The two bookmark commands: a browser's bookmark file into the lists of the current
// folder, and the lists of the current folder out into one.
#include "mainwindow/frmlankar.h"

#include "mainwindow/bookmarktexts.h"
#include "model/bookmarkfiles.h"

void frmlänkar::mnubookmarkimport_Click()
{
    const QString path =
        services_.dialogs.openFileName(this, bookmarktexts::kImportTitle, bookmarktexts::kFilter);
    if (path.isEmpty())
        return;
    const BookmarkFileImport got = BookmarkFiles(model_).importFile(path);
    switch (got.status) {
    case BookmarkFileImport::Failed:
        showShortError(got.error);
        return;
    case BookmarkFileImport::NotBookmarks:
        showMessage(bookmarktexts::kNotBookmarks);
        return;
    case BookmarkFileImport::Imported:
        break;
    }
    showMessage(bookmarktexts::importSummary(got.done.entriesAdded, got.done.listsAdded, got.done.plan),
                Dialogs::Icon::None);
}

void frmlänkar::mnubookmarkexport_Click()
{
    const QString path = services_.dialogs.saveFileName(this, bookmarktexts::kExportTitle,
                                                        combomapplista->text() + QStringLiteral(".html"),
                                                        bookmarktexts::kFilter);
    if (path.isEmpty())
        return;
    const BookmarkFileExport wrote = BookmarkFiles(model_).exportFile(path);
    if (wrote.error.failed()) {
        showShortError(wrote.error);
        return;
    }
    showMessage(bookmarktexts::exportSummary(wrote.lists, wrote.entries), Dialogs::Icon::None);
}
