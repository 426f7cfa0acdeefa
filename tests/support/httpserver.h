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
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();

    void serve(const QString& path, const QByteArray& body);
    void setMode(Mode mode);
    // "http://127.0.0.1:<port>"
    QString base() const;
    // The paths asked for so far, in order.
    QStringList requests() const;

private:
    void answer(QTcpSocket* socket);

    QThread thread_;
    QObject* context_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QString, QByteArray> files_;
    Mode mode_ = Mode::Serve;
    QStringList requests_;
};

// A loopback address where nothing listens.
QString closedLoopbackAddress();
