// The search over a folder of 20 lists of 50,000 entries each for a text that none of
// them holds, against reading and decoding those 20 files once.
#include "bench.h"

#include "mainwindow/frmlankar.h"
#include "text/cp1252.h"
#include "store/fileops.h"
#include "store/names.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "windows/frmsok.h"

#include <QDir>

namespace {

// Builds a real window over generated lists, times its own search routine, then times a bare read
// and decode of the same folder as the baseline.
BenchResult searchFolder()
{
    const QString dir = bench::scratchDir(QStringLiteral("search"));
    // One folder of 20 x 50,000 = 1,000,000 entries; the fixed seed keeps the input the same from
    // run to run.
    bench::makeData({QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("lists"), dir,
                     QStringLiteral("--folders"), QStringLiteral("1"), QStringLiteral("--lists"),
                     QStringLiteral("20"), QStringLiteral("--entries"), QStringLiteral("50000"),
                     QStringLiteral("--needle-every"), QStringLiteral("0")});

    FakeServices fakes;
    frmlänkar w(dir, fakes.services());
    // Nobody is there to close a dialog, so running one modally does nothing.
    w.runModal = [](QDialog&) {};
    w.Form_Load();
    ui(w).mnuklippklistra[5]->trigger();
    // Dereferenced unchecked, so the window must exist by now.
    frmsök& search = *w.searchWindow();
    // Without a hit there is no match to stop at early.
    ui(search).txtsök->setText(QStringLiteral("Finns inte i någon lista"));

    BenchResult r;
    const bench::Timed ours = bench::measure(5, [&] { search.sökning(0); });
    r.ours = ours.ms;
    r.oursPeakKb = ours.peakKb;

    const QString folder = w.model().currentFolderPath();
    // Listed outside the timed lambda, so the baseline holds only reading and decoding.
    const QStringList files = store::listFiles(folder, QStringLiteral("*.ini"));
    qsizetype chars = 0;
    const bench::Timed base = bench::measure(5, [&] { chars += bench::readAndDecode(folder, files); });
    r.baseline = base.ms;
    r.baselinePeakKb = base.peakKb;
    // The boxes add up over all five runs, while the result text is what the last one left.
    r.note = QStringLiteral("%1 lists, %2 entries in the last, result \"%3\", %4 boxes")
                 .arg(files.size())
                 .arg(ui(w).List1->count())
                 .arg(ui(search).lblinfo->text())
                 .arg(fakes.dialogs.boxes.size());
    return r;
}

BenchRegistration reg{{QStringLiteral("search: 20 lists x 50,000 entries, no hit"), 2.0, searchFolder}};

} // namespace
