// The start-up picture and the program's start.
#include "ui/windows/UnitfrmFlash.h"
#include "ui/windows/UnitForms.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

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

    // A four-bar linkage: frame AD on the ground, crank AB, coupler BC, rocker DC.
    const QPointF A(210, 330), D(490, 330);
    const double L1 = 90, L2 = 190, L3 = 200, Phi1 = 60 * M_PI / 180;
    const QPointF B(A.x() + L1 * std::cos(Phi1), A.y() - L1 * std::sin(Phi1));
    // C from the law of cosines on the upper side of BD.
    const double BX = D.x() - B.x(), BY = D.y() - B.y(), Span = std::hypot(BX, BY);
    const double CosF = (L2 * L2 + Span * Span - L3 * L3) / (2 * L2 * Span);
    const double G = std::atan2(BY, BX), F = std::acos(std::clamp(CosF, -1.0, 1.0));
    const QPointF C(B.x() + L2 * std::cos(G - F), B.y() + L2 * std::sin(G - F));

    // The coupler's path, dotted, for the feel of motion.
    QPainterPath Path;
    for (int Deg = 0; Deg <= 360; Deg += 3)
    {
        const double T = Deg * M_PI / 180;
        const QPointF Bt(A.x() + L1 * std::cos(T), A.y() - L1 * std::sin(T));
        const double Dx = D.x() - Bt.x(), Dy = D.y() - Bt.y(), S = std::hypot(Dx, Dy);
        const double Ct = (L2 * L2 + S * S - L3 * L3) / (2 * L2 * S);
        const double Gt = std::atan2(Dy, Dx), Ft = std::acos(std::clamp(Ct, -1.0, 1.0));
        const QPointF M(Bt.x() + 0.5 * L2 * std::cos(Gt - Ft), Bt.y() + 0.5 * L2 * std::sin(Gt - Ft));
        Deg == 0 ? Path.moveTo(M) : Path.lineTo(M);
    }
    P.setPen(QPen(QColor(150, 160, 190), 1.5, Qt::DotLine));
    P.drawPath(Path);

    // Ground with hatching under the two supports.
    P.setPen(QPen(QColor(90, 90, 90), 2));
    for (QPointF S : {A, D})
    {
        QPolygonF Tri({S, S + QPointF(-18, 30), S + QPointF(18, 30)});
        P.setBrush(QColor(235, 235, 235));
        P.drawPolygon(Tri);
        P.drawLine(S + QPointF(-28, 30), S + QPointF(28, 30));
        for (int K = -24; K <= 24; K += 8)
            P.drawLine(S + QPointF(K, 30), S + QPointF(K - 8, 40));
    }
    P.setPen(QPen(QColor(140, 140, 140), 3, Qt::DashLine));
    P.drawLine(A, D);
    auto Bar = [&](QPointF From, QPointF To, QColor Colour)
    {
        P.setPen(QPen(Colour, 9, Qt::SolidLine, Qt::RoundCap));
        P.drawLine(From, To);
    };
    Bar(A, B, QColor(220, 40, 40));
    Bar(B, C, QColor(0, 160, 0));
    Bar(D, C, QColor(0, 0, 210));
    P.setPen(QPen(QColor(30, 30, 30), 2));
    P.setBrush(Qt::white);
    QFont Label(QStringLiteral("宋体"));
    Label.setPixelSize(20);
    Label.setBold(true);
    P.setFont(Label);
    const std::pair<QPointF, const char*> Joints[] = {{A, "A"}, {B, "B"}, {C, "C"}, {D, "D"}};
    for (const auto& [J, Name] : Joints)
    {
        P.setPen(QPen(QColor(30, 30, 30), 2));
        P.drawEllipse(J, 7, 7);
        P.setPen(QColor(30, 30, 30));
        // C stands high, just under the subtitle: its label goes beside the joint, not above it.
        const QPointF Offset = J == A   ? QPointF(-30, 0)
                               : J == D ? QPointF(12, 0)
                               : J == C ? QPointF(16, 10)
                                        : QPointF(12, -10);
        P.drawText(J + Offset, QString::fromLatin1(Name));
    }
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
