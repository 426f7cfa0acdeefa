/*
 * Gives tests typed pointers to the controls, menus, actions and timers of six windows. Each ui()
 * overload takes one window class and fills a plain struct through control<T>, or controls<T, N>
 * for arrays, and both rest on findControl. The structs own nothing, so their pointers hold only
 * as long as the window keeps those objects. All names of a window are looked up on every call, so
 * one missing control stops the test program even when the test uses another.
 */
#pragma once
// How tests reach a window's controls. The controls are private to their windows; each
// carries its name as its objectName, and ui(window) finds them all by it, typed:
//     ui(w).List1->count()        ui(dialog).Command1->click()
// Array members are named with their index: "mnuklippklistra(3)", "optfilmapp(1)".
// The lookup does not descend into other windows the window owns (its dialogs, the
// search window), so a name found is the window's own.
#include "mainwindow/frmlankar.h"
#include "windows/frmabout.h"
#include "windows/frmfilmapp.h"
#include "windows/frmredigera.h"
#include "windows/frmsok.h"
#include "windows/frmuppdatera.h"

#include <QComboBox>
#include <QFrame>
#include <QMenuBar>
#include <QToolButton>
#include <array>

// The object named name in window (not inside another window it owns); fails the test
// program when there is none or it is of another type.
QObject* findControl(const QObject& window, const QString& name);

// Finds one control and checks its type. The window is const but the pointer returned is not, so a
// test can click or type through it.
template <typename T> T* control(const QObject& window, const char* name)
{
    // Names such as "cmdändranamn" hold letters outside ASCII, so they have to be read as UTF-8 to
    // equal the objectName. findControl does not return null, so a null here means that the object
    // exists but is not a T.
    auto* found = dynamic_cast<T*>(findControl(window, QString::fromUtf8(name)));
    if (!found)
        qFatal("control %s is not of the type expected", name);
    return found;
}

// Collects a control array by its indexed names: controls<QPushButton, 2>(w, "cmdsök") looks up
// "cmdsök(0)" and "cmdsök(1)". Indexes have to run from 0 without a gap, since a missing one stops
// the program; a control with index N or higher goes unnoticed.
template <typename T, size_t N> std::array<T*, N> controls(const QObject& window, const char* name)
{
    std::array<T*, N> out{};
    // The name is built in a temporary that lives until the whole statement ends, so the pointer
    // from constData() stays valid throughout the call.
    for (size_t i = 0; i < N; ++i)
        out[i] = control<T>(window,
                            (QByteArray(name) + '(' + QByteArray::number(qulonglong(i)) + ')').constData());
    return out;
}

