// Editing the mechanism on the canvas: hit tests, selection marks, drags of supports and joints, pan
// and zoom, on the default linkage drawn on a 1000 × 600 recording canvas.
#include "AnalyseFixture.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{
// Joints of the default linkage in canvas units.
constexpr double BX = 265, BY = 412.5833024, CX = 482.9451, CY = 554.3584;

struct TOrigin
{
    double X, Y;
};

std::array<TOrigin, 5> Origins(const TclsAnalyse& M)
{
    std::array<TOrigin, 5> R{};
    for (int I = 0; I < 5; ++I)
        R[I] = {M.PP[I].GetX0(), M.PP[I].GetY0()};
    return R;
}

double FrameLength(const TclsAnalyse& M)
{
    return Distance(M.PP[3].GetX0(), M.PP[3].GetY0(), M.PP[4].GetX0(), M.PP[4].GetY0());
}

// Lengths in real units: a bar is 100 × its scale canvas units long.
double RealLength(const TclsAnalyse& M, int Link)
{
    return M.PP[Link].FLinkScale * 100 / M.FScale;
}

// The group closes the loop: the coupler reaches B and the rocker reaches D.
void ExpectLoopClosed(const TclsAnalyse& M)
{
    EXPECT_EQ(M.Group21.FOutOfReach, 0);
    EXPECT_NEAR(M.PP[1].GetPointX(1), M.PP[0].GetPointX(1), 1e-6);
    EXPECT_NEAR(M.PP[1].GetPointY(1), M.PP[0].GetPointY(1), 1e-6);
    EXPECT_NEAR(M.PP[2].GetPointX(1), M.PP[4].GetX0(), 1e-6);
    EXPECT_NEAR(M.PP[2].GetPointY(1), M.PP[4].GetY0(), 1e-6);
}
} // namespace

struct THitCase
{
    const char* What;
    double X, Y;
    int Index, Kind;
};

TEST_F(AnalyseFixture, HitTestTakesSupportsThenCrankCouplerRocker)
{
    const THitCase Cases[] = {
        {"support A's origin, also the crank's base", 200, 300, 3, 1},
        {"support A's body", 215, 270, 3, 1},
        {"support D's origin, also the rocker's end", 600, 300, 4, 1},
        {"middle of the crank", (200 + BX) / 2, (300 + BY) / 2, 0, 2},
        {"joint B: the crank before the coupler", BX, BY, 0, 2},
        {"middle of the coupler", (BX + CX) / 2, (BY + CY) / 2, 1, 2},
        {"joint C: the coupler before the rocker", CX, CY, 1, 2},
        {"middle of the rocker", (CX + 600) / 2, (CY + 300) / 2, 2, 2},
        {"inside the crank's bounds, far from its line", 270, 300, -1, 0},
        {"empty canvas", 900, 100, -1, 0},
    };
    for (const THitCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        M.FSelIndex = 2;
        M.FSelKind = 2;
        EXPECT_EQ(M.HitTest(C.X, C.Y), C.Index >= 0);
        EXPECT_EQ(M.FSelIndex, C.Index);
        EXPECT_EQ(M.FSelKind, C.Kind);
    }
}

TEST_F(AnalyseFixture, HitTestRedrawsAndMarksOnlyWhatItSelects)
{
    Canvas().Clear();
    ASSERT_FALSE(M.HitTest(900, 100));
    // A full redraw and nothing more: no handle boxes.
    EXPECT_EQ(Canvas().Count(TCanvasOp::FillRect), 1);
    EXPECT_EQ(Canvas().Count(TCanvasOp::Rectangle), 0);

    Canvas().Clear();
    ASSERT_TRUE(M.HitTest(BX, BY));
    EXPECT_EQ(Canvas().Count(TCanvasOp::FillRect), 1);
    EXPECT_EQ(Canvas().Count(TCanvasOp::Rectangle), 2); // the crank's two handles
    EXPECT_EQ(Canvas().FRecords.back().Kind, TCanvasOp::Rectangle);
}

