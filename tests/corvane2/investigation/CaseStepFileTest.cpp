// The case step file and the map's locations: the steps and suspects read in
// file order with their words, and every line the case map could not run
// failing with the file and line named, leaving nothing half read.
#include "ThrownMessage.h"
#include "ToVector.h"

#include "corvane2/investigation/CaseStep.h"
#include "corvane2/investigation/CaseStepFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the step's parameter list into a std::vector so that EXPECT_EQ can compare it with a
// literal and print both sides when they differ. The step pointer must not be null.
std::vector<std::string> params(const CaseStep* pStep) { return toVector(pStep->m_lParams); }

// Keywords are matched in any case, so "Suspects" and "MAP" both work. Of the ten lines, the
// comment line and the two suspect lines make no step, which leaves seven steps.
TEST(CaseStepFiles, StepsAndSuspectsAreReadInFileOrderWithTheirWords)
{
    CaseStepFile file;
    file.read("# The demo case\n"
              "Suspects ada bob\n"
              "MAP loc_harbour LOC_HARBOUR\n"
              "map loc_mill LOC_MILL 240 310\n"
              "scene Evidence C01_Scene1\n"
              "cutscene c01_talk.txt\n"
              "suspects cyd\n"
              "video demo_video.ogv\n"
              "minigame kalistatue%clockbox c01_statue c03_s01_arms.txt\n"
              "scene SUSPECTS c01_s3\n",
        "c01.txt");
    EXPECT_EQ(toVector(file.getSuspectNames()), std::vector<std::string>({ "ada", "bob", "cyd" }));
    const Orn::List<CaseStep*>& steps = file.getSteps();
    ASSERT_EQ(steps.size(), 7);
    const int aTypes[] = { CaseStep::MAP, CaseStep::MAP, CaseStep::SCENE, CaseStep::CUTSCENE, CaseStep::VIDEO,
        CaseStep::MINIGAME, CaseStep::SCENE };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(steps[i]->m_nType, aTypes[i]) << i;
    // Map words keep their case, so "LOC_HARBOUR" stays upper-case.
    EXPECT_EQ(params(steps[0]), std::vector<std::string>({ "loc_harbour", "LOC_HARBOUR" }));
    // The optional point coordinates stay as the strings written, not as numbers.
    EXPECT_EQ(params(steps[1]), std::vector<std::string>({ "loc_mill", "LOC_MILL", "240", "310" }));
    // Scene kinds and names are lower-cased; other words stay as written.
    EXPECT_EQ(params(steps[2]), std::vector<std::string>({ "evidence", "c01_scene1" }));
    // The minigame words are kept unchanged, including the '%' inside the puzzle word.
    EXPECT_EQ(params(steps[5]), std::vector<std::string>({ "kalistatue%clockbox", "c01_statue", "c03_s01_arms.txt" }));
    EXPECT_EQ(params(steps[6]), std::vector<std::string>({ "suspects", "c01_s3" }));
    EXPECT_EQ(steps[4]->m_nLine, 8);
    // The case number 3 gives "c03.txt", the same pattern as the "c01.txt" used in these tests.
    EXPECT_EQ(CaseStepFile::fileNameFor(3), Orn::String("c03.txt"));
}

// Each message names the file and its 1-based line. The last case has no line number because no
// step was found anywhere in the file.
TEST(CaseStepFiles, LinesTheMapCannotRunFailNamingTheFileAndLine)
{
    struct Case {
        const char* pszText;
        const char* pszMessage;
    };
    const Case aCases[] = {
        { "map a A\nwalk a\n", "Unknown case step 'walk' in c01.txt line 2" },
        { "scene riddle c01_s1\n", "Unknown scene kind 'riddle' (evidence, compare or suspects) in c01.txt line 1" },
        { "scene evidence\n", "'scene' needs a scene kind and a scene name in c01.txt line 1" },
        { "map loc\n", "'map' needs a location and a label in c01.txt line 1" },
        { "map loc LOC 200\n", "The map point has an x but no y in c01.txt line 1" },
        { "map loc LOC 200 3x\n", "Map point coordinate '3x' is no whole number within -4096..4096 in c01.txt line 1" },
        { "map loc LOC 99999 1\n",
            "Map point coordinate '99999' is no whole number within -4096..4096 in c01.txt line 1" },
        { "minigame kalistatue c01\n",
            "'minigame' needs a puzzle, an instance name and an argument in c01.txt line 1" },
        { "cutscene\n", "'cutscene' needs a cut-scene script in c01.txt line 1" },
        { "video\n", "'video' needs a video name in c01.txt line 1" },
        { "suspects ada bob\n# no step\n", "The case step file c01.txt has no step" },
    };
    for (const Case& c : aCases) {
        CaseStepFile file;
        // thrownMessage runs the lambda and returns the text of the FatalErrorException it throws.
        // The streamed script text labels any failing case.
        EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { file.read(c.pszText, "c01.txt"); }), c.pszMessage)
            << c.pszText;
        // Even when valid lines came before the bad one, a failed read leaves no steps and no
        // suspects.
        EXPECT_TRUE(file.getSteps().isEmpty());
        EXPECT_TRUE(file.getSuspectNames().isEmpty());
    }
    // Numbers with a sign are whole numbers.
    CaseStepFile file;
    // The signs stay in the stored words: "+4" is kept as "+4", not as "4".
    file.read("map loc LOC -3 +4\n", "c01.txt");
    EXPECT_EQ(params(file.getSteps()[0]), std::vector<std::string>({ "loc", "LOC", "-3", "+4" }));
}

TEST(CaseStepFiles, LocationsAreTheFirstWordsLowerCased)
{
    // Only the first word of each line is kept, lower-cased. Trailing numbers are dropped and '#'
    // lines are skipped. Empty text gives an empty list.
    EXPECT_EQ(toVector(CaseStepFile::readLocations("Map_Loc_Harbour 1 2\n# a comment\nmap_loc_mill\n")),
        std::vector<std::string>({ "map_loc_harbour", "map_loc_mill" }));
    EXPECT_TRUE(CaseStepFile::readLocations("").isEmpty());
}

} // namespace
