#pragma once
#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QStringList>
#include <functional>
#include <deque>
#include <vector>

// The model behind a ListBox: the items in display order, with their sort keys when the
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

    bool sorted_;
    // The rows in display order. The rows themselves live in pool_, whose elements never
    // move; a removed row stays there until the list is filled again. The sort keys of
    // all rows lie in one buffer.
    std::vector<Row*> rows_;
    std::deque<Row> pool_;
    QByteArray arena_;
    int pinned_ = 0;     // items put at the top by insert(); they stay there until setAll
    mutable QHash<QString, int> lowered_;  // lower-cased items, built on first use
    mutable bool loweredValid_ = false;
    mutable QStringList items_;            // items(), made on first use
    mutable bool itemsValid_ = true;
};

// A list box: the items in a QListView with uniform item sizes, either sorted (each
// added item goes to its alphabetical place) or kept in the order of adding. Selecting
// an item, by the user or by setListIndex, raises onClick.
class ListBox : public QListView {
public:
    explicit ListBox(bool sorted, QWidget* parent = nullptr);

    int count() const;
    QString item(int index) const;
    // All items in display order. Made afresh after a change: use count() and item()
    // to look at single items.
    const QStringList& items() const { return model_->items(); }
    // The selected item's index, or -1.
    int listIndex() const;
    // Selects the item (or nothing for -1) and raises onClick.
    void setListIndex(int index);
    // The selected item's text, or an empty text.
    QString text() const;

    // Adds an item at its sorted place (sorted list) or at the end; returns its index.
    int addItem(const QString& text);
    // Puts an item at a given place; it stays there until the list is filled again.
    void insertItem(int index, const QString& text);
    // Removes an item; when it was selected nothing is selected afterwards.
    void removeItem(int index);
    void setItemText(int index, const QString& text);
    void clear();
    // Fills the whole list at once (sorted once for a sorted list).
    void setItems(QStringList texts);
    // True when an item equals text once both are in lower case.
    bool containsIgnoringCase(const QString& text) const;
    // The index of the item added last (addItem, insertItem), or -1 when none was
    // added since the list was filled or since an item was removed.
    int newIndex() const { return newIndex_; }
    // While a batch lasts, items added to a sorted list go to its end; when it ends the
    // list is sorted once, as setItems sorts it (items put at the top by insertItem go
    // to their places too), and the selected item stays selected. A run of n adds then
    // costs n log n instead of n times the length of the list. Batches nest; the
    // outermost end sorts.
    void beginBatch();
    void endBatch();

    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void(int ch)> onKeyPress;   // 13 for Enter
    std::function<void(int key)> onKeyDown;   // 46 for Delete
    std::function<void(int button)> onMouseUp; // 2 for the right button

protected:
    // An item stays selected until another one is chosen: a click on the empty space
    // below the items, or Ctrl with a click on the selected item, changes nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void raiseClick();
    void selectQuietly(int index);

    ListBoxModel* model_;
    int quiet_ = 0;
    int newIndex_ = -1;
    int batch_ = 0;
    int batchAdds_ = 0;
};
