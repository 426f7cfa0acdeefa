#include "model/bookmarkimport.h"

#include "model/linkmodel.h"
#include "store/codec.h"
#include "store/names.h"
#include "text/opentarget.h"

#include <QHash>
#include <QSet>
#include <QUrl>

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

// The scheme of an address in lower case, or an empty text when it has none.
QString schemeOf(const QString& address)
{
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return QString();
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t c = address.at(i).unicode();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return QString();
    }
    return address.left(colon).toLower();
}

// Browsers drop tabs and line breaks anywhere in an address, and spaces and control
// characters at its ends.
QString cleanAddress(const QString& href)
{
    QString a;
    a.reserve(href.size());
    for (const QChar c : href)
        if (c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            a.append(c);
    qsizetype from = 0, to = a.size();
    while (from < to && a.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && a.at(to - 1).unicode() <= 0x20)
        --to;
    return a.mid(from, to - from);
}

// A title that a tool wrapped over lines reads as HTML shows it; any other is kept as
// it is, spaces included.
QString cleanTitle(const QString& title)
{
    for (const QChar c : title)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return title.simplified();
    return title;
}

void appendPercentEncoded(QString& out, QStringView run)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char byte : run.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        out += QLatin1Char('%');
        out += QLatin1Char(hex[b >> 4]);
        out += QLatin1Char(hex[b & 0xF]);
    }
}

// Letters that no decomposition takes apart.
QString nearestByTable(char32_t c)
{
    switch (c) {
    case U'ł':
        return QStringLiteral("l");
    case U'Ł':
        return QStringLiteral("L");
    case U'đ':
        return QStringLiteral("d");
    case U'Đ':
        return QStringLiteral("D");
    case U'ħ':
        return QStringLiteral("h");
    case U'Ħ':
        return QStringLiteral("H");
    case U'ı':
        return QStringLiteral("i");
    case U'ŧ':
        return QStringLiteral("t");
    case U'Ŧ':
        return QStringLiteral("T");
    case U'‐':
    case U'‑':
    case U'‒':
    case U'―':
    case U'−':
        return QStringLiteral("-");
    default:
        return QString();
    }
}

bool isInvisible(QChar::Category category)
{
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
        || category == QChar::Mark_SpacingCombining || category == QChar::Other_Format;
}

// The nearest text in the code page for one character outside it.
QString nearest(char32_t c)
{
    if (isInvisible(QChar::category(c)))
        return QString();
    if (const QString t = nearestByTable(c); !t.isEmpty())
        return t;
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QString kept;
    for (const QChar d : decomposed)
        if (!isInvisible(d.category()))
            kept.append(d);
    return !kept.isEmpty() && cp1252::canEncode(kept) ? kept : QStringLiteral("?");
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

QString encodableLink(const QString& link)
{
    if (cp1252::canEncode(link))
        return link;
    QString l = link;
    // The host of "scheme://user@host:port/...": a name in its ASCII form.
    const qsizetype slashes = l.indexOf(QLatin1String("://"));
    if (slashes > 0) {
        const qsizetype start = slashes + 3;
        qsizetype end = start;
        while (end < l.size() && l.at(end) != QLatin1Char('/') && l.at(end) != QLatin1Char('?')
               && l.at(end) != QLatin1Char('#'))
            ++end;
        const QString authority = l.mid(start, end - start);
        const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
        const qsizetype hostStart = at + 1;
        qsizetype hostEnd = authority.indexOf(QLatin1Char(':'), hostStart);
        if (hostEnd < 0 || authority.startsWith(QLatin1Char('['), Qt::CaseSensitive))
            hostEnd = authority.size();
        const QString host = authority.mid(hostStart, hostEnd - hostStart);
        const QByteArray ace = cp1252::canEncode(host) ? QByteArray() : QUrl::toAce(host);
        if (!ace.isEmpty())
            l.replace(start + hostStart, host.size(), QString::fromLatin1(ace));
    }
    QString out;
    out.reserve(l.size() * 3);
    for (qsizetype i = 0; i < l.size();) {
        if (l.at(i).unicode() < 0x80) {
            out.append(l.at(i++));
            continue;
        }
        qsizetype j = i;
        while (j < l.size() && l.at(j).unicode() >= 0x80)
            ++j;
        appendPercentEncoded(out, QStringView(l).mid(i, j - i));
        i = j;
    }
    return out;
}

QString encodableTitle(const QString& title)
{
    if (cp1252::canEncode(title))
        return title;
    QString out;
    out.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        if (c.isHighSurrogate() && i + 1 < title.size() && title.at(i + 1).isLowSurrogate()) {
            out += nearest(QChar::surrogateToUcs4(c, title.at(i + 1)));
            ++i;
        } else if (cp1252::canEncode(QStringView(&c, 1))) {
            out += c;
        } else {
            out += c.isSurrogate() ? QStringLiteral("?") : nearest(c.unicode());
        }
    }
    return out;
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
    ImportOutcome out = planImport(model, file);
    if (!importCurrentList(model, out))
        return out;
    // Each new list goes to the top of the lists: made last to first, they read there
    // in the order of the file.
    for (auto it = out.plan.newLists.rbegin(); it != out.plan.newLists.rend(); ++it)
        if (!importList(model, *it, out))
            return out;
    return out;
}