// Filled by position in ui() below, so the members and that list must keep the same order. Two
// neighbours of the same type, such as cmdnylista and cmdtabortlista, could be swapped in one
// place and still compile, and tests would then press the wrong button.
struct MainControls {
    QPushButton* cmdnylista;
    QPushButton* cmdtabortlista;
    QPushButton* cmdändranamn;
    ListBox* combolista;
    QPushButton* cmdnymapp;
    QPushButton* cmdtabortmapp;
    QPushButton* cmdändranamnmapp;
    ListBox* combomapplista;
    QPushButton* cmdmappar;
    ClickLabel* Label1;
    ClickLabel* Label2;
    TextBox* txtbeskrivning;
    TextBox* txtlänk;
    QPushButton* Command2;
    ListBox* List1;
    QLabel* Label5;
    TextBox* txtsuperlänk;
    QPushButton* cmdsuperlänk;
    QPushButton* Command1;
    QPushButton* cmdläggtill;
    QPushButton* cmdredigera;
    QPushButton* cmdtabort;
    QPushButton* cmdöppna;
    QCheckBox* chkklippbok;
    QPushButton* cmdavsluta;
    QPushButton* cmdhelp;
    QPushButton* Command6;
    QPushButton* cmdstäng;
    QPushButton* cmdedit;
    // Timers are not widgets, but the lookup goes through QObject children, so a name and a place
    // under the window are enough.
    QTimer* Timer1;
    QTimer* Timer2;
    QFrame* frame_bläddra;
    DriveList* Drive1;
    DirList* Dir1;
    FileList* File1;
    QPushButton* Command3;
    QPushButton* Command4;
    // The size has to agree with the count given to controls in ui(), or the array will not
    // convert.
    std::array<QRadioButton*, 2> optfilmapp;
    QFrame* Framemapp;
    QLabel* Label4;
    QPushButton* cmdprovkörfil;
    QLabel* lblnamn;
    QLabel* lblfilmapp;
    // A menu is a window of its own to Qt, but the lookup makes an exception for menus and goes
    // into them, so actions that are children of a menu are found as well.
    QMenu* mnumeny;
    QAction* mnubackup;
    QAction* mnufilmapp;
    QAction* mnuimport_fil;
    QAction* mnubookmarkimport;
    QAction* mnubookmarkexport;
    QAction* mnulinje1;
    QAction* mnustäng;
    QAction* mnuavsluta;
    QMenu* mnuredigera;
    // Element i is the action named "mnuklippklistra(i)", for i from 0 to 5.
    std::array<QAction*, 6> mnuklippklistra;
    QMenu* mnuborttaget;
    QAction* mnuåterställ_borttaget;
    QAction* mnuraderaborttaget;
    QMenu* mnusetup;
    QAction* mnusetup_minimeratray;
    QMenu* mnuhelp;
    QAction* mnukollaversion;
    QAction* mnuhjälplinje;
    QAction* mnuhjälpfil;
    QAction* mnuom;
    QMenu* mnupopup;
    QAction* mnuöppna;
    QAction* mnuexit;
};
// The window's class picks the overload, and the struct is returned by value.
inline MainControls ui(const frmlänkar& w)
{
    // The calls in a braced list run from top to bottom, so when several names are missing the
    // message names the first one in this order.
    return {
        control<QPushButton>(w, "cmdnylista"),
        control<QPushButton>(w, "cmdtabortlista"),
        control<QPushButton>(w, "cmdändranamn"),
        control<ListBox>(w, "combolista"),
        control<QPushButton>(w, "cmdnymapp"),
        control<QPushButton>(w, "cmdtabortmapp"),
        control<QPushButton>(w, "cmdändranamnmapp"),
        control<ListBox>(w, "combomapplista"),
        control<QPushButton>(w, "cmdmappar"),
        control<ClickLabel>(w, "Label1"),
        control<ClickLabel>(w, "Label2"),
        control<TextBox>(w, "txtbeskrivning"),
        control<TextBox>(w, "txtlänk"),
        control<QPushButton>(w, "Command2"),
        control<ListBox>(w, "List1"),
        control<QLabel>(w, "Label5"),
        control<TextBox>(w, "txtsuperlänk"),
        control<QPushButton>(w, "cmdsuperlänk"),
        control<QPushButton>(w, "Command1"),
        control<QPushButton>(w, "cmdläggtill"),
        control<QPushButton>(w, "cmdredigera"),
        control<QPushButton>(w, "cmdtabort"),
        control<QPushButton>(w, "cmdöppna"),
        control<QCheckBox>(w, "chkklippbok"),
        control<QPushButton>(w, "cmdavsluta"),
        control<QPushButton>(w, "cmdhelp"),
        control<QPushButton>(w, "Command6"),
        control<QPushButton>(w, "cmdstäng"),
        control<QPushButton>(w, "cmdedit"),
        control<QTimer>(w, "Timer1"),
        control<QTimer>(w, "Timer2"),
        control<QFrame>(w, "frame_bläddra"),
        control<DriveList>(w, "Drive1"),
        control<DirList>(w, "Dir1"),
        control<FileList>(w, "File1"),
        control<QPushButton>(w, "Command3"),
        control<QPushButton>(w, "Command4"),
        controls<QRadioButton, 2>(w, "optfilmapp"),
        control<QFrame>(w, "Framemapp"),
        control<QLabel>(w, "Label4"),
        control<QPushButton>(w, "cmdprovkörfil"),
        control<QLabel>(w, "lblnamn"),
        control<QLabel>(w, "lblfilmapp"),
        control<QMenu>(w, "mnumeny"),
        control<QAction>(w, "mnubackup"),
        control<QAction>(w, "mnufilmapp"),
        control<QAction>(w, "mnuimport_fil"),
        control<QAction>(w, "mnubookmarkimport"),
        control<QAction>(w, "mnubookmarkexport"),
        control<QAction>(w, "mnulinje1"),
        control<QAction>(w, "mnustäng"),
        control<QAction>(w, "mnuavsluta"),
        control<QMenu>(w, "mnuredigera"),
        controls<QAction, 6>(w, "mnuklippklistra"),
        control<QMenu>(w, "mnuborttaget"),
        control<QAction>(w, "mnuåterställ_borttaget"),
        control<QAction>(w, "mnuraderaborttaget"),
        control<QMenu>(w, "mnusetup"),
        control<QAction>(w, "mnusetup_minimeratray"),
        control<QMenu>(w, "mnuhelp"),
        control<QAction>(w, "mnukollaversion"),
        control<QAction>(w, "mnuhjälplinje"),
        control<QAction>(w, "mnuhjälpfil"),
        control<QAction>(w, "mnuom"),
        control<QMenu>(w, "mnupopup"),
        control<QAction>(w, "mnuöppna"),
        control<QAction>(w, "mnuexit"),
    };
}

