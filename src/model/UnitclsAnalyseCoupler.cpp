// The coupler point E: its state at one crank angle and over a table of them, its path over the crank's
// motion, its drawing on the canvas (the coupler as a plate B–E–C, the path as a thin curve) and the
// setting of its place.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

#include <climits>
#include <cmath>

namespace
{
// Crank angles along the path: 360 steps over the full turn or the crank's range.
constexpr int PathSteps = 360;
// The radius of E's joint circle, in pixels.
constexpr double JointRadius = 4;
const TColor PathColor = RGB(170, 0, 170);

// A canvas point (X, Y), y up, as a pixel of an image H high; far points saturate.
int Column(double X)
{
    return Round(X);
}
int Row(double Y, int H)
{
    const double R = H - std::round(Y);
    return R >= INT_MAX ? INT_MAX : R <= INT_MIN ? INT_MIN : static_cast<int>(R);
}
} // namespace

std::optional<TCouplerState> TclsAnalyse::CouplerAt(double Phi1)
{
    LoadCal();
    SolveAt(Phi1);
    return CouplerPoint(FCal, FCouplerP, FCouplerQ);
}

void TclsAnalyse::CouplerTablePieces(double From, double Step, int Steps,
                                     const std::function<void(const std::vector<TCouplerRow>&)>& Piece)
{
    std::vector<TCouplerRow> Rows;
    TableAnglePieces(From, Step, Steps,
                     [&](const std::vector<double>& Angles)
                     {
                         const TCrankSweep Sweep = SolveSweep(Angles);
                         // The point at each solved angle in turn, from the solver's fields as SolveAt
                         // leaves them there: a point that fails leaves the solver at its angle, as a
                         // failing angle of the solver does.
                         Rows.resize(Sweep.Solved);
                         TclsVarnelCal At = FCal;
                         try
                         {
                             for (std::size_t I = 0; I < Sweep.Solved; ++I)
                             {
                                 LoadSweepPosition(At, Sweep, I, Angles[I]);
                                 Rows[I] = {Angles[I], CouplerPoint(At, FCouplerP, FCouplerQ)};
                             }
                         }
                         catch (const EVarnelError&)
                         {
                             FCal = At;
                             throw;
                         }
                         if (Sweep.Failure)
                             std::rethrow_exception(Sweep.Failure);
                         Piece(Rows);
                     });
}

std::vector<TCouplerRow> TclsAnalyse::CouplerTable(double From, double Step, int Steps)
{
    std::vector<TCouplerRow> Rows;
    if (Steps >= 0 && Steps <= MaxTableSteps)
        Rows.reserve(static_cast<std::size_t>(Steps) + 1);
    CouplerTablePieces(From, Step, Steps,
                       [&](const std::vector<TCouplerRow>& Piece)
                       { Rows.insert(Rows.end(), Piece.begin(), Piece.end()); });
    return Rows;
}

const std::vector<TCouplerState>& TclsAnalyse::CouplerPath()
{
    TclsVarnelCal Cal = GeometryCal();
    const TCouplerPathKey Key{Cal.FL1, Cal.FL2, Cal.FL3, Cal.FL4, Cal.FPhi4, FCouplerP, FCouplerQ, Cal.FSide};
    if (Key == FCouplerPathKey)
        return FCouplerPath;

    // Where the crank does not turn fully, its range: the arc it stands in.
    Cal.FPhi1 = PP[0].GetAngle() * 180 / Pi;
    const TLinkageCharacteristics Traits = LinkageCharacteristics(Cal);
    double From = 0, To = 360;
    if (!Traits.CrankFullTurn && Traits.CrankFrom && Traits.CrankTo)
    {
        From = *Traits.CrankFrom;
        To = *Traits.CrankTo;
        if (To < From)
            To += 360;
    }
    std::vector<TCouplerState> Path;
    Path.reserve(PathSteps + 1);
    const double DX = Cal.FL4 * std::cos(Cal.FPhi4), DY = Cal.FL4 * std::sin(Cal.FPhi4);
    if (Traits.Assembles)
    {
        // Each angle from the ends, not accumulated, so that the last one is the range's end.
        double Angles[PathSteps + 1];
        for (int I = 0; I <= PathSteps; ++I)
            Angles[I] = From + (To - From) * I / PathSteps;
        const TCrankSweep Sweep = SolveCrankSweep(Cal, Angles, PathSteps + 1, false);
        for (std::size_t I = 0; I < Sweep.Solved; ++I)
        {
            LoadSweepPosition(Cal, Sweep, I, Angles[I]);
            if (const auto E = CouplerPoint(Cal, FCouplerP, FCouplerQ, DX, DY))
                Path.push_back(*E);
        }
        if (Sweep.Failure)
            std::rethrow_exception(Sweep.Failure);
    }
    FCouplerPath = std::move(Path);
    FCouplerPathClosed = Traits.CrankFullTurn;
    FCouplerPathKey = Key;
    return FCouplerPath;
}

