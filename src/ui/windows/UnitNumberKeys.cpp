// The key and paste filter of the number boxes.
#include "ui/windows/UnitNumberKeys.h"

#include "platform/UnitDialogs.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace
{
// Whether Text (commas already made points) may replace the selection of Box (or go in at its cursor): digits
// and points only (and minus signs in a signed box), at most one point in what the box then holds, and a
// minus sign only at its start.
bool PasteFits(const QLineEdit& Box, const QString& Text, bool Signed)
{
    for (QChar C : Text)
        if (!(C >= QChar('0') && C <= QChar('9')) && C != QChar('.') && !(Signed && C == QChar('-')))
            return false;
    QString After = Box.text();
    int At = Box.cursorPosition();
    if (Box.hasSelectedText())
    {
        At = Box.selectionStart();
        After.remove(At, Box.selectedText().size());
    }
    After.insert(At, Text);
    return After.count(QChar('.')) <= 1 && After.lastIndexOf(QChar('-')) <= 0;
}

void PasteNumber(QLineEdit& Box, QClipboard::Mode Mode, bool Signed)
{
    // A decimal comma, as many locales write it, is the point the program reads.
    QString Text = QGuiApplication::clipboard()->text(Mode);
    Text.replace(QChar(','), QChar('.'));
    if (Text.isEmpty())
        return;
    if (!PasteFits(Box, Text, Signed))
    {
        Dialogs().Beep();
        return;
    }
    Box.insert(Text);
}

// The box's context menu: cut, copy, paste, delete and select all, in Qt's own words, with the paste
// filtered. Undo and redo are left out, as their keys are refused, and so is Qt's list of control
// characters, which would put in characters the filter never saw.
void ShowBoxMenu(QLineEdit& Box, QPoint At, bool Signed)
{
    auto* Menu = new QMenu(&Box);
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    auto Add = [&](const char* Text, QKeySequence::StandardKey Key, bool Enabled, auto Run)
    {
        QString Caption = QCoreApplication::translate("QLineEdit", Text);
        const QString Keys = QKeySequence(Key).toString(QKeySequence::NativeText);
        if (!Keys.isEmpty())
            Caption += QLatin1Char('\t') + Keys;
        QAction* Action = Menu->addAction(Caption);
        Action->setEnabled(Enabled);
        QObject::connect(Action, &QAction::triggered, &Box, Run);
    };
    const bool Selected = Box.hasSelectedText();
    Add("Cu&t", QKeySequence::Cut, Selected, [&Box] { Box.cut(); });
    Add("&Copy", QKeySequence::Copy, Selected, [&Box] { Box.copy(); });
    Add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        [&Box, Signed] { PasteNumber(Box, QClipboard::Clipboard, Signed); });
    Add("Delete", QKeySequence::UnknownKey, Selected, [&Box] { Box.del(); });
    Menu->addSeparator();
    Add("Select All", QKeySequence::SelectAll, !Box.text().isEmpty() && Box.selectedText() != Box.text(),
        [&Box] { Box.selectAll(); });
    Menu->popup(At);
}
} // namespace

bool TypedCharacter(const QEvent& Event, QChar& Typed)
{
    if (Event.type() != QEvent::KeyPress)
        return false;
    const auto& Key = static_cast<const QKeyEvent&>(Event);
    if (Key.text().isEmpty() || Key.key() == Qt::Key_Tab || Key.key() == Qt::Key_Backtab ||
        Key.key() == Qt::Key_Delete || Key.key() == Qt::Key_Escape)
        return false;
    if (Key.matches(QKeySequence::SelectAll) || Key.matches(QKeySequence::Copy) ||
        Key.matches(QKeySequence::Cut))
        return false;
    Typed = Key.text().front();
    return true;
}

void FilterNumberKey(QChar& Key)
{
    // A decimal comma, as the keypad of many locales types it, is the point the program reads.
    if (Key == QChar(','))
        Key = QChar('.');
    const bool Digit = Key >= QChar('0') && Key <= QChar('9');
    if (Digit || Key == QChar('.') || Key == QChar('\b'))
        return;
    Key = QChar();
    Dialogs().Beep();
}

void FilterSignedNumberKey(const QLineEdit& Box, QChar& Key)
{
    // A minus sign goes in only at the start of a box that has none.
    const bool AtStart = Box.hasSelectedText() ? Box.selectionStart() == 0 : Box.cursorPosition() == 0;
    const bool HasSign = Box.text().startsWith(QChar('-')) && !(Box.hasSelectedText() && AtStart);
    if (Key == QChar('-') && AtStart && !HasSign)
        return;
    FilterNumberKey(Key);
}

bool FilterNumberPaste(QLineEdit& Box, QEvent& Event, bool Signed)
{
    switch (Event.type())
    {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent&>(Event).matches(QKeySequence::Paste))
            return false;
        PasteNumber(Box, QClipboard::Clipboard, Signed);
        return true;
    case QEvent::ContextMenu:
        ShowBoxMenu(Box, static_cast<QContextMenuEvent&>(Event).globalPos(), Signed);
        return true;
    case QEvent::MouseButtonRelease:
        // Where the system has a selection, the middle button pastes it.
        if (static_cast<QMouseEvent&>(Event).button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        PasteNumber(Box, QClipboard::Selection, Signed);
        return true;
    default:
        return false;
    }
}

bool FilterNumberBoxEvent(QLineEdit& Box, QEvent& Event, const std::function<void(QChar&)>& KeyPress,
                          bool Signed)
{
    if (FilterNumberPaste(Box, Event, Signed))
        return true;
    QChar Typed;
    if (!TypedCharacter(Event, Typed))
        return false;
    const QChar Original = Typed;
    KeyPress(Typed);
    if (Typed.isNull())
        return true;
    // A second point would only make a text that is no number: refused as any other wrong key is.
    if (Typed == QChar('.'))
    {
        QString Rest = Box.text();
        if (Box.hasSelectedText())
            Rest.remove(Box.selectionStart(), Box.selectedText().size());
        if (Rest.contains(QChar('.')))
        {
            Dialogs().Beep();
            return true;
        }
    }
    // The handler typed another character in place of the key's (the comma's point): it goes in here.
    if (Typed != Original)
    {
        Box.insert(QString(Typed));
        return true;
    }
    return false;
}
