// The linkage's characteristics in words: the one line the property window shows under its picture, and
// the report's rows, each quantity with its value and a sentence on what it means.
#pragma once

#include "kinematics/UnitLinkageCharacteristics.h"

#include <string>
#include <vector>

// The characteristics in up to three short lines, joined by "\n": "当前位置无法装配" where the loop does
// not close at the present crank angle; the kind, with "（变点机构）" or "（L3 整周转动）" where they apply;
// "K = 1.29  γmin = 22.1°" where the crank turns fully (each where it exists) or "φ1 从 12.3° 到 98.7°"
// where it does not. A short note alone where the loop closes nowhere.
std::string CharacteristicsLine(const TLinkageCharacteristics& C);

// The line for a linkage whose lengths give no characteristics at all (a link of no length).
extern const char* const NoCharacteristicsLine;
// The line for lengths too far apart for the solver to honour (a file can bring them).
extern const char* const LengthSpanLine;

struct TCharacteristicRow
{
    std::string Term, Value, Meaning;
};

// Kind, Grashof's condition, change point, which links turn fully, the crank's range, the two limit
// positions, ψ, θ, K, γ now and its extremes, in that order; "—" for a value that does not apply.
std::vector<TCharacteristicRow> CharacteristicRows(const TLinkageCharacteristics& C);

// The names of the two side links by the kind of linkage, as the course names them: 曲柄 and 摇杆 where
// L1 turns fully and L3 swings, 主动曲柄 and 从动曲柄 in a double-crank, 主动摇杆 and 从动摇杆 in a
// double-rocker, 主动摇杆 and 从动曲柄 where L3 turns fully and L1 swings.
struct TSideLinkNames
{
    std::string L1, L3;
};
TSideLinkNames SideLinkNames(const TLinkageCharacteristics& C);

// An angle in degrees as the report writes it: "22.10°".
std::string DegreesText(double Degrees);

// A direction in degrees as a number in [0, 360) with Pattern and "°": −30 gives "330.00°" and 359.999
// gives "0.00°", never "360.00°"; "—" for a number that is not finite.
std::string DirectionText(double Degrees, const char* Pattern = "0.00");

// The crank's range, the counter-clockwise arc from From to To, each end in [0°, 360°): "从 12.30° 到
// 98.70°", or "从 300.00° 经 0° 到 20.00°" for an arc that passes 0°. Pattern is the number format.
std::string CrankRangeText(double From, double To, const char* Pattern);
