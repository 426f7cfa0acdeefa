// The model as a whole, run through a sequence of operations on a real program folder,
// side by side with a small reference kept here: folders, their lists, and each list's
// pairs in file order.
//
// Input: a sequence of operations, each an operation byte and its arguments (rows,
// names and texts chosen from small tables so that names and descriptions collide, or
// taken from the input's bytes). The operations: add, show, remove, edit, copy, cut,
// paste, select a list or folder, new/rename/remove of lists and folders, the link
// import and the folder import (batch adds), the clipboard watcher's decision, search.
//
// Properties, after every operation:
//  - its outcome is the one the reference expects (added, duplicate, refused, taken...);
//  - the folders, the lists of the current folder and the entries shown are the
//    reference's;
//  - every list file holds exactly the reference's pairs, byte for byte, and the
//    deleted-links log exactly the records of the removals;
//  - the program folder holds nothing else (no temporary file, no stray list), and
//    nothing is written outside it.
#include "fuzzsupport.h"

#include "model/linkmodel.h"
#include "text/cp1252.h"
#include "store/fileops.h"
#include "store/listfile.h"
#include "store/names.h"
#include "text/cliplink.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>

#include <cerrno>

namespace {

using store::Entry;

// --- the reference ---------------------------------------------------------------------

struct RefList {
    QString name;
    QList<Entry> pairs; // file order
};
struct RefFolder {
    QString name;
    QList<RefList> lists;
};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <typename T> qsizetype findByName(const QList<T>& items, const QString& name)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (sameName(items[i].name, name))
            return i;
    return -1;
}

