/*
 * Wraps a ListBoxModel in a single-selection list that reports clicks, keys and mouse buttons
 * through optional callbacks. quiet_ counts the changes under way, and while it is above 0 a moved
 * selection raises no click. A user's new selection reaches raiseClick through selectionChanged, a
 * press on the item already selected through mousePressEvent, and setListIndex calls it directly.
 * Each ++quiet_ needs its --quiet_, or later selections would stay silent.
 */
#include "widgets/listbox.h"

#include <QKeyEvent>
#include <QMouseEvent>

ListBox::ListBox(bool sorted, QWidget* parent) : QListView(parent)
{
    attach(new ListBoxModel(sorted, this));
}

ListBox::ListBox(ListBoxModel* items, QWidget* parent) : QListView(parent)
{
    attach(items);
}

void ListBox::attach(ListBoxModel* items)
{
    model_ = items;
    // A change of the items is no click, whoever makes it. These connections come
    // before the view's own, so the guard is up before the view moves its selection,
    // and down after it.
    for (auto about : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(model_, about, this, [this] { ++quiet_; });
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++quiet_; });
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { ++quiet_; });
    // setModel creates the selection model, so the connection to selectionChanged further down
    // must come after it. It takes no ownership of the items.
    setModel(model_);
    for (auto done : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, done, this, [this] { --quiet_; });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { --quiet_; });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { --quiet_; });
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The click follows the selection, not the current index: a mouse press moves the
    // current index before it selects, and the handler must see the new selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection&) {
                if (quiet_ == 0 && listIndex() >= 0)
                    raiseClick();
            });
}

int ListBox::count() const
{
    return model_->count();
}

QString ListBox::item(int index) const
{
    // An index out of range gives an empty string; text() relies on this for the -1 of a list
    // without selection.
    return index >= 0 && index < count() ? model_->at(index) : QString();
}

int ListBox::listIndex() const
{
    // In a single-selection list the selected item is normally the current one.
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    // Reached when the current item is not selected. -1 means that nothing is.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString ListBox::text() const
{
    return item(listIndex());
}

void ListBox::selectQuietly(int index)
{
    ++quiet_;
    if (index >= 0 && index < count()) {
        const QModelIndex i = model_->index(index);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        scrollTo(i);
    } else {
        // An index out of range, such as -1, leaves neither a selected nor a current item.
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    --quiet_;
}

// Raises one click of its own even when index is already selected or is -1, since the change of
// selection itself is kept quiet.
void ListBox::setListIndex(int index)
{
    selectQuietly(index);
    raiseClick();
}

void ListBox::raiseClick()
{
    if (onClick)
        onClick();
}

int ListBox::addItem(const QString& text)
{
    // A counter and not a flag, because the guards nest: when the model signals the insertion,
    // quiet_ goes from 1 to 2 and back to 1, and the list is still quiet.
    ++quiet_;
    const int at = model_->add(text);
    --quiet_;
    return at;
}

void ListBox::removeItem(int index)
{
    // Read before the removal, because the view moves the selection to a neighbour when the
    // selected row goes. With row 2 selected, removing row 2 leaves nothing selected; removing row
    // 0 leaves the same item selected, now at row 1.
    const int selected = listIndex();
    ++quiet_;
    model_->remove(index);
    if (selected == index)
        selectQuietly(-1);
    --quiet_;
}

void ListBox::setItemText(int index, const QString& text)
{
    model_->setText(index, text);
}

void ListBox::clear()
{
    setItems({});
}

void ListBox::setItems(QStringList texts)
{
    // Replacing the items drops the selection, and no click tells of it.
    ++quiet_;
    model_->setAll(std::move(texts));
    selectQuietly(-1);
    --quiet_;
}

bool ListBox::containsIgnoringCase(const QString& text) const
{
    return model_->containsIgnoringCase(text);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    // Ctrl+click on the selected item would deselect it; here the selection stays as it is.
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter ends here even without a handler. The event stays accepted, so it does not pass on to
    // the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (onKeyPress)
            onKeyPress(13);
        return;
    }
    if (event->key() == Qt::Key_Delete && onKeyDown)
        onKeyDown(46);
    QListView::keyPressEvent(event);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // The right button does not move the selection.
    if (event->button() == Qt::RightButton)
        return;
    // A press that moves the selection raises its click through selectionChanged during the base
    // call. Comparing with the earlier index keeps such a press from raising a second one.
    const int before = listIndex();
    QListView::mousePressEvent(event);
    // A click on the item already selected shows it again.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()
        && listIndex() == before && before >= 0)
        raiseClick();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton && onMouseUp)
        onMouseUp(2);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Looked up before the base class runs, since slots on its signals may change the items under
    // the pointer.
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    QListView::mouseDoubleClickEvent(event);
    if (onItem && event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}
