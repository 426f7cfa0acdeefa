// Runs the benchmark scenarios: all of them, or those whose name contains one of the
// words given on the command line.
#include "bench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::vector<BenchScenario>& scenarios()
{
    static std::vector<BenchScenario> all;
    return all;
}

std::vector<std::unique_ptr<QTemporaryDir>>& scratch()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}

} // namespace

BenchRegistration::BenchRegistration(BenchScenario scenario)
{
    scenarios().push_back(std::move(scenario));
}

namespace bench {

double medianMs(int runs, const std::function<void()>& fn, const std::function<void()>& setup)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        QElapsedTimer t;
        t.start();
        fn();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void makeData(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral(MAKE_DATA_PY)} + args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "make-data.py failed: %s\n", qPrintable(args.join(' ')));
        std::exit(2);
    }
}

QString scratchDir(const QString& name)
{
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lomvirexta-bench-")
                                               + name + QStringLiteral("-XXXXXX"));
    const QString path = dir->path();
    scratch().push_back(std::move(dir));
    return path;
}

double commandMs(const QString& program, const QStringList& args)
{
    // The output goes to a real file that is overwritten each time, not to the null
    // device: some programs (grep among them) notice the null device and stop at their
    // first match, which would make a baseline that does almost nothing.
    static const QString output = scratchDir(QStringLiteral("output")) + QStringLiteral("/stdout");
    QProcess p;
    p.setStandardOutputFile(output, QIODevice::Truncate);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e6;
}

} // namespace bench

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList filters = app.arguments().mid(1);
    std::printf("%-44s %12s %12s %8s %8s\n", "scenario", "ours ms", "baseline ms", "ratio", "target");
    int over = 0;
    for (const BenchScenario& s : scenarios()) {
        if (!filters.isEmpty()
            && std::none_of(filters.begin(), filters.end(), [&](const QString& f) { return s.name.contains(f); }))
            continue;
        const BenchResult r = s.run();
        const double ratio = r.baselineMs > 0 ? r.oursMs / r.baselineMs : 0;
        if (ratio > s.target)
            ++over;
        std::printf("%-44s %12.2f %12.2f %8.2f %8.2f%s%s\n", qPrintable(s.name), r.oursMs, r.baselineMs,
                    ratio, s.target, ratio > s.target ? "  OVER" : "",
                    r.note.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + r.note));
        std::fflush(stdout);
    }
    std::printf("%d scenario(s) over target\n", over);
    return 0;
}
