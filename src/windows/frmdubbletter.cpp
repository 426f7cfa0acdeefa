#include "windows/frmdubbletter.h"
#include "messages/errorforms.h"

#include "widgets/controls.h"
#include "widgets/folderentrytree.h"
#include "windows/chosenremoval.h"
#include "windows/duplicatetexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace t = duplicatetexts;

frmdubbletter::frmdubbletter(FolderWindowHost& host, const QString& folderPath, const QString& folderName)
    : QWidget(host.widget(), Qt::Window), host_(host), links_(host.model(), folderPath)
{
    setWindowTitle(t::kTitle);
    lblmapp = new QLabel(t::kFolder.arg(folderName), this);
    lblregel = new QLabel(t::kRule, this);
    lblregel->setWordWrap(true);
    lstdubbletter = new FolderEntryTree({t::kColumnList, t::kColumnDescription, t::kColumnLink}, this);
    lblstatus = new QLabel(this);
    lblstatus->setWordWrap(true);
    cmdtabort = new QPushButton(t::kRemove, this);
    cmdtabort->setEnabled(false);
    cmdstäng = new QPushButton(t::kClose, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblstatus, 1);
    buttons->addWidget(cmdtabort);
    buttons->addWidget(cmdstäng);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblmapp);
    layout->addWidget(lblregel);
    layout->addWidget(lstdubbletter, 1);
    layout->addLayout(buttons);
    lstdubbletter->header()->resizeSection(0, 140);
    lstdubbletter->header()->resizeSection(1, 260);
    resize(820, 480);

    FRMDUBBLETTER_CONTROLS(LOMVIREXTA_NAME_CONTROL)
    connect(cmdtabort, &QPushButton::clicked, this, [this] { cmdtabort_Click(); });
    connect(cmdstäng, &QPushButton::clicked, this, &QWidget::close);
}

frmdubbletter::~frmdubbletter()
{
    // The reading touches only its own data; the window waits for it to end.
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

void frmdubbletter::Form_Load()
{
    setWindowIcon(host_.widget()->windowIcon());
    centreWindow(*this, host_.widget());
    lblstatus->setText(t::kReading);
    auto result = std::make_shared<DuplicateScan>();
    thread_ = QThread::create([result, links = links_] { *result = scanDuplicates(links); });
    connect(thread_, &QThread::finished, this, [this, result] {
        scan_ = std::move(*result);
        thread_->deleteLater();
        thread_ = nullptr;
        showScan();
    });
    thread_->start();
}

void frmdubbletter::showScan()
{
    if (scan_.error.failed()) {
        lblstatus->setText(messages::shortErrorText(scan_.error));
        return;
    }
    qsizetype copies = 0;
    for (const DuplicateGroup& g : std::as_const(scan_.groups))
        copies += g.members.size();
    lblstatus->setText(scan_.groups.isEmpty() ? t::kNone : t::kFound.arg(scan_.groups.size()).arg(copies));
    cmdtabort->setEnabled(!scan_.groups.isEmpty());
    entries_.reserve(scan_.size());
    showMore(0);
}

void frmdubbletter::showMore(qsizetype from)
{
    // A folder with tens of thousands of duplicates fills the list a part at a time, so
    // that the window answers while it fills.
    constexpr qsizetype kGroupsAtATime = 500;
    const qsizetype to = std::min(scan_.groups.size(), from + kGroupsAtATime);
    for (qsizetype n = from; n < to; ++n) {
        const DuplicateGroup& g = scan_.groups[n];
        // The members are numbered group by group: those shown so far are decoded.
        for (qsizetype i : g.members)
            entries_.append(scan_.entry(i));
        QTreeWidgetItem* heading = lstdubbletter->addGroup(entries_[g.members.first()].entry.link);
        for (qsizetype i : g.members)
            lstdubbletter->addRow(heading, i, entries_[i], QString());
    }
    if (to < scan_.groups.size())
        QTimer::singleShot(0, this, [this, to] { showMore(to); });
}

void frmdubbletter::cmdtabort_Click()
{
    ChosenRemoval::run(*lstdubbletter, links_, entries_, host_.dialogs(), this, t::kTitle);
}
