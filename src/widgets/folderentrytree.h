#pragma once
#include "model/folderlinks.h"

#include <QHash>
#include <QList>
#include <QTreeWidget>

// The rows of a folder's entries under headings, as the link check and the duplicate
// finder show them: list, description, link and an answer. The rows can be chosen,
// several at once; the headings cannot. Each row knows the index of its entry in the
// window's entries.
class FolderEntryTree : public QTreeWidget {
public:
    explicit FolderEntryTree(const QStringList& columns, QWidget* parent = nullptr);

    // A heading, at the end; its caption gets the number of its rows after it.
    QTreeWidgetItem* addGroup(const QString& caption, bool expanded = true);
    // A heading placed before every heading of a greater rank (the window's order).
    QTreeWidgetItem* addGroupRanked(const QString& caption, int rank, bool expanded);
    QTreeWidgetItem* addRow(QTreeWidgetItem* group, qsizetype index, const FolderEntry& e, const QString& answer);

    static qsizetype indexOf(const QTreeWidgetItem* row);
    // The chosen rows, headings left out, in the order shown.
    QList<QTreeWidgetItem*> chosenRows() const;
    // Takes out every row showing a pair of that list and description (the removal
    // routine removes them all), and any heading left without rows.
    void removeRowsOf(const FolderEntry& e, const QList<FolderEntry>& entries);
    // Sets a heading's caption with its number of rows.
    void recount(QTreeWidgetItem* group);

private:
    QHash<QTreeWidgetItem*, QString> captions_;
};
