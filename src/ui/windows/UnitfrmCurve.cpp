// The motion-curve window: its panels and controls, the plot drawn by the mechanism, the readout grid
// and the handlers that redraw plot, readout and cursor line on every action.
#include "ui/windows/UnitfrmCurve.h"

#include "model/UnitclsAnalyse.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitQtText.h"
#include "ui/canvas/UnitCurvePicture.h"
#include "ui/canvas/UnitImageWidget.h"
#include "ui/windows/UnitBoxNumbers.h"
#include "ui/windows/UnitForms.h"
#include "ui/windows/UnitNumberKeys.h"
#include "ui/windows/UnitStringGridView.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace
{
// The mechanism the window works on; not owned.
TclsAnalyse* CurveAnalyse = nullptr;

TclsAnalyse& Analyse()
{
    if (!CurveAnalyse)
        throw EVarnelError("The curve window has no mechanism to plot");
    return *CurveAnalyse;
}

constexpr int FormWidth = 917;
constexpr int FormHeight = 502;
constexpr int PlotPanelWidth = 645;
constexpr int ChoicePanelHeight = 205;
constexpr int EntryPanelHeight = 61;
constexpr int ChoiceBoxWidth = 70;
constexpr int ReadoutColWidth = 93;
constexpr int ReadoutRowHeight = 24;

// The readout opens at 180° where the linkage can be assembled there.
constexpr double StartAngle = 180;

// A plain panel: an optional sunken two-pixel border outside an optional raised one-pixel bevel, the
// children placed inside both.
class TPanel : public QWidget
{
  public:
    TPanel(QWidget* Parent, bool SingleBorder, bool Bevel)
        : QWidget(Parent), FSingle(SingleBorder), FBevel(Bevel)
    {
        const int Inset = Border();
        setContentsMargins(Inset, Inset, Inset, Inset);
    }
    int Border() const { return (FSingle ? 2 : 0) + (FBevel ? 1 : 0); }
    // The area inside border and bevel, in the panel's coordinates.
    QRect Inner() const { return rect().adjusted(Border(), Border(), -Border(), -Border()); }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter P(this);
        QRect R = rect();
        if (FSingle)
        {
            qDrawWinPanel(&P, R, palette(), true);
            R.adjust(2, 2, -2, -2);
        }
        if (FBevel)
            qDrawShadeRect(&P, R, palette(), false, 1);
    }

  private:
    bool FSingle, FBevel;
};

QRect InnerOf(QWidget* Panel)
{
    return static_cast<TPanel*>(Panel)->Inner();
}

// The caption colours of the seven buttons; ω2, α2 and α3 take the window system's named colours, which
// differ from the colours of their curves.
struct TChoice
{
    const char* Caption;
    QColor Color; // invalid: the form's font colour
    int Y;
};
const TChoice Choices[7] = {
    {"全部", QColor(), 24},           {"φ2", QColor(), 50},           {"φ3", QColor(255, 0, 0), 78},
    {"ω2", QColor(0, 128, 0), 104},   {"ω3", QColor(0, 0, 255), 128}, {"α2", QColor(0, 255, 255), 152},
    {"α3", QColor(255, 0, 255), 176},
};
} // namespace

TfrmCurve::TfrmCurve(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // The title is the name of the command that opens the window.
    setWindowTitle(QStringLiteral("运动图线"));
    SetFormFont(this);
    BuildControls();
    FormCreate();
}

TfrmCurve::~TfrmCurve()
{
    // The grid view and the edit box outlive this part of the window; their last events must not reach
    // handlers of a window half gone.
    StringGrid1->removeEventFilter(this);
    Edit1->removeEventFilter(this);
    FGrid.OnChange = nullptr;
}

