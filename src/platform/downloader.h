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

// QNetworkAccessManager on a worker thread that the caller waits for.
class QtDownloader : public Downloader {
public:
    bool download(const QUrl& url, const QString& localFile, int timeoutMs) override;
};