// Names such as Dir1, File1 and Command1 exist in the main window too; the window passed to ui()
// decides which object is meant.
struct FilmappControls {
    DirList* Dir1;
    DriveList* Drive1;
    QLabel* Label1;
    QComboBox* txtfiltyp;
    QPushButton* cmdfiltyp;
    QPushButton* Command4;
    QPushButton* Command1;
    QPushButton* Command2;
    FileList* File1;
    QLabel* lblinfo;
    ListBox* List1;
    QPushButton* Command3;
};
// Nothing is kept between calls: each one searches the window again, so a dialog built anew needs
// a new call.
inline FilmappControls ui(const frmfilmapp& w)
{
    // The pairs read across, then down: Dir1, Drive1, Label1, txtfiltyp and on, the order of the
    // members.
    return {
        control<DirList>(w, "Dir1"),          control<DriveList>(w, "Drive1"),
        control<QLabel>(w, "Label1"),         control<QComboBox>(w, "txtfiltyp"),
        control<QPushButton>(w, "cmdfiltyp"), control<QPushButton>(w, "Command4"),
        control<QPushButton>(w, "Command1"),  control<QPushButton>(w, "Command2"),
        control<FileList>(w, "File1"),        control<QLabel>(w, "lblinfo"),
        control<ListBox>(w, "List1"),         control<QPushButton>(w, "Command3"),
    };
}

// The members mix single controls with one array, and cmdsök counts as one member in the
// initializer however many buttons it holds.
struct SearchControls {
    QLabel* Label1;
    TextBox* txtsök;
    std::array<QPushButton*, 2> cmdsök;
    QLabel* lblinfo;
    QLabel* lblinfo22;
    // The bar is looked up by name like the rest, so it has to carry the objectName "menuBar".
    QMenuBar* menuBar;
    QMenu* mnusök;
    QAction* mnusök1;
    QAction* mnusök2;
};
inline SearchControls ui(const frmsök& w)
{
    return {
        control<QLabel>(w, "Label1"),  control<TextBox>(w, "txtsök"),   controls<QPushButton, 2>(w, "cmdsök"),
        control<QLabel>(w, "lblinfo"), control<QLabel>(w, "lblinfo22"), control<QMenuBar>(w, "menuBar"),
        control<QMenu>(w, "mnusök"),   control<QAction>(w, "mnusök1"),  control<QAction>(w, "mnusök2"),
    };
}

// The text boxes share their names with those of the main window, so a test that uses both windows
// needs a struct from each.
struct EditControls {
    QLabel* Label1;
    TextBox* txtbeskrivning;
    QLabel* Label2;
    TextBox* txtlänk;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
};
// A control added to the struct needs its lookup here at the same place. Left out at the end, the
// member would be null without any message at run time.
inline EditControls ui(const frmredigera& w)
{
    return {
        control<QLabel>(w, "Label1"),        control<TextBox>(w, "txtbeskrivning"),
        control<QLabel>(w, "Label2"),        control<TextBox>(w, "txtlänk"),
        control<QLabel>(w, "Label3"),        control<QPushButton>(w, "Command1"),
        control<QPushButton>(w, "Command2"),
    };
}

// The order does not follow the numbers: Label3 comes after Label5, and Command2 before Command1.
// Sorting the members alone would compile where the types agree, and Command1 would then point to
// the button named Command2.
struct AboutControls {
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    ClickLabel* Label5;
    QLabel* Label3;
    QPushButton* Command2;
    QPushButton* Command1;
};
inline AboutControls ui(const frmabout& w)
{
    // Label5 is asked for as a ClickLabel and the other labels as QLabel; a plain QLabel under
    // that name would stop the program.
    return {
        control<QLabel>(w, "Image1"),        control<QLabel>(w, "Image2"),
        control<QLabel>(w, "Label1"),        control<QLabel>(w, "Label2"),
        control<QLabel>(w, "Label4"),        control<ClickLabel>(w, "Label5"),
        control<QLabel>(w, "Label3"),        control<QPushButton>(w, "Command2"),
        control<QPushButton>(w, "Command1"),
    };
}

// cmdsökuppdatering is a QToolButton. Asked for as a QPushButton it would be found but fail the
// type check, since neither class derives from the other.
struct UpdateControls {
    QToolButton* cmdsökuppdatering;
    QFrame* Frame1;
    QLabel* lblversion;
    QLabel* lblnyversion;
    QPushButton* Command1;
    QLabel* lblvänta;
};
// Being inline, this and the other overloads can be included by several test sources in one
// program without clashing at link time.
inline UpdateControls ui(const frmuppdatera& w)
{
    return {
        control<QToolButton>(w, "cmdsökuppdatering"),
        control<QFrame>(w, "Frame1"),
        control<QLabel>(w, "lblversion"),
        control<QLabel>(w, "lblnyversion"),
        control<QPushButton>(w, "Command1"),
        control<QLabel>(w, "lblvänta"),
    };
}