void TfrmCurve::BuildControls()
{
    Panel2 = new TPanel(this, true, true);
    Panel2->setObjectName("Panel2");
    Image1 = new TImageWidget(Panel2);
    Image1->setObjectName("Image1");
    // Any button, any shift state; the row of the press is not used.
    Image1->OnMouseDown = [this](Qt::MouseButton Button, Qt::MouseButtons, int X, int Y)
    { Image1MouseDown(Button, X, Y); };
    Image1->OnMouseMove = [this](Qt::MouseButtons Buttons, int X, int Y) { Image1MouseMove(Buttons, X, Y); };
    Image1->setCursor(Qt::SizeHorCursor);

    Panel1 = new TPanel(this, false, false);
    Panel1->setObjectName("Panel1");
    Panel6 = new TPanel(Panel1, false, true);
    Panel6->setObjectName("Panel6");
    RadioGroup1 = new QGroupBox(QStringLiteral("显示设置"), Panel6);
    RadioGroup1->setObjectName("RadioGroup1");
    // The buttons belong to the panel, laid over the box, so that they form one exclusive group of their
    // own rather than the box's items.
    QRadioButton** Buttons[7] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                 &RadioButton5, &RadioButton6, &RadioButton7};
    for (int I = 0; I < 7; ++I)
    {
        QRadioButton* B = new QRadioButton(QString::fromUtf8(Choices[I].Caption), Panel6);
        B->setObjectName(QStringLiteral("RadioButton%1").arg(I + 1));
        if (Choices[I].Color.isValid())
        {
            QPalette Pal = B->palette();
            Pal.setColor(QPalette::WindowText, Choices[I].Color);
            Pal.setColor(QPalette::ButtonText, Choices[I].Color);
            B->setPalette(Pal);
        }
        *Buttons[I] = B;
    }
    RadioButton1->setChecked(true);
    // A button's handler runs when it becomes the chosen one, by mouse or by arrow key.
    void (TfrmCurve::*Handlers[7])() = {&TfrmCurve::RadioButton1Click, &TfrmCurve::RadioButton2Click,
                                        &TfrmCurve::RadioButton3Click, &TfrmCurve::RadioButton4Click,
                                        &TfrmCurve::RadioButton5Click, &TfrmCurve::RadioButton6Click,
                                        &TfrmCurve::RadioButton7Click};
    for (int I = 0; I < 7; ++I)
        connect(*Buttons[I], &QRadioButton::toggled, this,
                [this, Handler = Handlers[I]](bool Checked)
                {
                    if (Checked)
                        (this->*Handler)();
                });

    StringGrid1 = new TStringGridView(FGrid, Panel6);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->OnDrawCell = [this](QPainter& Canvas, int Col, int Row, const QRect& Rect)
    { StringGrid1DrawCell(Canvas, Col, Row, Rect); };
    FGrid.OnChange = [this] { StringGrid1->update(); };

    Panel3 = new TPanel(Panel1, false, true);
    Panel3->setObjectName("Panel3");
    Panel4 = new TPanel(Panel3, false, false);
    Panel4->setObjectName("Panel4");
    Label1 = new QLabel(QStringLiteral("φ1： "), Panel4);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(Panel4);
    Edit1->setObjectName("Edit1");
    // Text reaches the box only through the key and paste filter: no input method and no dropped text.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit1->setAcceptDrops(false);
    Button1 = new QPushButton(QStringLiteral("计算"), Panel4);
    Button1->setObjectName("Button1");
    // Enter in the φ1 box calculates through the key filter; a default button would calculate twice.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Panel5 = new TPanel(Panel3, true, false);
    Panel5->setObjectName("Panel5");
    Image2 = new TCurvePicture(Panel5);
    Image2->setObjectName("Image2");

    StringGrid1->installEventFilter(this);
    Edit1->installEventFilter(this);
}

