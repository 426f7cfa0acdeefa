#include "windows/frmbokmarken.h"

#include "model/linkmodel.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmbokmarken::frmbokmarken(BookmarkImportHost& host, QWidget* parent)
    : QDialog(parent), host_(host), profiles_(bookmarks::findBrowserProfiles(host.homeFolder())),
      job_(host.model())
{
    setWindowTitle(QStringLiteral("Importera bokmärken"));
    setObjectName(QStringLiteral("frmbokmarken"));
    // Wide enough that the title bar shows the whole title.
    setMinimumWidth(QtDialogs::titleBarWidth(windowTitle()));
    auto* layout = new QVBoxLayout(this);

    auto* lblkallor = new QLabel(QStringLiteral("Importera från:"), this);
    layout->addWidget(lblkallor);
    lstkallor = new QListWidget(this);
    for (const browsers::Profile& p : profiles_)
        lstkallor->addItem(p.caption);
    lstkallor->addItem(QStringLiteral("Bokmärkesfil..."));
    lstkallor->setCurrentRow(0);
    lblkallor->setBuddy(lstkallor);
    // Tall enough for a few profiles without a scroll bar, never for a screenful.
    const int rows = std::clamp(int(lstkallor->count()), 4, 8);
    lstkallor->setMinimumHeight(lstkallor->sizeHintForRow(0) * rows + 2 * lstkallor->frameWidth() + 4);
    lstkallor->setMinimumWidth(lstkallor->sizeHintForColumn(0) + 40);
    layout->addWidget(lstkallor);

    lblingen = new QLabel(QStringLiteral("Ingen webbläsare med bokmärken hittades."), this);
    lblingen->setVisible(profiles_.isEmpty());
    layout->addWidget(lblingen);

    chknyckelord = new QCheckBox(QStringLiteral("Superlänkar av webbläsarens nyckelord"), this);
    chknyckelord->setChecked(true);
    layout->addWidget(chknyckelord);

    prgimport = new QProgressBar(this);
    prgimport->setRange(0, 1);
    prgimport->setValue(0);
    prgimport->setTextVisible(false);
    // Kept in its place while hidden, so the window does not change size when it shows.
    QSizePolicy keep = prgimport->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    prgimport->setSizePolicy(keep);
    prgimport->hide();
    layout->addWidget(prgimport);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdimportera = new QPushButton(QStringLiteral("Importera"), this);
    cmdimportera->setDefault(true);
    cmdavbryt = new QPushButton(QStringLiteral("Avbryt"), this);
    buttons->addWidget(cmdimportera);
    buttons->addWidget(cmdavbryt);
    layout->addLayout(buttons);
    FRMBOKMARKEN_CONTROLS(LOMVIREXTA_NAME_CONTROL)

    connect(cmdimportera, &QPushButton::clicked, this, &frmbokmarken::cmdimportera_Click);
    connect(cmdavbryt, &QPushButton::clicked, this, &frmbokmarken::cmdavbryt_Click);
    // A double click on a row imports it. Enter on a row needs nothing of its own: the
    // list passes the key on to the window, whose default button is Importera while the
    // list has the focus. (Taking the list's activation for it too would start the
    // import, move the focus to Avbryt, and let the same key press Avbryt.)
    connect(lstkallor, &QListWidget::itemDoubleClicked, this, &frmbokmarken::cmdimportera_Click);
    connect(&job_, &bookmarks::BrowserImport::progress, this, &frmbokmarken::progressed);
    connect(&job_, &bookmarks::BrowserImport::finished, this, &frmbokmarken::ended);
    lstkallor->setFocus();
}

void frmbokmarken::cmdimportera_Click()
{
    if (job_.running())
        return;
    const int row = lstkallor->currentRow();
    const bool keywords = chknyckelord->isChecked();
    if (row >= 0 && row < profiles_.size()) {
        running(true);
        job_.importProfile(profiles_[row], keywords);
        return;
    }
    const QString path = host_.chooseBookmarkFile(this);
    if (path.isEmpty())
        return;
    running(true);
    job_.importFile(path, keywords);
}

void frmbokmarken::cmdavbryt_Click()
{
    if (job_.running())
        job_.cancel();
    else
        QDialog::reject();
}

// Escape and the window's close button act as Avbryt: while the import runs they stop
// it, and the window closes when it has stopped.
void frmbokmarken::reject()
{
    cmdavbryt_Click();
}

void frmbokmarken::running(bool on)
{
    lstkallor->setEnabled(!on);
    chknyckelord->setEnabled(!on);
    cmdimportera->setEnabled(!on);
    prgimport->setVisible(on);
    if (on) {
        prgimport->setRange(0, 0); // busy until the bookmarks are read
        cmdavbryt->setFocus();
    }
}

void frmbokmarken::progressed(qint64 done, qint64 total)
{
    if (total <= 0)
        return;
    // The bar counts in thousandths, whatever the number of bookmarks.
    prgimport->setRange(0, 1000);
    prgimport->setValue(int(done * 1000 / total));
    // A list of many thousand bookmarks is one write: the bar and Avbryt are kept alive
    // while it is checked, without letting the next step start inside this one.
    static QElapsedTimer painted;
    if (!painted.isValid() || painted.elapsed() > 50) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        painted.restart();
    }
}

void frmbokmarken::ended(const bookmarks::BrowserImportOutcome& outcome)
{
    running(false);
    host_.showBookmarkImport(outcome);
    accept();
}
