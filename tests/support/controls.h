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

// The control or the array of controls of one line of a window's list.
template <typename T, size_t N> typename ControlSlot<T, N>::type controlSlot(const QObject& window, const char* name)
{
    if constexpr (N == 1)
        return control<T>(window, name);
    else
        return controls<T, N>(window, name);
}

// A window's controls from the window's own list of them: the list makes the struct's
// members (LOMVIREXTA_CONTROL_MEMBER) and fills them (LOMVIREXTA_FIND_CONTROL).
#define LOMVIREXTA_FIND_CONTROL(Type, name, count, tab) c.name = controlSlot<Type, count>(w, #name);

struct MainControls {
    FRMLANKAR_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
inline MainControls ui(const frmlänkar& w)
{
    MainControls c;
    FRMLANKAR_CONTROLS(LOMVIREXTA_FIND_CONTROL)
    return c;
}

struct FilmappControls {
    FRMFILMAPP_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
inline FilmappControls ui(const frmfilmapp& w)
{
    FilmappControls c;
    FRMFILMAPP_CONTROLS(LOMVIREXTA_FIND_CONTROL)
    return c;
}

struct SearchControls {
    FRMSOK_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
inline SearchControls ui(const frmsök& w)
{
    SearchControls c;
    FRMSOK_CONTROLS(LOMVIREXTA_FIND_CONTROL)
    return c;
}

struct EditControls {
    FRMREDIGERA_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
inline EditControls ui(const frmredigera& w)
{
    EditControls c;
    FRMREDIGERA_CONTROLS(LOMVIREXTA_FIND_CONTROL)
    return c;
}

struct AboutControls {
    FRMABOUT_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
inline AboutControls ui(const frmabout& w)
{
    AboutControls c;
    FRMABOUT_CONTROLS(LOMVIREXTA_FIND_CONTROL)
    return c;
}

struct UpdateControls {
    FRMUPPDATERA_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
inline UpdateControls ui(const frmuppdatera& w)
{
    UpdateControls c;
    FRMUPPDATERA_CONTROLS(LOMVIREXTA_FIND_CONTROL)
    return c;
}
