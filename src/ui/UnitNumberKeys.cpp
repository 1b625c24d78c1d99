#include "ui/UnitNumberKeys.h"

#include "ui/UnitDialogs.h"

#include <QKeyEvent>

bool TypedCharacter(const QEvent& Event, QChar& Typed)
{
    if (Event.type() != QEvent::KeyPress)
        return false;
    const auto& Key = static_cast<const QKeyEvent&>(Event);
    if (Key.text().isEmpty() || Key.key() == Qt::Key_Tab || Key.key() == Qt::Key_Backtab ||
        Key.key() == Qt::Key_Delete)
        return false;
    Typed = Key.text().front();
    return true;
}

void FilterNumberKey(QChar& Key)
{
    const bool Digit = Key >= QChar('0') && Key <= QChar('9');
    if (Digit || Key == QChar('.') || Key == QChar('\b'))
        return;
    Key = QChar();
    Dialogs().Beep();
}
