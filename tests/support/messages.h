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
