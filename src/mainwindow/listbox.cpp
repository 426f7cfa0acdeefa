/*
 * Keeps a list of texts, optionally sorted, and shows it in a single-selection view that reports
 * clicks, keys and mouse actions through callbacks. ListBox passes its changes on to ListBoxModel,
 * whose rows are pointers into a pool and whose sort keys lie end to end in one byte array. Two
 * caches, the plain string list and the lower-case counts, are built when first asked for. Changes
 * made by the program run with a raised quiet counter so that they do not look like user clicks;
 * setListIndex() then raises one on purpose. Many additions to a sorted list belong between
 * beginBatch() and endBatch(), which sorts once at the end.
 */
#include "mainwindow/listbox.h"

#include "text/sortkey.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

ListBoxModel::ListBoxModel(bool sorted, QObject* parent)
    : QAbstractListModel(parent), sorted_(sorted)
{
}

// Rows point into the pool and keys refer to the arena, so the three are emptied together. The
// caller must already have begun a model reset.
void ListBoxModel::clearRows()
{
    rows_.clear();
    pool_.clear();
    arena_.clear();
}

ListBoxModel::KeyRef ListBoxModel::addKey(const QString& text)
{
    // The key is held as an offset, not a pointer, because the arena may move in memory when it
    // grows.
    const qsizetype offset = arena_.size();
    return KeyRef{offset, sortkey::appendTo(arena_, text)};
}

ListBoxModel::Row* ListBoxModel::newRow(QString text)
{
    // rows_ keeps these pointers, so the pool must be a container that leaves earlier elements in
    // place when one is appended. The key is made from r->text, as the parameter has been moved
    // from.
    pool_.push_back(Row{std::move(text), KeyRef{}});
    Row* r = &pool_.back();
    if (sorted_)
        r->key = addKey(r->text);
    return r;
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: an item has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const QString& text = at(index.row());
    // Laying out one line of megabytes (a damaged list file) would hold the window for
    // minutes; no list box is wide enough to show more than the start of a long item,
    // so only the start is shown. items() and text() keep the whole text.
    constexpr qsizetype kShownLength = 1000;
    // A text of exactly 1000 characters is shown whole; one of 1001 becomes its first 1000 and an
    // ellipsis. The edit role still gets it all.
    if (role == Qt::DisplayRole && text.size() > kShownLength)
        return QString(text.left(kShownLength) + QChar(0x2026));
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    return {};
}

const QStringList& ListBoxModel::items() const
{
    // Each change to the rows clears the flag, and the next call rebuilds the copy, so a run of
    // changes costs one rebuild.
    if (!itemsValid_) {
        items_.clear();
        items_.reserve(count());
        for (const Row* r : rows_)
            items_.append(r->text);
        itemsValid_ = true;
    }
    return items_;
}

int ListBoxModel::sortedPlace(QByteArrayView key, const QString& text) const
{
    // Binary search for the first unpinned row that does not sort before the new text, so an equal
    // text goes in front of its equals. Example: one pinned row, then b and d; for c the search
    // starts with lo 1 and hi 3, finds d at 2 (hi becomes 2), then b at 1 (lo becomes 2), and
    // returns 2.
    int lo = pinned_, hi = count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const Row* r = rows_[size_t(mid)];
        if (sortkey::less(keyOf(r), r->text, key, text))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void ListBoxModel::countLowered(const QString& text, int delta) const
{
    // Until the counts have been built there is nothing to keep up to date; containsIgnoringCase()
    // will count all rows.
    if (!loweredValid_)
        return;
    const QString l = text.toLower();
    auto it = lowered_.find(l);
    if (it == lowered_.end()) {
        if (delta > 0)
            lowered_.insert(l, delta);
        return;
    }
    *it += delta;
    // Texts differing only in case share one count. With "Foo" and "FOO" the entry "foo" stands at
    // 2; removing one leaves 1, and only removing the other erases it.
    if (*it <= 0)
        lowered_.erase(it);
}

int ListBoxModel::add(const QString& text)
{
    Row* row = newRow(text);
    const int at = sorted_ ? sortedPlace(keyOf(row), text) : count();
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, row);
    // Cleared before endInsertRows(), since that call notifies the view, and a listener asking for
    // items() must not get the old copy.
    itemsValid_ = false;
    endInsertRows();
    countLowered(text, 1);
    return at;
}

