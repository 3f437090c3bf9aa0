// The suspects stage: its file read into records, cards and decoys, bad
// files and damaged records, the sorting by clicks and its score, the
// evidence turns up to the culprit, and saving and resuming it.
#include "SuspectsStageTestSupport.h"

#include "ChildProcess.h"
#include "ThrownMessage.h"

#include "corvane2/talk/SpeechPopup.h"
#include "orn2/Exception.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/core/system/Log.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

std::vector<std::string> ids(const SuspectsMode* pStage)
{
    std::vector<std::string> result;
    for (SMSuspect* pSuspect : pStage->getSuspectList())
        result.push_back(pSuspect->sId.getBuffer());
    return result;
}

std::vector<std::string> without(std::vector<std::string> lines, const std::string& sPrefix)
{
    std::vector<std::string> kept;
    for (const std::string& sLine : lines)
        if (sLine.compare(0, sPrefix.size(), sPrefix) != 0)
            kept.push_back(sLine);
    return kept;
}

std::vector<std::string> replaced(std::vector<std::string> lines, const std::string& sOld, const std::string& sNew)
{
    for (std::string& sLine : lines)
        if (sLine == sOld)
            sLine = sNew;
    return lines;
}

// A line a card's font drew: where, on which picture.
struct DrawnText {
    const Image* pTarget;
    std::string sText;
    int x, y, nWidth, nHeight;
};

// A font that measures as SizedFont does and records every line it draws.
class RecordingFont : public SizedFont {
public:
    RecordingFont(int nSize, std::vector<DrawnText>* pDrawn) : SizedFont(nSize), m_pDrawn(pDrawn) {}
    Orn::SmartPtr<Font> clone() override
    {
        Orn::SmartPtr<Font> pCopy(new RecordingFont(getSize(), m_pDrawn));
        pCopy->copySettings(*this);
        pCopy->setOrigin(getOriginFactory(), getOriginArgs());
        return pCopy;
    }
    void renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText) override
    {
        m_pDrawn->push_back({ pTarget.get(), pszText, x, y, getTextWidth(pszText), getHeight() });
    }

private:
    std::vector<DrawnText>* m_pDrawn;
};

class RecordingFontFactory : public SizedFontFactory {
public:
    explicit RecordingFontFactory(std::vector<DrawnText>* pDrawn) : m_pDrawn(pDrawn) {}
    Orn::SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) override
    {
        Orn::SmartPtr<Font> pFont(new RecordingFont(lArgs.get(1).toInt(), m_pDrawn));
        pFont->setOrigin(this, lArgs);
        return pFont;
    }

private:
    std::vector<DrawnText>* m_pDrawn;
};

} // namespace

TEST_F(SuspectsStage, ReadsTheFileIntoRecordsCardsAndDecoys)
{
    SuspectsMode* pStage = enter();
    ASSERT_EQ(top<SuspectsMode>(), pStage);
    EXPECT_EQ(pStage->getCategoryCount(0), 3);
    EXPECT_EQ(pStage->getCategoryCount(1), 2);
    // Header texts trimmed, each moving with its key when the headers are
    // shuffled.
    const std::map<std::string, std::string> names = { { "docks", "Docks" }, { "theatre", "Theatre" },
        { "bank", "Bank" }, { "young", "Under forty" }, { "old", "Forty and over" } };
    for (int nAxis = 0; nAxis < 2; ++nAxis)
        for (int i = 0; i < pStage->getCategoryCount(nAxis); ++i)
            EXPECT_EQ(names.at(pStage->getCategories(nAxis)[i].getBuffer()),
                pStage->getHeaderTexts(nAxis)[i].getBuffer());

    std::set<std::string> decoys;
    for (SMSuspect* pSuspect : pStage->getSuspectList()) {
        const std::string sId = pSuspect->sId.getBuffer();
        EXPECT_EQ(pSuspect->sText.getBuffer(), sId);
        EXPECT_EQ(pSuspect->sName.getBuffer(), "The " + sId);
        EXPECT_EQ(std::string(pSuspect->sClue.getBuffer()).rfind("Seen near the ", 0), 0u);
        EXPECT_EQ(pSuspect->lFields.size(), 2);
        ASSERT_TRUE(pSuspect->pCard);
        EXPECT_EQ(pSuspect->pCard->getWidth(), 125);
        EXPECT_EQ(pSuspect->pCard->getHeight(), 320);
        ASSERT_TRUE(pSuspect->pCaption);
        EXPECT_EQ(pSuspect->sItems[0].getBuffer(), "ev_" + sId);
        EXPECT_EQ(pSuspect->bCulprit, sId == "edgar");
        for (int i = 1; i < 4; ++i) {
            const std::string sItem = pSuspect->sItems[i].getBuffer();
            if (pSuspect->bCulprit) {
                EXPECT_EQ(sItem, "ev_edgar");
                continue;
            }
            EXPECT_EQ(sItem.rfind("decoy_", 0), 0u) << sItem;
            EXPECT_TRUE(decoys.insert(sItem).second) << sItem << " drawn twice";
        }
    }
    EXPECT_EQ(decoys.size(), 15u);
    // Scrambled: nobody stands in a cell of its categories.
    EXPECT_EQ(pStage->countPlacedCorrectly(), 0);
    EXPECT_TRUE(player().hasMinigameState("test_stage_suspects.txt"));
    ASSERT_TRUE(pStage->getDefaultCard());
    EXPECT_EQ(pStage->getDefaultCard()->getWidth(), 125);
    EXPECT_EQ(pStage->getDefaultCard()->getHeight(), 290);
    EXPECT_EQ(pStage->getCellPosition(0, 0), Point(330.0f, 200.0f));
    EXPECT_EQ(pStage->getLayoutCell(2), Point(650.0f, 180.0f));
    EXPECT_EQ(pStage->getLayoutCell(4), Point(480.0f, 400.0f));
}

