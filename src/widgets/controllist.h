#pragma once
// A window's controls are listed once, as a macro of lines
//     X(type, name, count, tab)
// that expands into the window's members, the objectName each carries and the tests'
// look-up (tests/support/controls.h). count 1 is one control, more an array whose
// objectNames carry the index ("optfilmapp(1)"); tab says whether the control has its
// place in the Tab order (the main window follows the order of its list).
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <type_traits>

// The member a line of a control list declares: one pointer, or an array of them.
template <typename T, size_t N> struct ControlSlot {
    using type = std::array<T*, N>;
};
template <typename T> struct ControlSlot<T, 1> {
    using type = T*;
};
#define LOMVIREXTA_CONTROL_MEMBER(Type, name, count, tab) typename ControlSlot<Type, count>::type name{};

// Gives a control, or each member of a control array, its name as its objectName.
template <typename Slot> void nameControl(const Slot& slot, const char* name)
{
    if constexpr (std::is_pointer_v<Slot>) {
        slot->setObjectName(QString::fromUtf8(name));
    } else {
        for (size_t i = 0; i < slot.size(); ++i)
            slot[i]->setObjectName(QString::fromUtf8(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'));
    }
}
// Names every control of a list: LIST(LOMVIREXTA_NAME_CONTROL)
#define LOMVIREXTA_NAME_CONTROL(Type, name, count, tab) nameControl(name, #name);
