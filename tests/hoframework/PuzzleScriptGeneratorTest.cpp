// The jigsaw script generator: which pieces of a numbered series touch, the
// lines it writes into the log, where a run stops, the base names and
// scripts it refuses, and the demo jigsaw's pieces, whose neighbours are
// worked out here from the way the demo cuts its picture.
#include "BuildPaths.h"
#include "StockPuzzleHarness.h"

#include "TempFolder.h"
#include "hoframework/puzzles/PuzzleScriptGenerator.h"
#include "orn2/Resource.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An opaque block [x0, x1) x [y0, y1) of a piece picture.
struct Block {
    int x0, y0, x1, y1;
};

class Generator : public ::testing::Test {
protected:
    Generator() { openLog(m_temp.file("generator.log").c_str()); }
    ~Generator() override { closeLog(); }

    // A 20 x 10 piece picture, opaque only in the block; loaded, its
    // stored pixels are just the block's.
    void addPiece(const std::string& sName, Block b)
    {
        m_env.addPicture(sName, 20, 10, [b](int x, int y) {
            return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1 ? Color(200, 120, 40, 255) : Color(0, 0, 0, 0);
        });
    }
    // What a run of the script wrote into the log.
    std::string run(const std::string& sScript)
    {
        m_env.start<PuzzleScriptGenerator>("scriptgen", sScript, "scriptgen");
        return readFile(m_temp.file("generator.log"));
    }

    TempFolder m_temp;
    PuzzleEnv m_env;
};

} // namespace

TEST_F(Generator, WritesEachPieceWithThePiecesItTouches)
{
    const struct {
        const char* pszName;
        std::vector<Block> pieces;
        const char* pszOutput;
    } kCases[] = {
        // Columns 9 and 10 are both pieces', column 10 inside both data
        // rectangles.
        { "two overlapping pieces list each other", { { 0, 0, 11, 10 }, { 9, 0, 20, 10 } },
            "ItemPiece p1\nCanSnap\t\t1\n\nItemPiece p2\nCanSnap\t\t0\n\n" },
        // Column 9 is the last stored column of the first piece and the
        // first of the second: a border pixel of the second's data.
        { "a shared outermost column does not touch", { { 0, 0, 10, 10 }, { 9, 0, 20, 10 } },
            "ItemPiece p1\n\nItemPiece p2\n\n" },
        { "a row of three, neighbours in the order found", { { 0, 0, 8, 10 }, { 6, 0, 14, 10 }, { 12, 0, 20, 10 } },
            "ItemPiece p1\nCanSnap\t\t1\n\nItemPiece p2\nCanSnap\t\t0\nCanSnap\t\t2\n\nItemPiece "
            "p3\nCanSnap\t\t1\n\n" },
        { "pieces apart have no CanSnap lines", { { 0, 0, 5, 10 }, { 10, 0, 20, 10 } },
            "ItemPiece p1\n\nItemPiece p2\n\n" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const std::string sPrefix = std::string("c") + std::to_string(&c - kCases) + "p";
        std::string sExpected = c.pszOutput;
        for (size_t i = 0; i < c.pieces.size(); ++i)
            addPiece(sPrefix + std::to_string(i + 1), c.pieces[i]);
        // The names in the expected output are written "p<n>".
        for (size_t at = sExpected.find("ItemPiece p"); at != std::string::npos;
             at = sExpected.find("ItemPiece p", at + 1))
            sExpected.replace(at + 10, 1, sPrefix);
        const std::string sBefore = readFile(m_temp.file("generator.log"));
        const std::string sLog = run("JigSaw " + sPrefix + "%d\n");
        EXPECT_EQ(sLog.substr(sBefore.size()), "JIGSAW Script Generator: " + sPrefix + "%d \n\n" + sExpected);
    }
}

TEST_F(Generator, StopsAtTheFirstMissingNumberAndTakesTheBaseNameInLowerCase)
{
    for (int n : { 1, 3, 4 })
        addPiece("gap" + std::to_string(n), Block { 0, 0, 20, 10 });
    EXPECT_EQ(run("JigSaw GAP%d\n"), "JIGSAW Script Generator: gap%d \n\nItemPiece gap1\n\n");
}

TEST_F(Generator, RefusesBadBaseNamesAndRunsWithoutPieces)
{
    addPiece("one1", Block { 0, 0, 20, 10 });
    const struct {
        const char* pszScript;
        const char* pszMessage;
    } kCases[] = {
        { "JigSaw\n", "Script word 'JigSaw' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { "JigSaw one\n",
            "JigSaw base name 'one' must hold one %d for the piece number (and no other %) in bad.txt line 1" },
        { "JigSaw one%s\n", "JigSaw base name 'one%s' must hold one" },
        { "JigSaw one%d%d\n", "JigSaw base name 'one%d%d' must hold one" },
        { "JigSaw one%ld\n", "JigSaw base name 'one%ld' must hold one" },
        { "JigSaw none%d\n", "JigSaw finds no picture 'none1' for piece 1 in bad.txt line 1" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszScript);
        const std::string sMessage = m_env.enterError<PuzzleScriptGenerator>("scriptgen", c.pszScript);
        EXPECT_NE(sMessage.find(c.pszMessage), std::string::npos) << sMessage;
    }
    EXPECT_NE(readFile(m_temp.file("generator.log")).find("Input files not found\n"), std::string::npos);
}

TEST_F(Generator, ClicksDoNothing)
{
    addPiece("solo1", Block { 0, 0, 20, 10 });
    PuzzleScriptGenerator* pGenerator = m_env.start<PuzzleScriptGenerator>("scriptgen", "JigSaw solo%d\n", "scriptgen");
    for (int nButton : { 1, 4 })
        m_env.click(400, 300, nButton);
    m_env.runFor(1000);
    // No press reaches the customiser, and nothing is reported.
    EXPECT_EQ(m_env.app()->getTopMode(), pGenerator);
    for (const std::string& sCall : m_env.m_calls)
        EXPECT_EQ(sCall, "onMouseUp");
}

#ifdef CASEWICK_DEMO_DATA
// The demo data's numbered pieces: the harbour cut into 4 columns and 3
// rows, each piece with a tab into each neighbour left, right, above and
// below, never reaching a piece across a corner.
TEST_F(Generator, TheDemoJigsawsPiecesTouchTheirNeighboursInTheGrid)
{
    m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_1.dat");
    Orn::SmartPtr<Orn::Resource> pScript = m_env.app()->getResource("cv_script.txt");
    const std::string sLog = run(pScript->asString().getBuffer());

    std::string sExpected = "JIGSAW Script Generator: jig_piece%d \n\n";
    for (int i = 0; i < 12; ++i) {
        const int c = i % 4, r = i / 4;
        sExpected += "ItemPiece jig_piece" + std::to_string(i + 1) + "\n";
        // In index order: above, left, right, below.
        for (int j : { r > 0 ? i - 4 : -1, c > 0 ? i - 1 : -1, c < 3 ? i + 1 : -1, r < 2 ? i + 4 : -1 }) {
            if (j >= 0)
                sExpected += "CanSnap\t\t" + std::to_string(j) + "\n";
        }
        sExpected += "\n";
    }
    EXPECT_EQ(sLog, sExpected);
}
#endif
