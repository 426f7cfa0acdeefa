#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray kRaise = "raise\n";

} // namespace

SingleInstance::SingleInstance(const QString& programFolder, QObject* parent)
    : QObject(parent), name_(socketName(programFolder))
{
    lockFd_ = ::open(QFile::encodeName(programFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0)
        return;
    int result;
    do {
        result = ::flock(lockFd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // A file system without locks cannot tell: the program runs as it did without them.
    otherRunning_ = result != 0 && errno == EWOULDBLOCK;
}

SingleInstance::~SingleInstance()
{
    // The server goes first, so that no later start finds the socket but no copy behind it.
    delete server_;
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString SingleInstance::socketName(const QString& programFolder)
{
    // In the program folder when the path fits a local socket's address (107 bytes);
    // otherwise a name made from the folder's path, in the temporary folder.
    const QString inFolder = programFolder + QStringLiteral("/.lomvirexta.socket");
    if (QFile::encodeName(inFolder).size() < 100)
        return inFolder;
    return QStringLiteral("lomvirexta-")
           + QString::fromLatin1(
                 QCryptographicHash::hash(QFile::encodeName(programFolder), QCryptographicHash::Sha256)
                     .toHex()
                     .left(32));
}

bool SingleInstance::askToRaise(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::raiseOnRequest(QWidget& window)
{
    if (otherRunning_ || server_)
        return;
    server_ = new QLocalServer;
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // This copy holds the folder's lock: a socket there is one a crashed copy left.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_))
        return;
    QPointer<QWidget> target(&window);
    connect(server_, &QLocalServer::newConnection, server_, [this, target] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, target] {
                if (!socket->readAll().contains(kRaise) || !target)
                    return;
                target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
                // A Wayland client cannot leave the minimised state, nor take the focus
                // without a token from the window the user acted in: the window is
                // mapped anew, which the compositor shows and focuses as a new window.
                if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
                    target->hide();
                target->show();
                target->raise();
                target->activateWindow();
            });
        }
    });
}
