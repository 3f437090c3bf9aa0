// The game's puzzle factory and mode manager: a demo puzzle started by its
// puzzle kind and instance, played to its solve, skipped, hinted and
// left for later and resumed with its state; the puzzle kind's words in
// any letter case; unknown engines; the engine words registered once, by
// the game's one registration; each manager's own tips; the suspended
// puzzles freed with the manager; and every registered engine word started
// with its demo script and left.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"
#include "DemoPuzzles.h"
#include "TempFolder.h"
#include "ThrownMessage.h"

#include "corvane2/chrome/CVPMCClockBox.h"
#include "corvane2/chrome/CVPMCPlaybill.h"
#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/chrome/CVSMM.h"
#include "corvane2/chrome/CorvanePuzzles.h"
#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/picturepuzzles/PuzzleCVHO.h"
#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"
#include "hoframework/puzzles/PzLock.h"
#include "hoframework/scenes/profiles/TipManager.h"
#include "orn2/Exception.h"
#include "tessel/core/system/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class CVSMMTest : public ::testing::Test {
protected:
    CVSMMTest()
    {
        demopuzzles::addPictures(m_env.m_env.m_env.m_factory);
        demopuzzles::addSounds(m_env.m_env.m_samples);
        demopuzzles::addScriptResources(m_env);
        m_env.m_pOwner->m_pManager = &m_manager;
    }

    // Starts the puzzle through the manager with the engine word's small
    // demo script as its argument.
    SuspendableMode* start(const char* pszPuzzleKind, const char* pszInstance, CVSMM* pManager = nullptr)
    {
        std::string sWord = Orn::String(pszPuzzleKind).toLower().split("%")[0].getBuffer();
        m_env.addText(sWord + ".txt", demopuzzles::script(sWord));
        return startWith(pszPuzzleKind, pszInstance, (sWord + ".txt").c_str(), pManager);
    }
    // Starts the puzzle through the manager with the script as its argument;
    // the owner listens for it and forgets what came before.
    // Scripts that follow it in the list (demopuzzles::followingScripts) go
    // with it.
    SuspendableMode* startWith(const char* pszPuzzleKind, const char* pszInstance, const char* pszScript,
        CVSMM* pManager = nullptr)
    {
        Orn::List<Orn::String> lArgs { Orn::String(pszScript) };
        for (const std::string& sFollowing : demopuzzles::followingScripts(pszScript))
            lArgs.append(Orn::String(sFollowing.c_str()));
        SuspendableMode* pMode = (pManager ? pManager : &m_manager)->startMode(pszPuzzleKind, pszInstance, lArgs);
        m_env.m_pOwner->m_pLastPuzzle = pMode;
        m_env.m_calls.clear();
        return pMode;
    }
    PuzzleItemPlacing* startDesk(const char* pszInstance = "desk")
    {
        PuzzleItemPlacing* pPuzzle = dynamic_cast<PuzzleItemPlacing*>(start("ItemPlacing", pszInstance));
        EXPECT_TRUE(pPuzzle);
        return pPuzzle;
    }
    // Drags the desk's item by its centre so that its top-left corner lands
    // on (x, y).
    void place(PuzzleItemPlacing* pPuzzle, int nItem, int x, int y)
    {
        Orn::SmartPtr<Sprite> pSprite = pPuzzle->getItems()[nItem]->pSprite;
        Point from = pSprite->getPhysicalBounds().getCenter();
        Point to = from - pSprite->getPosition() + Point(static_cast<float>(x), static_cast<float>(y));
        m_env.drag({ from, (from + to) / 2.0f, to });
        m_env.runFor(1);
    }
    static Point where(PuzzleItemPlacing* pPuzzle, int nItem)
    {
        return pPuzzle->getItems()[nItem]->pSprite->getPosition();
    }
    GameMode* top() { return m_env.app()->getTopMode(); }
    // Frames until the owner is the top screen again; false after 5 s.
    bool backAtOwner()
    {
        return m_env.runUntil([&] { return top() == m_env.m_pOwner; }, 5000) >= 0;
    }

    PuzzleEnv m_env;
    // Goes before the application, with the puzzles suspended in it.
    CVSMM m_manager { m_env.m_pOwner };
};

} // namespace

