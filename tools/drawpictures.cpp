// Draws the program's pictures into resources/. Not part of the build; run it again
// after changing a picture:
//   g++ -std=c++20 -fPIC tools/drawpictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/drawpictures
//   QT_QPA_PLATFORM=offscreen /tmp/drawpictures resources
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

namespace {

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void save(const QImage& img, const QString& dir, const QString& name)
{
    const QString path = QDir(dir).filePath(name);
    if (!img.save(path, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// One link of a chain: a rounded bar drawn as a thick outline, with a lighter inner
// line for a metallic look. Centre at the origin, lying along the x axis.
void chainLink(QPainter& p, qreal length, qreal height, qreal thickness, const QColor& base)
{
    const QRectF r(-length / 2, -height / 2, length, height);
    QPen dark(base.darker(160), thickness + thickness / 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(dark);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, height / 2, height / 2);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(130));
    p.setPen(QPen(QBrush(g), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(r, height / 2, height / 2);
    p.setPen(QPen(QColor(255, 255, 255, 150), thickness / 4.0));
    p.drawRoundedRect(r.adjusted(-thickness / 4, -thickness / 4, thickness / 4, thickness / 4),
                      height / 2 + thickness / 4, height / 2 + thickness / 4);
}

// A link seen from its edge: a solid rounded bar along the x axis.
void edgeLink(QPainter& p, qreal length, qreal height, const QColor& base)
{
    const QRectF r(-length / 2, -height / 2, length, height);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(140));
    p.setPen(QPen(base.darker(160), height / 6));
    p.setBrush(g);
    p.drawRoundedRect(r, height / 2, height / 2);
}

// Three links of a chain at 45 degrees, filling a square of side s: two seen flat, and
// between them one seen from its edge, passing through the eyes of both.
void chain(QPainter& p, qreal s, const QColor& colour)
{
    p.save();
    p.translate(s / 2, s / 2);
    p.rotate(-45);
    edgeLink(p, s * 0.42, s * 0.09, colour);
    for (qreal x : {-0.26, 0.26}) {
        p.save();
        p.translate(s * x, 0);
        chainLink(p, s * 0.42, s * 0.25, s * 0.062, colour);
        p.restore();
    }
    p.restore();
}

QImage programIcon(int s)
{
    QImage img = canvas(s, s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient bg(box.topLeft(), box.bottomRight());
    bg.setColorAt(0, QColor(0x3d, 0x8b, 0xe8));
    bg.setColorAt(1, QColor(0x16, 0x3f, 0x8c));
    p.setPen(QPen(QColor(0x10, 0x2c, 0x60), s * 0.02));
    p.setBrush(bg);
    p.drawRoundedRect(box, s * 0.18, s * 0.18);
    // A soft shine over the upper half.
    QLinearGradient shine(0, box.top(), 0, box.center().y());
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(box.adjusted(s * 0.03, s * 0.03, -s * 0.03, -box.height() / 2), s * 0.15, s * 0.15);
    chain(p, s, QColor(0xf2, 0xc1, 0x3a));
    return img;
}

// An open folder, drawn for 16 pixels.
QImage browsePicture()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(0x8a, 0x62, 0x10);
    // The back of the folder with its tab.
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0xe0, 0xa8, 0x2e));
    p.drawPath(back);
    // A sheet of paper peeking out.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.drawRect(QRectF(3.5, 6.5, 8, 5));
    // The front flap, opened towards the viewer.
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4, 8.5);
    front.lineTo(15, 8.5);
    front.lineTo(12.5, 13.5);
    front.closeSubpath();
    QLinearGradient g(0, 8.5, 0, 13.5);
    g.setColorAt(0, QColor(0xff, 0xdc, 0x6e));
    g.setColorAt(1, QColor(0xf0, 0xb8, 0x38));
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawPath(front);
    return img;
}

void globe(QPainter& p, const QRectF& r)
{
    QRadialGradient sea(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    sea.setColorAt(0, QColor(0x8f, 0xd0, 0xff));
    sea.setColorAt(1, QColor(0x1d, 0x5f, 0xb8));
    p.setPen(QPen(QColor(0x12, 0x3c, 0x78), r.width() / 24));
    p.setBrush(sea);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), r.width() / 28));
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    const qreal dy = r.height() * 0.25;
    p.drawLine(QPointF(r.left() + r.width() * 0.07, r.center().y() - dy),
               QPointF(r.right() - r.width() * 0.07, r.center().y() - dy));
    p.drawLine(QPointF(r.left() + r.width() * 0.07, r.center().y() + dy),
               QPointF(r.right() - r.width() * 0.07, r.center().y() + dy));
}

// A globe with a green arrow going round it: look on the web for something new.
QImage updatePicture()
{
    const int s = 32;
    QImage img = canvas(s, s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    globe(p, QRectF(5, 5, 22, 22));
    const QColor green(0x1f, 0x9d, 0x3a);
    QRectF arc(2, 2, 28, 28);
    p.setPen(QPen(QColor(0x0e, 0x5a, 0x1f), 4.2, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(arc, 200 * 16, 250 * 16);
    p.setPen(QPen(green, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(arc, 200 * 16, 250 * 16);
    // The arrow head at the end of the arc (angle 90 degrees: the top).
    const qreal a = qDegreesToRadians(90.0);
    const QPointF tip(16 + 14 * std::cos(a), 16 - 14 * std::sin(a));
    QPainterPath head;
    head.moveTo(tip + QPointF(-5.5, 0));
    head.lineTo(tip + QPointF(1.5, -5));
    head.lineTo(tip + QPointF(1.5, 5));
    head.closeSubpath();
    p.setPen(QPen(QColor(0x0e, 0x5a, 0x1f), 1));
    p.setBrush(green);
    p.drawPath(head);
    return img;
}

// The About window's first picture: a glow of light behind the logo.
QImage aboutGlow()
{
    QImage img = canvas(83, 84);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(30, 30), 52);
    g.setColorAt(0, QColor(0xff, 0xe9, 0x9a, 230));
    g.setColorAt(0.45, QColor(0xf6, 0xb8, 0x3c, 150));
    g.setColorAt(1, QColor(0xf6, 0xb8, 0x3c, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(img.rect());
    return img;
}

// The About window's second picture: a globe held by a chain.
QImage aboutLogo()
{
    QImage img = canvas(150, 108);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    globe(p, QRectF(8, 10, 88, 88));
    p.save();
    p.translate(58, 12);
    chain(p, 90, QColor(0xf2, 0xc1, 0x3a));
    p.restore();
    return img;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    QDir().mkpath(dir);
    save(programIcon(256), dir, QStringLiteral("lomvirexta.png"));
    save(browsePicture(), dir, QStringLiteral("browse.png"));
    save(updatePicture(), dir, QStringLiteral("update.png"));
    save(aboutGlow(), dir, QStringLiteral("about1.png"));
    save(aboutLogo(), dir, QStringLiteral("about2.png"));
    return 0;
}