TEST_F(AnalyseFixture, SelectionFrameHasCornerStrokesAndColouredHandles)
{
    M.FFrameColor = RGB(10, 20, 30);
    M.FMarkColor = RGB(1, 2, 3);
    Canvas().Clear();
    M.SelectLink(0, 2);

    // The crank's bounds are its key points A (200, 300) and B (265, 412.583) with a margin of 10:
    // y-up (190, 423, 275, 290), on the screen rows 177 and 310.
    const std::vector<std::array<int, 4>> Strokes = {
        {190, 177, 200, 177}, {190, 177, 190, 187}, {275, 177, 265, 177}, {275, 177, 275, 187},
        {190, 310, 200, 310}, {190, 310, 190, 300}, {275, 310, 265, 310}, {275, 310, 275, 300},
    };
    const auto Lines = Canvas().OfKind(TCanvasOp::LineTo);
    ASSERT_EQ(Lines.size(), Strokes.size());
    for (size_t I = 0; I < Strokes.size(); ++I)
    {
        SCOPED_TRACE(I);
        EXPECT_EQ(Lines[I].Coords, std::vector<int>(Strokes[I].begin(), Strokes[I].end()));
        EXPECT_EQ(Lines[I].PenColor, RGB(10, 20, 30));
        EXPECT_EQ(Lines[I].PenWidth, 1);
    }

    // Handles: round(x ∓ 5) ∓ 2 and round(y ± 5) ± 2, drawn on the screen (Left, H − Top, Right, H − Bottom).
    const auto Boxes = Canvas().OfKind(TCanvasOp::Rectangle);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Coords, (std::vector<int>{193, 293, 207, 307}));
    EXPECT_EQ(Boxes[0].PenColor, RGB(100, 100, 100));
    EXPECT_EQ(Boxes[0].BrushColor, RGB(100, 100, 100));
    EXPECT_EQ(Boxes[1].Coords, (std::vector<int>{258, 180, 272, 194}));
    EXPECT_EQ(Boxes[1].PenColor, RGB(1, 2, 3));
    EXPECT_EQ(Boxes[1].BrushColor, RGB(1, 2, 3));
    EXPECT_EQ(Canvas().Pen.Color, RGB(0, 0, 0));
    EXPECT_EQ(Canvas().Brush.Color, RGB(255, 255, 255));
}

TEST_F(AnalyseFixture, HitKeyPointFindsTheHandleOfTheSelectedLink)
{
    // No selection, or an index that names no link: nothing is found and nothing is read.
    for (int Index : {-1, 5})
    {
        M.FSelIndex = Index;
        M.FSelPoint = 7;
        EXPECT_FALSE(M.HitKeyPoint(200, 300));
        EXPECT_EQ(M.FSelPoint, 7);
    }

    ASSERT_TRUE(M.HitTest(CX, CY));
    EXPECT_TRUE(M.HitKeyPoint(CX + 6, CY - 6)); // the handle reaches 7 pixels out
    EXPECT_EQ(M.FSelPoint, 0);
    EXPECT_TRUE(M.HitKeyPoint(BX, BY));
    EXPECT_EQ(M.FSelPoint, 1);
    EXPECT_FALSE(M.HitKeyPoint((BX + CX) / 2, (BY + CY) / 2));
    EXPECT_EQ(M.FSelPoint, 1);
}

TEST_F(AnalyseFixture, OverlappingHandlesGiveTheLastKeyPoint)
{
    // An 8-unit crank: the handles of A and B overlap between x = 201 and 207.
    M.PP[0].SetScale(0.08);
    M.PP[0].SetAngle(0);
    M.UpdateAndDraw();
    M.FSelIndex = 0;
    EXPECT_TRUE(M.HitKeyPoint(204, 300));
    EXPECT_EQ(M.FSelPoint, 1);
    EXPECT_TRUE(M.HitKeyPoint(196, 300));
    EXPECT_EQ(M.FSelPoint, 0);
}

TEST_F(AnalyseFixture, SupportAByItsHandleGoesUnderTheCursor)
{
    ASSERT_TRUE(M.HitTest(200, 300));
    ASSERT_TRUE(M.HitKeyPoint(200, 300));
    EXPECT_EQ(M.FSelPoint, 0);
    const double Angle = M.PP[0].GetAngle();

    M.DragKeyPoint(150.5, 250.25, 200, 300);
    EXPECT_EQ(M.PP[3].GetX0(), 150.5);
    EXPECT_EQ(M.PP[3].GetY0(), 250.25);
    EXPECT_EQ(M.PP[0].GetX0(), 150.5);
    EXPECT_EQ(M.PP[0].GetY0(), 250.25);
    EXPECT_NEAR(M.PP[0].GetAngle(), Angle, 1e-12);
    ExpectLoopClosed(M);
}

