#include "store/names.h"

#include "store/fileops.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace store {
namespace {

bool lessIgnoringCase(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QStringList entries(const QString& dir, QDir::Filters filters)
{
    QStringList names = QDir(dir).entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.removeIf([](const QString& n) { return n.startsWith(QLatin1Char('.')); });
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

QString resolve(const QString& dir, const QString& name)
{
    const QString exact = joinPath(dir, name);
    if (exists(exact))
        return exact;
    const QStringList all = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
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

// "*" any run of characters, "?" one character, everything else literal.
QString wildcardToRegex(const QString& pattern)
{
    QString re = QStringLiteral("\\A(?:");
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    re += QStringLiteral(")\\z");
    return re;
}

// The patterns compiled once; null entries stand for "every name".
struct PatternSet {
    bool all = false;
    QList<QRegularExpression> res;
    explicit PatternSet(const QString& patterns)
    {
        for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == QLatin1String("*.*") || p == QLatin1String("*")) {
                all = true;
                continue;
            }
            res.append(QRegularExpression(wildcardToRegex(p), QRegularExpression::CaseInsensitiveOption));
        }
    }
    bool matches(const QString& name) const
    {
        if (all)
            return true;
        for (const QRegularExpression& re : res)
            if (re.match(name).hasMatch())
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
    QStringList names = entries(dir, QDir::Files);
    const PatternSet set(patterns);
    names.removeIf([&](const QString& n) { return !set.matches(n); });
    return names;
}

QStringList listDirs(const QString& dir)
{
    return entries(dir, QDir::Dirs);
}

} // namespace store
