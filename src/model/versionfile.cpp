/*
 * Turns the downloaded version file into one outcome, dealing with its presence, its content and
 * its removal in that order.
 */
#include "model/versionfile.h"

#include "text/version.h"

namespace {

// A version file is one short line; anything larger is not one.
constexpr qint64 maxVersionFileBytes = 64 * 1024;

} // namespace

VersionFileOutcome VersionFile::take() const
{
    VersionFileOutcome o;
    if (!store::exists(path_))
        return o;
    QByteArray data;
    o.error = store::readFile(path_, data, maxVersionFileBytes);
    if (o.error.failed()) {
        o.status = VersionFileOutcome::Failed;
        return o;
    }
    bool read = false;
    o.published = version::publishedKey(data, &read);
    if (!read) {
        o.status = VersionFileOutcome::Failed;
        // Reading succeeded, so o.error holds no failure yet; one is supplied here to go with the
        // Failed status.
        o.error = store::Error::pastEndOfFile();
        return o;
    }
    o.status = VersionFileOutcome::Read;
    o.removeError = store::removeFile(path_);
    return o;
}
