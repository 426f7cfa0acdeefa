#pragma once
#include "mainwindow/frmlankar_controls.h"
#include "messages/boxtexts.h"
#include "windows/folderwindowhost.h"
#include "model/linkmodel.h"
#include "model/listwatcher.h"
#include "platform/services.h"
#include "windows/frmfilmapp.h"
#include "windows/frmsok.h"
#include "windows/frmuppdatera.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <functional>


// The main window: the list of lists and of folders, the two entry fields over the
// sorted entry list, the command buttons, the superlink field, the hidden browse
// panel and the menus. The lasting state lives in its LinkModel; the window shows it,
// and its handlers read the controls, call the model and show the outcome.
//
// Handlers carry the names of the events they handle (control + "_" + event) and are
// private: the controls' events call them. The controls are listed once
// (frmlankar_controls.h); every one carries its name as its objectName, and tests find
// them by it (tests/support/controls.h).
class frmlänkar : public QMainWindow, public SearchHost, public FilmappHost, public UpdateHost,
                  public LinkCheckHost {
public:
    frmlänkar(const QString& programFolder, Services services,
              const QString& webSite = QStringLiteral(LOMVIREXTA_WEBSITE), QWidget* parent = nullptr);
    ~frmlänkar() override;

    // Reads the folders, the lists and the settings and fills the window; once, before
    // it is first shown.
    void Form_Load();
    // The orderly exit: saves the settings, closes every window and calls onExit.
    void avsluta();

    const QString& webSite() const override { return webSite_; }
    // The state the window shows; tests read it beside what the controls show.
    LinkModel& model() override { return model_; }
    Services& services() override { return services_; }

    // The search window while it is open.
    frmsök* searchWindow() const;
    // The label blink: ticks so far, and the label that blinks (none between blinks).
    qint16 blinkCount() const { return blinkräknare; }
    const QLabel* blinkingLabel() const;

    // Runs a modal window and returns when it has closed. Tests replace it to work the
    // window without a modal event loop.
    std::function<void(QDialog&)> runModal;
    // The home folder whose browser profiles "Importera bokmärken" offers.
    QString homeFolder;
    // Makes the link check's prober; tests give one of their own.
    std::function<std::unique_ptr<LinkProber>()> linkProberFactory;
    // Called once the orderly exit has unloaded everything; the program ends the
    // process there.
    std::function<void()> onExit;
    bool exited() const { return exited_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const ProgramFolder& programFolder() const { return model_.programFolder(); }

    // --- start-up, loading and exit ----------------------------------------------
    void Form_Unload();
    void skapa_mappar();
    void ladda_mappar();
    void setup_open();
    void setup_save();
    void combomapplista_Click();
    void combolista_Click();
    void cmdavsluta_Click();
    void mnuavsluta_Click();
    void mnuexit_Click();

    // --- folder and list commands ------------------------------------------------
    void cmdnylista_Click();
    void cmdtabortlista_Click();
    void cmdändranamn_Click();
    void cmdnymapp_Click();
    void cmdtabortmapp_Click();
    void cmdändranamnmapp_Click();
    void cmdmappar_Click();
    void combolista_DblClick();
    void combomapplista_DblClick();

    // --- entries: add, show, edit, remove, open ------------------------------------
    void cmdläggtill_Click();
    void txtbeskrivning_KeyPress(int ch);
    void txtlänk_KeyPress(int ch);
    void Command1_Click();
    void cmdedit_Click();
    void List1_Click();
    void List1_DblClick();
    void List1_KeyPress(int ch);
    void List1_KeyDown(int key);
    void List1_MouseUp(int button);
    void cmdredigera_Click();
    void cmdtabort_Click();
    void mnuåterställ_borttaget_Click();
    void mnuraderaborttaget_Click();
    void cmdöppna_Click();

    // --- copy, cut, paste, label copy --------------------------------------------
    void mnuklippklistra_Click(int index);
    void Label1_Click();
    void Label2_Click();
    void Timer2_Timer();

    // --- clipboard watcher --------------------------------------------------------
    void chkklippbok_Click();
    void Timer1_Timer();

    // --- superlinks -----------------------------------------------------------------
    void txtsuperlänk_Change();
    void txtsuperlänk_KeyPress(int ch);
    void cmdsuperlänk_Click();

    // --- browse panel ---------------------------------------------------------------
    void Command2_Click();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void optfilmapp_Click(int index);
    void Command3_Click();
    void Command4_Click();
    void cmdprovkörfil_Click();

    // --- tray and minimising ------------------------------------------------------
    void Form_Resize();
    void cmdstäng_Click();
    void TrayIcon1_MouseDown(int button);
    void mnuöppna_Click();
    void mnustäng_Click();
    void mnusetup_minimeratray_Click();

    // --- bulk import --------------------------------------------------------------
    void mnuimport_fil_Click();
    void mnufilmapp_Click();
    // A browser's bookmark file into the lists of the current folder, and back out.
    void mnubookmarkimport_Click();
    void mnubookmarkexport_Click();
    // The link check and the duplicate finder over the current folder.
    void mnukontrollera_Click();
    void mnudubbletter_Click();
    Dialogs& dialogs() override { return services_.dialogs; }
    std::unique_ptr<LinkProber> makeLinkProber() override;

    // --- help, about, update, backup ---------------------------------------------
    void mnukollaversion_Click();
    void cmdhelp_Click();
    void mnuhjälpfil_Click();
    void Command6_Click();
    void mnuom_Click();
    void mnubackup_Click();

    // --- what the windows it opens use ----------------------------------------------
    QWidget* widget() override { return this; }
    void listFilesChanged() override { followListFile(); }
    SearchRequest searchStart() const override;
    void showSearchResult(const SearchOutcome& found) override;
    void setFields(const store::Entry& entry) override;
    void showAddOutcome(const AddOutcome& outcome) override;

    store::Entry fields() const;
    // The edited entry in place of the selected one.
    void replaceEntry(const store::Entry& edited);
    void showRemoveOutcome(const RemoveOutcome& outcome);
    // "[" number "] - " description CR LF CR LF "Ett fel uppstod"
    void showLongError(const store::Error& err);
    // number " - " description
    void showShortError(const store::Error& err);

    // --- controls -------------------------------------------------------------------
    FRMLANKAR_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
    // The hidden scratch list templista, the hidden file list File2 and the hidden
    // label lblklipp of the original layout hold nothing any more: the model keeps the
    // entries, lists its folders itself and remembers the last clipboard text.

    // --- window-level state ---------------------------------------------------------
    // The current folder, the copied entry and the other lasting state are the model's.
    qint16 blinkräknare = 0;
    // Set for a label whose field was copied, until the blink ends; while both are set,
    // Label1 blinks.
    bool blinkLabel1_ = false;
    bool blinkLabel2_ = false;
    bool foldersOpen_ = false; // the folder section is open ("-" on cmdmappar)
    // The user has been told that the desktop hides copies made in other windows.
    bool toldOfHiddenCopies_ = false;
    QPointer<frmsök> sökfönster;

    void buildControls();
    void buildBrowsePanel();
    void buildMenus();
    void wireEvents();
    void wireWindowEvents();
    void on(QPushButton* button, void (frmlänkar::*handler)());
    void onAction(QAction* action, void (frmlänkar::*handler)());
    void nameControls();
    void showMessage(const QString& text, Dialogs::Icon icon = Dialogs::Icon::Warning);
    // Asks for a list or folder name; empty when there is nothing to do.
    QString askName(const QString& prompt, const QString& title, const QString& old = QString());
    void showCommandOutcome(const CommandOutcome& outcome, const QString& takenText);
    void setFoldersOpen(bool open);
    void copyField(QLabel* label, const QLineEdit* field);
    bool refusedForFilledList();

    // The order Tab follows: the visible layout, column by column.
    void setTabOrders();
    // Shows the browse panel over the page of the other controls, or hides it. While it
    // covers them, the covered controls take neither the focus nor a key.
    void showBrowsePanel(bool open);
    // The current list's file changed on disk: the entries follow it, keeping the
    // selected entry selected and the fields as they are.
    void followListFile();

    LinkModel model_;
    ListWatcher listWatcher_;
    // The controls the browse panel covers when it is open.
    QWidget* page_ = nullptr;
    Services services_;
    QString webSite_;
    bool exited_ = false;
    bool unloading_ = false;
};
