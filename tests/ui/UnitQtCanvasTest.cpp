// The Qt canvas paints what the model asks, where it asks, and keeps one painter per redraw.
#include "ui/UnitImageWidget.h"
#include "ui/UnitQtCanvas.h"

#include "model/UnitclsAnalyse.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

namespace
{
// An image of a fixed size over the Qt canvas, with or without the canvas's shortcuts.
class TQtImage : public TImage
{
  public:
    TQtImage(int W, int H, bool Shortcuts) : FBitmap(W, H, QImage::Format_RGB32), FCanvas(&FBitmap)
    {
        FBitmap.fill(Qt::white);
        FCanvas.FShortcuts = Shortcuts;
    }
    int Width() const override { return FBitmap.width(); }
    int Height() const override { return FBitmap.height(); }
    TCanvas& Canvas() override { return FCanvas; }
    QImage FBitmap;
    TQtCanvas FCanvas;
};

// Paints the same drawing with the shortcuts on and off and tells where the two differ first.
std::string FirstDifference(int W, int H, const std::function<void(TQtImage&)>& Draw)
{
    TQtImage Fast(W, H, true), Plain(W, H, false);
    Draw(Fast);
    Fast.FCanvas.End();
    Draw(Plain);
    Plain.FCanvas.End();
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            if (Fast.FBitmap.pixel(X, Y) != Plain.FBitmap.pixel(X, Y))
                return "pixel " + std::to_string(X) + "," + std::to_string(Y);
    return {};
}
} // namespace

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

// Lines written straight into the image, lines outside it dropped, and joints drawn from kept pictures
// give the very pixels the painter itself would give.
TEST(QtCanvas, ShortcutsPaintWhatThePainterPaints)
{
    EXPECT_EQ(FirstDifference(1280, 720,
                              [](TQtImage& Img) {
                                  TclsAnalyse M;
                                  M.SetImage(&Img);
                                  M.FAppPath = QCoreApplication::applicationDirPath().toStdString() + "/";
                                  M.BuildMechanism(640, 360);
                                  M.UpdateAndDraw();
                                  M.ZoomIn();
                                  M.UpdateAndDraw();
                              }),
              "");

    // Seeded random lines and ellipses: every pen, on and far off the image, the same joints again.
    EXPECT_EQ(FirstDifference(300, 200,
                              [](TQtImage& Img) {
                                  std::mt19937 Rng(20261216);
                                  auto Pick = [&](int Lo, int Hi) {
                                      return std::uniform_int_distribution<int>(Lo, Hi)(Rng);
                                  };
                                  TCanvas& C = Img.Canvas();
                                  for (int I = 0; I < 3000; ++I)
                                  {
                                      C.Pen.Color = RGB(Pick(0, 255), 0, Pick(0, 3) * 80);
                                      C.Pen.Width = Pick(0, 4);
                                      C.Pen.Style = Pick(0, 5) == 0 ? psDot : psSolid;
                                      C.Brush.Color = RGB(0, Pick(0, 3) * 80, 255);
                                      const int X = Pick(-400, 700), Y = Pick(-400, 600);
                                      switch (Pick(0, 3))
                                      {
                                      case 0: // along an edge of the image
                                          C.MoveTo(X, Y);
                                          Pick(0, 1) ? C.LineTo(X, Pick(-400, 600)) : C.LineTo(Pick(-400, 700), Y);
                                          break;
                                      case 1:
                                          C.MoveTo(X, Y);
                                          C.LineTo(Pick(-400, 700), Pick(-400, 600));
                                          break;
                                      default:
                                      {
                                          const int D = Pick(1, 4) * 4;
                                          C.Ellipse(X / 3, Y / 3, X / 3 + D, Y / 3 + D);
                                      }
                                      }
                                  }
                              }),
              "");
}

// Far-off ends (a link placed beyond the int range is drawn at its ends) on a high-density image too.
TEST(QtCanvas, LinesToTheEndsOfTheIntRangeStopAtTheEdge)
{
    for (qreal Ratio : {1.0, 2.0})
    {
        QImage Img(int(50 * Ratio), int(40 * Ratio), QImage::Format_RGB32);
        Img.setDevicePixelRatio(Ratio);
        Img.fill(Qt::white);
        TQtCanvas C(&Img);
        C.Pen.Color = RGB(255, 0, 0);
        C.MoveTo(10, 20);
        C.LineTo(INT_MAX, 20);
        C.MoveTo(30, INT_MIN);
        C.LineTo(30, INT_MAX);
        C.End();
        EXPECT_EQ(Img.pixelColor(Img.width() - 1, int(20 * Ratio)), QColor(255, 0, 0)) << Ratio;
        EXPECT_EQ(Img.pixelColor(int(30 * Ratio), 0), QColor(255, 0, 0)) << Ratio;
        EXPECT_EQ(Img.pixelColor(int(30 * Ratio), Img.height() - 1), QColor(255, 0, 0)) << Ratio;
        EXPECT_EQ(Img.pixelColor(0, int(20 * Ratio)), QColor(255, 255, 255)) << Ratio;
    }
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
