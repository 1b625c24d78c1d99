// The class-II group: coupler and rocker joined at C, closing the loop between the crank end B and the
// rocker pivot D. It places both bars on the canvas by the law of cosines on the chosen side.
#pragma once

#include "kinematics/UnitLinkage.h"
#include "model/UnitclsPoint.h"

class TclsPole;
class TImage;

class TclsGroup21
{
  public:
    TclsGroup21();

    int FPointIndex1 = 1;
    int FPointIndex2 = 1;
    double FLength1 = 0;
    double FLength2 = 0;
    double FSpan = 0;
    // 0 puts C to the left of the directed line from B to D ("上"), 1 to the right ("下").
    int FSide = 0;
    // FSide as the linkage's side (any value but 1 reads as the upper side), and set from it.
    TSide Side() const { return FSide == static_cast<int>(TSide::Lower) ? TSide::Lower : TSide::Upper; }
    void SetSide(TSide Side) { FSide = static_cast<int>(Side); }
    int FOutOfReach = 0;
    TclsPole* FLink1 = nullptr;
    TclsPole* FLink2 = nullptr;
    double FJointX = 0;
    double FJointY = 0;
    double FAngle1 = 0;
    double FAngle2 = 0;
    // The outer joints B and D; only their origins are used.
    TclsPoint FPoint1;
    TclsPoint FPoint2;

    void SetLinks(TclsPole* Link1, int Index1, TclsPole* Link2, int Index2);
    void SetEndPoints(TclsPole& Pole1, int Index1, TclsPole& Pole2, int Index2);
    void Solve();
    void Place();
    void Update();
    void SetImage(TImage* Image);
};
