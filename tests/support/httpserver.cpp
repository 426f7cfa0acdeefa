/*
 * Answers HTTP requests on loopback from a second thread, one request per connection. The
 * constructor starts the thread and creates the listening socket there, so all socket work runs in
 * that thread's event loop. The test's thread changes the files and the mode and reads the request
 * log under the mutex, while answer() takes a copy of what it needs under the same lock. The
 * destructor takes things down in reverse.
 */
#include "support/httpserver.h"

#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// An endless answer ends here all the same, so the server never runs unbounded; a
// client that takes it all then holds a complete answer of this size.
constexpr qint64 endlessLimit = 8 * 1024 * 1024;

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    thread_.start();
    // Has no parent, because an object with a parent can't be moved to another thread.
    context_ = new QObject;
    context_->moveToThread(&thread_);
    // Blocks until the lambda has run, so port_ is set before the constructor returns and base()
    // can read it without the lock.
    QMetaObject::invokeMethod(
        context_,
        [this] {
            server_ = new QTcpServer(context_);
            if (!server_->listen(QHostAddress::LocalHost))
                qFatal("loopback server: %s", qPrintable(server_->errorString()));
            port_ = server_->serverPort();
            QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
                while (QTcpSocket* socket = server_->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                     [this, socket] { answer(socket); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The server and its sockets must be deleted on their own thread, and that needs its event
    // loop, so this comes before quit().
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
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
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
    // A request can arrive in pieces, so the part read so far is kept on the socket: "GET /a HT"
    // waits until a later piece brings the blank line.
    socket->setProperty("head", head);
    if (socket->property("answered").toBool() || !head.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // "GET /a.txt HTTP/1.1" gives "/a.txt"; a line without a space gives an empty path.
    const QString path = QString::fromLatin1(requestLine.value(1));

    QMutexLocker lock(&mutex_);
    requests_.append(path);
    const Mode mode = mode_;
    const auto file = files_.constFind(path);
    const bool found = file != files_.constEnd();
    const QByteArray body = found ? *file : QByteArray("not found");
    // Writing needs only the copies, so a later setMode() affects later requests, not this one.
    lock.unlock();

    switch (mode) {
    case Mode::Serve:
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Type: text/plain\r\nContent-Length: ")
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        break;
    case Mode::Hang:
        break;
    case Mode::Garbage:
        // The length is passed because the first byte is zero, where a plain C string would end.
        socket->write(QByteArray("\x00\x01\xfe\xff garbage \x7f\x80\r\n\r\n", 20));
        socket->disconnectFromHost();
        break;
    case Mode::Endless: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
        // Shared, because connect() stores a copy of the lambda and both copies must count the
        // same bytes.
        auto sent = std::make_shared<qint64>(0);
        auto more = [socket, sent] {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
            if (*sent >= endlessLimit) {
                socket->disconnectFromHost();
                return;
            }
            // Tops up only while little is waiting, so a slow client leaves at most 320 KiB
            // queued. 128 blocks of 64 KiB reach the limit.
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

QString closedLoopbackAddress()
{
    // Take a free port and give it back: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Must be read before close(), after which serverPort() gives 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