// A card's rows read from where its texts are drawn: the card's fonts
// record each line they draw. Suspect i has 1 + i % 5 facts (a suspect has
// one at least): odd counts and even.
TEST_F(SuspectsStage, TheDescriptionStartsBelowTheLastRowOfFactsAndTheTextsStandInTheClueColumn)
{
    std::vector<DrawnText> drawn;
    Orn::SmartPtr<RecordingFontFactory> pFactory(new RecordingFontFactory(&drawn));
    Theme::registerFontFactory("Recording", pFactory.get());
    std::string sTheme = "buttonimage normal face\nresizebuttons true\nbuttoncap 2\n"
                         "buttonstyle TooltipRight\nbuttonimage normal rowface\nresizebuttons true\nbuttoncap 2\n";
    for (const char* pszFont : { "Theme::Default", "Theme::Button", "Theme::DialogTitle" })
        sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
    for (const char* pszFont : { "Corvane::SuspectsText", "Corvane::SuspectsSmallText" })
        sTheme += std::string("font ") + pszFont + "\n{\n  class Recording card 14\n}\n";
    addText("cards.theme", sTheme);
    app()->setTheme("cards.theme");

    const char* const apszFacts[] = { "FACT_1", "FACT_2", "FACT_3", "FACT_4", "FACT_5" };
    addStrings("FACT_1 Age 40\nFACT_2 Clerk\nFACT_3 6 ft 1\nFACT_4 Grey\nFACT_5 Lame\nDESC_LONG A line that the card "
               "wraps.\\nAnother.\n");
    std::vector<std::string> lines;
    int nSuspect = -1;
    for (const std::string& sLine : stageFileLines()) {
        if (sLine.rfind("Field ", 0) == 0)
            continue;
        if (sLine.rfind("Desc ", 0) == 0) {
            lines.push_back("Desc DESC_LONG");
            continue;
        }
        lines.push_back(sLine);
        if (sLine.rfind("Suspect ", 0) == 0 || sLine.rfind("Culprit ", 0) == 0) {
            ++nSuspect;
            for (int k = 0; k < 1 + nSuspect % 5; ++k)
                lines.push_back(std::string("Field ") + apszFacts[k]);
        }
    }
    setFile(joinLines(lines));
    SuspectsMode* pStage = enter();
    Theme::unregisterFontFactory("Recording");

    const std::set<std::string> facts = { "Age 40", "Clerk", "6 ft 1", "Grey", "Lame" };
    const int kNameRows = 36;
    for (const StageSuspect& s : kStageSuspects) {
        SMSuspect* pSuspect = pStage->findSuspect(s.pszId);
        ASSERT_TRUE(pSuspect);
        const int nFacts = pSuspect->lFields.size();
        SCOPED_TRACE(std::to_string(nFacts) + " facts");
        int nFactsDrawn = 0, nLastFactBottom = 0, nFirstDescTop = -1;
        for (const DrawnText& d : drawn) {
            if (d.pTarget != pSuspect->pCard.get())
                continue;
            if (d.y < kNameRows) {
                // The name, above the facts.
            } else if (facts.count(d.sText)) {
                ++nFactsDrawn;
                nLastFactBottom = std::max(nLastFactBottom, d.y + d.nHeight);
            } else if (nFirstDescTop < 0) {
                nFirstDescTop = d.y;
            }
            // The HUD draws the card from x 5 and its clue list's text from
            // x 14 to 125: the card's texts stand in that column, clear of
            // the panel's rim.
            EXPECT_GE(d.x, 9) << d.sText;
            EXPECT_LE(d.x + d.nWidth, 120) << d.sText;
        }
        EXPECT_EQ(nFactsDrawn, nFacts);
        // Two facts a row: the description starts below the last row of
        // them, never on it.
        ASSERT_GE(nFirstDescTop, 0);
        EXPECT_GE(nFirstDescTop, nLastFactBottom);
    }
}

