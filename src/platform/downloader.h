#pragma once
#include <QString>
#include <QUrl>

// A blocking HTTP download of one address into a local file. While it runs no event
// of the program is handled, as with a synchronous call. The local file exists
// afterwards only when the download succeeded.
class Downloader {
public:
    virtual ~Downloader() = default;
    virtual bool download(const QUrl& url, const QString& localFile, int timeoutMs) = 0;
};

// QNetworkAccessManager on a worker thread that the caller waits for. The answer is
// written beside the local file and renamed into place only when it arrived whole with
// a success status within the time-out and the size limit: a failed download leaves no
// new file (an older file of that name stays as it was).
class QtDownloader : public Downloader {
public:
    static constexpr qint64 defaultMaxBytes = 64 * 1024;

    explicit QtDownloader(qint64 maxBytes = defaultMaxBytes) : maxBytes_(maxBytes) { }
    bool download(const QUrl& url, const QString& localFile, int timeoutMs) override;

private:
    qint64 maxBytes_;
};
