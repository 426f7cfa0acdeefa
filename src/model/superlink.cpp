// The superlink lookup and the clipboard watcher's decision.
#include "model/linkmodel.h"

#include "store/superlinks.h"
#include "text/cliplink.h"

#include <cerrno>

bool LinkModel::superlinkMatches(const QString& typed) const
{
    if (typed.isEmpty())
        return false;
    // A missing or unreadable file matches nothing.
    QByteArray data;
    if (store::readFile(folder_.superlinks(), data).failed())
        return false;
    return store::superlinkMatches(data, typed);
}

SuperlinkOutcome LinkModel::lookupSuperlink(const QString& keyword)
{
    SuperlinkOutcome o;
    const QString path = folder_.superlinks();
    if (!store::exists(path)) {
        // A missing file is made empty, and that is all this time.
        o.error = store::createEmptyFile(path);
        o.status = o.error.failed() ? SuperlinkStatus::Failed : SuperlinkStatus::FileCreated;
        return o;
    }
    if (keyword.isEmpty()) {
        o.status = SuperlinkStatus::NoKeyword;
        return o;
    }
    QByteArray data;
    bool found = false;
    o.error = store::readFile(path, data);
    if (!o.error.failed())
        o.error = store::findSuperlink(data, keyword, o.link, found);
    if (o.error.failed()) {
        o.status = SuperlinkStatus::Failed;
        o.readFailed = true;
        return o;
    }
    o.status = found ? SuperlinkStatus::Found : SuperlinkStatus::NotFound;
    return o;
}

SuperlinkFileOutcome LinkModel::superlinkFileToEdit() const
{
    // A folder by that name is no file to edit: it is reported as the file system would
    // report writing to it.
    const QString path = folder_.superlinks();
    if (store::isDir(path))
        return {SuperlinkFileOutcome::Failed, {}, store::Error::fromErrno(EISDIR)};
    if (store::exists(path))
        return {SuperlinkFileOutcome::Open, path, {}};
    if (store::Error err = store::createEmptyFile(path); err.failed())
        return {SuperlinkFileOutcome::Failed, {}, err};
    return {SuperlinkFileOutcome::Created, {}, {}};
}

ClipboardDecision LinkModel::clipboardChanged(const QString& text)
{
    // Each clipboard text is looked at once, however long it stays there.
    if (text == lastClipboardText_)
        return {};
    lastClipboardText_ = text;
    const std::optional<QString> link = clipboardLink(text);
    if (!link)
        return {ClipboardDecision::NotALink, {}};
    // A link already in the list in exactly this form is skipped without a word; one
    // that differs only in letter case reaches the add routine, which refuses it.
    if (entries_.contains(*link))
        return {ClipboardDecision::AlreadyListed, {}};
    return {ClipboardDecision::Add, *link};
}
