// The plain puzzle customiser under a recording owner: its three buttons
// (captions, places, the Skip count), the shade under the puzzle, the Skip
// caption's format check, the random-click penalty, the results relayed to
// the owner, Esc, and the info label.
#include "StockPuzzleHarness.h"

#include "TempFolder.h"
#include "ThrownMessage.h"
#include "hoframework/scenes/profiles/TipManager.h"
#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "tessel/ui/dialogs/DlgMessage.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A customiser with an info label of its own, as a game's makes one.
class LabelCustomizer : public PuzzleModeCustomizer {
public:
    using PuzzleModeCustomizer::PuzzleModeCustomizer;
    // Fills the protected m_pInfoLabel that the base customiser leaves empty; until this runs,
    // setInfoText fails its assertion on that member.
    void makeLabel() { m_pInfoLabel = new Label("", 400, 100, 50); }
    Orn::SmartPtr<Label> label() const { return m_pInfoLabel; }
};

// Each test gets a fresh PuzzleEnv, whose owner, customiser and shared m_calls list record what
// reaches them, so expectations compare call lists.
class PuzzleCustomizerTest : public ::testing::Test {
protected:
    // Counts only the sprites whose dynamicCast to Button succeeds, so show and hide calls can be
    // checked to add or remove exactly one control each.
    int controlCount(GameMode* pMode)
    {
        int nCount = 0;
        for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites())
            nCount += pSprite.dynamicCast<Button>() ? 1 : 0;
        return nCount;
    }
    // Copies the caption into a std::string so EXPECT_EQ compares text, not pointers, against the
    // literals.
    std::string caption(const Orn::SmartPtr<Button>& pButton) { return pButton->getText().getBuffer(); }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(PuzzleCustomizerTest, ButtonsStandAtTheirPlacesWithTheirCaptions)
{
    ClickPuzzle* pPuzzle = m_env.startPuzzle("");
    RecordingCustomizer* pCustomizer = m_env.m_pCustomizer;
    // Only Hint is switched on here; Later and Skip are expected to be there already once the
    // puzzle has started, which is why the later calls to show them count as second shows.
    pCustomizer->setHintButton(true);
    struct Expected {
        Orn::SmartPtr<Button> pButton;
        const char* pszCaption;
        int x;
    };
    // The faces are 60 pixels wide.
    const Expected buttons[] = {
        { pCustomizer->getSolveLaterButton(), "Later", 510 },
        { pCustomizer->getSkipButton(), "Skip (2)", 400 },
        { pCustomizer->getHintButton(), "Hint", 290 },
    };
    // The places step 110 pixels leftwards, 510, 400, 290: a 60-pixel face plus a 50-pixel gap.
    // All three share y 550 and z order 10072.
    for (const Expected& e : buttons) {
        ASSERT_TRUE(e.pButton) << e.pszCaption;
        EXPECT_EQ(caption(e.pButton), e.pszCaption);
        EXPECT_EQ(e.pButton->getX(), e.x) << e.pszCaption;
        EXPECT_EQ(e.pButton->getY(), 550);
        EXPECT_EQ(e.pButton->getZOrder(), 10072);
        EXPECT_TRUE(e.pButton->isEnabled());
        EXPECT_TRUE(pPuzzle->hasControl(e.pButton));
    }

    // A second "show" makes no second button; "hide" takes each away.
    pCustomizer->setSkipButton(true);
    pCustomizer->setSolveLaterButton(true);
    pCustomizer->setHintButton(true);
    // Three means one each of Later, Skip and Hint: the repeated show calls added nothing.
    EXPECT_EQ(controlCount(pPuzzle), 3);
    Orn::SmartPtr<Button> pSkip = pCustomizer->getSkipButton();
    pCustomizer->setSkipEnabled(false);
    EXPECT_FALSE(pSkip->isEnabled());
    pCustomizer->setSkipButton(false);
    EXPECT_FALSE(pCustomizer->getSkipButton());
    EXPECT_FALSE(pPuzzle->hasSprite(pSkip));
    // Hiding an absent Skip and enabling it while hidden must neither fail nor bring a button
    // back; the count of 0 below checks the latter.
    pCustomizer->setSkipButton(false);
    pCustomizer->setSkipEnabled(true);
    pCustomizer->setSolveLaterButton(false);
    pCustomizer->setHintButton(false);
    EXPECT_EQ(controlCount(pPuzzle), 0);
}

