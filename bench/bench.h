#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// A scenario times our code and a baseline in the same run and reports both; the
// program prints one line per scenario: name, ours, baseline, ratio, target.
struct BenchResult {
    double oursMs = 0;
    double baselineMs = 0;
    QString note; // anything worth printing beside the figures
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

// Median wall time in milliseconds of runs calls of fn; setup runs before each call and
// is not timed.
double medianMs(int runs, const std::function<void()>& fn, const std::function<void()>& setup = {});
// Runs ../shared/bench/make-data.py with args; aborts the program when it fails.
void makeData(const QStringList& args);
// A fresh scratch folder under the system's temporary folder, removed at exit.
QString scratchDir(const QString& name);
// Time of running a shell-free command (program and arguments) to completion,
// its output thrown away.
double commandMs(const QString& program, const QStringList& args);

} // namespace bench
