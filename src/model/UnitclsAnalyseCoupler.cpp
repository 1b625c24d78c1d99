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
    std::optional<TCouplerState> E;
    LeavingSolverAtFailure([&] { E = Analysis::CouplerAt(Linkage(), Phi1); });
    LeaveSolverAt(Phi1);
    return E;
}

void TclsAnalyse::CouplerTablePieces(double From, double Step, int Steps,
                                     const std::function<void(const std::vector<TCouplerRow>&)>& Piece)
{
    if (Steps >= 0 && Steps <= MaxTableSteps)
        LoadCal();
    TLinkage L = LinkageOf(FCal);
    L.CouplerP = FCouplerP;
    L.CouplerQ = FCouplerQ;
    LeavingSolverAtFailure(
        [&]
        {
            Analysis::CouplerTablePieces(L, From, Step, Steps,
                                         [&](const std::vector<TCouplerRow>& Rows)
                                         {
                                             LeaveSolverAt(Rows.back().Phi1);
                                             Piece(Rows);
                                         });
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
    const TLinkage L = Linkage();
    const TCouplerPathKey Key{L.L1, L.L2, L.L3, L.L4, L.Phi4, FCouplerP, FCouplerQ, static_cast<int>(L.Side)};
    if (Key == FCouplerPathKey)
        return FCouplerPath;
    Analysis::TCouplerPath Path = Analysis::CouplerPath(L, CrankAngleDegrees());
    FCouplerPath = std::move(Path.Points);
    FCouplerPathClosed = Path.Closed;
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
    // PP[1] runs from C (key point 0) to B (key point 1). A coupler of no length points along x.
    const TPlanePoint B{PP[0].GetPointX(1), PP[0].GetPointY(1)};
    const TPlanePoint R =
        CouplerOffset(B, {Group21.FJointX, Group21.FJointY}, FCouplerP * FScale, FCouplerQ * FScale)
            .value_or(TPlanePoint{FCouplerP * FScale, FCouplerQ * FScale});
    X = B.X + R.X;
    Y = B.Y + R.Y;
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
