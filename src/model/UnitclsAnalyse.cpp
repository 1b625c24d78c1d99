// The mechanism's assembly, redraw, grid and rulers, position snapshot and animation controls.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

namespace
{
const char* const SupportPartFile = "Lib/一级杆组_支承.PartData";
const char* const BarPartFile = "Lib/一级杆组_单杆.PartData";

// How many grid lines apart the ruler labels stand: the smallest of 1, 2, 4 (every 50, 100, 200 real
// units), then 10, 20, 40 and so on, that leaves Room pixels from one label to the next when the grid
// lines are Spacing pixels apart. The labels then read as round numbers at every zoom.
int LabelStride(int Room, double Spacing)
{
    for (int Decade = 1; Decade <= 100000000; Decade *= 10)
        for (int Step : {1, 2, 4})
            if (Step * Decade * Spacing >= Room)
                return Step * Decade;
    return 1000000000;
}
} // namespace

TclsAnalyse::TclsAnalyse() : FStartAngle(Pi / 3) {}

void TclsAnalyse::SetImage(TImage* Image)
{
    FImage = Image;
    for (auto& Link : PP)
        Link.SetImage(Image);
}

TCanvas& TclsAnalyse::DrawingCanvas() const
{
    if (!FImage)
        throw EVarnelError("The mechanism has no canvas to draw on");
    return FImage->Canvas();
}

void TclsAnalyse::CheckScale() const
{
    // Every real length is a canvas length divided by the view scale.
    if (FScale == 0)
        throw EZeroDivide();
    if (!(FScale > 0))
        throw EInvalidOp();
}

void TclsAnalyse::PlaceDefaultLinkage(bool Load)
{
    if (Load)
        for (int I : {3, 4})
        {
            PP[I].Clear();
            PP[I].LoadFromFile(FAppPath + SupportPartFile);
        }
    // A at (200, 300), D at (600, 300): the frame is 400 long and horizontal.
    PP[3].SetOrigin(200, 300);
    PP[4].SetOrigin(600, 300);

    if (Load)
    {
        PP[0].Clear();
        PP[0].LoadFromFile(FAppPath + BarPartFile);
    }
    PP[0].SetOrigin(PP[3].GetX0(), PP[3].GetY0());
    PP[0].SetScale(1.3);
    PP[0].SetAngle(Pi / 3);
    if (Load)
    {
        PP[0].SetForeColor(RGB(255, 0, 0));
        PP[1].Clear();
        PP[1].LoadFromFile(FAppPath + BarPartFile);
    }
    PP[1].SetOrigin(PP[0].GetPointX(1), PP[0].GetPointY(1));
    PP[1].SetScale(2.6);
    if (Load)
    {
        PP[1].SetForeColor(RGB(0, 180, 0));
        PP[2].Clear();
        PP[2].LoadFromFile(FAppPath + BarPartFile);
    }
    PP[2].SetOrigin(PP[4].GetX0(), PP[4].GetY0());
    PP[2].SetScale(2.8);
    if (Load)
        PP[2].SetForeColor(RGB(0, 0, 220));

    ResetMotor();

    Group21.SetLinks(&PP[1], 0, &PP[2], 0);
    if (Load)
        Group21.SetImage(FImage);
    Group21.SetEndPoints(PP[0], 1, PP[4], 0);
    Group21.FSide = 0;
    Group21.Update();
}

void TclsAnalyse::BuildMechanism(double CenterX, double CenterY)
{
    FCenterX = CenterX;
    FCenterY = CenterY;
    PlaceDefaultLinkage(true);
    FProperty.L1 = FormatFloat("0.000", FCal.FL1);
    FProperty.Phi1 = FormatFloat("0.000", FCal.FPhi1);
    FProperty.L2 = FormatFloat("0.000", FCal.FL2);
    FProperty.L3 = FormatFloat("0.000", FCal.FL3);
    FProperty.L4 = FormatFloat("0.000", FCal.FL4);
    FProperty.Phi4 = FormatFloat("0.000", FCal.FPhi4);
    FProperty.Omega1 = FormatFloat("0.000", FCal.FOmega1);
    FProperty.Side = 0;
    SetModified(false);
}

void TclsAnalyse::ResetMotor()
{
    // One degree per tick from the crank's present angle, turning without limits.
    FMotor.SetLink(&PP[0]);
    FMotor.SetAngle(PP[0].GetAngle());
    FMotor.FStep = Pi / 180;
    FMotor.SetMinAngle(0);
}

void TclsAnalyse::NewMechanism()
{
    PlaceDefaultLinkage(false);
    FScale = 1.0;
    UpdateAndDraw();
    StorePositions();
    SetModified(false);
}

void TclsAnalyse::UpdateAndDraw()
{
    TCanvas& C = DrawingCanvas();
    C.FillRect({0, 0, FImage->Width(), FImage->Height()});
    DrawGrid(FScale);
    PP[3].Draw();
    PP[4].Draw();
    // The only place where the crank moves during the animation.
    if (FRunning)
        FMotor.Step();
    PP[0].Draw();
    Group21.SetEndPoints(PP[0], 1, PP[4], 0);
    Group21.Update();
    // Where the loop cannot close the crank swings back at its next step. Only a step of the driver
    // asks for it: a drag out of reach is no step, and a reversal left pending by one would turn the
    // next run the wrong way.
    if (FRunning && Group21.FOutOfReach == 1)
        FMotor.SetReverse(true);
    if (FCouplerShown)
        DrawCoupler();
    DrawRulers(FScale);
}