TEST_F(AnalyseFixture, SupportsByTheirBodyMoveByTheDragVector)
{
    // Support A: the press is off its handle, so A keeps its offset from the cursor.
    ASSERT_TRUE(M.HitTest(215, 270));
    ASSERT_FALSE(M.HitKeyPoint(215, 270));
    M.DragSupport(215, 270, 255, 290);
    EXPECT_EQ(M.PP[3].GetX0(), 240);
    EXPECT_EQ(M.PP[3].GetY0(), 320);
    EXPECT_EQ(M.PP[0].GetX0(), 240);
    EXPECT_EQ(M.PP[0].GetY0(), 320);
    // Each step measures from the snapshot, not from the previous step.
    M.DragSupport(215, 270, 225, 270);
    EXPECT_EQ(M.PP[3].GetX0(), 210);
    EXPECT_EQ(M.PP[3].GetY0(), 300);
    ExpectLoopClosed(M);

    M.StorePositions();
    ASSERT_TRUE(M.HitTest(610, 290));
    EXPECT_EQ(M.FSelIndex, 4);
    M.DragSupport(610, 290, 640, 270);
    EXPECT_EQ(M.PP[4].GetX0(), 630);
    EXPECT_EQ(M.PP[4].GetY0(), 280);
    EXPECT_EQ(M.PP[3].GetX0(), 210);
    ExpectLoopClosed(M);
}

TEST_F(AnalyseFixture, CrankEndFollowsTheCursor)
{
    ASSERT_TRUE(M.HitTest(BX, BY));
    ASSERT_TRUE(M.HitKeyPoint(BX, BY));
    ASSERT_EQ(M.FSelPoint, 1);

    M.DragKeyPoint(265, 500, BX, BY);
    // L1 = |A(200, 300) → (265, 500)| = √44225, φ1 = atan2(200, 65).
    EXPECT_NEAR(RealLength(M, 0), std::sqrt(44225.0), 1e-9);
    EXPECT_NEAR(M.PP[0].GetAngle(), std::atan2(200.0, 65.0), 1e-12);
    EXPECT_NEAR(M.PP[0].GetPointX(1), 265, 1e-9);
    EXPECT_NEAR(M.PP[0].GetPointY(1), 500, 1e-9);
    ExpectLoopClosed(M);
}

TEST_F(AnalyseFixture, JointCDraggedAcrossBDChangesTheSide)
{
    ASSERT_TRUE(M.HitTest(CX, CY));
    ASSERT_TRUE(M.HitKeyPoint(CX, CY));
    ASSERT_EQ(M.FSelIndex, 1);
    ASSERT_EQ(M.FSelPoint, 0);

    // Below the line BD with the same lengths: the other assembly, C under the cursor.
    M.DragKeyPoint(353.088, 167.960, CX, CY);
    EXPECT_EQ(M.Group21.FSide, 1);
    EXPECT_NEAR(M.PP[1].GetX0(), 353.088, 1e-9);
    EXPECT_NEAR(M.PP[1].GetY0(), 167.960, 1e-9);
    EXPECT_NEAR(RealLength(M, 1), 260, 1e-3);
    EXPECT_NEAR(RealLength(M, 2), 280, 1e-3);
    ExpectLoopClosed(M);

    M.DragKeyPoint(CX, CY, CX, CY);
    EXPECT_EQ(M.Group21.FSide, 0);
    EXPECT_NEAR(M.PP[1].GetX0(), CX, 1e-9);
    EXPECT_NEAR(M.PP[1].GetY0(), CY, 1e-9);
    ExpectLoopClosed(M);
}

TEST_F(AnalyseFixture, DragsOfOtherPointsAndBarsDoNothing)
{
    struct
    {
        int Index, Point;
    } const KeyPointCases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 0}, {2, 1}};
    const auto Before = Origins(M);
    const double Scales[] = {M.PP[0].FLinkScale, M.PP[1].FLinkScale, M.PP[2].FLinkScale};
    for (const auto& C : KeyPointCases)
    {
        SCOPED_TRACE(testing::Message() << "link " << C.Index << ", key point " << C.Point);
        M.FSelIndex = C.Index;
        M.FSelPoint = C.Point;
        Canvas().Clear();
        M.DragKeyPoint(700, 100, 0, 0);
        EXPECT_EQ(Canvas().TotalCount(), 0);
    }
    // Mode 2 on a bar: the hint says a support moves, but nothing does.
    for (int Index : {-1, 0, 1, 2})
    {
        SCOPED_TRACE(Index);
        M.FSelIndex = Index;
        Canvas().Clear();
        M.DragSupport(0, 0, 50, 50);
        EXPECT_EQ(Canvas().TotalCount(), 0);
    }
    const auto After = Origins(M);
    for (int I = 0; I < 5; ++I)
    {
        EXPECT_EQ(After[I].X, Before[I].X);
        EXPECT_EQ(After[I].Y, Before[I].Y);
    }
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(M.PP[I].FLinkScale, Scales[I]);
}

