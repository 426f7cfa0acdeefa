// File names as the system gives them: any bytes.
//
// Properties:
//  - decoding is lossless: the decoded name encodes back to exactly the same bytes;
//  - a name that is valid UTF-8 decodes as UTF-8 does, and holds no escaped byte;
//  - decoding what an encoded text gives returns that text, for any text the decoder
//    can give (no two names share a text).
#include "fuzzsupport.h"

#include "store/nativename.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArrayView data(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QString name = store::decodeNativeName(data);
    FUZZ_CHECK(store::encodeNativeName(name) == data);
    FUZZ_CHECK(store::decodeNativeName(store::encodeNativeName(name)) == name);

    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString plain = utf8.decode(data);
    if (!utf8.hasError()) {
        FUZZ_CHECK(!store::hasForeignBytes(name));
        FUZZ_CHECK(name == plain);
    }
    if (!store::hasForeignBytes(name))
        FUZZ_CHECK(name.toUtf8() == data);
    return 0;
}