TEST_F(PuzzleCustomizerTest, SkipWithoutSkipsLeftIsShownDisabled)
{
    // A negative count is shown as 0 and disabled just like a count of zero.
    for (int nSkips : { 0, -3 }) {
        ClickPuzzle* pPuzzle = m_env.makePuzzle("Target target 100 100\n");
        // The count is set before the push, and the button is read only afterwards, so its caption
        // and state reflect this value.
        m_env.m_pCustomizer->m_nSkips = nSkips;
        m_env.app()->pushMode(pPuzzle);
        Orn::SmartPtr<Button> pSkip = m_env.m_pCustomizer->getSkipButton();
        EXPECT_EQ(caption(pSkip), "Skip (0)") << nSkips;
        EXPECT_FALSE(pSkip->isEnabled());
        m_env.m_calls.clear();
        // The click goes through the environment's input path; a disabled button must leave the
        // puzzle's last action at CB_NONE.
        m_env.clickButton(pSkip);
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "a disabled button sends nothing";
        // Each round ends its puzzle so the next round pushes a new one.
        pPuzzle->endMode();
    }
    // The plain customiser has no skips.
    PuzzleModeCustomizer plain(nullptr, nullptr);
    // A customiser built with neither owner nor puzzle still answers 0 skips.
    EXPECT_EQ(plain.getSkipCount(), 0);
}

TEST_F(PuzzleCustomizerTest, TheSkipCaptionIsAFormatOnlyWhenItTakesTheCount)
{
    struct Case {
        const char* pszFormat;
        const char* pszCaption;
    };
    // A caption is formatted only when it holds one integer conversion (%d or %i, with flags,
    // width or precision) plus any %% pairs; %s, two conversions, %n, a length modifier, a star
    // width or a lone % leave it unchanged. For "[%03.2i]", precision 2 gives "03" and width 3
    // pads it to " 03"; printf ignores the 0 flag when a precision is given.
    const Case cases[] = {
        { "Skip (%d)", "Skip (3)" },
        { "Skip", "Skip" },
        { "%i left, 100%%", "3 left, 100%" },
        { "[%-4d]", "[3   ]" },
        { "[%03.2i]", "[ 03]" },
        { "Skip %s", "Skip %s" },
        { "Skip %d of %d", "Skip %d of %d" },
        { "%n", "%n" },
        { "Skip %ld", "Skip %ld" },
        { "Skip %*d", "Skip %*d" },
        { "Skip 100%", "Skip 100%" },
    };
    TempFolder temp;
    // The log goes to a temporary file so the warning for a refused caption can be read back
    // afterwards.
    openLog(temp.file("caption.log").c_str());
    for (const Case& c : cases)
        EXPECT_EQ(std::string(PuzzleModeCustomizer::formatSkipCaption(c.pszFormat, 3).getBuffer()), c.pszCaption)
            << c.pszFormat;
    closeLog();
    std::string sLog = readFile(temp.file("caption.log"));
    EXPECT_NE(
        sLog.find("G: PuzzleModeCustomizer : the Skip caption 'Skip %s' takes at most one %d; shown as it stands\n"),
        std::string::npos)
        << sLog;
    // An accepted format writes no warning at all.
    EXPECT_EQ(sLog.find("'Skip (%d)'"), std::string::npos);
}

TEST_F(PuzzleCustomizerTest, TheShadeDimsTheScreenUnderThePuzzleWithOrWithoutATip)
{
    // The same background file serves both names; the shade must be the lowest sprite for both.
    for (const char* pszName : { "ClickPuzzle%plain", "Silent" }) {
        m_env.addText("shade.txt", "Background bg\n");
        ClickPuzzle* pPuzzle = new ClickPuzzle(pszName, Orn::List<Orn::String>(Orn::String("shade.txt")));
        // The plain customiser is attached directly, not the recording one from the environment.
        pPuzzle->setCustomizer(new PuzzleModeCustomizer(m_env.m_pOwner, pPuzzle));
        m_env.app()->pushMode(pPuzzle);
        Orn::List<Orn::SmartPtr<Sprite>> lSprites = pPuzzle->getSprites();
        ASSERT_GE(lSprites.size(), 2) << pszName;
        // The shade is the lowest sprite.
        Orn::SmartPtr<Sprite> pShade = lSprites[0];
        EXPECT_EQ(pShade->getZOrder(), 0);
        EXPECT_EQ(pShade->getX(), 0);
        EXPECT_EQ(pShade->getY(), 0);
        // An 80 by 60 image scaled by 10 covers 800 by 600, which the bounds check confirms for
        // both axes, at half alpha.
        EXPECT_EQ(pShade->getImage()->getWidth(), 80);
        EXPECT_EQ(pShade->getImage()->getHeight(), 60);
        EXPECT_FLOAT_EQ(pShade->getScaleX(), 10.0f);
        EXPECT_FLOAT_EQ(pShade->getAlpha(), 0.5f);
        EXPECT_EQ(pShade->getBounds(), Rect(0, 0, 800, 600));
        // The background sits directly above the shade.
        EXPECT_EQ(lSprites[1], pPuzzle->getBackground());
        pPuzzle->endMode();
        m_env.runFor(1);
    }
}

