#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 that runs on a thread of its own, so that it keeps
// answering while the test's thread waits in a blocking download.
class LoopbackHttpServer {
public:
    enum class Mode {
        Serve,   // the files set with serve(); 404 for any other path
        Hang,    // read the request and never answer
        Garbage, // answer with bytes that are no HTTP at all
        Endless, // a 200 answer without length whose body runs to 8 MiB
        // Answers by path, for the link check (any other path is served as in Serve):
        //   /ok 200; /r301/N and /r302/N redirect N times, then to /ok; /loop redirects
        //   to itself; /404, /410, /500, /403; /nohead refuses HEAD (405) and answers
        //   GET; /hang never answers; /close closes the connection without an answer
        Paths,
    };
    struct Options {
        // Listen on every IPv4 address (127.0.0.2 and the others on the loopback
        // interface) instead of 127.0.0.1 alone.
        bool anyAddress = false;
        // TLS with this certificate and key (PEM files): base() is then https.
        QString certificateFile;
        QString keyFile;
    };

    LoopbackHttpServer() : LoopbackHttpServer(Options{}) { }
    explicit LoopbackHttpServer(const Options& options);
    ~LoopbackHttpServer();

    quint16 port() const { return port_; }
    // Every answer waits this long before it goes.
    void setDelay(int ms);
    // "METHOD path" of every request so far, and the User-Agent headers sent.
    QStringList requestLines() const;
    QStringList userAgents() const;
    // The most requests waiting for their answers at once, in all and at one of the
    // server's addresses.
    int mostAtOnce() const;
    int mostAtOnceAtOneAddress() const;

    void serve(const QString& path, const QByteArray& body);
    void setMode(Mode mode);
    // "http://127.0.0.1:<port>"
    QString base() const;
    // The paths asked for so far, in order.
    QStringList requests() const;

private:
    void answer(QTcpSocket* socket);
    void answerPath(QTcpSocket* socket, const QByteArray& method, const QString& path);
    void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& headers = {},
               const QByteArray& body = {});
    void serveFile(QTcpSocket* socket, const QString& path);
    void finished(QTcpSocket* socket);

    QThread thread_;
    QObject* context_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QString, QByteArray> files_;
    Mode mode_ = Mode::Serve;
    QStringList requests_;
    QStringList requestLines_;
    QStringList agents_;
    int delayMs_ = 0;
    // Requests waiting for their answers, in all and by local address, and the peaks.
    int open_ = 0;
    QHash<QString, int> openAt_;
    int mostOpen_ = 0;
    int mostOpenAt_ = 0;
    bool tls_ = false;
};

// A loopback address where nothing listens.
QString closedLoopbackAddress();
// A web address whose host no name server is asked about: a name longer than DNS allows
// (255 bytes), which the resolver refuses as unknown without sending a query.
QString unknownHostAddress();
