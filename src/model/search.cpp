// The search of the current folder's lists for a piece of a description or link.
#include "model/linkmodel.h"

#include "text/cp1252.h"
#include "text/loweredsearch.h"
#include "text/pairreader.h"
#include "text/sortkey.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <type_traits>
#include <vector>

// How the search works
//
// The search shows each entry the way a user would: it selects the list, which loads
// the entry list, then selects entry after entry, each of which the show routine looks
// up in the list file, and it tests the two fields for the search text. Doing that
// literally reads a whole list file once per entry. Instead, each list visited is read
// once, and the same sequence of visits is worked out from its bytes: the entries in
// the order of the sorted entry list, what the show routine leaves in the fields for
// each of them (the first pair in file order with that description; for a description
// that only stands on the file's last, unpaired line, its error and unchanged fields),
// and the hit test on the lower-cased fields. When neither the file nor the fields left
// from before hold the search text, no entry of the list can be a hit, and only its
// last few entries in that order matter: such a list is read in one pass that keeps
// just those, without the places of all its lines or a sort. Only where the search
// stops are the real list and entry selected, so the main window ends in exactly the
// state, and shows exactly the messages, that the entry-by-entry walk would give.
namespace {

using loweredsearch::containsLowered;

// The two entry fields as the search has left them.
struct Fields {
    QString description;
    QString link;
    bool hit = false; // the search text occurs in one of them
};

// One unit of a sort key, whether keys are made of characters or of bytes.
template <typename Unit> char16_t keyUnit(Unit u)
{
    if constexpr (std::is_same_v<Unit, QChar>)
        return u.unicode();
    else
        return uchar(u);
}

// What the search needs of each byte of a list file.
struct ByteTables {
    struct Key {
        std::array<char16_t, 4> units{};
        int size = 0;
    };
    std::array<Key, 256> key{}; // its part of a sort key
    ByteTables()
    {
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252::decodeByte(uchar(b));
            // A text's sort key is the keys of its characters one after the other.
            const auto k = sortkey::make(QString(c));
            Key& to = key[size_t(b)];
            to.size = int(std::min<qsizetype>(k.size(), qsizetype(to.units.size())));
            Q_ASSERT(to.size > 0);
            for (int i = 0; i < to.size; ++i)
                to.units[size_t(i)] = keyUnit(k[i]);
        }
    }
};

const ByteTables& tables()
{
    static const ByteTables t;
    return t;
}

// The entry list's order, on list-file bytes, as the entry list sorts them.
bool sortsBefore(QByteArrayView a, QByteArrayView b)
{
    return sortkey::less(sortkey::Text::fromCp1252(a), sortkey::Text::fromCp1252(b));
}

struct Span {
    qsizetype pos;
    qsizetype size;
};

// The places of a list file's lines. The lists of one search share one, since fresh
// memory is slow to touch the first time.
struct Lines {
    std::vector<Span> descriptions;
    std::vector<Span> links;
};

// The fields after the show routine has shown the pair of description d and link l
// (list-file bytes). The fields hold texts of any length whole.
Fields shownPair(QByteArrayView d, QByteArrayView l, const std::optional<QByteArray>& needle)
{
    return Fields{cp1252::decode(d), cp1252::decode(l),
                  needle && (containsLowered(d, *needle) || containsLowered(l, *needle))};
}

// One list file, read once, with the places of all its lines: for a list the search
// visits entry by entry.
class ListScan {
public:
    ListScan(QByteArray bytes, Lines& lines)
        : bytes_(std::move(bytes)), descriptions_(lines.descriptions), links_(lines.links)
    {
        descriptions_.clear();
        links_.clear();
        for (PairReader reader(bytes_); !reader.atEnd();) {
            const PairReader::Pair p = reader.next();
            descriptions_.push_back({p.firstPos, p.first.size()});
            if (p.complete) // else a description without its link line
                links_.push_back({p.secondPos, p.second.size()});
        }
    }

    // The entries of the entry list: every description line, the unpaired last one too.
    int count() const { return int(descriptions_.size()); }

    // Puts the entries in the entry list's order, the order they are visited in.
    void sort()
    {
        order_.resize(descriptions_.size());
        std::iota(order_.begin(), order_.end(), 0);
        std::sort(order_.begin(), order_.end(),
                  [&](int a, int b) { return sortsBefore(description(a), description(b)); });
        // The first pair of each description, in file order.
        firstPair_.clear();
        firstPair_.reserve(qsizetype(links_.size()));
        for (int p = int(links_.size()) - 1; p >= 0; --p)
            firstPair_.insert(description(p), p);
    }
    // The entry at place j of the entry list (after sort()).
    int at(int j) const { return order_[size_t(j)]; }

