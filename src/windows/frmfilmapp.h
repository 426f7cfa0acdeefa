#pragma once
#include "mainwindow/controls.h"
#include "mainwindow/filewidgets.h"
#include "mainwindow/listbox.h"
#include "platform/dialogs.h"
#include "store/fileops.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

class frmlänkar;

// The window "Välj mapp": a folder on any drive and, for the import of links, a file in
// it. It works in one of two modes, set by the command that opens it through the mode
// label: "1" adds every file of the folder to the current list, "2" imports the links
// found in the chosen file. The last folder chosen is kept in filmapp.ini.
//
// Every link and every file reaches the list through the main window's add routine.
class frmfilmapp : public QDialog {
public:
    explicit frmfilmapp(frmlänkar* main);
    ~frmfilmapp() override;

    // The outer width in twips: 4770 shows only the left column (folder mode), 7740
    // the file list and the status label as well.
    void setOuterWidth(int twipsWidth);

    // --- handlers ---------------------------------------------------------------------
    void Form_Load();
    // Restores the pointer and ends import mode; runs once, however the window closes.
    void Form_Unload();
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void cmdfiltyp_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // "ny": the line-by-line import of the selected file.
    void Command4_Click();

    // filmapp.ini: the folder list's folder, one line.
    void sparamapp();
    void öppnamapp();

    // The whole-file import of the selected file (OK in link-import mode).
    void länkimport();

    // --- controls -----------------------------------------------------------------------
    DirList* Dir1;
    DriveList* Drive1;
    QLabel* Label1;
    QComboBox* txtfiltyp;
    QPushButton* cmdfiltyp;
    QPushButton* Command4;
    QLabel* lblfunktion; // the mode marker, hidden
    QPushButton* Command1;
    QPushButton* Command2;
    FileList* File1;
    QLabel* lblinfo;
    // Below the visible area: the candidate links of the whole-file import, and the
    // button that empties them.
    ListBox* List1;
    QPushButton* Command3;
    // The whole text of the file during the whole-file import. A buffer, never shown.
    QString Text1;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    // The window has no cancel button: Esc does nothing here.
    void keyPressEvent(QKeyEvent* event) override;

private:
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
    // Hands one pair to the main window's add routine: link field, description field,
    // then the routine.
    void transfer(const QString& description, const QString& link);

    frmlänkar* main_;
    bool busy_ = false;
    bool unloaded_ = false;
    bool centred_ = false;
};
