/*
 * Shows folder entries as a two-level tree, headings on top and entry rows beneath. Column 0
 * carries hidden data, a rank on headings and an entry index on rows, while captions_ keeps each
 * heading's bare caption so that recount can rebuild its text when rows come or go. Rows store an
 * index and not the entry, so the caller's list must keep its order while they are shown.
 */
#include "widgets/folderentrytree.h"

#include <QHeaderView>

namespace {
constexpr int kIndexRole = Qt::UserRole;
constexpr int kRankRole = Qt::UserRole + 1;
} // namespace

FolderEntryTree::FolderEntryTree(const QStringList& columns, QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(int(columns.size()));
    setHeaderLabels(columns);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
}

QTreeWidgetItem* FolderEntryTree::addGroup(const QString& caption, bool expanded)
{
    return addGroupRanked(caption, topLevelItemCount(), expanded);
}

QTreeWidgetItem* FolderEntryTree::addGroupRanked(const QString& caption, int rank, bool expanded)
{
    auto* g = new QTreeWidgetItem;
    g->setFlags(Qt::ItemIsEnabled);
    g->setFirstColumnSpanned(false);
    g->setData(0, kRankRole, rank);
    QFont bold = font();
    bold.setBold(true);
    g->setFont(0, bold);
    // Equal ranks keep their order of arrival: among ranks 0, 2, 2 a new 2 goes to place 3 and a
    // new 1 to place 1.
    int at = 0;
    while (at < topLevelItemCount() && topLevelItem(at)->data(0, kRankRole).toInt() <= rank)
        ++at;
    insertTopLevelItem(at, g);
    // Spanning and expanding take effect only once the item is in the tree.
    g->setFirstColumnSpanned(true);
    g->setExpanded(expanded);
    captions_.insert(g, caption);
    recount(g);
    return g;
}

QTreeWidgetItem* FolderEntryTree::addRow(QTreeWidgetItem* group, qsizetype index, const FolderEntry& e,
                                         const QString& answer)
{
    auto* row = new QTreeWidgetItem(QStringList{e.list, e.entry.description, e.entry.link, answer});
    row->setData(0, kIndexRole, qlonglong(index));
    row->setToolTip(2, e.entry.link);
    row->setToolTip(3, answer);
    group->addChild(row);
    recount(group);
    return row;
}

// For rows only: a heading holds no index and would give 0.
qsizetype FolderEntryTree::indexOf(const QTreeWidgetItem* row)
{
    return qsizetype(row->data(0, kIndexRole).toLongLong());
}

QList<QTreeWidgetItem*> FolderEntryTree::chosenRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->isSelected())
                rows.append(group->child(i));
    }
    return rows;
}

void FolderEntryTree::removeRowsOf(const FolderEntry& e, const QList<FolderEntry>& entries)
{
    // Both loops run backwards, so a removal does not shift the items still to be visited. entries
    // must still be the list the rows were numbered by.
    for (int g = topLevelItemCount() - 1; g >= 0; --g) {
        QTreeWidgetItem* group = topLevelItem(g);
        for (int i = group->childCount() - 1; i >= 0; --i) {
            const FolderEntry& shown = entries[indexOf(group->child(i))];
            if (shown.list == e.list && shown.entry.description == e.entry.description)
                delete group->takeChild(i);
        }
        if (group->childCount() == 0) {
            // The hash is keyed by the pointer, so its entry goes before the heading is deleted.
            captions_.remove(group);
            delete takeTopLevelItem(g);
        } else {
            recount(group);
        }
    }
}

void FolderEntryTree::recount(QTreeWidgetItem* group)
{
    group->setText(0, QStringLiteral("%1 (%2)").arg(captions_.value(group)).arg(group->childCount()));
}
