// A key point or outline point of a link: its position relative to the link's origin in polar form,
// with the link's rotation and the scale its distance currently carries.
#pragma once

class TclsPoint
{
  public:
    // World position of the link's origin.
    double FX0 = 0;
    double FY0 = 0;
    // Polar position in the link's local frame; the angle in radians counter-clockwise.
    double FDistance = 0;
    double FAngle = 0;
    // Key point: radius of its mark. Circle centre: radius of the circle.
    double FSize = 5.0;
    // The factor FDistance carries now, so that rescaling does not accumulate.
    double FPointScale = 1.0;
    // The link's rotation, added to FAngle.
    double FRotation = 0;

    void SetLocalXY(double X, double Y);
    // Multiplies the distance by K and makes the result the unscaled distance.
    void ScaleBy(double K);
    // Brings the distance to S times its unscaled value.
    void SetScale(double S);
    // World position: X0 + Distance·cos(Angle + Rotation), Y0 + Distance·sin(Angle + Rotation).
    double GetX() const;
    double GetY() const;
};
