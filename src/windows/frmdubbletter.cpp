#include "windows/frmdubbletter.h"
#include "messages/errorforms.h"

#include "platform/dialogs.h"
#include "widgets/controls.h"
#include "widgets/folderentrytree.h"
#include "windows/chosenremoval.h"
#include "windows/duplicatetexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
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
    rescan();
}

void frmdubbletter::rescan()
{
    if (thread_) {
        again_ = true;
        return;
    }
    ++generation_;
    lstdubbletter->clear();
    entries_.clear();
    scan_ = {};
    cmdtabort->setEnabled(false);
    lblstatus->setText(t::kReading);
    auto result = std::make_shared<DuplicateScan>();
    thread_ = QThread::create([result, links = links_] { *result = scanDuplicates(links); });
    connect(thread_, &QThread::finished, this, [this, result] {
        thread_->deleteLater();
        thread_ = nullptr;
        if (std::exchange(again_, false)) {
            rescan();
            return;
        }
        scan_ = std::move(*result);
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
    lblstatus->setText(scan_.groups.isEmpty() ? t::kNone : t::found(scan_.groups.size(), copies));
    cmdtabort->setEnabled(!scan_.groups.isEmpty());
    entries_.reserve(scan_.size());
    showMore(0, generation_);
}

void frmdubbletter::showMore(qsizetype from, int generation)
{
    if (generation != generation_)
        return;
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
        QTimer::singleShot(0, this, [this, to, generation] { showMore(to, generation); });
}

void frmdubbletter::cmdtabort_Click()
{
    if (scanning())
        return;
    QList<qsizetype> chosen;
    for (const QTreeWidgetItem* row : lstdubbletter->chosenRows())
        chosen.append(FolderEntryTree::indexOf(row));
    Dialogs& dialogs = host_.dialogs();
    if (chosen.isEmpty()) {
        dialogs.message(this, ChosenRemoval::kNoneChosen, t::kTitle, Dialogs::Icon::Information);
        return;
    }
    if (dialogs.message(this, ChosenRemoval::confirmText(chosen.size()), t::kTitle, Dialogs::Icon::Question,
                        Dialogs::Buttons::YesNo, Dialogs::Answer::No)
        != Dialogs::Answer::Yes)
        return;
    removeChosen(chosen);
    // The window shows the folder as it is now, whatever the removal came to.
    host_.listFilesChanged();
    rescan();
}

void frmdubbletter::removeChosen(const QList<qsizetype>& chosen)
{
    // Two copies of one pair in one list are told apart by their places only, which
    // hold while the list file holds what the reading found. Every list is looked at
    // before any is changed, so that a list changed meanwhile costs no other its
    // removal; each is looked at again under its lock as it is rewritten.
    QMap<QString, QList<qint64>> places;
    QMap<QString, const ListAsRead*> lists;
    for (const qsizetype i : chosen) {
        const ListAsRead& read = scan_.listRead(i);
        places[read.list].append(scan_.placeOf(i));
        lists.insert(read.list, &read);
    }
    Dialogs& dialogs = host_.dialogs();
    for (const ListAsRead* read : std::as_const(lists))
        if (!links_.stillAsRead(*read)) {
            dialogs.message(this, t::kChanged.arg(read->list), t::kTitle);
            return;
        }
    for (const ListAsRead* read : std::as_const(lists)) {
        const PlacedOutcome o = links_.removeAt(*read, places.value(read->list));
        if (o.status == PlacedStatus::Changed) {
            dialogs.message(this, t::kChanged.arg(read->list), t::kTitle);
            return;
        }
        if (o.status == PlacedStatus::Failed) {
            dialogs.message(this, messages::shortErrorText(o.error), t::kTitle);
            return;
        }
    }
}
