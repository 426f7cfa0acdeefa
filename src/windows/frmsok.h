#pragma once
#include "widgets/controllist.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <array>

class LinkModel;
struct SearchOutcome;
struct SearchRequest;
class TextBox;

// clang-format off
#define FRMSOK_CONTROLS(X)                                                               \
    X(QLabel, Label1, 1, false)                                                          \
    X(TextBox, txtsök, 1, true)                                                          \
    X(QPushButton, cmdsök, 2, true)                                                      \
    X(QLabel, lblinfo, 1, false)                                                         \
    X(QLabel, lblinfo22, 1, false)                                                       \
    X(QMenuBar, menuBar, 1, false)                                                       \
    X(QMenu, mnusök, 1, false)                                                           \
    X(QAction, mnusök1, 1, false)                                                        \
    X(QAction, mnusök2, 1, false)
// clang-format on

// What the search window needs of the window whose lists it searches: where a search
// goes on from, and a place to show where it stopped.
class SearchHost {
public:
    virtual ~SearchHost() = default;
    // The selected list and entry (-1 for none) and the two fields.
    virtual SearchRequest searchStart() const = 0;
    // Shows the outcome of a search that ran, as the walk through the lists would have
    // left the window: the lists it could not read, the entries without their link
    // line, the list and entry where it stopped.
    virtual void showSearchResult(const SearchOutcome& found) = 0;
};

// The search window: finds an entry of the current folder's lists by a piece of its
// description or link and hands the result to its host, which selects the hit. Not
// modal; it keeps its search text and result while it stays open. The search itself
// is the model's. Its controls carry their names as objectNames.
class frmsök : public QWidget {
public:
    frmsök(QWidget* parent, LinkModel& model, SearchHost& host);

    void Form_Load();

    // Searches from the first entry of the first list (a = 0), or from the entry after
    // the one selected in the main window (any other a).
    void sökning(qint16 a);

private:
    // The controls' events call these.
    void cmdsök_Click(int index);
    void mnusök1_Click();
    void mnusök2_Click();
    void txtsök_KeyPress(int ch);

    FRMSOK_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)

    LinkModel& model_;
    SearchHost& host_;
};
