// Drawn pictures of the toolbar commands and of the program.
#include "ui/app/UnitIcons.h"

#include "ui/canvas/UnitFourBarFigure.h"
#include "ui/canvas/UnitPictureDrawer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <cmath>

namespace
{
// Gives the name that CommandIcon asks the desktop theme for. The drawn picture from
// OwnCommandIcon is the fallback for every command.
const char* ThemeName(TCommandPicture P)
{
    switch (P)
    {
    case TCommandPicture::New:
        return "document-new";
    case TCommandPicture::Open:
        return "document-open";
    case TCommandPicture::Save:
        return "document-save";
    case TCommandPicture::Print:
        return "document-print";
    case TCommandPicture::Pan:
        return "transform-move";
    case TCommandPicture::ZoomIn:
        return "zoom-in";
    case TCommandPicture::ZoomOut:
        return "zoom-out";
    case TCommandPicture::FitWindow:
        return "zoom-fit-best";
    case TCommandPicture::Faster:
    case TCommandPicture::Slower:
        // The theme's seek pictures read as "forward" and "rewind"; the drawn gauges say speed.
        return "";
    case TCommandPicture::BackToStart:
        return "media-skip-backward";
    case TCommandPicture::Run:
        return "media-playback-start";
    case TCommandPicture::Pause:
        return "media-playback-pause";
    case TCommandPicture::Table:
        return "x-office-spreadsheet";
    case TCommandPicture::Curves:
        return "office-chart-line";
    case TCommandPicture::Property:
        return "document-properties";
    case TCommandPicture::Help:
        return "help-contents";
    case TCommandPicture::About:
        return "help-about";
    }
    // Every enumerator returns inside the switch, so this line is reached only by a value outside
    // the enum, such as a cast integer. It also gives the function a return on every path.
    return "";
}

// Outline and highlight colours shared by the drawn pictures. Accent also colours the middle bar
// of the fit-to-window linkage and the plus and minus signs of the gauges.
const QColor Ink(40, 60, 110);
const QColor Accent(30, 140, 60);

// fillPath takes its colour as an argument and ignores the painter's pen and brush, so callers
// need not reset them first. The triangle has no outline.
void Triangle(QPainter& P, QPointF A, QPointF B, QPointF C, const QColor& Fill)
{
    QPainterPath Path(A);
    Path.lineTo(B);
    Path.lineTo(C);
    Path.closeSubpath();
    P.fillPath(Path, Fill);
}

// The lens spans 3 to 16, so its centre is (9.5, 9.5). Both bars run from the centre minus 3 to
// the centre plus 3, so the minus and the plus are centred in the lens. The handle continues the
// diagonal from (15, 15) to the corner.
void Magnifier(QPainter& P, bool Plus)
{
    P.setPen(QPen(Ink, 2));
    P.setBrush(QColor(230, 240, 255));
    P.drawEllipse(QRectF(3, 3, 13, 13));
    P.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(15, 15), QPointF(21, 21));
    P.setPen(QPen(Accent, 2));
    P.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (Plus)
        P.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

// Fit to window: the frame's four corners around a small linkage that fills it.
void FitFrame(QPainter& P)
{
    P.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::SquareCap));
    const double Lo = 2.5, Hi = 21.5, Arm = 6;
    for (double X : {Lo, Hi})
        for (double Y : {Lo, Hi})
        {
            // SX and SY point each corner's arms inward. For example, corner (21.5, 2.5) gets SX =
            // -1 and SY = 1, so its arms run to (15.5, 2.5) and (21.5, 8.5).
            const double SX = X == Lo ? 1 : -1, SY = Y == Lo ? 1 : -1;
            P.drawLine(QPointF(X, Y), QPointF(X + SX * Arm, Y));
            P.drawLine(QPointF(X, Y), QPointF(X, Y + SY * Arm));
        }
    // A at (6.5, 7) with y up, B at (8.5, 16), C at (16, 17.5), D at (17.5, 7).
    const TFourBarFigure Figure({.L1 = 9.2195, .L2 = 7.6485, .L3 = 10.6066, .L4 = 11, .Phi4 = 0}, 77.4712,
                                {6.5, 7});
    // The figure's numbers follow from the points in the comment above. AB is √(2² + 9²) = 9.2195
    // at atan2(9, 2) = 77.47°, BC is √(7.5² + 1.5²) = 7.6485, and AD is 17.5 − 6.5 = 11 with Phi4
    // 0, which keeps the frame level.
    TFigureLook Look;
    Look.Frame = QPen(QColor(120, 120, 120), 1.5);
    const QColor Bars[3] = {QColor(210, 50, 40), Accent, QColor(40, 60, 200)};
    for (std::size_t I = 0; I < 3; ++I)
        Look.Bars[I] = QPen(Bars[I], 2, Qt::SolidLine, Qt::RoundCap);
    Look.Joints = false;
    // The drawer covers x and y from 0 to 24 on the 24-unit square, so the point coordinates above
    // land directly in the picture.
    TPictureDrawer W(P, QRectF(0, 0, 24, 24), {0, 24, 0, 24}, 6);
    Figure.Draw(W, Look);
}

