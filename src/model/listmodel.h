#pragma once
#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <deque>
#include <vector>

// An ordered list of texts, shown by a ListBox: the items in display order, with their sort keys when the
// list is sorted. Each item lives in its own row record and the order is a vector of
// pointers to them, so that putting an item at its place moves pointers, not texts: a
// run of adds into a long list stays close to linear.
class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(bool sorted, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    bool sorted() const { return sorted_; }
    int count() const { return int(rows_.size()); }
    const QString& at(int row) const { return rows_[size_t(row)]->text; }
    // All items in display order; made on first use after a change.
    const QStringList& items() const;
    int add(const QString& text);
    void insert(int at, const QString& text);
    void remove(int row);
    void setText(int row, const QString& text);
    void setAll(QStringList texts);
    bool containsIgnoringCase(const QString& text) const;
    // While a batch lasts, items added to a sorted list go to its end; when it ends the
    // list is sorted once (items put at the top by insert() go to their places too) and
    // the persistent indexes, a view's selection among them, follow their items. A run
    // of n adds then costs n log n instead of n times the length of the list. Batches
    // nest; the outermost end sorts.
    void beginBatch();
    void endBatch();

private:
    // Where a row's sort key lies in the arena.
    struct KeyRef {
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    struct Row {
        QString text;
        KeyRef key; // only for a sorted list
    };
    QByteArrayView keyOf(const Row* r) const
    {
        return QByteArrayView(arena_.constData() + r->key.offset, r->key.length);
    }
    // Appends text's key to the arena and returns where it lies.
    KeyRef addKey(const QString& text);
    Row* newRow(QString text);
    int sortedPlace(QByteArrayView key, const QString& text) const;
    void countLowered(const QString& text, int delta) const;
    void clearRows();
    // Sorts rows_ by key (a sorted list only).
    void sortRows();

    bool sorted_;
    // The rows in display order. The rows themselves live in pool_, whose elements never
    // move; a removed row stays there until the list is filled again. The sort keys of
    // all rows lie in one buffer.
    std::vector<Row*> rows_;
    std::deque<Row> pool_;
    QByteArray arena_;
    int pinned_ = 0;                      // items put at the top by insert(); they stay there until setAll
    mutable QHash<QString, int> lowered_; // lower-cased items, built on first use
    mutable bool loweredValid_ = false;
    mutable QStringList items_; // items(), made on first use
    mutable bool itemsValid_ = true;
    int batch_ = 0;
    int batchAdds_ = 0;
};
