#include "platform/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

namespace {

// A box over a window that is not shown yet would open where that window will be;
// without an owner it opens in the centre of the screen, like every other box.
QWidget* ownerFor(QWidget* parent)
{
    return parent && parent->window()->isVisible() ? parent : nullptr;
}

} // namespace

int QtDialogs::titleBarWidth(const QString& title)
{
    // A desktop draws titles larger and bolder than the windows' own text: commonly
    // about 12 pt bold.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF() * 1.5, 12.0));
    const QFontMetrics metrics(font);
    // The icon and three buttons, each about a line high, and the bar's margins.
    return metrics.horizontalAdvance(title) + 4 * (metrics.height() + 8) + 16;
}

std::unique_ptr<QMessageBox> QtDialogs::makeMessageBox(QWidget* parent, const QString& text,
                                                       const QString& title, Icon icon, Buttons buttons,
                                                       Answer defaultButton)
{
    auto box = std::make_unique<QMessageBox>(ownerFor(parent));
    box->setWindowTitle(title);
    box->setText(text);
    switch (icon) {
    case Icon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case Icon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    case Icon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    }
    if (buttons == Buttons::YesNo) {
        QPushButton* yes = box->addButton(QMessageBox::Yes);
        QPushButton* no = box->addButton(QMessageBox::No);
        yes->setText(QStringLiteral("&Ja"));
        no->setText(QStringLiteral("&Nej"));
        box->setDefaultButton(defaultButton == Answer::No ? no : yes);
        box->setEscapeButton(no);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    // A message box makes itself as narrow as its text; a row of the title bar's width
    // below everything keeps the title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

std::unique_ptr<QInputDialog> QtDialogs::makeInputBox(QWidget* parent, const QString& prompt,
                                                      const QString& title, const QString& defaultText)
{
    auto dialog = std::make_unique<QInputDialog>(ownerFor(parent));
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(defaultText);
    dialog->setOkButtonText(QStringLiteral("OK"));
    dialog->setCancelButtonText(QStringLiteral("Avbryt"));
    dialog->setMinimumWidth(titleBarWidth(title));
    return dialog;
}

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                                   Buttons buttons, Answer defaultButton)
{
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(parent, text, title, icon, buttons, defaultButton);
    box->exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return box->clickedButton() == box->button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

QString QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                         const QString& defaultText)
{
    const std::unique_ptr<QInputDialog> dialog = makeInputBox(parent, prompt, title, defaultText);
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    return dialog->textValue();
}

QString QtDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                                const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggestedName, filter);
}
