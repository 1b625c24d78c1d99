// The mechanism's side of the property window: the name and value grid computed from the geometry, the
// assembly test of typed values, the stored texts, and the rebuild of the linkage from the grid.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitStringGrid.h"

#include <cmath>

namespace
{
const char* const SideUp = "上";
const char* const SideDown = "下";

// Column 1 of rows 1 to 7: L1, L2, L3, L4 in real units, φ1 and φ4 in degrees, ω1.
struct TGridValues
{
    double L1 = 0, L2 = 0, L3 = 0, L4 = 0, Phi1 = 0, Phi4 = 0, Omega1 = 0;
};

double CellValue(const TStringGrid& Grid, int Row)
{
    return StrToFloat(Grid.Cells(1, Row));
}

TGridValues ReadLengthsAndAngles(const TStringGrid& Grid)
{
    TGridValues V;
    V.L1 = CellValue(Grid, 1);
    V.L2 = CellValue(Grid, 2);
    V.L3 = CellValue(Grid, 3);
    V.L4 = CellValue(Grid, 4);
    V.Phi1 = CellValue(Grid, 5);
    V.Phi4 = CellValue(Grid, 6);
    return V;
}
} // namespace

void TclsAnalyse::PropertyTexts(std::string (&Values)[7], int& Side) const
{
    // Every length shown is a canvas length over the view scale.
    CheckScale();
    const double AX = PP[3].GetX0(), AY = PP[3].GetY0(), DX = PP[4].GetX0(), DY = PP[4].GetY0();
    // A bar is 100 × its scale canvas units long.
    const double Shown[7] = {
        PP[0].FLinkScale * 100 / FScale,
        PP[1].FLinkScale * 100 / FScale,
        PP[2].FLinkScale * 100 / FScale,
        Distance(AX, AY, DX, DY) / FScale,
        PP[0].GetAngle() * 180 / Pi,
        AngleOfLine(AX, AY, DX, DY) * 180 / Pi,
        FOmega1,
    };
    for (int I = 0; I < 7; ++I)
        Values[I] = FormatFloat("0.000", Shown[I]);
    // The side on which C lies now. A group out of reach is stretched along BD, where C lies on
    // neither side: it keeps the side it had, so that the linkage comes back on its own branch.
    Side = Group21.FOutOfReach == 1 ? Group21.FSide : SideOfJoint(PP[1].GetX0(), PP[1].GetY0());
}

void TclsAnalyse::FillPropertyGrid(TStringGrid& Grid)
{
    std::string Values[7];
    int Side = 0;
    PropertyTexts(Values, Side);

    Grid.SetRowCount(9);
    for (int Row = 0; Row <= 7; ++Row)
    {
        Grid.SetCells(0, Row, "");
        Grid.SetCells(1, Row, "");
    }
    Grid.SetCells(0, 0, "名 称");
    Grid.SetCells(1, 0, "值");

    const char* const Names[7] = {"L1长度", "L2长度", "L3长度", "L4长度", "φ1角度", "φ4角度", "ω1角速度"};
    // The texts shown become the stored ones, so that a refused 确定 or a 取消 brings back what the
    // linkage showed last, never texts from before a drag, a new mechanism or a file.
    std::string* const Stored[7] = {&FProperty.L1,   &FProperty.L2,   &FProperty.L3,    &FProperty.L4,
                                    &FProperty.Phi1, &FProperty.Phi4, &FProperty.Omega1};
    for (int Row = 1; Row <= 7; ++Row)
    {
        Grid.SetCells(0, Row, Names[Row - 1]);
        *Stored[Row - 1] = Values[Row - 1];
        Grid.SetCells(1, Row, Values[Row - 1]);
    }

    Group21.FSide = Side;
    FProperty.Side = Side;
    Grid.SetCells(0, 8, "C点方向");
    Grid.SetCells(1, 8, Side == 1 ? SideDown : SideUp);
}

