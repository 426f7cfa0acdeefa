/*
 * Builds the benchmark's input from a seeded random generator: trees of link lists, web pages,
 * plain text and folders of small files. run() reads the arguments and calls lists(), html(),
 * text() or files(); each starts an Rng of its own, assembles byte strings from the shared
 * constant Vocabulary and passes the finished content to write(). What is drawn, and in which
 * order, is part of the output: a draw added, removed or moved changes what follows for the same
 * seed. A file or folder that cannot be made ends the process with code 2, which makeData() treats
 * as failure.
 */
#include "datagen.h"

#include "text/cp1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <array>
#include <cstdio>
#include <utime.h>
#include <vector>

namespace datagen {
namespace {

// 2020-01-01 UTC: every file made gets this time, so two runs make the same tree.
constexpr qint64 kFixedTime = 1577836800;

using Bytes = QByteArray;
using Words = std::vector<Bytes>;

// Texts of the generator, held in the files' code page.
Words words(const char* spaceSeparatedUtf8)
{
    // Adjacent string literals are joined with nothing between them, so a list continued on the
    // next line needs a space at the end of the first, or two words fuse into one.
    Words out;
    for (const QString& w : QString::fromUtf8(spaceSeparatedUtf8).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(cp1252::encode(w));
    return out;
}

struct Vocabulary {
    Words places = words("Göteborg Stockholm Malmö Åre Öland Västerås Umeå Kiruna Linköping Jönköping "
                         "Örebro Åland");
    Words words_ = datagen::words(
        "nyheter väder recept tågtider biljetter öppettider priser kampanj rea bibliotek manual "
        "forum support download drivrutiner FAQ startsida sök karta räkningar försäkring bank "
        "Skatteverket hälsa vårdcentral skola föreningen fotboll musik film böcker resor hotell "
        "flyg färja bilar båtar trädgård hus ekonomi aktier programmering Qt C++ Linux Windows "
        "kurs guide tips blogg Home Page Online Shop Software Tutorial News Weather Tickets "
        "Översikt Ändringar Årsmöte Köpguide Jämförelse Lösenord Kvitton Säsongen");
    // Empty until the constructor body fills it; describe() and files() draw from it.
    Words wordsAndPlaces;
    QStringList topics = QString::fromUtf8("Resor Mat Datorer Musik Nyheter Skola Arbete Hälsa Sport Bilar "
                                           "Ekonomi Väder Hemmet Böcker")
                             .split(QLatin1Char(' '));
    Words hostWords = datagen::words("resor kommun bibliotek tidning butik forum skola musik bilhandel vader "
                                     "bank hotell");
    Words pathWords = datagen::words("sv en om-oss produkter nyheter arkiv 2019 2021 kategori sport docs pub "
                                     "cgi-bin");
    Words pageWords =
        datagen::words("index default sida1 kontakt artikel priser start main produkt karta nyhet");
    Words pageExt = datagen::words(".html .htm .php .asp .aspx .shtml");
    // The same word in three spellings that differ only in case. lists() picks among them with a
    // remainder by 3, so the count here and there must agree. No other text is made from this
    // word, so the number of hits in a tree is known beforehand.
    Words needles = datagen::words("Nålsöga NÅLSÖGA nålsöga");
    Words names = datagen::words("Anna Björn Åsa");
    Words userFolders = datagen::words("Dokument Skrivbord Bilder");
    // Written out one by one because words() would split them at their spaces. describe() replaces
    // %1 with the amount; the leading space separates the price from the words before it.
    Words priceForms = {cp1252::encode(QString::fromUtf8(" – %1 €")),
                        cp1252::encode(QString::fromUtf8(" %1,50 €")),
                        cp1252::encode(QString::fromUtf8(" (€ %1)"))};
    Words subFolders = {cp1252::encode(QString::fromUtf8("Räkningar")),
                        cp1252::encode(QString::fromUtf8("Semester på Åland")), Bytes("Mötesanteckningar"),
                        Bytes("Program Files")};
    // Case tables from byte to byte, so that changing case keeps the length of a text, which
    // describe() and lists() limit in bytes.
    std::array<char, 256> upper{};
    std::array<char, 256> lower{};

    Vocabulary()
    {
        wordsAndPlaces = words_;
        wordsAndPlaces.insert(wordsAndPlaces.end(), places.begin(), places.end());
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252::decodeByte(uchar(b));
            const QString u = QString(c).toUpper();
            const QString l = QString(c).toLower();
            // A byte stays as it is when its other case is longer than one character or lies
            // outside the code page: å (0xE5) becomes Å (0xC5), but ß would become SS and is kept.
            upper[size_t(b)] = u.size() == 1 && cp1252::canEncode(u) ? cp1252::encode(u).at(0) : char(b);
            lower[size_t(b)] = l.size() == 1 && cp1252::canEncode(l) ? cp1252::encode(l).at(0) : char(b);
        }
    }
    Bytes toUpper(Bytes s) const
    {
        // The cast matters where char is signed: å would otherwise be a negative index.
        for (char& c : s)
            c = upper[uchar(c)];
        return s;
    }
    Bytes toLower(Bytes s) const
    {
        for (char& c : s)
            c = lower[uchar(c)];
        return s;
    }
    // The first letter in capitals, the rest small.
    Bytes capitalize(const Bytes& s) const
    {
        // Capitals inside a word are lost too: FAQ comes out as Faq.
        Bytes out = toLower(s);
        if (!out.isEmpty())
            out[0] = upper[uchar(out[0])];
        return out;
    }
};

const Vocabulary& vocabulary()
{
    // Made on first use and shared by all callers, since the case tables need 256 conversions each
    // way.
    static const Vocabulary v;
    return v;
}

// xoshiro256**, seeded through splitmix64 from the seed and the kind of data made.
class Rng {
public:
    Rng(quint64 seed, const char* kind)
    {
        quint64 x = seed * 0x9E3779B97F4A7C15ull;
        // Mixing in the kind gives lists, html, text and files different sequences for the same
        // seed, and moves the state away from zero when the seed is 0.
        for (const char* p = kind; *p; ++p)
            x = (x ^ uchar(*p)) * 0x100000001B3ull;
        // The generator would stay at zero for ever if all four words were zero. That cannot
        // happen here: x takes four different values and the mixing maps different values to
        // different results, so at most one word is zero.
        for (quint64& s : s_) {
            x += 0x9E3779B97F4A7C15ull;
            quint64 z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    quint64 next()
    {
        const quint64 result = rotl(s_[1] * 5, 7) * 9;
        // Saved before the steps below change s_[1]; they depend on each other's results, so their
        // order is fixed.
        const quint64 t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // In [0, 1).
    double random() { return double(next() >> 11) * 0x1.0p-53; }
    // In [a, b].
    int randint(int a, int b) { return a + int(next() % quint64(b - a + 1)); }
    // Takes one draw. The list must not be empty, as the remainder by its size would divide by
    // zero, and it must outlive the reference returned, which points into it.
    template <typename List> const auto& choice(const List& list)
    {
        return list[size_t(next() % quint64(list.size()))];
    }

private:
    // k must lie between 1 and 63, since a shift by 64 is undefined; the callers use 7 and 45.
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<quint64, 4> s_{};
};

Bytes number(qint64 n, int width = 0)
{
    // Pads on the left and does not cut: with width 3, 7 gives 007 and 1234 stays 1234.
    Bytes s = Bytes::number(n);
    while (s.size() < width)
        s.prepend('0');
    return s;
}

Bytes joined(const Words& ws)
{
    Bytes out;
    for (size_t i = 0; i < ws.size(); ++i) {
        if (i)
            out += ' ';
        out += ws[i];
    }
    return out;
}

// A description of 10 to 80 characters: words and places, now and then a price or a
// year; some in capitals.
Bytes describe(Rng& rng)
{
    const Vocabulary& v = vocabulary();
    // One draw settles two things: below 0.08 a price, from there to 0.13 a year, above 0.90 all
    // capitals. The ranges do not overlap, so a text with a price or a year is not put wholly in
    // capitals.
    const double r = rng.random();
    Bytes suffix;
    if (r < 0.08) {
        const Bytes& form = rng.choice(v.priceForms);
        suffix = Bytes(form).replace("%1", number(rng.randint(5, 2999)));
    } else if (r < 0.13) {
        suffix = " (" + number(rng.randint(1995, 2024)) + ")";
    }
    const int target = rng.randint(10, 80);
    Words ws;
    qsizetype length = suffix.size(); // of the words joined, plus the suffix
    while (length < target) {
        const Bytes& w = rng.choice(v.wordsAndPlaces);
        ws.push_back(rng.random() < 0.3 ? v.capitalize(w) : w);
        // The joining space counts from the second word on; the suffix brings its own.
        length += (ws.size() > 1 ? 1 : 0) + ws.back().size();
    }
    // The last word can overshoot: 75 plus a space and ten letters makes 86, so that word goes
    // again and 75 remains, even if the target was 78. The length before it was under the target,
    // so one removal is enough, and the suffix stays whole.
    while (length > 80) {
        length -= ws.back().size() + (ws.size() > 1 ? 1 : 0);
        ws.pop_back();
    }
    Bytes s = joined(ws) + suffix;
    if (r > 0.90)
        s = v.toUpper(s);
    if (rng.random() < 0.6 && !s.isEmpty())
        s[0] = v.upper[uchar(s[0])];
    return s;
}

Bytes host(Rng& rng)
{
    // The name example under com, org and net is reserved for documentation, so the links made do
    // not name real sites.
    const Vocabulary& v = vocabulary();
    static const Words tlds = {"com", "org", "net"};
    const Bytes& w = rng.choice(v.hostWords);
    const int n = rng.randint(1, 99);
    return w + number(n) + ".example." + rng.choice(tlds);
}

Bytes path(Rng& rng, const Words& exts)
{
    const Vocabulary& v = vocabulary();
    Words segs;
    // Zero to three folders come before the page; the count is drawn once, when the loop starts.
    // The result has no leading slash, so callers put one in where they want it.
    for (int i = rng.randint(0, 3); i > 0; --i)
        segs.push_back(rng.choice(v.pathWords));
    segs.push_back(rng.choice(v.pageWords) + rng.choice(exts));
    Bytes out;
    for (size_t i = 0; i < segs.size(); ++i) {
        if (i)
            out += '/';
        out += segs[i];
    }
    return out;
}

// The link of a list entry: web pages with and without scheme, mail addresses, files.
Bytes entryLink(Rng& rng, qint64 n)
{
    const Vocabulary& v = vocabulary();
    // The bounds below are cumulative: 30% http, 35% https, 15% www without a scheme, 10% mail
    // addresses and the last 10% Windows file paths.
    const double r = rng.random();
    if (r < 0.30) {
        // A copy, because the extra endings belong to this kind of link only. With n = 7 the page
        // index can end as index/ or index?id=7.
        Words exts = v.pageExt;
        exts.push_back("/");
        exts.push_back("?id=" + number(n));
        // Drawn in a statement of its own: C++ leaves open which operand of + is evaluated first,
        // so host() and path() in one expression could draw in either order.
        const Bytes h = host(rng);
        return "http://www." + h + "/" + path(rng, exts);
    }
    if (r < 0.65) {
        Words exts = v.pageExt;
        exts.push_back("/");
        exts.push_back("");
        const Bytes h = host(rng);
        return "https://" + h + "/" + path(rng, exts);
    }
    if (r < 0.80) {
        const Bytes h = host(rng);
        return "www." + h + "/" + path(rng, v.pageExt);
    }
    if (r < 0.90) {
        static const Words users = {"info", "kundtjanst", "anna.svensson", "Per.Ohlsson"};
        const Bytes& u = rng.choice(users);
        return "mailto:" + u + "@" + host(rng);
    }
    static const Words fileExts = {".pdf", ".docx", ".txt", ".jpg", ".exe", ".htm"};
    Words stems = v.pageWords;
    // The first ten words bring å, ä and ö into the file names. words_ must keep at least ten
    // entries, and reordering its start changes the paths made.
    stems.insert(stems.end(), v.words_.begin(), v.words_.begin() + 10);
    Bytes out = "C:\\Users\\" + rng.choice(v.names);
    out += "\\" + rng.choice(v.userFolders);
    out += "\\" + rng.choice(v.subFolders);
    out += "\\" + rng.choice(stems);
    out += rng.choice(fileExts);
    return out;
}

// Writes the bytes, each "\n" as CR LF when crlf, and gives the file the fixed time.
void write(const QString& fileName, const Bytes& data, bool crlf = true)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        std::exit(2);
    }
    // Expects bare "\n" in the data; a "\r\n" already there would become "\r\r\n".
    const Bytes out = crlf ? Bytes(data).replace("\n", "\r\n") : data;
    if (f.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        std::exit(2);
    }
    // Closed before the time is set, because data still in the buffer would be written afterwards
    // and give the file the present time.
    f.close();
    const utimbuf times{kFixedTime, kFixedTime};
    ::utime(QFile::encodeName(fileName).constData(), &times);
}

void makePath(const QString& dir)
{
    // Missing parents are made too, and a folder that exists is accepted with its content. A
    // smaller run into the same target therefore leaves the extra files of a larger one.
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir));
        std::exit(2);
    }
}