    // The pair the show routine finds for entry k (after sort()): the first pair in file
    // order with that description. Nothing when the show routine reaches the unpaired
    // last line first, which it reports as an error.
    std::optional<int> pairOf(int k) const
    {
        const auto it = firstPair_.constFind(description(k));
        return it == firstPair_.constEnd() ? std::nullopt : std::optional<int>(*it);
    }

    // The fields after the show routine has shown pair p.
    Fields shown(int p, const std::optional<QByteArray>& needle) const
    {
        const Span& d = descriptions_[size_t(p)];
        const Span& l = links_[size_t(p)];
        const QByteArrayView all(bytes_);
        return shownPair(all.sliced(d.pos, d.size), all.sliced(l.pos, l.size), needle);
    }

private:
    QByteArrayView description(int k) const
    {
        const Span& s = descriptions_[size_t(k)];
        return QByteArrayView(bytes_).sliced(s.pos, s.size);
    }

    QByteArray bytes_;
    std::vector<Span>& descriptions_;
    std::vector<Span>& links_;
    std::vector<int> order_;
    QHash<QByteArrayView, int> firstPair_;
};

// What the search needs of a list none of whose entries can be a hit: its last few
// entries in the entry list's order, each with the pair the show routine finds for it,
// and its unpaired last line. One pass over the lines that keeps only those few entries;
// a second pass, up to the first match, only for an unpaired last line that is not
// among them.
class ListTail {
public:
    struct Entry {
        int index = 0; // its place among the description lines
        Span description;
        // The link of the first pair in file order with this description; nothing when
        // only the unpaired last line has it.
        std::optional<Span> link;
    };

    ListTail(QByteArrayView bytes, size_t wanted) : bytes_(bytes)
    {
        const ByteTables& t = tables();
        last_.reserve(wanted + 1);
        bool lastComplete = true;
        Span lastDescription{0, 0};
        // Once enough are kept: the first unit of the sort key of the last one kept. A
        // text whose key starts lower sorts before it, and most texts are told apart
        // there. -1 while there is no such unit.
        int keptFirst = -1;
        for (PairReader reader(bytes); !reader.atEnd(); ++count_) {
            const PairReader::Pair p = reader.next();
            const QByteArrayView d = p.first;
            lastComplete = p.complete;
            lastDescription = {p.firstPos, d.size()};
            if (keptFirst >= 0 && !d.isEmpty() && t.key[uchar(d[0])].units[0] < keptFirst)
                continue;
            if (last_.size() == wanted && !sortsBefore(text(last_.back().description), d))
                continue;
            // Entries of the same text stay in file order, the first nearest the front:
            // among them the first that comes, the first pair in file order, is the last
            // to be pushed out, so the kept ones of a text always include its first.
            size_t place = 0;
            while (place < last_.size() && !sortsBefore(text(last_[place].description), d))
                ++place;
            Entry e{count_, lastDescription, std::nullopt};
            if (place > 0 && text(last_[place - 1].description) == d)
                e.link = last_[place - 1].link;
            else if (p.complete)
                e.link = Span{p.secondPos, p.second.size()};
            last_.insert(last_.begin() + qsizetype(place), e);
            if (last_.size() > wanted)
                last_.pop_back();
            if (last_.size() == wanted) {
                const QByteArrayView kept = text(last_.back().description);
                keptFirst = kept.isEmpty() ? -1 : t.key[uchar(kept[0])].units[0];
            }
        }
        if (lastComplete)
            return;
        // The unpaired last line: the show routine cannot find it unless a pair has its text.
        for (const Entry& e : last_)
            if (e.index == count_ - 1) {
                unfound_ = !e.link;
                return;
            }
        const QByteArrayView lastLine = text(lastDescription);
        unfound_ = true;
        for (PairReader reader(bytes); !reader.atEnd();) {
            const PairReader::Pair p = reader.next();
            if (p.complete && p.first == lastLine) {
                unfound_ = false;
                return;
            }
        }
    }

    // The entries of the entry list: every description line, the unpaired last one too.
    int count() const { return count_; }
    // The last few entries of the entry list, the very last first.
    const std::vector<Entry>& last() const { return last_; }
    // True when the unpaired last line is the one entry the show routine cannot find.
    bool unfound() const { return unfound_; }

    QByteArrayView text(const Span& s) const { return bytes_.sliced(s.pos, s.size); }

private:
    QByteArrayView bytes_;
    int count_ = 0;
    std::vector<Entry> last_;
    bool unfound_ = false;
};

// The walk over the lists: the fields as the visits leave them, and where the walk
// stops, which the real selection repeats.
struct Walk {
    Walk(SearchOutcome& o, const std::optional<QByteArray>& n, Fields shown)
        : out(o), needle(n), fields(std::move(shown))
    {
    }

