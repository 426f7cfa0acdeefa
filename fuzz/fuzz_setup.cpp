// The settings file setup.ini, holding any bytes.
//
// Properties:
//  - only the first line counts: the file cut after its first line gives the same result;
//  - an empty file keeps the option as it is;
//  - whatever the file held, what the program writes reads back as written.
#include "fuzzsupport.h"

#include "store/setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArrayView data(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QString path = fuzz::scratchFile(QStringLiteral("setup.ini"));
    fuzz::writeBytes(path, data);
    const std::optional<bool> whole = setup::readTrayOption(path);
    if (data.isEmpty())
        FUZZ_CHECK(!whole.has_value());

    const QList<QByteArray> lines = fuzz::referenceLines(data);
    if (!lines.isEmpty()) {
        fuzz::writeBytes(path, lines.first());
        FUZZ_CHECK(setup::readTrayOption(path) == whole);
    }

    const bool value = size % 2 == 1;
    FUZZ_CHECK(!setup::writeTrayOption(path, value).failed());
    FUZZ_CHECK(setup::readTrayOption(path) == std::optional<bool>(value));
    return 0;
}