void TfrmCurve::FormCreate()
{
    setFixedSize(FormWidth, FormHeight);
    CentreOnScreen(this, parentWidget());

    // The plot fills the left panel; the rest of the form holds choice, readout, entry and picture.
    Panel2->setGeometry(0, 0, PlotPanelWidth, FormHeight);
    Image1->setGeometry(InnerOf(Panel2));
    Panel1->setGeometry(PlotPanelWidth, 0, FormWidth - PlotPanelWidth, FormHeight);
    FCurveKind = static_cast<int>(TCurveKind::All);

    FGrid.SetColCount(2);
    FGrid.SetRowCount(8);
    StringGrid1->FColWidths.assign(2, ReadoutColWidth);
    StringGrid1->FRowHeights.assign(8, ReadoutRowHeight);
    FGrid.SetCells(0, 0, "参数");
    FGrid.SetCells(1, 0, "值");
    // Each value with its unit; the angles are shown in degrees here.
    const char* const Names[7] = {"φ1 (°)",     "φ2 (°)",      "φ3 (°)",     "ω2 (rad/s)",
                                  "ω3 (rad/s)", "α2 (rad/s²)", "α3 (rad/s²)"};
    for (int Row = 1; Row <= 7; ++Row)
        FGrid.SetCells(0, Row, Names[Row - 1]);

    const int Panel1Width = Panel1->width();
    Panel6->setGeometry(0, 0, Panel1Width, ChoicePanelHeight);
    const QRect Choice = InnerOf(Panel6);
    RadioGroup1->setGeometry(Choice.left(), Choice.top(), ChoiceBoxWidth, Choice.height());
    QRadioButton* const Buttons[7] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                      RadioButton5, RadioButton6, RadioButton7};
    for (int I = 0; I < 7; ++I)
    {
        Buttons[I]->setGeometry(10, Choices[I].Y, ChoiceBoxWidth - 14, 17);
        Buttons[I]->raise();
    }
    StringGrid1->setGeometry(Choice.left() + ChoiceBoxWidth, Choice.top(), Choice.width() - ChoiceBoxWidth,
                             Choice.height());

    Panel3->setGeometry(0, ChoicePanelHeight, Panel1Width, FormHeight - ChoicePanelHeight);
    const QRect Lower = InnerOf(Panel3);
    Panel4->setGeometry(Lower.left(), Lower.top(), Lower.width(), EntryPanelHeight);
    Label1->setGeometry(16, 24, 32, 16);
    Edit1->setGeometry(48, 20, 125, 22);
    Button1->setGeometry(184, 18, 61, 25);
    Panel5->setGeometry(Lower.left(), Lower.top() + EntryPanelHeight, Lower.width(),
                        Lower.height() - EntryPanelHeight);
    Image2->setGeometry(InnerOf(Panel5));
}

void TfrmCurve::SetAnalyse(TclsAnalyse* Analyse)
{
    CurveAnalyse = Analyse;
}

void TfrmCurve::ClearGridSelection()
{
    FGrid.SetSelection({-1, -1, -1, -1});
}

void TfrmCurve::FormShow()
{
    TclsAnalyse& M = Analyse();
    // From here on the mechanism draws on the plot; the opener points it back when the window closes.
    M.SetImage(Image1);
    Image1->Canvas().FillRect({0, 0, width(), height()});
    FCurveKind = static_cast<int>(TCurveKind::All);
    M.FCurveFrom = 0;
    M.FCurveTo = 360;
    M.DrawCurves(FCurveKind);
    // The cursor opens on a position the linkage can take, so that the readout shows values.
    FCursorPhi1 = OpeningAngle();
    M.ShowValuesAt(FGrid, FCursorPhi1);
    ClearGridSelection();
    Edit1->setText(Q(FloatToStr(FCursorPhi1)));
    M.DrawCurveCursor(M.CurveX(FCursorPhi1));
}

double TfrmCurve::OpeningAngle() const
{
    // The linkage as the plot loaded it; whole degrees outward from 180°, the lower one first.
    const TLinkage Linkage = LinkageOf(Analyse().FCal);
    for (int D = 0; D <= 180; ++D)
        for (const double Phi1 : {StartAngle - D, StartAngle + D})
            if (CanAssemble(Linkage, Phi1))
                return Phi1;
    return StartAngle;
}

void TfrmCurve::ShowAngle(double Phi1, const QString& Text)
{
    TclsAnalyse& M = Analyse();
    M.DrawCurves(FCurveKind);
    M.ShowValuesAt(FGrid, Phi1);
    FCursorPhi1 = Phi1;
    Edit1->setText(Text);
    M.DrawCurveCursor(M.CurveX(Phi1));
}