TEST_F(CVSMMTest, ADemoPuzzleIsSolvedThroughTheManagerAndReportsItsSolveOnceItLeaves)
{
    PuzzleItemPlacing* pPuzzle = startDesk();
    ASSERT_TRUE(pPuzzle);
    EXPECT_EQ(top(), pPuzzle);
    EXPECT_EQ(std::string(pPuzzle->getName().getBuffer()), "ItemPlacing::desk");
    EXPECT_EQ(std::string(pPuzzle->getBaseName().getBuffer()), "itemplacing");
    ASSERT_TRUE(pPuzzle->getCustomizer());
    EXPECT_EQ(pPuzzle->getCustomizer()->getOwner(), m_env.m_pOwner);

    place(pPuzzle, 0, 300, 100);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    place(pPuzzle, 1, 400, 100);
    // Solved: the end presentation and the win ran at once; it leaves after
    // TimeToEnd and only then reports.
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_TRUE(m_env.m_calls.empty());
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(m_env.m_calls, CallList({ "owner(501, puzzle)" }));
    EXPECT_FALSE(m_manager.isSuspended("ItemPlacing::desk"));

    // Started again, the instance is a new puzzle.
    pPuzzle = startDesk();
    EXPECT_EQ(where(pPuzzle, 0), Point(50, 100));
    EXPECT_FALSE(pPuzzle->isFinished());
}

TEST_F(CVSMMTest, SolveLaterFilesThePuzzleAndTheNextStartOfTheSameInstanceResumesItWithItsState)
{
    PuzzleItemPlacing* pDesk = startDesk();
    place(pDesk, 0, 300, 100);
    m_env.clickButton(pDesk->getCustomizer()->getSolveLaterButton());
    EXPECT_EQ(m_env.m_calls, CallList({ "owner(502, puzzle)" }));
    EXPECT_EQ(top(), m_env.m_pOwner);
    EXPECT_TRUE(m_manager.isSuspended("ItemPlacing::desk"));
    EXPECT_EQ(pDesk->getState(), GameMode::MS_SUSPENDED);

    // Another instance, or the same one spelt otherwise, is a puzzle of its
    // own.
    for (const char* pszInstance : { "drawer", "Desk" }) {
        PuzzleItemPlacing* pOther = startDesk(pszInstance);
        EXPECT_NE(pOther, pDesk);
        EXPECT_EQ(where(pOther, 0), Point(50, 100));
        pOther->endMode();
        m_env.runFor(1);
    }
    EXPECT_NE(startDesk(), nullptr);
    PuzzleItemPlacing* pResumed = dynamic_cast<PuzzleItemPlacing*>(top());
    EXPECT_EQ(pResumed, pDesk);
    EXPECT_FALSE(m_manager.isSuspended("ItemPlacing::desk"));
    EXPECT_EQ(where(pDesk, 0), Point(300, 100)) << "the moved piece is still moved";
    EXPECT_FALSE(pDesk->isMisplaced(0));

    place(pDesk, 1, 400, 100);
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(m_env.m_calls, CallList({ "owner(501, puzzle)" }));
}

TEST_F(CVSMMTest, SkipReachesTheOwnerWithThePuzzleAndAHintWithoutTextStaysInThePuzzle)
{
    PuzzleItemPlacing* pPuzzle = startDesk();
    PuzzleModeCustomizer* pCustomizer = pPuzzle->getCustomizer();
    // The game's chrome: without a player there are no skips (the Skip
    // button shows disabled); the Hint button is there.
    ASSERT_TRUE(pCustomizer->getSkipButton());
    EXPECT_FALSE(pCustomizer->getSkipButton()->isEnabled());
    ASSERT_TRUE(pCustomizer->getHintButton());

    // No hint text for this puzzle: the hint does nothing, and the owner
    // hears nothing of it.
    m_env.clickButton(pCustomizer->getHintButton());
    EXPECT_TRUE(m_env.m_calls.empty());
    EXPECT_EQ(top(), pPuzzle);

    pCustomizer->setSkipEnabled(true);
    m_env.clickButton(pCustomizer->getSkipButton());
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SKIP);
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(m_env.m_calls, CallList({ "owner(56, 0)", "owner(503, puzzle)" }));
    EXPECT_FALSE(m_manager.isSuspended("ItemPlacing::desk"));
}

