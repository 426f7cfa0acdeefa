// The window system the program starts on: X11 through XWayland where a Wayland
// compositor would hide copies made in other windows, unless the user chose one.
#include "platform/startarguments.h"

#include <QtTest>

// Builds StartArguments from a made-up command line and environment, then compares the argument
// list it gives with the expected one. Each row sets three environment variables and the
// arguments; the result is either the same list or one with "-platform xcb" put in. The variables
// are in place only while the object is constructed, so the choice has to be made there.
class StartArgumentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choice_data();
    void choice();
};

void StartArgumentsTest::choice_data()
{
    QTest::addColumn<QByteArray>("qpa");     // QT_QPA_PLATFORM
    QTest::addColumn<QByteArray>("wayland"); // WAYLAND_DISPLAY
    QTest::addColumn<QByteArray>("x11");     // DISPLAY
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("made");

    // No compositor answers on the named socket, so none offers the clipboard
    // manager's protocol.
    const QByteArray none = "lomvirexta-no-such-compositor";
    const QStringList plain{"lomvirexta"};
    const QStringList onX11{"lomvirexta", "-platform", "xcb"};
    QTest::newRow("Wayland without the protocol, with XWayland: X11") << QByteArray() << none << QByteArray(":0")
                                                                     << plain << onX11;
    // The new pair goes straight after the program's name, ahead of the arguments that were given.
    QTest::newRow("arguments after the program's name stay")
        << QByteArray() << none << QByteArray(":0") << QStringList{"lomvirexta", "-x"}
        << QStringList{"lomvirexta", "-platform", "xcb", "-x"};
    // An empty column is written as an empty variable, not removed, so these rows rely on an empty
    // value counting as not set.
    QTest::newRow("no XWayland: Wayland it is") << QByteArray() << none << QByteArray() << plain << plain;
    QTest::newRow("an X11 session") << QByteArray() << QByteArray() << QByteArray(":0") << plain << plain;
    QTest::newRow("the user's QT_QPA_PLATFORM") << QByteArray("wayland") << none << QByteArray(":0") << plain
                                                << plain;
    QTest::newRow("the user's -platform") << QByteArray() << none << QByteArray(":0")
                                          << QStringList{"lomvirexta", "-platform", "wayland"}
                                          << QStringList{"lomvirexta", "-platform", "wayland"};
}

void StartArgumentsTest::choice()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, x11);
    QFETCH(QStringList, given);
    QFETCH(QStringList, made);

    const QByteArray saved[] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
    qputenv("QT_QPA_PLATFORM", qpa);
    qputenv("WAYLAND_DISPLAY", wayland);
    qputenv("DISPLAY", x11);

    std::vector<QByteArray> bytes;
    for (const QString& a : given)
        bytes.push_back(a.toUtf8());
    // Pointers are taken only once all the buffers exist; bytes must outlive start, as argv points
    // into it.
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    // Ends argv as C requires; the count passed on leaves it out.
    argv.push_back(nullptr);
    StartArguments start(int(given.size()), argv.data());

    // Put back before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the row's values to the rows after it.
    qputenv("QT_QPA_PLATFORM", saved[0]);
    qputenv("WAYLAND_DISPLAY", saved[1]);
    qputenv("DISPLAY", saved[2]);

    QStringList got;
    for (int i = 0; i < start.count(); ++i)
        got << QString::fromUtf8(start.values()[i]);
    QCOMPARE(got, made);
    // The new list must end in a null pointer too, just past the count: index 3 when "-platform
    // xcb" joins a lone program name.
    QCOMPARE(start.values()[start.count()], nullptr);
}

QTEST_GUILESS_MAIN(StartArgumentsTest)
#include "tst_startarguments.moc"