// TextMention and HttpOther get the same form of address from htmlLink(); html() sets the first in
// running text and the second, like the rest, in an anchor.
enum class HtmlKind { HttpPage, Https, Relative, Ftp, Upper, TextMention, HttpOther, HttpsOther };

HtmlKind htmlKind(Rng& rng)
{
    static const std::array<std::pair<HtmlKind, double>, 8> weights{{{HtmlKind::HttpPage, .45},
                                                                     {HtmlKind::Https, .15},
                                                                     {HtmlKind::Relative, .12},
                                                                     {HtmlKind::Ftp, .05},
                                                                     {HtmlKind::Upper, .05},
                                                                     {HtmlKind::TextMention, .05},
                                                                     {HtmlKind::HttpOther, .10},
                                                                     {HtmlKind::HttpsOther, .03}}};
    // Walks the weights, taking each off r: 0.62 less 0.45 is 0.17, less 0.15 is 0.02, which is
    // under 0.12 and gives Relative.
    double r = rng.random();
    for (const auto& [kind, w] : weights) {
        if (r < w)
            return kind;
        r -= w;
    }
    // The weights add up to 1, but rounding in the subtractions could leave r just past the last
    // one.
    return weights.back().first;
}

Bytes htmlLink(Rng& rng, HtmlKind kind, qint64 n)
{
    const Vocabulary& v = vocabulary();
    // Drawn for Relative as well, which does not use it; moving it into the cases would shift the
    // draws that follow.
    const Bytes h = host(rng);
    switch (kind) {
    case HtmlKind::HttpPage:
        return "http://www." + h + "/" + path(rng, {".html", ".htm", ".php", ".asp"});
    case HtmlKind::Https:
        return "https://" + h + "/" + path(rng, v.pageExt);
    case HtmlKind::Relative: {
        static const Words starts = {"../", "/", "", "#"};
        const Bytes& s = rng.choice(starts);
        return s + path(rng, {".html", ".htm", ".jpg", ""});
    }
    case HtmlKind::Ftp: {
        static const Words names = {"fil.zip", "index.html", "readme.txt"};
        return "ftp://ftp." + h + "/pub/" + rng.choice(names);
    }
    case HtmlKind::Upper: {
        static const Words schemes = {"HTTP://WWW.", "Http://", "http://"};
        const Bytes& s = rng.choice(schemes);
        // The scheme and the path vary in case independently, while the host is in capitals each
        // time.
        const Bytes p = rng.random() < .5 ? v.toUpper(path(rng, v.pageExt)) : path(rng, v.pageExt);
        return s + v.toUpper(h) + "/" + p;
    }
    case HtmlKind::HttpsOther:
        return "https://" + h + "/" + rng.choice(v.pathWords) + "?q=" + number(n);
    case HtmlKind::TextMention:
    case HtmlKind::HttpOther:
        break;
    }
    // Both remaining kinds end here. The list is built on each call because two of its entries
    // hold n, such as bilder/foto12.jpg for 12.
    const Words tails = {"", "bilder/foto" + number(n) + ".jpg", "cgi-bin/sok?q=" + number(n), "logo.gif"};
    return "http://" + h + "/" + rng.choice(tails);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: lomvirexta_bench --make-data [--seed S] lists TARGET [--folders N] [--lists N]\n"
                 "           [--entries N] [--needle-every N]\n"
                 "       lomvirexta_bench --make-data [--seed S] html FILE [--links K] [--long-every N] "
                 "[--eol crlf|lf]\n"
                 "       lomvirexta_bench --make-data [--seed S] text FILE [--links K] [--eol crlf|lf]\n"
                 "       lomvirexta_bench --make-data [--seed S] files DIR [--count M]\n");
    return 2;
}

} // namespace

