// The help sources as a reader meets them: every page in the project and in the contents, and every
// link of a page, the contents or the index leading to a page and a place that exist.
#include "platform/UnitHelpText.h"

#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace
{
const std::string HelpDir = std::string(VARNEL_LIB_DIR) + "/../help/";

std::set<std::string> PagesInFolder()
{
    std::set<std::string> Pages;
    for (const auto& Entry : std::filesystem::directory_iterator(HelpDir))
        if (Entry.path().extension() == ".html")
            Pages.insert(Entry.path().filename().string());
    return Pages;
}

// The pages the project file compiles, from its [FILES] section.
std::set<std::string> PagesInProject()
{
    std::set<std::string> Pages;
    const std::string Text = ReadBytes(HelpDir + "help_Varnel.hhp");
    const size_t Files = Text.find("[FILES]");
    std::string Line;
    for (size_t I = Files; I < Text.size(); ++I)
    {
        const char C = Text[I];
        if (C == '\n' || C == '\r')
        {
            if (Line.size() > 5 && Line.substr(Line.size() - 5) == ".html")
                Pages.insert(Line);
            Line.clear();
        }
        else
            Line += C;
    }
    return Pages;
}

void CollectLocals(const std::vector<THelpTopic>& Topics, std::vector<std::string>& Out)
{
    for (const THelpTopic& T : Topics)
    {
        if (!T.Local.empty())
            Out.push_back(T.Local);
        CollectLocals(T.Children, Out);
    }
}

// The places a page marks with <a name="...">.
std::set<std::string> Anchors(const std::string& Page)
{
    static std::map<std::string, std::set<std::string>> Known;
    auto Found = Known.find(Page);
    if (Found != Known.end())
        return Found->second;
    std::set<std::string> Names;
    const std::string Text = ReadBytes(HelpDir + Page);
    static const std::regex Name(R"re(<a name="([^"]+)")re");
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Name); It != std::sregex_iterator(); ++It)
        Names.insert((*It)[1].str());
    return Known[Page] = Names;
}

// Empty when Target ("page.html" or "page.html#place", relative to the help folder) leads somewhere,
// otherwise what is missing.
std::string Broken(const std::string& Target)
{
    const size_t Hash = Target.find('#');
    const std::string Page = Target.substr(0, Hash);
    if (!std::filesystem::exists(HelpDir + Page))
        return "no page " + Page;
    if (Hash != std::string::npos && !Anchors(Page).count(Target.substr(Hash + 1)))
        return "no place " + Target.substr(Hash + 1) + " in " + Page;
    return {};
}
} // namespace

TEST(HelpPages, EveryPageIsCompiledAndInTheContents)
{
    const std::set<std::string> Folder = PagesInFolder();
    EXPECT_EQ(PagesInProject(), Folder);

    std::vector<std::string> Locals;
    CollectLocals(ParseSitemap(ReadBytes(HelpDir + "help_Varnel.hhc")), Locals);
    std::set<std::string> InContents;
    for (const std::string& L : Locals)
        InContents.insert(L.substr(0, L.find('#')));
    for (const std::string& Page : Folder)
        EXPECT_TRUE(InContents.count(Page)) << Page << " cannot be reached from the contents";
}

TEST(HelpPages, EveryLinkLeadsToAPlaceThatExists)
{
    static const std::regex Href(R"re(href="([^"]+)")re");
    for (const std::string& Page : PagesInFolder())
    {
        const std::string Text = ReadBytes(HelpDir + Page);
        for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Href); It != std::sregex_iterator();
             ++It)
        {
            std::string Target = (*It)[1].str();
            if (Target.rfind("http", 0) == 0 || Target.find(".css") != std::string::npos)
                continue;
            if (Target[0] == '#')
                Target = Page + Target;
            EXPECT_EQ(Broken(Target), "") << "in " << Page << ": " << Target;
        }
    }
    for (const char* Sitemap : {"help_Varnel.hhc", "help_Varnel.hhk"})
    {
        std::vector<std::string> Locals;
        CollectLocals(ParseSitemap(ReadBytes(HelpDir + Sitemap)), Locals);
        EXPECT_FALSE(Locals.empty());
        for (const std::string& L : Locals)
            EXPECT_EQ(Broken(L), "") << "in " << Sitemap << ": " << L;
    }
}