ImportOutcome planImport(LinkModel& model, const ParseResult& file)
{
    ImportOutcome out;
    // A current list whose file is missing holds nothing; the batch add creates it.
    store::ListContent current;
    (void)store::readEntries(model.currentListPath(), current);
    out.plan = plan(file, model.lists().items(), current.entries);
    return out;
}

bool importCurrentList(LinkModel& model, ImportOutcome& out, const Progress& progress)
{
    if (!out.plan.currentList.isEmpty())
        out.error = account(model.addBatch(out.plan.currentList, QString(), progress), out);
    return !out.error.failed();
}

bool importList(LinkModel& model, ImportedList& list, ImportOutcome& out, const Progress& progress)
{
    const QString planned = list.name;
    CommandOutcome made = model.createList(list.name);
    for (int n = 2; made.status == CommandStatus::Taken && n < 1000; ++n) {
        list.name = QStringLiteral("%1 (%2)").arg(planned).arg(n);
        made = model.createList(list.name);
    }
    if (made.status != CommandStatus::Done) {
        out.error = made.status == CommandStatus::Failed ? made.error : store::Error::fromErrno(EEXIST);
        return false;
    }
    ++out.listsAdded;
    out.error = account(model.addBatch(list.entries, list.name, progress), out);
    return !out.error.failed();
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

namespace {

bool startsWithAny(const QString& s, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (s.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isDrivePath(const QString& s)
{
    return s.size() >= 3 && s.at(0).isLetter() && s.at(0).unicode() < 0x80 && s.at(1) == QLatin1Char(':')
        && (s.at(2) == QLatin1Char('\\') || s.at(2) == QLatin1Char('/'));
}

QString fileAddress(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1String("//"))) { // a network path: its server is the host
        const qsizetype slash = p.indexOf(QLatin1Char('/'), 2);
        url.setHost(p.mid(2, slash < 0 ? -1 : slash - 2));
        url.setPath(slash < 0 ? QStringLiteral("/") : p.mid(slash), QUrl::DecodedMode);
    } else {
        url.setPath(p.startsWith(QLatin1Char('/')) ? p : QLatin1Char('/') + p, QUrl::DecodedMode);
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QString addressForBrowser(const QString& link)
{
    const QString opened = tidyLinkForOpening(link);
    if (startsWithAny(opened, {"http:", "https:", "ftp:", "file:", "mailto:"}))
        return opened;
    if (isDrivePath(opened) || opened.startsWith(QLatin1Char('/'))
        || opened.startsWith(QLatin1String("\\\\")))
        return fileAddress(opened);
    // "httpfoo.se": the desktop gets it as it is, a browser needs the scheme.
    return QStringLiteral("http://") + opened;
}

QByteArray exportFile(const QList<ExportList>& lists, const QList<store::Entry>& superlinks)
{
    QSet<QString> keywordsSeen;
    QHash<QString, QString> keywordOf; // link -> keyword
    for (const store::Entry& s : superlinks) {
        if (keywordsSeen.contains(s.description))
            continue; // a later pair of the same keyword opens nothing
        keywordsSeen.insert(s.description);
        if (!s.description.isEmpty() && !keywordOf.contains(s.link))
            keywordOf.insert(s.link, s.description);
    }
    Folder root;
    root.folders.reserve(size_t(lists.size()));
    for (const ExportList& list : lists) {
        Folder folder{list.name, {}, {}};
        folder.bookmarks.reserve(list.entries.size());
        for (const store::Entry& e : list.entries) {
            const QString address = addressForBrowser(e.link);
            folder.bookmarks.append(Bookmark{e.description, address, address == e.link ? QString() : e.link,
                                             keywordOf.value(e.link)});
        }
        root.folders.push_back(std::move(folder));
    }
    return write(root);
}

} // namespace bookmarks
