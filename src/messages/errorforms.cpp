/*
 * Turns a store error into display text. The update form is built on the short one, so changing
 * that changes both: code 13 might read "13 - Permission denied", or "Ett fel uppstod: 13 -
 * Permission denied".
 */
#include "messages/errorforms.h"

namespace {

// "[" number "] - " description
QString bracketErrorText(const store::Error& err)
{
    return QLatin1Char('[') + QString::number(err.code) + QStringLiteral("] - ") + err.text;
}

} // namespace

namespace messages {

QString longErrorText(const store::Error& err)
{
    return bracketErrorText(err) + QStringLiteral("\r\n\r\nEtt fel uppstod");
}

QString shortErrorText(const store::Error& err)
{
    return QString::number(err.code) + QStringLiteral(" - ") + err.text;
}

QString updateErrorText(const store::Error& err)
{
    return QStringLiteral("Ett fel uppstod: ") + shortErrorText(err);
}

} // namespace messages
