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
    // Turns the step clockwise (negative) or counter-clockwise, its size kept, and drops a pending
    // reversal: the direction a run starts in.
    void SetDirection(bool Clockwise);
    void Step();

  private:
    void TurnLink();
};