void ListBoxModel::insert(int at, const QString& text)
{
    at = std::clamp(at, 0, count());
    Row* row = newRow(text);
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, row);
    itemsValid_ = false;
    // A row put by hand at or before the end of the pinned block joins it. With nothing pinned,
    // inserting at 0 makes pinned_ 1, and later sorted additions search from row 1.
    if (sorted_ && at <= pinned_)
        ++pinned_;
    endInsertRows();
    countLowered(text, 1);
}

void ListBoxModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    Row* r = rows_[size_t(row)];
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    itemsValid_ = false;
    if (sorted_ && row < pinned_)
        --pinned_;
    endRemoveRows();
    // The row has left rows_, but its element stays in the pool until clearRows(), so r can still
    // be read here.
    countLowered(r->text, -1);
}

void ListBoxModel::setText(int row, const QString& text)
{
    if (row < 0 || row >= count())
        return;
    Row* r = rows_[size_t(row)];
    // The old text must be counted out before it is overwritten.
    countLowered(r->text, -1);
    r->text = text;
    // The row keeps its place even if the new text sorts elsewhere, but later comparisons read the
    // key, so it is renewed. The old key's bytes stay in the arena until the next clearRows().
    if (sorted_)
        r->key = addKey(text);
    itemsValid_ = false;
    countLowered(text, 1);
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
}

void ListBoxModel::setAll(QStringList texts)
{
    beginResetModel();
    // A full replacement forgets pinning: in a sorted list all rows, earlier pinned ones included,
    // are sorted together.
    pinned_ = 0;
    lowered_.clear();
    loweredValid_ = false;
    clearRows();
    const qsizetype n = texts.size();
    rows_.reserve(size_t(n));
    if (!sorted_) {
        for (QString& t : texts)
            rows_.push_back(newRow(std::move(t)));
    } else {
        qsizetype total = 0;
        for (const QString& t : texts)
            total += t.size();
        arena_.reserve(total);
        // The first 16 bytes of each key, held beside the row so that most pairs are
        // decided without touching the keys themselves; equal prefixes fall back to the
        // whole key and the text.
        struct Slot {
            quint64 hi;
            quint64 lo;
            Row* row;
        };
        std::vector<Slot> order;
        order.reserve(size_t(n));
        for (QString& t : texts) {
            Row* r = newRow(std::move(t));
            // Fetched anew for each row, because adding the key may have moved the arena.
            const char* k = arena_.constData() + r->key.offset;
            auto pack = [&](qsizetype from) {
                quint64 v = 0;
                // The first byte ends up highest, so comparing the numbers compares the bytes from
                // left to right, and missing bytes count as 0. A key of the two bytes 41 42 (hex)
                // gives 4142000000000000 and then 0. This order must agree with sortkey::less(),
                // which decides the ties.
                for (qsizetype c = from; c < from + 8; ++c)
                    v = (v << 8) | (c < r->key.length ? quint64(uchar(k[c])) : 0);
                return v;
            };
            order.push_back(Slot{pack(0), pack(8), r});
        }
        std::sort(order.begin(), order.end(), [this](const Slot& a, const Slot& b) {
            if (a.hi != b.hi)
                return a.hi < b.hi;
            if (a.lo != b.lo)
                return a.lo < b.lo;
            return sortkey::less(keyOf(a.row), a.row->text, keyOf(b.row), b.row->text);
        });
        for (const Slot& s : order)
            rows_.push_back(s.row);
    }
    itemsValid_ = false;
    endResetModel();
}

bool ListBoxModel::containsIgnoringCase(const QString& text) const
{
    // Counts all rows once; after that countLowered() keeps the numbers right until setAll() drops
    // them.
    if (!loweredValid_) {
        lowered_.clear();
        lowered_.reserve(count());
        for (const Row* r : rows_)
            ++lowered_[r->text.toLower()];
        loweredValid_ = true;
    }
    return lowered_.contains(text.toLower());
}

