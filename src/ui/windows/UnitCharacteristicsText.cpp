// The characteristics in words, for the property window's line and the report.
#include "ui/windows/UnitCharacteristicsText.h"

#include "platform/UnitNumbers.h"

#include <cmath>
#include <cstring>

namespace
{
const char* const NotApplicable = "—";

const char* YesNo(bool Value, const char* Yes, const char* No)
{
    return Value ? Yes : No;
}

std::string LimitText(const std::optional<TLimitPosition>& P)
{
    if (!P)
        return NotApplicable;
    // The linkage does not take a change point's flat position: it is named as what it is.
    if (P->Flat)
        return "φ1 = " + DirectionText(P->Phi1) + " 为变点位置（四杆共线，无法装配）";
    return "φ1 = " + DirectionText(P->Phi1) + "，φ3 = " + DirectionText(P->Phi3);
}

std::string GammaText(const std::optional<TGammaExtreme>& G)
{
    if (!G)
        return NotApplicable;
    if (G->Flat)
        return DegreesText(G->Gamma) + "（趋近变点位置 φ1 = " + DirectionText(G->Phi1) + "，该位置无法装配）";
    return DegreesText(G->Gamma) + "（φ1 = " + DirectionText(G->Phi1) + "）";
}

std::string AngleOrNone(const std::optional<double>& Degrees)
{
    return Degrees ? DegreesText(*Degrees) : NotApplicable;
}
} // namespace

const char* const NoCharacteristicsLine = "杆长无效，无法分析";
const char* const LengthSpanLine = "杆长相差超过 10¹² 倍\n无法分析";

std::string DegreesText(double Degrees)
{
    return FormatFloat("0.00", Degrees) + "°";
}

std::string DirectionText(double Degrees, const char* Pattern)
{
    if (!std::isfinite(Degrees))
        return NotApplicable;
    // Adding 0 turns −0 into +0; a direction just below 360° that rounds up to it is 0°.
    double Direction = std::fmod(Degrees, 360.0) + 0.0;
    if (Direction < 0)
        Direction += 360;
    std::string Text = FormatFloat(Pattern, Direction);
    if (StrToFloat(Text) >= 360)
        Text = FormatFloat(Pattern, 0);
    return Text + "°";
}

std::string CrankRangeText(double From, double To, const char* Pattern)
{
    const std::string FromText = DirectionText(From, Pattern), ToText = DirectionText(To, Pattern);
    // The ends as they are written decide whether the arc passes 0°: an end that rounds to 0° is 0°.
    const double Start = StrToFloat(FromText.substr(0, FromText.size() - std::strlen("°")));
    const double End = StrToFloat(ToText.substr(0, ToText.size() - std::strlen("°")));
    if (End < Start && End > 0)
        return "从 " + FromText + " 经 0° 到 " + ToText;
    return "从 " + FromText + " 到 " + ToText;
}

TSideLinkNames SideLinkNames(const TLinkageCharacteristics& C)
{
    if (!C.Assembles)
        return {"连架杆", "连架杆"};
    if (C.CrankFullTurn)
        return C.RockerFullTurn ? TSideLinkNames{"主动曲柄", "从动曲柄"} : TSideLinkNames{"曲柄", "摇杆"};
    return C.RockerFullTurn ? TSideLinkNames{"主动摇杆", "从动曲柄"} : TSideLinkNames{"主动摇杆", "从动摇杆"};
}

