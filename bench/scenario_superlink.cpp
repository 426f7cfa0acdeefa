// Typing in the superlink field with a superlink file of 10,000 pairs: one change event
// (a text that is no keyword, so the whole file is searched) against one plain read of
// the same file. The note gives the time for the file's last keyword.
#include "bench.h"

#include "mainwindow/frmlankar.h"
#include "store/listfile.h"
#include "support/controls.h"
#include "support/fakes.h"

#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

BenchResult superlinkChange()
{
    const QString data = bench::scratchDir(QStringLiteral("superlink-data"));
    bench::makeData({QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("lists"), data,
                     QStringLiteral("--folders"), QStringLiteral("1"), QStringLiteral("--lists"),
                     QStringLiteral("1"), QStringLiteral("--entries"), QStringLiteral("10000")});
    // A list file is pairs of lines just like the superlink file.
    QDirIterator it(data, {QStringLiteral("*.ini")}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        qFatal("no list file made");
    const QString program = bench::scratchDir(QStringLiteral("superlink"));
    const QString file = program + QStringLiteral("/superlänk.txt");
    if (!QFile::copy(it.next(), file))
        qFatal("cannot copy the superlink file");

    FakeServices fakes;
    frmlänkar w(program, fakes.services());
    ui(w).txtsuperlänk->setText(QStringLiteral("inget nyckelord"));

    // The two sides take turns run by run, so that whatever changes in the machine while
    // they run (its clock speed, what the caches hold) falls on both alike.
    const int runs = 101;
    qint64 sink = 0;
    const auto plainRead = [&] {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            sink += f.readAll().size();
    };
    // A change of the field's text, without changing it.
    TextBox* field = ui(w).txtsuperlänk;
    std::vector<double> ours, base;
    BenchResult r;
    for (int i = 0; i < runs; ++i) {
        const bench::Timed o = bench::measure(1, [&] { Q_EMIT field->textChanged(field->text()); });
        const bench::Timed b = bench::measure(1, plainRead);
        ours.push_back(o.ms);
        base.push_back(b.ms);
        r.oursPeakKb = std::max(r.oursPeakKb, o.peakKb);
        r.baselinePeakKb = std::max(r.baselinePeakKb, b.peakKb);
    }
    r.ours = bench::median(ours);
    r.baseline = bench::median(base);
    if (ui(w).txtsuperlänk->palette().color(QPalette::Text) != QColor(0, 0, 0))
        qFatal("a text that is no keyword turned green");
    // Typing the file's last keyword searches just as far and ends green.
    QByteArray bytes;
    (void)store::readFile(file, bytes);
    ui(w).txtsuperlänk->setText(store::parseEntries(bytes).entries.last().description);
    const double lastKeywordMs = bench::medianMs(runs, [&] { Q_EMIT field->textChanged(field->text()); });
    if (ui(w).txtsuperlänk->palette().color(QPalette::Text) != QColor(0, 128, 0))
        qFatal("the last keyword was not found");
    r.note = QStringLiteral("%1 bytes; last keyword %2 ms").arg(sink / runs).arg(lastKeywordMs, 0, 'f', 2);
    return r;
}

BenchRegistration reg{{QStringLiteral("superlink change, 10,000 pairs"), 2.0, superlinkChange}};

} // namespace
