#pragma once
#include "model/bookmarkimport.h"
#include "store/browserprofiles.h"
#include "store/browserread.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

class LinkModel;

// Bookmarks from a browser profile or a bookmark file into the lists of the current
// folder, and the browser's keywords into the superlink file, while the window that
// runs it stays responsive: the profile is read on a worker thread, then the lists are
// written one by one from the event loop, each whole (one batch add) or not at all.
// cancel() stops before the next list; what was written stays, nothing is half-written.
namespace bookmarks {

// What becomes of the keywords: the pairs taken into the superlink file; the keywords
// the file already has, which keep their own link there; and the skipped ones (no
// address that opens, a text the file cannot hold, the same keyword again).
struct KeywordPlan {
    QList<store::Entry> taken;
    QStringList kept;
    int skipped = 0;
};
KeywordPlan planKeywords(const QList<Keyword>& keywords, const QStringList& existing);

// The pairs of the superlink file (none when it cannot be read), for an export.
QList<store::Entry> superlinksOf(const LinkModel& model);

// The browser profiles under the home folder that hold bookmarks.
QList<browsers::Profile> findBrowserProfiles(const QString& home);

struct BrowserImportOutcome {
    enum class Status {
        Done,
        Cancelled,  // stopped by cancel(); the lists written before stay
        NotRead,    // the source could not be read (read says why)
        NotBookmarks, // a file that is no bookmark file
        Failed,     // a write failed (import.error); what was written before stays
    };
    Status status = Status::Done;
    browsers::ReadResult read; // without its bookmarks once they are planned
    ImportOutcome import;
    KeywordPlan keywords;
    bool keywordsAsked = false;
    int keywordsAdded = 0;
    store::Error keywordsError; // the superlink file could not be written
};

class BrowserImport : public QObject {
    Q_OBJECT
public:
    explicit BrowserImport(LinkModel& model, QObject* parent = nullptr);
    ~BrowserImport() override;

    void importProfile(const browsers::Profile& profile, bool keywords);
    void importFile(const QString& path, bool keywords);
    void cancel();
    bool running() const { return running_; }

Q_SIGNALS:
    // done of total steps (bookmarks and keywords); total is 0 while the source is read.
    void progress(qint64 done, qint64 total);
    void finished(const bookmarks::BrowserImportOutcome& outcome);

private:
    void start(std::function<browsers::ReadResult(const std::atomic_bool*)> read, bool keywords);
    void read(browsers::ReadResult result);
    void step();
    void finish(BrowserImportOutcome::Status status);
    void addKeywords();

    LinkModel& model_;
    std::thread worker_;
    std::atomic_bool cancel_{false};
    bool running_ = false;
    BrowserImportOutcome out_;
    int nextList_ = -1; // the next new list to write, counting down; -2 before the current list
    qint64 done_ = 0;
    qint64 total_ = 0;
};

} // namespace bookmarks
