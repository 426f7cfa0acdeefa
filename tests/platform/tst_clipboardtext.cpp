// The clipboard read on X11 through XWayland from the clipboard manager's protocol and
// from the X server at once: whichever of the two saw the latest copy gives the text, so
// that neither a Wayland nor an X11 copy is missed while another window has the focus.
#include "platform/clipboardtext.h"

#include <QtTest>

using Reads = QList<QPair<QString, QString>>; // what each view shows, poll by poll

class ClipboardTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void latestOfTwo_data();
    void latestOfTwo();
};

void ClipboardTextTest::latestOfTwo_data()
{
    QTest::addColumn<Reads>("reads");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("a Wayland copy the X server never learns of")
        << Reads{{"start", "start"}, {"http://wl.se", "start"}, {"http://wl.se", "start"}}
        << QStringList{"start", "http://wl.se", "http://wl.se"};
    QTest::newRow("X11 copies the protocol does not see")
        << Reads{{"start", "start"}, {"start", "http://x1.se"}, {"start", "http://x2.se"}}
        << QStringList{"start", "http://x1.se", "http://x2.se"};
    QTest::newRow("a Wayland copy the X server learns of a poll later")
        << Reads{{"old", "old"}, {"http://wl.se", "old"}, {"http://wl.se", "http://wl.se"}}
        << QStringList{"old", "http://wl.se", "http://wl.se"};
    QTest::newRow("Wayland, then X11, then Wayland again")
        << Reads{{"a", "a"}, {"http://wl1.se", "a"}, {"http://wl1.se", "http://x.se"},
                 {"http://wl2.se", "http://x.se"}}
        << QStringList{"a", "http://wl1.se", "http://x.se", "http://wl2.se"};
    QTest::newRow("the same text copied again after another")
        << Reads{{"", "http://x.se"}, {"http://wl.se", "http://x.se"}, {"http://wl.se", ""},
                 {"http://wl.se", "http://x.se"}}
        << QStringList{"http://x.se", "http://wl.se", "", "http://x.se"};
}

void ClipboardTextTest::latestOfTwo()
{
    QFETCH(Reads, reads);
    QFETCH(QStringList, texts);
    LatestOfTwo latest;
    QStringList got;
    for (const auto& [managed, x11] : std::as_const(reads))
        got.append(latest.take(managed, x11));
    QCOMPARE(got, texts);
}

QTEST_GUILESS_MAIN(ClipboardTextTest)
#include "tst_clipboardtext.moc"