// The rules of a list or folder name, as the program states them: no separator, no
// control character, none of <>:"|?*, not "." or "..".
bool acceptableName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || QStringView(u"/\\<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

QString firstLine(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
        ++i;
    return text.left(i);
}

// --- the input --------------------------------------------------------------------------

const QStringList kNames{
    "Standard", "Standard-lista", "Jobb",        "jobb",   "JOBB", "Räkningar", "räkningar", "Nöje", "a",
    "A",        "x.ini",          " mellanslag", "punkt.", "..",   ".",         "a/b",       "a\\b", "fråga?",
    "",         "tab\there",      "\u4e00"};
const QStringList kDescriptions{
    "Nyheter", "nyheter",  "NYHETER",         "Åäö", "ÅÄÖ", "a",      "A",           "b",
    "",        " Nyheter", "rad\r\nbrytning", "Ÿ",   "ÿ",   "\u4e00", "http://a.se/"};
const QStringList kLinks{"http://a.se/", "www.b.se",      "mailto:x@y.se", "C:\\Dokument\\fil.doc", "",
                         "ftp://f.se/x", "rad\nbrytning", "\u4e00",        "http://a.se/?q=å"};
const QStringList kClipboard{"http://a.se/",     "www.b.se",    "ingen länk", "mailto:x@y.se", "",
                             "  http://c.se/  ", "HTTP://A.SE/"};

class Reader {
public:
    explicit Reader(fuzz::Input& in) : in_(in) { }
    int small(int n) { return n <= 0 ? 0 : in_.byte() % n; }
    // A row of a list of count items, now and then one outside it.
    int row(int count)
    {
        const uint8_t b = in_.byte();
        if (b == 0xFF)
            return -1;
        return count > 0 ? b % count : -1;
    }
    // A text from the table, or (a byte of 0xF0 or more) the input's own bytes.
    QString text(const QStringList& table)
    {
        const uint8_t b = in_.byte();
        if (b >= 0xF0) {
            const QByteArrayView raw = in_.counted();
            return cp1252::decode(raw.first(qMin<qsizetype>(raw.size(), 40)));
        }
        return table[b % table.size()];
    }

private:
    fuzz::Input& in_;
};

// --- the harness -------------------------------------------------------------------------

struct Run {
    QString root;    // scratch folder: prog/, src/, cwd/
    QString program; // the program folder
    LinkModel model;
    QList<RefFolder> folders;
    QString folder; // current folder (reference name)
    QString list;   // current list
    QByteArray log; // Raderat.txt as it must be
    Entry copied;
    QString lastClipboard;

    Run(const QString& r, const QString& p) : root(r), program(p), model(p) { }

    RefFolder& refFolder() { return folders[findByName(folders, folder)]; }
    RefList& refList()
    {
        RefFolder& f = refFolder();
        return f.lists[findByName(f.lists, list)];
    }
    QString listFile(const QString& f, const QString& l) const
    {
        return program + QStringLiteral("/Länkar/") + f + QLatin1Char('/') + l + QStringLiteral(".ini");
    }

    void selectList(int row)
    {
        model.selectList(row);
        list = model.currentList();
    }
    void selectFolder(int row)
    {
        model.selectFolder(row);
        folder = model.folders().at(row);
        RefFolder& f = refFolder();
        // A folder without lists gets its Standard-lista.
        if (f.lists.isEmpty())
            f.lists.append({QStringLiteral("Standard-lista"), {}});
        selectList(0);
    }

    // What the add routine must do with this pair in the current list, given the
    // descriptions shown (against). The fields as tidied go to out.
    AddStatus expectAdd(QString d, QString l, const QStringList& against, bool importMode, Entry& out) const
    {
        d = firstLine(d);
        l = firstLine(l);
        if (d.isEmpty())
            d = l;
        out = {d, l};
        if (l.isEmpty())
            return AddStatus::EmptyLink;
        for (const QString& shown : against)
            if (shown.toLower() == d.toLower())
                return importMode ? AddStatus::SkippedDuplicate : AddStatus::Duplicate;
        if (!cp1252::canEncode(d) || !cp1252::canEncode(l))
            return AddStatus::Failed;
        return AddStatus::Added;
    }

    Entry shownEntry(int row) const
    {
        const ShowOutcome s = model.show(row);
        return s.status == ShowStatus::Shown ? s.entry : Entry{};
    }

    void add(Reader& r)
    {
        const QString d = r.text(kDescriptions), l = r.text(kLinks);
        addPair(d, l);
    }
    void addPair(const QString& d, const QString& l)
    {
        Entry tidy;
        const AddStatus want = expectAdd(d, l, model.entries().items(), false, tidy);
        const AddOutcome got = model.add(d, l);
        FUZZ_CHECK(got.status == want);
        if (want == AddStatus::Added)
            refList().pairs.append(tidy);
        else
            FUZZ_CHECK(got.fields == tidy);
    }

    void show(Reader& r)
    {
        const int row = r.row(model.entries().count());
        const ShowOutcome got = model.show(row);
        if (row < 0) {
            FUZZ_CHECK(got.status == ShowStatus::Nothing);
            return;
        }
        const QString d = model.entries().at(row);
        for (const Entry& e : refList().pairs)
            if (e.description == d) {
                FUZZ_CHECK(got.status == ShowStatus::Shown && got.entry == e);
                return;
            }
        FUZZ_CHECK(false); // every entry shown stands in the file
    }

    // The removal as the window runs it: the fields show the entry, then it goes.
    void removeRow(int row, const Entry& fields)
    {
        const int count = model.entries().count();
        const QString d = row >= 0 && row < count ? model.entries().at(row) : QString();
        const RemoveOutcome got = model.remove(row, fields);
        if (count == 0) {
            FUZZ_CHECK(got.status == RemoveStatus::Nothing);
            return;
        }
        if (row < 0) {
            FUZZ_CHECK(got.status == RemoveStatus::NoSelection);
            return;
        }
        FUZZ_CHECK(got.status == RemoveStatus::Removed);
        log += store::encodeLines({fields.description, fields.link, QString()});
        refList().pairs.removeIf([&](const Entry& e) { return e.description == d; });
        FUZZ_CHECK(got.neighbour == (row < count - 1 ? row : row - 1));
    }
    void remove(Reader& r)
    {
        const int row = r.row(model.entries().count());
        removeRow(row, shownEntry(row));
    }

    void edit(Reader& r)
    {
        const int row = r.row(model.entries().count());
        if (row < 0)
            return;
        const Entry edited{r.text(kDescriptions), r.text(kLinks)};
        const QString old = model.entries().at(row);
        QStringList after = model.entries().items();
        after.removeAt(row);
        Entry tidy;
        const AddStatus want = expectAdd(edited.description, edited.link, after, false, tidy);
        if (!cp1252::canEncode(edited.description) || !cp1252::canEncode(edited.link)) {
            // The edit dialog refuses such a text before anything happens.
            return;
        }
        const EditOutcome got = model.edit(row, edited);
        FUZZ_CHECK(got.removal.status == RemoveStatus::Removed);
        FUZZ_CHECK(got.addition.status == want);
        FUZZ_CHECK(!got.rollbackError.failed());
        log += store::encodeLines({edited.description, edited.link, QString()});
        if (want == AddStatus::Added) {
            refList().pairs.removeIf([&](const Entry& e) { return e.description == old; });
            refList().pairs.append(tidy);
        }
    }

    void copy(Reader& r, bool cut)
    {
        const int row = r.row(model.entries().count());
        if (row < 0)
            return;
        const Entry e = shownEntry(row);
        if (e.link.isEmpty())
            return;
        copied = e;
        model.setCopied(e);
        if (cut)
            removeRow(row, e);
    }

    void paste()
    {
        FUZZ_CHECK(model.canPaste() == !copied.link.isEmpty());
        if (model.canPaste())
            addPair(copied.description, copied.link);
    }

    void newList(Reader& r)
    {
        const QString name = r.text(kNames);
        const NameCheck check = model.checkName(name);
        FUZZ_CHECK(check
                   == (name.isEmpty()             ? NameCheck::Nothing
                           : acceptableName(name) ? NameCheck::Fine
                                                  : NameCheck::Refused));
        if (check != NameCheck::Fine)
            return;
        RefFolder& f = refFolder();
        const bool taken = findByName(f.lists, name) >= 0;
        const CommandOutcome got = model.createList(name);
        FUZZ_CHECK(got.status == (taken ? CommandStatus::Taken : CommandStatus::Done));
        if (taken)
            return;
        f.lists.append({name, {}});
        FUZZ_CHECK(model.lists().at(0) == name);
        selectList(0);
    }

    void renameList(Reader& r)
    {
        const int row = r.row(model.lists().count());
        if (row < 0)
            return;
        const QString old = model.lists().at(row);
        const QString name = r.text(kNames);
        const NameCheck check = model.checkName(name, old);
        if (check != NameCheck::Fine)
            return;
        RefFolder& f = refFolder();
        const bool taken = findByName(f.lists, name) >= 0;
        const CommandOutcome got = model.renameList(row, name);
        FUZZ_CHECK(got.status == (taken ? CommandStatus::Taken : CommandStatus::Done));
        if (taken)
            return;
        f.lists[findByName(f.lists, old)].name = name;
        if (sameName(list, old))
            list = name;
    }

    void removeList(Reader& r)
    {
        const int row = r.row(model.lists().count());
        const RemovalCheck check = model.canRemoveList(row);
        RefFolder& f = refFolder();
        if (f.lists.size() == 1) {
            FUZZ_CHECK(check.status == RemovalCheck::OnlyOne);
            return;
        }
        if (row < 0 || check.status != RemovalCheck::Confirm)
            return;
        const QString name = model.lists().at(row);
        const CommandOutcome got = model.removeList(row);
        FUZZ_CHECK(got.status == CommandStatus::Done);
        f.lists.removeAt(findByName(f.lists, name));
        selectList(got.neighbour);
    }

    void newFolder(Reader& r)
    {
        const QString name = r.text(kNames);
        if (model.checkName(name) != NameCheck::Fine)
            return;
        const bool taken = findByName(folders, name) >= 0;
        const CommandOutcome got = model.createFolder(name);
        FUZZ_CHECK(got.status == (taken ? CommandStatus::Taken : CommandStatus::Done));
        if (taken)
            return;
        folders.append({name, {}});
        FUZZ_CHECK(model.folders().at(0) == name);
        selectFolder(0);
    }

    int currentFolderRow()
    {
        for (int i = 0; i < model.folders().count(); ++i)
            if (model.folders().at(i) == folder)
                return i;
        return -1;
    }

    void renameFolder(Reader& r)
    {
        const QString name = r.text(kNames);
        const int row = currentFolderRow();
        if (model.checkName(name, folder) != NameCheck::Fine)
            return;
        const bool taken = findByName(folders, name) >= 0;
        const CommandOutcome got = model.renameFolder(row, name);
        FUZZ_CHECK(got.status == (taken ? CommandStatus::Taken : CommandStatus::Done));
        if (taken)
            return;
        refFolder().name = name;
        folder = name;
    }

    void removeFolder()
    {
        const int row = currentFolderRow();
        const RemovalCheck check = model.canRemoveFolder(row);
        if (folders.size() == 1) {
            FUZZ_CHECK(check.status == RemovalCheck::OnlyOne);
            return;
        }
        FUZZ_CHECK(check.status == RemovalCheck::Confirm);
        const CommandOutcome got = model.removeFolder(row);
        FUZZ_CHECK(got.status == CommandStatus::Done);
        FUZZ_CHECK(!model.removeFolderDir(got.removedFolder).failed());
        folders.removeAt(findByName(folders, folder));
        selectFolder(got.neighbour);
    }

    // A batch add: the link import (import mode, links as their own descriptions) or the
    // folder import (file names and paths).
    void import(Reader& r, bool links)
    {
        QList<Entry> items;
        const int n = r.small(6);
        for (int i = 0; i < n; ++i) {
            if (links) {
                const QString l = r.text(kLinks);
                items.append({l, l});
            } else {
                const QString name = r.text(kDescriptions);
                items.append({name, QStringLiteral("/mapp/") + name});
            }
        }
        model.setImportMode(links);
        QStringList shown = model.entries().items();
        QList<Entry> accepted;
        QList<AddStatus> want;
        for (const Entry& e : items) {
            Entry tidy;
            want.append(expectAdd(e.description, e.link, shown, links, tidy));
            if (want.back() == AddStatus::Added) {
                accepted.append(tidy);
                shown.append(tidy.description);
            }
        }
        const BatchOutcome got = model.addBatch(items);
        model.setImportMode(false);
        FUZZ_CHECK(got.added == accepted.size());
        int reported = 0;
        for (const AddStatus s : want)
            reported += s != AddStatus::Added && s != AddStatus::SkippedDuplicate ? 1 : 0;
        FUZZ_CHECK(got.reported.size() == reported);
        refList().pairs += accepted;
    }

    void clipboard(Reader& r)
    {
        const QString text = r.text(kClipboard);
        const ClipboardDecision got = model.clipboardChanged(text);
        if (text == lastClipboard) {
            FUZZ_CHECK(got.kind == ClipboardDecision::Unchanged);
            return;
        }
        lastClipboard = text;
        const std::optional<QString> link = clipboardLink(text);
        if (!link) {
            FUZZ_CHECK(got.kind == ClipboardDecision::NotALink);
            return;
        }
        if (model.entries().items().contains(*link)) {
            FUZZ_CHECK(got.kind == ClipboardDecision::AlreadyListed);
            return;
        }
        FUZZ_CHECK(got.kind == ClipboardDecision::Add && got.link == *link);
        // The watcher puts the link into both fields and adds it.
        addPair(*link, *link);
    }

    void search(Reader& r)
    {
        SearchRequest request;
        request.text = r.text(kDescriptions).left(8);
        if (request.text.isEmpty())
            return;
        request.fromStart = true;
        request.list = currentListRow();
        const SearchOutcome got = model.search(request);
        FUZZ_CHECK(got.ran);
        const QString needle = request.text.toLower();
        bool anyMatch = false;
        for (const RefList& l : refFolder().lists)
            for (const Entry& e : l.pairs)
                anyMatch =
                    anyMatch || e.description.toLower().contains(needle) || e.link.toLower().contains(needle);
        FUZZ_CHECK(got.hit == anyMatch);
        // The window selects where the search stopped.
        selectList(got.list);
        if (got.hit) {
            const Entry e = shownEntry(got.entry);
            FUZZ_CHECK(e.description.toLower().contains(needle) || e.link.toLower().contains(needle));
        }
    }

    int currentListRow()
    {
        for (int i = 0; i < model.lists().count(); ++i)
            if (model.lists().at(i) == list)
                return i;
        return -1;
    }

    // --- the checks after every operation ------------------------------------------------

    void check()
    {
        // What the model shows is the reference's.
        QStringList names;
        for (const RefFolder& f : folders)
            names << f.name;
        FUZZ_CHECK(sorted(model.folders().items()) == sorted(names));
        const RefFolder& f = folders[findByName(folders, folder)];
        names.clear();
        for (const RefList& l : f.lists)
            names << l.name;
        FUZZ_CHECK(sorted(model.lists().items()) == sorted(names));
        QStringList descriptions;
        for (const Entry& e : f.lists[findByName(f.lists, list)].pairs)
            descriptions << e.description;
        FUZZ_CHECK(sorted(model.entries().items()) == sorted(descriptions));

        // The disk holds the reference, byte for byte, and nothing else.
        QMap<QString, QByteArray> want;
        for (const RefFolder& rf : folders) {
            want.insert(QStringLiteral("Länkar/") + rf.name + QLatin1Char('/'), {});
            for (const RefList& l : rf.lists) {
                QStringList lines;
                for (const Entry& e : l.pairs)
                    lines << e.description << e.link;
                want.insert(QStringLiteral("Länkar/") + rf.name + QLatin1Char('/') + l.name
                                + QStringLiteral(".ini"),
                            store::encodeLines(lines));
            }
        }
        want.insert(QStringLiteral("Länkar/"), {});
        if (!log.isEmpty())
            want.insert(QStringLiteral("Raderat.txt"), log);
        FUZZ_CHECK(tree(program) == want);
        // Nothing outside the program folder: the scratch folder holds the program
        // folder, the untouched import source and an empty working folder.
        FUZZ_CHECK(tree(root + QStringLiteral("/cwd")).isEmpty());
        FUZZ_CHECK(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   == (QStringList{"cwd", "prog"}));
    }

    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }

    static QMap<QString, QByteArray> tree(const QString& dir)
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = path.mid(dir.size() + 1);
            if (it.fileInfo().isDir()) {
                out.insert(rel + QLatin1Char('/'), {});
                continue;
            }
            QByteArray bytes;
            FUZZ_CHECK(!store::readFile(path, bytes).failed());
            out.insert(rel, bytes);
        }
        return out;
    }
};

