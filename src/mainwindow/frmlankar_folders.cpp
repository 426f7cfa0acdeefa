// The commands that create, rename and remove lists and folders, and the button that
// opens and covers the folder section.
#include "mainwindow/frmlankar.h"

#include "store/names.h"

namespace {

const QString kListNameTaken = QStringLiteral("Namnet används av en annan lista. Välj ett annat namn!");
const QString kFolderNameTaken = QStringLiteral("Namnet används av en annan mapp. Välj ett annat namn!");

// After removing the item at index removed, selects the item that moved up into its
// place, or the new last item when the removed one was last. Selecting raises the
// list's click event.
void selectNeighbour(ListBox* box, int removed)
{
    box->removeItem(removed);
    int at = removed < box->count() ? removed : removed - 1;
    if (at < 0)
        at = 0;
    box->setListIndex(at);
}

// Asks for a name with an input box. Returns an empty text when none was given, when
// it equals old exactly, or when it could reach outside its folder: such a name is
// refused as the file system would refuse it, before any path is built from it.
QString askName(frmlänkar& w, const QString& prompt, const QString& title, const QString& old = QString())
{
    const QString name = w.services().dialogs.input(&w, prompt, title, old);
    if (name.isEmpty() || name == old)
        return QString();
    if (!store::isAcceptableName(name)) {
        w.showShortError(store::Error::fromErrno(store::refusedNameErrorCode()));
        return QString();
    }
    return name;
}

// True (after the warning) when dir already holds an entry of that name in any case.
bool nameTaken(frmlänkar& w, const QString& dir, const QString& name, const QString& warning)
{
    if (!store::existsIn(dir, name))
        return false;
    w.showMessage(warning);
    return true;
}

} // namespace

void frmlänkar::cmdnylista_Click()
{
    const QString name =
        askName(*this, QStringLiteral("Skriv in namnet på den nya listan"), QStringLiteral("Ny lista"));
    const QString file = name + QStringLiteral(".ini");
    if (name.isEmpty() || nameTaken(*this, aktuell_mapp, file, kListNameTaken))
        return;
    if (const store::Error err = store::createEmptyFile(store::joinPath(aktuell_mapp, file))) {
        showShortError(err);
        return;
    }
    combolista->insertItem(0, name);
    combolista->setListIndex(0);
}

void frmlänkar::cmdtabortlista_Click()
{
    if (combolista->count() == 1) {
        showMessage(QStringLiteral(
            "Du kan inte ta bort denna länklista, eftersom det minst måste finnas 1 lista kvar!"));
        return;
    }
    if (!listChosen())
        return;
    const QString name = combolista->text();
    const QString path = listPath(name);
    if (!store::exists(path)) {
        showMessage(QStringLiteral("Kunde inte hitta fil;\r\n") + path);
        return;
    }
    const Dialogs::Answer answer = services_.dialogs.message(
        this, QStringLiteral("Ta bort ") + name + QStringLiteral("?\r\nDu kan inte ångra dig efteråt!"),
        QStringLiteral("Ta bort"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes);
    if (answer != Dialogs::Answer::Yes)
        return;
    if (const store::Error err = store::removeFile(path)) {
        showShortError(err);
        return;
    }
    selectNeighbour(combolista, combolista->listIndex());
}

void frmlänkar::cmdändranamn_Click()
{
    if (combolista->listIndex() < 0)
        return;
    const QString old = combolista->text();
    const QString name = askName(*this, QStringLiteral("Skriv in ett nytt namn för denna lista"),
                                 QStringLiteral("Ändra namn"), old);
    const QString file = name + QStringLiteral(".ini");
    if (name.isEmpty() || nameTaken(*this, aktuell_mapp, file, kListNameTaken))
        return;
    const QString from = listPath(old);
    if (const store::Error err = store::copyFile(from, store::joinPath(aktuell_mapp, file))) {
        showShortError(err);
        return;
    }
    if (const store::Error err = store::removeFile(from)) {
        showShortError(err);
        return;
    }
    combolista->setItemText(combolista->listIndex(), name);
}

void frmlänkar::cmdnymapp_Click()
{
    const QString name =
        askName(*this, QStringLiteral("Skriv in namnet på den nya mappen"), QStringLiteral("Ny mapp"));
    const QString links = folder_.links();
    if (name.isEmpty() || nameTaken(*this, links, name, kFolderNameTaken))
        return;
    if (const store::Error err = store::makeDir(store::joinPath(links, name))) {
        showShortError(err);
        return;
    }
    combomapplista->insertItem(0, name);
    combomapplista->setListIndex(0);
}

void frmlänkar::cmdtabortmapp_Click()
{
    if (combomapplista->count() == 1) {
        showMessage(QStringLiteral(
            "Du kan inte ta bort denna mapp, eftersom det minst måste finnas 1 mapp kvar!"));
        return;
    }
    if (combomapplista->listIndex() < 0) {
        showMessage(QStringLiteral("Du måste markera en mapp för att ta bort den!"));
        return;
    }
    if (!store::isDir(aktuell_mapp)) {
        showMessage(QStringLiteral("Kunde inte hitta mappen;\r\n") + aktuell_mapp);
        return;
    }
    const Dialogs::Answer answer = services_.dialogs.message(
        this,
        QStringLiteral("Ta bort ") + combomapplista->text()
            + QStringLiteral(" och dess innehåll?\r\nDu kan inte ångra dig efteråt!"),
        QStringLiteral("Ta bort"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes);
    if (answer != Dialogs::Answer::Yes)
        return;
    const QString removedFolder = aktuell_mapp;
    for (const QString& list : combolista->items()) {
        if (const store::Error err = store::removeFile(listPath(list))) {
            showShortError(err);
            return;
        }
    }
    combolista->clear();
    selectNeighbour(combomapplista, combomapplista->listIndex());
    // Only an emptied folder goes; one that still holds other files stays on disk.
    if (const store::Error err = store::removeDir(removedFolder))
        showShortError(err);
}

void frmlänkar::cmdändranamnmapp_Click()
{
    if (combomapplista->listIndex() < 0)
        return;
    const QString old = combomapplista->text();
    const QString name = askName(*this, QStringLiteral("Skriv in ett nytt namn för denna mapp"),
                                 QStringLiteral("Ändra namn"), old);
    const QString links = folder_.links();
    if (name.isEmpty() || nameTaken(*this, links, name, kFolderNameTaken))
        return;
    const QString to = store::joinPath(links, name);
    if (const store::Error err = store::renamePath(store::resolve(links, old), to)) {
        showShortError(err);
        return;
    }
    combomapplista->setItemText(combomapplista->listIndex(), name);
    aktuell_mapp = to + QLatin1Char('/');
}

void frmlänkar::cmdmappar_Click()
{
    const bool open = cmdmappar->text() == QLatin1String("+");
    QRect r = combolista->geometry();
    r.setHeight(twips(open ? 2010 : 4545));
    combolista->setGeometry(r);
    cmdmappar->setText(open ? QStringLiteral("-") : QStringLiteral("+"));
    for (QWidget* w : {static_cast<QWidget*>(cmdnymapp), static_cast<QWidget*>(cmdtabortmapp),
                       static_cast<QWidget*>(cmdändranamnmapp), static_cast<QWidget*>(combomapplista)})
        w->setEnabled(open);
}

void frmlänkar::combolista_DblClick()
{
    cmdändranamn_Click();
}

void frmlänkar::combomapplista_DblClick()
{
    cmdändranamnmapp_Click();
}
