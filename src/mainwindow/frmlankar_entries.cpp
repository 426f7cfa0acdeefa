// The four routines through which every entry is added, shown, removed and opened, and
// the events of the entry list and the entry fields.
#include "mainwindow/frmlankar.h"

#include "store/codec.h"
#include "store/listfile.h"
#include "store/names.h"
#include "text/opentarget.h"

#include <cerrno>

namespace {

// A field is one line in the list file: a text with a line break keeps its first line.
QString firstLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return text.left(i);
    }
    return text;
}

// Sets a field's text only when it differs, so that no change event fires for nothing.
void setField(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

// The add routine.
void frmlänkar::cmdläggtill_Click()
{
    setField(txtbeskrivning, firstLine(txtbeskrivning->text()));
    setField(txtlänk, firstLine(txtlänk->text()));
    if (txtbeskrivning->text().isEmpty())
        txtbeskrivning->setText(txtlänk->text());
    if (txtlänk->text().isEmpty()) {
        showMessage(QStringLiteral("Du måste fylla i en länk/genväg!"));
        txtlänk->setFocus();
        return;
    }
    if (!listChosen())
        return;
    const QString description = txtbeskrivning->text();
    const QString link = txtlänk->text();
    if (List1->containsIgnoringCase(description)) {
        if (tagOf(mnuimport_fil).isEmpty())
            showMessage(QStringLiteral("''") + description + QStringLiteral("'' finns redan i listan!"));
        return;
    }
    // A text the list file's code page cannot hold is refused, never written as '?'.
    if (!cp1252::canEncode(description) || !cp1252::canEncode(link)) {
        showLongError(store::Error::fromErrno(EILSEQ));
        return;
    }
    if (const store::Error err = store::appendEntryIn(aktuell_mapp, combolista->text() + QStringLiteral(".ini"),
                                                      description, link)) {
        showLongError(err);
        return;
    }
    List1->addItem(description);
    // Emptied as a program sets a text: no undo steps to record, unlike clear().
    txtbeskrivning->setText(QString());
    txtlänk->setText(QString());
    txtbeskrivning->setFocus();
}

void frmlänkar::txtbeskrivning_KeyPress(int ch)
{
    if (ch == 13)
        txtlänk->setFocus();
}

void frmlänkar::txtlänk_KeyPress(int ch)
{
    if (ch == 13)
        cmdläggtill_Click();
}

void frmlänkar::Command1_Click()
{
    txtbeskrivning->clear();
    txtlänk->clear();
    txtbeskrivning->setFocus();
}

// The show routine: the first pair of the list file whose description is the selected
// entry's text fills the two fields.
void frmlänkar::cmdedit_Click()
{
    if (List1->listIndex() < 0)
        return;
    store::Entry entry;
    bool found = false;
    if (const store::Error err = store::findEntry(currentListPath(), List1->text(), entry, found)) {
        showLongError(err);
        return;
    }
    if (!found)
        return;
    setField(txtbeskrivning, entry.description);
    setField(txtlänk, entry.link);
}

void frmlänkar::List1_Click()
{
    cmdedit_Click();
}

void frmlänkar::List1_DblClick()
{
    cmdedit_Click();
    cmdöppna_Click();
}

void frmlänkar::List1_KeyPress(int ch)
{
    if (ch != 13)
        return;
    cmdedit_Click();
    cmdöppna_Click();
}

void frmlänkar::List1_KeyDown(int key)
{
    if (key == 46)
        cmdtabort_Click();
}

void frmlänkar::List1_MouseUp(int button)
{
    if (button != 2)
        return;
    cmdedit_Click();
    cmdredigera_Click();
}

// The removal routine.
void frmlänkar::cmdtabort_Click()
{
    if (List1->count() == 0)
        return;
    if (List1->listIndex() < 0) {
        showMessage(QStringLiteral("Du måste markera något att ta bort i listan!"));
        return;
    }
    const QString path = currentListPath();
    if (!store::exists(path)) {
        showMessage(QStringLiteral("Aktuell länklista kunde inte hittas!"));
        return;
    }
    // The log keeps what the fields show at the moment of the removal.
    const QString loggedDescription = txtbeskrivning->text();
    const QString loggedLink = txtlänk->text();
    if (!cp1252::canEncode(loggedDescription) || !cp1252::canEncode(loggedLink)) {
        showLongError(store::Error::fromErrno(EILSEQ));
        return;
    }
    if (const store::Error err = store::appendToFile(
            folder_.deletedLog(), store::encodeLines({loggedDescription, loggedLink, QString()}))) {
        showLongError(err);
        return;
    }
    templista->clear();
    if (const store::Error err = store::removeEntries(path, List1->text())) {
        showLongError(err);
        return;
    }
    const int r = List1->listIndex();
    List1->removeItem(r);
    if (tagOf(cmdtabort) != QLatin1String("edit")) {
        const int n = List1->count();
        List1->setListIndex(r < n ? r : r - 1);
    }
    setTag(cmdtabort, QString());
}

void frmlänkar::mnuåterställ_borttaget_Click()
{
    const QString log = folder_.deletedLog();
    if (store::exists(log))
        services_.shell.open(log);
    else
        showMessage(QStringLiteral("Du har inga borttagna länkar/genvägar."));
}

void frmlänkar::mnuraderaborttaget_Click()
{
    const QString log = folder_.deletedLog();
    if (!store::exists(log))
        return;
    const Dialogs::Answer answer = services_.dialogs.message(
        this, QStringLiteral("Vill du radera alla borttagna länkar/genvägar?"),
        QStringLiteral("Radera borttagna länkar/genvägar?"), Dialogs::Icon::Question,
        Dialogs::Buttons::YesNo, Dialogs::Answer::No);
    if (answer == Dialogs::Answer::Yes)
        store::removeFile(log);
}

// The open routine.
void frmlänkar::cmdöppna_Click()
{
    const QString link = txtlänk->text();
    if (link.isEmpty()) {
        showMessage(QStringLiteral("Du måste välja något i listan (eller fylla i Länk-fältet) för att öppna!"));
        return;
    }
    services_.shell.open(tidyLinkForOpening(link));
}
