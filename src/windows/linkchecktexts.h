#pragma once
#include "platform/linkprober.h"
#include "text/linkstate.h"

#include <QString>

// Every text of the window "Kontrollera länkar".
namespace linkchecktexts {

inline const QString kTitle = QStringLiteral("Kontrollera länkar");
inline const QString kFolder = QStringLiteral("Mapp: %1");
inline const QString kCancel = QStringLiteral("Avbryt");
inline const QString kUpdate = QStringLiteral("Uppdatera länk");
inline const QString kRemove = QStringLiteral("Ta bort");
inline const QString kClose = QStringLiteral("Stäng");
inline const QString kProgress = QStringLiteral("%v av %m");
inline const QString kColumnList = QStringLiteral("Lista");
inline const QString kColumnDescription = QStringLiteral("Beskrivning");
inline const QString kColumnLink = QStringLiteral("Länk");
inline const QString kColumnAnswer = QStringLiteral("Svar");

// The status line, its nouns in the singular for one: "Kontrollerar 3 av 6 länkar...",
// "Klart: 1 länk kontrollerad, 1 inte kontrollerad.", "Avbrutet: 3 av 6 länkar
// kontrollerade, 1 inte kontrollerad."
QString running(int checked, int total);
QString done(int checked, int notChecked);
QString cancelled(int checked, int total, int notChecked);
inline const QString kReading = QStringLiteral("Läser listorna...");
inline const QString kNothing = QStringLiteral("Mappen har inga länkar att kontrollera.");

inline const QString kNoMovedChosen = QStringLiteral("Markera en flyttad länk att uppdatera!");
inline const QString kGone = QStringLiteral("''%1'' i listan %2 har ändrats sedan kontrollen och uppdaterades inte.");
inline const QString kUpdated = QStringLiteral("uppdaterad");

// The time left, as "Tid kvar: 1 min 5 s".
QString timeLeft(qint64 ms);
// The group of an outcome, as its heading shows it.
QString group(LinkState state);
// The answer column of a link asked over the network.
QString answer(const LinkProber::Answer& a);
// The answer column of a local path.
QString pathAnswer(LinkState state);

} // namespace linkchecktexts
