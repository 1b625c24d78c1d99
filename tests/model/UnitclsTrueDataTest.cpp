// The key-value store: line parsing, look-ups with defaults, loads on top of earlier items, failed
// loads that leave the store alone, and the full table with its message.
#include "model/UnitclsTrueData.h"

#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitTextFile.h"

#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
// Fixture files are read from this directory by name; its value comes from the build.
const std::string DataDir = VARNEL_TEST_DATA;
// The text that the scripted dialogs are expected to record each time SetValue meets a full table.
const std::string FullMessage = "m_ItemCount > m_ItemMax";

// Each test gets its own temporary directory for written files, and scripted dialogs that record
// every message shown in FRec.FShown.
class TrueDataTest : public testing::Test
{
  protected:
    // Writes Lines as the program writes its files and returns the file's name.
    std::string FileWith(const std::vector<std::string>& Lines, const std::string& Name = "store.txt")
    {
        const std::string FileName = FDir / Name;
        WriteTextLines(FileName, Lines);
        return FileName;
    }

    TTempDir FDir;
    TScriptedDialogs FRec;
    // FScope is declared after FRec, so FRec is built before its address is taken and is destroyed
    // after the scope that points at it.
    TScopedDialogs FScope{&FRec};
};

// The store's observable state, for checking that a failed load changed nothing.
struct TSnapshot
{
    std::string Header;
    std::vector<TDataItem> Items;
    bool operator==(const TSnapshot& Other) const
    {
        // Only Key and Value take part in the comparison. Sizes are checked first so that indexing
        // Other.Items stays in range.
        if (Header != Other.Header || Items.size() != Other.Items.size())
            return false;
        for (std::size_t I = 0; I < Items.size(); ++I)
            if (Items[I].Key != Other.Items[I].Key || Items[I].Value != Other.Items[I].Value)
                return false;
        return true;
    }
};

// Only the first m_ItemCount entries of FItems are copied, so slots past the count never enter a
// comparison.
TSnapshot SnapshotOf(const TclsTrueData& Store)
{
    return {Store.FHeader,
            std::vector<TDataItem>(Store.FItems.begin(), Store.FItems.begin() + Store.m_ItemCount)};
}

TEST(TrueData, CreateGivesTheFieldDefaults)
{
    const TclsTrueData Store;
    EXPECT_EQ(Store.FHeader, "工艺卡片数据文件V1.00");
    EXPECT_EQ(Store.FRegistryKey, "\\Software\\Pellwick");
    EXPECT_EQ(Store.m_ItemCount, 0);
    EXPECT_EQ(Store.m_ItemMax, 8000);
    EXPECT_EQ(Store.FFormatHeader, "工艺卡片数据格式文件V1.00");
}

TEST(TrueData, SplitLineCutsAtTheFirstEqualsSignOnly)
{
    // Spaces on either side of the first '=' stay in the key and the value. A line with no '='
    // gives two empty strings, just like an empty line.
    const struct
    {
        const char* Line;
        const char* Key;
        const char* Value;
    } Cases[] = {
        {"a=b=c", "a", "b=c"},         {"Scale = 2", "Scale ", " 2"},
        {"PP[3].x0=", "PP[3].x0", ""}, {"=x", "", "x"},
        {"no sign", "", ""},           {"", "", ""},
        {" Scale=2", " Scale", "2"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // Both outputs start as "stale", so a case passes only if SplitLine overwrites each one,
        // even with an empty string.
        std::string Key = "stale";
        std::string Value = "stale";
        TclsTrueData::SplitLine(Case.Line, Key, Value);
        EXPECT_EQ(Key, Case.Key);
        EXPECT_EQ(Value, Case.Value);
    }
}

TEST_F(TrueDataTest, LoadedLinesAnswerLookUpsAsWritten)
{
    // The first line becomes the header and not an item, even though it holds an '='.
    const std::string FileName = FileWith({
        "Header=not an item",
        "Scale = 2",
        "PP[3].x0=",
        " Width=5",
        "scale=7",
        "a=b=c",
        "Name=first",
        " ",
        "",
        "=orphan",
        "no sign here",
        "Name=second",
    });
    // Look-ups match exactly, including case and spaces: "Scale" misses the stored "Scale " and
    // gets its default "0". The blank line, the lone space, "=orphan" and the line without '='
    // store nothing, so "", " " and "no sign here" fall back to the default.
    const struct
    {
        const char* Key;
        const char* Default;
        const char* Expected;
    } Cases[] = {
        {"Scale ", "0", " 2"}, {"Scale", "0", "0"}, {"PP[3].x0", "200", ""}, {"Width", "0", "0"},
        {" Width", "0", "5"},  {"scale", "0", "7"}, {"a", "-", "b=c"},       {"Name", "-", "second"},
        {"Header", "-", "-"},  {"", "-", "-"},      {" ", "-", "-"},         {"no sign here", "-", "-"},
    };
    TclsTrueData Store;
    Store.LoadFromFile(FileName);
    EXPECT_EQ(Store.FHeader, "Header=not an item");
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(std::string("key '") + Case.Key + "'");
        EXPECT_EQ(Store.GetValue(Case.Key, Case.Default), Case.Expected);
    }
    // A repeated key keeps the place of its first line.
    ASSERT_EQ(Store.m_ItemCount, 6);
    // Traced order: "Scale " 0, "PP[3].x0" 1, " Width" 2, "scale" 3, "a" 4, "Name" 5. The second
    // Name line overwrote slot 5's value instead of adding a seventh item.
    EXPECT_EQ(Store.FItems[4].Key, "a");
    EXPECT_EQ(Store.FItems[5].Key, "Name");
    EXPECT_EQ(Store.FItems[5].Value, "second");
    // Skipped or malformed lines show no message.
    EXPECT_TRUE(FRec.FShown.empty());
}

