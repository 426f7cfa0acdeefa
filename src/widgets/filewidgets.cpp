#include "widgets/filewidgets.h"

#include "store/fileops.h"
#include "store/names.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

QString cleanFolder(const QString& path)
{
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return p.isEmpty() ? QDir::rootPath() : p;
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (onChange)
            onChange();
    });
}

void DriveList::refresh()
{
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (!v.isValid() || !v.isReady() || root == QDir::rootPath())
            continue;
        if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/"))
            || root.startsWith(QLatin1String("/run/media/")))
            roots.append(root);
    }
    roots.removeDuplicates();
    const QSignalBlocker block(this);
    QString current = drive();
    QComboBox::clear();
    addItems(roots);
    if (current.isEmpty())
        current = driveOf(cleanFolder(QDir::currentPath()));
    const int i = findText(current);
    setCurrentIndex(i >= 0 ? i : 0);
}

QString DriveList::drive() const
{
    return currentText();
}

void DriveList::setDrive(const QString& root)
{
    const int i = findText(root);
    if (i >= 0)
        setCurrentIndex(i);
}

QString DriveList::driveOf(const QString& folder) const
{
    QString best;
    for (int i = 0; i < count(); ++i) {
        const QString r = itemText(i);
        const QString prefix = r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/');
        if ((folder == r || folder.startsWith(prefix)) && r.size() > best.size())
            best = r;
    }
    return best;
}

QString DriveList::currentFolderOf(const QString& root) const
{
    const QString cwd = cleanFolder(QDir::currentPath());
    return driveOf(cwd) == root ? cwd : root;
}

DirList::DirList(QWidget* parent) : ListBox(false, parent)
{
    onDoubleClick = [this] {
        const int i = listIndex();
        if (i >= 0)
            setPath(folderAt(i));
    };
    onKeyPress = [this](int ch) {
        if (ch == 13 && onDoubleClick)
            onDoubleClick();
    };
}

QString DirList::folderAt(int index) const
{
    return index >= 0 && index < paths_.size() ? paths_.at(index) : QString();
}

bool DirList::setPath(const QString& path)
{
    const QString p = cleanFolder(path);
    if (!store::isDir(p))
        return false;
    const bool changed = p != path_;
    path_ = p;
    refresh();
    if (changed && onChange)
        onChange();
    return true;
}

void DirList::refresh()
{
    QStringList names;
    paths_.clear();
    // The chain from the root down to the open folder, each one step further in.
    QStringList chain;
    for (QDir d(path_);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& c : chain) {
        const QString name = QDir(c).isRoot() ? c : QFileInfo(c).fileName();
        names.append(QString(depth * 2, QLatin1Char(' ')) + name);
        paths_.append(c);
        ++depth;
    }
    for (const QString& sub : store::listDirs(path_)) {
        names.append(QString(depth * 2, QLatin1Char(' ')) + sub);
        paths_.append(store::joinPath(path_, sub));
    }
    setItems(names);
}

FileList::FileList(QWidget* parent) : ListBox(false, parent)
{
}

bool FileList::setPath(const QString& path)
{
    const QString p = cleanFolder(path);
    if (!store::isDir(p))
        return false;
    path_ = p;
    refresh();
    return true;
}

void FileList::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileList::refresh()
{
    setItems(path_.isEmpty() ? QStringList() : store::listFiles(path_, pattern_));
}
