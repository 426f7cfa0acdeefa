// Every window in each of its states, as the user sees it: every caption fits its
// control in the font it is drawn in, no two visible controls overlap unless the
// layout lays them so, every text is in the program's one font, every title shows
// whole. CTest runs this at 96 dpi and at 144 dpi, with and without Qt's scaling.
#include "widgets/controls.h"
#include "support/lookcheck.h"
#include "support/windowstates.h"

#include <QScreen>
#include <QtTest>

class LookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyWindow_data();
    void everyWindow();
    void qtTextsAreSwedish();

private:
    QString startFolder_;
};

void LookTest::initTestCase()
{
    startFolder_ = QDir::currentPath();
    useProgramLook(*qApp);
    qInfo("logical dpi %g, device pixel ratio %g", QGuiApplication::primaryScreen()->logicalDotsPerInch(),
          QGuiApplication::primaryScreen()->devicePixelRatio());
}

void LookTest::everyWindow_data()
{
    QTest::addColumn<int>("state");
    for (qsizetype i = 0; i < windowStates().size(); ++i)
        QTest::newRow(qPrintable(windowStates()[i].name)) << int(i);
}

void LookTest::everyWindow()
{
    QFETCH(int, state);
    QStringList problems;
    {
        WindowSession s;
        windowStates()[state].open(s);
        QVERIFY(s.window);
        problems = lookProblems(s, s.window);
        if (s.menu)
            problems += lookProblems(s, s.menu);
        for (const QWidget* w : std::as_const(s.centredOnScreen)) {
            const QPoint off = w->frameGeometry().center() - w->screen()->availableGeometry().center();
            if (off.manhattanLength() > 4)
                problems << QStringLiteral("\"%1\" opens %2,%3 px off the screen's centre")
                                .arg(w->windowTitle())
                                .arg(off.x())
                                .arg(off.y());
        }
    }
    QDir::setCurrent(startFolder_);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Qt's own texts: the menu of a text field (the boxes name their buttons themselves).
void LookTest::qtTextsAreSwedish()
{
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("Klistra &in"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Ångra"));
}

QTEST_MAIN(LookTest)
#include "tst_look.moc"