TEST_F(CVSMMTest, ThePuzzleKindSplitsIntoEngineAndCustomiserWordsMatchedInLowerCase)
{
    struct Case {
        const char* pszPuzzleKind;
        const std::type_info& type;
        const char* pszBaseName;
        const std::type_info& customizer;
    };
    m_manager.setValue(7);
    for (const Case& c : {
             Case { "Jigsaw%ClockBox", typeid(PuzzleJigsaw), "jigsaw", typeid(CVPMCClockBox) },
             Case { "Klotski", typeid(PuzzleKlotski), "klotski", typeid(CVPuzzleModeCustomizer) },
             Case { "GEARS", typeid(PuzzleGear), "gears", typeid(CVPuzzleModeCustomizer) },
             Case { "gears%", typeid(PuzzleGear), "gears", typeid(CVPuzzleModeCustomizer) },
             Case { "%%Gears%%%playbill%more", typeid(PuzzleGear), "gears", typeid(CVPMCPlaybill) },
             Case { "gears%NoSuchCustomiser", typeid(PuzzleGear), "gears", typeid(CVPuzzleModeCustomizer) },
             // The game's words where the framework's type word differs.
             Case { "HiddenObjects", typeid(PuzzleCVHO), "hiddenobjects", typeid(CVPuzzleModeCustomizer) },
             Case { "DogLock", typeid(PzLock), "doglock", typeid(CVPuzzleModeCustomizer) },
             Case { "removeorder", typeid(PuzzleRemoveInOrder), "removeorder", typeid(CVPuzzleModeCustomizer) },
         }) {
        SCOPED_TRACE(c.pszPuzzleKind);
        std::unique_ptr<SuspendableMode> pMode(
            m_manager.createMode(c.pszPuzzleKind, "c01_box", Orn::List<Orn::String>()));
        ASSERT_TRUE(pMode);
        EXPECT_EQ(typeid(*pMode), c.type);
        EXPECT_EQ(std::string(pMode->getName().getBuffer()), std::string(c.pszPuzzleKind) + "::c01_box");
        PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode.get());
        ASSERT_TRUE(pPuzzle);
        EXPECT_EQ(std::string(pPuzzle->getBaseName().getBuffer()), c.pszBaseName);
        // The customiser word's class, or the game's plain chrome for none
        // or an unknown word; it keeps what the reset starts the puzzle
        // again from, and the manager's value.
        ASSERT_TRUE(pPuzzle->getCustomizer());
        EXPECT_EQ(typeid(*pPuzzle->getCustomizer()), c.customizer);
        EXPECT_EQ(pPuzzle->getCustomizer()->getPuzzle(), pPuzzle);
        CVPuzzleModeCustomizer* pChrome = static_cast<CVPuzzleModeCustomizer*>(pPuzzle->getCustomizer());
        EXPECT_EQ(std::string(pChrome->getPuzzleName().getBuffer()), c.pszPuzzleKind);
        EXPECT_EQ(std::string(pChrome->getInstanceName().getBuffer()), "c01_box");
        EXPECT_EQ(pChrome->getSmmValue(), 7);
        EXPECT_EQ(top(), m_env.m_pOwner) << "made, not pushed";
    }
}

