// The four-bar figure: where it puts the joints (at a crank angle, where the loop does not close, at a
// limit position), what a look draws and leaves out, and the pictures drawn with it.
#include "ui/canvas/UnitFourBarFigure.h"

#include "kinematics/UnitLinkageCharacteristics.h"
#include "ui/app/UnitIcons.h"
#include "ui/windows/UnitfrmFlash.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace
{
constexpr double Pi = std::numbers::pi;

double Length(QPointF V)
{
    return std::hypot(V.x(), V.y());
}

// Positive where P lies to the left of the directed line From → To.
double LeftOf(QPointF From, QPointF To, QPointF P)
{
    const QPointF U = To - From, V = P - From;
    return U.x() * V.y() - U.y() * V.x();
}

TLinkage MakeLinkage(double L1, double L2, double L3, double L4, double Phi4Deg, TSide Side)
{
    return {.L1 = L1, .L2 = L2, .L3 = L3, .L4 = L4, .Phi4 = Phi4Deg * Pi / 180, .Side = Side};
}

struct TPlaceCase
{
    const char* Name;
    TLinkage Linkage;
    double Phi1;
    QPointF Origin;
    bool Closes; // the loop closes at Phi1
};

const TPlaceCase PlaceCases[] = {
    {"crank-rocker, upper", MakeLinkage(130, 260, 280, 400, 0, TSide::Upper), 60, {0, 0}, true},
    {"crank-rocker, lower", MakeLinkage(130, 260, 280, 400, 0, TSide::Lower), 60, {0, 0}, true},
    {"tilted frame, moved A", MakeLinkage(90, 190, 200, 280, 35, TSide::Upper), 200, {210, 85}, true},
    {"lower side, tilted frame", MakeLinkage(1.05, 1.83, 2.12, 2.7, -20, TSide::Lower), 300, {-1, 2}, true},
    {"loop open", MakeLinkage(300, 260, 280, 400, 0, TSide::Upper), 180, {5, 5}, false},
};
} // namespace

// A, B and D stand where the lengths and angles say; C closes the loop on the linkage's side, and E is
// P along B→C and Q to its left; where the loop does not close, C and E are missing.
TEST(FourBarFigure, PlacesTheJointsOnTheLinkagesSide)
{
    for (const TPlaceCase& K : PlaceCases)
    {
        SCOPED_TRACE(K.Name);
        const TLinkage& L = K.Linkage;
        const TFourBarFigure F(L, K.Phi1, K.Origin);
        EXPECT_EQ(F.A, K.Origin);
        const double P1 = K.Phi1 * Pi / 180;
        EXPECT_NEAR(F.B.x(), K.Origin.x() + L.L1 * std::cos(P1), 1e-9);
        EXPECT_NEAR(F.B.y(), K.Origin.y() + L.L1 * std::sin(P1), 1e-9);
        EXPECT_NEAR(F.D.x(), K.Origin.x() + L.L4 * std::cos(L.Phi4), 1e-9);
        EXPECT_NEAR(F.D.y(), K.Origin.y() + L.L4 * std::sin(L.Phi4), 1e-9);
        ASSERT_EQ(F.C.has_value(), K.Closes);
        ASSERT_EQ(F.E.has_value(), K.Closes);
        if (!K.Closes)
            continue;
        EXPECT_NEAR(Length(*F.C - F.B), L.L2, 1e-9);
        EXPECT_NEAR(Length(*F.C - F.D), L.L3, 1e-9);
        EXPECT_EQ(LeftOf(F.B, F.D, *F.C) > 0, L.Side == TSide::Upper);
        const QPointF U = (*F.C - F.B) / L.L2, N(-U.y(), U.x());
        const QPointF E = F.B + L.CouplerP * U + L.CouplerQ * N;
        EXPECT_NEAR(F.E->x(), E.x(), 1e-9);
        EXPECT_NEAR(F.E->y(), E.y(), 1e-9);
    }
}

