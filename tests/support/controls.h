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

template <typename T> T* control(const QObject& window, const char* name)
{
    auto* found = dynamic_cast<T*>(findControl(window, QString::fromUtf8(name)));
    if (!found)
        qFatal("control %s is not of the type expected", name);
    return found;
}

template <typename T, size_t N> std::array<T*, N> controls(const QObject& window, const char* name)
{
    std::array<T*, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = control<T>(window,
                            (QByteArray(name) + '(' + QByteArray::number(qulonglong(i)) + ')').constData());
    return out;
}

// Runs what a timer's tick runs, at once.
inline void fireTimer(QTimer* timer)
{
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// The main window's controls, from the window's own list of them.
template <typename T, size_t N> typename ControlSlot<T, N>::type controlSlot(const QObject& window, const char* name)
{
    if constexpr (N == 1)
        return control<T>(window, name);
    else
        return controls<T, N>(window, name);
}
struct MainControls {
    FRMLANKAR_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
inline MainControls ui(const frmlänkar& w)
{
    MainControls c;
#define LOMVIREXTA_FIND(Type, name, count, tab) c.name = controlSlot<Type, count>(w, #name);
    FRMLANKAR_CONTROLS(LOMVIREXTA_FIND)
#undef LOMVIREXTA_FIND
    return c;
}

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
inline FilmappControls ui(const frmfilmapp& w)
{
    return {
        control<DirList>(w, "Dir1"),          control<DriveList>(w, "Drive1"),
        control<QLabel>(w, "Label1"),         control<QComboBox>(w, "txtfiltyp"),
        control<QPushButton>(w, "cmdfiltyp"), control<QPushButton>(w, "Command4"),
        control<QPushButton>(w, "Command1"),  control<QPushButton>(w, "Command2"),
        control<FileList>(w, "File1"),        control<QLabel>(w, "lblinfo"),
        control<ListBox>(w, "List1"),         control<QPushButton>(w, "Command3"),
    };
}

struct SearchControls {
    QLabel* Label1;
    TextBox* txtsök;
    std::array<QPushButton*, 2> cmdsök;
    QLabel* lblinfo;
    QLabel* lblinfo22;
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

struct EditControls {
    QLabel* Label1;
    TextBox* txtbeskrivning;
    QLabel* Label2;
    TextBox* txtlänk;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
};
inline EditControls ui(const frmredigera& w)
{
    return {
        control<QLabel>(w, "Label1"),        control<TextBox>(w, "txtbeskrivning"),
        control<QLabel>(w, "Label2"),        control<TextBox>(w, "txtlänk"),
        control<QLabel>(w, "Label3"),        control<QPushButton>(w, "Command1"),
        control<QPushButton>(w, "Command2"),
    };
}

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
    return {
        control<QLabel>(w, "Image1"),        control<QLabel>(w, "Image2"),
        control<QLabel>(w, "Label1"),        control<QLabel>(w, "Label2"),
        control<QLabel>(w, "Label4"),        control<ClickLabel>(w, "Label5"),
        control<QLabel>(w, "Label3"),        control<QPushButton>(w, "Command2"),
        control<QPushButton>(w, "Command1"),
    };
}

struct UpdateControls {
    QToolButton* cmdsökuppdatering;
    QFrame* Frame1;
    QLabel* lblversion;
    QLabel* lblnyversion;
    QPushButton* Command1;
    QLabel* lblvänta;
};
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
