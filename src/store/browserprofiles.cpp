/*
 * Turns a home folder into a list of browser profiles by trying fixed places under it. One reader
 * per browser family goes through each place, works out the profile folders and their order from
 * the browser's own files, and appends those that hold a bookmark file to one shared list. The
 * Firefox places are read before the Chromium ones, and that order is kept in the result. Captions
 * are settled last, because whether one needs its place added depends on all the profiles found.
 */
#include "store/browserprofiles.h"

#include "store/fileops.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace browsers {
namespace {

// A null path marks an unused slot in a browser's row of places; an empty label means the caption
// never gets a place added.
struct Place {
    const char* path; // under the home folder
    const char* label; // how the caption tells it from the same profile elsewhere
};

// Keeps the label beside the profile until the captions are compared, since Profile itself has no
// field for it.
struct Found {
    Profile profile;
    QString place;
};

// profiles.ini is small; a larger one is no profile list.
constexpr qint64 kMaxIniBytes = 1024 * 1024;
constexpr qint64 kMaxLocalStateBytes = 64ll * 1024 * 1024;

// Resolves symbolic links and ".." so that one folder written in two ways gives one string, which
// the lookups by folder rely on. canonicalFilePath() is empty for a path that does not exist; the
// path is then only tidied as text.
QString cleanPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// profiles.ini: [Install<hash>] sections name with Default= the profile that the
// browser installed there starts with; [Profile<n>] sections give Name=, Path= (under
// the folder of the file when IsRelative=1) and Default=1 for the default profile.
void firefoxPlace(const QString& base, const QString& label, QList<Found>& out)
{
    QByteArray data;
    if (store::readFile(base + QStringLiteral("/profiles.ini"), data, kMaxIniBytes).failed())
        return;
    struct Section {
        QString name;
        QHash<QString, QString> keys;
    };
    QList<Section> sections;
    // Trimming also removes the "\r" of Windows line ends. Only the first "=" splits a line, so
    // "Name=a=b" gives the key Name with the value "a=b". Lines before the first section, and
    // those with nothing before the "=", are dropped.
    for (QByteArray line : data.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            sections.append(Section{QString::fromUtf8(line.mid(1, line.size() - 2)), {}});
        else if (const qsizetype eq = line.indexOf('='); eq > 0 && !sections.isEmpty())
            sections.last().keys.insert(QString::fromUtf8(line.left(eq).trimmed()),
                                        QString::fromUtf8(line.mid(eq + 1).trimmed()));
    }
    auto dirOf = [&](const QString& path, bool relative) {
        return cleanPath(relative ? base + QLatin1Char('/') + path : path);
    };
    QStringList order; // folders, the ones to show first first
    for (const Section& s : sections)
        if (s.name.startsWith(QLatin1String("Install")) && !s.keys.value(QStringLiteral("Default")).isEmpty())
            order.append(dirOf(s.keys.value(QStringLiteral("Default")), true));
    // Both lists keep file order; byDir serves the Install sections, which give a folder but no
    // profile name.
    QList<Found> defaults, others;
    QHash<QString, Found> byDir;
    for (const Section& s : sections) {
        const QString path = s.keys.value(QStringLiteral("Path"));
        if (!s.name.startsWith(QLatin1String("Profile")) || path.isEmpty())
            continue;
        // A section without IsRelative counts as relative.
        const QString dir = dirOf(path, s.keys.value(QStringLiteral("IsRelative"), QStringLiteral("1")) == QLatin1String("1"));
        QString name = s.keys.value(QStringLiteral("Name"));
        if (name.isEmpty())
            name = QFileInfo(dir).fileName();
        const Found f{Profile{Family::Firefox, QStringLiteral("Firefox"), name, dir, QString()}, label};
        byDir.insert(dir, f);
        (s.keys.value(QStringLiteral("Default")) == QLatin1String("1") ? defaults : others).append(f);
    }
    QSet<QString> taken;
    // The first mention of a folder wins, so a profile named by an Install section and again as a
    // default appears once, at the earlier position. One without places.sqlite is passed over.
    auto take = [&](const Found& f) {
        if (taken.contains(f.profile.dir) || !store::isFile(f.profile.dir + QStringLiteral("/places.sqlite")))
            return;
        taken.insert(f.profile.dir);
        out.append(f);
    };
    // An Install folder that no Profile section describes is skipped here.
    for (const QString& dir : order)
        if (byDir.contains(dir))
            take(byDir.value(dir));
    for (const Found& f : defaults + others)
        take(f);
}

// Local State names the profiles (profile.info_cache: folder name -> {"name": ...})
// and their order (profile.profiles_order); without it, the folders Default and
// "Profile <n>" are the profiles, named after their folders.
void chromiumPlace(const QString& base, const QString& browser, const QString& label, QList<Found>& out)
{
    if (!store::isDir(base))
        return;
    QByteArray data;
    QJsonObject cache;
    QStringList order;
    if (!store::readFile(base + QStringLiteral("/Local State"), data, kMaxLocalStateBytes).failed()) {
        // Broken JSON or a missing key yields empty objects and arrays all the way down, so it
        // ends in the same folder search as an unreadable file.
        const QJsonObject profile = QJsonDocument::fromJson(data).object().value(QLatin1String("profile")).toObject();
        cache = profile.value(QLatin1String("info_cache")).toObject();
        for (const QJsonValue& v : profile.value(QLatin1String("profiles_order")).toArray())
            order.append(v.toString());
    }
    // Profiles that the order list leaves out still count, after the ones it names.
    for (const QString& key : cache.keys())
        if (!order.contains(key))
            order.append(key);
    // Sorting is by text: Default comes first, and "Profile 10" stands before "Profile 2".
    if (order.isEmpty())
        order = QDir(base).entryList({QStringLiteral("Default"), QStringLiteral("Profile *")}, QDir::Dirs, QDir::Name);
    for (const QString& key : order) {
        // A folder name from the file stays inside the browser's folder.
        if (key.isEmpty() || key.contains(QLatin1Char('/')) || key == QLatin1String("..") || key == QLatin1String("."))
            continue;
        const QString dir = base + QLatin1Char('/') + key;
        if (!store::isFile(dir + QStringLiteral("/Bookmarks")))
            continue;
        // A key that stands only in the order list, or came from the folder search, has no cache
        // entry, so the folder name serves as the name.
        QString name = cache.value(key).toObject().value(QLatin1String("name")).toString();
        if (name.isEmpty())
            name = key;
        out.append(Found{Profile{Family::Chromium, browser, name, dir, QString()}, label});
    }
}

} // namespace

