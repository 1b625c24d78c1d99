// A canvas and image that remember what was drawn instead of painting pixels: tests read the primitives
// back with their coordinates and pens, and benchmarks count them.
#pragma once

#include "platform/UnitCanvas.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

enum class TCanvasOp
{
    MoveTo,
    LineTo,
    Ellipse,
    Arc,
    Rectangle,
    FillRect,
    TextOut,
    TextRect
};
constexpr int CanvasOpCount = 8;

// One primitive as it was called. Coords holds its integer arguments in order: MoveTo X, Y; LineTo the
// start (the pen position) and then the end, X1, Y1, X2, Y2; Ellipse, Rectangle and FillRect the box;
// Arc its eight arguments; TextOut X, Y; TextRect the box and then X, Y.
struct TCanvasRecord
{
    TCanvasOp Kind = TCanvasOp::MoveTo;
    std::vector<int> Coords;
    std::string Text;
    TColor PenColor = 0;
    int PenWidth = 0;
    TPenStyle PenStyle = psSolid;
    TColor BrushColor = 0;
    TColor FontColor = 0;
};

// Text metrics are fixed so that layouts are predictable: CharWidth pixels per UTF-8 code point and
// LineHeight pixels per text.
class TRecordingCanvas : public TCanvas
{
  public:
    static constexpr int CharWidth = 8;
    static constexpr int LineHeight = 16;

    // When set, primitives are only counted and FRecords stays empty.
    bool FCountOnly = false;
    std::vector<TCanvasRecord> FRecords;
    std::array<long long, CanvasOpCount> FCounts{};

    // Forgets the records and the counts; the pen, brush and font stay.
    void Clear();
    long long Count(TCanvasOp Kind) const { return FCounts[static_cast<int>(Kind)]; }
    long long TotalCount() const;
    std::vector<TCanvasRecord> OfKind(TCanvasOp Kind) const;

    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& R) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    void TextRect(const TRect& R, int X, int Y, const std::string& Text) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;

  private:
    void Record(TCanvasOp Kind, std::initializer_list<int> Coords, const std::string& Text = std::string());
};

// An image of a fixed size over a recording canvas.
class TRecordingImage : public TImage
{
  public:
    TRecordingImage(int Width, int Height) : FWidth(Width), FHeight(Height) {}
    int FWidth;
    int FHeight;
    TRecordingCanvas FCanvas;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    TCanvas& Canvas() override { return FCanvas; }
};
