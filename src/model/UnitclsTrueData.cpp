// The key-value store behind the part files and the mechanism data file.
#include "model/UnitclsTrueData.h"

#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitTextFile.h"

#include <algorithm>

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
    // Everything is read and decoded before the store changes, so a failed read leaves it intact.
    const std::vector<std::string> Lines = ReadTextLines(FileName);
    if (Lines.empty())
        throw EInOutError(FileName, "the file is empty: it has no header line");
    FHeader = Lines[0];
    // Room for every further line as a new item, up to the table's size, so that neither the items nor
    // the index grow piece by piece.
    const std::size_t Room = std::min(static_cast<std::size_t>(std::max(m_ItemCount, 0)) + Lines.size() - 1,
                                      static_cast<std::size_t>(std::max(m_ItemMax, 0)));
    if (FItems.capacity() < Room)
        FItems.reserve(Room);
    FIndex.reserve(Room);
    // One message per load: a long file would otherwise ask once for every key that does not fit.
    bool Told = false;
    std::string Key;
    std::string Value;
    for (std::size_t I = 1; I < Lines.size(); ++I)
    {
        SplitLine(Lines[I], Key, Value);
        if (Key.empty())
            continue;
        const int Index = IndexOf(Key);
        if (Index >= 0)
            FItems[Index].Value = Value;
        else if (!Append(Key, Value) && !Told)
        {
            Dialogs().Information(FullTableMessage);
            Told = true;
        }
    }
}
