/*
 * Holds the duplicate window's Swedish wording as shared constants, with markers that the caller
 * fills through arg(). The one text that depends on numbers is built by a function, which picks
 * singular or plural for each count.
 */
#pragma once
#include <QString>

// Every text of the window "Hitta dubbletter".
namespace duplicatetexts {

inline const QString kTitle = QStringLiteral("Hitta dubbletter");
inline const QString kFolder = QStringLiteral("Mapp: %1");
inline const QString kRule = QStringLiteral(
    "Poster vars länkar leder till samma sida, utan hänsyn till http eller https, stora och små "
    "bokstäver i värdnamnet, \"www.\" först i det, standardport och \"/\" sist i sökvägen.");
inline const QString kReading = QStringLiteral("Läser listorna...");
// "3 sidor finns i mer än en post, 7 poster i alla.", "1 sida finns i ..."
inline QString found(qsizetype pages, qsizetype entries)
{
    // Each arg() fills the lowest marker left, so the calls must keep this order: found(1, 2)
    // gives "1 sida finns i mer än en post, 2 poster i alla."
    return QStringLiteral("%1 %2 i mer än en post, %3 %4 i alla.")
        .arg(pages)
        .arg(pages == 1 ? QStringLiteral("sida finns") : QStringLiteral("sidor finns"))
        .arg(entries)
        .arg(entries == 1 ? QStringLiteral("post") : QStringLiteral("poster"));
}
// Speaks for the named list alone: lists rewritten earlier in the same run have already lost their
// chosen copies.
inline const QString kChanged = QStringLiteral(
    "Listan %1 har ändrats sedan den lästes, och ingenting togs bort ur den. Mappen läses om: välj igen.");
inline const QString kNone = QStringLiteral("Inga dubbletter i mappen.");
inline const QString kRemove = QStringLiteral("Ta bort");
inline const QString kClose = QStringLiteral("Stäng");
inline const QString kColumnList = QStringLiteral("Lista");
inline const QString kColumnDescription = QStringLiteral("Beskrivning");
inline const QString kColumnLink = QStringLiteral("Länk");

} // namespace duplicatetexts