void TfrmCurve::ChooseCurves(TCurveKind Kind)
{
    // The cursor stays where the user put it; the box shows its angle again if it was edited meanwhile.
    FCurveKind = static_cast<int>(Kind);
    ShowAngle(FCursorPhi1, Q(FloatToStr(FCursorPhi1)));
}

void TfrmCurve::RadioButton1Click()
{
    ChooseCurves(TCurveKind::All);
}

void TfrmCurve::RadioButton2Click()
{
    ChooseCurves(TCurveKind::Phi2);
}

void TfrmCurve::RadioButton3Click()
{
    ChooseCurves(TCurveKind::Phi3);
}

void TfrmCurve::RadioButton4Click()
{
    ChooseCurves(TCurveKind::Omega2);
}

void TfrmCurve::RadioButton5Click()
{
    ChooseCurves(TCurveKind::Omega3);
}

void TfrmCurve::RadioButton6Click()
{
    ChooseCurves(TCurveKind::Alpha2);
}

void TfrmCurve::RadioButton7Click()
{
    ChooseCurves(TCurveKind::Alpha3);
}

double TfrmCurve::AngleOfColumn(int X) const
{
    // Whole degrees, held within the sweep: left of the value axis is its first angle, beyond its last
    // column the last.
    const TclsAnalyse& M = Analyse();
    const double Phi1 = Round(M.CurveAngleAt(X));
    return std::clamp(Phi1, M.FCurveFrom, M.FCurveTo);
}

void TfrmCurve::Image1MouseDown(Qt::MouseButton, int X, int)
{
    const double Phi1 = AngleOfColumn(X);
    ShowAngle(Phi1, Q(FloatToStr(Phi1)));
}

void TfrmCurve::Image1MouseMove(Qt::MouseButtons Buttons, int X, int)
{
    if (!Buttons.testFlag(Qt::LeftButton))
        return;
    const double Phi1 = AngleOfColumn(X);
    // A move within the same degree changes nothing.
    if (Phi1 != FCursorPhi1)
        ShowAngle(Phi1, Q(FloatToStr(Phi1)));
}

void TfrmCurve::Edit1KeyPress(QChar& Key)
{
    if (Key == QChar('\r'))
    {
        Button1Click();
        return;
    }
    // A negative crank angle is a position as good as any: a leading minus is taken.
    FilterSignedNumberKey(*Edit1, Key);
}

void TfrmCurve::Button1Click()
{
    // A box without a number is named with what to type and takes the focus; plot, readout and cursor
    // stay as they were.
    double Phi1 = 0;
    if (!ReadNumberBox(*Edit1, QStringLiteral("φ1"), TBoxRule::Any, Phi1))
        return;
    // The angle is solved as typed, also beyond the sweep; the cursor stands at its column, off the plot
    // for such an angle.
    ShowAngle(Phi1, Edit1->text());
}

void TfrmCurve::StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect)
{
    Canvas.setFont(StringGrid1->font());
    const QString Text = Q(FGrid.Cells(ACol, ARow));
    const QFontMetrics Metrics(Canvas.font());
    // Centred both ways: x = left + width div 2 − text width div 2, y = top + (height − height of "A") div 2
    // for the top of the text; the cell is filled first and the text clipped to it.
    const int X = Rect.left() + Rect.width() / 2 - Metrics.horizontalAdvance(Text) / 2;
    const int Y = Rect.top() + (Rect.height() - Metrics.height()) / 2;
    Canvas.fillRect(Rect, Canvas.brush());
    Canvas.save();
    Canvas.setClipRect(Rect);
    Canvas.drawText(QPoint(X, Y + Metrics.ascent()), Text);
    Canvas.restore();
}

void TfrmCurve::StringGrid1Exit()
{
    ClearGridSelection();
}

bool TfrmCurve::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Edit1 && FilterNumberBoxEvent(
                                *Edit1, *Event, [this](QChar& Key) { Edit1KeyPress(Key); }, true))
        return true;
    if (Event->type() == QEvent::FocusOut && Watched == StringGrid1)
    {
        // Switching to another window or a popup is no exit from the grid.
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason)
            StringGrid1Exit();
    }
    return QDialog::eventFilter(Watched, Event);
}

void TfrmCurve::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}
