// The coupler point window "连杆曲线": shows or hides the point E fixed to the coupler, whose path the
// canvas draws, and takes its place on the coupler as two real lengths.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TclsAnalyse;

class TfrmCoupler : public QDialog
{
  public:
    TfrmCoupler(TclsAnalyse& Analyse, QWidget* Parent = nullptr);

    QCheckBox* CheckBox1 = nullptr; // "显示连杆点E及其轨迹"
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // p: along B→C from B
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;     // q: to the left of B→C
    QLabel* Label3 = nullptr;       // what p and q mean
    QPushButton* Button1 = nullptr; // "确定"
    QPushButton* Button2 = nullptr; // "取消"

    // Converts both boxes, then shows or hides the point at (p, q) and closes. A text that is not a number
    // raises the conversion error, which reaches the general error box; the boxes keep what was typed
    // and the mechanism stays as it was.
    void Button1Click();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TclsAnalyse& FAnalyse;
};
