// The about box "关于Varnel V1.3": the program's icon, name and credit lines, and the "确 定" button.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TfrmAbout : public QDialog
{
  public:
    explicit TfrmAbout(QWidget* Parent = nullptr);

    QLabel* Image1 = nullptr; // the program's icon
    QLabel* Label1 = nullptr; // the program's name
    QLabel* Label4 = nullptr; // what the program is for
    QLabel* Label2 = nullptr; // free teaching software
    QLabel* Label3 = nullptr; // the date line
    QFrame* Bevel1 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();
};
