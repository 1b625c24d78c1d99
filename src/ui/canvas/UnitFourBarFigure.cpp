// The four-bar figure: the joints placed by the linkage's own geometry, then drawn in the caller's look.
#include "ui/canvas/UnitFourBarFigure.h"

namespace
{
QPointF At(QPointF Origin, TPlanePoint P)
{
    return Origin + QPointF(P.X, P.Y);
}
} // namespace

TFourBarFigure::TFourBarFigure(const TLinkage& Linkage, double Phi1, QPointF Origin, bool Flat) : A(Origin)
{
    if (!Flat)
        if (const std::optional<TLinkagePlace> Place = PlaceLinkage(Linkage, Phi1))
        {
            B = At(Origin, Place->B);
            C = At(Origin, Place->C);
            D = At(Origin, Place->D);
            E = At(Origin, Place->E);
            return;
        }
    const TPlanePoint CrankB = CrankEnd(Linkage, Phi1), PivotD = FramePivot(Linkage);
    B = At(Origin, CrankB);
    D = At(Origin, PivotD);
    if (Flat)
        C = At(Origin, Dyad(CrankB, PivotD, Linkage.L2, Linkage.L3, Linkage.Side).C);
}

void TFourBarFigure::Draw(TPictureDrawer& W, const TFigureLook& Look) const
{
    if (!Path.empty())
        W.Polyline(Path, Look.Path, PathClosed && Path.size() > 2);
    if (Look.Frame.style() != Qt::NoPen)
        W.Line(A, D, Look.Frame);
    const bool ShowE = Look.CouplerPoint && C && E;
    if (ShowE)
    {
        W.Line(B, *E, Look.Plate);
        W.Line(*C, *E, Look.Plate);
    }

    W.Line(A, B, Look.Bars[0]);
    if (C)
    {
        W.Line(B, *C, Look.Bars[1]);
        W.Line(D, *C, Look.Bars[2]);
    }
    if (Look.PivotDepth > 0)
    {
        W.FixedPivot(A, Look.PivotDepth, Look.Pivot);
        W.FixedPivot(D, Look.PivotDepth, Look.Pivot);
    }

    // A, B, C, D, E: the names in that order too.
    std::vector<std::pair<QPointF, int>> Joints = {{A, 0}, {B, 1}};
    if (C)
        Joints.push_back({*C, 2});
    Joints.push_back({D, 3});
    if (ShowE)
        Joints.push_back({*E, 4});
    const double Radius = Look.JointRadius > 0 ? Look.JointRadius : W.JointRadius();
    if (Look.Joints)
        for (const auto& [Joint, Index] : Joints)
            W.Joint(Joint, Radius, Look.JointPen);
    if (!Look.Names)
        return;
    static const char* const Names[5] = {"A", "B", "C", "D", "E"};
    for (const auto& [Joint, Index] : Joints)
    {
        const QPointF Place = Joint + Look.NameOffsets[static_cast<std::size_t>(Index)];
        const QString Name = QString::fromLatin1(Names[Index]);
        if (Look.NameFont)
            W.Text(Place, Name, *Look.NameFont, Look.NameColor);
        else
            W.Symbol(Place, Name, {}, false);
    }
}
