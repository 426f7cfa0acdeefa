#include "mainwindow/listbox.h"

#include "text/sortkey.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <numeric>

ListBoxModel::ListBoxModel(bool sorted, QObject* parent)
    : QAbstractListModel(parent), sorted_(sorted)
{
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return items_.at(index.row());
    return {};
}

int ListBoxModel::sortedPlace(const QString& key, const QString& text) const
{
    int lo = pinned_, hi = int(items_.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (sortkey::less(keys_.at(mid), items_.at(mid), key, text))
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
    int at = int(items_.size());
    QString key;
    if (sorted_) {
        key = sortkey::make(text);
        at = sortedPlace(key, text);
    }
    beginInsertRows(QModelIndex(), at, at);
    items_.insert(at, text);
    if (sorted_)
        keys_.insert(at, key);
    endInsertRows();
    countLowered(text, 1);
    return at;
}

void ListBoxModel::insert(int at, const QString& text)
{
    at = std::clamp(at, 0, int(items_.size()));
    beginInsertRows(QModelIndex(), at, at);
    items_.insert(at, text);
    if (sorted_) {
        keys_.insert(at, sortkey::make(text));
        if (at <= pinned_)
            ++pinned_;
    }
    endInsertRows();
    countLowered(text, 1);
}

void ListBoxModel::remove(int row)
{
    if (row < 0 || row >= items_.size())
        return;
    const QString text = items_.at(row);
    beginRemoveRows(QModelIndex(), row, row);
    items_.removeAt(row);
    if (sorted_) {
        keys_.removeAt(row);
        if (row < pinned_)
            --pinned_;
    }
    endRemoveRows();
    countLowered(text, -1);
}

void ListBoxModel::setText(int row, const QString& text)
{
    if (row < 0 || row >= items_.size())
        return;
    countLowered(items_.at(row), -1);
    items_[row] = text;
    if (sorted_)
        keys_[row] = sortkey::make(text);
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
    keys_.clear();
    if (sorted_) {
        const qsizetype n = texts.size();
        QStringList keys;
        keys.reserve(n);
        for (const QString& t : texts)
            keys.append(sortkey::make(t));
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return sortkey::less(keys.at(a), texts.at(a), keys.at(b), texts.at(b));
        });
        items_.clear();
        items_.reserve(n);
        keys_.reserve(n);
        for (int i : order) {
            items_.append(std::move(texts[i]));
            keys_.append(std::move(keys[i]));
        }
    } else {
        items_ = std::move(texts);
    }
    endResetModel();
}

bool ListBoxModel::containsIgnoringCase(const QString& text) const
{
    if (!loweredValid_) {
        lowered_.clear();
        lowered_.reserve(items_.size());
        for (const QString& t : items_)
            ++lowered_[t.toLower()];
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
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (quiet_ == 0 && current.isValid())
                    raiseClick();
            });
}

int ListBox::count() const
{
    return int(model_->items().size());
}

QString ListBox::item(int index) const
{
    return index >= 0 && index < count() ? model_->items().at(index) : QString();
}

int ListBox::listIndex() const
{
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
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    --quiet_;
}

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
    ++quiet_;
    int at;
    if (batch_ > 0 && model_->sorted()) {
        at = count();
        model_->insert(at, text);
        ++batchAdds_;
    } else {
        at = model_->add(text);
    }
    --quiet_;
    return at;
}

void ListBox::insertItem(int index, const QString& text)
{
    ++quiet_;
    model_->insert(index, text);
    --quiet_;
}

void ListBox::removeItem(int index)
{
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
    ++quiet_;
    model_->setAll(std::move(texts));
    selectQuietly(-1);
    --quiet_;
}

bool ListBox::containsIgnoringCase(const QString& text) const
{
    return model_->containsIgnoringCase(text);
}

void ListBox::beginBatch()
{
    if (batch_++ == 0)
        batchAdds_ = 0;
}

void ListBox::endBatch()
{
    if (batch_ == 0 || --batch_ > 0 || batchAdds_ == 0)
        return;
    const int selected = listIndex();
    const QString selectedText = item(selected);
    ++quiet_;
    model_->setAll(items());
    selectQuietly(selected < 0 ? -1 : int(items().indexOf(selectedText)));
    --quiet_;
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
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
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    QListView::mouseDoubleClickEvent(event);
    if (onItem && event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}
