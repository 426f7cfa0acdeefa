// The clipboard watcher: while it is on, every new clipboard text that looks like a
// web, FTP or e-mail address goes into the current list through the add routine.
#include "mainwindow/frmlankar.h"

void frmlänkar::chkklippbok_Click()
{
    if (chkklippbok->isChecked()) {
        // What is on the clipboard when the watcher starts is not captured.
        model_.startWatching(services_.clipboard.text());
        setTimerInterval(*Timer1, 100);
    } else {
        setTimerInterval(*Timer1, 0);
    }
}

void frmlänkar::Timer1_Timer()
{
    const ClipboardDecision decision = model_.clipboardChanged(services_.clipboard.text());
    if (decision.kind != ClipboardDecision::Add)
        return;
    setFields({decision.link, decision.link});
    cmdläggtill_Click();
}