QList<Profile> findProfiles(const QString& home)
{
    QList<Found> found;
    static const Place firefoxPlaces[] = {
        {".mozilla/firefox", ""},
        {".config/mozilla/firefox", ""},
        {"snap/firefox/common/.mozilla/firefox", "snap"},
        {".var/app/org.mozilla.firefox/.mozilla/firefox", "flatpak"},
    };
    for (const Place& p : firefoxPlaces)
        firefoxPlace(home + QLatin1Char('/') + QLatin1String(p.path), QLatin1String(p.label), found);

    struct Chromium {
        const char* browser;
        // Rows with two places end in {}, whose null path the loop below skips.
        Place places[3];
    };
    static const Chromium chromiums[] = {
        {"Chromium",
         {{".config/chromium", ""},
          {"snap/chromium/common/chromium", "snap"},
          {".var/app/org.chromium.Chromium/config/chromium", "flatpak"}}},
        {"Google Chrome", {{".config/google-chrome", ""}, {".var/app/com.google.Chrome/config/google-chrome", "flatpak"}, {}}},
        {"Brave",
         {{".config/BraveSoftware/Brave-Browser", ""},
          {"snap/brave/current/.config/BraveSoftware/Brave-Browser", "snap"},
          {".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser", "flatpak"}}},
        {"Microsoft Edge", {{".config/microsoft-edge", ""}, {".var/app/com.microsoft.Edge/config/microsoft-edge", "flatpak"}, {}}},
        {"Vivaldi", {{".config/vivaldi", ""}, {".var/app/com.vivaldi.Vivaldi/config/vivaldi", "flatpak"}, {}}},
    };
    for (const Chromium& c : chromiums)
        for (const Place& p : c.places)
            if (p.path)
                chromiumPlace(home + QLatin1Char('/') + QLatin1String(p.path), QLatin1String(c.browser),
                              QLatin1String(p.label), found);

    // Counting needs a full pass before any caption changes. If "Firefox – work" is found both in
    // .mozilla/firefox and in the snap, its count is 2: the first has an empty label and stays as
    // it is, the second becomes "Firefox – work (snap)". The counts stay keyed by the plain
    // captions, so changing one does not affect the lookup of the next.
    QHash<QString, int> captions;
    for (Found& f : found) {
        f.profile.caption = f.profile.browser + QStringLiteral(" – ") + f.profile.name;
        ++captions[f.profile.caption];
    }
    QList<Profile> out;
    for (Found& f : found) {
        if (captions.value(f.profile.caption) > 1 && !f.place.isEmpty())
            f.profile.caption += QStringLiteral(" (%1)").arg(f.place);
        out.append(f.profile);
    }
    return out;
}

} // namespace browsers