struct Stats {
    qint64 operations = 0;
    qint64 inputs = 0;
    int longest = 0;
    QElapsedTimer clock;
    Stats() { clock.start(); }
    ~Stats()
    {
        if (inputs > 0)
            std::fprintf(stderr,
                         "model: %lld operations in %lld inputs, %.0f operations/s, longest sequence %d\n",
                         static_cast<long long>(operations), static_cast<long long>(inputs),
                         double(operations) * 1000.0 / double(qMax<qint64>(1, clock.elapsed())), longest);
    }
};
Stats stats;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // The run works in a folder of its own, so that a relative write shows; the folder
    // the fuzzer started in comes back after it, for the corpus paths it reads relative.
    static const QString startFolder = QDir::currentPath();
    const QString root = fuzz::scratchFile(QStringLiteral("model"));
    QDir(root).removeRecursively();
    const QString program = root + QStringLiteral("/prog");
    FUZZ_CHECK(QDir().mkpath(program) && QDir().mkpath(root + QStringLiteral("/cwd")));
    FUZZ_CHECK(QDir::setCurrent(root + QStringLiteral("/cwd")));

    Run run(root, program);
    run.model.migrateOldLists();
    run.model.loadFolders();
    run.folders.append({QStringLiteral("Standard"), {}});
    run.selectFolder(0);
    run.check();

    fuzz::Input in(bytes, size);
    Reader r(in);
    int ops = 0;
    while (!in.atEnd() && ops < 200) {
        switch (in.byte() % 18) {
        case 0:
        case 1:
            run.add(r);
            break;
        case 2:
            run.show(r);
            break;
        case 3:
            run.remove(r);
            break;
        case 4:
            run.edit(r);
            break;
        case 5:
            run.copy(r, false);
            break;
        case 6:
            run.copy(r, true);
            break;
        case 7:
            run.paste();
            break;
        case 8:
            run.selectList(qMax(0, r.row(run.model.lists().count())));
            break;
        case 9:
            run.selectFolder(qMax(0, r.row(run.model.folders().count())));
            break;
        case 10:
            run.newList(r);
            break;
        case 11:
            run.renameList(r);
            break;
        case 12:
            run.removeList(r);
            break;
        case 13:
            run.newFolder(r);
            break;
        case 14:
            r.small(2) ? run.renameFolder(r) : run.removeFolder();
            break;
        case 15:
            run.import(r, r.small(2) == 0);
            break;
        case 16:
            run.clipboard(r);
            break;
        case 17:
            run.search(r);
            break;
        }
        run.check();
        ++ops;
    }
    stats.operations += ops;
    ++stats.inputs;
    stats.longest = qMax(stats.longest, ops);
    QDir::setCurrent(startFolder);
    return 0;
}