TEST_F(TrueDataTest, PartFilesInGB2312OrUtf8GiveTheSameValues)
{
    // Both fixtures hold the same content in different encodings, so the loader must read either
    // one to the same header and values.
    for (const char* Name : {"text_gb2312.txt", "text_utf8.txt"})
    {
        SCOPED_TRACE(Name);
        TclsTrueData Store;
        Store.LoadFromFile(DataDir + "/" + Name);
        EXPECT_EQ(Store.FHeader, "工艺卡片数据文件V1.00");
        EXPECT_EQ(Store.GetValue("Name", ""), "曲柄");
        EXPECT_EQ(Store.GetValue("Style", ""), "单杆");
    }
}

TEST_F(TrueDataTest, HeaderOnlyFileGivesNoItems)
{
    TclsTrueData Store;
    Store.LoadFromFile(FileWith({"新文件头"}));
    EXPECT_EQ(Store.FHeader, "新文件头");
    EXPECT_EQ(Store.m_ItemCount, 0);
}

TEST_F(TrueDataTest, LoadAddsToEarlierItems)
{
    TclsTrueData Store;
    // The second load replaces the header and overwrites B in place. A is kept and C is appended,
    // giving 3 items.
    Store.LoadFromFile(FileWith({"H1", "A=1", "B=2"}, "one.txt"));
    Store.LoadFromFile(FileWith({"H2", "B=3", "C=4"}, "two.txt"));
    EXPECT_EQ(Store.FHeader, "H2");
    ASSERT_EQ(Store.m_ItemCount, 3);
    EXPECT_EQ(Store.GetValue("A", ""), "1");
    EXPECT_EQ(Store.GetValue("B", ""), "3");
    EXPECT_EQ(Store.GetValue("C", ""), "4");
}

TEST_F(TrueDataTest, ClearForgetsItemsButKeepsTheHeader)
{
    TclsTrueData Store;
    Store.LoadFromFile(FileWith({"H1", "A=1"}));
    // Clear drops the items but leaves FHeader. The next SetValue then counts from zero, and the
    // old A does not come back.
    Store.Clear();
    EXPECT_EQ(Store.GetValue("A", "none"), "none");
    EXPECT_EQ(Store.FHeader, "H1");
    Store.SetValue("B", "2");
    EXPECT_EQ(Store.m_ItemCount, 1);
    EXPECT_EQ(Store.GetValue("A", "none"), "none");
    EXPECT_EQ(Store.GetValue("B", "none"), "2");
}

TEST_F(TrueDataTest, FailedLoadLeavesTheStoreAsItWas)
{
    // An empty file is treated as a failed read (EInOutError), not as an empty store.
    const std::string Empty = FileWith({}, "empty.txt");
    const struct
    {
        std::string FileName;
        // OpenError names the expected exception: EFOpenError when the file cannot be opened,
        // EInOutError when it opens but is refused.
        bool OpenError;
    } Cases[] = {
        {FDir / "absent.txt", true},
        {Empty, false},
        {DataDir + "/text_invalid_byte.txt", false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.FileName);
        TclsTrueData Store;
        // A value is stored before the load so that a load which wrongly touched the store would
        // show up in the snapshot.
        Store.SetValue("Name", "kept");
        const TSnapshot Before = SnapshotOf(Store);
        try
        {
            Store.LoadFromFile(Case.FileName);
            // Every case here must throw, so returning normally is a failure.
            ADD_FAILURE() << "no error";
        }
        catch (const EFOpenError& E)
        {
            EXPECT_TRUE(Case.OpenError) << E.what();
            EXPECT_EQ(E.FFileName, Case.FileName);
        }
        catch (const EInOutError& E)
        {
            EXPECT_FALSE(Case.OpenError) << E.what();
            EXPECT_EQ(E.FFileName, Case.FileName);
        }
        // Whichever exception was thrown, the header and items must equal the snapshot taken
        // before the load.
        EXPECT_TRUE(SnapshotOf(Store) == Before);
    }
}

