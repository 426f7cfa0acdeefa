#pragma once
#include <QString>

// The words of the program's message boxes that more than one window shows.

// The program's title, on every message box that names no title of its own.
inline const QString kAppTitle = QStringLiteral("Lomvirexta");
// What a command says that would write into a list while none is selected.
inline const QString kChooseList = QStringLiteral("Du måste markera en lista!");
