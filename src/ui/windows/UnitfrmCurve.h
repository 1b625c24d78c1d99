// The motion-curve window "运动图线": the six curves over a full turn of the crank, the choice of curves,
// the values of every motion parameter at one crank angle, the φ1 entry and the explanatory picture.
#pragma once

#include "kinematics/UnitLinkageAnalyses.h"
#include "platform/UnitStringGrid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TclsAnalyse;
class TCurvePicture;
class TImageWidget;
class TStringGridView;

class TfrmCurve : public QDialog
{
  public:
    explicit TfrmCurve(QWidget* Parent = nullptr);
    ~TfrmCurve() override;

    // The mechanism the window plots; not owned, and shared by every curve window of the program.
    void SetAnalyse(TclsAnalyse* Analyse);
    void ClearGridSelection();

    // Which curves are shown, a TCurveKind: 1 all six, 2 φ2, 3 φ3, 4 ω2, 5 ω3, 6 α2, 7 α3.
    int FCurveKind = 1;
    // The crank angle of the cursor and the readout, degrees; it stays when the choice of curves changes.
    double FCursorPhi1 = 180;
    // The readout's cells: names in column 0, values in column 1.
    TStringGrid FGrid{2, 8};

    // Controls, named as in the window's design.
    QWidget* Panel2 = nullptr;
    TImageWidget* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel6 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // 全部
    QRadioButton* RadioButton2 = nullptr; // φ2
    QRadioButton* RadioButton3 = nullptr; // φ3
    QRadioButton* RadioButton4 = nullptr; // ω2
    QRadioButton* RadioButton5 = nullptr; // ω3
    QRadioButton* RadioButton6 = nullptr; // α2
    QRadioButton* RadioButton7 = nullptr; // α3
    TStringGridView* StringGrid1 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* Panel5 = nullptr;
    TCurvePicture* Image2 = nullptr;

    // Event handlers. Edit1KeyPress discards a key by setting it to the null character.
    void FormCreate();
    void FormShow();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void Image1MouseDown(Qt::MouseButton Button, int X, int Y);
    // A move with the left button held drags the cursor.
    void Image1MouseMove(Qt::MouseButtons Buttons, int X, int Y);
    void Edit1KeyPress(QChar& Key);
    void Button1Click();
    void StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
    void StringGrid1Exit();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

  private:
    // What every radio button does for its kind of curves: the cursor keeps its crank angle.
    void ChooseCurves(TCurveKind Kind);
    // Plot, readout, φ1 box and cursor for crank angle Phi1; the box shows Text.
    void ShowAngle(double Phi1, const QString& Text);
    // The cursor's angle for a column of the plot: whole degrees within the sweep.
    double AngleOfColumn(int X) const;
    // The whole degree nearest 180° where the linkage can be assembled (180° where it can nowhere).
    double OpeningAngle() const;
    void BuildControls();
};