bool TclsAnalyse::ValidatePropertyGrid(const TStringGrid& Grid)
{
    const TGridValues V = ReadLengthsAndAngles(Grid);
    const double Phi1 = V.Phi1 * Pi / 180, Phi4 = V.Phi4 * Pi / 180;
    // The solver's own test: the loop closes, on either side of C, when its discriminant is positive.
    TLoopClosure Loop;
    if (!LoopClosure(V.L1, V.L2, V.L3, V.L4, std::sin(Phi1), std::cos(Phi1), std::sin(Phi4), std::cos(Phi4),
                     Loop))
        throw EZeroDivide();
    const double D = Loop.D;
    // Lengths so large that the squares overflow give no answer at all, rather than "cannot be assembled".
    if (!std::isfinite(D))
        throw EInvalidOp();
    return D > 0;
}

int TclsAnalyse::NonPositiveLengthRow(const TStringGrid& Grid) const
{
    for (int Row = 1; Row <= 4; ++Row)
        if (!(CellValue(Grid, Row) > 0))
            return Row;
    return 0;
}

bool TclsAnalyse::ReadPropertyGrid(const TStringGrid& Grid)
{
    // A link of length 0 is no four-bar: the crank would be drawn at its old length while every
    // analysis used 0.
    if (NonPositiveLengthRow(Grid) != 0 || !ValidatePropertyGrid(Grid))
        return false;
    FProperty.L1 = Grid.Cells(1, 1);
    FProperty.L2 = Grid.Cells(1, 2);
    FProperty.L3 = Grid.Cells(1, 3);
    FProperty.L4 = Grid.Cells(1, 4);
    FProperty.Phi1 = Grid.Cells(1, 5);
    FProperty.Phi4 = Grid.Cells(1, 6);
    FProperty.Omega1 = Grid.Cells(1, 7);
    FProperty.Side = Grid.Cells(1, 8) == SideUp ? 0 : 1;
    return true;
}

void TclsAnalyse::WritePropertyGrid(TStringGrid& Grid)
{
    Grid.SetCells(1, 1, FProperty.L1);
    Grid.SetCells(1, 2, FProperty.L2);
    Grid.SetCells(1, 3, FProperty.L3);
    Grid.SetCells(1, 4, FProperty.L4);
    Grid.SetCells(1, 5, FProperty.Phi1);
    Grid.SetCells(1, 6, FProperty.Phi4);
    Grid.SetCells(1, 7, FProperty.Omega1);
    Grid.SetCells(1, 8, FProperty.Side == 1 ? SideDown : SideUp);
}

bool TclsAnalyse::ApplyPropertyGrid(const TStringGrid& Grid)
{
    // Every row is converted before anything changes, so a text that is not a number leaves the
    // mechanism as it was.
    TGridValues V = ReadLengthsAndAngles(Grid);
    V.Omega1 = CellValue(Grid, 7);
    const double Phi1 = V.Phi1 * Pi / 180, Phi4 = V.Phi4 * Pi / 180;

    // A 确定 that changes none of the values shown changes nothing the user would lose.
    std::string Before[7];
    int SideBefore = 0;
    PropertyTexts(Before, SideBefore);
    const double Typed[7] = {V.L1, V.L2, V.L3, V.L4, V.Phi1, V.Phi4, V.Omega1};
    bool Changed = SideBefore != FProperty.Side;
    for (int I = 0; I < 7; ++I)
        Changed = Changed || FormatFloat("0.000", Typed[I]) != Before[I];

    FOmega1 = V.Omega1;
    // D = A + L4·FScale·(cos φ4, sin φ4): the typed lengths are real units, the model's canvas units.
    const double AX = PP[3].GetX0(), AY = PP[3].GetY0();
    PP[4].SetX0(AX + V.L4 * FScale * std::cos(Phi4));
    PP[4].SetY0(AY + V.L4 * FScale * std::sin(Phi4));
    PP[0].SetScale(V.L1 * FScale / 100);
    PP[1].SetScale(V.L2 * FScale / 100);
    PP[2].SetScale(V.L3 * FScale / 100);

    Group21.SetEndPoints(PP[0], 1, PP[4], 0);
    Group21.FSide = FProperty.Side;
    Group21.Update();

    FStartAngle = Phi1;
    PP[0].SetAngle(Phi1);

    FRunning = false;
    UpdateAndDraw();
    StorePositions();
    if (Changed)
        SetModified(true);
    return true;
}
