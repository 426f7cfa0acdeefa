#pragma once
#include "model/folderlinks.h"

#include <QList>
#include <QString>

class Dialogs;
class FolderEntryTree;
class QWidget;

// "Ta bort" of the windows over a folder: after the user's yes, the chosen rows'
// entries go through the removal routine one after the other, and their rows go. The
// first failure is shown and ends the run. Returns the number of entries removed.
class ChosenRemoval {
public:
    static inline const QString kNoneChosen = QStringLiteral("Markera de poster du vill ta bort!");
    // "Vill du ta bort 2 markerade poster?", "Vill du ta bort 1 markerad post?"
    static QString confirmText(qsizetype n);
    static inline const QString kListMissing = QStringLiteral("Listan %1 kunde inte hittas!");

    static int run(FolderEntryTree& tree, FolderLinks& links, const QList<FolderEntry>& entries, Dialogs& dialogs,
                   QWidget* parent, const QString& title);
};
