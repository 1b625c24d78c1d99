// The font and the opening place every window of the program shares.
#include "ui/windows/UnitForms.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SetFormFont(QWidget* Form)
{
    QFont Font(QStringLiteral("宋体"));
    Font.setPixelSize(14);
    Form->setFont(Font);
}

void CentreOnScreen(QWidget* Form, const QWidget* Near)
{
    QScreen* Screen = Near ? Near->screen() : nullptr;
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->geometry();
    Form->move(Area.x() + (Area.width() - Form->width()) / 2,
               Area.y() + (Area.height() - Form->height()) / 2);
}

void SetUpFixedDialog(QDialog* Form, int Width, int Height, const QWidget* Near)
{
    SetFormFont(Form);
    Form->setFixedSize(Width, Height);
    Form->setSizeGripEnabled(false);
    CentreOnScreen(Form, Near);
}
