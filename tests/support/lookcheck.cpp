/*
 * Walks a window and its visible descendants and gathers readable complaints about how they are
 * drawn. For each widget it measures the caption against the part left after clipping by its
 * ancestors, compares the font really used with the expected one, and tests its direct children in
 * pairs for overlap. The session lists the exceptions: labels holding data, widgets with their own
 * font and overlaps made on purpose. The helpers report a problem as text, and an empty string
 * means the caption fits or isn't checked.
 */
#include "support/lookcheck.h"

#include "widgets/controls.h"
#include "platform/dialogs.h"
#include "support/windowstates.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

// Gives the caption as drawn, without mnemonic marks. Doubled ampersands are parked as a control
// character while the single ones are removed: "Save && &Exit" becomes "Save & Exit".
QString captionOf(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Identifies a widget in a report by class, the first 40 characters of its caption, and its
// geometry, which is relative to its parent.
QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    const QRect g = w->geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), captionOf(text).left(40))
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// The part of w that shows inside window, in w's own coordinates.
QRect shownPart(const QWidget* w, const QWidget* window)
{
    // The window isn't clipped by anything; the loop below would otherwise start above it.
    if (w == window)
        return w->rect();
    const QPoint origin = w->mapTo(window, QPoint(0, 0));
    QRect r(origin, w->size());
    // Each ancestor up to the window cuts off what sticks out of it. A control 40 wide at x 90 in
    // a parent 100 wide keeps 10. The result can be empty.
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        r &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
        if (a == window)
            break;
    }
    return r.translated(-origin);
}

// Does text fit a box of width x height, wrapped at word ends or on one line?
QString fitProblem(const QFontMetrics& fm, const QString& text, QRect box, bool wrap)
{
    // Words are measured first because wrapping breaks only between them: one that is too long
    // would stick out sideways while the height still fits.
    if (wrap) {
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > box.width())
                return QStringLiteral("the word \"%1\" needs %2 px, has %3")
                    .arg(word)
                    .arg(fm.horizontalAdvance(word))
                    .arg(box.width());
        // The height is practically unlimited here, so the result tells how high the wrapped text
        // becomes.
        const QRect need = fm.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, text);
        if (need.height() > box.height())
            return QStringLiteral("wrapped it needs %1 px high, has %2").arg(need.height()).arg(box.height());
        return QString();
    }
    const int width = fm.horizontalAdvance(text);
    if (width > box.width())
        return QStringLiteral("needs %1 px wide, has %2").arg(width).arg(box.width());
    // Two pixels of height are forgiven: a font 15 high passes in a box of 13 and fails in one of
    // 12.
    if (fm.height() > box.height() + 2)
        return QStringLiteral("needs %1 px high, has %2").arg(fm.height()).arg(box.height());
    return QString();
}

// Picks the caption's room by the kind of control, since each draws its text in a different part
// of itself. A control that is clipped away completely has no problem, and neither has a kind not
// handled here.
QString captionProblem(const WindowSession& s, const QWidget* w, const QWidget* window)
{
    const QRect shown = shownPart(w, window);
    if (shown.isEmpty())
        return QString();
    const QFontMetrics fm(w->font());
    QStyle* style = w->style();
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        const QString text = captionOf(b->text());
        if (text.isEmpty())
            return QString();
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        // Room on either side, as the style asks for a button's caption.
        const int room = style->pixelMetric(QStyle::PM_ButtonMargin, &opt, b)
            + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        return fitProblem(fm, text, QRect(0, 0, shown.width() - room, shown.height()), false);
    }
    if (auto* b = qobject_cast<const QToolButton*>(w)) {
        const QString text = captionOf(b->text());
        const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        // The room shrinks by the frame on both sides and 4 more pixels in width; an icon above
        // the text takes its height as well.
        QRect box(0, 0, shown.width() - frame - 4, shown.height() - frame);
        if (b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            box.setHeight(box.height() - b->iconSize().height());
        return fitProblem(fm, text, box, false);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* b = static_cast<const QAbstractButton*>(w);
        const QString text = captionOf(b->text());
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        // This box wraps its caption and knows its own rectangle, so it is measured as wrapped
        // text. The others get one line in the rectangle the style reports.
        if (auto* wrap = dynamic_cast<const WrapCheckBox*>(w))
            return fitProblem(fm, text, wrap->captionRect() & shown, true);
        const bool check = qobject_cast<const QCheckBox*>(w);
        const QRect contents =
            style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt,
                                  b)
            & shown;
        return fitProblem(fm, text, contents, false);
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // Rich text would be measured with its tags counted as characters.
        if (l->text().isEmpty() || s.dataLabels.contains(w) || l->textFormat() == Qt::RichText)
            return QString();
        const QRect contents = l->contentsRect() & shown;
        return fitProblem(fm, l->text(), contents, l->wordWrap());
    }
    return QString();
}

