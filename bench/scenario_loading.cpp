// Start-up and the selection of a large list.
#include "bench.h"
#include "support/controls.h"
#include "support/program.h"

#include "store/codec.h"
#include "store/fileops.h"
#include "store/linereader.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QListView>
#include <QStringListModel>

namespace {

// Whole processes, median of several runs: the program on a program folder made with the
// data maker's defaults, against the same window with the same widgets and no loading.
BenchResult startup()
{
    const QString folder = bench::scratchDir("startup");
    bench::makeData({"lists", folder});
    const int runs = 9;
    BenchResult r;
    r.oursMs = bench::medianMs(runs, [&] { bench::commandMs(STARTUP_PROBE, {"full", folder}); });
    r.baselineMs = bench::medianMs(runs, [&] { bench::commandMs(STARTUP_PROBE, {"bare", folder}); });
    return r;
}

QString findList(const QString& root)
{
    QDirIterator it(root, {"*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// Selecting a list of 100,000 entries: read, decode, sort and show. Baseline: decoding the
// same file and filling a plain, already sorted QStringListModel view.
BenchResult selectLargeList()
{
    TestProgram p;
    bench::makeData({"lists", p.dir.path(), "--folders", "1", "--lists", "1", "--entries", "100000"});
    const QString big = findList(p.path("Länkar"));
    const QString name = QFileInfo(big).completeBaseName();
    p.write(QFileInfo(big).dir().dirName().prepend("Länkar/") + "/AAA liten.ini", "");
    frmlänkar& w = p.start();
    w.show();
    QCoreApplication::processEvents();
    const int bigIndex = ui(w).combolista->items().indexOf(name);

    BenchResult r;
    r.oursMs = bench::medianMs(
        7,
        [&] {
            ui(w).combolista->setListIndex(bigIndex);
            QCoreApplication::processEvents();
        },
        [&] {
            ui(w).combolista->setListIndex(1 - bigIndex);
            QCoreApplication::processEvents();
        });
    if (ui(w).List1->count() != 100000)
        r.note = QStringLiteral("wrong count %1").arg(ui(w).List1->count());

    // The baseline's list, sorted beforehand.
    QStringList sorted = ui(w).List1->items();
    QListView view;
    auto* model = new QStringListModel(&view);
    view.setUniformItemSizes(true);
    view.setModel(model);
    view.resize(ui(w).List1->size());
    view.show();
    QCoreApplication::processEvents();
    r.baselineMs = bench::medianMs(
        7,
        [&] {
            QByteArray data;
            store::readFile(big, data);
            QStringList descriptions;
            LineReader reader(data);
            while (!reader.atEnd()) {
                descriptions.append(cp1252::decode(reader.next()));
                if (!reader.atEnd())
                    cp1252::decode(reader.next());
            }
            model->setStringList(sorted);
            QCoreApplication::processEvents();
        },
        [&] {
            model->setStringList({});
            QCoreApplication::processEvents();
        });
    return r;
}

BenchRegistration startupReg{{"startup: window shown (processes)", 1.3, startup}};
BenchRegistration selectReg{{"select a list of 100,000 entries", 1.5, selectLargeList}};

} // namespace
