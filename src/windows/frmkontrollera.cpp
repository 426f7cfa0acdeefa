#include "windows/frmkontrollera.h"
#include "messages/errorforms.h"

#include "widgets/controls.h"
#include "widgets/folderentrytree.h"
#include "windows/chosenremoval.h"
#include "windows/linkchecktexts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace t = linkchecktexts;

namespace {

// The headings in the order shown: what needs the user's eye first, the working links
// last and folded.
int rankOf(LinkState s)
{
    switch (s) {
    case LinkState::Missing:
        return 0;
    case LinkState::NoAnswer:
        return 1;
    case LinkState::ServerError:
        return 2;
    case LinkState::CertificateError:
        return 3;
    case LinkState::OtherError:
        return 4;
    case LinkState::Moved:
        return 5;
    case LinkState::PathMissing:
        return 6;
    case LinkState::Works:
        return 7;
    case LinkState::PathExists:
        return 8;
    }
    return 9;
}

} // namespace

frmkontrollera::frmkontrollera(LinkCheckHost& host, const QString& folderPath, const QString& folderName)
    : QWidget(host.widget(), Qt::Window), host_(host), links_(host.model(), folderPath)
{
    setWindowTitle(t::kTitle);
    lblmapp = new QLabel(t::kFolder.arg(folderName), this);
    prgkontroll = new QProgressBar(this);
    prgkontroll->setFormat(t::kProgress);
    prgkontroll->setRange(0, 1);
    prgkontroll->setValue(0);
    lbltid = new QLabel(this);
    cmdavbryt = new QPushButton(t::kCancel, this);
    cmdavbryt->setEnabled(false);
    lstresultat = new FolderEntryTree({t::kColumnList, t::kColumnDescription, t::kColumnLink, t::kColumnAnswer}, this);
    lblstatus = new QLabel(this);
    cmduppdatera = new QPushButton(t::kUpdate, this);
    cmdtabort = new QPushButton(t::kRemove, this);
    cmdstäng = new QPushButton(t::kClose, this);

    auto* progress = new QHBoxLayout;
    progress->addWidget(prgkontroll, 1);
    progress->addWidget(lbltid);
    progress->addWidget(cmdavbryt);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblstatus, 1);
    buttons->addWidget(cmduppdatera);
    buttons->addWidget(cmdtabort);
    buttons->addWidget(cmdstäng);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblmapp);
    layout->addLayout(progress);
    layout->addWidget(lstresultat, 1);
    layout->addLayout(buttons);
    lblstatus->setWordWrap(true);
    lstresultat->header()->resizeSection(0, 120);
    lstresultat->header()->resizeSection(1, 200);
    lstresultat->header()->resizeSection(2, 260);
    resize(880, 520);

    FRMKONTROLLERA_CONTROLS(LOMVIREXTA_NAME_CONTROL)
    connect(cmdavbryt, &QPushButton::clicked, this, [this] { cmdavbryt_Click(); });
    connect(&tick_, &QTimer::timeout, this, &frmkontrollera::progressed);
    connect(cmduppdatera, &QPushButton::clicked, this, [this] { cmduppdatera_Click(); });
    connect(cmdtabort, &QPushButton::clicked, this, [this] { cmdtabort_Click(); });
    connect(cmdstäng, &QPushButton::clicked, this, &QWidget::close);
}

frmkontrollera::~frmkontrollera()
{
    // The reading touches only its own data; the window waits for it to end.
    if (reader_) {
        reader_->wait();
        delete reader_;
    }
}

void frmkontrollera::Form_Load()
{
    setWindowIcon(host_.widget()->windowIcon());
    centreWindow(*this, host_.widget());
    // The lists are read and the paths looked up away from the window's thread: a folder
    // of a million entries leaves the window free, and Avbryt stops it.
    lblstatus->setText(t::kReading);
    running_ = true;
    cmdavbryt->setEnabled(true);
    auto read = std::make_shared<Read>();
    reader_ = QThread::create([read, links = links_] {
        QList<FolderEntry> entries;
        if ((read->error = links.read(entries)).failed())
            return;
        read->plan = LinkCheckPlan::make(std::move(entries));
    });
    connect(reader_, &QThread::finished, this, [this, read] {
        reader_->deleteLater();
        reader_ = nullptr;
        if (running_) // not stopped while it read
            start(std::move(*read));
    });
    reader_->start();
}

