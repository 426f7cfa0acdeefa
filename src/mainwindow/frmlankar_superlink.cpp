// Superlinks: a keyword typed into the superlink field opens the link it stands for.
// The superlink file is read afresh on every change and every Enter; the user edits it
// in a text editor reached through the "..." button.
#include "mainwindow/frmlankar.h"

#include "store/superlinks.h"

#include <QColor>
#include <QPalette>

#include <cerrno>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(128, 0, 0);

void setTextColour(QLineEdit* field, const QColor& colour)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Text, colour);
    field->setPalette(p);
}

} // namespace

// Typing: green while the text is a keyword of the file, black otherwise. Nothing is
// ever reported here; a file that cannot be read leaves the text black.
void frmlänkar::txtsuperlänk_Change()
{
    setTextColour(txtsuperlänk, kBlack);
    if (txtsuperlänk->text().isEmpty())
        return;
    // A missing or unreadable file leaves the text black.
    QByteArray data;
    if (store::readFile(folder_.superlinks(), data))
        return;
    if (store::superlinkMatches(data, txtsuperlänk->text()))
        setTextColour(txtsuperlänk, kGreen);
}

// Enter opens the keyword's link through the open routine. The keyword stays in the
// field, so a second Enter opens the link again.
void frmlänkar::txtsuperlänk_KeyPress(int ch)
{
    if (ch != 13)
        return;
    const QString path = folder_.superlinks();
    if (!store::exists(path)) {
        if (const store::Error err = store::createEmptyFile(path))
            showLongError(err);
        return;
    }
    const QString keyword = txtsuperlänk->text();
    if (keyword.isEmpty())
        return;
    txtbeskrivning->clear();
    txtlänk->clear();
    QByteArray data;
    QString link;
    bool found = false;
    store::Error err = store::readFile(path, data);
    if (!err)
        err = store::findSuperlink(data, keyword, link, found);
    if (err) {
        showLongError(err);
        return;
    }
    if (found) {
        txtbeskrivning->setText(keyword);
        txtlänk->setText(link);
    }
    if (txtlänk->text().isEmpty()) {
        setTextColour(txtsuperlänk, kRed);
        return;
    }
    setTextColour(txtsuperlänk, kGreen);
    cmdöppna_Click();
    txtbeskrivning->clear();
    txtlänk->clear();
}

// "...": the superlink file goes to the desktop's editor; a missing one is created
// empty first, and the next click opens it. A folder by that name is no file to edit:
// it is reported as the file system would report writing to it, not opened.
void frmlänkar::cmdsuperlänk_Click()
{
    const QString path = folder_.superlinks();
    if (store::isDir(path)) {
        showLongError(store::Error::fromErrno(EISDIR));
        return;
    }
    if (store::exists(path)) {
        services_.shell.open(path);
        return;
    }
    if (const store::Error err = store::createEmptyFile(path))
        showLongError(err);
}
