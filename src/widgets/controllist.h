#pragma once
// A window's controls, each named once: the window's header lists them as
//     #define WINDOW_CONTROLS(X) X(type, name, count, tab) ...
// and the list expands into the window's members (LOMVIREXTA_CONTROL_MEMBER), the
// objectName each carries (LOMVIREXTA_NAME_CONTROL) and the tests' look-up. count 1 is
// one control, more an array whose objectNames carry the index ("cmdsök(1)"); tab says
// whether the control has its place in the Tab order, for a window that sets its Tab
// order from the list.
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

// Gives the control, or each control of the array, its name as its objectName.
template <typename Slot> void nameControlSlot(const Slot& slot, const char* text)
{
    if constexpr (std::is_pointer_v<Slot>) {
        slot->setObjectName(QString::fromUtf8(text));
    } else {
        for (size_t i = 0; i < slot.size(); ++i)
            slot[i]->setObjectName(QString::fromUtf8(text) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'));
    }
}
#define LOMVIREXTA_NAME_CONTROL(Type, name, count, tab) nameControlSlot(name, #name);
