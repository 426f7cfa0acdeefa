#pragma once
#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

// One running copy of the program per program folder: two copies would be two writers of
// the same lists. The first start takes a lock on the program folder, held as long as the
// process lives (a crash lets go of it, so nothing stale can keep the program from
// starting), and listens on a local socket in that folder. A later start finds the lock
// taken, asks the running copy through the socket to bring its window forward, and ends
// without writing anything.
class SingleInstance : public QObject {
public:
    explicit SingleInstance(const QString& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Another copy of the program runs on this folder.
    bool otherRunning() const { return otherRunning_; }
    // Asks the running copy to bring its window forward; false when it did not take the
    // request in time.
    bool askToRaise(int timeoutMs = 5000) const;
    // While this copy runs, a later start's request brings window forward, out of the
    // tray or the minimised state as the tray icon's click does.
    void raiseOnRequest(QWidget& window);

    // The socket's name for a program folder.
    static QString socketName(const QString& programFolder);

private:
    QString name_;
    int lockFd_ = -1;
    bool otherRunning_ = false;
    QLocalServer* server_ = nullptr;
};
