// Start-up, loading of folders and lists, and the orderly exit.
#include "mainwindow/frmlankar.h"

#include "app/setup.h"
#include "store/listfile.h"
#include "store/names.h"

#include "windows/frmsok.h"

void frmlänkar::Form_Load()
{
    // The tray pop-up menu is never part of the menu bar (it is built outside it).
    mnupopup->menuAction()->setVisible(false);
    // The folder section starts covered by the list of lists.
    QRect r = combolista->geometry();
    r.setHeight(twips(4545));
    combolista->setGeometry(r);
    skapa_mappar();
    ladda_mappar();
    setup_open();
    services_.tray.setToolTip(kAppTitle);
    services_.tray.setIcon(windowIcon());
}

void frmlänkar::skapa_mappar()
{
    QString links = folder_.links();
    if (!store::exists(links)) {
        links = store::joinPath(folder_.path(), QStringLiteral("Länkar"));
        if (store::makeDir(links))
            return;
    }
    const QStringList old = store::listFiles(folder_.path(), QStringLiteral("*.lnk"));
    if (old.isEmpty())
        return;
    QString standard = store::resolve(links, QStringLiteral("Standard"));
    if (!store::exists(standard)) {
        standard = store::joinPath(links, QStringLiteral("Standard"));
        if (store::makeDir(standard))
            return;
    }
    // The first failure ends the migration; it is tried again at the next start.
    for (const QString& name : old) {
        const QString from = store::joinPath(folder_.path(), name);
        if (store::copyFile(from, store::resolve(standard, name)))
            return;
        if (store::removeFile(from))
            return;
    }
    services_.dialogs.message(
        this,
        QStringLiteral("Programmet är ombyggt en smula, och du kan numera använda flera mappar att "
                       "spara dina länkfiler i. I och med detta har också dina befintliga länkfiler "
                       "flyttats till undermappen \\Länkar\\Standard."),
        kAppTitle, Dialogs::Icon::Information);
}

void frmlänkar::ladda_mappar()
{
    QString links = folder_.links();
    bool failed = false;
    if (!store::exists(links)) {
        links = store::joinPath(folder_.path(), QStringLiteral("Länkar"));
        failed = store::makeDir(links).failed();
    }
    combomapplista->clear();
    if (!failed) {
        QStringList names = store::listDirs(links);
        names.removeAll(QString());
        if (names.isEmpty()) {
            failed = store::makeDir(store::joinPath(links, QStringLiteral("Standard"))).failed();
            names.append(QStringLiteral("Standard"));
        }
        combomapplista->setItems(names);
    }
    if (failed) {
        // Nothing reported: the single folder "Standard" is shown all the same.
        combomapplista->setItems({QStringLiteral("Standard")});
    }
    combomapplista->setListIndex(0);
}

void frmlänkar::combomapplista_Click()
{
    if (combomapplista->listIndex() < 0)
        return;
    aktuell_mapp = store::joinPath(folder_.links(), combomapplista->text()) + QLatin1Char('/');
    combolista->clear();
    // Lists of the earlier extension become .ini lists unless a list of that name exists.
    for (const QString& name : store::listFiles(aktuell_mapp, QStringLiteral("*.lnk"))) {
        const QString base = name.left(name.size() - 4);
        if (store::existsIn(aktuell_mapp, base + QStringLiteral(".ini")))
            continue;
        const QString from = store::joinPath(aktuell_mapp, name);
        if (!store::copyFile(from, store::joinPath(aktuell_mapp, base + QStringLiteral(".ini"))))
            store::removeFile(from);
    }
    QStringList lists = store::listFiles(aktuell_mapp, QStringLiteral("*.ini"));
    for (QString& name : lists)
        name.chop(4);
    if (lists.isEmpty()) {
        store::createEmptyFile(store::joinPath(aktuell_mapp, QStringLiteral("Standard-lista.ini")));
        lists.append(QStringLiteral("Standard-lista"));
    }
    combolista->setItems(lists);
    combolista->setListIndex(0);
}

void frmlänkar::combolista_Click()
{
    List1->clear();
    if (combolista->listIndex() < 0)
        return;
    const QString name = combolista->text();
    const QString path = listPath(name);
    if (!store::isFile(path) && !store::exists(path)) {
        showMessage(QStringLiteral("Filen kunde inte hittas [") + name + QStringLiteral(".ini] !"));
        return;
    }
    QStringList descriptions;
    if (const store::Error err = store::readDescriptions(path, descriptions)) {
        showLongError(err);
        return;
    }
    List1->setItems(std::move(descriptions));
}

void frmlänkar::setup_open()
{
    if (const std::optional<bool> checked = setup::readTrayOption(folder_.setupIni()))
        mnusetup_minimeratray->setChecked(*checked);
}

void frmlänkar::setup_save()
{
    setup::writeTrayOption(folder_.setupIni(), mnusetup_minimeratray->isChecked());
}

void frmlänkar::avsluta()
{
    if (unloading_)
        return;
    unloading_ = true;
    setup_save();
    services_.tray.hide();
    store::removeFile(folder_.deletedLog());
    hide();
    // Unload the other windows, the most recently opened first.
    QList<QWidget*> windows;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->isWindow() && w->isVisible())
            windows.prepend(w);
    }
    if (sökfönster && sökfönster->isVisible())
        windows.prepend(sökfönster.data());
    for (QWidget* w : windows)
        w->close();
    exited_ = true;
    if (onExit)
        onExit();
}

void frmlänkar::Form_Unload()
{
    if (!isVisible())
        return;
    hide();
    avsluta();
}

void frmlänkar::cmdavsluta_Click() { avsluta(); }
void frmlänkar::mnuavsluta_Click() { avsluta(); }
void frmlänkar::mnuexit_Click() { avsluta(); }
