// The about box: a fixed little window with the icon, the name and three credit lines.
#include "ui/windows/UnitfrmAbout.h"

#include "ui/app/UnitIcons.h"
#include "ui/windows/UnitForms.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace
{
// The dialog's fixed client size in pixels, passed to SetUpFixedDialog, which also centres it.
constexpr int FormWidth = 345;
constexpr int FormHeight = 172;

// Each label is placed by its top-left corner only; adjustSize then gives it the natural size of
// its text, so a longer caption widens the label rightward instead of being cut.
QLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text, int Left, int Top)
{
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->move(Left, Top);
    Label->adjustSize();
    return Label;
}
} // namespace

// With CustomizeWindowHint only the listed hints apply: a title bar, system menu and close button,
// but no minimize or maximize button.
TfrmAbout::TfrmAbout(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    // The trailing blanks belong to the caption.
    setWindowTitle(QStringLiteral("关于Varnel V1.3    "));
    setWindowIcon(ProgramIcon());
    // Centred on the screen rather than over the main window.
    SetUpFixedDialog(this, FormWidth, FormHeight, Parent);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(14, 20, 35, 33);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The icon is drawn at 32×32 logical pixels for the dialog's device pixel ratio, so it stays
    // sharp on high-density screens; the 35×33 label holds it at its top-left.
    Image1->setPixmap(ProgramIcon().pixmap(QSize(32, 32), devicePixelRatio()));

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Varnel V1.3   "), 76, 20);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("平面铰链四杆机构运动分析教学程序"), 78, 46);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("免费教学软件，欢迎自由使用"), 78, 72);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("2026年"), 78, 98);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(18, 122, 311, 2);

    Button1 = new QPushButton(QStringLiteral("确 定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(240, 132, 87, 31);
    // The "确 定" button only closes the box; nothing else is set by it.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfrmAbout::Button1Click()
{
    close();
}
