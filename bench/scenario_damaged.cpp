// A damaged list file of one 50 MB line (no line break anywhere): starting the main
// window on it and selecting that one item, against a plain read of the same file.
#include "bench.h"

#include "mainwindow/frmlankar.h"
#include "support/controls.h"
#include "support/fakes.h"

#include <QDir>
#include <QFile>

namespace {

BenchResult run()
{
    const QString dir = bench::scratchDir(QStringLiteral("damaged"));
    const QString folder = dir + QStringLiteral("/Länkar/Standard");
    QDir().mkpath(folder);
    const QString list = folder + QStringLiteral("/Standard-lista.ini");
    {
        QFile f(list);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(list));
        f.write(QByteArray(50 * 1024 * 1024, 'x'));
    }
    BenchResult r;
    const bench::Timed ours = bench::measure(3, [&] {
        FakeServices fakes;
        frmlänkar w(dir, fakes.services());
        w.Form_Load();
        ui(w).List1->setListIndex(0); // reports the missing link
    });
    const bench::Timed base = bench::measure(3, [&] {
        QFile f(list);
        if (f.open(QIODevice::ReadOnly))
            (void)f.readAll();
    });
    r = BenchResult{ours.ms, base.ms, ours.peakKb, base.peakKb, {}};
    return r;
}

} // namespace

static BenchRegistration reg{{QStringLiteral("damaged list: one 50 MB line"), 40.0, run}};
