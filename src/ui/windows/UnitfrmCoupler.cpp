// The coupler point window: a check box and two number boxes over the mechanism's coupler point.
#include "ui/windows/UnitfrmCoupler.h"

#include "model/UnitclsAnalyse.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitQtText.h"
#include "ui/windows/UnitBoxNumbers.h"
#include "ui/windows/UnitForms.h"
#include "ui/windows/UnitNumberKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// The dialog's fixed client size in pixels; the buttons are placed from its right and bottom
// edges.
constexpr int FormWidth = 300;
constexpr int FormHeight = 196;
} // namespace

TfrmCoupler::TfrmCoupler(TclsAnalyse& Analyse, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FAnalyse(Analyse)
{
    setWindowTitle(QStringLiteral("连杆曲线"));
    // The form font is set before any child is made, so every control below inherits it.
    SetFormFont(this);
    setFixedSize(FormWidth, FormHeight);
    setSizeGripEnabled(false);
    CentreOnScreen(this, Parent);

    CheckBox1 = new QCheckBox(QStringLiteral("显示连杆点E及其轨迹"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(16, 12, FormWidth - 32, 24);
    // The check box opens on the mechanism's current state, so accepting without touching it keeps
    // the point shown or hidden as it was.
    CheckBox1->setChecked(Analyse.FCouplerShown);

    // Builds one row: a caption at x 16 and a box at x 140, both 22 high at Top. The box opens
    // with the value in three decimals, or in the scientific form where that would not show it,
    // and its keys and pastes pass through this window's event filter.
    auto Row = [this](QLabel*& Label, QLineEdit*& Edit, const char* Name, const QString& Caption,
                      double Value, int Top)
    {
        Label = new QLabel(Caption, this);
        Label->setGeometry(16, Top, 120, 22);
        Edit = new QLineEdit(Q(FormatFloatOrScientific("0.000", Value)), this);
        Edit->setObjectName(QString::fromLatin1(Name));
        Edit->setGeometry(140, Top, 140, 22);
        Edit->installEventFilter(this);
    };
    Row(Label1, Edit1, "Edit1", QStringLiteral("p（沿BC方向）"), Analyse.FCouplerP, 46);
    Row(Label2, Edit2, "Edit2", QStringLiteral("q（BC左侧为正）"), Analyse.FCouplerQ, 76);

    Label3 = new QLabel(QStringLiteral("E = B + p·(B→C方向) + q·(其左法向)，单位同杆长。"), this);
    Label3->setGeometry(16, 106, FormWidth - 32, 40);
    Label3->setWordWrap(true);

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Two 87-pixel buttons, 8 pixels above the bottom: OK at x 300−174−24 = 102, Cancel at x
    // 300−87−16 = 197, leaving an 8-pixel gap.
    Button1->setGeometry(FormWidth - 2 * 87 - 24, FormHeight - 8 - 31, 87, 31);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(FormWidth - 87 - 16, FormHeight - 8 - 31, 87, 31);
    // Cancel writes nothing to the mechanism.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCoupler::Button1Click()
{
    // An empty box, a lone point or minus, or two points are answered here in words, with the box to
    // mend given the focus; the point is not changed.
    double P = 0, Q = 0;
    // The || stops at the first failing box, so q is not read when p fails; SetCoupler runs only
    // after both convert.
    if (!ReadNumberBox(*Edit1, QStringLiteral("p"), TBoxRule::Any, P) ||
        !ReadNumberBox(*Edit2, QStringLiteral("q"), TBoxRule::Any, Q))
        return;
    // Lengths and visibility go to the mechanism in one call, then the dialog closes as accepted.
    FAnalyse.SetCoupler(P, Q, CheckBox1->isChecked());
    accept();
}

bool TfrmCoupler::eventFilter(QObject* Watched, QEvent* Event)
{
    // Both lengths may be negative: before B, or to the right of B→C.
    for (QLineEdit* Box : {Edit1, Edit2})
        if (Watched == Box &&
            FilterNumberBoxEvent(
                *Box, *Event, [Box](QChar& Key) { FilterSignedNumberKey(*Box, Key); }, true))
            return true;
    // Events of other objects, and box events the number filter did not take, go on to the base
    // handler.
    return QDialog::eventFilter(Watched, Event);
}