std::string CharacteristicsLine(const TLinkageCharacteristics& C)
{
    if (!C.Assembles)
        return "无法装配：各杆长度不能构成四杆机构";
    std::string Line;
    // Where the loop closes elsewhere but not at the crank's present angle, as after a drag out of reach:
    // said first, and the crank's range below tells where it can go.
    if (!C.GammaNow)
        Line = "当前位置无法装配\n";
    Line += LinkageKindName(C.Kind);
    std::vector<std::string> Notes;
    if (C.ChangePoint)
        Notes.push_back("变点机构");
    // Both notes in full would not fit the property window's width.
    if (C.RockerFullTurn && !C.CrankFullTurn)
        Notes.push_back(C.ChangePoint ? "L3 整转" : "L3 整周转动");
    for (std::size_t I = 0; I < Notes.size(); ++I)
        Line += (I == 0 ? "（" : "，") + Notes[I] + (I + 1 == Notes.size() ? "）" : "");
    std::string Figures;
    if (C.CrankFullTurn)
    {
        if (C.TimeRatio)
            Figures = "K = " + FormatFloat("0.00", *C.TimeRatio);
        if (C.GammaMin)
            Figures +=
                (Figures.empty() ? "" : "  ") + ("γmin = " + FormatFloat("0.0", C.GammaMin->Gamma)) + "°";
    }
    else if (C.CrankFrom && C.CrankTo)
        Figures = "φ1 " + CrankRangeText(*C.CrankFrom, *C.CrankTo, "0.0");
    if (!Figures.empty())
        Line += "\n" + Figures;
    return Line;
}

std::vector<TCharacteristicRow> CharacteristicRows(const TLinkageCharacteristics& C)
{
    std::string Range = NotApplicable;
    if (C.CrankFullTurn)
        Range = "整周（0° ~ 360°）";
    else if (C.CrankFrom && C.CrankTo)
        Range = CrankRangeText(*C.CrankFrom, *C.CrankTo, "0.00");
    return {
        {"机构类型", C.Assembles ? LinkageKindName(C.Kind) : "无法装配",
         "按各杆长度关系（格拉霍夫条件）和最短杆所在位置判定的铰链四杆机构类型。"},
        {"格拉霍夫条件", YesNo(C.Grashof, "满足", "不满足"),
         "最短杆与最长杆长度之和小于或等于其余两杆长度之和，这是机构存在整转副的条件。"},
        {"变点机构", YesNo(C.ChangePoint, "是", "否"),
         "最短杆与最长杆长度之和恰好等于其余两杆长度之和时，四杆可在某一位置共线，从动件的运动在该位置不确定"
         "。"},
        {"L1 整周转动", YesNo(C.CrankFullTurn, "能", "不能"),
         "连架杆 L1 能否相对机架连续转过 360°；能转整周的连架杆称为曲柄。"},
        {"L3 整周转动", YesNo(C.RockerFullTurn, "能", "不能"),
         "连架杆 L3 能否相对机架连续转过 360°；只能在一定角度内摆动的连架杆称为摇杆。"},
        {"L1 转角范围", Range,
         "机构能够装配的 L1 转角 φ1 的范围，逆时针从起点到终点；L1 "
         "不能转整周时，它只能在这两个位置之间往复摆动。"},
        {"极限位置一", LimitText(C.Limit1),
         "曲柄与连杆拉直共线时摇杆所处的极限位置；以摇杆为主动件时，这一位置就是机构的死点位置。"},
        {"极限位置二", LimitText(C.Limit2),
         "曲柄与连杆重叠共线时摇杆所处的另一极限位置；以摇杆为主动件时，它同样是死点位置。"},
        {"摆角 ψ", AngleOrNone(C.SwingAngle), "摇杆在两个极限位置之间摆过的角度。"},
        {"极位夹角 θ", AngleOrNone(C.LimitAngle),
         "摇杆处于两个极限位置时，曲柄（与连杆共线）的两个位置之间所夹的角 ∠C1AC2（0° ~ 180°）。"},
        {"行程速比系数 K", C.TimeRatio ? FormatFloat("0.000", *C.TimeRatio) : NotApplicable,
         "K = (180° + θ)/(180° − θ)，即摇杆空回行程与工作行程的平均速度之比；K > 1 时机构有急回特性。"},
        {"当前传动角 γ", AngleOrNone(C.GammaNow),
         "当前位置连杆与摇杆所夹的锐角；γ 越大，连杆推动摇杆的有效分力越大，传力性能越好。"},
        {"最小传动角 γmin", GammaText(C.GammaMin),
         "L1 转动过程中传动角的最小值及其所在的转角 φ1；设计时一般要求 γmin ≥ 40°。"},
        {"最大传动角 γmax", GammaText(C.GammaMax), "L1 转动过程中传动角的最大值及其所在的转角 φ1。"},
    };
}
