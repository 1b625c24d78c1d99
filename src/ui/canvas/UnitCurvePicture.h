// The curve window's explanatory picture: the four-bar ABCD in its x–y frame with the angles the curves
// plot, φ1 of the crank turning with ω, φ2 of the coupler and φ3 of the rocker.
#pragma once

#include <QWidget>

class TCurvePicture : public QWidget
{
  public:
    explicit TCurvePicture(QWidget* Parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* Event) override;
};
