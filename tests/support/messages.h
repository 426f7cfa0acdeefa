#pragma once
#include <QString>

#include <cstring>

// The texts of the program's error message forms for an operating-system error code,
// with the system's own description of the code.
inline QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// "[" number "] - " description CR LF CR LF "Ett fel uppstod"
inline QString longErrorText(int code)
{
    return QStringLiteral("[%1] - %2\r\n\r\nEtt fel uppstod").arg(code).arg(systemErrorText(code));
}

// number " - " description
inline QString shortErrorText(int code)
{
    return QStringLiteral("%1 - %2").arg(code).arg(systemErrorText(code));
}

// Shown once a run on ticking the clipboard watcher where the desktop tells only the
// focused window of a copy.
inline const QString hiddenCopiesText = QStringLiteral(
    "Skrivbordet talar bara om för det aktiva fönstret att något har kopierats. Länkar som du "
    "kopierar i andra fönster läggs därför inte till medan du arbetar där; när du går tillbaka "
    "till Lomvirexta läggs bara den senast kopierade länken till.");