bool TclsAnalyse::CouplerPathClosed()
{
    CouplerPath();
    return FCouplerPathClosed;
}

void TclsAnalyse::CouplerPointOnCanvas(double& X, double& Y) const
{
    // PP[1] runs from C (key point 0) to B (key point 1).
    const double BX = PP[0].GetPointX(1), BY = PP[0].GetPointY(1);
    const double CX = Group21.FJointX, CY = Group21.FJointY;
    const double Length = Distance(BX, BY, CX, CY);
    const double UX = Length > 0 ? (CX - BX) / Length : 1, UY = Length > 0 ? (CY - BY) / Length : 0;
    const double P = FCouplerP * FScale, Q = FCouplerQ * FScale;
    X = BX + P * UX - Q * UY;
    Y = BY + P * UY + Q * UX;
}

void TclsAnalyse::SetCoupler(double P, double Q, bool Shown)
{
    if (!std::isfinite(P) || !std::isfinite(Q))
        throw EInvalidOp();
    if (P != FCouplerP || Q != FCouplerQ || Shown != FCouplerShown)
        SetModified(true);
    FCouplerP = P;
    FCouplerQ = Q;
    FCouplerShown = Shown;
    if (FImage)
        UpdateAndDraw();
}

void TclsAnalyse::DrawCoupler()
{
    TCanvas& C = DrawingCanvas();
    const int H = FImage->Height();
    const double AX = PP[3].GetX0(), AY = PP[3].GetY0();

    // The path: a thin line through the kept positions, closed where the crank turns fully.
    const std::vector<TCouplerState>& Path = CouplerPath();
    C.Pen.Style = psSolid;
    C.Pen.Color = PathColor;
    C.Pen.Width = 1;
    auto Pixel = [&](const TCouplerState& E, int& PX, int& PY)
    {
        PX = Column(AX + E.X * FScale);
        PY = Row(AY + E.Y * FScale, H);
    };
    if (!Path.empty())
    {
        int PX, PY;
        Pixel(Path.front(), PX, PY);
        C.MoveTo(PX, PY);
        for (std::size_t I = 1; I < Path.size(); ++I)
        {
            Pixel(Path[I], PX, PY);
            C.LineTo(PX, PY);
        }
    }

    // Where the loop does not close at this crank angle there is no coupler to carry E.
    if (Group21.FOutOfReach == 1)
        return;
    double EX, EY;
    CouplerPointOnCanvas(EX, EY);
    const int X = Column(EX), Y = Row(EY, H);
    C.Pen.Color = PP[1].FForeColor;
    C.Pen.Width = 1;
    C.Line(Column(PP[0].GetPointX(1)), Row(PP[0].GetPointY(1), H), X, Y);
    C.Line(Column(Group21.FJointX), Row(Group21.FJointY, H), X, Y);
    C.Ellipse(Round(EX - JointRadius), Row(EY + JointRadius, H), Round(EX + JointRadius),
              Row(EY - JointRadius, H));
}
