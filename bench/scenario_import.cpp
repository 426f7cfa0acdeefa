// The two imports of the choose-folder window: links from a 20 MB HTML file (the span
// scan, the line recogniser, both whole imports: entries written and shown) against grep
// in the C locale over the same file, its matches written to a file, and a folder of
// 10,000 files against plain appends of the same pairs.
#include "bench.h"

#include "text/cp1252.h"
#include "store/fileops.h"
#include "text/linereader.h"
#include "store/listfile.h"
#include "store/names.h"
#include "support/controls.h"
#include "support/program.h"
#include "text/linkscan.h"
#include "windows/frmfilmapp.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// About 20 MB; the generator writes about 140 bytes per link.
constexpr int kHtmlLinks = 146000;
constexpr int kFolderFiles = 10000;

struct HtmlInput {
    QString dir;
    QString name = QStringLiteral("links.html");
    QString file;
    QString text;
};

const HtmlInput& htmlInput()
{
    static const HtmlInput in = [] {
        HtmlInput h;
        h.dir = bench::scratchDir(QStringLiteral("html"));
        h.file = store::joinPath(h.dir, h.name);
        bench::makeData(
            {QStringLiteral("html"), h.file, QStringLiteral("--links"), QString::number(kHtmlLinks)});
        QByteArray bytes;
        (void)store::readFile(h.file, bytes);
        h.text = cp1252::decode(bytes);
        return h;
    }();
    return in;
}

QString sizeNote(const HtmlInput& h)
{
    return QStringLiteral("%1 MB").arg(double(h.text.size()) / 1e6, 0, 'f', 1);
}

// A program with an empty current list, its window on screen, and the choose-folder
// window open on a folder, in a mode.
struct ImportRun {
    TestProgram program;
    std::unique_ptr<frmfilmapp> window;

    ImportRun(const QString& folder, const QString& mode, const QString& file = QString())
    {
        frmlänkar& w = program.start();
        w.show();
        // The link import runs in import mode, which the menu command sets before it
        // opens the window: a duplicate is skipped without a message box.
        if (mode == QLatin1String("2"))
            w.model().setImportMode(true);
        // The window is on top of the main window, as when it is shown modally.
        window = std::make_unique<frmfilmapp>(
            w, mode == QLatin1String("2") ? frmfilmapp::Mode::Links : frmfilmapp::Mode::Folder);
        window->show();
        ui(*window).Dir1->setPath(folder);
        if (!file.isEmpty())
            ui(*window).File1->setListIndex(int(ui(*window).File1->items().indexOf(file)));
        QCoreApplication::processEvents();
    }
    // The work is done when the entry list has been laid out and painted.
    void settle() { QCoreApplication::processEvents(); }
    int entries() { return ui(program.w()).List1->count(); }
};

BenchResult timeImport(const std::function<void(frmfilmapp&)>& work)
{
    const HtmlInput& h = htmlInput();
    std::unique_ptr<ImportRun> run;
    int entries = 0;
    BenchResult r;
    const bench::Timed ours = bench::measure(
        3,
        [&] {
            work(*run->window);
            run->settle();
            entries = run->entries();
        },
        [&] {
            run.reset();
            run = std::make_unique<ImportRun>(h.dir, QStringLiteral("2"), h.name);
        });
    run.reset();
    r.ours = ours.ms;
    r.oursPeakKb = ours.peakKb;
    r.baseline = bench::grepMs(h.file);
    r.note = sizeNote(h) + QStringLiteral(", %1 entries").arg(entries);
    return r;
}

static BenchRegistration scanReg{{QStringLiteral("import: span scan + check (html)"), 2.0, [] {
                                      const HtmlInput& h = htmlInput();
                                      // The import scans the file's bytes.
                                      QByteArray bytes;
                                      (void)store::readFile(h.file, bytes);
                                      qsizetype found = 0;
                                      BenchResult r;
                                      const bench::Timed ours = bench::measure(5, [&] {
                                          QList<QByteArrayView> spans = scanSpans(bytes);
                                          länkimport_kontroll(spans);
                                          found = decodeSpans(spans).size();
                                      });
                                      r.ours = ours.ms;
                                      r.oursPeakKb = ours.peakKb;
                                      r.baseline = bench::grepMs(h.file);
                                      r.note = sizeNote(h) + QStringLiteral(", %1 candidates").arg(found);
                                      return r;
                                  }}};

static BenchRegistration wholeReg{{QStringLiteral("import: whole-file import (html)"), 3.0,
                                   [] { return timeImport([](frmfilmapp& f) { f.länkimport(); }); }}};

static BenchRegistration lineReg{{QStringLiteral("import: line recogniser (html)"), 3.0, [] {
                                      const HtmlInput& h = htmlInput();
                                      qsizetype found = 0;
                                      BenchResult r;
                                      const bench::Timed ours = bench::measure(5, [&] {
                                          found = 0;
                                          TextLineReader lines(h.text);
                                          while (!lines.atEnd())
                                              if (!hitta_länk(lines.next(), 1).isEmpty())
                                                  ++found;
                                      });
                                      r.ours = ours.ms;
                                      r.oursPeakKb = ours.peakKb;
                                      r.baseline = bench::grepMs(h.file);
                                      r.note = sizeNote(h) + QStringLiteral(", %1 links").arg(found);
                                      return r;
                                  }}};

static BenchRegistration lineImportReg{{QStringLiteral("import: line-by-line import (html)"), 5.0, [] {
                                            return timeImport([](frmfilmapp& f) { f.Command4_Click(); });
                                        }}};

static BenchRegistration folderReg{
    {QStringLiteral("import: folder of 10,000 files / plain appends"), 1.0, [] {
         static const QString dir = [] {
             const QString d =
                 store::joinPath(bench::scratchDir(QStringLiteral("files")), QStringLiteral("filer"));
             bench::makeData(
                 {QStringLiteral("files"), d, QStringLiteral("--count"), QString::number(kFolderFiles)});
             return d;
         }();
         std::unique_ptr<ImportRun> run;
         int entries = 0;
         BenchResult r;
         const bench::Timed ours = bench::measure(
             5,
             [&] {
                 run->window->Command1_Click();
                 run->settle();
                 entries = run->entries();
             },
             [&] {
                 run.reset();
                 run = std::make_unique<ImportRun>(dir, QStringLiteral("1"));
             });
         run.reset();
         r.ours = ours.ms;
         r.oursPeakKb = ours.peakKb;

         // The same pairs, in the order the folder import adds them.
         QList<std::pair<QString, QString>> pairs;
         for (const QString& n : store::listFiles(dir, QStringLiteral("*.*")))
             pairs.append({n, store::joinPath(dir, n)});
         const QString file =
             store::joinPath(bench::scratchDir(QStringLiteral("appends")), QStringLiteral("lista.ini"));
         std::vector<double> t;
         bench::resetPeak();
         for (int i = 0; i < 5; ++i)
             t.push_back(bench::plainAppendsMs(pairs, file));
         r.baselinePeakKb = bench::peakKb();
         r.baseline = bench::median(t);
         r.note = QStringLiteral("%1 entries").arg(entries);
         return r;
     }}};

} // namespace
