#pragma once
// How tests reach the controls of a window other than the main window (and, through
// support/controls.h, of the main window too). The controls are private to their windows; each
// carries its name as its objectName, and ui(window) finds them all by it, typed:
//     ui(w).List1->count()        ui(dialog).Command1->click()
// Array members are named with their index: "mnuklippklistra(3)", "optfilmapp(1)".
// The lookup does not descend into other windows the window owns (its dialogs, the
// search window), so a name found is the window's own.
#include "windows/frmabout.h"
#include "windows/frmbokmarken.h"
#include "windows/frmdubbletter.h"
#include "windows/frmfilmapp.h"
#include "windows/frmkontrollera.h"
#include "windows/frmredigera.h"
#include "windows/frmsok.h"
#include "windows/frmuppdatera.h"
#include "widgets/folderentrytree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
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

// A window's controls, from the window's own list of them: a struct of its members and
// ui(window), which finds each by its name.
template <typename T, size_t N> typename ControlSlot<T, N>::type controlSlot(const QObject& window, const char* name)
{
    if constexpr (N == 1)
        return control<T>(window, name);
    else
        return controls<T, N>(window, name);
}
#define LOMVIREXTA_FIND(Type, name, count, tab) c.name = controlSlot<Type, count>(w, #name);
#define LOMVIREXTA_WINDOW_CONTROLS(Controls, Window, LIST)                                \
    struct Controls {                                                                     \
        LIST(LOMVIREXTA_CONTROL_MEMBER)                                                   \
    };                                                                                    \
    inline Controls ui(const Window& w)                                                   \
    {                                                                                     \
        Controls c;                                                                       \
        LIST(LOMVIREXTA_FIND)                                                             \
        return c;                                                                         \
    }

LOMVIREXTA_WINDOW_CONTROLS(FilmappControls, frmfilmapp, FRMFILMAPP_CONTROLS)
LOMVIREXTA_WINDOW_CONTROLS(SearchControls, frmsök, FRMSOK_CONTROLS)
LOMVIREXTA_WINDOW_CONTROLS(EditControls, frmredigera, FRMREDIGERA_CONTROLS)
LOMVIREXTA_WINDOW_CONTROLS(AboutControls, frmabout, FRMABOUT_CONTROLS)
LOMVIREXTA_WINDOW_CONTROLS(UpdateControls, frmuppdatera, FRMUPPDATERA_CONTROLS)
LOMVIREXTA_WINDOW_CONTROLS(BookmarkImportControls, frmbokmarken, FRMBOKMARKEN_CONTROLS)
LOMVIREXTA_WINDOW_CONTROLS(LinkCheckControls, frmkontrollera, FRMKONTROLLERA_CONTROLS)
LOMVIREXTA_WINDOW_CONTROLS(DuplicateControls, frmdubbletter, FRMDUBBLETTER_CONTROLS)
