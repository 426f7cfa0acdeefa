#pragma once
#include "text/linebytes.h"
#include "text/sortkey.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <deque>
#include <vector>

// An ordered list of texts, shown by a ListBox: the items in display order. Each item's
// text stays where it was stored and the order is a vector of references to the texts,
// so that putting an item at its place moves references, not texts: a run of adds into
// a long list stays close to linear. A list filled from a list file keeps its texts as
// the file's bytes, decoded only when an item is read or shown: a million entries are
// sorted and shown without a million strings.
class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(bool sorted, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    bool sorted() const { return sorted_; }
    int count() const { return int(rows_.size()); }
    QString at(int row) const { return textOf(rows_[size_t(row)]); }
    // All items in display order; made on first use after a change.
    const QStringList& items() const;
    int add(const QString& text);
    void insert(int at, const QString& text);
    void remove(int row);
    void setText(int row, const QString& text);
    void setAll(QStringList texts);
    // The same from Windows-1252 bytes, a text a line.
    void setAllBytes(LineBytes lines);
    // Empties the list and gives back the memory of the bytes it was filled from, for
    // the next setAllBytes: a list of a million entries selected again takes no fresh
    // memory, which is slow to touch the first time.
    LineBytes takeBytes();
    // True when an item equals text exactly.
    bool contains(const QString& text) const;
    bool containsIgnoringCase(const QString& text) const;
    // While a batch lasts, items added to a sorted list go to its end; when it ends the
    // list is sorted once (items put at the top by insert() go to their places too) and
    // the persistent indexes, a view's selection among them, follow their items. A run
    // of n adds then costs n log n instead of n times the length of the list. The views
    // hear of the added rows once, when the batch ends, in one range; until then
    // rowCount() leaves them out while count() and at() include them. Batches nest; the
    // outermost end sorts.
    void beginBatch();
    void endBatch();

private:
    // A row: a text held as bytes, or the address of a text held as a QString (whose
    // lowest two bits are 0). A text held as bytes is found from the row alone, its
    // place in the bytes and its length packed into the row, so that sorting reads no
    // table of where the lines start; a line too long for that (a damaged file) keeps
    // its index into the lines instead.
    struct Row {
        quintptr v = 0;
        static constexpr int kLengthBits = 24;
        static constexpr quintptr kMaxLength = (quintptr(1) << kLengthBits) - 1;
        static constexpr quintptr kMaxOffset = (quintptr(1) << (63 - kLengthBits)) - 1;
        static Row ofBytes(const LineBytes& lines, qsizetype i)
        {
            const quintptr from = quintptr(lines.starts[size_t(i)]);
            const quintptr length = quintptr(lines.starts[size_t(i) + 1]) - from;
            if (length <= kMaxLength && from <= kMaxOffset)
                return {(from << (kLengthBits + 1)) | (length << 1) | 1};
            return {(quintptr(i) << 2) | 2};
        }
        static Row ofText(QString* t) { return {reinterpret_cast<quintptr>(t)}; }
        bool isBytes() const { return v & 3; }
        QString* text() const { return reinterpret_cast<QString*>(v); }
        QByteArrayView bytesIn(const LineBytes& lines) const
        {
            if (v & 1)
                return QByteArrayView(lines.bytes.data() + (v >> (kLengthBits + 1)),
                                      qsizetype((v >> 1) & kMaxLength));
            return lines.at(qsizetype(v >> 2));
        }
    };
    QString textOf(Row r) const;
    QByteArrayView bytesOf(Row r) const { return r.bytesIn(filledBytes_); }
    sortkey::Text keyTextOf(Row r) const
    {
        return r.isBytes() ? sortkey::Text::fromCp1252(bytesOf(r)) : sortkey::Text(*r.text());
    }
    Row newRow(QString text);
    int sortedPlace(const QString& text) const;
    void countLowered(const QString& text, int delta) const;
    void clearRows();
    // Fills the list anew: fill() puts the texts in filled_ or filledBytes_ and returns
    // their number.
    template <typename Fill> void refill(const Fill& fill);
    Row rowOfFilled(qsizetype i);
    // Sorts rows_ by the texts' keys (a sorted list only).
    void sortRows();

    bool sorted_;
    // The rows in display order. The texts themselves live in filled_ or filledBytes_
    // (those of the last setAll, kept as they came) and added_ (those added or changed
    // since), whose elements never move; a removed row stays there until the list is
    // filled again. Rows keep no sort keys: the keys are read from the texts where they
    // are compared.
    std::vector<Row> rows_;
    QStringList filled_;
    LineBytes filledBytes_;
    std::deque<QString> added_;
    // The rows with their key prefixes while they are sorted, and the room they are
    // sorted into; kept for the next sort.
    std::vector<sortkey::LongPrefixed<Row>> sorting_;
    std::vector<sortkey::LongPrefixed<Row>> sortSpare_;
    int pinned_ = 0;                      // items put at the top by insert(); they stay there until setAll
    mutable QHash<QString, int> lowered_; // lower-cased items, built on first use
    mutable bool loweredValid_ = false;
    mutable QStringList items_; // items(), made on first use
    mutable bool itemsValid_ = true;
    int batch_ = 0;
    int batchAdds_ = 0;
    // Rows at the end that a batch added and the views have not been told of yet; the
    // views see told() rows until the batch ends.
    int untold_ = 0;
    int told() const { return count() - untold_; }
};
