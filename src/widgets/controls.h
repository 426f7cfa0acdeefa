#pragma once
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// Small helpers shared by the windows: positions in twips, centring, and the
// two kinds of control that report events the Qt widgets do not.

// The key codes and mouse buttons that the handlers of key and mouse events receive.
namespace KeyCode {
enum : int { Enter = 13, Delete = 46 };
}
namespace MouseButton {
enum : int { Left = 1, Right = 2 };
}

// Twips (1/1440 inch) to pixels at the screen's logical resolution.
int twips(int value);
QRect twipsRect(int left, int top, int width, int height);

// Places a window in the centre of the screen, or of owner when given.
void centreWindow(QWidget& window, const QWidget* owner = nullptr);

// Starts a timer with the interval, or stops it for 0.
void setTimerInterval(QTimer& timer, int ms);

// The font of the program's windows: small and narrow, so that the captions fit the
// controls laid out in twips.
QFont programFont(bool bold = false);

// Gives the whole application the program's look: the one font for every window, menu
// and message box, and Qt's own texts (a text field's menu, standard buttons) in
// Swedish when Qt's Swedish translation is installed.
void useProgramLook(QApplication& app);

// A label with a single border, drawn thin and sunken as the desktop draws one.
void setSingleBorder(QLabel* label);
// A bordered label without caption, a few pixels high: a thin etched rule.
void makeRule(QLabel* label);

// A check box whose caption wraps onto more lines when the box is narrow. The caption
// starts a little closer to the box than a plain check box's, so that a narrow box
// holds longer words.
class WrapCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    // Where the caption is drawn.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// A label that reports a click.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A single-line field that reports each typed character (13 for Enter) before the
// field handles it. It holds a text of any length: a QLineEdit would otherwise cut a
// text put into it at 32767 characters, and a long link shown, edited or logged would
// lose its end.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);
    std::function<void(int ch)> onKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
