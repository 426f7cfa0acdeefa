// The link check of 2,000 links over 100 loopback hosts whose answers each take 50 ms,
// against the time that 8 requests at a time allow at best; and the duplicate finder
// over 20 lists of 50,000 entries, against reading and decoding those files once.
#include "bench.h"

#include "mainwindow/frmlankar.h"
#include "model/duplicates.h"
#include "text/cp1252.h"
#include "store/fileops.h"
#include "store/names.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "support/httpserver.h"
#include "windows/frmkontrollera.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <ctime>

namespace {

constexpr int kLinks = 2000;
constexpr int kHosts = 100;
constexpr int kDelayMs = 50;
constexpr int kAtOnce = 8;
constexpr int kTickMs = 10;

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (store::writeFileAtomically(path, bytes).failed())
        qFatal("cannot write %s", qPrintable(path));
}

BenchResult checkLinks()
{
    LoopbackHttpServer::Options options;
    options.anyAddress = true;
    LoopbackHttpServer server(options);
    server.setMode(LoopbackHttpServer::Mode::Paths);
    server.setDelay(kDelayMs);

    // 20 lists of 100 links, the hosts 127.0.0.2 to 127.0.0.101 in turn.
    const QString dir = bench::scratchDir(QStringLiteral("linkcheck"));
    for (int list = 0; list < 20; ++list) {
        QStringList lines;
        for (int i = list * 100; i < (list + 1) * 100; ++i)
            lines << QStringLiteral("Sida %1").arg(i)
                  << QStringLiteral("http://127.0.0.%1:%2/ok?%3").arg(2 + i % kHosts).arg(server.port()).arg(i);
        writeFile(QStringLiteral("%1/Länkar/Kontroll/Lista %2.ini").arg(dir).arg(list), store::encodeLines(lines));
    }

    FakeServices fakes;
    frmlänkar w(dir, fakes.services());
    w.runModal = [](QDialog&) {};
    w.Form_Load();

    // The event loop's worst lateness: a 10 ms timer that notes how late each tick is,
    // and how long the window's thread itself ran between two ticks. On a machine that
    // others load, a late tick may be the thread waiting for a core; the time it ran
    // is what the program's own work held the loop.
    QElapsedTimer sinceTick;
    qint64 worstLate = 0;
    double worstRan = 0;
    double ranAt = 0;
    int lateTicks = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 late = sinceTick.elapsed() - kTickMs;
        const double now = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        worstLate = std::max(worstLate, late);
        worstRan = std::max(worstRan, now - ranAt);
        lateTicks += late > 50 ? 1 : 0;
        ranAt = now;
        sinceTick.restart();
    });

    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ranAt = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    ticker.start(kTickMs);
    control<QAction>(w, "mnukontrollera")->trigger();
    frmkontrollera* check = nullptr;
    for (QWidget* child : w.findChildren<QWidget*>())
        if ((check = dynamic_cast<frmkontrollera*>(child)))
            break;
    while (check && check->running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    ticker.stop();

    BenchResult r;
    r.ours = ms;
    r.baseline = double(kLinks) * kDelayMs / kAtOnce;
    r.note = QStringLiteral("loop: tick late at most %1 ms (%2 ticks over 50), ran at most %3 ms between ticks%4; "
                            "%5 requests, at most %6 at once, %7 to one host; %8")
                 .arg(worstLate)
                 .arg(lateTicks)
                 .arg(worstRan, 0, 'f', 1)
                 .arg(worstRan > 50 ? QStringLiteral(" OVER") : QString())
                 .arg(server.requestLines().size())
                 .arg(server.mostAtOnce())
                 .arg(server.mostAtOnceAtOneAddress())
                 .arg(check ? control<QLabel>(*check, "lblstatus")->text() : QStringLiteral("no window"));
    return r;
}

BenchResult findDuplicates()
{
    const QString dir = bench::scratchDir(QStringLiteral("duplicates"));
    bench::makeData({QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("lists"), dir,
                     QStringLiteral("--folders"), QStringLiteral("1"), QStringLiteral("--lists"),
                     QStringLiteral("20"), QStringLiteral("--entries"), QStringLiteral("50000"),
                     QStringLiteral("--needle-every"), QStringLiteral("0")});
    LinkModel model(dir);
    model.loadFolders();
    model.selectFolder(0);
    const QString folder = model.currentFolderPath();
    const FolderLinks links(model, folder);

    BenchResult r;
    DuplicateScan scan;
    const bench::Timed ours = bench::measure(5, [&] { scan = scanDuplicates(links); }, [&] { scan = {}; });
    r.ours = ours.ms;
    r.oursPeakKb = ours.peakKb;

    const QStringList files = store::listFiles(folder, QStringLiteral("*.ini"));
    qsizetype chars = 0;
    const bench::Timed base = bench::measure(5, [&] { chars += bench::readAndDecode(folder, files); });
    r.baseline = base.ms;
    r.baselinePeakKb = base.peakKb;
    qsizetype copies = 0;
    for (const DuplicateGroup& g : std::as_const(scan.groups))
        copies += g.members.size();
    // The processor time of one more run of each side: on a loaded machine the wall
    // times of a long and a short task share the cores unevenly.
    double cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    scan = scanDuplicates(links);
    const double oursCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    chars += bench::readAndDecode(folder, files);
    const double baseCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    r.note = QStringLiteral("processor time %1 vs %2 ms; %3 lists, %4 pages in %5 entries")
                 .arg(oursCpu, 0, 'f', 0)
                 .arg(baseCpu, 0, 'f', 0)
                 .arg(files.size())
                 .arg(scan.groups.size())
                 .arg(copies);
    return r;
}

BenchRegistration check{{QStringLiteral("link check: 2,000 links, 100 hosts, 50 ms (vs 12.5 s)"), 1.5, checkLinks}};
BenchRegistration duplicates{{QStringLiteral("duplicates: 20 lists x 50,000 entries"), 2.0, findDuplicates}};

} // namespace
