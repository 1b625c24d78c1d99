// A link of the mechanism: the part-file loader, the placement of its points and its key points in
// world coordinates. Drawing and extent are in UnitclsPoleDraw.cpp.
#include "model/UnitclsPole.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace
{
// Indexed keys carry the index with at least two digits: PointData00, FormData07, FormData100.
std::string IndexedKey(const std::string& Name, int Index)
{
    return Name + FormatFloat("00", Index);
}

std::vector<std::string> SplitFields(const std::string& Value, int ArrayLen)
{
    std::vector<std::string> Items;
    ChangeStringToArray(Value, Items, ArrayLen);
    return Items;
}

[[noreturn]] void RefusePartFile(const std::string& FileName, const std::string& Reason)
{
    throw EVarnelError("Part file \"" + FileName + "\" cannot be used: " + Reason);
}

// Runs Read, which converts the value of Key; a value that is not a number of the kind it must be is
// refused with the key and the file named, and stays a conversion error.
template <typename TRead> auto ReadingKey(const std::string& FileName, const std::string& Key, TRead Read)
{
    try
    {
        return Read();
    }
    catch (const EConvertError& E)
    {
        throw EConvertError("Part file \"" + FileName + "\" cannot be used: the key \"" + Key + "\" holds " +
                            E.what());
    }
}

// How far from its origin a part's numbers may place anything: a real part spans some hundred units,
// and a link is drawn up to millions of times larger; beyond this its outline's extent would overflow.
constexpr double MaxPartReach = 1e15;

// Refuses the record Key when one of its places or sizes lies beyond MaxPartReach.
void CheckReach(const std::string& FileName, const std::string& Key, std::initializer_list<double> Values)
{
    for (const double V : Values)
        if (!(std::fabs(V) <= MaxPartReach))
            RefusePartFile(FileName, Key + " holds " + FloatToStr(V) + ", farther than " +
                                         FloatToStr(MaxPartReach) + " from the part's origin");
}

int ReadInt(const TclsTrueData& Data, const std::string& FileName, const std::string& Key,
            const std::string& Default)
{
    return ReadingKey(FileName, Key, [&] { return StrToInt(Data.GetValue(Key, Default)); });
}

// Applies F to the points that follow the link's placement: the key points, the points of the lines in
// use and of the arcs in use, and, when WithCircles, the centres of the circles in use.
template <typename TFunc> void ForEachPoint(TclsPole& Pole, bool WithCircles, TFunc F)
{
    for (TclsPoint& P : Pole.FPoints)
        F(P);
    for (int I = 0; I < 2 * Pole.FLineCount; ++I)
        F(Pole.FLinePoints[I]);
    if (WithCircles)
        for (int I = 0; I < Pole.FCircleCount; ++I)
            F(Pole.FCirclePoints[I]);
    for (int I = 0; I < 3 * Pole.FArcCount; ++I)
        F(Pole.FArcPoints[I]);
}
} // namespace

TclsPole::TclsPole() : FForeColor(RGB(255, 0, 0)), FFormColor(RGB(25, 20, 220)) {}

void TclsPole::Clear()
{
    FFileName.clear();
    FPointCount = 0;
    FViewListCount = 0;
    FFormDataCount = 0;
    FFormViewListCount = 0;
    FForeColor = RGB(255, 0, 0);
    FFormColor = RGB(255, 0, 0);
    FLinkScale = 1.0;
    FViewPenWidth = 2;
    FFormPenWidth = 1;
}

void TclsPole::CreatePoints(int N)
{
    if (N > MaxKeyPoints)
        throw EVarnelError("A link holds at most " + IntToStr(MaxKeyPoints) + " key points, not " +
                           IntToStr(N));
    FPoints.assign(std::max(N, 0), TclsPoint());
}