// A speed gauge: a dial with its needle near the high end and a plus sign for faster, near the low end
// with a minus sign for slower.
void Gauge(QPainter& P, bool Faster)
{
    const QPointF Hub(12, 14);
    const double Radius = 9.5;
    P.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
    P.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // dial therefore runs from −20° to 200°, a span of 220°, with its opening at the bottom.
    P.drawArc(QRectF(Hub.x() - Radius, Hub.y() - Radius, 2 * Radius, 2 * Radius), -20 * 16, 220 * 16);
    // The dial's marks at its two ends and its middle.
    for (double Deg : {200.0, 90.0, -20.0})
    {
        const double R = qDegreesToRadians(Deg);
        // The sine is negated because the painter's y grows downward while the angles are measured
        // counter-clockwise.
        const QPointF Dir(std::cos(R), -std::sin(R));
        P.drawLine(Hub + Dir * (Radius - 3), Hub + Dir * Radius);
    }
    // The needle sits at 25° for faster, just inside the dial's right end at −20°. For slower it
    // sits at 155°, just inside the left end at 200°.
    const double Needle = qDegreesToRadians(Faster ? 25.0 : 155.0);
    P.setPen(QPen(QColor(200, 60, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(Hub, Hub + QPointF(std::cos(Needle), -std::sin(Needle)) * (Radius - 1.5));
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    P.drawEllipse(Hub, 2, 2);
    // The sign below the hub.
    P.setPen(QPen(Accent, 2.2, Qt::SolidLine, Qt::FlatCap));
    // The minus bar spans x 9 to 15 at y 20.5. The plus adds a vertical bar from y 17.5 to 23.5,
    // which crosses it at its midpoint (12, 20.5).
    P.drawLine(QPointF(9, 20.5), QPointF(15, 20.5));
    if (Faster)
        P.drawLine(QPointF(12, 17.5), QPointF(12, 23.5));
}

void Draw(QPainter& P, TCommandPicture Picture)
{
    P.setRenderHint(QPainter::Antialiasing);
    switch (Picture)
    {
    case TCommandPicture::New:
        P.setPen(QPen(Ink, 1.5));
        P.setBrush(Qt::white);
        // The page's top right corner is cut from (15, 2) to (19, 6). The two lines that follow
        // draw the fold inside that cut.
        P.drawPolygon(QPolygonF({{5, 2}, {15, 2}, {19, 6}, {19, 22}, {5, 22}}));
        P.drawLine(QPointF(15, 2), QPointF(15, 6));
        P.drawLine(QPointF(15, 6), QPointF(19, 6));
        break;
    case TCommandPicture::Open:
        P.setPen(QPen(Ink, 1.5));
        P.setBrush(QColor(250, 210, 110));
        P.drawPolygon(QPolygonF({{2, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 20}, {2, 20}}));
        P.setBrush(QColor(255, 230, 150));
        // The open front flap is drawn after the folder's back, so it covers the back's lower
        // part.
        P.drawPolygon(QPolygonF({{2, 20}, {6, 11}, {23, 11}, {20, 20}}));
        break;
    case TCommandPicture::Save:
        P.setPen(QPen(Ink, 1.5));
        P.setBrush(QColor(90, 120, 190));
        P.drawRect(QRectF(3, 3, 18, 18));
        P.setBrush(Qt::white);
        // The shutter at the top and the label at the bottom are painted white over the blue body.
        P.drawRect(QRectF(7, 3, 10, 7));
        P.drawRect(QRectF(6, 14, 12, 7));
        break;
    case TCommandPicture::Print:
        P.setPen(QPen(Ink, 1.5));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(7, 2, 10, 7));
        P.setBrush(QColor(170, 170, 180));
        P.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
        P.setBrush(Qt::white);
        // The sheet coming out is drawn last, so it lies over the printer's body.
        P.drawRect(QRectF(7, 15, 10, 7));
        break;
    case TCommandPicture::Pan:
    {
        P.setPen(QPen(Ink, 2));
        P.drawLine(QPointF(12, 3), QPointF(12, 21));
        P.drawLine(QPointF(3, 12), QPointF(21, 12));
        // Each arrow tip is 2 units beyond its line's end, at 1 or 23 against the lines' 3 and 21.
        // The tips therefore reach the picture's edges.
        Triangle(P, {12, 1}, {8, 6}, {16, 6}, Ink);
        Triangle(P, {12, 23}, {8, 18}, {16, 18}, Ink);
        Triangle(P, {1, 12}, {6, 8}, {6, 16}, Ink);
        Triangle(P, {23, 12}, {18, 8}, {18, 16}, Ink);
        break;
    }
    case TCommandPicture::ZoomIn:
        Magnifier(P, true);
        break;
    case TCommandPicture::ZoomOut:
        Magnifier(P, false);
        break;
    case TCommandPicture::FitWindow:
        FitFrame(P);
        break;
    case TCommandPicture::Faster:
        Gauge(P, true);
        break;
    case TCommandPicture::Slower:
        Gauge(P, false);
        break;
    case TCommandPicture::BackToStart:
        P.fillRect(QRectF(3, 5, 3, 14), Ink);
        Triangle(P, {20, 5}, {7, 12}, {20, 19}, Ink);
        break;
    case TCommandPicture::Run:
        Triangle(P, {6, 3}, {21, 12}, {6, 21}, Accent);
        break;
    case TCommandPicture::Pause:
        P.fillRect(QRectF(6, 4, 4, 16), QColor(200, 60, 40));
        P.fillRect(QRectF(14, 4, 4, 16), QColor(200, 60, 40));
        break;
    case TCommandPicture::Table:
        P.setPen(QPen(Ink, 1.2));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(2.5, 3.5, 19, 17));
        // The header band sits half a unit inside the border, so the border's outline stays
        // visible around it. Three row lines and two column lines give four rows and three
        // columns.
        P.fillRect(QRectF(3, 4, 18, 4), QColor(190, 210, 240));
        for (double Y : {8.0, 12.0, 16.0})
            P.drawLine(QPointF(2.5, Y), QPointF(21.5, Y));
        for (double X : {9.0, 15.0})
            P.drawLine(QPointF(X, 3.5), QPointF(X, 20.5));
        break;
    case TCommandPicture::Curves:
    {
        P.setPen(QPen(Ink, 1.2));
        P.drawLine(QPointF(3, 2), QPointF(3, 21));
        P.drawLine(QPointF(3, 12), QPointF(22, 12));
        QPainterPath Wave(QPointF(3, 12));
        // The two curves meet on the axis at x 12.5 and end on it at 22. Their control points at y
        // 0 and 24 bend them above and then below the axis, like one period of a wave.
        Wave.cubicTo(QPointF(7, 0), QPointF(10, 0), QPointF(12.5, 12));
        Wave.cubicTo(QPointF(15, 24), QPointF(18, 24), QPointF(22, 12));
        P.setPen(QPen(QColor(220, 40, 40), 2));
        P.setBrush(Qt::NoBrush);
        P.drawPath(Wave);
        break;
    }
    case TCommandPicture::Property:
        P.setPen(QPen(Ink, 1.2));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3.5, 2.5, 17, 19));
        for (double Y : {7.0, 11.5, 16.0})
        {
            // Each square spans Y − 1 to Y + 2, so its middle at Y + 0.5 lines up with the text
            // line beside it.
            P.fillRect(QRectF(6, Y - 1, 3, 3), Accent);
            P.drawLine(QPointF(11, Y + 0.5), QPointF(18, Y + 0.5));
        }
        break;
    case TCommandPicture::Help:
    case TCommandPicture::About:
    {
        P.setPen(Qt::NoPen);
        // Help and About share the circle and the white letter. Only the colour and the letter
        // differ.
        P.setBrush(Picture == TCommandPicture::Help ? QColor(40, 110, 200) : QColor(60, 150, 80));
        P.drawEllipse(QRectF(2, 2, 20, 20));
        QFont F = P.font();
        F.setPixelSize(15);
        F.setBold(true);
        P.setFont(F);
        P.setPen(Qt::white);
        P.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, Picture == TCommandPicture::Help ? "?" : "i");
        break;
    }
    }
}
// The program's picture, 64 units square with y up: A at (14, 18), B at (22, 42), C at (46, 50), D at
// (50, 18), the links in the colours of the splash.
TFourBarFigure ProgramIconLinkage()
{
    // AB and BC are both √(8² + 24²) = √640 = 25.2982, with the crank at atan2(24, 8) = 71.565°.
    // CD is √(4² + 32²) = 32.249, and AD is 50 − 14 = 36.
    return TFourBarFigure({.L1 = 25.2982, .L2 = 25.2982, .L3 = 32.249, .L4 = 36, .Phi4 = 0}, 71.5651,
                          {14, 18});
}