// Writes folders times lists files and returns the number of entries. n runs on through the whole
// tree, so the needles and the id numbers in links do not start afresh in each list.
qint64 lists(const QString& target, const ListsOptions& o, quint64 seed)
{
    const Vocabulary& v = vocabulary();
    Rng rng(seed, "lists");
    qint64 n = 0;
    for (int fi = 0; fi < o.folders; ++fi) {
        // The topics repeat after 14 folders; the number keeps the names apart, as in Resor 01 and
        // Resor 15.
        const QString dir = QStringLiteral("%1/Länkar/%2 %3")
                                .arg(target, v.topics[fi % v.topics.size()])
                                .arg(fi + 1, 2, 10, QLatin1Char('0'));
        makePath(dir);
        for (int li = 0; li < o.lists; ++li) {
            // Descriptions are unique within one list, ignoring case; another list may repeat
            // them.
            QSet<Bytes> seen;
            seen.reserve(o.entries);
            Bytes out;
            out.reserve(qsizetype(o.entries) * 100);
            for (int e = 0; e < o.entries; ++e) {
                Bytes desc = describe(rng);
                // Zero turns needles off and must be tested before the remainder. With 1000,
                // entries 0, 1000 and 2000 get the three spellings in turn and 3000 the first
                // again. The needle stands in front, so the cut at 80 takes only from the
                // description.
                if (o.needleEvery && n % o.needleEvery == 0)
                    desc = (v.needles[size_t((n / o.needleEvery) % 3)] + " " + desc).left(80);
                // Cutting to 76 leaves room for a space and three digits within 80. Each round
                // builds on the last try: if Rea is taken it becomes Rea 2, and if that is taken
                // too, Rea 2 3.
                for (int k = 2; seen.contains(v.toLower(desc)); ++k)
                    desc = desc.left(76) + " " + number(k);
                seen.insert(v.toLower(desc));
                out += desc + "\n" + entryLink(rng, n) + "\n";
                ++n;
            }
            // The word may come up again in the same folder; the number makes the file name
            // unique.
            write(QStringLiteral("%1/%2 %3.ini")
                      .arg(dir, cp1252::decode(v.capitalize(rng.choice(v.words_))))
                      .arg(li + 1, 3, 10, QLatin1Char('0')),
                  out);
        }
    }
    return n;
}

