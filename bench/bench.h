#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <functional>
#include <vector>

// A scenario times our code and a baseline in the same run and reports both; the
// program prints one line per scenario: name, ours, baseline, ratio, target, and the
// peak memory of the program while each side ran.
struct BenchResult {
    double ours = 0; // milliseconds, unless the scenario's name gives another unit
    double baseline = 0;
    qint64 oursPeakKb = -1;     // peak resident memory while our side ran; -1: not measured
    qint64 baselinePeakKb = -1; // the same for the baseline
    QString note;               // anything worth printing beside the figures
};

struct BenchScenario {
    QString name;
    double target; // the largest ratio we accept
    std::function<BenchResult()> run;
};

// Registers a scenario at static-initialisation time:
//   static BenchRegistration reg{{"name", 1.5, [] { ... }}};
struct BenchRegistration {
    explicit BenchRegistration(BenchScenario scenario);
};

namespace bench {

// Peak memory. Each scenario runs in a process of its own; within it, the peak is set
// back to the present resident size before a side is measured (Linux's clear_refs), so
// that each figure is the largest resident size while that side ran, what the process
// already held included.
void resetPeak();
qint64 peakKb();
// False when the peak cannot be set back: figures are then peaks since the start of the
// scenario's process.
bool peakResettable();

struct Timed {
    double ms = 0;      // median
    qint64 peakKb = -1; // largest over the runs
};
// Median wall time of runs calls of fn, and the peak memory while they ran; setup runs
// before each call and is neither timed nor counted in the peak.
Timed measure(int runs, const std::function<void()>& fn, const std::function<void()>& setup = {});
double medianMs(int runs, const std::function<void()>& fn, const std::function<void()>& setup = {});
double median(std::vector<double> values);

// Makes input data with the program's own generator (datagen.h gives the arguments), in
// a process of its own; aborts the program when it fails.
void makeData(const QStringList& args);
// A fresh scratch folder under the system's temporary folder, removed at exit.
QString scratchDir(const QString& name);
// Time of running a shell-free command (program and arguments) to completion, its
// output written to a real file. When stdoutText is given it receives that output.
double commandMs(const QString& program, const QStringList& args, QByteArray* stdoutText = nullptr);
// Appends each pair the plain way, open, write its two lines in the list files' code
// page, close, to file (removed first); returns the milliseconds it took.
double plainAppendsMs(const QList<std::pair<QString, QString>>& pairs, const QString& file);
// Reads the files of folder and decodes them from the list files' code page, the plain
// way, one after the other; returns the characters decoded.
qsizetype readAndDecode(const QString& folder, const QStringList& files);
// grep -oE over file in the C locale, its matches written to a file: the median of a
// few runs.
double grepMs(const QString& file);

} // namespace bench
