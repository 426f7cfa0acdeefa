#pragma once
#include <QString>
#include <QStringView>

// The forms of a link that the link check and the duplicate finder work with.
namespace pagekey {

enum class Kind {
    Web,   // http:, https:, or "www." which the program opens over http
    Path,  // a file: address of this machine, or an absolute path of this system
    Other, // mailto:, ftp:, drive and network paths of another system, anything else
};
Kind kindOf(QStringView link);

// The address to ask for: the link without surrounding blanks, "www." given "http://".
QString webAddress(QStringView link);
// The local path a Path link names (a file: address decoded).
QString localPath(QStringView link);

// A text equal for two links that name the same page: for a web link the scheme
// (http and https alike), the host's letter case, a leading "www.", the default port
// (80, 443) and the trailing "/" of the path do not count; the path, the query and the
// fragment count as they stand. Any other link is its own key, blanks around it
// trimmed. An empty link has an empty key.
QString key(QStringView link);

} // namespace pagekey
