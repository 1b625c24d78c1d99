// The property window "属性设置": the mechanism's dimensions as a name and value grid, edited in place
// and applied to the mechanism; a tool window at the right edge of the screen above the main window.
#pragma once

#include "platform/UnitStringGrid.h"
#include "ui/windows/UnitStringGridView.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TclsAnalyse;
class TLinkagePicture;

class TfrmProperty : public QWidget
{
  public:
    explicit TfrmProperty(QWidget* Parent = nullptr);
    ~TfrmProperty() override;

    // Refills the grid from the mechanism. Values typed and not yet applied (pending) stay as typed,
    // and so does the text of an open editor that was typed into; every other value follows the linkage.
    void SetAnalyse(TclsAnalyse* Analyse);
    void ClearGridSelection();
    // Hides both in-place editors without writing their text into the grid.
    void CloseEditors();
    // Drops what was typed and not applied, for a mechanism that replaces the present one (新建, 打开):
    // the editors close and the next refill shows the new values only.
    void DiscardPendingEdits();
    // Whether the value of Row (1 to 8) was typed and not yet applied: it differs from what the grid
    // showed last for the linkage.
    bool Pending(int Row) const;
    bool AnyPending() const;

    TStringGrid FGrid{2, 9};
    std::function<void()> OnClosed;
    std::function<void()> OnApplied;

    QGroupBox* GroupBox1 = nullptr;
    TStringGridView* StringGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    TLinkagePicture* Image1 = nullptr;
    // Under the picture: the linkage's kind with K and γmin, or the crank's range (see
    // UnitCharacteristicsText.h), refilled with the values.
    QLabel* Label1 = nullptr;
    // Under the buttons, while values are pending: how to apply or drop them.
    QLabel* Label2 = nullptr;

    // Event handlers. StringGrid1SelectCell answers whether the cell may be selected; Edit1KeyPress
    // discards a key by setting it to the null character.
    void FormShow();
    void FormClose();
    bool StringGrid1SelectCell(int ACol, int ARow);
    void StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
    void StringGrid1Exit();
    void Edit1KeyPress(QChar& Key);
    void Edit1Exit();
    // Escape in the edit box: the value stays as the cell holds it and the keyboard goes back to the grid.
    void Edit1Cancel();
    void ComboBox1Exit();
    void Button1Click();
    void Button2Click();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

  private:
    void ShowCharacteristics();
    void ShowPending();
    // Column 1 of rows 0 to 8 as the last refill or application left it: a value that differs is pending.
    std::string FShown[9];
    // Puts an in-place editor over column 1 of Row.
    void PlaceEditor(QWidget* Editor, int Row);
    // The rows each editor was opened on: their text goes back there, whatever the selection is by then.
    int FEdit1Row = 1;
    int FComboBox1Row = 8;
    // Set while CloseEditors hides the editors: their focus loss is no exit.
    bool FClosingEditors = false;
};
