// A browser's bookmark file, any bytes: read it, and turn it into lists of a folder that
// already holds a list "Jobb" and a current list with one entry.
//
// Properties of what the import would write:
//  - every description and link fits the list files' code page and is one line; no
//    link is empty;
//  - no list holds one link twice, nor two descriptions equal in any letter case, the
//    entries of the current list that were there before included;
//  - every list name is one a user could type, and no two names of the folder are
//    equal in any letter case;
//  - a file that is not read as a bookmark file gives nothing.
#include "fuzzsupport.h"

#include "model/bookmarkimport.h"
#include "text/cp1252.h"
#include "store/names.h"

#include <QSet>

namespace {

bool isOneLine(const QString& s)
{
    return !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
}

void checkList(const QList<store::Entry>& before, const QList<store::Entry>& added)
{
    QSet<QString> links, descriptions;
    for (const store::Entry& e : before + added) {
        FUZZ_CHECK(!links.contains(e.link));
        FUZZ_CHECK(!descriptions.contains(e.description.toLower()));
        links.insert(e.link);
        descriptions.insert(e.description.toLower());
    }
    for (const store::Entry& e : added) {
        FUZZ_CHECK(!e.link.isEmpty());
        FUZZ_CHECK(cp1252::canEncode(e.description) && cp1252::canEncode(e.link));
        FUZZ_CHECK(isOneLine(e.description) && isOneLine(e.link));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const bookmarks::ParseResult parsed =
        bookmarks::parse(QByteArrayView(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    const QStringList names{QStringLiteral("Standard-lista"), QStringLiteral("Jobb")};
    const QList<store::Entry> current{{QStringLiteral("Start"), QStringLiteral("https://a.se/")}};
    const bookmarks::ImportPlan plan = bookmarks::plan(parsed, names, current);

    if (parsed.status != bookmarks::ParseStatus::Ok)
        FUZZ_CHECK(plan.entriesTotal() == 0 && plan.newLists.isEmpty() && plan.skippedTotal() == 0);
    checkList(current, plan.currentList);
    QSet<QString> taken;
    for (const QString& n : names)
        taken.insert(n.toCaseFolded());
    for (const bookmarks::ImportedList& list : plan.newLists) {
        FUZZ_CHECK(store::isAcceptableName(list.name));
        FUZZ_CHECK(!taken.contains(list.name.toCaseFolded()));
        taken.insert(list.name.toCaseFolded());
        checkList({}, list.entries);
    }
    return 0;
}