TEST_F(AnalyseFixture, DragsThatWouldLeaveALinkNoLengthKeepTheLastValidOne)
{
    // Each drag first goes somewhere valid, then exactly onto the joint at the other end of a link.
    enum TOnto
    {
        OntoA,
        OntoB,
        OntoD
    };
    struct
    {
        const char* Name;
        int Index, Point;
        bool Body; // a support dragged by its body (mode 2) rather than by its key point
        double ValidX, ValidY;
        TOnto Onto;
    } const Cases[] = {
        {"crank end onto A", 0, 1, false, 250, 420, OntoA},
        {"joint C onto B", 1, 0, false, 470, 560, OntoB},
        {"joint C onto D", 1, 0, false, 470, 560, OntoD},
        {"support A onto D", 3, 0, false, 210, 310, OntoD},
        {"support D onto A", 4, 0, false, 590, 290, OntoA},
        {"support A by its body", 3, 0, true, 210, 310, OntoD},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        M.NewMechanism();
        M.FSelIndex = C.Index;
        M.FSelPoint = C.Point;
        // Support A's body moves by the drag vector from the snapshot, here from its place (200, 300).
        auto Drag = [&](double X, double Y)
        {
            if (C.Body)
                M.DragSupport(200, 300, X, Y);
            else
                M.DragKeyPoint(X, Y, 0, 0);
        };
        Drag(C.ValidX, C.ValidY);
        const auto Before = Origins(M);
        const double Scales[] = {M.PP[0].FLinkScale, M.PP[1].FLinkScale, M.PP[2].FLinkScale};
        const double Onto[][2] = {{M.PP[3].GetX0(), M.PP[3].GetY0()},
                                  {M.PP[0].GetPointX(1), M.PP[0].GetPointY(1)},
                                  {M.PP[4].GetX0(), M.PP[4].GetY0()}};
        Drag(Onto[C.Onto][0], Onto[C.Onto][1]);
        const auto After = Origins(M);
        for (int I = 0; I < 5; ++I)
        {
            EXPECT_EQ(After[I].X, Before[I].X) << I;
            EXPECT_EQ(After[I].Y, Before[I].Y) << I;
        }
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(M.PP[I].FLinkScale, Scales[I]) << I;
        EXPECT_GT(M.PP[0].FLinkScale, 0.1);
        ExpectLoopClosed(M);
    }
}

TEST_F(AnalyseFixture, JointCOnTheLineBDKeepsItsSide)
{
    // C dragged exactly onto the line BD (the flat position of the loop) lies on neither side.
    for (const int Side : {0, 1})
    {
        SCOPED_TRACE(Side);
        M.NewMechanism();
        M.Group21.FSide = Side;
        M.FSelIndex = 1;
        M.FSelPoint = 0;
        // B (265, 412.58…) to D (600, 300): the point at 0.6 of the way from B to D.
        const double B[] = {M.PP[0].GetPointX(1), M.PP[0].GetPointY(1)};
        M.DragKeyPoint(B[0] + 0.6 * (600 - B[0]), B[1] + 0.6 * (300 - B[1]), 0, 0);
        EXPECT_EQ(M.Group21.FSide, Side);
    }
}

TEST_F(AnalyseFixture, PanMovesEveryLinkFromTheSnapshot)
{
    const auto Start = Origins(M);
    M.Pan(100, 100, 130, 80);
    M.Pan(100, 100, 140, 90); // measured from the snapshot again
    auto Now = Origins(M);
    for (int I = 0; I < 5; ++I)
    {
        SCOPED_TRACE(I);
        EXPECT_NEAR(Now[I].X, Start[I].X + 40, 1e-9);
        EXPECT_NEAR(Now[I].Y, Start[I].Y - 10, 1e-9);
    }
    ExpectLoopClosed(M);

    // After the release's snapshot a second pan starts from the new position.
    M.StorePositions();
    M.Pan(0, 0, -40, 10);
    Now = Origins(M);
    for (int I = 0; I < 5; ++I)
    {
        SCOPED_TRACE(I);
        EXPECT_NEAR(Now[I].X, Start[I].X, 1e-9);
        EXPECT_NEAR(Now[I].Y, Start[I].Y, 1e-9);
    }
}