TEST_F(SuspectsStage, WithoutItemsOrEvidenceTheSuspectsKeepTheirOwnItemNames)
{
    setFile(joinLines(without(stageFileLines(), "Items")));
    addText("evidence-items.txt", "# nothing\n");
    SuspectsMode* pStage = enter();
    SMSuspect* pAda = pStage->findSuspect("ada");
    ASSERT_TRUE(pAda);
    EXPECT_STREQ(pAda->sItems[0].getBuffer(), "ada base");
    EXPECT_STREQ(pAda->sItems[1].getBuffer(), "ada vdiff");
    EXPECT_STREQ(pAda->sItems[2].getBuffer(), "ada diff");
    EXPECT_STREQ(pAda->sItems[3].getBuffer(), "ada sim");
    // A missing item picture is drawn as a white card with its name.
    Orn::SmartPtr<Image> pPlaceholder = pStage->getItemImage(pAda, 1);
    EXPECT_EQ(pPlaceholder->getWidth(), 60);
    EXPECT_EQ(pPlaceholder->getHotSpot(), Point(30.0f, 30.0f));
}

// Each file fails on entry with a message naming the file (and the line
// where one is to blame); none may hang: each runs in a child with a
// time limit.
TEST_F(SuspectsStage, MalformedFilesAreRejectedNamingFileAndLine)
{
    const std::string F = "test_stage_suspects.txt";
    std::vector<std::string> base = stageFileLines();
    std::vector<std::string> withTextFirst = base;
    withTextFirst.insert(withTextFirst.begin() + 1, "Text TEXT_ada");
    std::vector<std::string> allKeys = base;
    for (std::string& sLine : allKeys)
        if (sLine.rfind("Suspect ", 0) == 0 || sLine.rfind("Culprit ", 0) == 0)
            sLine = sLine.substr(0, sLine.find(' ', 8)) + " docks theatre bank young old";
    addStrings("TWONAMES Docks | Theatre\n");
    struct Case {
        const char* pszName;
        std::vector<std::string> lines;
        std::string sEvidence;
        std::string sMessage;
    };
    for (const char* pszExtra : { "zed", "zed_ds", "yan", "yan_ds" })
        addPicture(pszExtra, 100, 120);
    std::vector<std::string> seven = base;
    seven.insert(seven.end(), { "Suspect zed docks young", "Field AGE_zed" });
    std::vector<std::string> eight = seven;
    eight.insert(eight.end(), { "Suspect yan bank old", "Field AGE_yan" });
    const std::string sGrid = "(categories in " + F + " lines 2 and 3)";
    const std::vector<Case> cases = {
        { "two columns", replaced(base, "ColCats docks theatre bank", "ColCats docks theatre"), "",
            F + " has 2 column and 2 row categories " + sGrid + "; the grid takes 3 or 4 columns and 2 to 4 rows" },
        { "five rows", replaced(base, "RowCats young old", "RowCats young old a b c"), "",
            F + " has 3 column and 5 row categories " + sGrid },
        { "names short", replaced(base, "ColNames COLNAMES", "ColNames TWONAMES"), "",
            F + " has 2 column names (" + F + " line 4) for 3 column categories (" + F + " line 2)" },
        { "five suspects", without(base, "Suspect felix"), "",
            F + " has 5 suspects; its 3 x 2 grid " + sGrid + " needs 6" },
        { "seven suspects", seven, "",
            F + " has 7 suspects; its 3 x 2 grid " + sGrid + " takes 6: the suspect in " + F
                + " line 54 is one too many" },
        { "eight suspects", eight, "",
            F + " has 8 suspects; its 3 x 2 grid " + sGrid + " takes 6: the suspects in " + F
                + " lines 54 and 56 are too many" },
        { "two culprits", replaced(base, "Suspect ada theatre young", "Culprit ada theatre young"), "",
            F + " has 2 culprits, in " + F + " lines 14 and 46; it needs exactly one" },
        { "no culprit", replaced(base, "Culprit edgar bank old", "Suspect edgar bank old"), "",
            F + " has 0 culprits; it needs exactly one among its suspects (" + F + " line 6 to line 46)" },
        { "no field", without(without(base, "Field AGE_ada"), "Field JOB_ada"), "",
            "Suspect 'ada' has no 'field' line (" + F + " line 14)" },
        { "no row key", replaced(base, "Suspect ada theatre young", "Suspect ada theatre"), "",
            "Suspect 'ada' has no row category in " + F + " line 14" },
        { "text first", withTextFirst, "", "'Text' comes before the first suspect line in " + F + " line 2" },
        { "items empty", replaced(base, "Items ev_ada", "Items"), "",
            "'Items' needs an item name in " + F + " line 21" },
        { "font size", replaced(base, "Items ev_ada", "FontOverrideText 9999"), "",
            "Font size 9999 is outside 6..72 in " + F + " line 21" },
        { "twice", replaced(base, "Suspect bram docks old", "Suspect ada docks old"), "",
            "Suspect 'ada' is given twice in " + F },
        { "unsolvable", replaced(base, "Suspect ada theatre young", "Suspect ada docks young"), "",
            "No arrangement of the suspects of " + F + " puts every one in a cell of its categories" },
        { "unscramblable", allKeys, "", "Every arrangement of the suspects of " + F + " puts one in a cell" },
        { "few decoys", base, "decoy_1\ndecoy_2\ndecoy_3\nev_ada\n",
            "evidence-items.txt holds 3 items that " + F + " does not name; its 5 innocent suspects need 15" },
    };
    for (const Case& c : cases) {
        setFile(joinLines(c.lines));
        addText("evidence-items.txt", c.sEvidence.empty() ? evidenceList() : c.sEvidence);
        const int nResult = runInChildWithin(20, [&] {
            try {
                enter();
            } catch (const Orn::Exception& e) {
                if (std::string(e.getMessage()).find(c.sMessage) != std::string::npos)
                    return 0;
                std::fprintf(stderr, "%s: %s\n", c.pszName, e.getMessage());
                return 2;
            }
            return 1;
        });
        EXPECT_EQ(nResult, 0) << c.pszName << " (1: accepted, 2: other message, -1: hung or crashed)";
    }
}

