// The demo data as the build wrote it beside the program: every puzzle the
// demo case opens has its help, its hint and the hint's picture under the
// names the game asks for, in every language; no text of the string tables
// holds a stray backslash; a suspect named with a job has the card's job;
// and the demo video is the screen's size, as the game plays a video at the
// screen's top-left corner.
#include "BuildPaths.h"

#include "orn2/Hash.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/SmartPtr.h"
#include "tessel/ui/theme/StringTableReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifdef CASEWICK_DEMO_DATA

namespace {

std::string demoPath(const std::string& sName) { return std::string(CASEWICK_DEMO_DATA) + "/" + sName; }

// The entry of an archive, or of a folder beside the program, as bytes.
std::string archiveEntry(const std::string& sArchive, const std::string& sName)
{
    Orn::ResourceFile archive(demoPath(sArchive).c_str());
    if (!archive.exists(sName.c_str()))
        return std::string();
    Orn::SmartPtr<Orn::Resource> pEntry(archive.getResource(sName.c_str()));
    return std::string(static_cast<const char*>(pEntry->getData()), pEntry->getSize());
}

std::vector<std::string> archives()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CASEWICK_DEMO_DATA))
        if (entry.path().extension() == ".dat")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool anyArchiveHas(const std::string& sName)
{
    for (const std::string& sArchive : archives())
        if (!archiveEntry(sArchive, sName).empty())
            return true;
    return false;
}

// The string tables of a language, read as the game reads them.
Orn::Hash<Orn::String, Orn::String> strings(const std::string& sLanguage)
{
    Orn::Hash<Orn::String, Orn::String> hTable;
    for (const char* pszTable : { "nontranslated.txt", "messages.txt" }) {
        const std::string sText = archiveEntry("lang_" + sLanguage + ".dat", pszTable);
        readTextStringTable(sText.c_str(), &hTable, pszTable);
    }
    return hTable;
}

const char* const kLanguages[] = { "en", "xx" };

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A hint picture's name: the hint id and "_hint", "::" as "_", lower case.
std::string hintPicture(std::string sName)
{
    for (size_t n = sName.find("::"); n != std::string::npos; n = sName.find("::"))
        sName.replace(n, 2, "_");
    std::transform(sName.begin(), sName.end(), sName.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return sName + "_hint";
}

} // namespace

TEST(DemoData, EveryPuzzleOfTheCaseHasItsHelpHintAndHintPicture)
{
    const std::string sCase = archiveEntry("case_1.dat", "c01.txt");
    ASSERT_FALSE(sCase.empty());
    std::vector<std::string> names;
    std::istringstream lines(sCase);
    for (std::string sLine; std::getline(lines, sLine);) {
        std::istringstream words(sLine);
        std::string sWord, sEngine, sInstance;
        if (words >> sWord >> sEngine >> sInstance && sWord == "minigame")
            names.push_back(sEngine + "::" + sInstance);
    }
    ASSERT_EQ(std::vector<std::string> { "kalistatue::c01_statue" }, names);
    for (const char* pszLanguage : kLanguages) {
        const Orn::Hash<Orn::String, Orn::String> hStrings = strings(pszLanguage);
        for (const std::string& sName : names)
            for (const std::string& sKey : { "HT_" + sName, "HINT_PUZZLE_" + sName })
                EXPECT_TRUE(hStrings.hasKey(upper(sKey).c_str())) << sKey << " in " << pszLanguage;
    }
    for (const std::string& sName : names)
        EXPECT_TRUE(anyArchiveHas(hintPicture(sName) + ".png")) << hintPicture(sName);
}

// A line break is written "\n" in a table and read as one; a backslash
// left in a text shows on the screen.
TEST(DemoData, NoTextHoldsAStrayBackslash)
{
    for (const char* pszLanguage : kLanguages) {
        const Orn::Hash<Orn::String, Orn::String> hStrings = strings(pszLanguage);
        ASSERT_TRUE(hStrings.hasKey("LINEUP_DESC_DORA"));
        EXPECT_STREQ("Ties the ships'\nrigging. Knows\nevery knot.", hStrings.get("LINEUP_DESC_DORA").getBuffer());
        for (const Orn::String& sKey : hStrings.getKeys()) {
            const std::string sText = hStrings.get(sKey).getBuffer();
            EXPECT_EQ(std::string::npos, sText.find('\\')) << sKey.getBuffer() << ": " << sText;
        }
    }
}

// A text that names a suspect with a job ("Edgar Vane, the banker, ...")
// gives the job the suspect's card shows: one word for one job throughout
// the demo, the journal's stories and every string table.
TEST(DemoData, TextsNameEachSuspectsJobAsTheCardDoes)
{
    std::vector<std::string> stories;
    for (const std::string& sArchive : archives())
        for (int i = 0; i < 4; ++i) {
            const std::string sStory = archiveEntry(sArchive, "story" + std::to_string(i) + ".txt");
            if (!sStory.empty())
                stories.push_back(sStory);
        }
    ASSERT_EQ(4u, stories.size());
    int nNamed = 0;
    for (const char* pszLanguage : kLanguages) {
        const Orn::Hash<Orn::String, Orn::String> hStrings = strings(pszLanguage);
        std::vector<std::string> texts = stories;
        for (const Orn::String& sKey : hStrings.getKeys())
            texts.push_back(hStrings.get(sKey).getBuffer());
        for (const Orn::String& sKey : hStrings.getKeys()) {
            const std::string sNameKey = sKey.getBuffer();
            if (sNameKey.rfind("LINEUP_NAME_", 0) != 0)
                continue;
            const std::string sName = hStrings.get(sKey).getBuffer() + std::string(", the ");
            const Orn::String sJobKey = ("LINEUP_JOB_" + sNameKey.substr(12)).c_str();
            ASSERT_TRUE(hStrings.hasKey(sJobKey)) << sJobKey.getBuffer();
            std::string sJob = hStrings.get(sJobKey).getBuffer();
            std::transform(sJob.begin(), sJob.end(), sJob.begin(),
                [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            for (const std::string& sText : texts) {
                for (size_t n = sText.find(sName); n != std::string::npos; n = sText.find(sName, n + 1)) {
                    const size_t nJob = n + sName.size();
                    EXPECT_EQ(sJob, sText.substr(nJob, sText.find(',', nJob) - nJob))
                        << pszLanguage << ": " << sText.substr(n, 60);
                    ++nNamed;
                }
            }
        }
    }
    EXPECT_GT(nNamed, 0) << "the journal names the culprit with his job";
}

// The picture size of the Theora stream's first header: 24 bits each for
// the width and the height, after the frame size in macro blocks.
TEST(DemoData, TheVideoIsTheScreensSize)
{
    for (const char* pszLanguage : kLanguages) {
        std::ifstream in(demoPath(std::string("cutscenes_") + pszLanguage + "/demo_video.ogv"), std::ios::binary);
        const std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t nHeader = sBytes.find("\x80theora");
        ASSERT_NE(std::string::npos, nHeader) << pszLanguage;
        ASSERT_LT(nHeader + 20, sBytes.size());
        const unsigned char* p = reinterpret_cast<const unsigned char*>(sBytes.data()) + nHeader + 14;
        EXPECT_EQ(800, p[0] << 16 | p[1] << 8 | p[2]) << pszLanguage;
        EXPECT_EQ(600, p[3] << 16 | p[4] << 8 | p[5]) << pszLanguage;
    }
}

#endif
