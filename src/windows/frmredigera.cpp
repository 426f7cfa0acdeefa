#include "windows/frmredigera.h"

#include "mainwindow/mainview.h"
#include "text/cp1252.h"
#include "widgets/button.h"

#include <cerrno>

frmredigera::frmredigera(MainView& main)
    : QDialog(main.widget(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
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
    nameControls({{Label1, "Label1"},
                  {txtbeskrivning, "txtbeskrivning"},
                  {Label2, "Label2"},
                  {txtlänk, "txtlänk"},
                  {Label3, "Label3"},
                  {Command1, "Command1"},
                  {Command2, "Command2"}});

    txtbeskrivning->onKeyPress = [this](int ch) { txtbeskrivning_KeyPress(ch); };
    txtlänk->onKeyPress = [this](int ch) { txtlänk_KeyPress(ch); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    centreWindow(*this);
    Form_Load();
}

void frmredigera::Form_Load()
{
    setWindowIcon(main_.widget()->windowIcon());
    const store::Entry shown = main_.fields();
    txtbeskrivning->setText(shown.description);
    txtlänk->setText(shown.link);
}

void frmredigera::txtbeskrivning_KeyPress(int ch)
{
    if (ch == KeyCode::Enter)
        txtlänk->setFocus();
}

void frmredigera::txtlänk_KeyPress(int ch)
{
    if (ch == KeyCode::Enter)
        Command1_Click();
}

// OK: the entry leaves the list through the removal routine and comes back in its
// edited form through the add routine, at the end of the list file.
void frmredigera::Command1_Click()
{
    const store::Entry edited{txtbeskrivning->text(), txtlänk->text()};
    if (edited.description.isEmpty() || edited.link.isEmpty()) {
        main_.services().dialogs.message(this, QStringLiteral("Du måste fylla i båda fälten!"), kAppTitle);
        return;
    }
    // A text the list file cannot hold would be refused by both routines; say so once
    // and let the user correct it here.
    if (!cp1252::canEncode(edited.description) || !cp1252::canEncode(edited.link)) {
        main_.showShortError(store::Error::fromErrno(EILSEQ));
        return;
    }
    hide();
    // The removal logs what the main window's fields show then: the edited texts.
    main_.setFields(edited);
    const EditOutcome outcome = main_.model().edit(main_.selectedEntry(), edited);
    main_.showRemoveOutcome(outcome.removal);
    if (outcome.removal.status != RemoveStatus::Failed)
        main_.showAddOutcome(outcome.addition);
    if (outcome.rollbackError.failed())
        main_.showShortError(outcome.rollbackError);
    main_.selectEntry(outcome.select);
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
