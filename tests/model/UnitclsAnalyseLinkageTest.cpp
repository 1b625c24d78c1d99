// The mechanism and its linkage value: reading the value from the drawn parts, placing the parts from a
// value, the crank angle, and the view shared by the drawing and the hit tests.
#include "../TestLinkage.h"
#include "AnalyseFixture.h"

#include "platform/UnitErrors.h"
#include "platform/UnitStringGrid.h"

#include <cmath>

namespace
{
// Relative closeness for values that went through canvas units and back.
void ExpectClose(const TLinkage& Got, const TLinkage& Want)
{
    const double Tol = 1e-12;
    EXPECT_NEAR(Got.L1, Want.L1, Tol * Want.L1);
    EXPECT_NEAR(Got.L2, Want.L2, Tol * Want.L2);
    EXPECT_NEAR(Got.L3, Want.L3, Tol * Want.L3);
    EXPECT_NEAR(Got.L4, Want.L4, Tol * Want.L4);
    EXPECT_NEAR(std::remainder(Got.Phi4 - Want.Phi4, TwoPi), 0, 1e-12);
    EXPECT_EQ(Got.Side, Want.Side);
    EXPECT_EQ(Got.Omega1, Want.Omega1);
    EXPECT_EQ(Got.CouplerP, Want.CouplerP);
    EXPECT_EQ(Got.CouplerQ, Want.CouplerQ);
}
} // namespace

TEST_F(AnalyseFixture, LinkageReadsTheDefaultAndEveryKeptValue)
{
    // The first build is the value's default, exactly: the solver gets these bits.
    EXPECT_EQ(M.Linkage(), TLinkage{});

    ChangeEveryKeptValue(M);
    M.Group21.FSide = 1;
    M.FOmega1 = -7.5;
    M.UpdateAndDraw();
    const TLinkage L = M.Linkage();
    // Canvas lengths over the view scale 1.4: the crank 110, the coupler 290, the rocker 270.
    EXPECT_NEAR(L.L1, 110 / 1.4, 1e-12);
    EXPECT_NEAR(L.L2, 290 / 1.4, 1e-12);
    EXPECT_NEAR(L.L3, 270 / 1.4, 1e-12);
    EXPECT_NEAR(L.L4, std::hypot(640 - 150.25, 310.5 - 260) / 1.4, 1e-12);
    EXPECT_NEAR(L.Phi4, std::atan2(310.5 - 260, 640 - 150.25), 1e-15);
    EXPECT_EQ(L.Side, TSide::Lower);
    EXPECT_EQ(L.Omega1, -7.5);
    EXPECT_EQ(L.CouplerP, 95.5);
    EXPECT_EQ(L.CouplerQ, -40.25);

    // The solver is loaded with the same value, bit for bit, and keeps its crank angle.
    M.FCal.FPhi1 = 33;
    const TclsVarnelCal Cal = M.GeometryCal();
    EXPECT_EQ(LinkageOf(Cal), (TLinkage{L.L1, L.L2, L.L3, L.L4, L.Phi4, L.Side, L.Omega1}));
    EXPECT_EQ(Cal.FPhi1, 33);
}

TEST_F(AnalyseFixture, LinkageRefusesAViewScaleThatIsNotPositive)
{
    M.FScale = 0;
    EXPECT_THROW(M.Linkage(), EZeroDivide);
    M.FScale = -1;
    EXPECT_THROW(M.Linkage(), EInvalidOp);
}

