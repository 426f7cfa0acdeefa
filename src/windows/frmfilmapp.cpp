#include "windows/frmfilmapp.h"
#include "messages/boxtexts.h"
#include "widgets/button.h"

#include "messages/errorforms.h"
#include "model/importsource.h"
#include "model/linkmodel.h"
#include "platform/services.h"
#include "text/cp1252.h"
#include "text/linereader.h"
#include "text/linkscan.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>

#include <array>

namespace {

// The inner area as laid out, and the frame a fixed dialog border adds on either side.
constexpr int kInnerWidth = 7830;
constexpr int kInnerHeight = 3915;
constexpr int kFrame = 60;

QLabel* boxedLabel(QWidget* parent, QRect place)
{
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    setSingleBorder(l);
    return l;
}

} // namespace

frmfilmapp::frmfilmapp(FilmappHost& main, Mode mode) : QDialog(main.widget()), main_(main), mode_(mode)
{
    setWindowTitle(QStringLiteral("Välj mapp"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(kInnerWidth), twips(kInnerHeight));
    buildControls();
    wireEvents();
    setOuterWidth(mode == Mode::Links ? 7740 : 4770);
    Form_Load();
}

frmfilmapp::~frmfilmapp()
{
    Form_Unload();
}

void frmfilmapp::buildControls()
{
    Dir1 = new DirList(this);
    Dir1->rootOf = [this](const QString& folder) { return Drive1->driveFor(folder); };
    Dir1->setGeometry(twipsRect(120, 120, 4455, 2340));
    Drive1 = new DriveList(this);
    Drive1->setGeometry(twipsRect(120, 2520, 4455, 315));
    Label1 = new QLabel(QStringLiteral("Filer av typen/typerna:"), this);
    Label1->setGeometry(twipsRect(120, 3000, 1695, 255));
    txtfiltyp = new QComboBox(this);
    txtfiltyp->setEditable(true);
    txtfiltyp->setInsertPolicy(QComboBox::NoInsert);
    txtfiltyp->setGeometry(twipsRect(1920, 3000, 2295, 315));
    cmdfiltyp = commandButton(this, QStringLiteral("ok"), twipsRect(4200, 3000, 375, 335));
    Command4 = commandButton(this, QStringLiteral("ny"), twipsRect(960, 3360, 735, 495));
    // The hidden mode label lblfunktion stood at 120, 3480; the mode is mode_ now.
    Command1 = commandButton(this, QStringLiteral("OK"), twipsRect(1800, 3480, 1335, 375));
    Command2 = commandButton(this, QStringLiteral("Avbryt"), twipsRect(3240, 3480, 1335, 375));
    File1 = new FileList(this);
    File1->setGeometry(twipsRect(4800, 120, 2775, 3210));
    lblinfo = boxedLabel(this, twipsRect(4800, 3360, 2775, 495));
    List1 = new ListBox(false, this);
    List1->setGeometry(twipsRect(120, 4200, 4935, 1815));
    Command3 = commandButton(this, QStringLiteral("rensa"), twipsRect(5640, 4320, 855, 375));
    nameControls({{Dir1, "Dir1"},
                  {Drive1, "Drive1"},
                  {Label1, "Label1"},
                  {txtfiltyp, "txtfiltyp"},
                  {cmdfiltyp, "cmdfiltyp"},
                  {Command4, "Command4"},
                  {Command1, "Command1"},
                  {Command2, "Command2"},
                  {File1, "File1"},
                  {lblinfo, "lblinfo"},
                  {List1, "List1"},
                  {Command3, "Command3"}});
    // Below the inner area: never seen, so Tab passes them by.
    List1->setFocusPolicy(Qt::NoFocus);
    Command3->setFocusPolicy(Qt::NoFocus);

    // Both lists start at the process's current folder.
    const QString current = QDir::currentPath();
    Dir1->setPath(current);
    File1->setPath(Dir1->path());
    showDriveOfFolder();
}

void frmfilmapp::wireEvents()
{
    auto on = [this](QPushButton* b, void (frmfilmapp::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    Drive1->onChange = [this] { Drive1_Change(); };
    Dir1->onChange = [this] { Dir1_Change(); };
    Dir1->onClick = [this] { Dir1_Click(); };
    on(cmdfiltyp, &frmfilmapp::cmdfiltyp_Click);
    on(Command1, &frmfilmapp::Command1_Click);
    on(Command2, &frmfilmapp::Command2_Click);
    on(Command3, &frmfilmapp::Command3_Click);
    on(Command4, &frmfilmapp::Command4_Click);
}

void frmfilmapp::setOuterWidth(int twipsWidth)
{
    setFixedSize(twips(twipsWidth - 2 * kFrame), twips(kInnerHeight));
    // The file list beyond the right edge (folder mode) does its work unseen, out of
    // Tab's way.
    File1->setFocusPolicy(rect().contains(File1->geometry()) ? Qt::StrongFocus : Qt::NoFocus);
}

void frmfilmapp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    centreWindow(*this);
}

void frmfilmapp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmfilmapp::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

// --- loading and unloading -------------------------------------------------------------

void frmfilmapp::Form_Load()
{
    setWindowIcon(main_.widget()->windowIcon());
    txtfiltyp->addItems({QStringLiteral("*.*"), QStringLiteral("*.txt"), QStringLiteral("*.htm;*.html"),
                         QStringLiteral("*.doc"), QStringLiteral("*.exe;*.bat"), QStringLiteral("*.mp3")});
    txtfiltyp->setEditText(QStringLiteral("*.*"));
    öppnamapp();
}

void frmfilmapp::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    setBusy(false);
    main_.model().setImportMode(false);
}

// --- filmapp.ini -------------------------------------------------------------------------

store::Error frmfilmapp::sparamapp()
{
    return ImportSource(main_.model().programFolder()).rememberFolder(Dir1->path());
}

void frmfilmapp::öppnamapp()
{
    // Nothing is reported: without a usable file the lists stay where they are.
    const QString path = ImportSource(main_.model().programFolder()).rememberedFolder();
    if (path.isEmpty())
        return;
    Dir1->setPath(path);
    if (File1->path() != Dir1->path())
        File1->setPath(path);
}

// --- drive, folder and pattern ---------------------------------------------------------------

void frmfilmapp::Drive1_Change()
{
    // A drive that cannot be opened leaves the folder list where it was.
    Dir1->setPath(Drive1->currentFolderOf(Drive1->drive()));
}

void frmfilmapp::Dir1_Change()
{
    File1->setPath(Dir1->path());
    showDriveOfFolder();
}

void frmfilmapp::Dir1_Click()
{
    // A single click only highlights a folder; the open folder stays the same, and so
    // does the file list with its selection.
    if (File1->path() != Dir1->path())
        File1->setPath(Dir1->path());
}

void frmfilmapp::showDriveOfFolder()
{
    const QSignalBlocker quiet(Drive1);
    Drive1->setDrive(Drive1->driveFor(Dir1->path()));
}

void frmfilmapp::cmdfiltyp_Click()
{
    File1->setPattern(txtfiltyp->currentText());
}

// --- OK, Avbryt, rensa ---------------------------------------------------------------------

void frmfilmapp::Command1_Click()
{
    // The folder that could not be remembered is reported after the command, unless
    // the command's own write failed and said so already: one failure, one message.
    const store::Error saved = sparamapp();
    writeFailed_ = false;
    if (mode_ == Mode::Links)
        länkimport();
    else
        folderImport();
    if (saved.failed() && !writeFailed_)
        showError(saved);
}

void frmfilmapp::folderImport()
{
    // Adding the whole folder.
    setBusy(true);
    if (const store::Error err = ImportSource::folderError(File1->path()); err.failed()) {
        setBusy(false);
        showError(err);
        return;
    }
    File1->refresh();
    if (File1->count() == 0) {
        setBusy(false);
        message(QStringLiteral("Mappen innehåller ingen filer!"));
        return;
    }
    const QList<store::Entry> pairs = ImportSource::filePairs(File1->path(), File1->items());
    // The pairs reach the list in one write; when it fails, the list is as it was and
    // the window stays open.
    const store::Error err = transfer(pairs);
    setBusy(false);
    if (err.failed()) {
        showError(err);
        return;
    }
    done(Accepted);
}

void frmfilmapp::Command2_Click()
{
    done(Rejected);
}

void frmfilmapp::Command3_Click()
{
    List1->clear();
}

// --- link import -----------------------------------------------------------------------------

void frmfilmapp::länkimport()
{
    setStatus(QStringLiteral("Laddar in filen..."));
    setBusy(true);
    Text1.clear();
    if (const store::Error err = ImportSource::readWhole(selectedFile(), Text1); err.failed()) {
        setBusy(false);
        showError(err);
        return;
    }

    setStatus(QStringLiteral("Söker länkar..."));
    QList<QByteArrayView> spans = scanSpans(Text1);

    setStatus(QStringLiteral("Kontrollerar länkarna..."));
    länkimport_kontroll(spans);
    // The candidate list gets the new links once they are cut back, so that the long
    // spans are never decoded whole. Candidates of an earlier, failed run (cut back in
    // their own run) stay in front of the new ones.
    QStringList candidates = List1->items();
    candidates += decodeSpans(spans);
    List1->setItems(candidates);
    // The text has given up its links: its memory goes back before the transfer needs
    // memory of its own, which it can then take without asking the system for more.
    spans.clear();
    Text1.clear();

    setStatus(QStringLiteral("Överför länkar till listan..."));
    QList<store::Entry> pairs;
    pairs.reserve(candidates.size());
    for (const QString& link : std::as_const(candidates))
        pairs.append({link, link});
    // A failed write stops the import here, like any failure of its stages.
    if (const store::Error err = transfer(pairs); err.failed()) {
        setBusy(false);
        showError(err);
        return;
    }

    setStatus(QStringLiteral("Klar"));
    setBusy(false);
    done(Accepted);
}

void frmfilmapp::Command4_Click()
{
    if (File1->fileName().isEmpty()) {
        message(QStringLiteral("Du måste markera en fil i fillistan!"), Dialogs::Icon::None);
        return;
    }
    QList<store::Entry> pairs;
    if (const store::Error err = ImportSource::linksByLine(selectedFile(), pairs); err.failed()) {
        showError(err);
        return;
    }
    // A failed write is told once, and the run does not end with "klar": nothing of it
    // reached the list.
    if (const store::Error err = transfer(pairs); err.failed()) {
        showError(err);
        return;
    }
    message(QStringLiteral("klar"), Dialogs::Icon::None);
}

// --- helpers ---------------------------------------------------------------------------------

void frmfilmapp::setStatus(const QString& text)
{
    // The work that follows does not return to the event loop: paint now.
    lblinfo->setText(text);
    lblinfo->repaint();
}

void frmfilmapp::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void frmfilmapp::message(const QString& text, Dialogs::Icon icon)
{
    main_.services().dialogs.message(this, text, kAppTitle, icon);
}

void frmfilmapp::showError(const store::Error& err)
{
    message(messages::shortErrorText(err));
}

QString frmfilmapp::selectedFile() const
{
    return ImportSource::filePath(File1->path(), File1->fileName());
}

store::Error frmfilmapp::transfer(const QList<store::Entry>& pairs)
{
    const BatchOutcome outcome = main_.model().addBatch(pairs);
    writeFailed_ = outcome.writeError.failed();
    // The boxes the add routine shows, in order, each with the fields as it left them.
    for (const AddOutcome& refused : outcome.reported)
        main_.showAddOutcome(refused);
    // The fields end as the last add left them: a pair whose write failed stays in them.
    if (outcome.writeError.failed() && outcome.any && outcome.last.status == AddStatus::Failed)
        main_.setFields(outcome.last.fields);
    else if (outcome.any
             && (outcome.last.status == AddStatus::Added
                 || outcome.last.status == AddStatus::SkippedDuplicate))
        main_.showAddOutcome(outcome.last);
    return outcome.writeError;
}