void TclsPole::LoadFromFile(const std::string& FileName)
{
    FFileName = FileName;
    FData.LoadFromFile(FileName);

    const int N = ReadInt(FData, FileName, "PointDataCount", "");
    if (N > MaxKeyPoints)
        RefusePartFile(FileName, "PointDataCount is " + IntToStr(N) + ", a link holds at most " +
                                     IntToStr(MaxKeyPoints) + " key points");
    FPointCount = std::max(N, 0);
    CreatePoints(FPointCount);
    for (int I = 0; I < FPointCount; ++I)
    {
        const std::string Key = IndexedKey("PointData", I);
        const std::string Value = FData.GetValue(Key, "");
        if (!Value.empty())
            ReadingKey(FileName, Key, [&] { ReadKeyPoint(Key, FPoints[I], Value); });
    }

    // The outline points are kept from the previous load; they start this one unplaced, like the new
    // key points, so that later placement and the load-time factor treat both alike.
    // Each outline record is an item of the file: a count beyond the items the file holds cannot be
    // met, and looking up records that are not there would take as long as the count is large.
    const int Records = ReadInt(FData, FileName, "FormDataCount", "0");
    if (Records > FData.m_ItemCount)
        RefusePartFile(FileName, "FormDataCount is " + IntToStr(Records) + ", but the file holds only " +
                                     IntToStr(FData.m_ItemCount) + " items");
    FFormDataCount = std::max(Records, 0);
    FLineCount = 0;
    FCircleCount = 0;
    FArcCount = 0;
    ResetOutlinePoints();
    for (int I = 0; I < FFormDataCount; ++I)
    {
        const std::string Key = IndexedKey("FormData", I);
        const std::string Value = FData.GetValue(Key, "");
        if (!Value.empty())
            ReadingKey(FileName, Key, [&] { ReadFormRecord(Key, Value); });
    }

    const auto ReadColor = [&](const std::string& Key, const std::string& Value)
    {
        return ReadingKey(FileName, Key,
                          [&]
                          {
                              const std::vector<std::string> F = SplitFields(Value, 10);
                              return RGB(StrToInt(F[0]), StrToInt(F[1]), StrToInt(F[2]));
                          });
    };
    FForeColor = ReadColor("ForeColor", FData.GetValue("ForeColor", ""));
    const std::string FormColor = FData.GetValue("FormColor", "");
    if (!FormColor.empty())
        FFormColor = ReadColor("FormColor", FormColor);

    ReadViewList("ViewListCount", "ViewList", "", FViewList, FViewListCount, true);
    ReadViewList("FormViewListCount", "FormViewList", "0", FFormViewList, FFormViewListCount, false);

    // The part's own factor; 0 means the file's units are already canvas units.
    int K = ReadInt(FData, FileName, "Scale", "0");
    if (K == 0)
        K = 1;
    if (K > 0)
        ForEachPoint(*this, true, [K](TclsPoint& P) { P.ScaleBy(K); });
    FLinkScale = 1.0;

    FStyle = FData.GetValue("Style", "0");
    int Count = 0;
    std::vector<std::string> Names;
    CodeListToElementNames(FStyle, Count, Names);
    ElementNameToCode(Names.empty() ? std::string() : Names[0], FStyleCode);
    if (FStyleCode == "0")
    {
        Dialogs().Information("请在自定义的构件文件中添加Style属性！");
        return;
    }
    FLinkStyle = FData.GetValue("LinkStyle", "Point");
    FPreview = ReadInt(FData, FileName, "Preview", "0");
    FName = FData.GetValue("Name", "用户未定义");
}

void TclsPole::ResetOutlinePoints()
{
    FLinePoints.fill(TclsPoint());
    FCirclePoints.fill(TclsPoint());
    FArcPoints.fill(TclsPoint());
}

// Fields: origin x, origin y, mode ("0" distance and angle in degrees, "1" integer local x and y),
// the two values of the mode, and the integer radius of the mark.
void TclsPole::ReadKeyPoint(const std::string& Key, TclsPoint& Point, const std::string& Value)
{
    const std::vector<std::string> F = SplitFields(Value, 10);
    Point.FX0 = StrToFloat(F[0]);
    Point.FY0 = StrToFloat(F[1]);
    CheckReach(FFileName, Key, {Point.FX0, Point.FY0});
    if (F[2] == "0")
    {
        Point.FDistance = StrToFloat(F[3]);
        CheckReach(FFileName, Key, {Point.FDistance});
        Point.FAngle = DegToRad(StrToFloat(F[4]));
    }
    else if (F[2] == "1")
        Point.SetLocalXY(StrToInt(F[3]), StrToInt(F[4]));
    Point.FSize = StrToInt(F[5]);
}

