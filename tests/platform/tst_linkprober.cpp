// The link prober against loopback servers of the test's own, over HTTP and HTTPS.
#include "platform/linkprober.h"
#include "support/httpserver.h"

#include <QtTest>

// Probes addresses on a loopback server, set up anew in each test, and checks the prober's
// answers, the server's own record of the requests, or both. The rows of answers_data feed
// answers, one address per row, while the other tests set their own limits, certificate or
// cancelling. All but the cancel test go through probe(), which starts the prober and runs the
// event loop until the callback has come once for each address. The server's mode and delay are
// set before the prober starts.
class LinkProberTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void keepsToItsLimits();
    void namesItselfToServers();
    void selfSignedCertificate();
    void cancelStopsEveryAnswer();
};

namespace {

using Answer = LinkProber::Answer;
using Failure = LinkProber::Failure;

// Only the timeout departs from the prober's own limits, so the row that never answers ends soon;
// a test that needs other limits changes the copy it gets.
QtLinkProber::Limits quick()
{
    QtLinkProber::Limits l;
    l.timeoutMs = 600;
    return l;
}

// Probes the addresses and waits for every answer, in the order of the addresses.
QList<Answer> probe(LinkProber& prober, const QStringList& addresses)
{
    // Sized in advance so that the callback can store by index, whatever order the answers arrive
    // in; an address without an answer keeps a default Answer.
    QList<Answer> answers(addresses.size());
    int done = 0;
    prober.start(addresses, [&](qsizetype i, const Answer& a) {
        answers[i] = a;
        ++done;
    });
    // Too few answers only warn here, because QCOMPARE and QVERIFY return without a value and so
    // cannot stand in a function that returns a list. The callers' comparisons decide.
    if (!QTest::qWaitFor([&] { return done == addresses.size(); }, 20000))
        qWarning("only %d of %d answers came", done, int(addresses.size()));
    return answers;
}

} // namespace

void LinkProberTest::answers_data()
{
    QTest::addColumn<QString>("address"); // "$" is the server's base; "closed" and "unknown" as named
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("redirects");
    QTest::addColumn<QString>("movedTo");

    // The enums travel as int, so the columns need no metatype of their own. An HTTP error status
    // is still an answer: 404, 410, 500 and 403 expect no failure, only another state.
    const int none = int(Failure::None);
    QTest::newRow("200") << "$/ok" << int(LinkState::Works) << none << 0 << "";
    QTest::newRow("301 chain") << "$/r301/3" << int(LinkState::Moved) << none << 3 << "$/ok";
    QTest::newRow("302 chain") << "$/r302/2" << int(LinkState::Moved) << none << 2 << "$/ok";
    // This row and the next pin the limit from both sides: ten redirects are followed to the end
    // and count as Moved, while a loop gives up with a count of 10 and no new address.
    QTest::newRow("chain of ten") << "$/r301/10" << int(LinkState::Moved) << none << 10 << "$/ok";
    QTest::newRow("redirect loop") << "$/loop" << int(LinkState::OtherError) << int(Failure::TooManyRedirects) << 10
                                   << "";
    QTest::newRow("404") << "$/404" << int(LinkState::Missing) << none << 0 << "";
    QTest::newRow("410") << "$/410" << int(LinkState::Missing) << none << 0 << "";
    QTest::newRow("500") << "$/500" << int(LinkState::ServerError) << none << 0 << "";
    QTest::newRow("403 to HEAD and GET") << "$/403" << int(LinkState::OtherError) << none << 0 << "";
    QTest::newRow("HEAD refused, GET answered") << "$/nohead" << int(LinkState::Works) << none << 0 << "";
    QTest::newRow("never answers") << "$/hang" << int(LinkState::NoAnswer) << int(Failure::Timeout) << 0 << "";
    QTest::newRow("closes the connection") << "$/close" << int(LinkState::NoAnswer) << int(Failure::Closed) << 0
                                           << "";
    QTest::newRow("nothing listens") << "closed" << int(LinkState::NoAnswer) << int(Failure::Refused) << 0 << "";
    QTest::newRow("unknown host") << "unknown" << int(LinkState::NoAnswer)
                                  << int(Failure::HostNotFound) << 0 << "";
    // A scheme with no host. It holds no "$", so the replacement in answers() leaves it as it is.
    QTest::newRow("no address") << "http://" << int(LinkState::OtherError) << int(Failure::NoHttp) << 0 << "";
}