ListBox::ListBox(bool sorted, QWidget* parent)
    : QListView(parent), model_(new ListBoxModel(sorted, this))
{
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The click follows the selection, not the current index: a mouse press moves the
    // current index before it selects, and the handler must see the new selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection&) {
                // Losing the selection raises no click, and neither does a change made while the
                // quiet counter is up.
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
    return index >= 0 && index < count() ? model_->at(index) : QString();
}

int ListBox::listIndex() const
{
    // In a single-selection list the selected item is normally the current one.
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    // The current item can lack the selection, as during a mouse press, so the selected rows are
    // asked next. No selection gives -1, for which item() returns an empty text.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString ListBox::text() const
{
    return item(listIndex());
}

void ListBox::selectQuietly(int index)
{
    // A counter and not a flag, because calls nest: setItems() raises it to 1, this raises it to 2
    // and leaves it at 1 for the rest of setItems().
    ++quiet_;
    if (index >= 0 && index < count()) {
        const QModelIndex i = model_->index(index);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        scrollTo(i);
    } else {
        // An index out of range deselects. The current index is cleared too, so no row stays
        // marked as current.
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    --quiet_;
}

void ListBox::setListIndex(int index)
{
    // Selecting quietly first keeps the signal from raising a second click. Exactly one follows,
    // even for the row already selected or for -1, so the handler must cope with having no
    // selection.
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
    ++quiet_;
    int at;
    // In a batch the text is just appended, without a search for its place. The index returned,
    // and newIndex_, then hold only until endBatch() sorts the rows.
    if (batch_ > 0 && model_->sorted()) {
        at = count();
        model_->insert(at, text);
        ++batchAdds_;
    } else {
        at = model_->add(text);
    }
    --quiet_;
    newIndex_ = at;
    return at;
}

void ListBox::insertItem(int index, const QString& text)
{
    ++quiet_;
    model_->insert(index, text);
    --quiet_;
    // The count already includes the new row. With 3 rows and index 10 the model inserts at 3, the
    // count becomes 4, and the clamp gives 3 as well.
    newIndex_ = std::clamp(index, 0, count() - 1);
}

void ListBox::removeItem(int index)
{
    // Read before the removal, as Qt may move the selection to a neighbour when the current row
    // goes. Removing the selected row must leave nothing selected and raise no click.
    const int selected = listIndex();
    newIndex_ = -1;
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
    ++quiet_;
    model_->setAll(std::move(texts));
    newIndex_ = -1;
    selectQuietly(-1);
    --quiet_;
}

bool ListBox::containsIgnoringCase(const QString& text) const
{
    return model_->containsIgnoringCase(text);
}

void ListBox::beginBatch()
{
    // Batches may nest; only the outermost one resets the tally of additions.
    if (batch_++ == 0)
        batchAdds_ = 0;
}

void ListBox::endBatch()
{
    // The order of the tests matters: an end without a beginning stops before the decrement, an
    // inner end stops after it, and the outermost one sorts only if something was appended.
    if (batch_ == 0 || --batch_ > 0 || batchAdds_ == 0)
        return;
    const int selected = listIndex();
    // Sorting moves rows, so the selection is found again by its text; among equal texts the first
    // is selected.
    const QString selectedText = item(selected);
    ++quiet_;
    model_->setAll(items());
    selectQuietly(selected < 0 ? -1 : int(items().indexOf(selectedText)));
    --quiet_;
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    // A press on empty space or a Ctrl-click would deselect in Qt's own handling. Both are turned
    // into no change, so the user can move the selection but not remove it.
    const QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter ends here and does not reach the view, while Delete below is reported and then
        // also handled by the view.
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
    // A press that changes the selection has raised its click through the signal by the time the
    // base class returns. With row 2 selected, a press on 3 is reported that way, and a press on
    // 2, which changes nothing, is reported below.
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
    // Reported wherever the pointer is, over an item or not; the handler works from the selection.
    if (event->button() == Qt::RightButton && onMouseUp)
        onMouseUp(2);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Determined before the base class handles the event, so the answer concerns the list as it
    // was when the user clicked.
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    QListView::mouseDoubleClickEvent(event);
    if (onItem && event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}
