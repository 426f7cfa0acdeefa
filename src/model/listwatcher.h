#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Tells when a list file may have changed on disk, written by someone else. The file is
// watched, and its folder too: a file replaced by a rename is a new file, which a watch
// on the old one never hears of. A burst of changes (a rewrite makes a temporary file,
// writes it and renames it) is told once, shortly after it ends. The program's own
// writes are told as well; LinkModel::followDisk tells them apart.
class ListWatcher : public QObject {
public:
    explicit ListWatcher(QObject* parent = nullptr);

    // Watches path from now on (nothing for an empty path).
    void watch(const QString& path);
    const QString& path() const { return path_; }

    std::function<void()> onChange;

private:
    void changed();
    void settled();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString path_;
};
