// The clipboard watcher: while it is on, every new clipboard text that looks like a
// web, FTP or e-mail address goes into the current list through the add routine.
#include "mainwindow/frmlankar.h"

void frmlänkar::chkklippbok_Click()
{
    if (chkklippbok->isChecked()) {
        // What is on the clipboard when the watcher starts is not captured.
        model_.startWatching(services_.clipboard.text());
        setTimerInterval(*Timer1, 100);
        // On a desktop that tells only the focused window of a copy, the watcher would
        // quietly miss what the user copies elsewhere: he is told so, once a run.
        if (!toldOfHiddenCopies_ && !services_.clipboard.seesCopiesElsewhere()) {
            toldOfHiddenCopies_ = true;
            showMessage(QStringLiteral("Skrivbordet talar bara om för det aktiva fönstret att något har "
                                       "kopierats. Länkar som du kopierar i andra fönster läggs därför "
                                       "inte till medan du arbetar där; när du går tillbaka till "
                                       "Lomvirexta läggs bara den senast kopierade länken till."),
                        Dialogs::Icon::Information);
        }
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
