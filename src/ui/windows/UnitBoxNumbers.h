// Numbers typed into the boxes of the analysis windows: each read with the rule of its quantity, and a
// box that breaks it answered with a message in the program's language that says what to type.
#pragma once

#include <QString>

class QLineEdit;

// What a box may hold beyond being a number.
enum class TBoxRule
{
    Any,      // any number whose degrees turn into radians (angles, speeds)
    Positive, // a length: greater than 0
    Step      // a step of the crank angle: greater than 0, with its own words for 0
};

// The sentence that tells the user what is wrong with Text in the box called Name under Rule, or an
// empty text when the box holds a fitting number, which is then in Value.
QString BoxProblem(const QString& Name, const QString& Text, TBoxRule Rule, double& Value);

// The number in Box; where there is none that fits, the message box (caption "提示") says why, the box
// takes the focus with its text selected, and the result is false.
bool ReadNumberBox(QLineEdit& Box, const QString& Name, TBoxRule Rule, double& Value);

// The same message and focus for a box whose value fits alone but not with the others.
void RefuseBox(QLineEdit& Box, const QString& Message);
