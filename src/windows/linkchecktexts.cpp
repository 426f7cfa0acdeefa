/*
 * Composes the Swedish texts of the link check from counts, times and outcomes. The functions keep
 * no state and depend only on their arguments. The status lines share two helpers that choose
 * singular or plural, while the answer texts are chosen by link state and, where the state alone
 * says too little, by the kind of failure or the HTTP status.
 */
#include "windows/linkchecktexts.h"

namespace linkchecktexts {

namespace {

QString linkWord(int n)
{
    // Only 1 takes the singular, so zero gives "0 länkar".
    return n == 1 ? QStringLiteral("länk") : QStringLiteral("länkar");
}

QString checkedWord(int n)
{
    return n == 1 ? QStringLiteral("kontrollerad") : QStringLiteral("kontrollerade");
}

} // namespace

QString running(int checked, int total)
{
    // The noun follows the total, not the count so far: 1 of 6 gives "1 av 6 länkar".
    return QStringLiteral("Kontrollerar %1 av %2 %3...").arg(checked).arg(total).arg(linkWord(total));
}

QString done(int checked, int notChecked)
{
    // Each count governs its own words: 1 and 2 give "Klart: 1 länk kontrollerad, 2 inte
    // kontrollerade."
    return QStringLiteral("Klart: %1 %2 %3, %4 inte %5.")
        .arg(checked)
        .arg(linkWord(checked), checkedWord(checked))
        .arg(notChecked)
        .arg(checkedWord(notChecked));
}

QString cancelled(int checked, int total, int notChecked)
{
    // Noun and first participle follow the total, the last participle follows notChecked.
    return QStringLiteral("Avbrutet: %1 av %2 %3 %4, %5 inte %6.")
        .arg(checked)
        .arg(total)
        .arg(linkWord(total), checkedWord(total))
        .arg(notChecked)
        .arg(checkedWord(notChecked));
}

QString timeLeft(qint64 ms)
{
    // Rounds up to whole seconds, so 1 ms still shows as 1 s. 59001 ms becomes 60 s and is shown
    // as "1 min 0 s"; minutes are not turned into hours.
    const qint64 s = (ms + 999) / 1000;
    if (s < 60)
        return QStringLiteral("Tid kvar: %1 s").arg(s);
    return QStringLiteral("Tid kvar: %1 min %2 s").arg(s / 60).arg(s % 60);
}

QString group(LinkState state)
{
    switch (state) {
    case LinkState::Works:
        return QStringLiteral("Fungerar");
    case LinkState::Moved:
        return QStringLiteral("Flyttad");
    case LinkState::Missing:
        return QStringLiteral("Saknas");
    case LinkState::ServerError:
        return QStringLiteral("Serverfel");
    case LinkState::NoAnswer:
        return QStringLiteral("Svarar inte");
    case LinkState::CertificateError:
        return QStringLiteral("Certifikatfel");
    case LinkState::OtherError:
        return QStringLiteral("Annat svar");
    case LinkState::PathMissing:
        return QStringLiteral("Sökväg saknas");
    case LinkState::PathExists:
        return QStringLiteral("Sökväg finns");
    }
    // Reached only by a value outside the cases above. With no default in the switch, compilers
    // can warn when a new state lacks a heading.
    return QString();
}

QString answer(const LinkProber::Answer& a)
{
    using F = LinkProber::Failure;
    switch (a.state) {
    case LinkState::Works:
        return QStringLiteral("fungerar (%1)").arg(a.status);
    case LinkState::Moved:
        return QStringLiteral("flyttad till %1 (%2 omdirigering%3)")
            .arg(a.movedTo)
            .arg(a.redirects)
            .arg(a.redirects == 1 ? QString() : QStringLiteral("ar"));
    case LinkState::Missing:
        return QStringLiteral("saknas (%1)").arg(a.status);
    case LinkState::ServerError:
        return QStringLiteral("serverfel (%1)").arg(a.status);
    case LinkState::NoAnswer:
        switch (a.failure) {
        case F::Timeout:
            return QStringLiteral("svarar inte (inget svar inom tidsgränsen)");
        case F::Refused:
            return QStringLiteral("svarar inte (anslutningen nekades)");
        case F::Closed:
            return QStringLiteral("svarar inte (anslutningen stängdes)");
        case F::HostNotFound:
            return QStringLiteral("svarar inte (okänd värd)");
        // Other failures get the plain text, without a reason.
        default:
            return QStringLiteral("svarar inte");
        }
    case LinkState::CertificateError:
        return QStringLiteral("certifikatfel (%1)").arg(a.detail);
    case LinkState::OtherError:
        // Tested before the status, so that a redirect limit is named even if the answer also
        // carries a status. The number shown is a.redirects.
        if (a.failure == F::TooManyRedirects)
            return QStringLiteral("för många omdirigeringar (fler än %1)").arg(a.redirects);
        if (a.status > 0)
            return QStringLiteral("annat svar (%1)").arg(a.status);
        // Without a positive status there is no HTTP code to show, so the detail takes its place.
        return QStringLiteral("inget HTTP-svar (%1)").arg(a.detail);
    case LinkState::PathMissing:
    case LinkState::PathExists:
        return pathAnswer(a.state);
    }
    return QString();
}

QString pathAnswer(LinkState state)
{
    // Every state but PathExists reads as "saknas", even Works, so pass only the two path states.
    return state == LinkState::PathExists ? QStringLiteral("finns") : QStringLiteral("saknas");
}

} // namespace linkchecktexts
