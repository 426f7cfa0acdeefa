#pragma once
#include "widgets/listbox.h"

#include <QComboBox>
#include <functional>

// The drives of this system: the file system's root, the home folder and the mounted
// volumes a user would pick from (removable media, other disks). At first the drive
// holding the process's current folder is chosen.
class DriveList : public QComboBox {
public:
    explicit DriveList(QWidget* parent = nullptr);
    // The root path of the chosen drive.
    QString drive() const;
    void setDrive(const QString& root);
    // The folder a drive opens at: the process's current folder when it lies on that
    // drive, otherwise the drive's root.
    QString currentFolderOf(const QString& root) const;
    // The drive a folder lies on: the longest drive root it starts with.
    QString driveOf(const QString& folder) const;
    // The chosen drive when the folder lies on it (the home folder lies on the root
    // drive too), otherwise the drive the folder lies on.
    QString driveFor(const QString& folder) const;
    void refresh();

    std::function<void()> onChange;

protected:
    // Esc in the open list closes the list, and that is all it does: the key never
    // reaches the window's own Esc.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A folder list: the folders from the drive's root down to the open folder, then the
// open folder's visible sub-folders. A double click (or Enter) opens a folder; a single
// click only highlights it. The folders on the way down show an open folder, the open
// one in bold; its sub-folders show a closed one.
class DirList : public ListBox {
public:
    explicit DirList(QWidget* parent = nullptr);
    // The root of the drive a folder lies on, where the list starts; without it, or
    // when it gives nothing, the list starts at the file system's root.
    std::function<QString(const QString& folder)> rootOf;
    // The index of the open folder's item.
    int openIndex() const { return int(chainLength_) - 1; }
    // How far in the folder at index lies: 0 for the drive's root, the open folder's
    // depth + 1 for its sub-folders.
    int depthAt(int index) const;
    // The open folder, absolute, without a trailing separator except for the root.
    QString path() const { return path_; }
    // Opens a folder; false (and nothing changes) when it does not exist. Raises
    // onChange when the open folder changes.
    bool setPath(const QString& path);
    // Reads the open folder's sub-folders again.
    void refresh();
    // The full path of the folder shown at index.
    QString folderAt(int index) const;

    std::function<void()> onChange;

private:
    QString path_;
    QStringList paths_;
    qsizetype chainLength_ = 0;
};

// A file list: the visible files of one folder that match a pattern ("*.*" at first;
// several patterns joined by ";"). Sub-folders are never listed.
class FileList : public ListBox {
public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Shows the files of a folder; the selection is cleared. False when the folder
    // does not exist.
    bool setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    // Reads the folder again.
    void refresh();
    // The selected file's name, or empty.
    QString fileName() const { return text(); }

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};
