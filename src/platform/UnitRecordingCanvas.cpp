// The recording canvas: every primitive kept with the pen and brush it was drawn with.
#include "platform/UnitRecordingCanvas.h"

#include <numeric>
#include <utility>

void TRecordingCanvas::Clear()
{
    FRecords.clear();
    FCounts.fill(0);
}

long long TRecordingCanvas::TotalCount() const
{
    return std::accumulate(FCounts.begin(), FCounts.end(), 0LL);
}

std::vector<TCanvasRecord> TRecordingCanvas::OfKind(TCanvasOp Kind) const
{
    std::vector<TCanvasRecord> Result;
    for (const TCanvasRecord& R : FRecords)
        if (R.Kind == Kind)
            Result.push_back(R);
    return Result;
}

void TRecordingCanvas::Record(TCanvasOp Kind, std::initializer_list<int> Coords, const std::string& Text)
{
    ++FCounts[static_cast<int>(Kind)];
    if (FCountOnly)
        return;
    TCanvasRecord R;
    R.Kind = Kind;
    R.Coords = Coords;
    R.Text = Text;
    R.PenColor = Pen.Color;
    R.PenWidth = Pen.Width;
    R.PenStyle = Pen.Style;
    R.BrushColor = Brush.Color;
    R.FontColor = Font.Color;
    FRecords.push_back(std::move(R));
}

void TRecordingCanvas::MoveTo(int X, int Y)
{
    TCanvas::MoveTo(X, Y);
    Record(TCanvasOp::MoveTo, {X, Y});
}

void TRecordingCanvas::LineTo(int X, int Y)
{
    Record(TCanvasOp::LineTo, {PenPos.X, PenPos.Y, X, Y});
    PenPos = {X, Y};
}

void TRecordingCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Record(TCanvasOp::Ellipse, {X1, Y1, X2, Y2});
}

void TRecordingCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    Record(TCanvasOp::Arc, {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TRecordingCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Record(TCanvasOp::Rectangle, {X1, Y1, X2, Y2});
}

void TRecordingCanvas::FillRect(const TRect& R)
{
    Record(TCanvasOp::FillRect, {R.Left, R.Top, R.Right, R.Bottom});
}

void TRecordingCanvas::TextOut(int X, int Y, const std::string& Text)
{
    Record(TCanvasOp::TextOut, {X, Y}, Text);
}

void TRecordingCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    Record(TCanvasOp::TextRect, {R.Left, R.Top, R.Right, R.Bottom, X, Y}, Text);
}

int TRecordingCanvas::TextWidth(const std::string& Text)
{
    // Continuation bytes of a UTF-8 sequence are 10xxxxxx; every other byte starts a code point.
    int CodePoints = 0;
    for (unsigned char C : Text)
        if ((C & 0xC0) != 0x80)
            ++CodePoints;
    return CodePoints * CharWidth;
}

int TRecordingCanvas::TextHeight(const std::string&)
{
    return LineHeight;
}
