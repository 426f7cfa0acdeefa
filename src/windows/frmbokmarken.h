#pragma once
#include "widgets/controllist.h"
#include "model/browserimport.h"

#include <QDialog>
#include <QList>

class LinkModel;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// clang-format off
#define FRMBOKMARKEN_CONTROLS(X)                                                     \
    X(QListWidget, lstkallor, 1, true)                                               \
    X(QLabel, lblingen, 1, false)                                                    \
    X(QCheckBox, chknyckelord, 1, true)                                              \
    X(QProgressBar, prgimport, 1, false)                                             \
    X(QPushButton, cmdimportera, 1, true)                                            \
    X(QPushButton, cmdavbryt, 1, true)
// clang-format on

// What the window "Importera bokmärken" needs from the window that opens it.
class BookmarkImportHost {
public:
    virtual ~BookmarkImportHost() = default;
    virtual LinkModel& model() = 0;
    // The home folder whose browser profiles are offered.
    virtual QString homeFolder() const = 0;
    // The file dialog for a bookmark file; empty when the user chose none.
    virtual QString chooseBookmarkFile(QWidget* parent) = 0;
    // Shows what the import did (its one message at the end).
    virtual void showBookmarkImport(const bookmarks::BrowserImportOutcome& outcome) = 0;
};

// The window "Importera bokmärken": one row for each browser profile found and a last
// row for a bookmark file, the choice whether the browser's keywords become superlinks,
// and the import itself with its progress. Avbryt while it runs stops it between two
// lists; the window closes when the import has ended and its message was shown.
class frmbokmarken : public QDialog {
    Q_OBJECT
public:
    frmbokmarken(BookmarkImportHost& host, QWidget* parent);

    const QList<browsers::Profile>& profiles() const { return profiles_; }

protected:
    void reject() override;

private:
    // The controls' events call these.
    void cmdimportera_Click();
    void cmdavbryt_Click();

    void running(bool on);
    void progressed(qint64 done, qint64 total);
    void ended(const bookmarks::BrowserImportOutcome& outcome);

    BookmarkImportHost& host_;
    QList<browsers::Profile> profiles_;
    bookmarks::BrowserImport job_;
    FRMBOKMARKEN_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)
};
