/*
 * Finds, checks and lists names on disk without regard to letter case. Folder reading goes through
 * entries, which resolve searches for a match and the two listing functions sort and narrow down.
 * The same ordering serves sorting and the choice between names that differ only in case, so
 * results do not depend on the order the system lists them in. Nothing is cached: a call that
 * needs the folder reads it again.
 */
#include "store/names.h"

#include "store/fileops.h"
#include "store/nativename.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace store {
namespace {

// Names equal but for case fall back to a plain comparison, so "Hem" comes before "hem" and two
// different names never tie.
bool lessIgnoringCase(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Any skips the type test altogether, so links that point nowhere and special files come through
// as well.
enum class Kind { Any, File, Dir };

// The names of dir's entries of that kind (a link counts as what it points to; a link
// that points nowhere is left out), hidden ones too when asked, in listing order. Names
// are decoded losslessly, so that one whose bytes are not UTF-8 is found again.
QStringList entries(const QString& dir, Kind kind, bool hidden)
{
    QStringList names;
    // A folder that cannot be opened gives the same empty list as one without entries.
    DIR* listing = ::opendir(encodeNativeName(dir).constData());
    if (!listing)
        return names;
    const int dirFd = ::dirfd(listing);
    while (const dirent* e = ::readdir(listing)) {
        const char* n = e->d_name;
        // "." and ".." are skipped even when hidden names are asked for; ".ini" then passes.
        if (n[0] == '.' && (!hidden || n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (kind != Kind::Any) {
            bool isDir = e->d_type == DT_DIR;
            // Some file systems do not report a type, and a link's own type says nothing of its
            // target. fstatat with flags 0 follows the link and settles both.
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
                struct stat st;
                if (::fstatat(dirFd, n, &st, 0) != 0)
                    continue;
                isDir = S_ISDIR(st.st_mode);
                if (!isDir && !S_ISREG(st.st_mode))
                    continue;
            } else if (!isDir && e->d_type != DT_REG) {
                continue;
            }
            if (isDir != (kind == Kind::Dir))
                continue;
        }
        names.append(decodeNativeName(n));
    }
    ::closedir(listing);
    return names;
}

QStringList sortedEntries(const QString& dir, Kind kind)
{
    QStringList names = entries(dir, kind, false);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

} // namespace

QString joinPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

// When several names match, the first by lessIgnoringCase wins: with "Hem.ini" and "HEM.ini" on
// disk, "hem.ini" gives "HEM.ini". Without a match the exact path is returned, so a caller can
// create the file there; the result therefore does not prove that anything exists.
QString resolve(const QString& dir, const QString& name)
{
    const QString exact = joinPath(dir, name);
    if (exists(exact))
        return exact;
    const QStringList all = entries(dir, Kind::Any, true);
    QString found;
    for (const QString& entry : all) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0
            && (found.isEmpty() || lessIgnoringCase(entry, found)))
            found = entry;
    }
    return found.isEmpty() ? exact : joinPath(dir, found);
}

bool existsIn(const QString& dir, const QString& name)
{
    return exists(resolve(dir, name));
}

bool isAcceptableName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (isRefusedNameCharacter(c))
            return false;
    return true;
}

bool isRefusedNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // Covers the control characters below 0x20, 0x7F, and 0x80 to 0x9F; the no-break space 0xA0 is
    // allowed.
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
        return true;
    switch (u) {
    case '/':
    case '\\':
    case '<':
    case '>':
    case ':':
    case '"':
    case '|':
    case '?':
    case '*':
        return true;
    default:
        return false;
    }
}

int refusedNameErrorCode()
{
    return EINVAL;
}

namespace {

// Case-insensitive wildcard match: "*" any run of characters, "?" one character,
// everything else literal. Works on any text, lone surrogates included.
bool wildcardMatch(QStringView pattern, QStringView name)
{
    // On a mismatch the last "*" takes one more character and matching resumes after it. With
    // "*.ini" and "a.b.ini", the first dot matches but "b" is not "i", so the star grows until it
    // holds "a.b". Earlier stars never need another try.
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = n;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?')
                       || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// The patterns split once; "every name" when one of them is "*.*" or "*".
struct PatternSet {
    bool all = false;
    QStringList patterns;
    explicit PatternSet(const QString& list)
    {
        for (QString p : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            // Matched literally, "*.*" would miss a name without a dot, such as "readme". An empty
            // list sets no pattern and matches nothing.
            if (p == QLatin1String("*.*") || p == QLatin1String("*"))
                all = true;
            else
                patterns.append(p);
        }
    }
    bool matches(const QString& name) const
    {
        if (all)
            return true;
        for (const QString& p : patterns)
            if (wildcardMatch(p, name))
                return true;
        return false;
    }
};

} // namespace

bool matchesPattern(const QString& fileName, const QString& patterns)
{
    return PatternSet(patterns).matches(fileName);
}

QStringList listFiles(const QString& dir, const QString& patterns)
{
    QStringList names = sortedEntries(dir, Kind::File);
    const PatternSet set(patterns);
    // Removing names after the sort keeps the rest in order, and the patterns are split only once
    // for the whole folder.
    names.removeIf([&](const QString& n) { return !set.matches(n); });
    return names;
}

QStringList listDirs(const QString& dir)
{
    return sortedEntries(dir, Kind::Dir);
}

} // namespace store
