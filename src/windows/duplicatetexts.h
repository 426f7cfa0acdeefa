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
inline const QString kFound = QStringLiteral("%1 sidor finns i mer än en post, %2 poster i alla.");
inline const QString kNone = QStringLiteral("Inga dubbletter i mappen.");
inline const QString kRemove = QStringLiteral("Ta bort");
inline const QString kClose = QStringLiteral("Stäng");
inline const QString kColumnList = QStringLiteral("Lista");
inline const QString kColumnDescription = QStringLiteral("Beskrivning");
inline const QString kColumnLink = QStringLiteral("Länk");

} // namespace duplicatetexts
