// The help file delivered beside the program: a text file like every other of the
// program's, in Windows-1252 with CR LF line ends.
#include "text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class HelpFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsTextFile();
};

void HelpFileTest::windowsTextFile()
{
    QFile f(QDir::cleanPath(QStringLiteral(TESTDATA_DIR "/../../resources/readme_.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(QString("lone LF at %1").arg(i)));
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n',
                     qPrintable(QString("lone CR at %1").arg(i)));
    }
    // Swedish letters as single bytes of the code page, not as UTF-8 pairs.
    const QString text = cp1252::decode(bytes);
    QVERIFY(text.contains(QStringLiteral("Länkar")));
    QVERIFY(text.contains(QStringLiteral("Sök efter nyare version")));
    QVERIFY(!text.contains(QStringLiteral("Ã")));
}

QTEST_MAIN(HelpFileTest)
#include "tst_helpfile.moc"
