#pragma once
#include <QByteArrayView>

// A case-blind search in code-page bytes, done on the bytes as they stand: no lower-cased
// copy of a whole list file is made.
namespace loweredsearch {

// True when the lower case of text holds needle (both code-page bytes; needle already
// lower-cased).
bool containsLowered(QByteArrayView text, QByteArrayView needle);

} // namespace loweredsearch
