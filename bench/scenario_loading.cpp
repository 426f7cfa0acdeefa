// Start-up, the selection of large lists, and the memory a list of a million entries
// takes when it is shown.
#include "bench.h"
#include "support/controls.h"
#include "support/program.h"

#include "text/cp1252.h"
#include "store/fileops.h"
#include "text/linereader.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QListView>
#include <QStringListModel>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString findList(const QString& root)
{
    QDirIterator it(root, {"*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// A program folder whose one folder holds one list of n entries.
QString oneListFolder(const QString& name, int entries)
{
    const QString folder = bench::scratchDir(name);
    bench::makeData(
        {"lists", folder, "--folders", "1", "--lists", "1", "--entries", QString::number(entries)});
    return folder;
}

struct Probe {
    double ms = 0;
    qint64 peakKb = -1;
};

// The start-up probe as a whole process, run after run: each run's time and the largest
// peak memory.
struct Runs {
    std::vector<double> times;
    qint64 peakKb = -1;
    void add(const QString& mode, const QString& folder)
    {
        QByteArray out;
        times.push_back(bench::commandMs(STARTUP_PROBE, {mode, folder}, &out));
        const qsizetype at = out.indexOf("peak-kb ");
        if (at >= 0)
            peakKb = std::max(peakKb, out.mid(at + 8).trimmed().toLongLong());
    }
    Probe probe() const { return Probe{bench::median(times), peakKb}; }
};

// The program and the bare window, median of runs; the two take turns run by run, so
// that a change in the machine's speed falls on both.
std::pair<Probe, Probe> probeBoth(const QString& folder, int runs)
{
    Runs full, bare;
    for (int i = 0; i < runs; ++i) {
        full.add(QStringLiteral("full"), folder);
        bare.add(QStringLiteral("bare"), folder);
    }
    return {full.probe(), bare.probe()};
}

// Whole processes, median of several runs: the program on a program folder made with the
// data maker's defaults, against the same window with the same widgets and no loading.
BenchResult startup()
{
    const QString folder = bench::scratchDir("startup");
    bench::makeData({"lists", folder});
    const auto [full, bare] = probeBoth(folder, 9);
    return BenchResult{full.ms, bare.ms, full.peakKb, bare.peakKb, {}};
}

// The memory of a program showing a list of a million entries, less that of the bare
// window, against the size of the list file.
BenchResult memoryOfMillion()
{
    const QString folder = oneListFolder("memory", 1000000);
    const auto [full, bare] = probeBoth(folder, 3);
    const double fileMb = double(QFileInfo(findList(folder)).size()) / (1024 * 1024);
    BenchResult r;
    r.ours = double(full.peakKb - bare.peakKb) / 1024;
    r.baseline = fileMb;
    r.oursPeakKb = full.peakKb;
    r.baselinePeakKb = bare.peakKb;
    r.note = QStringLiteral("peak %1 MB with the list shown, %2 MB bare; start-up %3 ms")
                 .arg(double(full.peakKb) / 1024, 0, 'f', 1)
                 .arg(double(bare.peakKb) / 1024, 0, 'f', 1)
                 .arg(full.ms, 0, 'f', 0);
    return r;
}

// Selecting a list of n entries in a started program: read, decode, sort and show.
struct Selection {
    TestProgram p;
    frmlänkar* w = nullptr;
    QString file;
    int bigIndex = 0;

    explicit Selection(int entries)
    {
        bench::makeData(
            {"lists", p.dir.path(), "--folders", "1", "--lists", "1", "--entries", QString::number(entries)});
        file = findList(p.path("Länkar"));
        const QString name = QFileInfo(file).completeBaseName();
        p.write(QFileInfo(file).dir().dirName().prepend("Länkar/") + "/AAA liten.ini", "");
        w = &p.start();
        w->show();
        QCoreApplication::processEvents();
        bigIndex = int(ui(*w).combolista->items().indexOf(name));
    }
    bench::Timed select(int runs)
    {
        return bench::measure(
            runs,
            [&] {
                ui(*w).combolista->setListIndex(bigIndex);
                QCoreApplication::processEvents();
            },
            [&] {
                ui(*w).combolista->setListIndex(1 - bigIndex);
                QCoreApplication::processEvents();
            });
    }
};

// Against decoding the same file and filling a plain, already sorted QStringListModel view.
BenchResult selectList(int entries, int runs)
{
    Selection s(entries);
    const bench::Timed ours = s.select(runs);
    BenchResult r;
    r.ours = ours.ms;
    r.oursPeakKb = ours.peakKb;
    if (ui(*s.w).List1->count() != entries)
        r.note = QStringLiteral("wrong count %1").arg(ui(*s.w).List1->count());

    // The baseline's list, sorted beforehand.
    QStringList sorted = ui(*s.w).List1->items();
    ui(*s.w).combolista->setListIndex(1 - s.bigIndex);
    QListView view;
    auto* model = new QStringListModel(&view);
    view.setUniformItemSizes(true);
    view.setModel(model);
    view.resize(ui(*s.w).List1->size());
    view.show();
    QCoreApplication::processEvents();
    const bench::Timed base = bench::measure(
        runs,
        [&] {
            QByteArray data;
            (void)store::readFile(s.file, data);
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
    r.baseline = base.ms;
    r.baselinePeakKb = base.peakKb;
    return r;
}

// How the selection grows from 100,000 to 1,000,000 entries: linear would be 10.
BenchResult selectionGrowth()
{
    BenchResult r;
    {
        Selection small(100000);
        r.baseline = small.select(5).ms;
    }
    Selection big(1000000);
    const bench::Timed t = big.select(5);
    r.ours = t.ms;
    r.oursPeakKb = t.peakKb;
    return r;
}

BenchRegistration startupReg{{"startup: window shown (processes)", 1.2, startup}};
BenchRegistration selectReg{{"select: 100,000 entries", 1.3, [] { return selectList(100000, 7); }}};
BenchRegistration selectMillionReg{{"select: 1,000,000 entries", 1.3, [] { return selectList(1000000, 5); }}};
BenchRegistration growthReg{{"select: 1,000,000 / 100,000 entries", 12.0, selectionGrowth}};
BenchRegistration memoryReg{{"memory MB: 1,000,000 shown less bare / file", 4.0, memoryOfMillion}};

} // namespace
