// The recording canvas keeps each primitive with the pen and brush of the moment it was drawn.
#include "platform/UnitRecordingCanvas.h"

#include <gtest/gtest.h>

TEST(RGB, PacksRedGreenBlue)
{
    EXPECT_EQ(RGB(25, 20, 220), 25u + 256u * 20u + 65536u * 220u);
    EXPECT_EQ(RGB(256, -1, 511), RGB(0, 255, 255));
    EXPECT_EQ(ColorGreen(RGB(1, 2, 3)), 2);
}

TEST(TRecordingCanvas, RecordsPrimitivesWithTheirPenAndBrush)
{
    TRecordingCanvas C;
    C.MoveTo(1, 2);
    C.Pen.Color = RGB(255, 0, 0);
    C.Pen.Width = 2;
    C.LineTo(3, 4);
    C.Pen.Style = psDot;
    C.Brush.Color = RGB(0, 0, 255);
    C.Ellipse(10, 20, 30, 40);
    C.TextOut(5, 6, "上");

    ASSERT_EQ(C.FRecords.size(), 4u);
    const TCanvasRecord& Line = C.FRecords[1];
    EXPECT_EQ(Line.Kind, TCanvasOp::LineTo);
    EXPECT_EQ(Line.Coords, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Line.PenColor, RGB(255, 0, 0));
    EXPECT_EQ(Line.PenWidth, 2);
    EXPECT_EQ(Line.PenStyle, psSolid);
    EXPECT_EQ(Line.BrushColor, RGB(255, 255, 255));
    const TCanvasRecord& Ellipse = C.FRecords[2];
    EXPECT_EQ(Ellipse.PenStyle, psDot);
    EXPECT_EQ(Ellipse.BrushColor, RGB(0, 0, 255));
    EXPECT_EQ(C.FRecords[3].Text, "上");
    EXPECT_EQ(C.PenPos.X, 3);
    EXPECT_EQ(C.OfKind(TCanvasOp::Ellipse).size(), 1u);
}

TEST(TRecordingCanvas, TextMetricsCountCodePoints)
{
    TRecordingCanvas C;
    EXPECT_EQ(C.TextWidth("0.00"), 32);
    EXPECT_EQ(C.TextWidth("功能提示"), 32);
    EXPECT_EQ(C.TextWidth(""), 0);
    EXPECT_EQ(C.TextHeight("Ag"), 16);
}

TEST(TRecordingCanvas, CountOnlyModeKeepsNoRecordsAndClearForgetsCounts)
{
    TRecordingCanvas C;
    C.FCountOnly = true;
    C.MoveTo(0, 0);
    C.LineTo(1, 1);
    C.LineTo(2, 2);
    C.FillRect({0, 0, 10, 10});
    EXPECT_TRUE(C.FRecords.empty());
    EXPECT_EQ(C.Count(TCanvasOp::LineTo), 2);
    EXPECT_EQ(C.TotalCount(), 4);
    EXPECT_EQ(C.PenPos.X, 2);
    C.Clear();
    EXPECT_EQ(C.TotalCount(), 0);
}
