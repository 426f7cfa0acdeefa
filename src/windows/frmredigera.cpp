#include "windows/frmredigera.h"
#include "messages/errorforms.h"
#include "messages/boxtexts.h"

#include "platform/dialogs.h"
#include "text/cp1252.h"
#include "widgets/button.h"

#include <cerrno>

frmredigera::frmredigera(QWidget* parent, Dialogs& dialogs, const store::Entry& entry)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(dialogs)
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
    if (parent)
        setWindowIcon(parent->windowIcon());
    txtbeskrivning->setText(entry.description);
    txtlänk->setText(entry.link);
}

store::Entry frmredigera::entry() const
{
    return {txtbeskrivning->text(), txtlänk->text()};
}

void frmredigera::txtbeskrivning_KeyPress(int ch)
{
    if (ch == KeyCode::Enter)
        txtlänk->setFocus();
}

void frmredigera::txtlänk_KeyPress(int ch)
{
    // Enter here is the same as OK, with the same checks; in the description it only moves the
    // focus on.
    if (ch == KeyCode::Enter)
        Command1_Click();
}

// OK: the opener replaces the entry with the two fields. A pair the list file could
// not take is refused here, so that the user corrects it without retyping.
void frmredigera::Command1_Click()
{
    const store::Entry edited = entry();
    if (edited.description.isEmpty() || edited.link.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Du måste fylla i båda fälten!"), kAppTitle);
        return;
    }
    if (!cp1252::canEncode(edited.description) || !cp1252::canEncode(edited.link)) {
        dialogs_.message(parentWidget(), messages::shortErrorText(store::Error::fromErrno(EILSEQ)), kAppTitle);
        return;
    }
    done(QDialog::Accepted);
}

void frmredigera::Command2_Click()
{
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void frmredigera::reject()
{
    Command2_Click();
}
