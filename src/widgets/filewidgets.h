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
    void refresh();

    std::function<void()> onChange;
};

// A folder list: the folders from the root down to the open folder, then the open
// folder's visible sub-folders. A double click (or Enter) opens a folder; a single
// click only highlights it.
class DirList : public ListBox {
public:
    explicit DirList(QWidget* parent = nullptr);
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
