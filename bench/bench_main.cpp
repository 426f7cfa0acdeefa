// Runs the benchmark scenarios: all of them, or those whose name contains one of the
// words given on the command line. Each scenario runs in a process of its own (the
// program starts itself with --scenario N), so that what one scenario leaves in memory
// weighs on neither the time nor the peak memory of the next.
//
//   lomvirexta_bench [word...]          the scenarios, one line each
//   lomvirexta_bench --make-data ...    writes input data (datagen.h), nothing else
#include "bench.h"
#include "datagen.h"

#include "store/fileops.h"
#include "store/names.h"
#include "text/cp1252.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <fcntl.h>
#include <unistd.h>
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

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() >= 3 ? parts[0] + ' ' + parts[1] + ' ' + parts[2] : QByteArray("?");
}

QString megabytes(qint64 kb)
{
    return kb < 0 ? QStringLiteral("-") : QString::number(double(kb) / 1024, 'f', 1);
}

// Runs one scenario in this process and prints its line; the exit code says whether it
// was over its target.
int runScenario(const BenchScenario& s)
{
    const BenchResult r = s.run();
    const double ratio = r.baseline > 0 ? r.ours / r.baseline : 0;
    const bool over = ratio > s.target;
    std::printf("%-48s %10.2f %10.2f %7.2f %6.2f %8s %8s  %-14s%s%s\n", qPrintable(s.name), r.ours,
                r.baseline, ratio, s.target, qPrintable(megabytes(r.oursPeakKb)),
                qPrintable(megabytes(r.baselinePeakKb)), loadAverage().constData(), over ? "  OVER" : "",
                r.note.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + r.note));
    std::fflush(stdout);
    return over ? 1 : 0;
}

} // namespace

BenchRegistration::BenchRegistration(BenchScenario scenario)
{
    scenarios().push_back(std::move(scenario));
}

namespace bench {

namespace {
bool writeClearRefs()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write("5") == 1;
}
} // namespace

bool peakResettable()
{
    static const bool ok = writeClearRefs();
    return ok;
}

void resetPeak()
{
    if (peakResettable())
        writeClearRefs();
}

qint64 peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

Timed measure(int runs, const std::function<void()>& fn, const std::function<void()>& setup)
{
    std::vector<double> times;
    qint64 peak = -1;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        resetPeak();
        QElapsedTimer t;
        t.start();
        fn();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        peak = std::max(peak, peakKb());
    }
    return Timed{median(times), peak};
}

double medianMs(int runs, const std::function<void()>& fn, const std::function<void()>& setup)
{
    return measure(runs, fn, setup).ms;
}

void makeData(const QStringList& args)
{
    // In a process of its own, so that what the generator used stays out of the
    // scenario's memory.
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--make-data")} + args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "making data failed: %s\n", qPrintable(args.join(' ')));
        std::exit(2);
    }
}

QString scratchDir(const QString& name)
{
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lomvirexta-bench-") + name
                                               + QStringLiteral("-XXXXXX"));
    const QString path = dir->path();
    scratch().push_back(std::move(dir));
    return path;
}

double commandMs(const QString& program, const QStringList& args, QByteArray* stdoutText)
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
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (p.exitStatus() != QProcess::NormalExit)
        qFatal("%s did not end normally", qPrintable(program));
    if (stdoutText) {
        QFile f(output);
        *stdoutText = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return ms;
}

double plainAppendsMs(const QList<std::pair<QString, QString>>& pairs, const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    ::unlink(path.constData());
    QElapsedTimer t;
    t.start();
    for (const auto& [description, link] : pairs) {
        const QByteArray data = cp1252::encode(description) + "\r\n" + cp1252::encode(link) + "\r\n";
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, data.constData(), size_t(data.size())) != data.size())
            qFatal("plain append failed");
        ::close(fd);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

qsizetype readAndDecode(const QString& folder, const QStringList& files)
{
    qsizetype chars = 0;
    for (const QString& name : files) {
        QByteArray bytes;
        (void)store::readFile(store::joinPath(folder, name), bytes);
        chars += cp1252::decode(bytes).size();
    }
    return chars;
}

double grepMs(const QString& file)
{
    // In the C locale grep takes the single-byte file byte by byte; in a UTF-8 locale it
    // is several times slower on it.
    const QStringList args{QStringLiteral("LC_ALL=C"), QStringLiteral("grep"), QStringLiteral("-oE"),
                           QStringLiteral("http://[^ \">]*"), file};
    std::vector<double> t;
    for (int i = 0; i < 5; ++i)
        t.push_back(commandMs(QStringLiteral("env"), args));
    return median(t);
}

} // namespace bench

int main(int argc, char* argv[])
{
    if (argc >= 2 && QByteArrayView(argv[1]) == "--make-data") {
        QCoreApplication app(argc, argv);
        return datagen::run(app.arguments().mid(2));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; a scenario's process inherits this one.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--scenario")) {
        const size_t i = args[1].toULong();
        return i < scenarios().size() ? runScenario(scenarios()[i]) : 2;
    }

    std::printf("# load %s; peak memory %s; each scenario in a process of its own\n",
                loadAverage().constData(),
                bench::peakResettable() ? "set back before each side (clear_refs)"
                                        : "since the start of the scenario's process");
    std::printf("%-48s %10s %10s %7s %6s %8s %8s  %-14s\n", "scenario", "ours", "baseline", "ratio", "target",
                "peak MB", "base MB", "load");
    std::fflush(stdout);
    int over = 0;
    int failed = 0;
    for (size_t i = 0; i < scenarios().size(); ++i) {
        const BenchScenario& s = scenarios()[i];
        if (!args.isEmpty()
            && std::none_of(args.begin(), args.end(), [&](const QString& f) { return s.name.contains(f); }))
            continue;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--scenario"), QString::number(i)});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() > 1) {
            std::printf("%-48s failed\n", qPrintable(s.name));
            ++failed;
        } else if (child.exitCode() == 1) {
            ++over;
        }
        std::fflush(stdout);
    }
    std::printf("%d scenario(s) over target, %d failed; load %s\n", over, failed, loadAverage().constData());
    return failed ? 1 : 0;
}
