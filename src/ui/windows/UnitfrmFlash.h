// The start-up window shown while the program starts: the program's name over a four-bar linkage.
#pragma once

#include <QWidget>

class QLabel;

class TfrmFlash : public QWidget
{
  public:
    explicit TfrmFlash(QWidget* Parent = nullptr);
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
};

// The start-up picture, 700 × 415.
QPixmap StartupPicture();
