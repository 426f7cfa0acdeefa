#include "model/bookmarkimport.h"

#include "model/linkmodel.h"
#include "store/names.h"

#include <QHash>
#include <QSet>

#include <cerrno>

namespace bookmarks {
namespace {

const QString kUnnamed = QStringLiteral("Namnlös");
// A list name's file name ("<name> (12).ini") must stay within the 255 bytes that file
// systems allow for a name.
constexpr qsizetype kMaxNameBytes = 200;

bool isTakenScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ftp") || scheme == QLatin1String("file")
        || scheme == QLatin1String("mailto");
}

// Cuts a text to at most maxBytes of UTF-8 without splitting a character.
QString cutToBytes(const QString& s, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
        const qsizetype n = pair ? 4 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        if (bytes + n > maxBytes)
            return s.left(i);
        bytes += n;
        if (pair)
            ++i;
    }
    return s;
}

// The title with every character that a typed name may not hold turned into a space,
// and then the spaces tidied; an empty title gets a name.
QString withoutRefused(const QString& title)
{
    QString name;
    name.reserve(title.size());
    bool replaced = false;
    for (const QChar c : title) {
        replaced = replaced || store::isRefusedNameCharacter(c);
        name.append(store::isRefusedNameCharacter(c) ? QLatin1Char(' ') : c);
    }
    if (replaced)
        name = name.simplified();
    return name.isEmpty() ? kUnnamed : name;
}

// The links and descriptions of one list, for the duplicate rules.
class ListTarget {
public:
    explicit ListTarget(QList<store::Entry>& out) : out_(out) { }

    void seed(const QList<store::Entry>& entries)
    {
        for (const store::Entry& e : entries) {
            links_.insert(e.link);
            descriptions_.insert(e.description.toLower());
        }
    }

    void add(const Bookmark& b, ImportPlan& plan)
    {
        SkipReason reason{};
        const QString link = linkFor(b, reason);
        if (link.isEmpty()) {
            ++plan.skipped[size_t(reason)];
            return;
        }
        if (links_.contains(link)) {
            ++plan.skipped[size_t(SkipReason::AlreadyInList)];
            return;
        }
        QString description = encodableTitle(cleanTitle(b.title));
        if (description.isEmpty())
            description = link;
        description = freeDescription(description);
        links_.insert(link);
        descriptions_.insert(description.toLower());
        out_.append(store::Entry{description, link});
    }

private:
    // The description, or the first of "description (2)", "(3)"... that the list does
    // not hold in any letter case. Counting goes on from the last number given to the
    // same description, so a thousand equal titles cost no more than a thousand adds.
    QString freeDescription(const QString& description)
    {
        const QString folded = description.toLower();
        if (!descriptions_.contains(folded))
            return description;
        int& next = nextNumber_[folded];
        next = std::max(next, 2);
        for (;; ++next) {
            const QString candidate = description + QStringLiteral(" (%1)").arg(next);
            if (!descriptions_.contains(candidate.toLower())) {
                ++next;
                return candidate;
            }
        }
    }

    QList<store::Entry>& out_;
    QSet<QString> links_;
    QSet<QString> descriptions_; // lower case
    QHash<QString, int> nextNumber_;
};

class Planner {
public:
    Planner(ImportPlan& plan, const QStringList& listNames) : plan_(plan)
    {
        for (const QString& n : listNames)
            names_.insert(n.toCaseFolded());
    }

    void folder(const Folder& f, const QStringList& path)
    {
        if (!f.bookmarks.isEmpty() || f.folders.empty()) {
            ImportedList list;
            ListTarget target(list.entries);
            for (const Bookmark& b : f.bookmarks)
                target.add(b, plan_);
            // A folder whose every bookmark was skipped gives no empty list.
            if (!list.entries.isEmpty() || f.bookmarks.isEmpty()) {
                list.name = freeName(nameFor(path));
                plan_.newLists.append(list);
            }
        }
        for (const Folder& sub : f.folders)
            folder(sub, path + QStringList{sub.title});
    }

private:
    static QString nameFor(const QStringList& path)
    {
        QStringList parts;
        for (const QString& title : path)
            parts.append(withoutRefused(title));
        return acceptableListName(parts.join(QStringLiteral(" - ")));
    }

    QString freeName(const QString& name)
    {
        QString candidate = name;
        for (int n = 2; names_.contains(candidate.toCaseFolded()); ++n)
            candidate = name + QStringLiteral(" (%1)").arg(n);
        names_.insert(candidate.toCaseFolded());
        return candidate;
    }

    ImportPlan& plan_;
    QSet<QString> names_; // case-folded
};

} // namespace

int ImportPlan::skippedTotal() const
{
    int n = 0;
    for (const int s : skipped)
        n += s;
    return n;
}

