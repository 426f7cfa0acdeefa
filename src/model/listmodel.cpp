/*
 * Keeps the display order as pointers into a pool of row records, with the sort keys of a sorted
 * list in one shared byte buffer. A single change updates that order, tells the views and looks
 * after two caches: the item list is marked stale and rebuilt on demand, while the lower-cased
 * counts are adjusted in place once they exist. Filling a sorted list, or ending a batch that
 * added to it, sorts all rows at once. Pool records and keys are freed only when the list is
 * filled again.
 */
#include "model/listmodel.h"

#include "text/sortkey.h"

#include <algorithm>

ListBoxModel::ListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), sorted_(sorted)
{
}

void ListBoxModel::clearRows()
{
    // rows_ points into pool_ and the keys are offsets into arena_, so these are emptied together;
    // clearing the pool alone would leave dangling pointers.
    rows_.clear();
    pool_.clear();
    arena_.clear();
}

ListBoxModel::KeyRef ListBoxModel::addKey(const QString& text)
{
    // The key starts at the old end of the buffer. An offset is kept, not a pointer, because
    // growing the arena can move its bytes.
    const qsizetype offset = arena_.size();
    return KeyRef{offset, sortkey::appendTo(arena_, text)};
}

ListBoxModel::Row* ListBoxModel::newRow(QString text)
{
    pool_.push_back(Row{std::move(text), KeyRef{}});
    Row* r = &pool_.back();
    // The key is made from r->text because the parameter has already been moved from.
    if (sorted_)
        r->key = addKey(r->text);
    return r;
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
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
    // A text of 1500 characters is displayed as its first 1000 and an ellipsis; EditRole still
    // gives it whole.
    if (role == Qt::DisplayRole && text.size() > kShownLength)
        return QString(text.left(kShownLength) + QChar(0x2026));
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    return {};
}

const QStringList& ListBoxModel::items() const
{
    if (!itemsValid_) {
        items_.clear();
        items_.reserve(count());
        for (const Row* r : rows_)
            items_.append(r->text);
        itemsValid_ = true;
    }
    return items_;
}

// Binary search below the pinned rows for the first row that does not sort before text, so an
// equal text goes in front of those already there: adding b to a, b, c gives 1.
int ListBoxModel::sortedPlace(QByteArrayView key, const QString& text) const
{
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
    // Before the table is built there is nothing to adjust: the first lookup counts all rows as
    // they are then.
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
    // A count that reaches zero is erased, since the lookup only asks whether the text is present.
    if (*it <= 0)
        lowered_.erase(it);
}

int ListBoxModel::add(const QString& text)
{
    // The row returned here holds only until the outermost endBatch() sorts the list.
    if (batch_ > 0 && sorted_) {
        ++batchAdds_;
        const int end = count();
        insert(end, text);
        return end;
    }
    Row* row = newRow(text);
    const int at = sorted_ ? sortedPlace(keyOf(row), text) : count();
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, row);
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
    // With two pinned rows, an insert at 0, 1 or 2 makes three, and later adds search from row 3
    // on.
    if (sorted_ && at <= pinned_)
        ++pinned_;
    endInsertRows();
    countLowered(text, 1);
}

void ListBoxModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    // The record stays in pool_ after its pointer is erased, so its text can still be counted out
    // at the end.
    Row* r = rows_[size_t(row)];
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    itemsValid_ = false;
    if (sorted_ && row < pinned_)
        --pinned_;
    endRemoveRows();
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
        for (QString& t : texts)
            rows_.push_back(newRow(std::move(t)));
        sortRows();
    }
    itemsValid_ = false;
    endResetModel();
}

void ListBoxModel::sortRows()
{
    // Sorted once, by a radix pass on the first bytes of the keys held beside the rows;
    // rows whose first bytes agree go on with their next bytes, and small groups are
    // ordered by their whole keys and texts.
    std::vector<sortkey::Prefixed<Row*>> order;
    order.reserve(rows_.size());
    for (Row* r : rows_)
        order.push_back({sortkey::prefixOf(keyOf(r)), r});
    sortkey::sortPrefixed(
        order, [this](const Row* r) { return keyOf(r); },
        [](const Row* a, const Row* b) { return a->text.compare(b->text) < 0; });
    for (size_t i = 0; i < order.size(); ++i)
        rows_[i] = order[i].item;
    // The pinned rows were sorted in with the others, so the whole list is searchable again.
    pinned_ = 0;
}

void ListBoxModel::beginBatch()
{
    if (batch_++ == 0)
        batchAdds_ = 0;
}

void ListBoxModel::endBatch()
{
    // An inner end, an end without a begin, or a batch without sorted adds does nothing; in the
    // last case pinned rows keep their places.
    if (batch_ == 0 || --batch_ > 0 || batchAdds_ == 0)
        return;
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<const Row*> held;
    held.reserve(size_t(before.size()));
    // The row pointers are noted before sorting, as they identify the items once the row numbers
    // have changed.
    for (const QModelIndex& i : before)
        held.push_back(i.isValid() && i.row() < count() ? rows_[size_t(i.row())] : nullptr);
    sortRows();
    itemsValid_ = false;
    if (!before.isEmpty()) {
        QHash<const Row*, int> place;
        // Only rows with a persistent index enter the table, so one pass over the sorted list
        // finds their new places without hashing every row.
        for (const Row* r : held)
            if (r)
                place.insert(r, -1);
        for (int i = 0; i < count(); ++i)
            if (auto it = place.find(rows_[size_t(i)]); it != place.end())
                *it = i;
        QModelIndexList after;
        after.reserve(before.size());
        for (const Row* r : held)
            after.append(r ? index(place.value(r)) : QModelIndex());
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged();
}

bool ListBoxModel::containsIgnoringCase(const QString& text) const
{
    if (!loweredValid_) {
        lowered_.clear();
        lowered_.reserve(count());
        // Counts, not a plain set: with "Abc" and "ABC" the entry is 2, and removing one still
        // leaves the other to be found.
        for (const Row* r : rows_)
            ++lowered_[r->text.toLower()];
        loweredValid_ = true;
    }
    return lowered_.contains(text.toLower());
}
