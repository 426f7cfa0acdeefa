// The two bookmark commands: a browser's bookmark file into the lists of the current
// folder, and the lists of the current folder out into one.
#include "mainwindow/frmlankar.h"

#include "mainwindow/bookmarktexts.h"
#include "model/bookmarkfiles.h"
#include "model/bookmarkimport.h"
#include "windows/frmbokmarken.h"

void frmlänkar::mnubookmarkimport_Click()
{
    // The window reaches the main window through this and nothing else.
    struct Opener : BookmarkImportHost {
        explicit Opener(frmlänkar& w) : w(w) { }
        LinkModel& model() override { return w.model_; }
        QString homeFolder() const override { return w.homeFolder; }
        QString chooseBookmarkFile(QWidget* parent) override
        {
            return w.services_.dialogs.openFileName(parent, bookmarktexts::kImportTitle, bookmarktexts::kFilter);
        }
        void showBookmarkImport(const bookmarks::BrowserImportOutcome& o) override
        {
            using Status = bookmarks::BrowserImportOutcome::Status;
            if (o.status == Status::NotRead && o.read.status == browsers::ReadStatus::Failed)
                w.showShortError(o.read.error);
            else if (o.status == Status::NotRead)
                w.showMessage(bookmarktexts::notRead(o.read));
            else if (o.status == Status::NotBookmarks)
                w.showMessage(bookmarktexts::kNotBookmarks);
            else if (o.status == Status::Failed)
                w.showShortError(o.import.error);
            if (o.status == Status::Done || o.status == Status::Cancelled)
                w.showMessage(bookmarktexts::browserImportSummary(o), Dialogs::Icon::None);
        }
        frmlänkar& w;
    } opener(*this);
    frmbokmarken window(opener, this);
    runModal(window);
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
