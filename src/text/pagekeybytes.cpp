/*
 * Builds a link's key in the caller's buffer behind a two-byte kind tag, decoding the link only
 * when a host character lacks a one-byte lower case.
 */
#include "text/pagekeybytes.h"

#include "text/pagekey.h"

namespace pagekey::detail {

void keyOf(QByteArrayView link, QByteArray& out)
{
    const CodePage& cp = codePage();
    const pagekey::Parts<QByteArrayView> p = pagekey::split(link, [&cp](char16_t c) { return cp.space[c]; });
    if (!p.web) {
        // A blank link gets no tag, so its key is empty.
        out.resize(p.trimmed.isEmpty() ? 0 : 2 + p.trimmed.size());
        if (!p.trimmed.isEmpty()) {
            std::memcpy(out.data(), "o:", 2);
            std::memcpy(out.data() + 2, p.trimmed.data(), size_t(p.trimmed.size()));
        }
        return;
    }
    // Lowering keeps the length: host 4, path 2, tail 0 need 8 bytes.
    out.resize(2 + p.host.size() + p.path.size() + p.tail.size());
    char* d = out.data();
    *d++ = 'w';
    *d++ = ':';
    for (const char c : p.host) {
        if (!cp.lowerable[uchar(c)]) {
            // Replaces the half-written "w:" key.
            out = "u:" + pagekey::key(cp1252::decode(link)).toUtf8();
            return;
        }
        *d++ = char(cp.lower[uchar(c)]);
    }
    std::memcpy(d, p.path.data(), size_t(p.path.size()));
    std::memcpy(d + p.path.size(), p.tail.data(), size_t(p.tail.size()));
}

} // namespace pagekey::detail
