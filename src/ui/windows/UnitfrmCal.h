// The simple calculation window "简单计算": one position of a hinged four-bar solved from typed-in
// lengths, crank angle and crank speed, independent of the mechanism on the canvas.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLinkagePicture;

class TfrmCal : public QDialog
{
  public:
    explicit TfrmCal(QWidget* Parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "已知参数": Edit1..Edit6
    QGroupBox* GroupBox2 = nullptr; // "计算结果": Edit7..Edit12
    QLineEdit* Edit1 = nullptr;     // L1
    QLineEdit* Edit2 = nullptr;     // L2
    QLineEdit* Edit3 = nullptr;     // L3
    QLineEdit* Edit4 = nullptr;     // L4
    QLineEdit* Edit5 = nullptr;     // φ1, degrees
    QLineEdit* Edit6 = nullptr;     // ω1
    QLineEdit* Edit7 = nullptr;     // φ2, degrees
    QLineEdit* Edit8 = nullptr;     // φ3, degrees
    QLineEdit* Edit9 = nullptr;     // ω2
    QLineEdit* Edit10 = nullptr;    // ω3
    QLineEdit* Edit11 = nullptr;    // α2
    QLineEdit* Edit12 = nullptr;    // α3
    QPushButton* Button1 = nullptr; // "计 算"
    QFrame* Panel1 = nullptr;       // the frame around the picture
    TLinkagePicture* Image1 = nullptr;
    QLabel* Label13 = nullptr; // "该位置无法装配", shown while the results are "-"

    // Edit1..Edit12 in order, for code that treats the boxes alike.
    std::array<QLineEdit*, 12> Edits() const;

    void Button1Click();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