void html(const QString& file, int links, int longEvery, bool crlf, quint64 seed)
{
    Rng rng(seed, "html");
    Bytes out = cp1252::encode(QString::fromUtf8(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
        "<title>Länksamling – testdata</title></head>\n<body>\n<h1>Mina favoritlänkar</h1>\n"));
    out.reserve(qsizetype(links) * 150);
    // Avoids a remainder by zero; 0 thus acts like 1, which puts all links on one line.
    longEvery = std::max(longEvery, 1);
    Bytes line;
    for (int n = 0; n < links; ++n) {
        const HtmlKind kind = htmlKind(rng);
        const Bytes url = htmlLink(rng, kind, n);
        const Bytes text = describe(rng);
        const Bytes item = kind == HtmlKind::TextMention
            ? "<p>" + text + ": se " + url + " för mer.</p>"
            : "<li><a href=\"" + url + "\">" + text + "</a></li>";
        // With longEvery 10, links 900 to 999 form the first such block. They skip the draw for an
        // extra paragraph below, so another value of longEvery also changes the links that come
        // later.
        if ((n / 100) % longEvery == longEvery - 1) { // a block of 100 links on one long line
            line += item;
            continue;
        }
        // The first link after a block ends its long line; a block that reaches the last link is
        // written after the loop.
        if (!line.isEmpty()) {
            out += line + "\n";
            line.clear();
        }
        out += item + "\n";
        if (rng.random() < 0.2) {
            const Bytes a = describe(rng);
            out += "<p>" + a + ". " + describe(rng) + ".</p>\n";
        }
    }
    out += line + "\n</body></html>\n";
    write(file, out, crlf);
}

