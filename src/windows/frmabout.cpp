#include "windows/frmabout.h"

#include "platform/shell.h"
#include "text/version.h"
#include "widgets/controls.h"
#include "widgets/fixeddialog.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString copyrightNotice = QStringLiteral("© 2005 Lomvirexta-utvecklarna");

// A right-aligned label whose text is wider than its place grows to the left, up to
// the edge of the pictures, instead of being cut.
void fitLeftwards(QLabel* l, int leftLimit)
{
    QRect place = l->geometry();
    const int need = l->sizeHint().width();
    if (need > place.width()) {
        place.setLeft(qMax(leftLimit, place.right() + 1 - need));
        l->setGeometry(place);
    }
}

QLabel* label(QWidget* parent, const QString& text, QRect place, const QFont& font, int leftLimit)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitLeftwards(l, leftLimit);
    return l;
}

// A picture at its place, scaled down by scale (1 keeps its size).
QLabel* picture(QWidget* parent, const QString& resource, QPoint at, qreal scale)
{
    QPixmap pixmap(resource);
    const qreal ratio = parent->devicePixelRatioF();
    const QSize shown = (QSizeF(pixmap.size()) * scale).toSize();
    if (scale < 1) {
        pixmap = pixmap.scaled(shown * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
    }
    auto* l = new QLabel(parent);
    l->setGeometry(QRect(at, shown));
    l->setPixmap(pixmap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

frmabout::frmabout(QWidget* parent, Shell& shell, const QString& webSite)
    : QDialog(parent), shell_(shell), webSite_(webSite)
{
    setWindowTitle(QStringLiteral("Om Lomvirexta"));
    makeFixedDialog(*this, 4680, 2010);

    // The logo lies over the glow behind it. Both keep clear of the rule and the
    // buttons below them: the logo, taller than the room above the rule, is shown
    // smaller, and the glow with it.
    const QRect rule = twipsRect(120, 1440, 4455, 45);
    const QPoint logoAt = twipsRect(120, 240, 0, 0).topLeft();
    const int logoHeight = QPixmap(QStringLiteral(":/about2.png")).height();
    const int room = rule.top() - twips(60) - logoAt.y();
    const qreal scale = logoHeight > room ? qreal(room) / logoHeight : 1.0;
    Image1 = picture(this, QStringLiteral(":/about1.png"), QPoint(0, 0), scale);
    Image2 = picture(this, QStringLiteral(":/about2.png"), logoAt, scale);
    const int textLeft = qMax(Image1->geometry().right(), Image2->geometry().right()) + 1 + twips(120);

    Label1 = label(this, QStringLiteral("Lomvirexta"), twipsRect(2520, 0, 2055, 495),
                   QFont(QStringLiteral("Arial"), 18, QFont::Bold), textLeft);
    Label2 = label(this,
                   QStringLiteral("Version ") + version::shown() + QStringLiteral("    (")
                       + QLatin1String(version::releaseDate) + QLatin1Char(')'),
                   twipsRect(2280, 480, 2295, 255), font(), textLeft);
    Label4 = label(this, copyrightNotice, twipsRect(1920, 720, 2655, 255), font(), textLeft);
    QFont bold = font();
    bold.setBold(true);
    Label5 = new ClickLabel(QStringLiteral("Freeware"), this);
    Label5->setGeometry(twipsRect(2400, 1080, 2175, 255));
    Label5->setFont(bold);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // A thin rule above the buttons.
    Label3 = new QLabel(this);
    Label3->setGeometry(rule);
    makeRule(Label3);

    Command2 = new QPushButton(webSite_, this);
    Command2->setGeometry(twipsRect(120, 1560, 2535, 375));
    Command2->setToolTip(QStringLiteral("Gå till hemsidan"));
    Command2->setAutoDefault(false);
    // "Stäng" answers Enter wherever the focus is, and Esc closes the window as well.
    Command1 = new QPushButton(QStringLiteral("Stäng"), this);
    Command1->setGeometry(twipsRect(3240, 1560, 1335, 375));
    Command1->setAutoDefault(false);
    Command1->setDefault(true);
    setTabOrder(Command1, Command2);
    Command1->setFocus();

    nameControls({{Image1, "Image1"},
                  {Image2, "Image2"},
                  {Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label4, "Label4"},
                  {Label5, "Label5"},
                  {Label3, "Label3"},
                  {Command2, "Command2"},
                  {Command1, "Command1"}});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Label5->onClick = [this] { Label5_Click(); };
    Form_Load();
}

void frmabout::Form_Load()
{
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
}

void frmabout::Command1_Click()
{
    accept();
}

void frmabout::Command2_Click()
{
    shell_.open(webSite_ + QLatin1Char('/'));
}

void frmabout::Label5_Click()
{
    Label5->setText(QStringLiteral("Freeware = gratis"));
    fitLeftwards(Label5, Image2->geometry().right() + 1 + twips(120));
}
