#include "model/listboxmodel.h"

#include "store/nativename.h"
#include "text/cp1252.h"
#include "text/sortkey.h"

#include <algorithm>
#include <utility>

namespace {

// The lower case of U+0000..U+00FF, as QChar::toLower gives it: A-Z and À-Þ (but for
// the sign ×) move up by 0x20, every other one stays.
constexpr char16_t latin1Lower(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? char16_t(c + 0x20) : c;
}

// The text in lower case, as QString::toLower gives it; a text of Latin-1 characters is
// folded here, and one without capitals comes back as it is, without a copy.
QString lowered(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype first = -1; // the first capital
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c > 0xFF)
            return text.toLower();
        if (first < 0 && latin1Lower(c) != c)
            first = i;
    }
    if (first < 0)
        return text;
    QString out = text;
    char16_t* q = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = first; i < n; ++i)
        q[i] = latin1Lower(q[i]);
    return out;
}

} // namespace

ListBoxModel::ListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), sorted_(sorted)
{
}

void ListBoxModel::clearRows()
{
    rows_.clear();
    filled_.clear();
    filledBytes_.clear();
    added_.clear();
}

ListBoxModel::Row ListBoxModel::newRow(QString text)
{
    added_.push_back(std::move(text));
    return Row::ofText(&added_.back());
}

QString ListBoxModel::textOf(Row r) const
{
    return r.isBytes() ? cp1252::decode(bytesOf(r)) : *r.text();
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : told();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Row r = rows_[size_t(index.row())];
    // Laying out one line of megabytes (a damaged list file) would hold the window for
    // minutes; no list box is wide enough to show more than the start of a long item,
    // so only the start is shown (and decoded). items() and text() keep the whole text.
    constexpr qsizetype kShownLength = 1000;
    if (role == Qt::DisplayRole) {
        if (r.isBytes()) {
            const QByteArrayView bytes = bytesOf(r);
            if (bytes.size() > kShownLength)
                return QString(cp1252::decode(bytes.first(kShownLength)) + QChar(0x2026));
        } else if (r.text()->size() > kShownLength) {
            return QString(store::shownName(r.text()->left(kShownLength)) + QChar(0x2026));
        } else {
            // A folder or list named in bytes that are not UTF-8.
            return store::shownName(*r.text());
        }
    }
    return textOf(r);
}

const QStringList& ListBoxModel::items() const
{
    if (!itemsValid_) {
        items_.clear();
        items_.reserve(count());
        for (const Row r : rows_)
            items_.append(textOf(r));
        itemsValid_ = true;
    }
    return items_;
}

int ListBoxModel::sortedPlace(const QString& text) const
{
    int lo = pinned_, hi = count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (sortkey::less(keyTextOf(rows_[size_t(mid)]), text))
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
    const QString l = lowered(text);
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
    const Row row = newRow(text);
    const int at = sorted_ ? sortedPlace(text) : count();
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
    const Row row = newRow(text);
    // A row behind those the views know of, added in a batch, is told of when the batch
    // ends, in one range with the rest, instead of one insertion each.
    const bool tell = !(batch_ > 0 && sorted_ && at >= told());
    if (tell)
        beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, row);
    itemsValid_ = false;
    if (sorted_ && at <= pinned_)
        ++pinned_;
    if (tell)
        endInsertRows();
    else
        ++untold_;
    countLowered(text, 1);
}

void ListBoxModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    const Row r = rows_[size_t(row)];
    // The views never heard of a row a batch has not told them of yet.
    const bool tell = row < told();
    if (tell)
        beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    itemsValid_ = false;
    if (sorted_ && row < pinned_)
        --pinned_;
    if (tell)
        endRemoveRows();
    else
        --untold_;
    if (loweredValid_)
        countLowered(textOf(r), -1);
}

void ListBoxModel::setText(int row, const QString& text)
{
    if (row < 0 || row >= count())
        return;
    Row& r = rows_[size_t(row)];
    if (loweredValid_)
        countLowered(textOf(r), -1);
    // A text held as bytes is replaced by one of its own.
    if (r.isBytes())
        r = newRow(text);
    else
        *r.text() = text;
    itemsValid_ = false;
    countLowered(text, 1);
    if (row >= told())
        return;
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
}

