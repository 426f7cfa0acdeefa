#pragma once
// The main window's controls, each named once. The list expands into the window's
// members, the objectName each carries, the order Tab follows and the tests' look-up
// (tests/support/controls.h):
//     X(type, name, count, tab)
// count 1 is one control, more an array whose objectNames carry the index
// ("optfilmapp(1)"); tab says whether the control has its place in the Tab order, which
// is the order of this list.
#include "widgets/controls.h"
#include "widgets/filewidgets.h"
#include "widgets/listbox.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <type_traits>

// clang-format off
#define FRMLANKAR_CONTROLS(X)                                                            \
    /* The lists and the folders. */                                                     \
    X(QPushButton, cmdnylista, 1, true)                                                  \
    X(QPushButton, cmdtabortlista, 1, true)                                              \
    X(QPushButton, cmdändranamn, 1, true)                                                \
    X(ListBox, combolista, 1, true)                                                      \
    X(QPushButton, cmdnymapp, 1, true)                                                   \
    X(QPushButton, cmdtabortmapp, 1, true)                                               \
    X(QPushButton, cmdändranamnmapp, 1, true)                                            \
    X(ListBox, combomapplista, 1, true)                                                  \
    X(QPushButton, cmdmappar, 1, true)                                                   \
    /* The entry fields, the entry list and the superlink field. */                      \
    X(ClickLabel, Label1, 1, false)                                                      \
    X(ClickLabel, Label2, 1, false)                                                      \
    X(TextBox, txtbeskrivning, 1, true)                                                  \
    X(TextBox, txtlänk, 1, true)                                                         \
    X(QPushButton, Command2, 1, true)                                                    \
    X(ListBox, List1, 1, true)                                                           \
    X(QLabel, Label5, 1, false)                                                          \
    X(TextBox, txtsuperlänk, 1, true)                                                    \
    X(QPushButton, cmdsuperlänk, 1, true)                                                \
    /* The command buttons. */                                                           \
    X(QPushButton, Command1, 1, true)                                                    \
    X(QPushButton, cmdläggtill, 1, true)                                                 \
    X(QPushButton, cmdredigera, 1, true)                                                 \
    X(QPushButton, cmdtabort, 1, true)                                                   \
    X(QPushButton, cmdöppna, 1, true)                                                    \
    X(QCheckBox, chkklippbok, 1, true)                                                   \
    X(QPushButton, cmdavsluta, 1, true)                                                  \
    X(QPushButton, cmdhelp, 1, true)                                                     \
    X(QPushButton, Command6, 1, true)                                                    \
    /* Hidden: tools and timers. */                                                      \
    X(QPushButton, cmdstäng, 1, false)                                                   \
    X(QPushButton, cmdedit, 1, false)                                                    \
    X(QTimer, Timer1, 1, false)                                                          \
    X(QTimer, Timer2, 1, false)                                                          \
    /* The browse panel. */                                                              \
    X(QFrame, frame_bläddra, 1, false)                                                   \
    X(DriveList, Drive1, 1, true)                                                        \
    X(DirList, Dir1, 1, true)                                                            \
    X(FileList, File1, 1, true)                                                          \
    X(QPushButton, Command3, 1, true)                                                    \
    X(QPushButton, Command4, 1, true)                                                    \
    X(QRadioButton, optfilmapp, 2, true)                                                 \
    X(QFrame, Framemapp, 1, false)                                                       \
    X(QLabel, Label4, 1, false)                                                          \
    X(QPushButton, cmdprovkörfil, 1, true)                                               \
    X(QLabel, lblnamn, 1, false)                                                         \
    X(QLabel, lblfilmapp, 1, false)                                                      \
    /* The menus; mnupopup is the tray icon's. */                                        \
    X(QMenu, mnumeny, 1, false)                                                          \
    X(QAction, mnubackup, 1, false)                                                      \
    X(QAction, mnufilmapp, 1, false)                                                     \
    X(QAction, mnuimport_fil, 1, false)                                                  \
    X(QAction, mnubookmarkimport, 1, false)                                              \
    X(QAction, mnubookmarkexport, 1, false)                                              \
    X(QAction, mnukontrollera, 1, false)                                                 \
    X(QAction, mnudubbletter, 1, false)                                                  \
    X(QAction, mnulinje1, 1, false)                                                      \
    X(QAction, mnustäng, 1, false)                                                       \
    X(QAction, mnuavsluta, 1, false)                                                     \
    X(QMenu, mnuredigera, 1, false)                                                      \
    X(QAction, mnuklippklistra, 6, false)                                                \
    X(QMenu, mnuborttaget, 1, false)                                                     \
    X(QAction, mnuåterställ_borttaget, 1, false)                                         \
    X(QAction, mnuraderaborttaget, 1, false)                                             \
    X(QMenu, mnusetup, 1, false)                                                         \
    X(QAction, mnusetup_minimeratray, 1, false)                                          \
    X(QMenu, mnuhelp, 1, false)                                                          \
    X(QAction, mnukollaversion, 1, false)                                                \
    X(QAction, mnuhjälplinje, 1, false)                                                  \
    X(QAction, mnuhjälpfil, 1, false)                                                    \
    X(QAction, mnuom, 1, false)                                                          \
    X(QMenu, mnupopup, 1, false)                                                         \
    X(QAction, mnuöppna, 1, false)                                                       \
    X(QAction, mnuexit, 1, false)
// clang-format on

// The member a line of a control list declares: one pointer, or an array of them.
template <typename T, size_t N> struct ControlSlot {
    using type = std::array<T*, N>;
};
template <typename T> struct ControlSlot<T, 1> {
    using type = T*;
};
#define LOMVIREXTA_CONTROL_MEMBER(Type, name, count, tab) typename ControlSlot<Type, count>::type name{};
