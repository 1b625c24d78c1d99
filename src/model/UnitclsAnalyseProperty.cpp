// The mechanism's side of the property window: the name and value grid computed from the geometry, the
// assembly test of typed values, the stored texts, and the rebuild of the linkage from the grid.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitStringGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const SideUp = "上";
const char* const SideDown = "下";

// Row 8's text for a side kept as the group keeps it, 0 or 1, and the side a text names.
const char* SideText(int Side)
{
    return Side == static_cast<int>(TSide::Lower) ? SideDown : SideUp;
}

TSide SideOfText(const std::string& Text)
{
    return Text == SideUp ? TSide::Upper : TSide::Lower;
}

double CellValue(const TStringGrid& Grid, int Row)
{
    return StrToFloat(Grid.Cells(1, Row));
}

// Column 1 of rows 1 to 6, converted in the order of the rows: the linkage's lengths in real units and
// the frame's direction (ω1 and the side are the caller's), and the typed angles φ1 and φ4 in degrees.
struct TTypedLinkage
{
    TLinkage Linkage;
    double Phi1 = 0, Phi4 = 0;
};

TTypedLinkage ReadLengthsAndAngles(const TStringGrid& Grid)
{
    TTypedLinkage T;
    T.Linkage = {.L1 = CellValue(Grid, 1),
                 .L2 = CellValue(Grid, 2),
                 .L3 = CellValue(Grid, 3),
                 .L4 = CellValue(Grid, 4)};
    T.Phi1 = CellValue(Grid, 5);
    T.Phi4 = CellValue(Grid, 6);
    T.Linkage.Phi4 = DegToRad(T.Phi4);
    return T;
}
// The text of row I + 1: the lengths and ω1 in the scientific form where three decimals would show them
// as 0 or lose none of their digits only by running past the cell; the angles always in the fixed form.
std::string PropertyText(int I, double Value)
{
    return I < 4 || I == 6 ? FormatFloatOrScientific("0.000", Value) : FormatFloat("0.000", Value);
}
} // namespace

void TclsAnalyse::PropertyTexts(std::string (&Values)[7], int& Side) const
{
    // Every length shown is a canvas length over the view scale.
    const TLinkage L = Linkage();
    const double Shown[7] = {L.L1, L.L2, L.L3, L.L4, CrankAngleDegrees(), RadToDeg(L.Phi4), L.Omega1};
    for (int I = 0; I < 7; ++I)
        Values[I] = PropertyText(I, Shown[I]);
    // The side on which C lies now. A group out of reach is stretched along BD, where C lies on
    // neither side: it keeps the side it had, so that the linkage comes back on its own branch.
    Side = Group21.FOutOfReach == 1 ? Group21.FSide : SideOfJoint(Coupler().GetX0(), Coupler().GetY0());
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
    Grid.SetCells(1, 8, SideText(Side));
}

bool TclsAnalyse::ValidatePropertyGrid(const TStringGrid& Grid)
{
    const TTypedLinkage T = ReadLengthsAndAngles(Grid);
    // The solver's own test: the loop closes, on either side of C, when its discriminant is positive.
    return CanAssemble(T.Linkage, T.Phi1);
}

int TclsAnalyse::NonPositiveLengthRow(const TStringGrid& Grid) const
{
    for (int Row = 1; Row <= 4; ++Row)
        if (!(CellValue(Grid, Row) > 0))
            return Row;
    return 0;
}

bool TclsAnalyse::CanvasHoldsGridLengths(const TStringGrid& Grid) const
{
    const TLinkage L = ReadLengthsAndAngles(Grid).Linkage;
    const double Shortest = std::min({L.L1, L.L2, L.L3, L.L4}) * FScale,
                 Longest = std::max({L.L1, L.L2, L.L3, L.L4}) * FScale;
    // The canvas coordinates reach about A's plus the longest link; a length of 2^-26 of that keeps
    // about eight of its digits through the placement and back.
    const double Reach =
        std::max({1.0, std::fabs(SupportA().GetX0()), std::fabs(SupportA().GetY0())}) + Longest;
    return std::isfinite(Reach) && Shortest >= 0x1p-26 * Reach;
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
    FProperty.Side = static_cast<int>(SideOfText(Grid.Cells(1, 8)));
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
    Grid.SetCells(1, 8, SideText(FProperty.Side));
}

bool TclsAnalyse::ApplyPropertyGrid(const TStringGrid& Grid)
{
    // Every row is converted before anything changes, so a text that is not a number leaves the
    // mechanism as it was.
    TTypedLinkage T = ReadLengthsAndAngles(Grid);
    TLinkage& Value = T.Linkage;
    Value.Omega1 = CellValue(Grid, 7);
    const double Phi1 = DegToRad(T.Phi1);

    // A 确定 that changes none of the values shown changes nothing the user would lose.
    std::string Before[7];
    int SideBefore = 0;
    PropertyTexts(Before, SideBefore);
    const double Typed[7] = {Value.L1, Value.L2, Value.L3, Value.L4, T.Phi1, T.Phi4, Value.Omega1};
    bool Changed = SideBefore != FProperty.Side;
    for (int I = 0; I < 7; ++I)
        Changed = Changed || PropertyText(I, Typed[I]) != Before[I];

    Value.Side = static_cast<TSide>(FProperty.Side);
    Value.CouplerP = FCouplerP;
    Value.CouplerQ = FCouplerQ;
    SetLinkage(Value);

    FStartAngle = Phi1;
    SetCrankAngle(Phi1);

    FRunning = false;
    UpdateAndDraw();
    StorePositions();
    if (Changed)
        SetModified(true);
    return true;
}