// At the rocker's limit positions the figure's C is the characteristics' C = D + L3·e^{iφ3}, also where
// a change-point linkage lies flat there and the loop counts as not closing.
TEST(FourBarFigure, LimitPositionsAgreeWithTheCharacteristics)
{
    const TLinkage Cases[] = {
        MakeLinkage(130, 260, 280, 400, 0, TSide::Upper), MakeLinkage(130, 260, 280, 400, 25, TSide::Lower),
        MakeLinkage(50, 300, 250, 320, -40, TSide::Upper),
        MakeLinkage(1, 3, 2, 4, 0, TSide::Upper), // flat at φ1 = 180°: A, B, C and D in line
    };
    int Flat = 0;
    for (const TLinkage& L : Cases)
    {
        const TLinkageCharacteristics K =
            LinkageCharacteristics(L.L1, L.L2, L.L3, L.L4, L.Phi4 * 180 / Pi, static_cast<int>(L.Side), 0);
        ASSERT_TRUE(K.Limit1 && K.Limit2) << L.L1;
        for (const TLimitPosition& Limit : {*K.Limit1, *K.Limit2})
        {
            const TFourBarFigure F(L, Limit.Phi1, {}, true);
            Flat += !CanAssemble(L, Limit.Phi1);
            ASSERT_TRUE(F.C) << L.L1 << " at " << Limit.Phi1;
            const double P3 = Limit.Phi3 * Pi / 180;
            EXPECT_NEAR(F.C->x(), F.D.x() + L.L3 * std::cos(P3), 1e-6 * L.L4) << L.L1 << " at " << Limit.Phi1;
            EXPECT_NEAR(F.C->y(), F.D.y() + L.L3 * std::sin(P3), 1e-6 * L.L4) << L.L1 << " at " << Limit.Phi1;
            EXPECT_FALSE(F.E);
        }
    }
    EXPECT_EQ(Flat, 1);
}

