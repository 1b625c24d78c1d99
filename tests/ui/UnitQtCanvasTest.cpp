// The Qt canvas paints what the model asks, where it asks, keeps one painter per redraw and knows
// which part of the picture a redraw changed.
#include "ui/canvas/UnitQtCanvas.h"
#include "ui/canvas/UnitImageWidget.h"

#include "model/UnitclsAnalyse.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

namespace
{
// An image of a fixed size (in logical pixels) over the Qt canvas, with or without the canvas's
// shortcuts.
class TQtImage : public TImage
{
  public:
    TQtImage(int W, int H, bool Shortcuts, qreal Ratio = 1.0)
        : FBitmap(qRound(W * Ratio), qRound(H * Ratio), QImage::Format_RGB32), FCanvas(&FBitmap), FW(W), FH(H)
    {
        FBitmap.setDevicePixelRatio(Ratio);
        FBitmap.fill(Qt::white);
        FCanvas.FShortcuts = Shortcuts;
    }
    int Width() const override { return FW; }
    int Height() const override { return FH; }
    TCanvas& Canvas() override { return FCanvas; }
    QImage FBitmap;
    TQtCanvas FCanvas;
    int FW, FH;
};

// The first pixel where two images differ, or nothing.
std::string FirstDifference(const QImage& A, const QImage& B)
{
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            if (A.pixel(X, Y) != B.pixel(X, Y))
                return "pixel " + std::to_string(X) + "," + std::to_string(Y);
    return {};
}

// Paints the same drawing with the shortcuts on and off and tells where the two differ first.
std::string FirstDifference(int W, int H, const std::function<void(TQtImage&)>& Draw, qreal Ratio = 1.0)
{
    TQtImage Fast(W, H, true, Ratio), Plain(W, H, false, Ratio);
    Draw(Fast);
    Fast.FCanvas.End();
    Draw(Plain);
    Plain.FCanvas.End();
    return FirstDifference(Fast.FBitmap, Plain.FBitmap);
}

// The default linkage on the image, built as the program builds it.
void BuildLinkage(TclsAnalyse& M, TQtImage& Img)
{
    M.SetImage(&Img);
    M.FAppPath = QCoreApplication::applicationDirPath().toStdString() + "/";
    M.BuildMechanism(Img.Width() / 2.0, Img.Height() / 2.0);
}

// A pixel that changed between two images and lies outside the damage, or nothing.
std::string ChangeOutside(const QImage& Before, const QImage& After, const QRect& Damage)
{
    for (int Y = 0; Y < After.height(); ++Y)
        for (int X = 0; X < After.width(); ++X)
            if (Before.pixel(X, Y) != After.pixel(X, Y) && !Damage.contains(X, Y))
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
    auto DarkNear = [&](int X, int Y)
    {
        for (int D = -1; D <= 1; ++D)
            for (int E = -1; E <= 1; ++E)
                if (Img.pixelColor(X + D, Y + E).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(DarkNear(30, 10));
    EXPECT_FALSE(DarkNear(30, 48));
}

// Lines written straight into the image, lines outside it dropped, and joints, arcs and short wide
// strokes drawn from kept pictures give the very pixels the painter itself would give.
TEST(QtCanvas, ShortcutsPaintWhatThePainterPaints)
{
    EXPECT_EQ(FirstDifference(1280, 720,
                              [](TQtImage& Img)
                              {
                                  TclsAnalyse M;
                                  BuildLinkage(M, Img);
                                  M.UpdateAndDraw();
                                  M.ZoomIn();
                                  M.UpdateAndDraw();
                              }),
              "");
    // On high-density screens the grid's fill and lines and the rulers take their device pixels from
    // the same arithmetic as the painter's.
    for (const qreal Ratio : {2.0, 1.25})
        EXPECT_EQ(FirstDifference(
                      641, 361,
                      [](TQtImage& Img)
                      {
                          TclsAnalyse M;
                          BuildLinkage(M, Img);
                          M.UpdateAndDraw();
                      },
                      Ratio),
                  "")
            << Ratio;

    // Seeded random lines, strokes, ellipses and arcs: every pen, on and far off the image, the same
    // joints again.
    EXPECT_EQ(
        FirstDifference(
            300, 200,
            [](TQtImage& Img)
            {
                std::mt19937 Rng(20261216);
                auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
                TCanvas& C = Img.Canvas();
                for (int I = 0; I < 3000; ++I)
                {
                    // Now and then a fill, of the whole image (the grid's pass) or
                    // of a part, and a label.
                    if (Pick(0, 40) == 0)
                    {
                        C.Brush.Color = RGB(Pick(0, 255), 255, 0);
                        Pick(0, 1)
                            ? C.FillRect({0, 0, 300 + Pick(0, 50), 200 + Pick(0, 50)})
                            : C.FillRect({Pick(-50, 300), Pick(-50, 200), Pick(-50, 300), Pick(-50, 200)});
                    }
                    if (Pick(0, 60) == 0)
                        C.TextOut(Pick(-30, 300), Pick(-20, 200), std::to_string(Pick(0, 999)));
                    C.Pen.Color = RGB(Pick(0, 255), 0, Pick(0, 3) * 80);
                    C.Pen.Width = Pick(0, 4);
                    C.Pen.Style = Pick(0, 5) == 0 ? psDot : psSolid;
                    C.Brush.Color = RGB(0, Pick(0, 3) * 80, 255);
                    const int X = Pick(-400, 700), Y = Pick(-400, 600);
                    switch (Pick(0, 5))
                    {
                    case 0: // along an edge of the image
                        C.MoveTo(X, Y);
                        Pick(0, 1) ? C.LineTo(X, Pick(-400, 600)) : C.LineTo(Pick(-400, 700), Y);
                        break;
                    case 1:
                        C.MoveTo(X, Y);
                        C.LineTo(Pick(-400, 700), Pick(-400, 600));
                        break;
                    case 2: // a short stroke, such as a fixed pivot's stand, and the same elsewhere
                    {
                        const int DX = Pick(-40, 40), DY = Pick(-40, 40);
                        for (const int Shift : {0, Pick(-60, 60)})
                            C.Line(X / 3 + Shift, Y / 3 - Shift, X / 3 + Shift + DX, Y / 3 - Shift + DY);
                        break;
                    }
                    case 3: // an arc between two radials of its box, and the same elsewhere
                    {
                        const int W = Pick(2, 60), H = Pick(2, 60), X3 = Pick(-20, 80), Y3 = Pick(-20, 80),
                                  X4 = Pick(-20, 80), Y4 = Pick(-20, 80);
                        for (const int Shift : {0, Pick(-60, 60)})
                        {
                            const int L = X / 3 + Shift, T = Y / 3 + Shift / 2;
                            C.Arc(L, T, L + W, T + H, L + X3, T + Y3, L + X4, T + Y4);
                        }
                        break;
                    }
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

// A fill that reaches every edge is written with the grid lines after it in one pass; one a pixel
// short of an edge, or beginning a pixel inside, is not. Labels across the edges are cut as the
// painter cuts them.
TEST(QtCanvas, FillsAndLabelsAtTheEdgesPaintWhatThePainterPaints)
{
    struct TCase
    {
        TRect Fill;
        qreal Ratio;
    };
    for (const TCase& Case : {TCase{{0, 0, 120, 80}, 1}, TCase{{-3, -3, 125, 85}, 1},
                              TCase{{0, 0, 119, 80}, 1}, TCase{{0, 0, 120, 79}, 1}, TCase{{1, 0, 120, 80}, 1},
                              TCase{{0, 1, 120, 80}, 1}, TCase{{120, 80, 0, 0}, 1}, TCase{{0, 0, 120, 80}, 2},
                              TCase{{0, 0, 119, 80}, 2}, TCase{{0, 1, 120, 80}, 2}})
        EXPECT_EQ(FirstDifference(
                      120, 80,
                      [&](TQtImage& Img)
                      {
                          TCanvas& C = Img.Canvas();
                          C.Brush.Color = RGB(250, 250, 240);
                          C.FillRect(Case.Fill);
                          C.Pen.Color = RGB(200, 200, 200);
                          for (int X = 15; X <= 120; X += 30)
                              C.Line(X, 0, X, 80);
                          for (int Y = 75; Y >= 0; Y -= 20)
                              C.Line(0, Y, 120, Y);
                          C.Line(5, 0, 5, 10); // a ruler's tick
                          C.Brush.Color = RGB(255, 255, 255);
                          for (const auto& [X, Y] :
                               {std::pair{-7, -5}, std::pair{100, 70}, std::pair{-9, 40}, std::pair{50, -6},
                                std::pair{110, 20}, std::pair{40, 75}})
                              C.TextOut(X, Y, "1000");
                      },
                      Case.Ratio),
                  "")
            << Case.Fill.Left << "," << Case.Fill.Top << "," << Case.Fill.Right << "," << Case.Fill.Bottom
            << " at " << Case.Ratio;
}

// Every primitive drawn over the grid's one-pass rows, alone, shows over them as the painter would show
// it, at one and at two device pixels a pixel.
TEST(QtCanvas, PrimitivesOverTheGridPaintWhatThePainterPaints)
{
    const std::function<void(TCanvas&)> Cases[] = {
        [](TCanvas& C)
        {
            C.Pen.Width = 3;
            C.Line(10, 33, 90, 33);
        },
        [](TCanvas& C)
        {
            C.Pen.Width = 4;
            C.Line(37, 20, 37, 60);
        },
        [](TCanvas& C) { C.Line(47, 5, 47, 70); },  // a tall column
        [](TCanvas& C) { C.Line(53, 30, 53, 38); }, // a tick
        [](TCanvas& C) { C.Line(10, 70, 110, 12); },
        [](TCanvas& C)
        {
            C.Pen.Style = psDot;
            C.Line(10, 41, 110, 41);
        },
        [](TCanvas& C) {
            C.FillRect({30, 30, 70, 50});
        },
        [](TCanvas& C)
        {
            C.Pen.Width = 2;
            C.Rectangle(20, 25, 60, 55);
        },
        [](TCanvas& C)
        {
            C.Ellipse(40, 30, 56, 46);
            C.Ellipse(70, 50, 86, 66); // the second from its picture
        },
        [](TCanvas& C)
        {
            C.Pen.Width = 2;
            C.Arc(40, 30, 60, 50, 60, 40, 40, 40);
            C.Arc(70, 10, 90, 30, 90, 20, 70, 20);
        },
        [](TCanvas& C)
        {
            C.Pen.Width = 3;
            C.Line(20, 60, 35, 44);
            C.Line(70, 30, 85, 14);
        },
        [](TCanvas& C)
        {
            // Folded outlines, a box one pixel wide or tall: a wide pen's joins stick out of them.
            C.Pen.Width = 4;
            for (const int Shift : {0, 40})
            {
                C.Ellipse(30 + Shift, 20, 31 + Shift, 50);
                C.Arc(20 + Shift, 60, 45 + Shift, 61, 20 + Shift, 60, 45 + Shift, 60);
            }
        },
        [](TCanvas& C) { C.TextOut(44, 37, "250"); },
        [](TCanvas& C) {
            C.TextRect({30, 30, 80, 48}, 32, 31, "250");
        },
    };
    for (const qreal Ratio : {1.0, 2.0})
    {
        int Index = 0;
        for (const auto& Draw : Cases)
        {
            EXPECT_EQ(FirstDifference(
                          120, 80,
                          [&](TQtImage& Img)
                          {
                              TCanvas& C = Img.Canvas();
                              C.FillRect({0, 0, 120, 80});
                              C.Pen.Color = RGB(200, 200, 200);
                              for (int X = 0; X <= 120; X += 25)
                                  C.Line(X, 0, X, 80);
                              for (int Y = 80; Y >= 0; Y -= 25)
                                  C.Line(0, Y, 120, Y);
                              C.Pen.Color = RGB(0, 0, 200);
                              C.Brush.Color = RGB(250, 200, 0);
                              Draw(C);
                          },
                          Ratio),
                      "")
                << Index << " at " << Ratio;
            ++Index;
        }
    }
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

// A redraw that moves the crank changes the pixels only inside the damage it reports, and that damage
// is a small part of the image; a zoom or a resized image damages every pixel that changes.
TEST(QtCanvas, DamageHoldsEveryChangedPixel)
{
    TQtImage Img(800, 500, true);
    Img.FCanvas.FTrackDamage = true;
    TclsAnalyse M;
    BuildLinkage(M, Img);
    Img.FCanvas.End();
    EXPECT_EQ(Img.FCanvas.TakeDamage(), QRect(0, 0, 800, 500)); // the first drawing on the image
    for (int Redraw = 0; Redraw < 2; ++Redraw)
    {
        M.UpdateAndDraw();
        Img.FCanvas.End();
    }
    Img.FCanvas.TakeDamage();
    M.UpdateAndDraw();
    Img.FCanvas.End();
    EXPECT_TRUE(Img.FCanvas.TakeDamage().isEmpty()); // the same picture again

    M.SetRunning(true);
    const auto Step = [&](const std::function<void()>& Change)
    {
        const QImage Before = Img.FBitmap.copy();
        Change();
        M.UpdateAndDraw();
        Img.FCanvas.End();
        const QRect Damage = Img.FCanvas.TakeDamage();
        EXPECT_EQ(ChangeOutside(Before, Img.FBitmap, Damage), "");
        return Damage;
    };
    for (int Tick = 0; Tick < 40; ++Tick)
    {
        const QRect Damage = Step([] {});
        ASSERT_FALSE(Damage.isEmpty()) << Tick;
        EXPECT_LT(Damage.width() * Damage.height(), 800 * 500 / 3) << Tick;
    }
    Step([&] { M.SetCoupler(130, 80, true); });
    Step([&] { M.ZoomIn(); });
    // Two redraws before the damage is taken: it covers both.
    const QImage Before = Img.FBitmap.copy();
    M.UpdateAndDraw();
    Img.FCanvas.End();
    M.UpdateAndDraw();
    Img.FCanvas.End();
    EXPECT_EQ(ChangeOutside(Before, Img.FBitmap, Img.FCanvas.TakeDamage()), "");
}

// Two redraws of one primitive that differ in one thing only: the damage holds what changed.
TEST(QtCanvas, DamageOfOneChangedPrimitive)
{
    const std::function<void(TCanvas&, bool)> Cases[] = {
        [](TCanvas& C, bool B) { C.TextOut(20, 20, B ? "120" : "125"); },
        [](TCanvas& C, bool B)
        {
            C.Font.Size = B ? 9 : 12;
            C.TextOut(20, 20, "50");
        },
        [](TCanvas& C, bool B)
        {
            C.Font.Color = B ? RGB(0, 0, 0) : RGB(255, 0, 0);
            C.TextOut(20, 20, "50");
        },
        [](TCanvas& C, bool B)
        {
            C.Brush.Color = B ? RGB(255, 255, 255) : RGB(0, 255, 0);
            C.TextRect({10, 10, 60, 40}, 12, 12, "50");
        },
        [](TCanvas& C, bool B)
        {
            C.Pen.Color = B ? RGB(0, 0, 0) : RGB(0, 0, 255);
            C.Line(10, 30, 90, 60);
        },
        [](TCanvas& C, bool B)
        {
            C.Pen.Width = B ? 1 : 4;
            C.Line(10, 30, 90, 60);
        },
        [](TCanvas& C, bool B)
        {
            C.Pen.Style = B ? psSolid : psDot;
            C.Line(10, 30, 10, 70);
        },
        [](TCanvas& C, bool B)
        {
            C.Brush.Color = B ? RGB(255, 0, 0) : RGB(0, 255, 0);
            C.Ellipse(30, 30, 50, 50);
        },
        [](TCanvas& C, bool B)
        {
            C.Pen.Width = 6;
            C.Pen.Color = B ? RGB(0, 0, 0) : RGB(0, 0, 255);
            C.Ellipse(40, 20, 41, 50); // folded: the joins stick out twice the pen's width
        },
        [](TCanvas& C, bool B) { C.Arc(20, 20, 70, 70, 70, 45, B ? 20 : 45, B ? 45 : 20); },
        [](TCanvas& C, bool B)
        {
            C.Brush.Color = B ? RGB(255, 0, 0) : RGB(0, 255, 0);
            C.Rectangle(30, 30, 60, 50);
        },
    };
    int Index = 0;
    for (const auto& Draw : Cases)
    {
        TQtImage Img(100, 80, true);
        Img.FCanvas.FTrackDamage = true;
        bool Second = false;
        const auto Redraw = [&]
        {
            TCanvas& C = Img.Canvas();
            C.Pen = TPen();
            C.Font = TFont();
            C.Brush.Color = RGB(255, 255, 255);
            C.FillRect({0, 0, 100, 80});
            Draw(C, Second);
            C.Brush.Color = RGB(255, 255, 255);
            C.FillRect({0, 70, 100, 80}); // the same after it
            Img.FCanvas.End();
        };
        Redraw();
        Img.FCanvas.TakeDamage();
        const QImage Before = Img.FBitmap.copy();
        Second = true;
        Redraw();
        const QRect Damage = Img.FCanvas.TakeDamage();
        EXPECT_NE(Before, Img.FBitmap) << Index; // the case changes something
        EXPECT_EQ(ChangeOutside(Before, Img.FBitmap, Damage), "") << Index;
        ++Index;
    }
}

// Random redraws: a list of primitives of every kind over a grid, one of them changed, added or dropped
// between two redraws. Whatever changes, no changed pixel lies outside the damage, and the picture drawn
// again only where it could change is the one the painter alone draws, at one and two device pixels a
// pixel.
TEST(QtCanvas, DamageOfRandomRedraws)
{
    struct TPrimitive
    {
        int Kind, A, B, C, D, Width;
        TColor Color;
    };
    for (const qreal Ratio : {1.0, 2.0})
    {
        std::mt19937 Rng(20261217);
        auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
        // Mostly small shapes, so that a change leaves most of the picture as it was.
        const auto Random = [&]
        {
            const int A = Pick(-20, 220), B = Pick(-20, 170), Reach = Pick(0, 3) == 0 ? 120 : 25;
            return TPrimitive{Pick(0, 5),
                              A,
                              B,
                              A + Pick(-Reach, Reach),
                              B + Pick(-Reach, Reach),
                              Pick(0, 5),
                              RGB(Pick(0, 3) * 80, Pick(0, 3) * 80, 200)};
        };
        std::vector<TPrimitive> List(60);
        std::generate(List.begin(), List.end(), Random);
        TQtImage Img(200, 150, true, Ratio), Plain(200, 150, false, Ratio);
        Img.FCanvas.FTrackDamage = true;
        const auto Draw = [&](TQtImage& On)
        {
            TCanvas& C = On.Canvas();
            C.Brush.Color = RGB(255, 255, 255);
            C.FillRect({0, 0, 200, 150});
            C.Pen = TPen();
            C.Pen.Color = RGB(200, 200, 200);
            for (int X = 0; X <= 200; X += 30)
                C.Line(X, 0, X, 150);
            for (int Y = 150; Y >= 0; Y -= 30)
                C.Line(0, Y, 200, Y);
            for (const TPrimitive& P : List)
            {
                C.Pen.Color = P.Color;
                C.Pen.Width = P.Width;
                C.Pen.Style = P.Width == 5 ? psDot : psSolid;
                C.Brush.Color = P.Color ^ 0xFFFFFF;
                switch (P.Kind)
                {
                case 0:
                    C.Line(P.A, P.B, P.C, P.D);
                    break;
                case 1:
                    C.Line(P.A, P.B, P.A, P.D);
                    break;
                case 2:
                    C.Ellipse(P.A, P.B, P.A + (P.C - P.A) / 4, P.B + (P.D - P.B) / 4);
                    break;
                case 3:
                    C.Arc(P.A, P.B, P.C, P.D, P.A, P.D, P.C, P.B);
                    break;
                case 4:
                    C.TextOut(P.A, P.B, std::to_string(P.C));
                    break;
                default:
                    C.FillRect({P.A, P.B, P.C, P.D});
                }
            }
            On.FCanvas.End();
        };
        Draw(Img);
        Img.FCanvas.TakeDamage();
        int Partial = 0;
        for (int Round = 0; Round < 150; ++Round)
        {
            const QImage Before = Img.FBitmap.copy();
            const auto At = List.begin() + Pick(0, static_cast<int>(List.size()) - 1);
            switch (Pick(0, 5))
            {
            case 0:
                List.insert(At, Random());
                break;
            case 1:
                List.erase(At);
                break;
            case 2:
                break; // the same picture again
            case 3:
                At->Color ^= 0x500000; // the colour alone
                break;
            case 4:
                At->C = Pick(-20, 220); // one number alone: a label's text, an arc's end radial
                break;
            default:
                *At = Random();
            }
            Draw(Img);
            const QRect Damage = Img.FCanvas.TakeDamage(); // in device pixels below
            const int R = static_cast<int>(Ratio);
            EXPECT_EQ(ChangeOutside(Before, Img.FBitmap, QRect(Damage.topLeft() * R, Damage.size() * R)), "")
                << Round << " at " << Ratio;
            Draw(Plain);
            ASSERT_EQ(FirstDifference(Img.FBitmap, Plain.FBitmap), "") << Round << " at " << Ratio;
            const QRect Redrawn = Img.FCanvas.LastRedrawn();
            Partial += Redrawn.width() * Redrawn.height() < 200 * 150 ? 1 : 0;
        }
        // Most rounds drew part of the image only.
        EXPECT_GT(Partial, 75) << Ratio;
    }
}

// Animation ticks redraw only where the linkage moved, and each tick's picture is the very picture the
// painter alone draws for the same frame, with the coupler shown and not, at every pixel ratio. A zoom,
// a pan, pixels changed by someone else or another image bring back the whole redraw.
TEST(QtCanvas, TickRedrawsOnlyWhereTheLinkageMoved)
{
    for (const qreal Ratio : {1.0, 2.0, 1.25})
        for (const bool Coupler : {false, true})
        {
            const int W = 480, H = 300;
            TQtImage Fast(W, H, true, Ratio), Plain(W, H, false, Ratio);
            TclsAnalyse MFast, MPlain;
            for (auto [M, Img] : {std::pair{&MFast, &Fast}, std::pair{&MPlain, &Plain}})
            {
                BuildLinkage(*M, *Img);
                M->SetCoupler(130, 80, Coupler);
                M->SetRunning(true);
            }
            const auto Both = [&](const std::function<void(TclsAnalyse&)>& Change)
            {
                Change(MFast);
                Change(MPlain);
                MFast.UpdateAndDraw();
                Fast.FCanvas.End();
                MPlain.UpdateAndDraw();
                Plain.FCanvas.End();
                return FirstDifference(Fast.FBitmap, Plain.FBitmap);
            };
            const auto Redrawn = [&] { return Fast.FCanvas.LastRedrawn(); };
            const QString Case = QString("ratio %1, coupler %2").arg(Ratio).arg(Coupler);
            const auto Tick = [](TclsAnalyse&) {};
            ASSERT_EQ(Both(Tick), "") << Case.toStdString();
            EXPECT_EQ(Redrawn(), QRect(0, 0, W, H)) << Case.toStdString();
            for (int I = 0; I < 12; ++I)
            {
                ASSERT_EQ(Both(Tick), "") << Case.toStdString() << ", tick " << I;
                // At a fractional ratio the painter's own rounding decides every pixel: all is redrawn.
                // The first tick follows a redraw that held the building's drawings too (one painter
                // for both), and may redraw all.
                if (Ratio == 1.25)
                    EXPECT_EQ(Redrawn(), QRect(0, 0, W, H));
                else if (I > 0)
                {
                    EXPECT_FALSE(Redrawn().isEmpty());
                    EXPECT_LT(Redrawn().width() * Redrawn().height(), W * H / 3)
                        << Case.toStdString() << ", tick " << I;
                }
            }
            EXPECT_EQ(Both([](TclsAnalyse& M) { M.ZoomIn(); }), "") << Case.toStdString();
            EXPECT_EQ(Redrawn(), QRect(0, 0, W, H)) << Case.toStdString();
            ASSERT_EQ(Both(Tick), "") << Case.toStdString();
            EXPECT_EQ(Both([](TclsAnalyse& M) { M.Pan(100, 100, 130, 90); }), "") << Case.toStdString();
            EXPECT_EQ(Redrawn(), QRect(0, 0, W, H)) << Case.toStdString();
            ASSERT_EQ(Both(Tick), "") << Case.toStdString();
            for (auto* Img : {&Fast, &Plain})
                Img->FBitmap.fill(Qt::red);
            EXPECT_EQ(Both(Tick), "") << Case.toStdString() << ", after someone else's fill";
            EXPECT_EQ(Redrawn(), QRect(0, 0, W, H)) << Case.toStdString();
            for (auto* Img : {&Fast, &Plain})
                Img->FCanvas.SetTarget(&Img->FBitmap);
            EXPECT_EQ(Both(Tick), "") << Case.toStdString() << ", after the target was set again";
            EXPECT_EQ(Redrawn(), QRect(0, 0, W, H)) << Case.toStdString();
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

// An animation tick repaints only the part of the window where the linkage moved.
TEST(ImageWidget, RepaintsOnlyWhatARedrawChanged)
{
    class TPaints : public QObject
    {
      public:
        QRegion FPainted;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint)
                FPainted += static_cast<QPaintEvent*>(Event)->region();
            return false;
        }
    } Paints;
    TImageWidget W;
    W.resize(700, 450);
    W.show();
    W.installEventFilter(&Paints);
    TclsAnalyse M;
    M.SetImage(&W);
    M.FAppPath = QCoreApplication::applicationDirPath().toStdString() + "/";
    M.BuildMechanism(350, 225);
    M.SetRunning(true);
    for (int Redraw = 0; Redraw < 2; ++Redraw)
    {
        M.UpdateAndDraw();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    for (int Tick = 0; Tick < 5; ++Tick)
    {
        const QImage Before = W.Bitmap().copy();
        Paints.FPainted = QRegion();
        M.UpdateAndDraw();
        // One round of the event loop ends the redraw and asks for the paint, the next paints.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QRect Painted = Paints.FPainted.boundingRect();
        ASSERT_FALSE(Painted.isEmpty()) << Tick;
        EXPECT_LT(Painted.width() * Painted.height(), 700 * 450 / 3) << Tick;
        EXPECT_EQ(ChangeOutside(Before, W.Bitmap(), Painted), "") << Tick;
    }
}