// Where a control draws something, in its parent's coordinates: a label without a
// frame only where its text or picture is.
QRect drawnPart(const QWidget* w)
{
    // A frameless label with neither text nor picture gives an empty rectangle and so overlaps
    // nothing. The rectangle is found in the label's own coordinates and moved by its position at
    // the end.
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->frameShape() == QFrame::NoFrame) {
        QRect inner = l->contentsRect();
        QRect drawn;
        if (!l->pixmap().isNull())
            drawn = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                        l->pixmap().deviceIndependentSize().toSize(), inner);
        else if (!l->text().isEmpty())
            drawn = QFontMetrics(l->font()).boundingRect(
                        inner, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text())
                & inner;
        return drawn.translated(l->pos());
    }
    return w->geometry();
}

// The order of the two widgets in a listed pair doesn't matter.
bool laidOver(const WindowSession& s, const QWidget* a, const QWidget* b)
{
    for (const auto& [first, second] : s.designedOverlaps)
        if ((first == a && second == b) || (first == b && second == a))
            return true;
    return false;
}

// Such controls arrange their inner widgets, such as a viewport or an edit field, themselves, so
// their children aren't compared for overlap. The children still get the caption and font checks,
// because the main loop visits them separately.
bool isInsideOfOneControl(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QLineEdit*>(w);
}

// Limits the font check to widgets that show text; a label with only a picture may have any font.
bool drawsText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w);
}

} // namespace

QStringList lookProblems(const WindowSession& s, QWidget* window)
{
    QStringList problems;
    // The search is recursive but leaves out the window itself, which is added so that its own
    // children are compared too.
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    const int tolerance = twips(20);
    for (QWidget* w : std::as_const(all)) {
        // A child that is a window of its own isn't drawn inside this one, so it is left out.
        if (!w->isVisible() || (w != window && w->window() != window))
            continue;
        if (const QString p = captionProblem(s, w, window); !p.isEmpty())
            problems << nameOf(w) + QStringLiteral(": caption ") + p;

        if (drawsText(w) && !s.ownFont.contains(w)) {
            // QFontInfo tells the font that was matched, which can differ from the one asked for.
            // At 8 points with 0.6 of slack, 7.5 passes and 8.7 doesn't.
            const QFontInfo info(w->font());
            if (info.family() != QLatin1String("DejaVu Sans Condensed") || qAbs(info.pointSizeF() - 8) > 0.6)
                problems << nameOf(w)
                        + QStringLiteral(": drawn in %1 %2 pt").arg(info.family()).arg(info.pointSizeF());
        }

        if (isInsideOfOneControl(w))
            continue;
        QList<QWidget*> kids;
        for (QObject* o : w->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow() && k->isVisible())
                kids << k;
        for (qsizetype i = 0; i < kids.size(); ++i) {
            // Only what shows inside the parent counts. Clipping one of the pair is enough, since
            // the other is intersected with it.
            const QRect a = drawnPart(kids[i]) & w->rect();
            for (qsizetype j = i + 1; j < kids.size(); ++j) {
                const QRect both = a & drawnPart(kids[j]);
                // An overlap must exceed the tolerance in both directions, so controls that merely
                // share an edge pass.
                if (both.width() <= tolerance || both.height() <= tolerance)
                    continue;
                if (laidOver(s, kids[i], kids[j]))
                    continue;
                problems << nameOf(kids[i]) + QStringLiteral(" overlaps ") + nameOf(kids[j]);
            }
        }
    }
    // Menus, embedded widgets and untitled windows have no title to fit.
    if (window->isWindow() && !qobject_cast<QMenu*>(window) && !window->windowTitle().isEmpty()) {
        const int need = QtDialogs::titleBarWidth(window->windowTitle());
        if (window->width() < need)
            problems << QStringLiteral("window \"%1\" is %2 px wide; its title needs %3")
                            .arg(window->windowTitle())
                            .arg(window->width())
                            .arg(need);
    }
    return problems;
}