void TclsAnalyse::DrawGrid(double Scale)
{
    TCanvas& C = DrawingCanvas();
    if (Scale == 0)
        throw EZeroDivide();
    const int W = FImage->Width(), H = FImage->Height();
    C.Pen.Style = psSolid;
    C.Pen.Color = FGridColor;
    C.Pen.Width = 1;
    // One line every FGridStep real units from the bottom-left corner, the model's origin.
    FGridCountX = Round(W / static_cast<double>(FGridStep) / Scale);
    FGridCountY = Round(H / static_cast<double>(FGridStep) / Scale);
    for (int K = 0; K <= FGridCountX; ++K)
    {
        const int X = Round(K * FGridStep * Scale);
        C.Line(X, 0, X, H);
    }
    for (int K = 0; K <= FGridCountY; ++K)
    {
        const int Y = H - Round(K * FGridStep * Scale);
        C.Line(0, Y, W, Y);
    }
}

void TclsAnalyse::DrawRulers(double Scale)
{
    TCanvas& C = DrawingCanvas();
    const int W = FImage->Width(), H = FImage->Height();
    C.Pen.Color = RGB(190, 0, 120);
    C.Pen.Width = 1;
    // Top ruler: a minor tick every 5 real units, a labelled one every grid step, across the full width.
    // A tick to the right of the image would not show: the loop ends there.
    for (int I = 0; I <= W; ++I)
    {
        const int X = Round(5 * I * Scale);
        if (X > W)
            break;
        C.Line(X, 0, X, 10);
    }
    // Every grid line gets its long tick; its label only every LabelStride-th line, so that labels never
    // run into each other when the view is zoomed out.
    const int StrideX =
        LabelStride(C.TextWidth(IntToStr(FGridCountX * 50)) + C.TextWidth(" "), FGridStep * Scale);
    for (int I = 0; I <= FGridCountX; ++I)
    {
        const int X = Round(I * FGridStep * Scale);
        C.Line(X, 0, X, 15);
        if (I % StrideX == 0)
            C.TextOut(X, 15, IntToStr(I * 50));
    }
    // Left ruler: stops about 50 pixels below the top edge.
    for (int I = 0; I <= H; ++I)
    {
        const double V = 5 * I * Scale;
        const int Y = H - Round(V);
        C.Line(0, Y, 10, Y);
        if (V >= H - 50)
            break;
    }
    const int StrideY = LabelStride(C.TextHeight("0"), FGridStep * Scale);
    for (int I = 0; I <= FGridCountY; ++I)
    {
        const double V = I * FGridStep * Scale;
        if (V >= H - 50)
            break;
        const int Y = H - Round(V);
        C.Line(0, Y, 15, Y);
        if (I % StrideY == 0)
            C.TextOut(15, Y, IntToStr(I * 50));
    }
}

void TclsAnalyse::StorePositions()
{
    for (int I = 0; I < 5; ++I)
    {
        FStored[I].X0 = PP[I].GetX0();
        FStored[I].Y0 = PP[I].GetY0();
    }
    FStored[0].X1 = PP[0].GetPointX(1);
    FStored[0].Y1 = PP[0].GetPointY(1);
}

void TclsAnalyse::SetRunning(bool Value)
{
    FRunning = Value;
    FMotor.SetAngle(PP[0].GetAngle());
    FStartAngle = PP[0].GetAngle();
    // A run starts in the direction of ω1's sign (clockwise for a negative ω1), whichever way an earlier
    // run swung last; a crank standing where the loop cannot close keeps its pending swing back.
    if (Value && Group21.FOutOfReach != 1)
        FMotor.SetDirection(FOmega1 < 0);
}

void TclsAnalyse::ReturnToStart()
{
    PP[0].SetAngle(FStartAngle);
    FRunning = false;
    UpdateAndDraw();
}

void TclsAnalyse::SpeedUp()
{
    FMotor.FStep *= 2;
}

void TclsAnalyse::SlowDown()
{
    FMotor.FStep /= 2;
}

TclsVarnelCal TclsAnalyse::GeometryCal() const
{
    CheckScale();
    const double AX = PP[3].GetX0(), AY = PP[3].GetY0(), DX = PP[4].GetX0(), DY = PP[4].GetY0();
    TclsVarnelCal Cal = FCal;
    // Lengths in real units, as the property window shows them.
    Cal.FL1 = PP[0].FLinkScale * 100 / FScale;
    Cal.FL2 = PP[1].FLinkScale * 100 / FScale;
    Cal.FL3 = PP[2].FLinkScale * 100 / FScale;
    Cal.FL4 = Distance(AX, AY, DX, DY) / FScale;
    Cal.FSide = Group21.FSide;
    Cal.FPhi4 = AngleOfLine(AX, AY, DX, DY);
    Cal.FOmega1 = FOmega1;
    return Cal;
}

void TclsAnalyse::LoadCal()
{
    FCal = GeometryCal();
}
