/*
 * Turns the rows chosen in the tree into indexes into entries, asks once, then removes entry by
 * entry through links. A row leaves the tree after its entry's removal has succeeded, so a run
 * that stops early still leaves the failed and untried entries on show.
 */
#include "windows/chosenremoval.h"
#include "messages/errorforms.h"

#include "platform/dialogs.h"
#include "widgets/folderentrytree.h"

#include <QSet>

QString ChosenRemoval::confirmText(qsizetype n)
{
    return n == 1 ? QStringLiteral("Vill du ta bort 1 markerad post?")
                  : QStringLiteral("Vill du ta bort %1 markerade poster?").arg(n);
}

int ChosenRemoval::run(FolderEntryTree& tree, FolderLinks& links, const QList<FolderEntry>& entries,
                       Dialogs& dialogs, QWidget* parent, const QString& title)
{
    // One removal per list and description: it takes every pair of that description.
    QList<qsizetype> chosen;
    // Three chosen rows, two of them with the same list and description, give two indexes: the
    // question then says 2, and the second of the pair is not sent to a removal that has already
    // taken it.
    QSet<std::pair<QString, QString>> seen;
    for (const QTreeWidgetItem* row : tree.chosenRows()) {
        const qsizetype i = FolderEntryTree::indexOf(row);
        if (!seen.contains({entries[i].list, entries[i].entry.description})) {
            seen.insert({entries[i].list, entries[i].entry.description});
            chosen.append(i);
        }
    }
    if (chosen.isEmpty()) {
        dialogs.message(parent, kNoneChosen, title, Dialogs::Icon::Information);
        return 0;
    }
    if (dialogs.message(parent, confirmText(chosen.size()), title, Dialogs::Icon::Question,
                        Dialogs::Buttons::YesNo, Dialogs::Answer::No)
        != Dialogs::Answer::Yes)
        return 0;
    int removed = 0;
    // Works from indexes, not row pointers, because removeRowsOf takes rows out of the tree during
    // the loop.
    for (qsizetype i : std::as_const(chosen)) {
        const RemoveOutcome o = links.remove(entries[i]);
        if (o.status == RemoveStatus::ListMissing) {
            dialogs.message(parent, kListMissing.arg(entries[i].list), title);
            break;
        }
        if (o.status == RemoveStatus::Failed) {
            dialogs.message(parent, messages::shortErrorText(o.error), title);
            break;
        }
        tree.removeRowsOf(entries[i], entries);
        ++removed;
    }
    return removed;
}
