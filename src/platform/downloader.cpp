#include "platform/downloader.h"

bool QtDownloader::download(const QUrl&, const QString&, int)
{
    return false;
}