// Fields 1 to 6 are the origin, the colour and the pen width of the record; field 7 its kind, which
// decides what follows. A record of another kind is skipped.
void TclsPole::ReadFormRecord(const std::string& Key, const std::string& Value)
{
    const std::vector<std::string> F = SplitFields(Value, 12);
    const double X0 = StrToFloat(F[0]);
    const double Y0 = StrToFloat(F[1]);
    CheckReach(FFileName, Key, {X0, Y0});
    const TColor Color = RGB(StrToInt(F[2]) % 256, StrToInt(F[3]) % 256, StrToInt(F[4]) % 256);
    const int Width = StrToInt(F[5]);
    const std::string& Kind = F[6];
    auto Place = [X0, Y0](TclsPoint& P, double X, double Y)
    {
        P.FX0 = X0;
        P.FY0 = Y0;
        P.SetLocalXY(X, Y);
    };

    if (Kind == "Line")
    {
        if (FLineCount >= MaxLines)
            RefusePartFile(FFileName, Key + " is line " + IntToStr(FLineCount + 1) +
                                          ", a link holds at most " + IntToStr(MaxLines) + " lines");
        const double X1 = StrToFloat(F[7]), Y1 = StrToFloat(F[8]);
        const double X2 = StrToFloat(F[9]), Y2 = StrToFloat(F[10]);
        CheckReach(FFileName, Key, {X1, Y1, X2, Y2});
        const int K = FLineCount + 1;
        Place(FLinePoints[2 * K - 2], X1, Y1);
        Place(FLinePoints[2 * K - 1], X2, Y2);
        FLineWidth[2 * K - 1] = Width;
        FLineColor[2 * K - 1] = Color;
        FLineCount = K;
    }
    else if (Kind == "Circle")
    {
        if (FCircleCount >= MaxCircles)
            RefusePartFile(FFileName, Key + " is circle " + IntToStr(FCircleCount + 1) +
                                          ", a link holds at most " + IntToStr(MaxCircles) + " circles");
        const double CX = StrToFloat(F[7]), CY = StrToFloat(F[8]);
        const double Radius = StrToFloat(F[9]);
        CheckReach(FFileName, Key, {CX, CY, Radius});
        const int C = FCircleCount;
        Place(FCirclePoints[C], CX, CY);
        FCirclePoints[C].FSize = Radius;
        FCircleColor[C] = Color;
        FCircleWidth[C] = Width;
        FCircleCount = C + 1;
    }
    else if (Kind == "Arc")
    {
        if (FArcCount >= MaxArcs)
            RefusePartFile(FFileName, Key + " is arc " + IntToStr(FArcCount + 1) + ", a link holds at most " +
                                          IntToStr(MaxArcs) + " arcs");
        const double CX = StrToFloat(F[7]), CY = StrToFloat(F[8]);
        const double Radius = StrToFloat(F[9]);
        CheckReach(FFileName, Key, {CX, CY, Radius});
        const double A1 = DegToRad(StrToFloat(F[10])), A2 = DegToRad(StrToFloat(F[11]));
        double X1, Y1, X2, Y2;
        ArcEndPoints(CX, CY, Radius, A1, A2, X1, Y1, X2, Y2);
        const int A = FArcCount + 1;
        Place(FArcPoints[3 * A - 3], CX, CY);
        Place(FArcPoints[3 * A - 2], X1, Y1);
        Place(FArcPoints[3 * A - 1], X2, Y2);
        FArcColor[3 * A - 1] = Color;
        FArcWidth[3 * A - 1] = Width;
        FArcCount = A;
    }
}