TEST_F(PuzzleCustomizerTest, FiveCountedClicksWithinFiveSecondsArePenalised)
{
    struct Case {
        std::vector<int> times;
        bool bPenalty;
    };
    // A penalty needs five clicks spanning less than the 5000 ms interval: 0 to 4999 counts, 0 to
    // 5000 does not, and four clicks never do. In the last case the fifth click spans 0 to 7000,
    // but the sixth drops 0 and leaves 4000 to 8000, a span of 4000.
    const Case cases[] = {
        { { 0, 1000, 2000, 3000, 4999 }, true },
        { { 0, 1000, 2000, 3000, 5000 }, false },
        { { 0, 10, 20, 30 }, false },
        // The sixth drops the oldest before the test.
        { { 0, 4000, 5000, 6000, 7000, 8000 }, true },
    };
    ClickPuzzle* pPuzzle = m_env.makePuzzle("");
    RecordingCustomizer* pCustomizer = m_env.m_pCustomizer;
    FakePlatform* pPlatform = m_env.m_env.m_env.m_pPlatform;
    for (const Case& c : cases) {
        pCustomizer->clearClicks();
        m_env.m_calls.clear();
        bool bLast = false;
        for (int nTime : c.times) {
            pPlatform->m_nTicks = 100000 + nTime;
            // Only the last click's result is kept; the call list below checks that no earlier
            // click already produced a penalty.
            bLast = pCustomizer->registerClick();
        }
        EXPECT_EQ(bLast, c.bPenalty) << c.times.back();
        EXPECT_EQ(m_env.m_calls, c.bPenalty ? CallList { "penalty" } : CallList {}) << c.times.back();
        // The base penalty empties the list: the next needs five new clicks.
        EXPECT_EQ(pCustomizer->m_lClickTimes.size(), c.bPenalty ? 0 : std::min<int>(5, c.times.size()));
    }
    // The puzzle was never pushed, so the test deletes it itself.
    delete pPuzzle;
}

TEST_F(PuzzleCustomizerTest, MissedClicksOnAPuzzleAddUpToThePenalty)
{
    ClickPuzzle* pPuzzle = m_env.startPuzzle("Target target 100 100\n");
    // Five clicks at x 600 miss the target at 100,100; together they make exactly one penalty.
    for (int i = 0; i < 5; ++i)
        m_env.click(600, 100 + 10 * i);
    EXPECT_EQ(pPuzzle->m_nMisses, 5);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "penalty"), 1);
}