TEST_F(CVSMMTest, AnEngineWordWithoutAPuzzleIsLoggedAndFailsNamingTheWord)
{
    struct Case {
        std::string sPuzzleKind;
        const char* pszInstance;
        std::string sMessage;
        std::string sLog;
    };
    std::vector<Case> cases = {
        { "NoSuchPuzzle%clockbox", "c03_box", "Unknown puzzle engine 'nosuchpuzzle'",
            "Tried to load puzzle \"nosuchpuzzle\" instance \"c03_box\"\n" },
        // Texts of the data are shown as they stand, never read as formats.
        { "%n%x", "c%s%n", "Unknown puzzle engine 'n'", "Tried to load puzzle \"n\" instance \"c%s%n\"\n" },
        { "", "empty", "Unknown puzzle engine ''", "Tried to load puzzle \"\" instance \"empty\"\n" },
        // The multi-puzzle word is refused before the registry, unlogged.
        { "MultiPuzzle%wrappersilent", "c04", "Unknown puzzle engine 'multipuzzle'", "" },
        // The framework's own type words are not the game's.
        { "Simon", "c05", "Unknown puzzle engine 'simon'", "Tried to load puzzle \"simon\" instance \"c05\"\n" },
        { "Lock", "c06", "Unknown puzzle engine 'lock'", "Tried to load puzzle \"lock\" instance \"c06\"\n" },
    };
    TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sPuzzleKind);
        std::string sLog = temp.file("factory.log");
        openLog(sLog.c_str());
        std::string sMessage = thrownMessage<Orn::FatalErrorException>(
            [&] { m_manager.startMode(c.sPuzzleKind.c_str(), c.pszInstance, Orn::List<Orn::String>()); });
        closeLog();
        EXPECT_EQ(sMessage, c.sMessage);
        EXPECT_EQ(readFile(sLog), c.sLog);
        EXPECT_EQ(top(), m_env.m_pOwner);
        std::remove(sLog.c_str());
    }
}

TEST_F(CVSMMTest, EachManagerShowsAPuzzlesTipOnce)
{
    m_env.addText("tips.txt", "itemplacing_tip Put every item on the desk\n");
    m_env.app()->loadStringTable("tips.txt");
    CVSMM other(m_env.m_pOwner);
    struct Case {
        CVSMM* pManager;
        const char* pszInstance;
        bool bTip;
    };
    for (const Case& c :
        { Case { &m_manager, "desk", true }, Case { &m_manager, "drawer", false }, Case { &other, "desk", true } }) {
        SCOPED_TRACE(c.pszInstance);
        SuspendableMode* pPuzzle = start("itemplacing", c.pszInstance, c.pManager);
        // The plain tip manager shows the tip in a message dialog over the
        // puzzle.
        EXPECT_EQ(top() != pPuzzle, c.bTip);
        if (top() != pPuzzle)
            top()->endMode();
        m_env.runFor(1);
        EXPECT_EQ(top(), pPuzzle);
        pPuzzle->endMode();
        m_env.runFor(1);
    }
    EXPECT_TRUE(m_manager.getTipManager()->wasShown("itemplacing_tip"));
    EXPECT_NE(m_manager.getTipManager(), other.getTipManager());
}

TEST_F(CVSMMTest, AManagerThatEndsFreesThePuzzlesSuspendedInIt)
{
    CVSMM* pManager = new CVSMM(m_env.m_pOwner);
    m_env.m_pOwner->m_pManager = pManager;
    // Each puzzle's background, held here too: once the puzzle is freed,
    // only this hold is left.
    std::vector<Orn::SmartPtr<Sprite>> backgrounds;
    for (const char* pszPuzzleKind : { "ItemPlacing", "Gears%clockbox", "swap" }) {
        SCOPED_TRACE(pszPuzzleKind);
        PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(start(pszPuzzleKind, "c05", pManager));
        ASSERT_TRUE(pPuzzle);
        ASSERT_TRUE(pPuzzle->getBackground());
        backgrounds.push_back(pPuzzle->getBackground());
        m_env.clickButton(pPuzzle->getCustomizer()->getSolveLaterButton());
        EXPECT_TRUE(pManager->isSuspended((std::string(pszPuzzleKind) + "::c05").c_str()));
        EXPECT_EQ(top(), m_env.m_pOwner);
    }
    for (const Orn::SmartPtr<Sprite>& pBackground : backgrounds)
        EXPECT_GT(pBackground->getRefCount(), 1);
    delete pManager;
    m_env.m_pOwner->m_pManager = &m_env.m_pOwner->m_manager;
    for (const Orn::SmartPtr<Sprite>& pBackground : backgrounds)
        EXPECT_EQ(pBackground->getRefCount(), 1);
}

