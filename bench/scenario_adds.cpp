// Adding entries one add-routine call at a time, as the bulk imports do: into an empty
// list, 1,000 and then 10,000 pairs. Compared with plain appends of the same pairs
// (open, write the two lines, close), and with ten times the 1,000-add time, which
// shows whether the cost per add grows with the list.
//
// "Ours" is the time spent inside the add routine; the caller's filling of the two
// entry fields before each call is not part of it and is printed beside the figures.
// The three measurements take turns round by round, so that a change in the load of
// the machine falls on all of them alike.
#include "bench.h"

#include "support/controls.h"
#include "support/program.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace {

struct Pair {
    QString description;
    QString link;
};

// Distinct descriptions (also ignoring case) in a scattered order, so that each add
// lands somewhere inside the sorted entry list, not always at its end.
QList<Pair> makePairs(int n)
{
    static const char* const words[] = {"nyheter", "Väder",     "recept", "Tågtider", "öppettider",
                                        "Åre",     "bibliotek", "Manual", "forum",    "ekonomi"};
    QList<Pair> pairs;
    pairs.reserve(n);
    quint32 x = 12345;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        const int w = int((x >> 16) % 10);
        pairs.append(
            {QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(words[w])).arg((x >> 8) % 100000).arg(i),
             QStringLiteral("http://www.exempel%1.se/sida/%2.html").arg(w).arg(i)});
    }
    return pairs;
}

struct AddTimes {
    double routineMs = 0; // inside the add routine
    double totalMs = 0;   // with the filling of the fields
};

// The pairs added one by one into the empty list of a freshly started program.
AddTimes adds(const QList<Pair>& pairs)
{
    TestProgram program;
    frmlänkar& w = program.start();
    const MainControls c = ui(w);
    qint64 routine = 0;
    QElapsedTimer total;
    total.start();
    for (const Pair& pair : pairs) {
        c.txtbeskrivning->setText(pair.description);
        c.txtlänk->setText(pair.link);
        QElapsedTimer t;
        t.start();
        c.cmdläggtill->click();
        routine += t.nsecsElapsed();
    }
    const AddTimes out{routine / 1e6, total.nsecsElapsed() / 1e6};
    if (ui(w).List1->count() != pairs.size() || !program.fakes.dialogs.boxes.isEmpty())
        qFatal("the adds did not all go in");
    return out;
}

// The same pairs appended the plain way: open, write the two lines, close.
double appends(const QList<Pair>& pairs, const QString& path)
{
    QList<std::pair<QString, QString>> plain;
    plain.reserve(pairs.size());
    for (const Pair& p : pairs)
        plain.append({p.description, p.link});
    return bench::plainAppendsMs(plain, path);
}

using bench::median;

struct Figures {
    double routine1k = 0, total1k = 0;
    double routine10k = 0, total10k = 0;
    double appends10k = 0;
    qint64 peak10k = -1, peakAppends = -1;
};

const Figures& figures()
{
    static const Figures f = [] {
        const QList<Pair> pairs = makePairs(10000);
        const QList<Pair> first = pairs.mid(0, 1000);
        const QString path = bench::scratchDir(QStringLiteral("appends")) + QStringLiteral("/lista.ini");
        std::vector<double> r1k, t1k, r10k, t10k, a10k;
        qint64 peak10k = -1, peakAppends = -1;
        for (int round = 0; round < 5; ++round) {
            for (int i = 0; i < 3; ++i) {
                const AddTimes small = adds(first);
                r1k.push_back(small.routineMs);
                t1k.push_back(small.totalMs);
            }
            bench::resetPeak();
            const AddTimes big = adds(pairs);
            peak10k = std::max(peak10k, bench::peakKb());
            r10k.push_back(big.routineMs);
            t10k.push_back(big.totalMs);
            bench::resetPeak();
            a10k.push_back(appends(pairs, path));
            peakAppends = std::max(peakAppends, bench::peakKb());
        }
        return Figures{median(r1k),  median(t1k), median(r10k), median(t10k),
                       median(a10k), peak10k,     peakAppends};
    }();
    return f;
}

BenchRegistration addsVsAppends{{QStringLiteral("adds: 10,000 adds / 10,000 plain appends"), 1.5, [] {
                                     const Figures& f = figures();
                                     return BenchResult{
                                         f.routine10k, f.appends10k, f.peak10k, f.peakAppends,
                                         QStringLiteral("with filling the fields: %1 ms, ratio %2")
                                             .arg(f.total10k, 0, 'f', 1)
                                             .arg(f.total10k / f.appends10k, 0, 'f', 2)};
                                 }}};

BenchRegistration addsGrowth{{QStringLiteral("adds: 10,000 adds / 10 x 1,000 adds"), 1.3, [] {
                                  const Figures& f = figures();
                                  return BenchResult{
                                      f.routine10k, 10 * f.routine1k, f.peak10k, -1,
                                      QStringLiteral("1,000 adds %1 ms; with filling the fields: ratio %2")
                                          .arg(f.routine1k, 0, 'f', 2)
                                          .arg(f.total10k / (10 * f.total1k), 0, 'f', 2)};
                              }}};

} // namespace