TEST_F(PuzzleCustomizerTest, ResultsReachTheOwnerWithThePuzzle)
{
    struct Case {
        int nId;
        CallList expected;
    };
    // Results 501 and 504 to 506 reach the owner with the puzzle in place of the data passed in;
    // 503 also calls onSkip first; 50000 reaches the owner with null data; 2002 stops at the
    // customiser.
    const Case cases[] = {
        { 501, { "onCallback(501)", "owner(501, puzzle)" } },
        { 504, { "onCallback(504)", "owner(504, puzzle)" } },
        { 505, { "onCallback(505)", "owner(505, puzzle)" } },
        { 506, { "onCallback(506)", "owner(506, puzzle)" } },
        { 503, { "onCallback(503)", "onSkip", "owner(503, puzzle)" } },
        { 50000, { "onCallback(50000)", "owner(50000, 0)" } },
        { 2002, { "onCallback(2002)" } },
    };
    ClickPuzzle* pPuzzle = m_env.startPuzzle("");
    for (const Case& c : cases) {
        m_env.m_calls.clear();
        // The data 0x1234 is never what the owner receives; each case checks that it is replaced
        // by the puzzle or by null.
        m_env.m_pCustomizer->onCallback(c.nId, reinterpret_cast<void*>(0x1234));
        EXPECT_EQ(m_env.m_calls, c.expected) << c.nId;
    }
    // Ids the puzzle does not take go to the customiser with their data.
    m_env.m_calls.clear();
    pPuzzle->onCallback(2000, nullptr);
    EXPECT_EQ(m_env.m_calls, (CallList { "onCallback(2000)" }));

    // The in-game menu's save request closes the puzzle first.
    m_env.m_calls.clear();
    // The owner's hook records the puzzle's state when 50003 arrives, showing that the puzzle
    // closed before the owner was told.
    m_env.m_pOwner->m_fnOnCallback = [&](int) {
        m_env.m_calls.push_back(pPuzzle->getState() == GameMode::MS_CLOSED ? "closed" : "open");
    };
    m_env.m_pCustomizer->onCallback(50003, nullptr);
    EXPECT_EQ(m_env.m_calls, (CallList { "onCallback(50003)", "owner(50003, 0)", "closed" }));
    m_env.m_pOwner->m_fnOnCallback = nullptr;
    m_env.runFor(1);

    // Without an owner the results go nowhere.
    PuzzleModeCustomizer alone(nullptr, nullptr);
    // With no owner the result is dropped without failing.
    alone.onCallback(501, nullptr);
    EXPECT_EQ(alone.getOwner(), nullptr);
}

TEST_F(PuzzleCustomizerTest, EscOpensTheMenuAndOtherInputIsNotTaken)
{
    ClickPuzzle* pPuzzle = m_env.startPuzzle("");
    PuzzleModeCustomizer* pCustomizer = m_env.m_pCustomizer;
    // The base handlers are called by qualified name so that the recording overrides are bypassed;
    // none of them takes Enter down, Esc up or the mouse.
    EXPECT_FALSE(pCustomizer->PuzzleModeCustomizer::onKeyDown(13, 0));
    EXPECT_FALSE(pCustomizer->PuzzleModeCustomizer::onKeyUp(27, 0));
    EXPECT_FALSE(pCustomizer->PuzzleModeCustomizer::onMouseDown(1, 5, 5));
    EXPECT_FALSE(pCustomizer->PuzzleModeCustomizer::onMouseUp(1, 5, 5));
    EXPECT_FALSE(pCustomizer->onMouseMove(5, 5));
    EXPECT_FALSE(pCustomizer->isInputBlocked());
    // The defaults, 5 clicks within 5000 ms, are the figures the penalty cases use.
    EXPECT_EQ(pCustomizer->getPenaltyClickCount(), 5);
    EXPECT_EQ(pCustomizer->getPenaltyInterval(), 5000);

    // Esc: the in-game menu over the puzzle, without Instructions and
    // without a title line, answering to the puzzle; the release of the
    // key does not close it.
    m_env.m_calls.clear();
    m_env.key(27);
    EXPECT_EQ(m_env.m_calls, (CallList { "onKeyDown(27)", "onCallback(1001)" }));
    InGameMenu* pMenu = dynamic_cast<InGameMenu*>(m_env.app()->getTopMode());
    ASSERT_TRUE(pMenu);
    EXPECT_EQ(pMenu->getTarget(), static_cast<ICallbackTarget*>(pPuzzle));
    EXPECT_EQ(pMenu->getMenuFlags(), InGameMenu::HIDE_INSTRUCTIONS);
    EXPECT_TRUE(pMenu->getText().isEmpty());

    // Its choices reach the owner through the puzzle: Options with both
    // still open, Quit after the menu and then the puzzle have closed.
    m_env.m_calls.clear();
    pMenu->onCallback(InGameMenu::ID_OPTIONS, nullptr);
    EXPECT_EQ(m_env.m_calls, (CallList { "onCallback(50000)", "owner(50000, 0)" }));
    EXPECT_EQ(m_env.app()->getTopMode(), pMenu);
    m_env.m_calls.clear();
    // Quit closes the menu and then the puzzle before 50003 reaches the owner, which is then the
    // top mode.
    pMenu->onCallback(InGameMenu::ID_QUIT, nullptr);
    EXPECT_EQ(m_env.m_calls, (CallList { "onActivate", "onCallback(50003)", "owner(50003, 0)" }));
    EXPECT_EQ(pPuzzle->getState(), GameMode::MS_CLOSED);
    EXPECT_EQ(m_env.app()->getTopMode(), m_env.m_pOwner);
    m_env.runFor(1);

    // A customiser without a puzzle opens a menu that answers nobody.
    PuzzleModeCustomizer alone(nullptr, nullptr);
    // With no puzzle, the opened menu has a null target, and Quit still returns to the owner.
    alone.onCallback(PuzzleMode::CB_OPEN_MENU, nullptr);
    pMenu = dynamic_cast<InGameMenu*>(m_env.app()->getTopMode());
    ASSERT_TRUE(pMenu);
    EXPECT_EQ(pMenu->getTarget(), nullptr);
    pMenu->onCallback(InGameMenu::ID_QUIT, nullptr);
    EXPECT_EQ(m_env.app()->getTopMode(), m_env.m_pOwner);
}