TFigureLook ProgramIconLook()
{
    TFigureLook Look;
    // Pens are set for the 64-unit design that ProgramIcon scales down. Unlike the fit-to-window
    // picture, this one shows its joints, with radius 4.
    Look.Frame = QPen(QColor(120, 120, 120), 3);
    const QColor Bars[3] = {QColor(220, 40, 40), QColor(0, 160, 0), QColor(0, 0, 200)};
    for (std::size_t I = 0; I < 3; ++I)
        Look.Bars[I] = QPen(Bars[I], 4, Qt::SolidLine, Qt::RoundCap);
    Look.JointRadius = 4;
    Look.JointPen = QPen(QColor(40, 40, 40), 2);
    return Look;
}
} // namespace

QIcon OwnCommandIcon(TCommandPicture Picture)
{
    QIcon Icon;
    // Each picture is drawn at 24 and 48 device pixels, with device pixel ratios 1 and 2. The
    // drawing code works in 24 logical units both times, and the icon can pick the sharper pixmap
    // on dense screens.
    for (int Scale : {1, 2})
    {
        QPixmap Pix(24 * Scale, 24 * Scale);
        Pix.setDevicePixelRatio(Scale);
        Pix.fill(Qt::transparent);
        QPainter P(&Pix);
        Draw(P, Picture);
        // The painter is ended before the pixmap is handed to the icon, so the icon gets the
        // finished picture.
        P.end();
        Icon.addPixmap(Pix);
    }
    return Icon;
}

