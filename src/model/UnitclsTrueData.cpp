// The key-value store behind the part files and the mechanism data file.
#include "model/UnitclsTrueData.h"

#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitTextFile.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace
{
const char* const FullTableMessage = "m_ItemCount > m_ItemMax";
}

TclsTrueData::TclsTrueData()
    : FHeader("工艺卡片数据文件V1.00"), FRegistryKey("\\Software\\Pellwick"), m_ItemCount(0), m_ItemMax(8000),
      FFormatHeader("工艺卡片数据格式文件V1.00")
{
}

void TclsTrueData::Clear()
{
    m_ItemCount = 0;
    FIndex.clear();
}

int TclsTrueData::IndexOf(const std::string& Key) const
{
    const auto Found = FIndex.find(Key);
    return Found == FIndex.end() ? -1 : Found->second;
}

bool TclsTrueData::Append(const std::string& Key, const std::string& Value)
{
    if (m_ItemCount >= m_ItemMax)
        return false;
    FIndex.emplace(Key, m_ItemCount);
    if (static_cast<std::size_t>(m_ItemCount) < FItems.size())
        FItems[m_ItemCount] = TDataItem{Key, Value};
    else
        FItems.push_back(TDataItem{Key, Value});
    ++m_ItemCount;
    return true;
}

void TclsTrueData::SetValue(const std::string& Key, const std::string& Value)
{
    const int Index = IndexOf(Key);
    if (Index >= 0)
        FItems[Index].Value = Value;
    else if (!Append(Key, Value))
        Dialogs().Information(FullTableMessage);
}

std::string TclsTrueData::GetValue(const std::string& Key, const std::string& Default) const
{
    const int Index = IndexOf(Key);
    return Index >= 0 ? FItems[Index].Value : Default;
}

void TclsTrueData::SplitLine(const std::string& Line, std::string& Key, std::string& Value)
{
    const std::size_t Pos = Line.find('=');
    if (Pos == std::string::npos)
    {
        Key.clear();
        Value.clear();
        return;
    }
    Key = Line.substr(0, Pos);
    Value = Line.substr(Pos + 1);
}

void TclsTrueData::AddLine(const std::string& Line)
{
    std::string Key;
    std::string Value;
    SplitLine(Line, Key, Value);
    if (!Key.empty())
        SetValue(Key, Value);
}

void TclsTrueData::LoadFromFile(const std::string& FileName)
{
    // Everything is read, decoded and counted before the store changes, so a file that fails leaves it
    // intact. The lines are walked as views into the text: a file of millions of short lines costs no
    // more than its own size twice.
    const std::string Text = ReadText(FileName);
    bool HasHeader = false;
    std::string_view Header;
    std::unordered_set<std::string_view> FileKeys;
    // A file whose keys do not all fit is refused whole: a mechanism read in part is another mechanism.
    // Counting stops once the keys cannot fit whatever the store holds already.
    const std::size_t Capacity = static_cast<std::size_t>(std::max(m_ItemMax, 0));
    const std::size_t Held = static_cast<std::size_t>(std::max(m_ItemCount, 0));
    bool TooMany = false;
    ForEachTextLine(Text,
                    [&](std::string_view Line)
                    {
                        if (!HasHeader)
                        {
                            HasHeader = true;
                            Header = Line;
                            return;
                        }
                        const std::size_t Pos = Line.find('=');
                        if (Pos == std::string_view::npos || Pos == 0 || TooMany)
                            return;
                        if (FileKeys.insert(Line.substr(0, Pos)).second && FileKeys.size() > Capacity + Held)
                            TooMany = true;
                    });
    if (!HasHeader)
        throw EInOutError(FileName, "the file is empty: it has no header line");
    std::size_t NewKeys = 0;
    if (!TooMany)
        for (const std::string_view Key : FileKeys)
            if (FIndex.find(std::string(Key)) == FIndex.end())
                ++NewKeys;
    if (TooMany || Held + NewKeys > Capacity)
        throw EInOutError(FileName, "the file holds more keys than the " + std::to_string(Capacity) +
                                        " a data store can hold; nothing of it was used");

    FHeader = Header;
    if (FItems.capacity() < Held + NewKeys)
        FItems.reserve(Held + NewKeys);
    FIndex.reserve(Held + NewKeys);
    // A second walk stores the items; the file is not held a third time as a list of lines.
    bool First = true;
    std::string Key;
    ForEachTextLine(Text,
                    [&](std::string_view Line)
                    {
                        const std::size_t Pos = First ? std::string_view::npos : Line.find('=');
                        First = false;
                        if (Pos == std::string_view::npos || Pos == 0)
                            return;
                        Key = Line.substr(0, Pos);
                        const int Index = IndexOf(Key);
                        if (Index >= 0)
                            FItems[Index].Value = Line.substr(Pos + 1);
                        else
                            Append(Key, std::string(Line.substr(Pos + 1)));
                    });
}
