// The start-up picture and the program's start.
#include "ui/windows/UnitfrmFlash.h"

#include "kinematics/UnitLinkage.h"
#include "ui/canvas/UnitFourBarFigure.h"
#include "ui/canvas/UnitPictureDrawer.h"
#include "ui/windows/UnitForms.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

QPixmap StartupPicture()
{
    QPixmap Pix(700, 415);
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    QLinearGradient Sky(0, 0, 0, 415);
    Sky.setColorAt(0, QColor(250, 252, 255));
    Sky.setColorAt(1, QColor(220, 232, 248));
    P.fillRect(Pix.rect(), Sky);

    // The title.
    QFont Title(QStringLiteral("宋体"));
    Title.setPixelSize(54);
    Title.setBold(true);
    P.setFont(Title);
    P.setPen(QColor(30, 50, 110));
    P.drawText(QRect(0, 28, 700, 70), Qt::AlignCenter, QStringLiteral("Varnel V1.3"));
    QFont Sub(QStringLiteral("宋体"));
    Sub.setPixelSize(22);
    P.setFont(Sub);
    P.setPen(QColor(60, 70, 90));
    P.drawText(QRect(0, 98, 700, 34), Qt::AlignCenter, QStringLiteral("平面铰链四杆机构  运动分析与教学"));

    // A crank-rocker on the ground: the frame AD level, the crank at 60°, C on the upper side, and the
    // path of the coupler's middle dotted around it, for the feel of motion. Picture units are pixels
    // with y up, A at (210, 85): 330 pixels down.
    const TLinkage Linkage{
        .L1 = 90, .L2 = 190, .L3 = 200, .L4 = 280, .Phi4 = 0, .CouplerP = 95, .CouplerQ = 0};
    const QPointF A(210, 85);
    TFourBarFigure Figure(Linkage, 60, A);
    for (int Deg = 0; Deg <= 360; Deg += 3)
        if (const std::optional<TLinkagePlace> Place = PlaceLinkage(Linkage, Deg))
            Figure.Path.push_back(A + QPointF(Place->E.X, Place->E.Y));

    TFigureLook Look;
    Look.Path = QPen(QColor(150, 160, 190), 1.5, Qt::DotLine);
    Look.Frame = QPen(QColor(140, 140, 140), 3, Qt::DashLine);
    const QColor BarColors[3] = {QColor(220, 40, 40), QColor(0, 160, 0), QColor(0, 0, 210)};
    for (std::size_t I = 0; I < 3; ++I)
        Look.Bars[I] = QPen(BarColors[I], 9, Qt::SolidLine, Qt::RoundCap);
    // Supports with grey-filled triangles on a hatched ground line.
    Look.PivotDepth = 30;
    Look.Pivot.HalfBase = 18.0 / 30;
    Look.Pivot.Overhang = 10.0 / 30;
    Look.Pivot.Hatches = 7;
    Look.Pivot.HatchReach = 24.0 / 30;
    Look.Pivot.HatchStroke = QPointF(-8.0 / 30, -10.0 / 30);
    Look.Pivot.Outline = Look.Pivot.Hatch = QPen(QColor(90, 90, 90), 2);
    Look.Pivot.Fill = QColor(235, 235, 235);
    Look.JointRadius = 7;
    Look.JointPen = QPen(QColor(30, 30, 30), 2);
    Look.Names = true;
    QFont Label(QStringLiteral("宋体"));
    Label.setPixelSize(20);
    Label.setBold(true);
    Look.NameFont = Label;
    Look.NameColor = QColor(30, 30, 30);
    // C stands high, just under the subtitle: its name goes beside the joint, not above it.
    Look.NameOffsets = {QPointF(-30, 0), QPointF(12, 10), QPointF(16, -10), QPointF(12, 0)};
    TPictureDrawer W(P, Pix.rect(), {0, 700, 0, 415}, 20);
    Figure.Draw(W, Look);
    P.end();
    return Pix;
}

TfrmFlash::TfrmFlash(QWidget* Parent) : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("frmFlash");
    setWindowTitle(QStringLiteral("登入"));
    setFixedSize(700, 415);
    Panel1 = new QWidget(this);
    auto* Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(0, 0, 0, 0);
    Outer->addWidget(Panel1);
    auto* Inner = new QVBoxLayout(Panel1);
    Inner->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(Panel1);
    Image1->setPixmap(StartupPicture());
    Inner->addWidget(Image1);
    CentreOnScreen(this);
}
