// The clipboard watcher: while it is on, every new clipboard text that looks like a
// web, FTP or e-mail address goes into the current list through the add routine.
#include "mainwindow/frmlankar.h"

#include "text/cliplink.h"

// The caption of the hidden label lblklipp is the last clipboard text the watcher has
// looked at; each clipboard text is looked at once, however long it stays there.

void frmlänkar::chkklippbok_Click()
{
    if (chkklippbok->isChecked()) {
        // What is on the clipboard when the watcher starts is not captured.
        lblklipp->setText(services_.clipboard.text());
        setTimerInterval(Timer1, 100);
    } else {
        setTimerInterval(Timer1, 0);
    }
}

void frmlänkar::Timer1_Timer()
{
    const QString text = services_.clipboard.text();
    if (text == lblklipp->text())
        return;
    lblklipp->setText(text);
    const std::optional<QString> link = clipboardLink(text);
    if (!link)
        return;
    // A link already in the list in exactly this form is skipped without a word; one
    // that differs only in letter case reaches the add routine, which refuses it.
    if (List1->items().contains(*link))
        return;
    txtbeskrivning->setText(*link);
    txtlänk->setText(*link);
    cmdläggtill_Click();
}
