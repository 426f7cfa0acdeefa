#pragma once
#include "model/listboxmodel.h"

#include <QListView>
#include <functional>

// A list box: the items in a QListView with uniform item sizes, either sorted (each
// added item goes to its alphabetical place) or kept in the order of adding. Selecting
// an item, by the user or by setListIndex, raises onClick. The items live in a
// ListBoxModel: the box's own, or one the program's model keeps (the entries, the lists
// and the folders), which then changes under the box without raising onClick.
class ListBox : public QListView {
public:
    explicit ListBox(bool sorted, QWidget* parent = nullptr);
    explicit ListBox(ListBoxModel* items, QWidget* parent = nullptr);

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
    // Removes an item; when it was selected nothing is selected afterwards.
    void removeItem(int index);
    void setItemText(int index, const QString& text);
    void clear();
    // Fills the whole list at once (sorted once for a sorted list).
    void setItems(QStringList texts);
    // True when an item equals text once both are in lower case.
    bool containsIgnoringCase(const QString& text) const;
    // A run of adds sorted once at its end (ListBoxModel::beginBatch); the selected
    // item stays selected.
    void beginBatch() { model_->beginBatch(); }
    void endBatch() { model_->endBatch(); }

    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void(int ch)> onKeyPress;    // 13 for Enter
    std::function<void(int key)> onKeyDown;    // 46 for Delete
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
    void attach(ListBoxModel* items);

    ListBoxModel* model_;
    int quiet_ = 0;
};