TEST_F(PuzzleCustomizerTest, APuzzlesTipShowsOnceThroughTheTipManager)
{
    // One TipManager lives across both rounds, so the second puzzle of the same kind finds its tip
    // already shown.
    TipManager tips;
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        m_env.addText("tip.txt", "Background bg\n");
        ClickPuzzle* pPuzzle = new ClickPuzzle(ClickPuzzle::kWord, Orn::List<Orn::String>(Orn::String("tip.txt")));
        PuzzleModeCustomizer* pCustomizer = new PuzzleModeCustomizer(m_env.m_pOwner, pPuzzle);
        pCustomizer->setTipManager(&tips);
        pPuzzle->setCustomizer(pCustomizer);
        m_env.app()->pushMode(pPuzzle);
        DlgMessage* pTip = dynamic_cast<DlgMessage*>(m_env.app()->getTopMode());
        if (nRound == 0) {
            ASSERT_TRUE(pTip) << "the first puzzle of its kind shows its tip over it";
            EXPECT_EQ(std::string(pTip->getMessage().getBuffer()), "Click the red square");
            // Closing the tip dialog leaves the puzzle on top, which the check below needs.
            pTip->endMode();
        } else {
            EXPECT_FALSE(pTip);
        }
        EXPECT_TRUE(tips.wasShown("clickpuzzle_tip"));
        EXPECT_EQ(m_env.app()->getTopMode(), pPuzzle);
        pPuzzle->endMode();
        m_env.runFor(1);
    }
    // A puzzle without a tip text shows none.
    m_env.addText("silent.txt", "Background bg\n");
    ClickPuzzle* pSilent = new ClickPuzzle("Silent", Orn::List<Orn::String>(Orn::String("silent.txt")));
    PuzzleModeCustomizer* pCustomizer = new PuzzleModeCustomizer(m_env.m_pOwner, pSilent);
    pCustomizer->setTipManager(&tips);
    pSilent->setCustomizer(pCustomizer);
    m_env.app()->pushMode(pSilent);
    EXPECT_EQ(m_env.app()->getTopMode(), pSilent);
    // A puzzle without tip text records no shown tip.
    EXPECT_FALSE(tips.wasShown("silent_tip"));
    pSilent->endMode();
    m_env.runFor(1);
}

TEST_F(PuzzleCustomizerTest, InfoTextNeedsTheLabelADerivedCustomiserMakes)
{
    ClickPuzzle* pPuzzle = m_env.makePuzzle("");
    LabelCustomizer* pCustomizer = new LabelCustomizer(m_env.m_pOwner, pPuzzle);
    pPuzzle->setCustomizer(pCustomizer);
    // Before makeLabel the assertion on m_pInfoLabel fires.
    EXPECT_EQ(thrownMessage([&] { pCustomizer->setInfoText("Find the key"); }), "Assertion failed : m_pInfoLabel");
    pCustomizer->makeLabel();
    pCustomizer->setInfoText("Find the key");
    Orn::SmartPtr<Label> pLabel = pCustomizer->label();
    EXPECT_EQ(std::string(pLabel->getText().getBuffer()), "Find the key");
    Orn::SmartPtr<Image> pImage = pLabel->getImage();
    ASSERT_TRUE(pImage);
    // The label's image is centred on its hot spot, with integer halves of its width and height.
    EXPECT_EQ(pImage->getHotSpotX(), pImage->getWidth() / 2);
    EXPECT_EQ(pImage->getHotSpotY(), pImage->getHeight() / 2);
    delete pPuzzle;
}
