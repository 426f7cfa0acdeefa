#include "model/listmodel.h"

#include "text/sortkey.h"

#include <algorithm>

ListBoxModel::ListBoxModel(bool sorted, QObject* parent)
    : QAbstractListModel(parent), sorted_(sorted)
{
}

void ListBoxModel::clearRows()
{
    rows_.clear();
    pool_.clear();
    arena_.clear();
}

ListBoxModel::KeyRef ListBoxModel::addKey(const QString& text)
{
    const qsizetype offset = arena_.size();
    return KeyRef{offset, sortkey::appendTo(arena_, text)};
}

ListBoxModel::Row* ListBoxModel::newRow(QString text)
{
    pool_.push_back(Row{std::move(text), KeyRef{}});
    Row* r = &pool_.back();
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
    if (*it <= 0)
        lowered_.erase(it);
}

int ListBoxModel::add(const QString& text)
{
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
    countLowered(r->text, -1);
}

void ListBoxModel::setText(int row, const QString& text)
{
    if (row < 0 || row >= count())
        return;
    Row* r = rows_[size_t(row)];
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
    // The first 16 bytes of each key, held beside the row so that most pairs are
    // decided without touching the keys themselves; equal prefixes fall back to the
    // whole key and the text.
    struct Slot {
        quint64 hi;
        quint64 lo;
        Row* row;
    };
    std::vector<Slot> order;
    order.reserve(rows_.size());
    for (Row* r : rows_) {
        const char* k = arena_.constData() + r->key.offset;
        auto pack = [&](qsizetype from) {
            quint64 v = 0;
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
    for (size_t i = 0; i < order.size(); ++i)
        rows_[i] = order[i].row;
    pinned_ = 0;
}

void ListBoxModel::beginBatch()
{
    if (batch_++ == 0)
        batchAdds_ = 0;
}

void ListBoxModel::endBatch()
{
    if (batch_ == 0 || --batch_ > 0 || batchAdds_ == 0)
        return;
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<const Row*> held;
    held.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        held.push_back(i.isValid() && i.row() < count() ? rows_[size_t(i.row())] : nullptr);
    sortRows();
    itemsValid_ = false;
    if (!before.isEmpty()) {
        QHash<const Row*, int> place;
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
        for (const Row* r : rows_)
            ++lowered_[r->text.toLower()];
        loweredValid_ = true;
    }
    return lowered_.contains(text.toLower());
}

