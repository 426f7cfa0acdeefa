/*
 * Turns file names from bytes to text and back without loss. Decoding tries validSequence at each
 * byte from 0x80 up and gives a byte that starts no sequence a code unit of its own, which
 * encoding turns back into that byte. isEscape also accepts low halves of real pairs, so the loops
 * that use it step over a complete pair first. shownName goes one way, for display.
 */
#include "store/nativename.h"

#include "text/cp1252.h"

namespace store {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(char16_t u)
{
    // Bytes below 0x80 are ASCII and never escaped, so only U+DC80 to U+DCFF count; byte 0xF6 is
    // held as U+DCF6.
    return u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF;
}

// Length of the valid UTF-8 sequence at data[i], or 0 when the byte starts none
// (overlong forms, surrogates and code points beyond U+10FFFF are not valid).
qsizetype validSequence(QByteArrayView data, qsizetype i, char32_t& cp)
{
    const auto b = [&](qsizetype k) { return uchar(data[k]); };
    const qsizetype n = data.size();
    const uchar c = b(i);
    // k < n is tested first, so a sequence cut off by the end of the name is refused without
    // reading past it.
    auto cont = [&](qsizetype k) { return k < n && (b(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
        cp = char32_t(c & 0x1F) << 6 | (b(i + 1) & 0x3F);
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
        cp = char32_t(c & 0x0F) << 12 | char32_t(b(i + 1) & 0x3F) << 6 | (b(i + 2) & 0x3F);
        // Without the surrogate check, ED B3 B6 would give U+DCF6, the same unit as the lone byte
        // F6, and three bytes would come back as one.
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        cp = char32_t(c & 0x07) << 18 | char32_t(b(i + 1) & 0x3F) << 12 | char32_t(b(i + 2) & 0x3F) << 6
            | (b(i + 3) & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

} // namespace

QString decodeNativeName(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar c = uchar(bytes[i]);
        if (c < 0x80) {
            out.append(QChar(c));
            ++i;
            continue;
        }
        char32_t cp = 0;
        if (const qsizetype len = validSequence(bytes, i, cp)) {
            if (cp >= 0x10000) {
                out.append(QChar::highSurrogate(cp));
                out.append(QChar::lowSurrogate(cp));
            } else {
                out.append(QChar(char16_t(cp)));
            }
            i += len;
        } else {
            out.append(QChar(char16_t(kEscapeBase + c)));
            // Just one byte is passed over, so the next can start afresh: C3 41 gives U+DCC3 and
            // "A".
            ++i;
        }
    }
    return out;
}

QByteArray encodeNativeName(QStringView name)
{
    // No unit gives more than three bytes (a pair of two gives four).
    QByteArray out(name.size() * 3, Qt::Uninitialized);
    char* o = out.data();
    const char16_t* p = name.utf16();
    for (qsizetype i = 0, n = name.size(); i < n; ++i) {
        const char16_t u = p[i];
        char32_t cp = u;
        if (u < 0x80) {
            *o++ = char(u);
            continue;
        }
        // Has to come before isEscape: the low half of a pair can lie in U+DC80 to U+DCFF and
        // would be written as one byte.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            cp = QChar::surrogateToUcs4(u, p[i + 1]);
            ++i;
        } else if (isEscape(u)) {
            *o++ = char(u - kEscapeBase);
            continue;
        } else if (QChar::isSurrogate(u)) {
            cp = 0xFFFD; // a stray half of a pair has no bytes of its own
        }
        // The last byte is written the same way for all three lengths; U+00F6 gives 0xC0 | 3 = C3
        // here and then B6.
        if (cp < 0x800) {
            *o++ = char(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            *o++ = char(0xE0 | (cp >> 12));
            *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        } else {
            *o++ = char(0xF0 | (cp >> 18));
            *o++ = char(0x80 | ((cp >> 12) & 0x3F));
            *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (cp & 0x3F));
    }
    out.truncate(o - out.constData());
    return out;
}

bool hasForeignBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The low half of a pair (a character beyond U+FFFF) is no escaped byte.
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        else if (isEscape(name[i].unicode()))
            return true;
    }
    return false;
}

QString shownName(const QString& name)
{
    if (!hasForeignBytes(name))
        return name;
    // Each escape is replaced in place by one character, so size and indexes hold; characters from
    // valid UTF-8 stay as they are.
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate())
            ++i;
        else if (isEscape(shown[i].unicode()))
            shown[i] = cp1252::decodeByte(uchar(shown[i].unicode() - kEscapeBase));
    }
    return shown;
}

} // namespace store