void text(const QString& file, int links, bool crlf, quint64 seed)
{
    const Vocabulary& v = vocabulary();
    Rng rng(seed, "text");
    Bytes out;
    out.reserve(qsizetype(links) * 70);
    for (int n = 0; n < links; ++n) {
        // Cumulative bounds again: 45% http, 25% https, 8% ftp, 5% in capitals, 7% inside a
        // sentence and 10% from entryLink().
        const double r = rng.random();
        Bytes s;
        if (r < 0.45) {
            s = "http://www." + host(rng);
            s += "/" + path(rng, v.pageExt);
        } else if (r < 0.70) {
            s = "https://" + host(rng);
            s += "/" + path(rng, v.pageExt);
        } else if (r < 0.78) {
            s = "ftp://ftp." + host(rng);
            s += "/pub/" + path(rng, v.pageExt);
        } else if (r < 0.83) {
            s = "HTTP://WWW." + v.toUpper(host(rng));
            s += "/" + v.toUpper(path(rng, v.pageExt));
        } else if (r < 0.90) {
            s = describe(rng) + ": http://" + host(rng);
            s += "/" + path(rng, v.pageExt) + " (sparad)";
        } else {
            s = entryLink(rng, n); // www., mailto:, C:\ and http(s) without page extension
        }
        out += s + "\n";
    }
    write(file, out, crlf);
}

