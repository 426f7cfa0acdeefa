/*
 * Merges the change signals for one path and its folder into one onChange call, made when 100 ms
 * have passed without another signal.
 */
#include "model/listwatcher.h"

#include <QFileInfo>

ListWatcher::ListWatcher(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(100);
    connect(&settle_, &QTimer::timeout, this, &ListWatcher::settled);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ListWatcher::changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ListWatcher::changed);
}

void ListWatcher::watch(const QString& path)
{
    if (path == path_)
        return;
    // The old paths are dropped first, so changes to the previous file no longer start the timer.
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    path_ = path;
    if (path_.isEmpty())
        return;
    watcher_.addPath(QFileInfo(path_).absolutePath());
    watcher_.addPath(path_);
}

void ListWatcher::changed()
{
    // Starting a running timer restarts it, so signals at 0 and 60 ms give one call at about 160
    // ms.
    settle_.start();
}

void ListWatcher::settled()
{
    // A file replaced or removed drops out of the watch: the one now in its place is
    // watched again.
    if (!path_.isEmpty() && !watcher_.files().contains(path_))
        watcher_.addPath(path_);
    if (onChange)
        onChange();
}