// A pair whose entry is missing keeps what an earlier load left in it, so every pair in use is checked,
// not only those read now.
void TclsPole::ReadViewList(const std::string& CountKey, const std::string& ItemKey,
                            const std::string& DefaultCount, std::array<TViewPair, MaxViewPairs>& List,
                            int& Count, bool CheckIndexes)
{
    const int V = ReadInt(FData, FFileName, CountKey, DefaultCount);
    if (V > MaxViewPairs)
        RefusePartFile(FFileName, CountKey + " is " + IntToStr(V) + ", a link holds at most " +
                                      IntToStr(MaxViewPairs) + " pairs");
    Count = std::max(V, 0);
    for (int I = 0; I < Count; ++I)
    {
        const std::string Key = IndexedKey(ItemKey, I);
        const std::string Value = FData.GetValue(Key, "");
        if (Value.empty())
            continue;
        const std::vector<std::string> F = SplitFields(Value, 10);
        ReadingKey(FFileName, Key,
                   [&]
                   {
                       List[I].From = StrToInt(F[0]);
                       List[I].To = StrToInt(F[1]);
                   });
    }
    if (!CheckIndexes)
        return;
    for (int I = 0; I < Count; ++I)
        for (int Index : {List[I].From, List[I].To})
            if (Index < 0 || Index >= FPointCount)
            {
                Count = 0;
                RefusePartFile(FFileName, IndexedKey(ItemKey, I) + " names key point " + IntToStr(Index) +
                                              ", the part has key points 0 to " + IntToStr(FPointCount - 1));
            }
}

void TclsPole::SetX0(double X)
{
    ForEachPoint(*this, true, [X](TclsPoint& P) { P.FX0 = X; });
}

void TclsPole::SetY0(double Y)
{
    ForEachPoint(*this, true, [Y](TclsPoint& P) { P.FY0 = Y; });
}

void TclsPole::SetOrigin(double X, double Y)
{
    SetX0(X);
    SetY0(Y);
}

double TclsPole::GetX0() const
{
    return KeyPoint(0).FX0;
}

double TclsPole::GetY0() const
{
    return KeyPoint(0).FY0;
}

// Circles keep their rotation: a circle is drawn the same whichever way its link points.
void TclsPole::SetAngle(double A)
{
    ForEachPoint(*this, false, [A](TclsPoint& P) { P.FRotation = A; });
}

double TclsPole::GetAngle() const
{
    const std::string Value = FData.GetValue("Angle", "");
    if (Value == "0")
        return 0;
    const std::vector<std::string> F = SplitFields(Value, 10);
    const auto [I, J] = ReadingKey(FFileName, "Angle",
                                   [&] {
                                       return std::pair{StrToInt(F[0]), StrToInt(F[1])};
                                   });
    for (int Index : {I, J})
        if (Index < 0 || Index >= FPointCount)
            RefusePartFile(FFileName, "Angle names key point " + IntToStr(Index) + ", the link has " +
                                          IntToStr(FPointCount) + " key points");
    return AngleOfLine(GetPointX(I), GetPointY(I), GetPointX(J), GetPointY(J));
}

// Distances become S times the unscaled distance (not S times the current one), circle centres keep
// theirs, and the marks of the key points take the radius 4 unless the part gave them none.
void TclsPole::SetScale(double S)
{
    FLinkScale = S;
    if (!(S > 0))
        return;
    ForEachPoint(*this, false, [S](TclsPoint& P) { P.SetScale(S); });
    for (TclsPoint& P : FPoints)
        if (P.FSize != 0)
            P.FSize = 4.0;
}

void TclsPole::SetForeColor(TColor C)
{
    FForeColor = C;
}

const TclsPoint& TclsPole::KeyPoint(int I) const
{
    if (I < 0 || I >= FPointCount || I >= static_cast<int>(FPoints.size()))
        throw EVarnelError("Key point " + IntToStr(I) + " asked of a link with " + IntToStr(FPointCount) +
                           " key points (part file \"" + FFileName + "\")");
    return FPoints[I];
}

double TclsPole::GetPointX(int I) const
{
    return KeyPoint(I).GetX();
}

double TclsPole::GetPointY(int I) const
{
    return KeyPoint(I).GetY();
}

void TclsPole::GetPoint(int I, double& X, double& Y) const
{
    const TclsPoint& P = KeyPoint(I);
    X = P.GetX();
    Y = P.GetY();
}

double TclsPole::GetPointAngle(int I) const
{
    return KeyPoint(I).FAngle;
}

double TclsPole::GetPointDistance(int I) const
{
    return KeyPoint(I).FDistance;
}
