// The Qt canvas paints what the model asks, where it asks, and keeps one painter per redraw.
#include "ui/UnitImageWidget.h"
#include "ui/UnitQtCanvas.h"

#include <gtest/gtest.h>

TEST(QtCanvas, PrimitivesLandOnTheirPixels)
{
    QImage Img(100, 80, QImage::Format_RGB32);
    Img.fill(Qt::white);
    TQtCanvas C(&Img);
    int Begins = 0;
    C.OnBeginPaint = [&] { ++Begins; };
    C.Brush.Color = RGB(0, 0, 255);
    C.FillRect({10, 10, 20, 20});
    C.Pen.Color = RGB(255, 0, 0);
    C.MoveTo(0, 50);
    C.LineTo(99, 50);
    C.Pen.Style = psDot;
    C.MoveTo(60, 0);
    C.LineTo(60, 79);
    C.End();
    EXPECT_EQ(Begins, 1);
    EXPECT_EQ(Img.pixelColor(15, 15), QColor(0, 0, 255));
    EXPECT_EQ(Img.pixelColor(20, 20), QColor(255, 255, 255)); // right and bottom edges excluded
    EXPECT_EQ(Img.pixelColor(40, 50), QColor(255, 0, 0));
    // A dotted line leaves gaps.
    int Red = 0;
    for (int Y = 0; Y < 79; ++Y)
        Red += Img.pixelColor(60, Y) == QColor(255, 0, 0) ? 1 : 0;
    EXPECT_GT(Red, 10);
    EXPECT_LT(Red, 70);
}

TEST(QtCanvas, ArcWithCoincidingRadialsIsAWholeCircle)
{
    QImage Img(60, 60, QImage::Format_RGB32);
    Img.fill(Qt::white);
    TQtCanvas C(&Img);
    C.Pen.Color = RGB(0, 0, 0);
    C.Arc(10, 10, 50, 50, 50, 30, 50, 30);
    C.End();
    for (QPoint P : {QPoint(30, 10), QPoint(30, 48), QPoint(10, 30), QPoint(48, 30)})
    {
        bool Dark = false;
        for (int D = -1; D <= 1 && !Dark; ++D)
            for (int E = -1; E <= 1 && !Dark; ++E)
                Dark = Img.pixelColor(P.x() + D, P.y() + E).lightness() < 128;
        EXPECT_TRUE(Dark) << P.x() << "," << P.y();
    }
}

TEST(QtCanvas, HalfArcGoesCounterClockwiseOnScreen)
{
    QImage Img(60, 60, QImage::Format_RGB32);
    Img.fill(Qt::white);
    TQtCanvas C(&Img);
    // From the right-hand radial to the left-hand one, counter-clockwise: the upper half.
    C.Arc(10, 10, 50, 50, 50, 30, 10, 30);
    C.End();
    auto DarkNear = [&](int X, int Y) {
        for (int D = -1; D <= 1; ++D)
            for (int E = -1; E <= 1; ++E)
                if (Img.pixelColor(X + D, Y + E).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(DarkNear(30, 10));
    EXPECT_FALSE(DarkNear(30, 48));
}

TEST(ImageWidget, BitmapFollowsTheWidgetSize)
{
    TImageWidget W;
    W.resize(321, 123);
    W.show();
    EXPECT_EQ(W.Width(), 321);
    EXPECT_EQ(W.Height(), 123);
    EXPECT_EQ(W.Bitmap().deviceIndependentSize().toSize(), QSize(321, 123));
}