namespace
{
// The figure drawn on white, 1 picture unit a pixel, y up from the bottom edge.
QImage Drawn(const TFourBarFigure& Figure, const TFigureLook& Look)
{
    QImage Image(400, 300, QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPainter P(&Image);
    TPictureDrawer W(P, QRectF(0, 0, 400, 300), {0, 400, 0, 300}, 12);
    Figure.Draw(W, Look);
    return Image;
}

QColor PixelAt(const QImage& Image, QPointF At)
{
    return Image.pixelColor(static_cast<int>(std::lround(At.x())),
                            static_cast<int>(std::lround(300 - At.y())));
}

int CountOf(const QImage& Image, QColor Color)
{
    int N = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            N += Image.pixelColor(X, Y) == Color;
    return N;
}
} // namespace

// Each bar in its own pen; the frame, the joints, the pivots and the coupler plate only where the look
// asks for them; without C nothing of the coupler or rocker is drawn.
TEST(FourBarFigure, DrawsWhatTheLookAsksFor)
{
    const TLinkage L = MakeLinkage(60, 180, 140, 240, 0, TSide::Upper);
    const TFourBarFigure F(L, 70, {80, 60});
    ASSERT_TRUE(F.C);
    const QColor Red(255, 0, 0), Green(0, 160, 0), Blue(0, 0, 255), Grey(128, 128, 128), Plate(200, 0, 200);
    TFigureLook Look;
    Look.Bars = {QPen(Red, 7), QPen(Green, 7), QPen(Blue, 7)};
    Look.Frame = Qt::NoPen;
    Look.Joints = false;
    Look.Plate = QPen(Plate, 5);
    Look.CouplerPoint = false;

    const QImage Bare = Drawn(F, Look);
    EXPECT_EQ(PixelAt(Bare, (F.A + F.B) / 2), Red);
    EXPECT_EQ(PixelAt(Bare, (F.B + *F.C) / 2), Green);
    EXPECT_EQ(PixelAt(Bare, (F.D + *F.C) / 2), Blue);
    EXPECT_EQ(PixelAt(Bare, (F.A + F.D) / 2), QColor(Qt::white));
    EXPECT_EQ(PixelAt(Bare, F.A - QPointF(0, 15)), QColor(Qt::white));
    EXPECT_EQ(CountOf(Bare, Plate), 0);

    Look.Frame = QPen(Grey, 5);
    Look.Joints = true;
    Look.JointRadius = 6;
    Look.JointPen = QPen(Qt::black, 1);
    Look.PivotDepth = 20;
    Look.Pivot.Fill = Grey;
    Look.CouplerPoint = true;
    const QImage Full = Drawn(F, Look);
    EXPECT_EQ(PixelAt(Full, (F.A + F.D) / 2), Grey);
    // The joints are white rings over the bars; the pivot's triangle stands under A.
    for (QPointF J : {F.A, F.B, *F.C, F.D, *F.E})
        EXPECT_EQ(PixelAt(Full, J), QColor(Qt::white)) << J.x() << ", " << J.y();
    EXPECT_EQ(PixelAt(Full, F.A - QPointF(0, 15)), Grey);
    EXPECT_EQ(PixelAt(Full, (F.B + *F.E) / 2), Plate);
    EXPECT_EQ(PixelAt(Full, (*F.C + *F.E) / 2), Plate);

    const TFourBarFigure Open(MakeLinkage(300, 60, 60, 240, 0, TSide::Upper), 180, {340, 150});
    ASSERT_FALSE(Open.C);
    const QImage Crank = Drawn(Open, Look);
    EXPECT_EQ(PixelAt(Crank, (Open.A + Open.B) / 2), Red);
    EXPECT_EQ(CountOf(Crank, Green), 0);
    EXPECT_EQ(CountOf(Crank, Blue), 0);
    EXPECT_EQ(CountOf(Crank, Plate), 0);
}

namespace
{
// A picture of the program's that shows a linkage, with its joints in the picture's pixels (y down).
struct TShownLinkage
{
    const char* Name;
    std::function<QImage()> Picture;
    QPointF A, B, C, D;
    QColor Bars[3]; // crank, coupler, rocker
    bool Joints;    // drawn as white circles
};

const TShownLinkage ShownLinkages[] = {
    // A and D on the ground 280 pixels apart, the crank up at 60°, C above BD where the coupler of 190
    // and the rocker of 200 meet.
    {"splash",
     [] { return StartupPicture().toImage(); },
     {210, 330},
     {255, 252.058},
     {412.416, 145.661},
     {490, 330},
     {QColor(220, 40, 40), QColor(0, 160, 0), QColor(0, 0, 210)},
     true},
    {"program icon",
     [] { return ProgramIcon().pixmap(64, 64).toImage(); },
     {14, 46},
     {22, 22},
     {46, 14},
     {50, 46},
     {QColor(220, 40, 40), QColor(0, 160, 0), QColor(0, 0, 200)},
     true},
    {"fit to window",
     [] { return OwnCommandIcon(TCommandPicture::FitWindow).pixmap(QSize(24, 24), 2.0).toImage(); },
     {13, 34},
     {17, 16},
     {32, 13},
     {35, 34},
     {QColor(210, 50, 40), QColor(30, 140, 60), QColor(40, 60, 200)},
     false},
};
} // namespace

// The splash and the program's pictures show their linkage: each bar in its colour between its joints,
// the joints as white circles where the picture has them.
TEST(FourBarFigure, PicturesShowTheirLinkage)
{
    for (const TShownLinkage& K : ShownLinkages)
    {
        SCOPED_TRACE(K.Name);
        const QImage Image = K.Picture();
        const auto At = [&](QPointF P) { return Image.pixelColor(P.toPoint()); };
        EXPECT_EQ(At((K.A + K.B) / 2), K.Bars[0]);
        EXPECT_EQ(At((K.B + K.C) / 2), K.Bars[1]);
        EXPECT_EQ(At((K.D + K.C) / 2), K.Bars[2]);
        if (!K.Joints)
            continue;
        for (QPointF J : {K.A, K.B, K.C, K.D})
            EXPECT_EQ(At(J), QColor(Qt::white)) << J.x() << ", " << J.y();
    }
}

// The splash's supports: grey triangles under A and D.
TEST(FourBarFigure, SplashStandsOnItsSupports)
{
    const QImage Splash = StartupPicture().toImage();
    ASSERT_EQ(Splash.size(), QSize(700, 415));
    EXPECT_EQ(Splash.pixelColor(210, 350), QColor(235, 235, 235));
    EXPECT_EQ(Splash.pixelColor(490, 350), QColor(235, 235, 235));
}
