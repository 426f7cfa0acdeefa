#include "text/sortkey.h"

#include <array>

namespace sortkey {
namespace {

constexpr char16_t kDigit = 0x0100;
constexpr char16_t kLetter = 0x0110;
constexpr char16_t kOtherLetter = 0x0200;
constexpr char16_t kOtherSymbol = 0x00FE;

// Swedish letters after z.
constexpr char16_t kAring = kLetter + 26;
constexpr char16_t kAuml = kLetter + 27;
constexpr char16_t kOuml = kLetter + 28;

char16_t weightOf(char16_t c)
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
    case u'å': return kAring;
    case u'ä': case u'æ': return kAuml;
    case u'ö': case u'ø': case u'œ': return kOuml;
    case u'ü': return kLetter + ('y' - 'a');
    case u'ß': return kLetter + ('s' - 'a');
    case u'þ': return kLetter + ('t' - 'a');
    case u'ð': return kLetter + ('d' - 'a');
    default: break;
    }
    if (ch.isLetter()) {
        // Accented Latin letters sort with their base letter.
        const QString decomposed = QString(QChar(lower)).normalized(QString::NormalizationForm_D);
        const char16_t base = decomposed.isEmpty() ? lower : decomposed.at(0).unicode();
        if (base >= 'a' && base <= 'z')
            return kLetter + (base - 'a');
        return kOtherLetter + (lower < 0xD000 ? lower : 0xD000);
    }
    if (ch.isDigit())
        return kDigit + char16_t(ch.digitValue() < 0 ? 0 : ch.digitValue());
    return c < 0x100 ? c : kOtherSymbol;
}

struct Table {
    std::array<char16_t, 0x250> w{};
    Table()
    {
        for (char16_t c = 0; c < w.size(); ++c)
            w[c] = weightOf(c);
    }
};

} // namespace

QString make(QStringView text)
{
    static const Table table;
    QString key(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    const char16_t* in = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = in[i];
        out[i] = c < table.w.size() ? table.w[c] : weightOf(c);
    }
    return key;
}

} // namespace sortkey