TEST_F(SuspectsStage, SortingByClicksScoresThenEliminationReachesTheCulprit)
{
    SuspectsMode* pStage = enter();
    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_SORTING; }, 6000));
    ASSERT_TRUE(pStage->getUI()->getStatusLabel());
    EXPECT_STREQ(pStage->getUI()->getStatusLabel()->getText().getBuffer(), "Swap two suspects");

    // Selecting, deselecting by a second click and by the right button.
    SMSuspect* pFirst = pStage->getSuspectList()[0];
    clickSuspect(pFirst);
    EXPECT_EQ(pStage->getSelected(), pFirst);
    ASSERT_TRUE(pStage->getClueLabel(0));
    EXPECT_STREQ(pStage->getClueLabel(0)->getText().getBuffer(), pFirst->sClue.getBuffer());
    clickSuspect(pFirst);
    EXPECT_EQ(pStage->getSelected(), nullptr);
    clickSuspect(pFirst);
    click(5, 5, 4);
    EXPECT_EQ(pStage->getSelected(), nullptr);
    // The hint selects a misplaced suspect.
    EXPECT_TRUE(pStage->showClue());
    ASSERT_TRUE(pStage->getSelected());
    EXPECT_FALSE(pStage->isPlacedCorrectly(pStage->getSelected()));
    click(5, 5, 4);

    const int nScoreBefore = player().m_nCaseScore;
    const int nBonusBefore = player().m_nCaseBonus;
    const int nSwaps = sortByClicks(pStage);
    EXPECT_EQ(pStage->getMoves(), nSwaps);
    EXPECT_LE(nSwaps, 5);
    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_LAYOUT; }, 4000));
    // Six suspects scored alike: 250, the full move bonus (25) and the
    // rating of the first minute (125).
    EXPECT_EQ(player().m_nCaseScore - nScoreBefore, 6 * 400);
    EXPECT_EQ(player().m_nCaseBonus - nBonusBefore, 6 * 150);

    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_MEMORISE; }, 4000));
    // The items' speech.
    ASSERT_TRUE(top<SpeechPopup>());
    pStage->closeModesAbove();
    runFor(1200);
    // Pointing at dora's item names it.
    SMSuspect* pDora = pStage->findSuspect("dora");
    const Rect item = pDora->pItem->getPhysicalBounds();
    EXPECT_TRUE(pStage->onMouseMove((item.getLeft() + item.getRight()) / 2, (item.getTop() + item.getBottom()) / 2));
    ASSERT_TRUE(pStage->getTooltip());
    EXPECT_STREQ(pStage->getTooltip()->getText().getBuffer(), "Dora's rope");
    Orn::SmartPtr<CustomButton> pContinue = pStage->getContinueButton();
    ASSERT_TRUE(pContinue);
    clickOn(pContinue);
    EXPECT_EQ(pStage->getPhase(), SuspectsMode::PHASE_CHANGE);
    EXPECT_FALSE(pStage->hasSprite(pContinue)) << "the button leaves the screen with its click";

    // Three wrong accusations in a row: the changed item sparkles a second
    // after each later dealing out.
    for (int nWrong = 1; nWrong <= 3; ++nWrong) {
        ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_ACCUSE; }, 4000));
        SMSuspect* pTarget = pStage->getTarget();
        ASSERT_TRUE(pTarget);
        EXPECT_FALSE(pTarget->bCulprit);
        SMSuspect* pWrong = nullptr;
        for (SMSuspect* pSuspect : pStage->getSuspectList())
            if (pSuspect != pTarget && !pSuspect->bEliminated)
                pWrong = pSuspect;
        accuse(pWrong);
        EXPECT_EQ(pStage->getPhase(), SuspectsMode::PHASE_REGROUP);
        EXPECT_EQ(pStage->getWrongClicks(), nWrong);
        ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_ACCUSE; }, 4000));
        EXPECT_EQ(pStage->hasHintTimer(), nWrong == 3);
        EXPECT_EQ(pStage->getTarget(), pTarget) << "the changed item stays";
    }

    // A right accusation after a hint earns 100; then 100 + (r + 1) x 50.
    int nEliminated = 0;
    while (pStage->getPhase() != SuspectsMode::PHASE_CULPRIT && nEliminated < 5) {
        ASSERT_TRUE(runUntil(
            [pStage] {
                return pStage->getPhase() == SuspectsMode::PHASE_ACCUSE
                    || pStage->getPhase() == SuspectsMode::PHASE_CULPRIT;
            },
            4000));
        if (pStage->getPhase() == SuspectsMode::PHASE_CULPRIT)
            break;
        if (nEliminated == 0) {
            EXPECT_TRUE(pStage->showClue());
        }
        const int nBefore = player().m_nCaseScore;
        accuse(pStage->getTarget());
        ++nEliminated;
        const int nRemaining = 5 - nEliminated;
        EXPECT_EQ(player().m_nCaseScore - nBefore, nEliminated == 1 ? 100 : 100 + (nRemaining + 1) * 50);
        EXPECT_EQ(pStage->getWrongClicks(), 0);
    }
    EXPECT_EQ(nEliminated, 5);
    // The culprit is left alone: the turns' instructions and status go with
    // the last accusation, and the culprit's card takes the instructions'
    // place until the stage closes.
    for (int nPhase : { SuspectsMode::PHASE_CHANGE, SuspectsMode::PHASE_CULPRIT, SuspectsMode::PHASE_OVER }) {
        SCOPED_TRACE(nPhase);
        ASSERT_TRUE(runUntil([pStage, nPhase] { return pStage->getPhase() == nPhase; }, 4000));
        EXPECT_FALSE(pStage->getUI()->getClueListLabel()->isVisible());
        EXPECT_TRUE(pStage->getUI()->getInstructionPicture()->isVisible());
        EXPECT_EQ(pStage->getUI()->getInstructionPicture()->getImage().get(), pStage->findCulprit()->pCard.get());
        EXPECT_STREQ(pStage->getUI()->getStatusLabel()->getText().getBuffer(), "");
    }
    // Three seconds later the stage is over and closes.
    ASSERT_TRUE(runUntil([this] { return !top<SuspectsMode>(); }, 5000));
    EXPECT_TRUE(player().m_bSceneOver);
    MinigameState* pState = record("test_stage");
    ASSERT_TRUE(pState);
    EXPECT_EQ(pState->m_lNumbers.getLast(), 9);
}

