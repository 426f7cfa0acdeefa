/*
 * Shows the running version and, on request, fetches a small version file, compares it with the
 * running version and shows the result. A check runs from start to end inside the button's click
 * handler: download to a local file, take the file's content, judge it, then report a file that
 * could not be removed. Settings, services and addresses come from the host, which must outlive
 * the dialog.
 */
#include "windows/frmuppdatera.h"
#include "messages/boxtexts.h"

#include "messages/errorforms.h"
#include "model/linkmodel.h"
#include "model/versionfile.h"
#include "platform/services.h"
#include "text/version.h"
#include "widgets/controls.h"
#include "widgets/fixeddialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

frmuppdatera::frmuppdatera(UpdateHost& main) : QDialog(main.widget()), main_(main)
{
    setWindowTitle(QStringLiteral("Uppdatera"));
    makeFixedDialog(*this, 3615, 3090);

    cmdsökuppdatering = new QToolButton(this);
    cmdsökuppdatering->setText(QStringLiteral("Sök efter nyare version"));
    cmdsökuppdatering->setIcon(QIcon(QStringLiteral(":/update.png")));
    cmdsökuppdatering->setIconSize(QSize(24, 24));
    cmdsökuppdatering->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cmdsökuppdatering->setFocusPolicy(Qt::StrongFocus);
    cmdsökuppdatering->setGeometry(twipsRect(720, 120, 2175, 735));

    Frame1 = new QFrame(this);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The controls in the frame are placed from the frame's corner, not the dialog's: the notice
    // at 1560 with height 255 ends at 1815, inside the frame's 2055.
    Frame1->setGeometry(twipsRect(120, 960, 3375, 2055));
    lblversion = new QLabel(QStringLiteral("Aktuell version:"), Frame1);
    lblversion->setGeometry(twipsRect(120, 240, 3135, 255));
    lblnyversion = new QLabel(QStringLiteral("Ny version:"), Frame1);
    lblnyversion->setGeometry(twipsRect(120, 480, 3135, 495));
    // The text can grow by the remark that the version is the latest, so it may wrap within a
    // field higher than the one above.
    lblnyversion->setWordWrap(true);
    lblnyversion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = new QPushButton(QStringLiteral("Gå till hemsidan"), Frame1);
    Command1->setGeometry(twipsRect(600, 960, 2055, 375));
    // A push button in a dialog is otherwise an auto-default one, which Enter can press.
    Command1->setAutoDefault(false);
    // Stays hidden until a check finds a newer version.
    Command1->hide();
    lblvänta = new QLabel(QStringLiteral("Vänligen vänta..."), Frame1);
    lblvänta->setGeometry(twipsRect(120, 1560, 3135, 255));
    lblvänta->setAlignment(Qt::AlignCenter);
    lblvänta->hide();

    nameControls({{cmdsökuppdatering, "cmdsökuppdatering"},
                  {Frame1, "Frame1"},
                  {lblversion, "lblversion"},
                  {lblnyversion, "lblnyversion"},
                  {Command1, "Command1"},
                  {lblvänta, "lblvänta"}});
    connect(cmdsökuppdatering, &QToolButton::clicked, this, [this] { cmdsökuppdatering_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Comes last because it writes to lblversion, which must exist by then.
    Form_Load();
}

void frmuppdatera::Form_Load()
{
    // The host's widget is used without a test, so it must not be null.
    setWindowIcon(main_.widget()->windowIcon());
    lblversion->setText(QStringLiteral("Aktuell version: ") + version::shown());
}

void frmuppdatera::cmdsökuppdatering_Click()
{
    // The download blocks the window: the notice is painted before it starts.
    lblvänta->show();
    // show() alone only schedules painting, which would wait until this handler returns to the
    // event loop.
    lblvänta->repaint();
    // Runs on every way out, the early returns included.
    const auto hideNotice = qScopeGuard([this] { lblvänta->hide(); });
    const auto fail = [this](const store::Error& err) {
        // The temporary file stays, and a later check whose download fails reads it.
        main_.services().dialogs.message(this, messages::updateErrorText(err), kAppTitle,
                                         Dialogs::Icon::None);
    };

    const VersionFile file(main_.model().programFolder());
    // The returned bool is not used: what take() finds at the path decides the outcome.
    DownloadFile(main_.webSite() + QStringLiteral("/program/lomvirexta_version.txt"), file.path());
    const VersionFileOutcome got = file.take();
    if (got.status == VersionFileOutcome::Missing) {
        lblnyversion->setText(QStringLiteral("Nyaste version: ?"));
        return;
    }
    if (got.status == VersionFileOutcome::Failed)
        return fail(got.error);
    // The form of the key is tested before the comparison, so that isNewer() is given only
    // well-formed published keys.
    if (!version::isWellFormedKey(got.published)) {
        // Not a version file (an error page, say): no newest version can be told.
        lblnyversion->setText(QStringLiteral("Nyaste version: ?"));
    } else if (version::isNewer(got.published, version::key())) {
        lblnyversion->setText(version::newestText(got.published));
        Command1->show();
    } else {
        lblnyversion->setText(version::newestText(got.published)
                              + QStringLiteral(" (du har den senaste versionen)"));
    }
    // Reported last: the version was read, so its result is already on display when the message
    // about the file appears.
    if (got.removeError.failed())
        return fail(got.removeError);
}

void frmuppdatera::Command1_Click()
{
    main_.services().shell.open(main_.webSite() + QStringLiteral("/info_lomvirexta.html"));
}

bool frmuppdatera::DownloadFile(const QString& address, const QString& localFile)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; the guard
    // gives it after the return value is computed.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return main_.services().downloader.download(QUrl(address), localFile, downloadTimeoutMs);
}
