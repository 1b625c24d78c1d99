// The number boxes of the property, table and curve windows take digits, the decimal point and
// backspace only; any other character is refused with a beep.
#pragma once

#include <QChar>

class QEvent;

// The character a key press types, or false for events that type none (other events, and Tab,
// Backtab and Delete, which move the focus or edit without typing).
bool TypedCharacter(const QEvent& Event, QChar& Typed);

// Leaves a digit, "." or backspace as it is; any other character becomes the null character (the key
// is discarded) and the dialogs service beeps.
void FilterNumberKey(QChar& Key);