TEST_F(SuspectsStage, ScoringTables)
{
    SuspectsMode* pStage = enter();
    // Six suspects: n - 1 = 5 swaps or fewer earn the full bonus.
    const std::pair<float, int> ratings[] = { { 59.0f, 125 }, { 60.0f, 125 }, { 60.5f, 62 }, { 170.0f, 25 },
        { 200.0f, 0 }, { 290.0f, -25 }, { 330.0f, -62 }, { 450.0f, -125 } };
    for (const auto& r : ratings) {
        pStage->setElapsed(r.first);
        EXPECT_EQ(pStage->getTimeRating(), r.second) << r.first << " s";
    }
}

TEST_F(SuspectsStage, SavedAtTheStartMidSortingDuringTheEvidenceAndAtTheEnd)
{
    std::vector<std::string> lines = stageFileLines();
    lines.insert(lines.begin() + 1, "StartSpeech SPEECH_START");
    setFile(joinLines(lines));

    // The start: a speech greets the player; the seed is filed.
    SuspectsMode* pStage = enter();
    EXPECT_TRUE(top<SpeechPopup>());
    const std::vector<std::string> order = ids(pStage);
    const std::string sFirstColumn = pStage->getCategories(0)[0].getBuffer();
    m_pScreen->closeModesAbove();
    frame();
    MinigameState* pState = record("test_stage");
    ASSERT_TRUE(pState);
    ASSERT_EQ(pState->m_lNumbers.size(), 7);
    ASSERT_EQ(pState->m_lTexts.size(), 7);
    EXPECT_STREQ(pState->m_lTexts.getLast().getBuffer(), "state");
    EXPECT_EQ(pState->m_lNumbers.getLast(), 0);
    // Column 2, row 1 is 258.
    EXPECT_EQ(pState->m_lNumbers[5], 258);

    // Back again: the same headers and grid, no speech, headers at once.
    pStage = enter();
    EXPECT_EQ(top<SuspectsMode>(), pStage);
    EXPECT_EQ(ids(pStage), order);
    EXPECT_EQ(pStage->getCategories(0)[0].getBuffer(), sFirstColumn);
    frame();
    EXPECT_EQ(pStage->getPhase(), SuspectsMode::PHASE_SORTING);
    EXPECT_FALSE(pStage->isRestoring());

    // Mid-sorting: one swap is kept with the grid.
    SMSuspect* pA = pStage->getSuspectList()[0];
    SMSuspect* pB = pStage->getSuspectList()[1];
    clickSuspect(pA);
    clickSuspect(pB);
    ASSERT_TRUE(runUntil([pStage] { return !pStage->getTarget(); }, 2000));
    const std::vector<std::string> swapped = ids(pStage);
    leave(pStage);
    EXPECT_EQ(player().m_nSuspectsCarry, 1);
    pStage = enter();
    EXPECT_EQ(ids(pStage), swapped);
    EXPECT_EQ(pStage->getMoves(), 1);

    // During the evidence: back to its start with everyone, unscored.
    runFor(100);
    sortByClicks(pStage);
    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_MEMORISE; }, 6000));
    pStage->closeModesAbove();
    frame();
    clickOn(pStage->getContinueButton());
    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_ACCUSE; }, 4000));
    accuse(pStage->getTarget());
    leave(pStage);
    EXPECT_EQ(record("test_stage")->m_lNumbers.getLast(), 3);
    const int nScore = player().m_nCaseScore;
    pStage = enter();
    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_MEMORISE; }, 2000));
    EXPECT_EQ(player().m_nCaseScore, nScore);
    EXPECT_FALSE(top<SpeechPopup>());
    for (SMSuspect* pSuspect : pStage->getSuspectList())
        EXPECT_FALSE(pSuspect->bEliminated);

    // At the end: a stage left after the culprit was shown closes at once.
    leave(pStage);
    record("test_stage")->m_lNumbers.getLast() = 9;
    enter();
    ASSERT_TRUE(runUntil([this] { return !top<SuspectsMode>(); }, 500));
    EXPECT_TRUE(player().m_bSceneOver);
}

