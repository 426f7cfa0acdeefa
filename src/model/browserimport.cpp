/*
 * Turns a browser profile or bookmark file into list entries and superlink keywords through a
 * chain of calls. start() hands the reading to a worker thread, whose result comes back as a
 * queued call to read() on the object's own thread. read() plans the whole import, and step() then
 * carries it out one list per turn of the event loop until finish() reports. out_ gathers the
 * results along the way, and cancel_ is atomic because the worker is given its address while the
 * object's thread may set it.
 */
#include "model/browserimport.h"

#include "model/linkmodel.h"
#include "text/cp1252.h"
#include "store/superlinkadd.h"

#include <QSet>
#include <QTimer>

namespace bookmarks {

// Each keyword ends up in exactly one of taken, kept or skipped. The first usable one of a
// repeated keyword wins.
KeywordPlan planKeywords(const QList<Keyword>& keywords, const QStringList& existing)
{
    KeywordPlan plan;
    const QSet<QString> inFile(existing.begin(), existing.end());
    QSet<QString> seen;
    for (const Keyword& k : keywords) {
        // The lookup compares whole lines, exactly: the keyword is taken as it stands.
        const QString& word = k.keyword;
        SkipReason reason{};
        const QString link =
            linkFor(Bookmark{QString(), k.href, QString(), QString()}, reason);
        const bool usable = !word.isEmpty() && !word.contains(QLatin1Char('\r'))
            && !word.contains(QLatin1Char('\n')) && cp1252::canEncode(word) && !link.isEmpty();
        if (!usable || seen.contains(word)) {
            ++plan.skipped;
            continue;
        }
        // Only usable keywords are remembered: if "g" comes first with a "javascript:" address and
        // then with an http one, the first is skipped and the second can still be taken.
        seen.insert(word);
        if (inFile.contains(word))
            plan.kept.append(word);
        else
            plan.taken.append(store::Entry{word, link});
    }
    return plan;
}

QList<store::Entry> superlinksOf(const LinkModel& model)
{
    QByteArray data;
    if (store::readFile(model.programFolder().superlinks(), data).failed())
        return {};
    return store::superlinkPairs(data);
}

QList<browsers::Profile> findBrowserProfiles(const QString& home)
{
    return browsers::findProfiles(home);
}

BrowserImport::BrowserImport(LinkModel& model, QObject* parent) : QObject(parent), model_(model) { }

BrowserImport::~BrowserImport()
{
    // The worker holds a pointer to cancel_ and posts to this object, so it must have ended before
    // the members go. Destroying a joinable std::thread would also end the program.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void BrowserImport::importProfile(const browsers::Profile& profile, bool keywords)
{
    // Copied, because the reader runs on the worker after this call may have returned.
    const QString dir = profile.dir;
    start(profile.family == browsers::Family::Firefox
              ? std::function([dir](const std::atomic_bool* c) { return browsers::readFirefoxProfile(dir, c); })
              : std::function([dir](const std::atomic_bool* c) { return browsers::readChromiumProfile(dir, c); }),
          keywords);
}

void BrowserImport::importFile(const QString& path, bool keywords)
{
    // The reader ignores the cancel flag, so a cancel() meanwhile takes effect only once read()
    // gets the result.
    start(
        [path](const std::atomic_bool*) {
            browsers::ReadResult r;
            QByteArray data;
            if ((r.error = store::readFile(path, data)).failed()) {
                r.status = browsers::ReadStatus::Failed;
                return r;
            }
            r.bookmarks = parse(data);
            // Ok means only that the bytes were read; whether they are a bookmark file is judged
            // in read() by the parse status.
            r.status = browsers::ReadStatus::Ok;
            return r;
        },
        keywords);
}

void BrowserImport::cancel()
{
    cancel_ = true;
}

void BrowserImport::start(std::function<browsers::ReadResult(const std::atomic_bool*)> read, bool keywords)
{
    if (running_)
        return;
    // Assigning a new thread over a joinable one would call std::terminate.
    if (worker_.joinable())
        worker_.join();
    running_ = true;
    cancel_ = false;
    out_ = BrowserImportOutcome{};
    out_.keywordsAsked = keywords;
    done_ = total_ = 0;
    Q_EMIT progress(0, 0);
    worker_ = std::thread([this, read = std::move(read)] {
        browsers::ReadResult result = read(&cancel_);
        // Handed to the thread of this object; dropped with it when it is gone.
        QMetaObject::invokeMethod(this, [this, r = std::move(result)]() mutable { this->read(std::move(r)); },
                                  Qt::QueuedConnection);
    });
}

void BrowserImport::read(browsers::ReadResult result)
{
    if (worker_.joinable())
        worker_.join();
    out_.read = std::move(result);
    // Tested first, so that a cancel that came too late to stop the reader still ends as
    // Cancelled, before anything is written.
    if (cancel_ || out_.read.status == browsers::ReadStatus::Cancelled)
        return finish(BrowserImportOutcome::Status::Cancelled);
    if (out_.read.status != browsers::ReadStatus::Ok)
        return finish(BrowserImportOutcome::Status::NotRead);
    if (out_.read.bookmarks.status != ParseStatus::Ok)
        return finish(BrowserImportOutcome::Status::NotBookmarks);
    out_.import = planImport(model_, out_.read.bookmarks);
    if (out_.keywordsAsked) {
        QByteArray data;
        (void)store::readFile(model_.programFolder().superlinks(), data);
        bool complete = true;
        out_.keywords = planKeywords(out_.read.bookmarks.keywords, store::superlinkKeywords(data, complete));
    }
    // The plan holds every entry; the tree it came from is not needed any more.
    out_.read.bookmarks.root = Folder{};
    total_ = out_.import.plan.entriesTotal() + out_.keywords.taken.size();
    // With three new lists nextList_ goes -2, 2, 1, 0, -1: the current list, the new lists from
    // last to first, then the keywords. With none it goes from -2 straight to -1.
    nextList_ = -2;
    QTimer::singleShot(0, this, &BrowserImport::step);
}

void BrowserImport::step()
{
    if (cancel_)
        return finish(BrowserImportOutcome::Status::Cancelled);
    // Progress within a list is added to what earlier lists came to; the list's own total is
    // ignored in favour of the whole import's.
    const auto progressed = [this](qsizetype done, qsizetype) { Q_EMIT progress(done_ + done, total_); };
    bool ok = true;
    if (nextList_ == -2) {
        ok = importCurrentList(model_, out_.import, progressed);
        done_ += out_.import.plan.currentList.size();
        nextList_ = int(out_.import.plan.newLists.size()) - 1;
    } else if (nextList_ >= 0) {
        // Each new list goes to the top of the lists: made last to first, they read
        // there in the order planned.
        ImportedList& list = out_.import.plan.newLists[nextList_--];
        ok = importList(model_, list, out_.import, progressed);
        done_ += list.entries.size();
    } else {
        addKeywords();
        return finish(BrowserImportOutcome::Status::Done);
    }
    Q_EMIT progress(done_, total_);
    if (!ok)
        return finish(BrowserImportOutcome::Status::Failed);
    // Going back to the event loop between lists lets a cancel() or a repaint come through.
    QTimer::singleShot(0, this, &BrowserImport::step);
}

// A failed write here is told by keywordsError alone: the status is still Done, and done_ still
// reaches total_.
void BrowserImport::addKeywords()
{
    if (!out_.keywordsAsked || out_.keywords.taken.isEmpty())
        return;
    out_.keywordsError = store::addSuperlinks(model_.programFolder().superlinks(), out_.keywords.taken);
    if (!out_.keywordsError.failed())
        out_.keywordsAdded = int(out_.keywords.taken.size());
    done_ += out_.keywords.taken.size();
    Q_EMIT progress(done_, total_);
}

void BrowserImport::finish(BrowserImportOutcome::Status status)
{
    out_.status = status;
    // Cleared before the signal, so that running() is already false in the slots. They get a
    // reference to out_, which the next start() resets.
    running_ = false;
    Q_EMIT finished(out_);
}

} // namespace bookmarks
