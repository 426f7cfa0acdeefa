#pragma once
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// Small helpers shared by the windows: positions in twips, tags on controls, and the
// two kinds of control that report events the Qt widgets do not.

// Twips (1/1440 inch) to pixels at the screen's logical resolution.
int twips(int value);
QRect twipsRect(int left, int top, int width, int height);

// The tag text of a control; empty means "off".
QString tagOf(const QObject* control);
void setTag(QObject* control, const QString& tag);

// Starts a timer with the interval, or stops it for 0.
void setTimerInterval(QTimer& timer, int ms);

// The font of the program's windows: small and narrow, so that the captions fit the
// controls laid out in twips.
QFont programFont(bool bold = false);

// A check box whose caption wraps onto more lines when the box is narrow.
class WrapCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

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
