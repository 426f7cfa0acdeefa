#include "text/sortkey.h"

#include <array>

namespace sortkey {
namespace {

// One byte per character for everything a list of this program holds: punctuation and
// symbols keep their code (below 0xC0), then digits, then letters a..z, then å, ä, ö.
// A letter of another script takes an escape byte and two bytes of its code, so it
// sorts after all of these.
constexpr uchar kOtherSymbol = 0xBF;
constexpr uchar kDigit = 0xC0;
constexpr uchar kLetter = 0xCA;
constexpr uchar kAring = kLetter + 26;
constexpr uchar kAuml = kLetter + 27;
constexpr uchar kOuml = kLetter + 28;
constexpr uchar kWide = 0xFF;
constexpr int kNone = -1;

// The one-byte weight of a character, or kNone when it needs the wide form.
int weightOf(char16_t c)
{
    if (c < 0x80) {
        if (c >= '0' && c <= '9')
            return kDigit + (c - '0');
        if (c >= 'a' && c <= 'z')
            return kLetter + (c - 'a');
        if (c >= 'A' && c <= 'Z')
            return kLetter + (c - 'A');
        return c;
    }
    const QChar ch(c);
    const char16_t lower = ch.toLower().unicode();
    switch (lower) {
    case u'å':
        return kAring;
    case u'ä':
    case u'æ':
        return kAuml;
    case u'ö':
    case u'ø':
    case u'œ':
        return kOuml;
    case u'ü':
        return kLetter + ('y' - 'a');
    case u'ß':
        return kLetter + ('s' - 'a');
    case u'þ':
        return kLetter + ('t' - 'a');
    case u'ð':
        return kLetter + ('d' - 'a');
    default:
        break;
    }
    if (ch.isLetter()) {
        // Accented Latin letters sort with their base letter.
        const QString decomposed = QString(QChar(lower)).normalized(QString::NormalizationForm_D);
        const char16_t base = decomposed.isEmpty() ? lower : decomposed.at(0).unicode();
        if (base >= 'a' && base <= 'z')
            return kLetter + (base - 'a');
        return kNone;
    }
    if (ch.isDigit() && ch.digitValue() >= 0)
        return kDigit + ch.digitValue();
    return c < kOtherSymbol ? int(c) : int(kOtherSymbol);
}

struct Table {
    std::array<short, 0x250> w{};
    Table()
    {
        for (char16_t c = 0; c < w.size(); ++c)
            w[c] = short(weightOf(c));
    }
};

} // namespace

qsizetype appendTo(QByteArray& out, QStringView text)
{
    static const Table table;
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    out.resize(start + n);
    char* dst = out.data() + start;
    const char16_t* in = reinterpret_cast<const char16_t*>(text.data());
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        const int w = c < table.w.size() ? table.w[c] : weightOf(c);
        if (w != kNone) {
            dst[o++] = char(w);
            continue;
        }
        // Rare: a letter of another script takes three bytes.
        const char16_t lower = QChar(c).toLower().unicode();
        out.resize(out.size() + 2);
        dst = out.data() + start;
        dst[o++] = char(kWide);
        dst[o++] = char(lower >> 8);
        dst[o++] = char(lower & 0xFF);
    }
    return o;
}

QByteArray make(QStringView text)
{
    QByteArray key;
    appendTo(key, text);
    return key;
}

} // namespace sortkey