    SearchOutcome& out;
    const std::optional<QByteArray>& needle;
    Fields fields;
    bool hit = false;
    int finalList = -1;
    int finalEntry = -1; // the last visit
    Fields beforeFinal;  // the fields just before that visit

    void reportUnpaired()
    {
        out.steps.append({SearchOutcome::Step::Error, -1, store::Error::pastEndOfFile()});
    }

    // A list none of whose entries can be a hit: what counts is the fields the show
    // routine leaves and its error for an unpaired last line, at most one.
    void skim(const ListTail& list, int i, bool lastList)
    {
        const std::vector<ListTail::Entry>& tail = list.last();
        // The fields after the last of the tail's visits that found its pair.
        auto lastShown = [&](size_t from) -> std::optional<Fields> {
            for (size_t t = from; t < tail.size(); ++t)
                if (const std::optional<Span>& l = tail[t].link)
                    return shownPair(list.text(tail[t].description), list.text(*l), needle);
            return std::nullopt;
        };
        const bool unfoundIsFinal = lastList && list.unfound() && tail[0].index == list.count() - 1;
        if (list.unfound() && !unfoundIsFinal)
            reportUnpaired();
        if (lastList) {
            finalList = i;
            finalEntry = list.count() - 1;
            beforeFinal = lastShown(1).value_or(fields);
        } else {
            fields = lastShown(0).value_or(fields);
        }
    }

    // Visits the entries from start in the entry list's order until a hit, or to the
    // end of the last list.
    void visit(ListScan& list, int i, int start, bool lastList)
    {
        list.sort();
        const int n = list.count();
        for (int j = start; j < n; ++j) {
            const Fields before = fields;
            const std::optional<int> p = list.pairOf(list.at(j));
            if (p)
                fields = list.shown(*p, needle);
            hit = fields.hit;
            if (hit || (lastList && j == n - 1)) {
                finalList = i;
                finalEntry = j;
                beforeFinal = before;
                return;
            }
            if (!p)
                reportUnpaired();
        }
    }
};

} // namespace

SearchOutcome LinkModel::search(const SearchRequest& request)
{
    SearchOutcome out;
    const int lists = lists_.count();
    if (lists == 0)
        return out;
    int s = 0;
    int e = 0;
    if (!request.fromStart) {
        s = request.list;
        e = request.entry + 1;
        if (s < 0) {
            s = 0;
            e = 0;
        }
        // Past the last entry of the folder there is nothing to visit: the main window
        // keeps its list and its selected entry.
        if (s == lists - 1 && e >= entries_.count())
            return out;
    }
    out.ran = true;
    const QString needle = request.text.toLower();
    // The search text as list-file bytes; a text the code page cannot hold occurs in no
    // list file.
    const std::optional<QByteArray> needleBytes =
        cp1252::canEncode(needle) ? std::optional<QByteArray>(cp1252::encode(needle)) : std::nullopt;
    Walk walk(out, needleBytes, Fields{request.fields.description, request.fields.link, false});
    walk.fields.hit =
        walk.fields.description.toLower().contains(needle) || walk.fields.link.toLower().contains(needle);
    walk.finalList = lists - 1;
    Lines lines;

    for (int i = s; i < lists && !walk.hit; ++i) {
        const bool lastList = i == lists - 1;
        QByteArray bytes;
        if (store::readFile(listPath(lists_.at(i)), bytes).failed()) {
            // Loading the list reports the failure; the search goes on with it empty. The
            // last list is loaded for real at the end.
            if (!lastList)
                out.steps.append({SearchOutcome::Step::SelectList, i, {}});
            continue;
        }
        const int start = i == s ? e : 0;
        // A list whose bytes do not hold the text is read without the places of its
        // lines: no field the show routine fills from it can hold the text.
        if (start == 0 && !walk.fields.hit && !(needleBytes && containsLowered(bytes, *needleBytes))) {
            if (bytes.isEmpty()) // no entries
                continue;
            out.visited = true;
            walk.skim(ListTail(bytes, 3), i, lastList);
            continue;
        }
        ListScan list(std::move(bytes), lines);
        if (start >= list.count())
            continue;
        out.visited = true;
        walk.visit(list, i, start, lastList);
    }

    // Where the search stopped, as the user would have seen it.
    const Fields& shownBefore = walk.finalEntry >= 0 ? walk.beforeFinal : walk.fields;
    out.fields = {shownBefore.description, shownBefore.link};
    out.list = walk.finalList;
    out.entry = walk.finalEntry;
    out.hit = walk.hit;
    return out;
}
