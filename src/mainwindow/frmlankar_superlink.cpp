// Superlinks: a keyword typed into the superlink field opens the link it stands for.
// The superlink file is read afresh on every change and every Enter; the user edits it
// in a text editor reached through the "..." button.
#include "mainwindow/frmlankar.h"

#include <QColor>
#include <QPalette>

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
    setTextColour(txtsuperlänk, model_.superlinkMatches(txtsuperlänk->text()) ? kGreen : kBlack);
}

// Enter opens the keyword's link through the open routine. The keyword stays in the
// field, so a second Enter opens the link again.
void frmlänkar::txtsuperlänk_KeyPress(int ch)
{
    if (ch != KeyCode::Enter)
        return;
    const SuperlinkOutcome found = model_.lookupSuperlink(txtsuperlänk->text());
    switch (found.status) {
    case SuperlinkStatus::FileCreated:
    case SuperlinkStatus::NoKeyword:
        return;
    case SuperlinkStatus::Failed:
        // A failure while reading comes after the fields were emptied.
        if (found.readFailed) {
            txtbeskrivning->clear();
            txtlänk->clear();
        }
        showLongError(found.error);
        return;
    case SuperlinkStatus::NotFound:
    case SuperlinkStatus::Found:
        break;
    }
    txtbeskrivning->clear();
    txtlänk->clear();
    if (found.status == SuperlinkStatus::Found) {
        txtbeskrivning->setText(txtsuperlänk->text());
        txtlänk->setText(found.link);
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
// empty first, and the next click opens it.
void frmlänkar::cmdsuperlänk_Click()
{
    const SuperlinkFileOutcome file = model_.superlinkFileToEdit();
    switch (file.status) {
    case SuperlinkFileOutcome::Open:
        services_.shell.open(file.path);
        return;
    case SuperlinkFileOutcome::Failed:
        showLongError(file.error);
        return;
    case SuperlinkFileOutcome::Created:
        return;
    }
}