void files(const QString& dir, int count, quint64 seed)
{
    const Vocabulary& v = vocabulary();
    static const Words exts = {".pdf", ".txt", ".docx", ".jpg", ".htm", ".xlsx", ".url"};
    Rng rng(seed, "files");
    makePath(dir);
    for (int n = 0; n < count; ++n) { // the number makes each name unique, also ignoring case
        // Gives names such as Musik Umeå 007.pdf; from 1000 on the number simply grows to four
        // digits.
        Bytes name = v.capitalize(rng.choice(v.wordsAndPlaces)) + " ";
        name += rng.choice(v.places) + " " + number(n, 3);
        name += rng.choice(exts);
        write(dir + QLatin1Char('/') + cp1252::decode(name), describe(rng) + "\n");
    }
}

int run(const QStringList& argsIn)
{
    QStringList args = argsIn;
    quint64 seed = 1;
    QHash<QString, QString> options;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--"))) {
            if (i + 1 >= args.size())
                return usage();
            // The next argument is taken as the value whatever it looks like, even if it begins
            // with two dashes. A repeated option keeps its last value.
            options.insert(a.mid(2), args[++i]);
        } else {
            positional.append(a);
        }
    }
    if (options.contains(QStringLiteral("seed")))
        seed = options.take(QStringLiteral("seed")).toULongLong();
    if (positional.size() != 2)
        return usage();
    const QString& command = positional[0];
    const QString& where = positional[1];
    // Shared by the two helpers below, which record a bad value and carry on; each command tests
    // it before it writes anything.
    bool ok = true;
    // Takes the option out of the table, so a second call for the same name would give the
    // fallback. An empty value counts as absent; a negative one or one that is no number clears
    // ok.
    auto number = [&](const char* name, int fallback) {
        const QString value = options.take(QString::fromLatin1(name));
        if (value.isEmpty())
            return fallback;
        bool good = false;
        const int n = value.toInt(&good);
        ok = ok && good && n >= 0;
        return n;
    };
    auto crlf = [&] {
        const QString eol = options.take(QStringLiteral("eol"));
        ok = ok && (eol.isEmpty() || eol == QLatin1String("crlf") || eol == QLatin1String("lf"));
        return eol != QLatin1String("lf");
    };
    if (command == QLatin1String("lists")) {
        ListsOptions o;
        o.folders = number("folders", o.folders);
        o.lists = number("lists", o.lists);
        o.entries = number("entries", o.entries);
        o.needleEvery = number("needle-every", o.needleEvery);
        // The known options have been taken out by now, so what is left is unknown to this
        // command. The same test makes files refuse --eol, which it does not read.
        if (!ok || !options.isEmpty())
            return usage();
        const qint64 n = lists(where, o, seed);
        // Printed to stderr, the channel that makeData() passes on to the benchmark's own.
        std::fprintf(stderr, "lists: %d folders x %d lists x %d entries = %lld entries\n", o.folders, o.lists,
                     o.entries, static_cast<long long>(n));
    } else if (command == QLatin1String("html")) {
        const int links = number("links", 1000);
        const int longEvery = number("long-every", 10);
        const bool c = crlf();
        if (!ok || !options.isEmpty())
            return usage();
        html(where, links, longEvery, c, seed);
        std::fprintf(stderr, "html: %d links\n", links);
    } else if (command == QLatin1String("text")) {
        const int links = number("links", 1000);
        const bool c = crlf();
        if (!ok || !options.isEmpty())
            return usage();
        text(where, links, c, seed);
        std::fprintf(stderr, "text: %d lines\n", links);
    } else if (command == QLatin1String("files")) {
        const int count = number("count", 100);
        if (!ok || !options.isEmpty())
            return usage();
        files(where, count, seed);
        std::fprintf(stderr, "files: %d files in %s\n", count, qPrintable(where));
    } else {
        return usage();
    }
    return 0;
}

} // namespace datagen
