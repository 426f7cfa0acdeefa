/*
 * Fills a drive box, a folder list and a file list from the file system and turns choices in them
 * into new paths. DriveList matches folders to drive roots by path prefix, and a window can pass
 * its answer to DirList through rootOf, which sets where the folder chain starts. DirList keeps
 * its rows and paths_ in step, and its delegate draws them by depth. The three lists do not know
 * each other: a window joins them through onChange.
 */
#include "widgets/filewidgets.h"

#include "store/fileops.h"
#include "store/names.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Works on the text of the path, without following links, so that folders can be compared as
// strings: "/home/a/../b/" becomes "/home/b".
QString cleanFolder(const QString& path)
{
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return p.isEmpty() ? QDir::rootPath() : p;
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    // Watched before the list's own handling, which closes the list on Esc but leaves
    // the key free for the window's shortcuts.
    view()->installEventFilter(this);
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (onChange)
            onChange();
    });
}

// Accepting the ShortcutOverride makes Qt deliver Esc as an ordinary key press, which the open
// list then closes on.
bool DriveList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && view()->isVisible() && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
        event->accept();
    return QComboBox::eventFilter(watched, event);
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
    // Refilling moves the current index; blocked, none of that reaches onChange, not even when the
    // chosen drive is gone and the first one replaces it.
    const QSignalBlocker block(this);
    QString current = drive();
    QComboBox::clear();
    addItems(roots);
    // Nothing is chosen yet on the first fill. driveOf() searches the box's items, so this has to
    // come after addItems().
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
        // The closing slash makes a match stop at a whole folder name: with the roots "/" and
        // "/home/a", "/home/a/x" gives "/home/a" but "/home/ab" gives "/".
        const QString prefix = r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/');
        if ((folder == r || folder.startsWith(prefix)) && r.size() > best.size())
            best = r;
    }
    return best;
}

// With "/" chosen, "/home/a/x" stays on "/"; driveOf() would answer "/home/a" and the box would
// jump while the user walks down.
QString DriveList::driveFor(const QString& folder) const
{
    const QString chosen = drive();
    const QString prefix = chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');
    if (!chosen.isEmpty() && (folder == chosen || folder.startsWith(prefix)))
        return chosen;
    return driveOf(folder);
}

QString DriveList::currentFolderOf(const QString& root) const
{
    const QString cwd = cleanFolder(QDir::currentPath());
    // With the process in "/home/a/x", the drive "/home/a" opens there, but "/" opens at "/",
    // since driveOf() gives the longer root.
    return driveOf(cwd) == root ? cwd : root;
}

namespace {

// Draws a folder list's item with its folder picture, indented by its depth.
class DirItemDelegate : public QStyledItemDelegate {
public:
    explicit DirItemDelegate(DirList* list) : QStyledItemDelegate(list), list_(list) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + list_->depthAt(index.row()) * indent(option));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += list_->depthAt(index.row()) * indent(option);
        return s;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Takes off the two spaces per level that refresh() puts before the name, since paint()
        // indents in pixels: at depth 2, four characters go.
        option->text = option->text.mid(2 * list_->depthAt(index.row()));
        const bool onTheWay = index.row() <= list_->openIndex();
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon =
            list_->style()->standardIcon(onTheWay ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
        const int side = option->fontMetrics.height();
        option->decorationSize = QSize(side, side);
        if (index.row() == list_->openIndex())
            option->font.setBold(true);
    }

private:
    static int indent(const QStyleOptionViewItem& option) { return option.fontMetrics.height() / 2 + 2; }
    DirList* list_;
};

} // namespace

DirList::DirList(QWidget* parent) : ListBox(false, parent)
{
    setItemDelegate(new DirItemDelegate(this));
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

int DirList::depthAt(int index) const
{
    // With a chain of three folders, rows 0, 1 and 2 have depths 0, 1 and 2, and the sub-folders
    // after them all have depth 3.
    return int(std::min<qsizetype>(index, chainLength_));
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
    // Filled before onChange, so that a handler sees the new rows. Setting the same folder again
    // re-reads it without raising onChange.
    refresh();
    if (changed && onChange)
        onChange();
    return true;
}

void DirList::refresh()
{
    QStringList names;
    paths_.clear();
    // The chain from the drive's root down to the open folder, each one step further in.
    const QString root = rootOf ? rootOf(path_) : QString();
    QStringList chain;
    // Climbs until the drive's root, the file system's root or a failing cdUp(). With the root
    // "/home/a" and "/home/a/x/y" open, the chain is "/home/a", "/home/a/x", "/home/a/x/y" and
    // chainLength_ becomes 3.
    for (QDir d(path_);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || d.absolutePath() == root || !d.cdUp())
            break;
    }
    chainLength_ = chain.size();
    int depth = 0;
    for (const QString& c : chain) {
        const QString name =
            QDir(c).isRoot() || depth == 0 ? QDir::toNativeSeparators(c) : QFileInfo(c).fileName();
        names.append(QString(depth * 2, QLatin1Char(' ')) + name);
        paths_.append(c);
        ++depth;
    }
    // depth now equals chainLength_, one step further in than the open folder. names and paths_
    // grow together, so that folderAt() finds a row's path by its number.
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
    // Without a folder the list is empty, so a pattern can be set before the first setPath().
    setItems(path_.isEmpty() ? QStringList() : store::listFiles(path_, pattern_));
}