int ImportPlan::entriesTotal() const
{
    qsizetype n = currentList.size();
    for (const ImportedList& l : newLists)
        n += l.entries.size();
    return int(n);
}

QString linkFor(const Bookmark& bookmark, SkipReason& reason)
{
    const QString address = cleanAddress(bookmark.href);
    const QString scheme = schemeOf(address);
    if (scheme.isEmpty()) {
        reason = SkipReason::NoAddress;
        return QString();
    }
    if (scheme == QLatin1String("javascript")) {
        reason = SkipReason::Bookmarklet;
        return QString();
    }
    if (!isTakenScheme(scheme)) {
        reason = SkipReason::OtherAddress;
        return QString();
    }
    // This program's own form of the link, when the address is what it stands for.
    const QString& own = bookmark.ownLink;
    if (!own.isEmpty() && !own.contains(QLatin1Char('\r')) && !own.contains(QLatin1Char('\n'))
        && addressForBrowser(own) == address)
        return encodableLink(own);
    return encodableLink(address);
}

QString acceptableListName(const QString& title)
{
    QString name = withoutRefused(title);
    // A leading dot would make the list a hidden file, which the folder never lists.
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
        ++dots;
    if (dots > 0)
        name = name.mid(dots).trimmed();
    name = cutToBytes(name, kMaxNameBytes);
    return name.isEmpty() ? kUnnamed : name;
}

ImportPlan plan(const ParseResult& file, const QStringList& listNames,
                const QList<store::Entry>& currentEntries)
{
    const Folder& root = file.root;
    ImportPlan result;
    result.skipped[size_t(SkipReason::CutOff)] = file.lastBookmarkCutOff ? 1 : 0;
    ListTarget current(result.currentList);
    current.seed(currentEntries);
    for (const Bookmark& b : root.bookmarks)
        current.add(b, result);
    Planner planner(result, listNames);
    for (const Folder& f : root.folders)
        planner.folder(f, QStringList{f.title});
    return result;
}

namespace {

// Counts what a batch added; a pair the add routine refused after all (a rule that the
// plan did not foresee) counts as already in the list. The first failure is returned.
store::Error account(const BatchOutcome& batch, ImportOutcome& out)
{
    out.entriesAdded += batch.added;
    if (batch.writeError.failed())
        return batch.writeError;
    for (const AddOutcome& o : batch.reported) {
        if (o.status == AddStatus::Failed)
            return o.error;
        if (o.status == AddStatus::NoList)
            return store::Error::fromErrno(ENOENT);
        ++out.plan.skipped[size_t(SkipReason::AlreadyInList)];
    }
    return {};
}

} // namespace

ImportOutcome importInto(LinkModel& model, const ParseResult& file)
{
    ImportOutcome out;
    // A current list whose file is missing holds nothing; the batch add creates it.
    store::ListContent current;
    (void)store::readEntries(model.currentListPath(), current);
    out.plan = plan(file, model.lists().items(), current.entries);
    if (!out.plan.currentList.isEmpty())
        if ((out.error = account(model.addBatch(out.plan.currentList), out)).failed())
            return out;
    // Each new list goes to the top of the lists: made last to first, they read there
    // in the order of the file.
    for (auto it = out.plan.newLists.rbegin(); it != out.plan.newLists.rend(); ++it) {
        ImportedList& list = *it;
        const QString planned = list.name;
        CommandOutcome made = model.createList(list.name);
        for (int n = 2; made.status == CommandStatus::Taken && n < 1000; ++n) {
            list.name = QStringLiteral("%1 (%2)").arg(planned).arg(n);
            made = model.createList(list.name);
        }
        if (made.status != CommandStatus::Done) {
            out.error = made.status == CommandStatus::Failed ? made.error : store::Error::fromErrno(EEXIST);
            return out;
        }
        ++out.listsAdded;
        if ((out.error = account(model.addBatch(list.entries, list.name), out)).failed())
            return out;
    }
    return out;
}

store::Error readLists(const QString& dir, QList<ExportList>& out)
{
    out.clear();
    for (const QString& file : store::listFiles(dir, QStringLiteral("*.ini"))) {
        store::ListContent content;
        if (const store::Error err = store::readEntries(store::joinPath(dir, file), content); err.failed())
            return err;
        out.append(ExportList{file.chopped(4), content.entries});
    }
    return {};
}

QByteArray exportFile(const QList<ExportList>& lists)
{
    Folder root;
    root.folders.reserve(size_t(lists.size()));
    for (const ExportList& list : lists) {
        Folder folder{list.name, {}, {}};
        folder.bookmarks.reserve(list.entries.size());
        for (const store::Entry& e : list.entries) {
            const QString address = addressForBrowser(e.link);
            folder.bookmarks.append(Bookmark{e.description, address, address == e.link ? QString() : e.link});
        }
        root.folders.push_back(std::move(folder));
    }
    return write(root);
}

} // namespace bookmarks