// A stage left during its evidence turns comes back with every suspect, and
// the score with it goes back to where it stood when the turns began: left
// and continued again and again, the eliminations are paid once, and the
// whole stage earns what a stage played straight through earns (the five
// eliminations 350, 300, 250, 200 and 150).
TEST_F(SuspectsStage, LeavingDuringTheEliminationPaysEachEliminationOnce)
{
    SuspectsMode* pStage = enter();
    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_SORTING; }, 6000));
    sortByClicks(pStage);
    ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_MEMORISE; }, 6000));
    const int nAtTheStart = player().m_nCaseScore;
    for (int nVisit = 0; nVisit < 3; ++nVisit) {
        SCOPED_TRACE(nVisit);
        pStage->closeModesAbove();
        frame();
        clickOn(pStage->getContinueButton());
        for (int n = 0; n < 2; ++n) {
            ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_ACCUSE; }, 4000));
            accuse(pStage->getTarget());
        }
        EXPECT_EQ(player().m_nCaseScore, nAtTheStart + 350 + 300);
        leave(pStage);
        EXPECT_EQ(player().m_nCaseScore, nAtTheStart);
        pStage = enter();
        ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_MEMORISE; }, 2000));
        EXPECT_EQ(player().m_nCaseScore, nAtTheStart);
        for (SMSuspect* pSuspect : pStage->getSuspectList())
            EXPECT_FALSE(pSuspect->bEliminated);
    }
    clickOn(pStage->getContinueButton());
    for (int n = 0; n < 5; ++n) {
        ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_ACCUSE; }, 4000));
        accuse(pStage->getTarget());
    }
    ASSERT_TRUE(runUntil([this] { return !top<SuspectsMode>(); }, 8000));
    EXPECT_EQ(player().m_nCaseScore, nAtTheStart + 1250);
}