TEST_F(CVSMMTest, TheGamesEngineWordsAreRegisteredOnceInLowerCaseAndTwiceFailsNamingTheWord)
{
    const Orn::List<Orn::String>& lWords = m_manager.getFactoryTypes();
    std::set<std::string> words;
    for (const Orn::String& sWord : lWords) {
        EXPECT_EQ(sWord, sWord.toLower()) << "the data's words are matched in lower case";
        words.insert(sWord.getBuffer());
    }
    EXPECT_EQ(words.size(), static_cast<size_t>(lWords.size()));
    // The game's own and the framework's puzzles under the game's words.
    for (const char* pszWord : { "jigsaw", "gears", "doglock", "removeorder", "swap", "hiddenobjects", "trashcan" })
        EXPECT_TRUE(words.count(pszWord)) << pszWord;
    EXPECT_EQ(lWords[0], "jigsaw");
    // A second registration (two libraries claiming a word) fails at once,
    // naming the word; the first registration stands.
    EXPECT_EQ(thrownMessage([&] { registerCorvanePuzzles(m_manager); }), "Factory for 'jigsaw' already registered");
    SuspendableModeManager other;
    other.registerFactory("Gears", &makeMode<PuzzleKlotski>);
    EXPECT_EQ(thrownMessage([&] { registerCorvanePuzzles(other); }), "Factory for 'gears' already registered");
    std::unique_ptr<SuspendableMode> pMode(other.createMode("gears", "g", Orn::List<Orn::String>()));
    EXPECT_TRUE(dynamic_cast<PuzzleKlotski*>(pMode.get()));
}

TEST_F(CVSMMTest, EveryRegisteredEngineWordStartsEachOfItsDemoPuzzlesWhichIsLeftBySkipping)
{
    // The demo data's pictures are placed by their ".spec" files, as on the
    // platform.
    m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    std::set<std::string> archives;
    int nBuilt = 0;
    for (const Orn::String& sWord : m_manager.getFactoryTypes()) {
        const char* pszWord = sWord.getBuffer();
        ++nBuilt;
        // Its small script, and those of the demo data.
        const std::string sScript = demopuzzles::script(pszWord);
        ASSERT_FALSE(sScript.empty()) << pszWord << ": every registered engine word has its demo script";
        m_env.addText(std::string(pszWord) + ".txt", sScript);
        for (const std::string& sFollowing : demopuzzles::followingScripts(std::string(pszWord) + ".txt"))
            m_env.addText(sFollowing, demopuzzles::script(sFollowing.substr(0, sFollowing.size() - 4)));
        std::vector<std::string> scripts = { std::string(pszWord) + ".txt" };
        for (const demopuzzles::DemoDataPuzzle& demo : demopuzzles::demoDataPuzzles()) {
            if (demo.pszWord != std::string(pszWord))
                continue;
            scripts.push_back(demo.pszScript);
            for (const std::string& sArchive : demo.archives) {
                if (archives.insert(sArchive).second)
                    m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/" + sArchive);
            }
        }
        for (const std::string& sName : scripts) {
            SCOPED_TRACE(sName);
            PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(startWith(pszWord, "walk", sName.c_str()));
            ASSERT_TRUE(pPuzzle);
            // A wrapper's puzzles stand above it, and take the clicks.
            PuzzleWrapper* pWrapper = dynamic_cast<PuzzleWrapper*>(pPuzzle);
            GameMode* pTop = pPuzzle;
            if (pWrapper && !pWrapper->getWrappedPuzzles().isEmpty())
                pTop = pWrapper->getWrappedPuzzles().getLast();
            EXPECT_EQ(top(), pTop);
            EXPECT_EQ(std::string(pPuzzle->getBaseName().getBuffer()), pszWord);
            EXPECT_TRUE(pPuzzle->getBackground());
            m_env.runFor(200);
            ASSERT_EQ(top(), pTop);
            ASSERT_TRUE(pPuzzle->getCustomizer()->getSkipButton());
            pPuzzle->getCustomizer()->setSkipEnabled(true);
            if (pWrapper)
                pPuzzle->onCallback(CVPuzzleModeCustomizer::ID_SKIP_BUTTON, nullptr);
            else
                m_env.clickButton(pPuzzle->getCustomizer()->getSkipButton());
            ASSERT_TRUE(backAtOwner());
            EXPECT_EQ(m_env.m_calls, CallList({ "owner(56, 0)", "owner(503, puzzle)" }));
        }
    }
    EXPECT_GE(nBuilt, 38) << "every engine word of the game's data";
}