// SetLinkage places the parts so that the drawing is the value's: reading it back gives the value, A and
// the crank angle stay, and C stands where the value's own placement puts it.
TEST_F(AnalyseFixture, SetLinkagePlacesThePartsOfTheValue)
{
    const struct
    {
        const char* Name;
        TLinkage L;
        double Scale;
    } Cases[] = {
        {"CrankRocker", MakeLinkage(100, 300, 250, 350), 1.0},
        {"LowerSideTiltedFrame", MakeLinkage(80, 200, 150, 210, 200, TSide::Lower, -20, 35), 1.4},
        {"DoubleRocker", MakeLinkage(250, 150, 180, 260, 30), 0.6},
        {"LargeView", MakeLinkage(1.5, 4, 3.5, 5, 355, TSide::Upper, 2, 1), 80},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        M.FScale = C.Scale;
        const double AX = M.SupportA().GetX0(), AY = M.SupportA().GetY0();
        const double Phi1 = 100; // degrees; every case assembles here
        M.SetCrankAngle(Phi1 * Pi / 180);
        TLinkage Want = C.L;
        Want.Omega1 = 12;
        M.SetLinkage(Want);
        ExpectClose(M.Linkage(), Want);
        EXPECT_EQ(M.SupportA().GetX0(), AX);
        EXPECT_EQ(M.SupportA().GetY0(), AY);
        EXPECT_NEAR(M.CrankAngleDegrees(), Phi1, 1e-9);

        const std::optional<TLinkagePlace> P = PlaceLinkage(Want, Phi1);
        ASSERT_TRUE(P);
        EXPECT_EQ(M.Group21.FOutOfReach, 0);
        const double Tol = 1e-9 * C.Scale * Want.L4;
        EXPECT_NEAR(M.Group21.FJointX, AX + P->C.X * C.Scale, Tol);
        EXPECT_NEAR(M.Group21.FJointY, AY + P->C.Y * C.Scale, Tol);
        EXPECT_NEAR(M.SupportD().GetX0(), AX + P->D.X * C.Scale, Tol);
        EXPECT_NEAR(M.SupportD().GetY0(), AY + P->D.Y * C.Scale, Tol);
        double EX, EY;
        M.CouplerPointOnCanvas(EX, EY);
        EXPECT_NEAR(EX, AX + P->E.X * C.Scale, Tol);
        EXPECT_NEAR(EY, AY + P->E.Y * C.Scale, Tol);
    }
}

// The value read, saved to a file and opened again is the same value.
TEST_F(AnalyseFixture, LinkageSurvivesTheDataFile)
{
    M.FScale = 1.4;
    M.SetLinkage(MakeLinkage(80, 200, 150, 210, 200, TSide::Lower, -20, 35));
    M.UpdateAndDraw();
    const TLinkage Before = M.Linkage();
    const double Crank = M.CrankAngle();
    const std::string File = ::testing::TempDir() + "linkage_value.LKX";
    M.SaveToFile(File);
    M.NewMechanism();
    M.LoadFromFile(File);
    ExpectClose(M.Linkage(), Before);
    EXPECT_NEAR(M.CrankAngle(), Crank, 1e-12);
}

// The crank angle has one place: the driver, the property window, the start of a run and the return to
// it all read the crank's own direction.
TEST_F(AnalyseFixture, CrankAngleIsReadFromTheCrank)
{
    M.SetCrankAngle(75 * Pi / 180);
    EXPECT_NEAR(M.Crank().GetAngle(), 75 * Pi / 180, 1e-12);
    EXPECT_EQ(M.FMotor.FCrankAngle, 75 * Pi / 180);
    TStringGrid Grid(2, 9);
    M.FillPropertyGrid(Grid);
    EXPECT_EQ(Grid.Cells(1, 5), "75.000");

    M.SetRunning(true);
    EXPECT_EQ(M.FStartAngle, M.CrankAngle());
    for (int I = 0; I < 10; ++I)
        M.UpdateAndDraw();
    EXPECT_NEAR(M.CrankAngleDegrees(), 85, 1e-9);
    M.ReturnToStart();
    EXPECT_NEAR(M.CrankAngleDegrees(), 75, 1e-9);
    EXPECT_EQ(M.FMotor.FCrankAngle, M.FStartAngle);
}

// What the drawing puts at a pixel is what a press at that pixel finds: the view turns the canvas's
// upward y into rows and back the same way for both.
TEST_F(AnalyseFixture, ViewMapsDrawingAndHitTestsAlike)
{
    const TView V = M.View();
    EXPECT_EQ(V.Height, Image.Height());
    EXPECT_EQ(V.Scale, M.FScale);
    const struct
    {
        int Link;
        int Kind;
    } Cases[] = {{TclsAnalyse::SupportALink, TclsAnalyse::SelSupport},
                 {TclsAnalyse::SupportDLink, TclsAnalyse::SelSupport}};
    for (const auto& C : Cases)
    {
        const TPoint Pixel = V.Pixel(M.PP[C.Link].GetX0(), M.PP[C.Link].GetY0());
        // The support's pivot circle is drawn about that pixel.
        bool Drawn = false;
        for (const TCanvasRecord& R : Canvas().OfKind(TCanvasOp::Ellipse))
            Drawn = Drawn || ((R.Coords[0] + R.Coords[2]) / 2 == Pixel.X &&
                              (R.Coords[1] + R.Coords[3]) / 2 == Pixel.Y);
        EXPECT_TRUE(Drawn) << C.Link;
        ASSERT_TRUE(M.HitTest(Pixel.X, V.CanvasY(Pixel.Y))) << C.Link;
        EXPECT_EQ(M.FSelIndex, C.Link);
        EXPECT_EQ(M.FSelKind, C.Kind);
    }
}
