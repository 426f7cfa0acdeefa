/*
 * Turns layout measures in twips into pixels, places windows, sets the application's font and Qt's
 * Swedish texts, and gives a check box, a label and a text field extra behaviour. ClickLabel and
 * TextBox keep the Qt base class's event handling and add a callback, which may be left empty;
 * WrapCheckBox paints itself and decides where a click counts.
 */
#include "widgets/controls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTranslator>
#include <QWidget>

#include <limits>

int twips(int value)
{
    // At 96 dpi a pixel is 15 twips, so 1500 gives 100. The 96 also stands in when there is no
    // screen or its resolution is not positive.
    qreal dpi = 96;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        dpi = s->logicalDotsPerInch();
    if (dpi <= 0)
        dpi = 96;
    return qRound(value * dpi / 1440.0);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void centreWindow(QWidget& window, const QWidget* owner)
{
    // A Wayland compositor places every window itself and tells no client where its
    // windows are: there is nothing to centre on, and a move would be ignored.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    else
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    // A window larger than its owner stays on the owner's screen.
    if (const QScreen* s = owner ? owner->screen() : nullptr) {
        const QRect screen = s->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1: on a screen 1920 wide that starts at
        // 0, a frame 400 wide gets at most left 1520. The outer max wins when the frame is larger
        // than the screen, so its left and top edges stay in view.
        frame.moveLeft(std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width())));
        frame.moveTop(std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height())));
    }
    window.move(frame.topLeft());
}

void setTimerInterval(QTimer& timer, int ms)
{
    // A QTimer with interval 0 fires whenever the event loop is idle, so 0 and below have to stop
    // it instead.
    if (ms <= 0) {
        timer.stop();
        timer.setInterval(0);
        return;
    }
    timer.start(ms);
}

QFont programFont(bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPointSizeF(8);
    f.setBold(bold);
    return f;
}

void useProgramLook(QApplication& app)
{
    QApplication::setFont(programFont());
    // installTranslator takes no ownership; as a child of app the translator lives as long as the
    // application.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // Newer Qt ships the base module's texts as qtbase_sv; older packages as qt_sv.
    if (translator->load(swedish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        || translator->load(swedish, QStringLiteral("qt"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void setSingleBorder(QLabel* label)
{
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
}

void makeRule(QLabel* label)
{
    label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    label->setLineWidth(1);
}

void WrapCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // With its text cleared the style draws only the box; the caption follows, wrapped, in
    // captionRect().
    opt.text.clear();
    p.drawControl(QStyle::CE_CheckBox, opt);
    p.drawText(captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

QRect WrapCheckBox::captionRect() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    // A fifth of the font's height, at least 2 pixels: a height of 15 gives 3.
    const int gap = qMax(2, qRound(fontMetrics().height() / 5.0));
    QRect r = rect();
    r.setLeft(box.right() + 1 + gap);
    return r;
}

bool WrapCheckBox::hitButton(const QPoint& pos) const
{
    // The whole widget answers a click, so each line of a wrapped caption does too.
    return rect().contains(pos);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release after the pointer has left the label is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (onKeyPress) {
        // Enter gives 13 whatever text the event carries. A key without text, such as an arrow,
        // gives 0 and is not reported.
        const int ch = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ? 13
            : event->text().isEmpty()                                                    ? 0
                                      : event->text().at(0).unicode();
        if (ch != 0)
            onKeyPress(ch);
    }
    QLineEdit::keyPressEvent(event);
}