void frmkontrollera::start(Read read)
{
    if (read.error.failed()) {
        running_ = false;
        cmdavbryt->setEnabled(false);
        lblstatus->setText(messages::shortErrorText(read.error));
        return;
    }
    plan_ = std::move(read.plan);
    for (const auto& [i, state] : std::as_const(plan_.paths))
        showRow(i, state, t::pathAnswer(state));
    total_ = int(plan_.web.size() + plan_.paths.size());
    done_ = int(plan_.paths.size());
    prgkontroll->setRange(0, std::max(total_, 1));
    if (total_ == 0) {
        running_ = false;
        cmdavbryt->setEnabled(false);
        lblstatus->setText(t::kNothing);
        return;
    }
    clock_.start();
    progressed();
    if (plan_.web.isEmpty()) {
        stop(false);
        return;
    }
    prober_ = host_.makeLinkProber();
    tick_.start(1000);
    prober_->start(plan_.addresses,
                   [this](qsizetype index, const LinkProber::Answer& a) { answered(index, a); });
}

void frmkontrollera::answered(qsizetype index, const LinkProber::Answer& answer)
{
    const qsizetype entry = plan_.web[index];
    if (answer.state == LinkState::Moved)
        movedTo_.insert(entry, answer.movedTo);
    showRow(entry, answer.state, t::answer(answer));
    ++done_;
    progressed();
    if (done_ == total_)
        stop(false);
}

void frmkontrollera::showRow(qsizetype entry, LinkState state, const QString& answer)
{
    QTreeWidgetItem*& group = groups_[state];
    if (!group) {
        const bool fine = state == LinkState::Works || state == LinkState::PathExists;
        group = lstresultat->addGroupRanked(t::group(state), rankOf(state), !fine);
    }
    lstresultat->addRow(group, entry, plan_.entries[entry], answer);
}

void frmkontrollera::progressed()
{
    prgkontroll->setValue(done_);
    const int asked = done_ - int(plan_.paths.size());
    const qint64 elapsed = clock_.elapsed();
    const int left = total_ - done_;
    lbltid->setText(asked > 0 ? t::timeLeft(elapsed * left / asked) : QString());
    lblstatus->setText(t::running(done_, total_));
}

void frmkontrollera::stop(bool cancelled)
{
    if (prober_)
        prober_->cancel();
    running_ = false;
    tick_.stop();
    cmdavbryt->setEnabled(false);
    lbltid->clear();
    lblstatus->setText(cancelled ? t::cancelled(done_, total_, plan_.notChecked)
                                 : t::done(done_, plan_.notChecked));
}

void frmkontrollera::cmdavbryt_Click()
{
    if (running())
        stop(true);
}

void frmkontrollera::cmduppdatera_Click()
{
    QList<QTreeWidgetItem*> moved;
    for (QTreeWidgetItem* row : lstresultat->chosenRows())
        if (movedTo_.contains(FolderEntryTree::indexOf(row)))
            moved.append(row);
    if (moved.isEmpty()) {
        host_.dialogs().message(this, t::kNoMovedChosen, t::kTitle, Dialogs::Icon::Information);
        return;
    }
    for (QTreeWidgetItem* row : std::as_const(moved)) {
        const qsizetype i = FolderEntryTree::indexOf(row);
        FolderEntry& e = plan_.entries[i];
        const QString address = movedTo_.value(i);
        const UpdateOutcome o = links_.updateLink(e, address);
        if (o.status == UpdateStatus::Failed) {
            host_.dialogs().message(this, messages::shortErrorText(o.error), t::kTitle);
            return;
        }
        if (o.status == UpdateStatus::Gone) {
            host_.dialogs().message(this, t::kGone.arg(e.entry.description, e.list), t::kTitle);
            continue;
        }
        e.entry.link = address;
        movedTo_.remove(i);
        row->setText(2, address);
        row->setText(3, t::kUpdated);
    }
}

void frmkontrollera::cmdtabort_Click()
{
    ChosenRemoval::run(*lstresultat, links_, plan_.entries, host_.dialogs(), this, t::kTitle);
    groups_.removeIf([this](const auto& g) { return lstresultat->indexOfTopLevelItem(g.value()) < 0; });
}

void frmkontrollera::closeEvent(QCloseEvent* event)
{
    // Nothing of the check outlives the window, nor starts once it is closed.
    if (prober_)
        prober_->cancel();
    running_ = false;
    QWidget::closeEvent(event);
}
