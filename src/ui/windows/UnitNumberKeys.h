// The number boxes of the program's windows take digits, the decimal point (typed as a point or a
// comma) and backspace only, and a leading minus where the quantity may be negative; any other character
// is refused with a beep. Pasted text passes the same filter.
#pragma once

#include <QChar>
#include <functional>

class QEvent;
class QLineEdit;

// The character a key press types, or false for events that type none: other events; Tab, Backtab
// and Delete, which move the focus or edit without typing; Escape, which the window answers; and
// select all, copy and cut, which the box carries out as any text box does.
bool TypedCharacter(const QEvent& Event, QChar& Typed);

// Leaves a digit, "." or backspace as it is and turns a comma into "."; any other character becomes the
// null character (the key is discarded) and the dialogs service beeps.
void FilterNumberKey(QChar& Key);
// The same for a box that may hold a negative number: a minus sign is also taken at the start of a box
// that has none.
void FilterSignedNumberKey(const QLineEdit& Box, QChar& Key);

// The ways text reaches a box other than typing: the paste keys, the box's context menu and the middle
// button's paste of the selection. Commas in the text are taken as points. Each pastes a text only when all
// of it is digits and points and the box
// then holds at most one point; otherwise the box stays as it was and the dialogs service beeps. A Signed
// box also takes a minus sign where it then stands at the start. True when Event was one of these and has
// been dealt with here.
bool FilterNumberPaste(QLineEdit& Box, QEvent& Event, bool Signed = false);

// The whole filter of a number box, for its window's event filter: the pastes above, then a typed
// character through KeyPress (a point where the box keeps one already is refused with a beep), the window's
// key handler, which discards the key by making it the null character, or changes into another character that
// the box takes in its place. True when Event is used up here.
bool FilterNumberBoxEvent(QLineEdit& Box, QEvent& Event, const std::function<void(QChar&)>& KeyPress,
                          bool Signed = false);
