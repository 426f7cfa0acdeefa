#pragma once
#include "model/bookmarkimport.h"
#include "model/browserimport.h"

#include <QString>

// The texts of the two bookmark commands of the menu "Meny".
namespace bookmarktexts {

inline const QString kImportTitle = QStringLiteral("Importera bokmärken från webbläsare");
inline const QString kExportTitle = QStringLiteral("Exportera listorna till bokmärkesfil");
inline const QString kFilter = QStringLiteral("Bokmärkesfiler (*.html *.htm);;Alla filer (*)");
inline const QString kNotBookmarks = QStringLiteral("Filen är ingen bokmärkesfil från en webbläsare!");

// What an import added and what it skipped, and why, one reason a line.
QString importSummary(int entries, int lists, const bookmarks::ImportPlan& plan);
// What an import from the window "Importera bokmärken" did: the counts of the file
// import, then the keywords taken, kept and skipped.
QString browserImportSummary(const bookmarks::BrowserImportOutcome& outcome);
// Why a browser's bookmarks could not be read.
QString notRead(const browsers::ReadResult& read);
// What an export wrote.
QString exportSummary(int lists, int entries);

} // namespace bookmarktexts