TEST_F(AnalyseFixture, ZoomInRescalesAboutAKeepingRealLengths)
{
    M.FRunning = true;
    M.ZoomIn();
    EXPECT_NEAR(M.FScale, 1.2, 1e-12);
    EXPECT_FALSE(M.FRunning);
    EXPECT_EQ(M.PP[3].GetX0(), 200);
    EXPECT_EQ(M.PP[3].GetY0(), 300);
    EXPECT_NEAR(M.PP[4].GetX0(), 680, 1e-9);
    EXPECT_NEAR(M.PP[4].GetY0(), 300, 1e-9);
    EXPECT_NEAR(M.PP[0].FLinkScale * 100, 156, 1e-9);
    EXPECT_NEAR(Distance(200, 300, M.PP[0].GetPointX(1), M.PP[0].GetPointY(1)), 156, 1e-9);
    EXPECT_NEAR(M.PP[0].GetAngle(), Pi / 3, 1e-12);
    // C moves to A + 1.2·(C − A).
    EXPECT_NEAR(M.PP[1].GetX0(), 200 + 1.2 * (CX - 200), 1e-3);
    EXPECT_NEAR(M.PP[1].GetY0(), 300 + 1.2 * (CY - 300), 1e-3);
    EXPECT_NEAR(RealLength(M, 0), 130, 1e-9);
    EXPECT_NEAR(RealLength(M, 1), 260, 1e-9);
    EXPECT_NEAR(RealLength(M, 2), 280, 1e-9);
    EXPECT_NEAR(FrameLength(M) / M.FScale, 400, 1e-9);
    ExpectLoopClosed(M);
    // The snapshot holds the rescaled places, so a drag of D starts from (680, 300).
    EXPECT_NEAR(M.FStored[4].X0, 680, 1e-9);
    EXPECT_EQ(M.FStored[0].X1, M.PP[0].GetPointX(1));

    ASSERT_TRUE(M.HitTest(680, 300));
    EXPECT_EQ(M.FSelIndex, 4);
    M.DragSupport(680, 300, 700, 320);
    EXPECT_NEAR(M.PP[4].GetX0(), 700, 1e-9);
    EXPECT_NEAR(M.PP[4].GetY0(), 320, 1e-9);

    M.StorePositions();
    M.ZoomIn();
    EXPECT_NEAR(M.FScale, 1.4, 1e-12);
    EXPECT_NEAR(RealLength(M, 0), 130, 1e-9);
}

TEST_F(AnalyseFixture, ZoomInStopsAtTwoPointSix)
{
    // |AD| = 400·scale; the zoom is tested before the step, so 2.4 (960) still goes to 2.6 (1040).
    const double Expected[] = {1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.6, 2.6};
    for (double Scale : Expected)
    {
        M.ZoomIn();
        EXPECT_NEAR(M.FScale, Scale, 1e-9);
    }
    EXPECT_NEAR(FrameLength(M), 1040, 1e-6);
    EXPECT_NEAR(RealLength(M, 0), 130, 1e-9);

    // The refused zoom does nothing at all: no redraw, the run flag stays.
    M.FRunning = true;
    Canvas().Clear();
    M.ZoomIn();
    EXPECT_EQ(Canvas().TotalCount(), 0);
    EXPECT_TRUE(M.FRunning);
}

TEST_F(AnalyseFixture, ZoomOutStopsAtTheFrameLimitOrTheSmallestScale)
{
    // Default frame: at 0.2 it is 80 canvas units long, under 100.
    const double Expected[] = {0.8, 0.6, 0.4, 0.2, 0.2};
    for (double Scale : Expected)
    {
        M.ZoomOut();
        EXPECT_NEAR(M.FScale, Scale, 1e-9);
    }
    EXPECT_NEAR(FrameLength(M), 80, 1e-6);
    EXPECT_NEAR(RealLength(M, 0), 130, 1e-9);
    EXPECT_NEAR(RealLength(M, 2), 280, 1e-9);
    ExpectLoopClosed(M);
}

TEST_F(AnalyseFixture, ZoomOutKeepsTheScaleAtLeastPointTwoOnALongFrame)
{
    // A frame of 520: still 104 canvas units at 0.2, so only the scale floor stops the next zoom.
    M.PP[4].SetOrigin(720, 300);
    M.UpdateAndDraw();
    for (int I = 0; I < 4; ++I)
        M.ZoomOut();
    EXPECT_NEAR(M.FScale, 0.2, 1e-9);
    EXPECT_NEAR(FrameLength(M), 104, 1e-6);

    M.FRunning = true;
    Canvas().Clear();
    M.ZoomOut();
    EXPECT_NEAR(M.FScale, 0.2, 1e-9);
    EXPECT_GT(M.FScale, 0);
    EXPECT_EQ(Canvas().TotalCount(), 0);
    EXPECT_TRUE(M.FRunning);
}

TEST_F(AnalyseFixture, ZoomWithoutAViewScaleRaises)
{
    M.FScale = 0;
    EXPECT_THROW(M.ZoomIn(), EZeroDivide);
    EXPECT_THROW(M.ZoomOut(), EZeroDivide);
}
