// Typed numbers of the analysis windows: the rule of each box and the message that names the box.
#include "ui/windows/UnitBoxNumbers.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitQtText.h"

#include <QLineEdit>
#include <cmath>

namespace
{
QString Quoted(const QString& Text)
{
    return QStringLiteral("“") + Text + QStringLiteral("”");
}
} // namespace

QString BoxProblem(const QString& Name, const QString& Text, TBoxRule Rule, double& Value)
{
    if (Text.trimmed().isEmpty())
        return Quoted(Name) + QStringLiteral("不能为空，请输入一个数。");
    if (!TryStrToFloat(S(Text), Value))
        return Quoted(Name) + QStringLiteral("中的") + Quoted(Text) +
               QStringLiteral("不是一个有效的数，请重新输入。");
    switch (Rule)
    {
    case TBoxRule::Any:
        // An angle is turned into radians: one that has no finite value there cannot be solved.
        if (!std::isfinite(DegToRad(Value)))
            return Quoted(Name) + QStringLiteral("的数值太大，请输入一个较小的数。");
        break;
    case TBoxRule::Positive:
        if (!(Value > 0))
            return Quoted(Name) + QStringLiteral("必须大于0，请重新输入。");
        break;
    case TBoxRule::Step:
        if (Value == 0)
            return Name + QStringLiteral("不能为0，请输入一个正数。");
        if (!(Value > 0))
            return Name + QStringLiteral("必须大于0，请输入一个正数。");
        break;
    }
    return {};
}

void RefuseBox(QLineEdit& Box, const QString& Message)
{
    Dialogs().MessageBox(S(Message), "提示", miInformation, mbOK);
    Box.setFocus();
    Box.selectAll();
}

bool ReadNumberBox(QLineEdit& Box, const QString& Name, TBoxRule Rule, double& Value)
{
    const QString Problem = BoxProblem(Name, Box.text(), Rule, Value);
    if (Problem.isEmpty())
        return true;
    RefuseBox(Box, Problem);
    return false;
}