template <typename Fill> void ListBoxModel::refill(const Fill& fill)
{
    beginResetModel();
    pinned_ = 0;
    untold_ = 0;
    lowered_.clear();
    loweredValid_ = false;
    clearRows();
    const qsizetype n = fill();
    rows_.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        rows_[size_t(i)] = rowOfFilled(i);
    if (sorted_)
        sortRows();
    itemsValid_ = false;
    endResetModel();
}

ListBoxModel::Row ListBoxModel::rowOfFilled(qsizetype i)
{
    return filled_.isEmpty() ? Row::ofBytes(filledBytes_, i) : Row::ofText(filled_.data() + i);
}

void ListBoxModel::setAll(QStringList texts)
{
    // The texts stay in the list they came in; its elements are not moved again, as
    // nothing adds to it or copies it.
    refill([&] {
        filled_ = std::move(texts);
        return filled_.size();
    });
}

void ListBoxModel::setAllBytes(LineBytes lines)
{
    refill([&] {
        filledBytes_ = std::move(lines);
        return filledBytes_.count();
    });
}

LineBytes ListBoxModel::takeBytes()
{
    LineBytes lines = std::exchange(filledBytes_, LineBytes());
    setAll({});
    lines.clear();
    return lines;
}

void ListBoxModel::sortRows()
{
    // Sorted once, by a radix pass on the first bytes of the texts' keys, held beside
    // the rows while they are sorted; rows whose first bytes agree go on with their
    // next bytes, and small groups are ordered by their whole keys and texts.
    std::vector<sortkey::LongPrefixed<Row>>& order = sorting_;
    order.resize(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        order[i] = sortkey::longPrefixed(keyTextOf(rows_[i]), rows_[i]);
    sortkey::sortPrefixedMany(
        order, sortSpare_, [this](Row r) { return keyTextOf(r); },
        [this](Row a, Row b) { return sortkey::compareTexts(keyTextOf(a), keyTextOf(b)) < 0; });
    for (size_t i = 0; i < order.size(); ++i)
        rows_[i] = order[i].item;
    pinned_ = 0;
}

void ListBoxModel::beginBatch()
{
    if (batch_++ == 0)
        batchAdds_ = 0;
}

void ListBoxModel::endBatch()
{
    if (batch_ == 0 || --batch_ > 0)
        return;
    if (untold_ > 0) {
        beginInsertRows(QModelIndex(), told(), count() - 1);
        untold_ = 0;
        endInsertRows();
    }
    if (batchAdds_ == 0)
        return;
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    // A row's reference is its identity; 0 is no row.
    std::vector<quintptr> held;
    held.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        held.push_back(i.isValid() && i.row() < count() ? rows_[size_t(i.row())].v : 0);
    sortRows();
    itemsValid_ = false;
    if (!before.isEmpty()) {
        QHash<quintptr, int> place;
        for (const quintptr r : held)
            if (r)
                place.insert(r, -1);
        for (int i = 0; i < count(); ++i)
            if (auto it = place.find(rows_[size_t(i)].v); it != place.end())
                *it = i;
        QModelIndexList after;
        after.reserve(before.size());
        for (const quintptr r : held)
            after.append(r ? index(place.value(r)) : QModelIndex());
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged();
}

bool ListBoxModel::contains(const QString& text) const
{
    // Decoding is one to one: a text held as bytes equals text exactly when they are
    // text's bytes.
    const bool encodable = cp1252::canEncode(text);
    const QByteArray bytes = encodable ? cp1252::encode(text) : QByteArray();
    return std::any_of(rows_.begin(), rows_.end(), [&](Row r) {
        return r.isBytes() ? encodable && bytesOf(r) == bytes : *r.text() == text;
    });
}

bool ListBoxModel::containsIgnoringCase(const QString& text) const
{
    if (!loweredValid_) {
        lowered_.clear();
        lowered_.reserve(count());
        for (const Row r : rows_)
            ++lowered_[r.isBytes() ? cp1252::decodeLower(bytesOf(r)) : lowered(*r.text())];
        loweredValid_ = true;
    }
    return lowered_.contains(lowered(text));
}
