#include "store/setup.h"

#include "text/cp1252.h"
#include "store/fileops.h"
#include "text/linereader.h"

namespace setup {
namespace {

constexpr qint64 kFirstLineBytes = 64 * 1024;

} // namespace

std::optional<bool> readTrayOption(const QString& path)
{
    QByteArray data;
    // Only the first line counts, whatever follows it; a first line longer than this
    // is read as far as this, which holds any truth value.
    if (store::readFileStart(path, data, kFirstLineBytes).failed())
        return false;
    if (data.isEmpty())
        return std::nullopt;
    LineReader reader(data);
    QString field = cp1252::decode(reader.next());
    const qsizetype comma = field.indexOf(QLatin1Char(','));
    if (comma >= 0)
        field.truncate(comma);
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    // Runs after the quotes are gone, so "#TRUE#" in quotes still gives TRUE; the size test keeps
    // a lone # from counting as both ends.
    if (field.size() >= 2 && field.startsWith(QLatin1Char('#')) && field.endsWith(QLatin1Char('#')))
        field = field.mid(1, field.size() - 2).trimmed();
    if (field.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (field.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Numbers come last: "-1" and "0.5" give true, "0" gives false, and an empty field or other
    // text does not convert and gives nothing.
    bool ok = false;
    const double number = field.toDouble(&ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

store::Error writeTrayOption(const QString& path, bool checked)
{
    return store::writeFileAtomically(path,
                                      checked ? QByteArrayView("True\r\n") : QByteArrayView("False\r\n"));
}

} // namespace setup
