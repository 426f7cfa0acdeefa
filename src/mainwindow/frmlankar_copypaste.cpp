// Copy, cut and paste of entries through the program's own entry buffer; copying a
// field to the clipboard with a blink of its label.
#include "mainwindow/frmlankar.h"

#include "windows/frmsok.h"

#include <QPalette>

namespace {

// The items of the "Redigera" menu.
enum EditItem { Kopiera = 0, KlippUt = 1, KlistraIn = 3, Sok = 5 };

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

frmsök* frmlänkar::searchWindow() const
{
    return sökfönster.data();
}

void frmlänkar::mnuklippklistra_Click(int index)
{
    if (index == Kopiera || index == KlippUt) {
        if (txtlänk->text().isEmpty())
            return;
        if (List1->listIndex() < 0)
            return;
        // The fields must still show the selected entry.
        if (List1->text() != txtbeskrivning->text()) {
            showMessage(QStringLiteral("Kan inte kopiera länken. Markera en länk och försök igen!"));
            return;
        }
        mnuklippklistra[KlistraIn]->setEnabled(true);
    }
    switch (index) {
    case Kopiera:
        model_.setCopied(fields());
        break;
    case KlippUt:
        model_.setCopied(fields());
        cmdtabort_Click();
        break;
    case KlistraIn:
        if (!model_.canPaste())
            return;
        setFields(model_.copied());
        cmdläggtill_Click();
        break;
    case Sok: {
        // The window is made when first opened and discarded when closed; opened again
        // while it is open, it comes to the front with its texts.
        const bool open = sökfönster && sökfönster->isVisible();
        if (!sökfönster) {
            sökfönster = new frmsök(this, model_, *this);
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

// Puts a field's text on the clipboard and starts the blink of its label.
void frmlänkar::copyField(QLabel* label, const QLineEdit* field)
{
    if (chkklippbok->isChecked()) {
        showMessage(QStringLiteral("Du kan inte kopiera detta till klippboken medan du har aktiverat "
                                   "''Känn av klippboken''!"));
        return;
    }
    if (field->text().isEmpty())
        return;
    services_.clipboard.clear();
    services_.clipboard.setText(field->text());
    (label == Label1 ? blinkLabel1_ : blinkLabel2_) = true;
    setTimerInterval(*Timer2, 200);
}

const QLabel* frmlänkar::blinkingLabel() const
{
    return blinkLabel1_ ? Label1 : blinkLabel2_ ? Label2 : nullptr;
}

void frmlänkar::Label1_Click()
{
    copyField(Label1, txtbeskrivning);
}

void frmlänkar::Label2_Click()
{
    copyField(Label2, txtlänk);
}

// The blink: the blinking label swaps between the button-text and the highlight
// colour every tick, five times, and the sixth tick puts both labels back and stops.
void frmlänkar::Timer2_Timer()
{
    const QColor normal = palette().color(QPalette::ButtonText);
    const QColor highlight = palette().color(QPalette::Highlight);
    if (blinkräknare <= 4) {
        ++blinkräknare;
        if (QLabel* label = blinkLabel1_ ? Label1 : blinkLabel2_ ? Label2 : nullptr)
            setTextColour(label, label->palette().color(QPalette::WindowText) == normal ? highlight : normal);
        return;
    }
    setTimerInterval(*Timer2, 0);
    blinkLabel1_ = false;
    blinkLabel2_ = false;
    setTextColour(Label1, normal);
    setTextColour(Label2, normal);
    blinkräknare = 0;
}
