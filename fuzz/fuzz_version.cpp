// The published key of a version file as a web server may send it: any bytes at all.
#include "text/version.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bool ok = false;
    const QString key = version::publishedKey(bytes, &ok);
    // One field of one line, never longer than the data.
    if (ok != (size > 0) || key.size() > qsizetype(size) || key.contains(QLatin1Char(','))
        || key.contains(QLatin1Char('\r')) || key.contains(QLatin1Char('\n')))
        std::abort();
    if (version::isWellFormedKey(key)) {
        const QString text = version::newestText(key);
        if (!text.startsWith(QLatin1String("Nyaste version: ")))
            std::abort();
        if (version::isNewer(key, version::key()) && version::isNewer(version::key(), key))
            std::abort();
    }
    return 0;
}
