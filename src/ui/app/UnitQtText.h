// Texts between the model (UTF-8 std::string) and Qt (QString).
#pragma once

#include <QString>
#include <string>

inline QString Q(const std::string& S)
{
    return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}

inline std::string S(const QString& Text)
{
    return Text.toStdString();
}
