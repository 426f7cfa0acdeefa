#pragma once
#include "widgets/controllist.h"
#include "widgets/controls.h"
#include "widgets/filewidgets.h"
#include "widgets/listbox.h"
#include "platform/dialogs.h"
#include "model/entry.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

class LinkModel;
struct AddOutcome;
struct Services;

// List1 and Command3 lie below the visible area: the candidate links of the whole-file
// import, and the button that empties them.
// clang-format off
#define FRMFILMAPP_CONTROLS(X)                                                       \
    X(DirList, Dir1, 1, true)                                                        \
    X(DriveList, Drive1, 1, true)                                                    \
    X(QLabel, Label1, 1, false)                                                      \
    X(QComboBox, txtfiltyp, 1, true)                                                 \
    X(QPushButton, cmdfiltyp, 1, true)                                               \
    X(QPushButton, Command4, 1, true)                                                \
    X(QPushButton, Command1, 1, true)                                                \
    X(QPushButton, Command2, 1, true)                                                \
    X(FileList, File1, 1, true)                                                      \
    X(QLabel, lblinfo, 1, false)                                                     \
    X(ListBox, List1, 1, false)                                                      \
    X(QPushButton, Command3, 1, false)
// clang-format on

// What the choose-folder window needs of the window that opens it: the model and the
// services, and the add routine's boxes and fields for what the import did.
class FilmappHost {
public:
    virtual ~FilmappHost() = default;
    virtual LinkModel& model() = 0;
    virtual Services& services() = 0;
    // The opener: parent, icon and place of the window.
    virtual QWidget* widget() = 0;
    virtual void setFields(const store::Entry& entry) = 0;
    virtual void showAddOutcome(const AddOutcome& outcome) = 0;
};

// The window "Välj mapp": a folder on any drive and, for the import of links, a file in
// it. It works in one of two modes, set by the command that opens it: Folder adds every
// file of the folder to the current list, Links imports the links found in the chosen
// file. The last folder chosen is kept in filmapp.ini.
//
// Every link and every file reaches the list through the model's batch add, with the
// add routine's rules and boxes. Its controls carry their names as objectNames.
class frmfilmapp : public QDialog {
public:
    // The numbers are those the hidden mode label lblfunktion held in the original
    // layout; the mode is now kept here, and that label is gone.
    enum class Mode { Folder = 1, Links = 2 };

    frmfilmapp(FilmappHost& main, Mode mode);
    ~frmfilmapp() override;

    Mode mode() const { return mode_; }

    // --- handlers ---------------------------------------------------------------------
    void Form_Load();
    // Restores the pointer and ends import mode; runs once, however the window closes.
    void Form_Unload();

    // filmapp.ini: the folder list's folder, one line.
    // Remembers the open folder in filmapp.ini; the error when it could not be written.
    store::Error sparamapp();
    void öppnamapp();

    // The whole-file import of the selected file (OK in link-import mode).
    void länkimport();
    void folderImport();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    // The window has no cancel button: Esc does nothing here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The controls' events call these.
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void cmdfiltyp_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // "ny": the line-by-line import of the selected file.
    void Command4_Click();

    // --- controls -----------------------------------------------------------------------
    FRMFILMAPP_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
    // The whole text of the file while the whole-file import takes its links out. A
    // buffer, never shown; it keeps the file's bytes, one per character of the code
    // page, which the scan reads as they are.
    QByteArray Text1;

    void buildControls();
    void wireEvents();
    // Shows the drive that holds the folder list's folder, without moving the list.
    void showDriveOfFolder();
    void setStatus(const QString& text);
    void setBusy(bool busy);
    void message(const QString& text, Dialogs::Icon icon = Dialogs::Icon::Warning);
    // number " - " description
    void showError(const store::Error& err);
    // The selected file of the file list; the folder alone when none is selected.
    QString selectedFile() const;
    // The outer width in twips: 4770 shows only the left column (folder mode), 7740
    // the file list and the status label as well.
    void setOuterWidth(int twipsWidth);
    // Hands the pairs to the model's batch add and shows what the add routine would;
    // returns the failure of the one write, which the caller shows in its own form.
    store::Error transfer(const QList<store::Entry>& pairs);

    FilmappHost& main_;
    Mode mode_;
    bool busy_ = false;
    bool writeFailed_ = false; // the last batch could not be written
    bool unloaded_ = false;
    bool centred_ = false;
};
