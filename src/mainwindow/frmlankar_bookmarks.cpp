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
    if (const store::Error err = store::readFile(path, data)) {
        showShortError(err);
        return;
    }
    const bookmarks::ParseResult file = bookmarks::parse(data);
    if (file.status != bookmarks::ParseStatus::Ok) {
        showMessage(bookmarktexts::kNotBookmarks);
        return;
    }
    // A current list whose file is missing holds nothing; adding creates it.
    store::ListContent current;
    (void)store::readEntries(currentListPath(), current);
    const bookmarks::ImportPlan plan = bookmarks::plan(file, combolista->items(), current.entries);
    int written = 0;
    const store::Error err = bookmarks::writePlan(aktuell_mapp, combolista->text(), plan, &written);
    // New lists go to the top of the list of lists, in the order of the file.
    for (int i = written - 1; i >= 0; --i)
        combolista->insertItem(0, plan.newLists[i].name);
    if (err) {
        showShortError(err);
        return;
    }
    if (!plan.currentList.isEmpty())
        combolista_Click();
    showMessage(bookmarktexts::importSummary(plan.entriesTotal(), written, plan), Dialogs::Icon::None);
}

void frmlänkar::mnubookmarkexport_Click()
{
    const QString path = services_.dialogs.saveFileName(
        this, bookmarktexts::kExportTitle, combomapplista->text() + QStringLiteral(".html"), bookmarktexts::kFilter);
    if (path.isEmpty())
        return;
    QList<bookmarks::ExportList> lists;
    if (const store::Error err = bookmarks::readLists(aktuell_mapp, lists)) {
        showShortError(err);
        return;
    }
    if (const store::Error err = store::writeFileAtomically(path, bookmarks::exportFile(lists))) {
        showShortError(err);
        return;
    }
    qsizetype entries = 0;
    for (const bookmarks::ExportList& l : lists)
        entries += l.entries.size();
    showMessage(bookmarktexts::exportSummary(int(lists.size()), int(entries)), Dialogs::Icon::None);
}
