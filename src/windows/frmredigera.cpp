#include "windows/frmredigera.h"
#include "mainwindow/button.h"

#include "mainwindow/frmlankar.h"
#include "store/codec.h"
#include "store/fileops.h"

#include <QGuiApplication>
#include <QScreen>

#include <cerrno>

frmredigera::frmredigera(frmlänkar* main)
    : QDialog(main, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(main)
{
    setWindowTitle(QStringLiteral("Redigera länk/genväg"));
    setFixedSize(twips(5040), twips(1515));

    Label1 = new QLabel(QStringLiteral("Beskrivning:"), this);
    Label1->setGeometry(twipsRect(120, 240, 975, 255));
    txtbeskrivning = new TextBox(this);
    txtbeskrivning->setGeometry(twipsRect(1200, 240, 3735, 285));
    Label2 = new QLabel(QStringLiteral("Länk/genväg:"), this);
    Label2->setGeometry(twipsRect(120, 600, 1095, 255));
    txtlänk = new TextBox(this);
    txtlänk->setGeometry(twipsRect(1200, 600, 3735, 285));
    Label3 = new QLabel(this);
    Label3->setGeometry(twipsRect(120, 960, 4815, 40));
    makeRule(Label3);
    Command1 = commandButton(this, QStringLiteral("OK"), twipsRect(2880, 1080, 975, 375));
    Command2 = commandButton(this, QStringLiteral("Avbryt"), twipsRect(3960, 1080, 975, 375));

    txtbeskrivning->onKeyPress = [this](int ch) { txtbeskrivning_KeyPress(ch); };
    txtlänk->onKeyPress = [this](int ch) { txtlänk_KeyPress(ch); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmredigera::Form_Load()
{
    setWindowIcon(main_->windowIcon());
}

void frmredigera::txtbeskrivning_KeyPress(int ch)
{
    if (ch == 13)
        txtlänk->setFocus();
}

void frmredigera::txtlänk_KeyPress(int ch)
{
    if (ch == 13)
        Command1_Click();
}

// OK: the entry leaves the list through the removal routine and comes back in its
// edited form through the add routine, at the end of the list file.
void frmredigera::Command1_Click()
{
    const QString description = txtbeskrivning->text();
    const QString link = txtlänk->text();
    if (description.isEmpty() || link.isEmpty()) {
        main_->services().dialogs.message(this, QStringLiteral("Du måste fylla i båda fälten!"), kAppTitle);
        return;
    }
    // A text the list file cannot hold would be refused by both routines; say so once
    // and let the user correct it here.
    if (!cp1252::canEncode(description) || !cp1252::canEncode(link)) {
        main_->showShortError(store::Error::fromErrno(EILSEQ));
        return;
    }
    hide();
    frmlänkar& w = *main_;

    // The list as it stands, so that an edited pair the add routine refuses (its
    // description belongs to another entry) does not cost the entry it replaces.
    const QString path = w.currentListPath();
    QByteArray before;
    const bool haveBefore = !store::readFile(path, before).failed();
    const QString selected = w.List1->text();
    const int shownBefore = w.List1->count();

    w.txtbeskrivning->setText(description);
    w.txtlänk->setText(link);
    setTag(w.cmdtabort, QStringLiteral("edit"));
    w.cmdtabort_Click();
    const bool removed = w.List1->count() < shownBefore;
    w.cmdläggtill_Click();
    setTag(w.cmdtabort, QString());
    const int added = w.List1->newIndex();

    if (added < 0 && removed && haveBefore) {
        if (const store::Error err = store::writeFileAtomically(path, before))
            w.showShortError(err);
        else
            w.List1->addItem(selected);
    }
    w.List1->setListIndex(added);
    done(QDialog::Accepted);
}

void frmredigera::Command2_Click()
{
    QDialog::reject();
}

void frmredigera::reject()
{
    Command2_Click();
}
