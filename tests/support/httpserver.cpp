/*
 * Serves scripted HTTP answers from a thread of its own. The constructor starts the thread and
 * creates the listening server on it; each connection then gathers its request head in answer(),
 * which logs it, counts it as open and picks the answer by mode. Status and file answers leave
 * through reply(), which ends the count through finished(); a request that hangs stays counted
 * until its connection closes. Both threads share the logs, files, mode and counts under one
 * mutex, which is not recursive and so must be released before reply() or finished() runs.
 */
#include "support/httpserver.h"

#include <QFile>
#include <QMutexLocker>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// An endless answer ends here all the same, so the server never runs unbounded; a
// client that takes it all then holds a complete answer of this size.
constexpr qint64 endlessLimit = 8 * 1024 * 1024;

} // namespace

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("loopback server: cannot read %s", qPrintable(path));
    return f.readAll();
}

// The parent owns the server and deletes it. Both kinds share the QTcpServer type, so the
// connection code is the same with and without TLS.
QTcpServer* makeServer(const LoopbackHttpServer::Options& options, QObject* parent)
{
    if (options.certificateFile.isEmpty())
        return new QTcpServer(parent);
    auto* server = new QSslServer(parent);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(fileBytes(options.certificateFile), QSsl::Pem));
    tls.setPrivateKey(QSslKey(fileBytes(options.keyFile), QSsl::Rsa, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(tls);
    return server;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(const Options& options) : tls_(!options.certificateFile.isEmpty())
{
    thread_.start();
    context_ = new QObject;
    context_->moveToThread(&thread_);
    // The server has to be created on the thread whose event loop drives it. Blocking here means
    // port_ is set when the constructor returns, so port() and base() can read it without the
    // mutex.
    QMetaObject::invokeMethod(
        context_,
        [this, options] {
            server_ = makeServer(options, context_);
            if (!server_->listen(options.anyAddress ? QHostAddress::AnyIPv4 : QHostAddress::LocalHost))
                qFatal("loopback server: %s", qPrintable(server_->errorString()));
            port_ = server_->serverPort();
            // A TLS connection is handed over once its handshake is done.
            QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, server_, [this] {
                while (QTcpSocket* socket = server_->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                     [this, socket] { answer(socket); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                        finished(socket);
                        socket->deleteLater();
                    });
                    // Bytes that came in before readyRead was connected raise no new signal by
                    // themselves, so a request that is already complete would otherwise go
                    // unanswered.
                    if (socket->bytesAvailable() > 0)
                        answer(socket);
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The context owns the server and both live on the server's thread, so they are deleted there,
    // before quit() ends the event loop that this blocking call needs.
    QMetaObject::invokeMethod(
        context_, [this] { delete context_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void LoopbackHttpServer::serve(const QString& path, const QByteArray& body)
{
    QMutexLocker lock(&mutex_);
    files_.insert(path, body);
}

void LoopbackHttpServer::setMode(Mode mode)
{
    QMutexLocker lock(&mutex_);
    mode_ = mode;
}

QString LoopbackHttpServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
}

void LoopbackHttpServer::setDelay(int ms)
{
    QMutexLocker lock(&mutex_);
    delayMs_ = ms;
}

QStringList LoopbackHttpServer::requestLines() const
{
    QMutexLocker lock(&mutex_);
    return requestLines_;
}

QStringList LoopbackHttpServer::userAgents() const
{
    QMutexLocker lock(&mutex_);
    return agents_;
}

int LoopbackHttpServer::mostAtOnce() const
{
    QMutexLocker lock(&mutex_);
    return mostOpen_;
}

int LoopbackHttpServer::mostAtOnceAtOneAddress() const
{
    QMutexLocker lock(&mutex_);
    return mostOpenAt_;
}

QStringList LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

void LoopbackHttpServer::answer(QTcpSocket* socket)
{
    // Wait for the whole head of the request.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    // A head may arrive in pieces, so the bytes so far are kept on the socket until the blank line
    // appears. The answered flag keeps later bytes on the same connection from starting a second
    // answer.
    socket->setProperty("head", head);
    if (socket->property("answered").toBool() || !head.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));

    QByteArray agent;
    // The name is matched without regard to case, and 11 is the length of "user-agent:". Trimming
    // also removes the CR left by splitting at LF.
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith("user-agent:"))
            agent = line.mid(11).trimmed();

    QMutexLocker lock(&mutex_);
    requests_.append(path);
    requestLines_.append(QString::fromLatin1(requestLine.value(0) + ' ' + requestLine.value(1)));
    agents_.append(QString::fromLatin1(agent));
    const QString at = socket->localAddress().toString();
    socket->setProperty("open", true);
    mostOpen_ = std::max(mostOpen_, ++open_);
    mostOpenAt_ = std::max(mostOpenAt_, ++openAt_[at]);
    // Delay and mode are copied while locked, since the test's thread may change them at any
    // moment. The lock then goes, because the answers below take the same mutex again.
    const int delay = delayMs_;
    const Mode mode = mode_;
    lock.unlock();
    const QByteArray method = requestLine.value(0);
    socket->setProperty("method", method);

    switch (mode) {
    case Mode::Paths:
        // The socket is the timer's context, so if it is deleted during the delay the pending
        // answer is dropped with it.
        if (delay > 0)
            QTimer::singleShot(delay, socket, [this, socket, method, path] { answerPath(socket, method, path); });
        else
            answerPath(socket, method, path);
        break;
    case Mode::Serve:
        serveFile(socket, path);
        break;
    case Mode::Hang:
        break;
    case Mode::Garbage:
        // The length is given explicitly because the first byte is zero, which would otherwise end
        // the string at once.
        socket->write(QByteArray("\x00\x01\xfe\xff garbage \x7f\x80\r\n\r\n", 20));
        socket->disconnectFromHost();
        break;
    case Mode::Endless: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
        // The counter is shared because connect() copies the lambda, and both copies must add to
        // one total. Each bytesWritten signal queues another 64 KiB while less than 256 KiB is
        // waiting; 128 such pieces reach the 8 MiB limit.
        auto sent = std::make_shared<qint64>(0);
        auto more = [socket, sent] {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
            if (*sent >= endlessLimit) {
                socket->disconnectFromHost();
                return;
            }
            if (socket->bytesToWrite() < 256 * 1024) {
                socket->write(QByteArray(64 * 1024, '7'));
                *sent += 64 * 1024;
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
        break;
    }
    }
}

void LoopbackHttpServer::answerPath(QTcpSocket* socket, const QByteArray& method, const QString& path)
{
    // The query plays no part in the choice: "/r302/3?x" gives "r302" and "3". serveFile() at the
    // end still receives the path with its query.
    const QStringList parts = path.section(QLatin1Char('?'), 0, 0).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString first = parts.value(0);
    if (first == QLatin1String("hang"))
        return;
    if (first == QLatin1String("close")) {
        finished(socket);
        socket->abort();
        return;
    }
    if (first == QLatin1String("ok"))
        return reply(socket, "200 OK", {}, "ok");
    if ((first == QLatin1String("r301") || first == QLatin1String("r302")) && parts.size() == 2) {
        // /r301/3 leads to /r301/2, then /r301/1, then /ok, which makes three redirects. A second
        // part that is no number reads as 0 and goes straight to /ok.
        const int n = parts[1].toInt();
        const QByteArray next = n <= 1 ? QByteArray("/ok") : "/" + first.toLatin1() + "/" + QByteArray::number(n - 1);
        return reply(socket, first == QLatin1String("r301") ? "301 Moved Permanently" : "302 Found",
                     "Location: " + next + "\r\n");
    }
    if (first == QLatin1String("loop"))
        return reply(socket, "302 Found", "Location: /loop\r\n");
    if (first == QLatin1String("nohead"))
        return method == "HEAD" ? reply(socket, "405 Method Not Allowed") : reply(socket, "200 OK", {}, "ok");
    static const QHash<QString, QByteArray> statuses{{QStringLiteral("404"), "404 Not Found"},
                                                     {QStringLiteral("410"), "410 Gone"},
                                                     {QStringLiteral("403"), "403 Forbidden"},
                                                     {QStringLiteral("500"), "500 Internal Server Error"}};
    if (statuses.contains(first))
        return reply(socket, statuses.value(first));
    serveFile(socket, path);
}

void LoopbackHttpServer::serveFile(QTcpSocket* socket, const QString& path)
{
    QMutexLocker lock(&mutex_);
    const auto file = files_.constFind(path);
    const bool found = file != files_.constEnd();
    const QByteArray body = found ? *file : QByteArray("not found");
    lock.unlock();
    reply(socket, found ? "200 OK" : "404 Not Found", {}, body);
}

void LoopbackHttpServer::reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& headers,
                               const QByteArray& body)
{
    // The request stops counting before its answer is written, so a client that sends its next
    // request on receiving this answer does not raise the peak.
    finished(socket);
    socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Type: text/plain\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                  + (socket->property("method").toByteArray() == "HEAD" ? QByteArray() : body));
    socket->disconnectFromHost();
}

void LoopbackHttpServer::finished(QTcpSocket* socket)
{
    // reply() and the disconnected signal both lead here, and the flag lets only the first of them
    // lower the counts. It is also unset for a connection that closed before its head was
    // complete.
    if (!socket->property("open").toBool())
        return;
    socket->setProperty("open", false);
    QMutexLocker lock(&mutex_);
    --open_;
    --openAt_[socket->localAddress().toString()];
}

QString closedLoopbackAddress()
{
    // Take a free port and give it back: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read the port before closing, since a closed server reports 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QString unknownHostAddress()
{
    // Labels of 60 letters each (a label may have 63), 310 bytes in all.
    QStringList labels(5, QString(60, QLatin1Char('x')));
    labels << QStringLiteral("invalid");
    return QStringLiteral("http://") + labels.join(QLatin1Char('.')) + QStringLiteral("/");
}
