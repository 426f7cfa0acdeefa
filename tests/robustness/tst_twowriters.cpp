// Two writers on one list file, each a process of its own with the program's model: one
// adds pairs, the other adds and removes its own. Every pair added and not removed must
// be in the file at the end, once, with its link on the line after it, and the file must
// end with a whole line. Then the same with an outside program that keeps replacing the
// file (a temporary file renamed over it, as sync tools and editors save) and takes no
// lock: what that still takes away (pairs missing, cut or doubled, removed ones back) is
// measured and told, since no writer can keep it from a program that ignores the lock.
#include "store/listfile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// A writer process (tests/robustness/listwriter.cpp).
struct Writer {
    QProcess process;
    QStringList output;

    void start(const QString& folder, const QString& prefix, int count, bool churn)
    {
        QStringList args{folder, prefix, QString::number(count)};
        if (churn)
            args << QStringLiteral("--churn");
        process.start(QStringLiteral(LISTWRITER_EXE), args);
    }
    void send(const char* command) { process.write(QByteArray(command) + '\n'); }
    // Reads lines until line comes (true) or the process ends first (false).
    bool readUntil(const QString& line)
    {
        for (;;) {
            while (process.canReadLine()) {
                output.append(QString::fromUtf8(process.readLine()).trimmed());
                if (output.last() == line)
                    return true;
            }
            if (!process.waitForReadyRead(60000))
                return false;
        }
    }
    QStringList removed() const
    {
        QStringList out;
        for (const QString& l : output)
            if (l.startsWith(QLatin1String("removed ")))
                out.append(l.mid(8));
        return out;
    }
    int refused() const
    {
        int n = 0;
        for (const QString& l : output)
            n += l.startsWith(QLatin1String("refused ")) ? 1 : 0;
        return n;
    }
    int restored() const
    {
        for (const QString& l : output)
            if (l.startsWith(QLatin1String("restored ")))
                return l.mid(9).toInt();
        return -1;
    }
};

// Replaces the file again and again until stopped: reads it, writes what it read to a
// temporary file beside it and renames that over it.
void replaceUntil(const QString& path, const std::atomic<bool>& stop, int& replacements)
{
    const QString temporary = path + QStringLiteral(".syncing");
    while (!stop.load()) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = in.readAll();
        in.close();
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            continue;
        out.close();
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0)
            ++replacements;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

} // namespace

class TwoWritersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pairsSurvive_data();
    void pairsSurvive();
};

void TwoWritersTest::pairsSurvive_data()
{
    QTest::addColumn<bool>("outsideReplacer");
    QTest::newRow("two program writers") << false;
    QTest::newRow("and an outside program replacing the file") << true;
}

void TwoWritersTest::pairsSurvive()
{
    QFETCH(bool, outsideReplacer);
    constexpr int kAdds = 1500;
    // In memory where there is a file system there: each removal is a rewrite flushed to
    // disk, which a disk makes slow.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir dir(base + QStringLiteral("/lomvirexta-twowriters-XXXXXX"));
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Länkar/Standard")));
    const QString list = dir.filePath(QStringLiteral("Länkar/Standard/Delad.ini"));
    QVERIFY(!store::appendEntry(list, QStringLiteral("Första"), QStringLiteral("http://först.se")).failed());

    Writer adder, churner;
    adder.start(dir.path(), QStringLiteral("A"), kAdds, false);
    churner.start(dir.path(), QStringLiteral("B"), kAdds, true);
    QVERIFY(adder.process.waitForStarted() && churner.process.waitForStarted());
    std::atomic<bool> stop = false;
    int replacements = 0;
    std::thread replacer;
    if (outsideReplacer)
        replacer = std::thread([&] { replaceUntil(list, stop, replacements); });
    adder.send("go");
    churner.send("go");
    const bool adderDone = adder.readUntil(QStringLiteral("done"));
    const bool churnerDone = churner.readUntil(QStringLiteral("done"));
    stop = true;
    if (replacer.joinable())
        replacer.join();
    QVERIFY2(adderDone && churnerDone, "a writer failed to add or remove");

    // What the replacements took away before the writers looked at the file again.
    store::ListContent content;
    QVERIFY(!store::readEntries(list, content).failed());
    QSet<QString> presentBefore;
    for (const store::Entry& e : std::as_const(content.entries))
        presentBefore.insert(e.description);

    adder.send("settle");
    churner.send("settle");
    QVERIFY(adder.readUntil(QStringLiteral("end")) && churner.readUntil(QStringLiteral("end")));
    QVERIFY(adder.process.waitForFinished() && churner.process.waitForFinished());
    QCOMPARE(adder.process.exitCode(), 0);
    QCOMPARE(churner.process.exitCode(), 0);

    QByteArray bytes;
    QVERIFY(!store::readFile(list, bytes).failed());
    content = store::parseEntries(bytes);

    // Every pair in step: each description followed by its own link. An outside program
    // that copies the file while a pair is being appended can take half of it along
    // (the reader sees a write that crosses a page as two): that pair's link is cut.
    QHash<QString, int> seen;
    int cut = 0;
    for (const store::Entry& e : std::as_const(content.entries)) {
        const QString own = QStringLiteral("http://exempel.se/") + e.description;
        if (e.description != QStringLiteral("Första") && e.link != own) {
            if (!outsideReplacer)
                QCOMPARE(e.link, own);
            ++cut;
        }
        ++seen[e.description];
    }
    QSet<QString> expected{QStringLiteral("Första")};
    for (int i = 0; i < kAdds; ++i)
        expected << QStringLiteral("A%1").arg(i) << QStringLiteral("B%1").arg(i);
    const QStringList removed = churner.removed();
    for (const QString& d : removed)
        expected.remove(d);

    int missing = 0, missingBefore = 0, doubled = 0, revived = 0;
    for (const QString& d : std::as_const(expected)) {
        missing += seen.value(d) == 0 ? 1 : 0;
        missingBefore += presentBefore.contains(d) ? 0 : 1;
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        doubled += it.value() > 1 ? 1 : 0;
        revived += expected.contains(it.key()) ? 0 : 1;
    }
    qInfo("%d pairs added, %lld removed; %d replacements of the file from outside; %d of the "
          "%lld pairs to keep missing before the writers looked at the file again; at the end "
          "%d missing, %d twice, %d with a cut link, %d removed ones back%s%s; removals refused: %d; "
          "pairs appended again: %d and %d",
          2 * kAdds, qsizetype(removed.size()), replacements, missingBefore, qsizetype(expected.size()),
          missing, doubled, cut, revived, bytes.endsWith("\r\n") ? "" : ", the file ends inside a line",
          content.hasUnpaired ? ", a description without its link" : "", churner.refused(), adder.restored(),
          churner.restored());
    if (outsideReplacer)
        return; // what a writer that takes no lock still takes away is told above, not held to
    QVERIFY2(bytes.endsWith("\r\n"), "the file ends inside a line");
    QVERIFY(!content.hasUnpaired);
    QCOMPARE(churner.refused(), 0);
    QCOMPARE(missing, 0);
    QCOMPARE(doubled, 0);
    QCOMPARE(revived, 0);
    // Nothing was lost, so nothing had to be appended again.
    QCOMPARE(adder.restored() + churner.restored(), 0);
    QCOMPARE(content.entries.size(), expected.size());
}

QTEST_GUILESS_MAIN(TwoWritersTest)
#include "tst_twowriters.moc"
