// Importing a browser's bookmark file into the lists of a folder: the whole import
// (read, parse, conversion, every list made and written through the model) against
// reading and parsing the same file alone,
// and the import of 100,000 bookmarks against ten times the import of 10,000.
#include "bench.h"

#include "model/bookmarkimport.h"
#include "model/linkmodel.h"
#include "store/bookmarks.h"
#include "store/fileops.h"
#include "store/names.h"

#include <memory>
#include <vector>

namespace {

// A file as a browser writes it: ten top folders of ten sub-folders each, bookmarks in
// both, a small icon on every bookmark and one of 4 KB on every hundredth, the same
// title for every fiftieth, Cyrillic titles, entities, and a few bookmarklets.
QByteArray makeBookmarkFile(int count)
{
    const QByteArray smallIcon = "data:image/png;base64," + QByteArray(160, 'A');
    const QByteArray bigIcon = "data:image/png;base64," + QByteArray(4096, 'B');
    QByteArray out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                     "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                     "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    constexpr int kFolders = 10, kSubFolders = 10;
    const int perList = count / (kFolders * (kSubFolders + 1));
    int i = 0;
    auto bookmarks = [&](int n, const char* indent) {
        for (int k = 0; k < n && i < count; ++k, ++i) {
            out += indent;
            out += "<DT><A HREF=\"";
            if (i % 200 == 199)
                out += "javascript:void(" + QByteArray::number(i) + ")";
            else
                out += "https://www.example" + QByteArray::number(i % 997) + ".se/sida/"
                    + QByteArray::number(i) + "?a=1&amp;b=" + QByteArray::number(i);
            out += "\" ADD_DATE=\"1700000000\" ICON=\"";
            out += i % 100 == 0 ? bigIcon : smallIcon;
            out += "\">";
            if (i % 50 == 0)
                out += "Startsida";
            else if (i % 20 == 0)
                out += "Новости " + QByteArray::number(i);
            else
                out += "Sida " + QByteArray::number(i)
                    + " &#8211; r\xC3\xA4kor &amp; br\xC3\xB6"
                      "d";
            out += "</A>\n";
        }
    };
    for (int f = 0; f < kFolders; ++f) {
        out += "    <DT><H3 ADD_DATE=\"1700000000\">Mapp " + QByteArray::number(f) + "</H3>\n    <DL><p>\n";
        bookmarks(perList, "        ");
        for (int s = 0; s < kSubFolders; ++s) {
            out += "        <DT><H3>Undermapp " + QByteArray::number(s) + "</H3>\n        <DL><p>\n";
            bookmarks(f == kFolders - 1 && s == kSubFolders - 1 ? count - i : perList, "            ");
            out += "        </DL><p>\n";
        }
        out += "    </DL><p>\n";
    }
    out += "</DL><p>\n";
    return out;
}

struct Input {
    QString file;
    qint64 bytes = 0;
};

Input writeInput(int count)
{
    Input in;
    in.file =
        store::joinPath(bench::scratchDir(QStringLiteral("bookmarks")), QStringLiteral("bookmarks.html"));
    const QByteArray data = makeBookmarkFile(count);
    in.bytes = data.size();
    if (store::writeFileAtomically(in.file, data).failed())
        qFatal("cannot write %s", qPrintable(in.file));
    return in;
}

const Input& input(int count)
{
    static const Input small = writeInput(10000);
    static const Input large = writeInput(100000);
    return count == 10000 ? small : large;
}

// Median time of importing the file, as the menu command does, into a folder holding
// one empty list; entries gets the number of entries added.
double importMs(const Input& in, int runs, int* entries = nullptr)
{
    std::unique_ptr<LinkModel> model;
    return bench::medianMs(
        runs,
        [&] {
            QByteArray data;
            if (store::readFile(in.file, data).failed())
                qFatal("cannot read %s", qPrintable(in.file));
            const bookmarks::ImportOutcome done = bookmarks::importInto(*model, bookmarks::parse(data));
            if (done.error.failed())
                qFatal("import failed");
            if (entries)
                *entries = done.entriesAdded;
        },
        [&] {
            const QString program = bench::scratchDir(QStringLiteral("bookmark-lists"));
            const QString folder = store::joinPath(program, QStringLiteral("Länkar/Standard"));
            if (store::makeDir(store::joinPath(program, QStringLiteral("Länkar"))).failed()
                || store::makeDir(folder).failed()
                || store::createEmptyFile(store::joinPath(folder, QStringLiteral("Standard-lista.ini")))
                       .failed())
                qFatal("cannot make a folder");
            model = std::make_unique<LinkModel>(program);
            model->loadFolders();
            model->selectFolder(0);
            model->selectList(0);
        });
}

// Both sides take turns run by run, so that a change in the machine's speed falls on both.
static BenchRegistration importReg{
    {QStringLiteral("bookmarks: import 100000 vs parse alone"), 2.0, [] {
         const Input& in = input(100000);
         int entries = 0;
         std::vector<double> ours, parsing;
         for (int run = 0; run < 5; ++run) {
             ours.push_back(importMs(in, 1, &entries));
             parsing.push_back(bench::medianMs(1, [&] {
                 QByteArray data;
                 if (store::readFile(in.file, data).failed())
                     qFatal("cannot read %s", qPrintable(in.file));
                 if (bookmarks::parse(data).status != bookmarks::ParseStatus::Ok)
                     qFatal("not read as a bookmark file");
             }));
         }
         BenchResult r;
         r.ours = bench::median(ours);
         r.baseline = bench::median(parsing);
         r.note = QStringLiteral("%1 MB, %2 entries").arg(double(in.bytes) / 1e6, 0, 'f', 1).arg(entries);
         return r;
     }}};

static BenchRegistration linearReg{
    {QStringLiteral("bookmarks: import 100000 vs 10 x 10000"), 1.5, [] {
         std::vector<double> large, small;
         for (int run = 0; run < 5; ++run) {
             large.push_back(importMs(input(100000), 1));
             small.push_back(importMs(input(10000), 1));
             small.push_back(importMs(input(10000), 1));
         }
         BenchResult r;
         r.ours = bench::median(large);
         r.baseline = 10 * bench::median(small);
         // Both files make the same 110 lists, and each list file is written
         // and flushed to disk once: a cost that does not grow with the
         // bookmarks.
         r.note = QStringLiteral("10000 bookmarks: %1 ms").arg(r.baseline / 10, 0, 'f', 1);
         return r;
     }}};

} // namespace
