// Copy, cut and paste of entries through the program's own entry buffer; copying a
// field to the clipboard with a blink of its label.
#include "mainwindow/frmlankar.h"

#include "windows/frmsok.h"

#include <QPalette>

namespace {

// Puts a field's text on the clipboard and starts the blink of its label.
void copyField(frmlänkar& w, QLabel* label, const QLineEdit* field)
{
    if (w.chkklippbok->isChecked()) {
        w.showMessage(QStringLiteral("Du kan inte kopiera detta till klippboken medan du har aktiverat "
                                     "''Känn av klippboken''!"));
        return;
    }
    if (field->text().isEmpty())
        return;
    w.services().clipboard.clear();
    w.services().clipboard.setText(field->text());
    setTag(label, QStringLiteral("-"));
    setTimerInterval(w.Timer2, 200);
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

void frmlänkar::mnuklippklistra_Click(int index)
{
    if (index == 0 || index == 1) {
        if (txtlänk->text().isEmpty())
            return;
        if (List1->listIndex() < 0)
            return;
        // The fields must still show the selected entry.
        if (List1->text() != txtbeskrivning->text()) {
            showMessage(QStringLiteral("Kan inte kopiera länken. Markera en länk och försök igen!"));
            return;
        }
        mnuklippklistra[3]->setEnabled(true);
    }
    switch (index) {
    case 0:
        kopierad_beskrivning = txtbeskrivning->text();
        kopierad_länk = txtlänk->text();
        break;
    case 1:
        kopierad_beskrivning = txtbeskrivning->text();
        kopierad_länk = txtlänk->text();
        cmdtabort_Click();
        break;
    case 3:
        if (kopierad_länk.isEmpty())
            return;
        txtbeskrivning->setText(kopierad_beskrivning);
        txtlänk->setText(kopierad_länk);
        cmdläggtill_Click();
        break;
    case 5: {
        // The window is made when first opened and discarded when closed; opened again
        // while it is open, it comes to the front with its texts.
        const bool open = sökfönster && sökfönster->isVisible();
        if (!sökfönster) {
            sökfönster = new frmsök(this);
            sökfönster->setAttribute(Qt::WA_DeleteOnClose);
            sökfönster->Form_Load();
        }
        sökfönster->setWindowState(sökfönster->windowState() & ~Qt::WindowMinimized);
        sökfönster->show();
        if (open)
            sökfönster->raise();
        sökfönster->activateWindow();
        break;
    }
    default:
        break;
    }
}

void frmlänkar::Label1_Click()
{
    copyField(*this, Label1, txtbeskrivning);
}

void frmlänkar::Label2_Click()
{
    copyField(*this, Label2, txtlänk);
}

// The blink: the tagged label swaps between the button-text and the highlight colour
// every tick, five times, and the sixth tick puts both labels back and stops.
void frmlänkar::Timer2_Timer()
{
    const QColor normal = palette().color(QPalette::ButtonText);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QString blinking = QStringLiteral("-");
    if (blinkräknare <= 4) {
        ++blinkräknare;
        QLabel* label = tagOf(Label1) == blinking ? Label1 : tagOf(Label2) == blinking ? Label2 : nullptr;
        if (label)
            setTextColour(label, label->palette().color(QPalette::WindowText) == normal ? highlight : normal);
        return;
    }
    setTimerInterval(Timer2, 0);
    setTag(Label1, QString());
    setTag(Label2, QString());
    setTextColour(Label1, normal);
    setTextColour(Label2, normal);
    blinkräknare = 0;
}
