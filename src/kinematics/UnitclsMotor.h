// The crank driver: holds the crank angle, advances it one step per animation tick and turns the crank,
// swinging back when the loop cannot close.
#pragma once

class TclsPole;

class TclsMotor
{
  public:
    double FCrankAngle = 0;
    double FMinAngle = 0;
    double FMaxAngle = 6.283185307179586;
    // Change of the crank angle per tick; its sign is the direction of motion.
    double FStep = 0.2;
    bool FLimited = false;
    bool FReverse = false;
    TclsPole* FLink = nullptr;

    void SetLink(TclsPole* Link);
    void SetAngle(double A);
    void SetMinAngle(double A);
    void SetReverse(bool Value);
    void Step();

  private:
    void TurnLink();
};