// Left during the sorting's count-up, whichever way it is left, the stage
// pays the rest of the sorting at once: the player keeps what a player who
// waited gets (six suspects at 250, the full move bonus of 25 and the first
// minute's rating of 125), and coming back pays nothing more and goes on
// to the evidence with the items' speech, which the player has not heard.
TEST_F(SuspectsStage, LeavingDuringTheCountUpKeepsTheWholeSortingPaidOnceAndTheItemsSpeech)
{
    for (const char* pszButton : { "continue", "options", "save" })
        addButtonFaces(std::string("igm_btn_") + pszButton + "_", 120, 30);
    const struct {
        const char* pszScene;
        std::function<void(SuspectsMode*)> fnLeave;
    } kWays[] = {
        { "left_by_the_menu",
            [this](SuspectsMode*) {
                key(KeyEscape);
                frame();
                ASSERT_TRUE(top<CVInGameMenu>());
                top<CVInGameMenu>()->onCallback(CVInGameMenu::ID_SAVE, nullptr);
                frame();
            } },
        // As the case map, or the case's time running out, closes it.
        { "closed",
            [this](SuspectsMode* pStage) {
                pStage->endMode();
                frame();
            } },
        // The window's close button (its question answered), or the system
        // stopping the game: the game ends with the stage open; the next
        // run starts without it.
        { "quit",
            [this](SuspectsMode* pStage) {
                app()->onExit();
                pStage->endMode();
                frame();
            } },
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.pszScene);
        setStageFile(way.pszScene, joinLines(stageFileLines()));
        SuspectsMode* pStage = new SuspectsMode(way.pszScene, "The case", way.pszScene);
        app()->pushMode(pStage);
        frame();
        ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_SORTING; }, 6000));
        const int nScore = player().m_nCaseScore;
        const int nBonus = player().m_nCaseBonus;
        sortByClicks(pStage);
        ASSERT_EQ(pStage->getPhase(), SuspectsMode::PHASE_SCORING);
        ASSERT_LT(player().m_nCaseScore, nScore + 6 * 400) << "the count-up is under way";
        way.fnLeave(pStage);
        EXPECT_FALSE(top<SuspectsMode>());
        EXPECT_EQ(player().m_nCaseScore - nScore, 6 * 400);
        EXPECT_EQ(player().m_nCaseBonus - nBonus, 6 * 150);

        pStage = new SuspectsMode(way.pszScene, "The case", way.pszScene);
        app()->pushMode(pStage);
        frame();
        ASSERT_TRUE(runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_MEMORISE; }, 4000));
        EXPECT_EQ(player().m_nCaseScore - nScore, 6 * 400);
        EXPECT_EQ(player().m_nCaseBonus - nBonus, 6 * 150);
        EXPECT_FALSE(pStage->isRestoring());
        frame();
        SpeechPopup* pSpeech = top<SpeechPopup>();
        ASSERT_TRUE(pSpeech) << "no speech on the way to the evidence";
        std::vector<std::string> lines;
        for (const Orn::SmartPtr<Sprite>& pSprite : pSpeech->getPageSprites())
            if (Orn::SmartPtr<Label> pLine = pSprite.dynamicCast<Label>())
                lines.push_back(pLine->getText().getBuffer());
        EXPECT_EQ(lines, std::vector<std::string>({ "Remember the items." }));
        m_pScreen->closeModesAbove();
        frame();
    }
}

