// The two windows over the whole current folder: the link check and the duplicate
// finder. Both stay open beside the main window and go when it goes.
#include "mainwindow/frmlankar.h"

#include "text/versioninfo.h"
#include "windows/frmdubbletter.h"
#include "windows/frmkontrollera.h"

std::unique_ptr<LinkProber> frmlänkar::makeLinkProber()
{
    if (linkProberFactory)
        return linkProberFactory();
    // Servers see which program asks, and which version of it.
    const QString agent = QStringLiteral("Lomvirexta/%1.%2%3 (länkkontroll)")
                              .arg(version::major)
                              .arg(version::minor)
                              .arg(version::revision);
    return std::make_unique<QtLinkProber>(agent);
}

namespace {

// Opens a window over the current folder, beside the main window.
template <typename Window> void openOverFolder(frmlänkar& main, const QString& folderName)
{
    const QString folder = main.model().currentFolderPath();
    if (folder.isEmpty())
        return;
    auto* w = new Window(main, folder, folderName);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->Form_Load();
}

} // namespace

void frmlänkar::mnukontrollera_Click()
{
    openOverFolder<frmkontrollera>(*this, combomapplista->text());
}

void frmlänkar::mnudubbletter_Click()
{
    openOverFolder<frmdubbletter>(*this, combomapplista->text());
}
