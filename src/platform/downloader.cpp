#include "platform/downloader.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

// What the caller and the worker share. Once the caller has given up waiting, the
// worker must not put the file into place any more.
struct Transfer {
    QMutex mutex;
    bool abandoned = false;
    bool ok = false;
};

// Runs on the worker thread, with an event loop of its own.
void fetch(const QUrl& url, const QString& localFile, int timeoutMs, qint64 maxBytes, Transfer& transfer)
{
    QSaveFile file(localFile);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    bool failed = false;
    qint64 received = 0;
    QEventLoop loop;
    // Writes what has arrived; more than the limit ends the download as a failure.
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        if (failed || chunk.isEmpty())
            return;
        received += chunk.size();
        if (received > maxBytes || file.write(chunk) != chunk.size()) {
            failed = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The whole download, not only a silent stretch of it, is bounded by the time-out.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        failed = true;
        reply->abort();
    });
    deadline.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    take();

    // Only a success status counts: an error page is not the file asked for.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (failed || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        file.cancelWriting();
        return;
    }
    QMutexLocker lock(&transfer.mutex);
    if (transfer.abandoned) {
        file.cancelWriting();
        return;
    }
    transfer.ok = file.commit();
}

} // namespace

bool QtDownloader::download(const QUrl& url, const QString& localFile, int timeoutMs)
{
    auto transfer = std::make_shared<Transfer>();
    const qint64 maxBytes = maxBytes_;
    QThread* worker = QThread::create([=] { fetch(url, localFile, timeoutMs, maxBytes, *transfer); });
    worker->start();
    // The worker ends itself at the time-out; the margin only covers a worker that
    // could not (a stuck name lookup, say). The caller never waits much longer.
    if (worker->wait(QDeadlineTimer(qint64(timeoutMs) + 5000))) {
        delete worker;
        return transfer->ok;
    }
    QMutexLocker lock(&transfer->mutex);
    transfer->abandoned = true;
    lock.unlock();
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    if (worker->isFinished())
        worker->deleteLater();
    return false;
}
