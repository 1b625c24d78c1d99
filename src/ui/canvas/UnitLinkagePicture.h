// The explanatory picture of the four-bar linkage ABCD: A at the origin of the x and y axes, the crank
// AB, the coupler BC, the rocker DC and the frame AD, with the labels each window chooses to show.
#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

// Which labels the picture carries; the joints and links are always drawn.
struct TLinkageLabels
{
    bool Axes = true;   // the x and y axes through A, with their names
    bool Points = true; // A, B, C, D
    bool Omega = true;  // the crank's turning arrow ω
    bool L1 = false;
    bool L2 = true;
    bool L3 = true;
    bool L4 = true;
    bool Phi1 = true; // at A, from the x axis to AB
    bool Phi2 = true; // at B, from the horizontal to BC
    bool Phi3 = true; // at D, from the horizontal to DC
    bool Phi4 = true; // at A, from the x axis to AD
    // The frame AD along the x axis (φ4 = 0), for a window that computes with that frame; otherwise it
    // rises, so that φ4 can be marked.
    bool FrameAlongX = false;
};

// Draws the picture scaled to fit Box, centred in it, in black on whatever is underneath.
void DrawLinkagePicture(QPainter& Painter, const QRectF& Box, const TLinkageLabels& Labels);

// A fixed picture box showing the diagram on a white ground.
class TLinkagePicture : public QWidget
{
  public:
    explicit TLinkagePicture(const TLinkageLabels& Labels = {}, QWidget* Parent = nullptr);
    TLinkageLabels FLabels;

  protected:
    void paintEvent(QPaintEvent* Event) override;
};