QIcon CommandIcon(TCommandPicture Picture)
{
    // Uses the theme's icon where the theme has the name, otherwise this program's own drawing.
    return QIcon::fromTheme(QString::fromLatin1(ThemeName(Picture)), OwnCommandIcon(Picture));
}

QIcon ProgramIcon()
{
    QIcon Icon;
    for (int Size : {16, 32, 48, 64})
    {
        QPixmap Pix(Size, Size);
        Pix.fill(Qt::transparent);
        QPainter P(&Pix);
        P.setRenderHint(QPainter::Antialiasing);
        // Every size is drawn from the same 64-unit design. At 16 pixels the scale is 0.25, so the
        // 2-unit border pen becomes half a pixel wide.
        P.scale(Size / 64.0, Size / 64.0);
        P.setBrush(QColor(245, 248, 255));
        P.setPen(QPen(QColor(40, 60, 110), 2));
        P.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        // The drawer covers x and y from 0 to 64 on the 64-unit square that the scale maps onto
        // the pixmap.
        TPictureDrawer W(P, QRectF(0, 0, 64, 64), {0, 64, 0, 64}, 12);
        ProgramIconLinkage().Draw(W, ProgramIconLook());
        P.end();
        Icon.addPixmap(Pix);
    }
    return Icon;
}
