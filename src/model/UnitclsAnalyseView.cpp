// The mechanism's view on the canvas beyond the zoom buttons: the drawing's extent, fitting it to the
// canvas, and zooming about a point; and the record of whether the mechanism changed since it was saved.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Room left between the drawing and the canvas's edges when it is fitted, in pixels: the rulers take
// the first 15 along the top and the left.
constexpr double FitMargin = 30;
// Fitting stops when the next factor is this close to 1, or after so many rounds.
constexpr double FitTolerance = 1e-4;
constexpr int FitRounds = 8;
} // namespace

void TclsAnalyse::SetModified(bool Value)
{
    if (FModified == Value)
        return;
    FModified = Value;
    if (OnModifiedChanged)
        OnModifiedChanged();
}

void TclsAnalyse::LinkageExtent(double& Left, double& Bottom, double& Right, double& Top)
{
    Left = Bottom = std::numeric_limits<double>::infinity();
    Right = Top = -std::numeric_limits<double>::infinity();
    auto Take = [&](double X, double Y)
    {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Bottom = std::min(Bottom, Y);
        Top = std::max(Top, Y);
    };
    for (TclsPole& Link : PP)
    {
        TRect R;
        Link.GetBounds(R);
        Take(R.Left, R.Bottom);
        Take(R.Right, R.Top);
    }
    if (FCouplerShown)
    {
        // The path is kept relative to A in real lengths.
        const double AX = SupportA().GetX0(), AY = SupportA().GetY0();
        const TView V = View();
        for (const TCouplerState& E : CouplerPath())
            Take(AX + V.ToCanvas(E.X), AY + V.ToCanvas(E.Y));
        double EX, EY;
        CouplerPointOnCanvas(EX, EY);
        Take(EX, EY);
    }
}

bool TclsAnalyse::LinkageInView(double RoomWidth)
{
    if (!FImage)
        return true;
    const double W = RoomWidth > 0 ? std::min<double>(RoomWidth, FImage->Width()) : FImage->Width();
    double Left, Bottom, Right, Top;
    LinkageExtent(Left, Bottom, Right, Top);
    return Left >= 0 && Bottom >= 0 && Right <= W && Top <= FImage->Height();
}

void TclsAnalyse::FitToView(double MaxFactor, double RoomWidth)
{
    if (!FImage)
        return;
    CheckScale();
    // A view command, like the zoom buttons: the crank stays where it is.
    FRunning = false;
    const double W = RoomWidth > 0 ? std::min<double>(RoomWidth, FImage->Width()) : FImage->Width();
    const double H = FImage->Height();
    double Left, Bottom, Right, Top;
    LinkageExtent(Left, Bottom, Right, Top);
    if (!std::isfinite(Left) || !std::isfinite(Right) || !std::isfinite(Bottom) || !std::isfinite(Top))
        return;

    // The factor that makes the larger side of the extent fill the canvas less its margins. The supports
    // and the handles' margins keep their size on the canvas, so the extent does not grow in proportion:
    // a few rounds bring it to the room's size.
    const double RoomX = std::max(W - 2 * FitMargin, 1.0), RoomY = std::max(H - 2 * FitMargin, 1.0);
    for (int Pass = 0; Pass < FitRounds; ++Pass)
    {
        double Factor = std::min(RoomX / std::max(Right - Left, 1.0), RoomY / std::max(Top - Bottom, 1.0));
        Factor = std::min(Factor, MaxFactor);
        // Within the zoom buttons' limits: the frame no longer than they let it grow, no shorter than they
        // let it shrink (a drawing already beyond a limit is not pushed further), and the view scale within
        // its range.
        const double Frame =
            Distance(SupportA().GetX0(), SupportA().GetY0(), SupportD().GetX0(), SupportD().GetY0());
        if (Factor > 1 && Frame > 0)
            Factor = std::max(1.0, std::min(Factor, MaxZoomInFrame / Frame));
        if (Factor < 1 && Frame > 0)
            Factor = std::min(1.0, std::max(Factor, MinZoomOutFrame / Frame));
        Factor = std::clamp(Factor, MinViewScale / FScale, MaxViewScale / FScale);
        if (!std::isfinite(Factor) || !(Factor > 0) || std::fabs(Factor - 1) < FitTolerance)
            break;

        // Every point P goes to A + Factor·(P − A), and every bar's length is multiplied by Factor, so the
        // real lengths (canvas lengths over the view scale) stay as they are, even where the loop is open.
        const double AX = SupportA().GetX0(), AY = SupportA().GetY0();
        auto Scaled = [&](TclsPole& Link)
        { Link.SetOrigin(AX + Factor * (Link.GetX0() - AX), AY + Factor * (Link.GetY0() - AY)); };
        Scaled(SupportD());
        Scaled(Coupler());
        Scaled(Rocker());
        for (int I = 0; I < 3; ++I)
            PP[I].SetScale(PP[I].FLinkScale * Factor);
        FScale *= Factor;
        CloseLoop();
        LinkageExtent(Left, Bottom, Right, Top);
    }

    // Then the centre of the extent goes to the centre of the canvas.
    StorePositions();
    Pan(0, 0, W / 2 - (Left + Right) / 2, H / 2 - (Bottom + Top) / 2);
    StorePositions();
}

bool TclsAnalyse::ZoomAbout(bool In, double X, double Y)
{
    const double Before = FScale;
    const double AX = SupportA().GetX0(), AY = SupportA().GetY0();
    if (In)
        ZoomIn();
    else
        ZoomOut();
    if (FScale == Before)
        return false;
    // The zoom grew the drawing about A: the point under (X, Y) went to A + k·(P − A). Moving everything
    // back by (1 − k)·(P − A) puts it under the cursor again.
    const double K = FScale / Before;
    StorePositions();
    Pan(0, 0, (1 - K) * (X - AX), (1 - K) * (Y - AY));
    StorePositions();
    return true;
}
