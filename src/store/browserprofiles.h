#pragma once
#include <QList>
#include <QString>

// The browser profiles of a user: where each browser of the Firefox and the Chromium
// families keeps them under the home folder, also as a snap or a flatpak.
namespace browsers {

enum class Family { Firefox, Chromium };

struct Profile {
    Family family = Family::Firefox;
    QString browser; // "Firefox", "Chromium", "Google Chrome"...
    QString name;    // the profile's own name, as the browser gives it
    QString dir;     // the profile's folder
    // "browser – name", with the place in brackets when two profiles would read alike.
    QString caption;
};

// Every profile found under home that holds bookmarks: Firefox's first (for each of its
// places, the profiles that profiles.ini names in its Install sections, then its
// default, then the others), then the Chromium family's (in the order Local State
// lists them). A profile whose folder or bookmarks are missing is left out.
QList<Profile> findProfiles(const QString& home);

} // namespace browsers