void Fill(TclsTrueData& Store)
{
    // Stores exactly m_ItemMax distinct keys, K0 to K7999, which fills the table without a
    // message.
    for (int I = 0; I < Store.m_ItemMax; ++I)
        Store.SetValue("K" + std::to_string(I), "v");
}

TEST_F(TrueDataTest, FullTableDropsNewKeysWithOneMessageEach)
{
    TclsTrueData Store;
    Fill(Store);
    ASSERT_TRUE(FRec.FShown.empty());
    Store.SetValue("New1", "x");
    Store.SetValue("New2", "x");
    // Each refused new key shows the message once.
    EXPECT_EQ(FRec.FShown, (std::vector<std::string>{FullMessage, FullMessage}));
    EXPECT_EQ(Store.m_ItemCount, 8000);
    EXPECT_EQ(Store.GetValue("New1", "absent"), "absent");
    // A key already in the full table can still be replaced, and this shows no further message.
    Store.SetValue("K7999", "replaced");
    EXPECT_EQ(Store.GetValue("K7999", ""), "replaced");
    EXPECT_EQ(FRec.FShown.size(), 2u);
}

// A file whose keys do not all fit is refused whole with the table's size named, whatever the store held
// before; one that fits exactly, or repeats keys it or the store already holds, is read whole.
TEST_F(TrueDataTest, FileWhoseKeysDoNotFitIsRefusedWhole)
{
    // Trace "new keys beyond those held": the store holds K0..K9 and the file has K0..K8000, so
    // 8001 distinct keys in all, which is over 8000 and refused. In "keys already held", K0..K99
    // are all inside the file's K0..K7999, so the total is 8000 and fits.
    const struct
    {
        const char* Name;
        int Held;     // keys K0, K1... stored before the load
        int FileKeys; // distinct keys K0, K1... in the file
        int Repeats;  // further lines that repeat the file's first key
        bool Refused;
    } Cases[] = {
        {"one key too many", 0, 8001, 0, true},
        {"far too many", 0, 50000, 0, true},
        {"exactly full", 0, 8000, 0, false},
        {"repeated keys count once", 0, 8000, 5000, false},
        {"new keys beyond those held", 10, 7991 + 10, 0, true},
        {"keys already held are no new keys", 100, 8000, 0, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        std::vector<std::string> Lines = {"Header"};
        for (int I = 0; I < Case.FileKeys; ++I)
            Lines.push_back("K" + std::to_string(I) + "=file");
        for (int I = 0; I < Case.Repeats; ++I)
            Lines.push_back("K0=late");
        const std::string FileName = FileWith(Lines);

        TclsTrueData Store;
        for (int I = 0; I < Case.Held; ++I)
            Store.SetValue("K" + std::to_string(I), "held");
        const TSnapshot Before = SnapshotOf(Store);
        try
        {
            Store.LoadFromFile(FileName);
            EXPECT_FALSE(Case.Refused) << "read";
            // Held keys and file keys both start at K0, so their union is as large as the larger
            // set.
            EXPECT_EQ(Store.m_ItemCount, std::max(Case.Held, Case.FileKeys));
            EXPECT_EQ(Store.GetValue("K" + std::to_string(Case.FileKeys - 1), ""), "file");
            // A later line for the same key replaces the earlier value.
            EXPECT_EQ(Store.GetValue("K0", ""), Case.Repeats ? "late" : "file");
            EXPECT_EQ(Store.FHeader, "Header");
        }
        catch (const EInOutError& E)
        {
            EXPECT_TRUE(Case.Refused) << E.what();
            EXPECT_EQ(E.FFileName, FileName);
            // A refusal message must name the table's size, 8000.
            EXPECT_NE(std::string(E.what()).find("8000"), std::string::npos) << E.what();
            EXPECT_TRUE(SnapshotOf(Store) == Before);
        }
        // Nothing is half read, so nothing is dropped with a message.
        EXPECT_TRUE(FRec.FShown.empty());
    }
}
} // namespace