void LinkProberTest::answers()
{
    QFETCH(QString, address);
    QFETCH(int, state);
    QFETCH(int, failure);
    QFETCH(int, redirects);
    QFETCH(QString, movedTo);

    // The server comes before the address is completed, since its base is needed for that:
    // "$/r301/3" becomes the base followed by "/r301/3".
    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode::Paths);
    if (address == "closed")
        address = closedLoopbackAddress() + "/ok";
    else if (address == "unknown")
        address = unknownHostAddress();
    else
        address.replace("$", server.base());
    QtLinkProber prober("Lomvirexta/test", quick());
    const Answer a = probe(prober, {address}).value(0);
    QCOMPARE(int(a.state), state);
    QCOMPARE(int(a.failure), failure);
    QCOMPARE(a.redirects, redirects);
    // The expected address gets the same base; an empty one stays empty, so rows without a move
    // also check that none is reported.
    QCOMPARE(a.movedTo, movedTo.replace("$", server.base()));
    // The QByteArray makes this compare the text of the tag, not two pointers. The order matters
    // too: HEAD goes first, and GET only follows its refusal.
    if (QTest::currentDataTag() == QByteArray("HEAD refused, GET answered"))
        QCOMPARE(server.requestLines(), (QStringList{"HEAD /nohead", "GET /nohead"}));
}

void LinkProberTest::keepsToItsLimits()
{
    // Five hosts on the loopback interface, slow answers: the probes queue up against
    // the limits instead of all going at once.
    LoopbackHttpServer::Options options;
    options.anyAddress = true;
    LoopbackHttpServer server(options);
    server.setMode(LoopbackHttpServer::Mode::Paths);
    server.setDelay(60);
    QStringList addresses;
    for (int i = 0; i < 30; ++i)
        addresses << QStringLiteral("http://127.0.0.%1:%2/ok?%3").arg(1 + i % 5).arg(server.port()).arg(i);
    QtLinkProber::Limits limits = quick();
    // Well above the timeout of quick(), so that slow answers and queueing do not turn into
    // timeouts and spoil the check of the states.
    limits.timeoutMs = 10000;
    // Five hosts with one probe each would allow five at once, so a total of four is the tighter
    // limit and both limits come into play.
    limits.total = 4;
    limits.perHost = 1;
    QtLinkProber prober("Lomvirexta/test", limits);
    for (const Answer& a : probe(prober, addresses))
        QCOMPARE(int(a.state), int(LinkState::Works));
    // One request for each address: a HEAD that is answered must not be followed by a GET.
    QCOMPARE(server.requestLines().size(), 30);
    QVERIFY2(server.mostAtOnce() <= 4, qPrintable(QString::number(server.mostAtOnce())));
    QCOMPARE(server.mostAtOnceAtOneAddress(), 1);
    QVERIFY(server.mostAtOnce() >= 2); // and it does run them side by side
}

void LinkProberTest::namesItselfToServers()
{
    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode::Paths);
    QtLinkProber prober("Lomvirexta/1.70", quick());
    probe(prober, {server.base() + "/r302/1"});
    // One redirect makes two requests, and the one that follows it must carry the name as well.
    QCOMPARE(server.userAgents(), (QStringList{"Lomvirexta/1.70", "Lomvirexta/1.70"}));
}

void LinkProberTest::selfSignedCertificate()
{
    LoopbackHttpServer::Options options;
    options.certificateFile = TESTDATA_DIR "/tls/selfsigned.crt";
    options.keyFile = TESTDATA_DIR "/tls/selfsigned.key";
    LoopbackHttpServer server(options);
    server.setMode(LoopbackHttpServer::Mode::Paths);
    // Makes sure the server really speaks TLS, as a plain HTTP base would leave the certificate
    // untested.
    QVERIFY(server.base().startsWith("https://"));
    QtLinkProber prober("Lomvirexta/test", quick());
    const Answer a = probe(prober, {server.base() + "/ok"}).value(0);
    QCOMPARE(int(a.state), int(LinkState::CertificateError));
    QVERIFY(!a.detail.isEmpty());
    QVERIFY(server.requestLines().isEmpty()); // no request went over the untrusted connection
}

void LinkProberTest::cancelStopsEveryAnswer()
{
    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode::Paths);
    server.setDelay(100);
    QtLinkProber::Limits limits = quick();
    limits.timeoutMs = 300;
    QtLinkProber prober("Lomvirexta/test", limits);
    int answers = 0;
    prober.start({server.base() + "/ok", server.base() + "/hang", server.base() + "/ok?2"},
                 [&](qsizetype, const Answer&) { ++answers; });
    prober.cancel();
    // Outlasts both the server's delay and the 300 ms timeout, so an answer or a timeout that
    // survived the cancelling would be counted before the check.
    QTest::qWait(600);
    QCOMPARE(answers, 0);
}

QTEST_MAIN(LinkProberTest)
#include "tst_linkprober.moc"