// A damaged grid record is dropped with a log line and the stage starts
// afresh; the profile's other records stay. Each case under a time limit.
TEST_F(SuspectsStage, DamagedRecordsStartAfresh)
{
    openLog(m_temp.file("test.log").c_str());
    SuspectsMode* pStage = enter();
    leave(pStage);
    const MinigameState saved = *record("test_stage");
    std::vector<std::string> savedIds = textsOf(saved.m_lTexts);
    savedIds.pop_back();
    struct Case {
        const char* pszName;
        std::function<void(MinigameState&)> damage;
        bool bKept;
    };
    const std::vector<Case> cases = {
        { "empty", [](MinigameState& s) { s.clear(); }, false },
        { "unknown id", [](MinigameState& s) { s.m_lTexts[2] = "nobody"; }, false },
        { "id twice", [](MinigameState& s) { s.m_lTexts[2] = s.m_lTexts[3]; }, false },
        { "one short",
            [](MinigameState& s) {
                s.m_lNumbers.removeAt(0);
                s.m_lTexts.removeAt(0);
            },
            false },
        { "outside the grid", [](MinigameState& s) { s.m_lNumbers[4] = (7 << 8) | 1; }, false },
        { "negative", [](MinigameState& s) { s.m_lNumbers[0] = -3; }, false },
        { "unknown phase", [](MinigameState& s) { s.m_lNumbers.getLast() = 5; }, false },
        { "no state mark", [](MinigameState& s) { s.m_lTexts.getLast() = "other"; }, false },
        // Past the sorting but not sorted: back to the sorting, grid kept.
        { "evidence unsorted", [](MinigameState& s) { s.m_lNumbers.getLast() = 3; }, true },
    };
    for (const Case& c : cases) {
        *record("test_stage") = saved;
        c.damage(*record("test_stage"));
        const size_t nLogBefore = readFile(m_temp.file("test.log")).size();
        const int nResult = runInChildWithin(20, [&] {
            SuspectsMode* pAgain = enter();
            runFor(100);
            const std::string sLog = readFile(m_temp.file("test.log")).substr(nLogBefore);
            if (!player().hasMinigameState("test_stage_suspects.txt"))
                return 4;
            if (c.bKept) {
                // The grid comes back and is sorted from where it was.
                const bool bBack = sLog.find("P: Saved suspects stage test_stage is not sorted; back to the sorting")
                    != std::string::npos;
                return bBack && ids(pAgain) == savedIds && pAgain->getPhase() <= SuspectsMode::PHASE_SORTING ? 0 : 1;
            }
            const bool bAfresh = sLog.find("P: Saved suspects stage test_stage discarded, ") != std::string::npos;
            return bAfresh && pAgain->countPlacedCorrectly() == 0 ? 0 : 2;
        });
        EXPECT_EQ(nResult, 0) << c.pszName;
    }
}
