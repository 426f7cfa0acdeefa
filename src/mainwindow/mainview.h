#pragma once
#include "model/linkmodel.h"
#include "platform/services.h"

#include <QString>
#include <functional>

class QWidget;

// The program's title, on every message box that names no title of its own.
inline const QString kAppTitle = QStringLiteral("Lomvirexta");
// What a command says that would write into a list while none is selected.
inline const QString kChooseList = QStringLiteral("Du måste markera en lista!");

// What the other windows may do with the main window: reach the model and the
// services, read and fill its two entry fields, select a list or an entry as a click
// does (with everything that follows from it), and show an operation's outcome with
// the main window's boxes and texts. Nothing else of the main window is theirs.
class MainView {
public:
    virtual ~MainView() = default;

    virtual LinkModel& model() = 0;
    virtual Services& services() = 0;
    // The main window itself: parent, icon and place for the windows it opens.
    virtual QWidget* widget() = 0;
    // Base address of the program's web site.
    virtual const QString& webSite() const = 0;

    // The description and link fields.
    virtual store::Entry fields() const = 0;
    virtual void setFields(const store::Entry& entry) = 0;
    // The longest texts the fields hold.
    virtual int fieldMaxLength() const = 0;

    // The selected rows of the list of lists and of the entry list, -1 for none.
    virtual int selectedList() const = 0;
    virtual int selectedEntry() const = 0;
    // Selects as a click does: a list is read into the entry list, an entry is shown.
    virtual void selectList(int row) = 0;
    virtual void selectEntry(int row) = 0;

    // The boxes of the add and removal routines for an outcome, and what they do to
    // the fields and the focus.
    virtual void showAddOutcome(const AddOutcome& outcome) = 0;
    virtual void showRemoveOutcome(const RemoveOutcome& outcome) = 0;
    // "[" number "] - " description CR LF CR LF "Ett fel uppstod"
    virtual void showLongError(const store::Error& err) = 0;
    // number " - " description
    virtual void showShortError(const store::Error& err) = 0;
};
