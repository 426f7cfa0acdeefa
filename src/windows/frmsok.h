#pragma once
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <array>

class MainView;
class TextBox;

// The search window: finds an entry of the current folder's lists by a piece of its
// description or link and shows the hit selected in the main window. Not modal; it
// keeps its search text and result while it stays open. The search itself is the
// model's; the window selects where it stopped. Its controls carry their names as
// objectNames.
class frmsök : public QWidget {
public:
    explicit frmsök(MainView& main);

    void Form_Load();

    // Searches from the first entry of the first list (a = 0), or from the entry after
    // the one selected in the main window (any other a).
    void sökning(qint16 a);

    void cmdsök_Click(int index);
    void mnusök1_Click();
    void mnusök2_Click();
    void txtsök_KeyPress(int ch);

private:
    QLabel* Label1;
    TextBox* txtsök;
    std::array<QPushButton*, 2> cmdsök{};
    QLabel* lblinfo;
    QLabel* lblinfo22;
    QMenuBar* menuBar;
    QMenu* mnusök;
    QAction* mnusök1;
    QAction* mnusök2;

    MainView& main_;
};
