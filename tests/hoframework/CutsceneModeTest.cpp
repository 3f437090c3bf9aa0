// The cut-scene mode on the headless application: a whole script made here
// run by its timers and by clicks, voiced lines that wait for their sample,
// Skip, the end trigger, the opening and closing fades, the characters'
// pictures, facing and emotion cross-fades, the voice paused under another
// screen, and the errors of bad script lines.
#include "SceneTestSupport.h"
#include "ThrownMessage.h"

#include "hoframework/scenes/screens/CutsceneMode.h"
#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "orn2/Exception.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Records what the cut-scene tells its creator (its own trigger) and what
// the pause menu would tell its target.
class Recorder : public ICallbackTarget {
public:
    void onCallback(int nId, void*) override { m_ids.push_back(nId); }
    std::vector<int> m_ids;
};

// The first line of text is short, the second wraps to three or more lines
// of the 580-pixel text area, the third is short.
const char* const kStrings = "CS_LINE1 Where were you last night?\n"
                             "CS_LINE2 The fog came in from the river before nine, and by the time the lamps were lit "
                             "nobody on the embankment could see further than the next post, which is exactly what "
                             "somebody was counting on when the boat slipped its moorings without a sound.\n"
                             "CS_LINE3 And then the bell rang.\n"
                             "anna Anna\n"
                             "CS_bob Robert\n";

const char* const kCutsceneScript = "# The demo cut-scene.\n"
                                    "FadeStart\n"
                                    "FadeEnd\n"
                                    "Background cs_bg\n"
                                    "AddCharacter anna 200 1\n"
                                    "AddCharacter bob 600 1\n"
                                    "CharacterSpeak anna | CS_LINE1\n"
                                    "ChangeEmotion bob happy\n"
                                    "ChangeEmotion bob angry\n"
                                    "Speak 300 | Narrator | CS_LINE2\n"
                                    "SlideCharacter bob 450 1.0\n"
                                    "HideCharacter anna 0.5\n"
                                    "Speak 100 | Narrator | CS_LINE3\n";

class CutsceneTest : public ::testing::Test {
protected:
    CutsceneTest()
    {
        FakeImageFactory& factory = m_env.m_env.m_factory;
        factory.addPicture("cs_bg", 80, 60, false, std::vector<Color>(80 * 60, Color(20, 40, 60, 255)));
        for (const char* pszName :
            { "anna_normal", "anna_normal_flip", "bob_normal", "bob_happy", "bob_happy_2", "bob_angry", "carl_normal" })
            factory.addPicture(pszName, 20, 40, true, std::vector<Color>(20 * 40, Color(200, 100, 50, 255)));
        // Skip and Menu are themed buttons.
        factory.addPicture("button", 60, 20, false, std::vector<Color>(60 * 20, Color(0, 0, 140, 255)));
        m_env.m_env.addText("cutscene.theme", "buttonimage normal button\n");
        m_env.app()->setTheme("cutscene.theme");
        m_env.m_env.addText("strings.txt", kStrings);
        m_env.app()->loadStringTable("strings.txt");
        m_env.m_env.addText("demo.cs", kCutsceneScript);
        m_pBase = new GameMode();
        m_env.app()->pushMode(m_pBase);
        // The first frame's step is 0; every later one 16 ms.
        m_env.runFor(1);
    }

    // A cut-scene of the script, its trigger reporting to the recorder.
    CutsceneMode* make(const char* pszScript)
    {
        CutsceneMode* pMode = new CutsceneMode(&m_menuTarget, pszScript);
        pMode->setCallback(&m_ended, 77, nullptr);
        return pMode;
    }
    CutsceneMode* start(const char* pszScript)
    {
        CutsceneMode* pMode = make(pszScript);
        m_env.app()->pushMode(pMode);
        return pMode;
    }
    // The script given as text, under a name of its own.
    CutsceneMode* startText(const std::string& sScript)
    {
        std::string sName = "script" + std::to_string(++m_nScripts) + ".cs";
        m_env.m_env.addText(sName, sScript);
        return start(sName.c_str());
    }
    std::string shownText(CutsceneMode* pMode) { return pMode->getTextLabel()->getText().getBuffer(); }
    bool onTop(CutsceneMode* pMode) { return m_env.app()->getTopMode() == pMode; }
    // Milliseconds of frames until the condition holds.
    template <class Condition> int runUntil(Condition condition, int nMaxFrames = 3000)
    {
        int nStart = m_env.ticks();
        for (int i = 0; i < nMaxFrames && !condition(); ++i)
            m_env.runFor(1);
        EXPECT_TRUE(condition());
        return m_env.ticks() - nStart;
    }
    int spriteCount(CutsceneMode* pMode) { return pMode->getSprites().size(); }

    SceneEnv m_env { true };
    GameMode* m_pBase;
    Recorder m_menuTarget;
    Recorder m_ended;
    int m_nScripts = 0;
};

TEST_F(CutsceneTest, TheDemoScriptRunsToItsEndByItsTimersAndTheVoiceWaitsForItsSample)
{
    m_env.m_samples.m_names.insert("CS_LINE1");
    m_env.audio()->m_sampleSeconds["CS_LINE1"] = 1.0f;
    CutsceneMode* pMode = start("demo.cs");

    // Read up to the first speech line: the scene is built, the line shows.
    ASSERT_TRUE(pMode->getBackground());
    EXPECT_EQ(pMode->getBackground()->getX(), 400);
    EXPECT_EQ(pMode->getBackground()->getY(), 300);
    EXPECT_EQ(pMode->getBackground()->getImage()->getHotSpotX(), 40);
    EXPECT_EQ(shownText(pMode), "Where were you last night?");
    EXPECT_EQ(pMode->getNameLabel()->getText(), "Anna");
    EXPECT_EQ(pMode->getNamePlate()->getX(), 200);
    EXPECT_EQ(pMode->getNamePlate()->getY(), 416);
    EXPECT_EQ(pMode->getNameLabel()->getX(), 225);
    EXPECT_EQ(pMode->getNameLabel()->getY(), 427);
    EXPECT_TRUE(pMode->isWaitingForLine());
    // The opening fade: see-through and inert for half a second, the
    // chrome transparent until the scene is in.
    EXPECT_TRUE(pMode->isFadingIn());
    EXPECT_TRUE(pMode->hasFlag(GameMode::MF_SEE_THROUGH));
    EXPECT_EQ(pMode->getPanel()->getAlpha(), 0.0f);
    EXPECT_FALSE(m_env.audio()->isChannelPlaying(0));
    int nOpening = runUntil([&] { return !pMode->isFadingIn(); });
    EXPECT_NEAR(nOpening, 500, 34);
    EXPECT_FALSE(pMode->hasFlag(GameMode::MF_SEE_THROUGH));
    EXPECT_EQ(pMode->getBackground()->getAlpha(), 1.0f);
    EXPECT_LT(pMode->getPanel()->getAlpha(), 0.2f);
    m_env.runFor(300);
    EXPECT_EQ(pMode->getPanel()->getAlpha(), 1.0f);
    EXPECT_EQ(pMode->getTextLabel()->getAlpha(), 1.0f);

    // The voice started after the fade; the line waits for it and then
    // 1.5 s more (one line of text).
    EXPECT_NE(pMode->getVoiceChannel(), -1);
    EXPECT_TRUE(m_env.audio()->isChannelPlaying(pMode->getVoiceChannel()));
    EXPECT_EQ(pMode->getVoiceDelay(), 1.5f);
    int nFirstLine = runUntil([&] { return shownText(pMode) != "Where were you last night?"; });
    EXPECT_NEAR(nFirstLine, 1000 - 300 + 1500, 50);

    // The narrator's long line: three lines of text or more, unvoiced, 2 s
    // a line; bob changed his face twice meanwhile.
    EXPECT_THAT(shownText(pMode), HasSubstr("The fog came in"));
    EXPECT_EQ(pMode->getNameLabel()->getText(), "Narrator");
    EXPECT_EQ(pMode->getNamePlate()->getX(), 300);
    int nLines = pMode->getTextLabel()->getLineCount();
    EXPECT_GE(nLines, 3);
    EXPECT_EQ(pMode->getVoiceDelay(), 2.5f);
    EXPECT_EQ(pMode->getVoiceChannel(), -1);
    EXPECT_EQ(pMode->findCharacter("bob")->sEmotion, "angry");
    int nSecondLine = runUntil([&] { return shownText(pMode) == "And then the bell rang."; });
    EXPECT_NEAR(nSecondLine, 2000 * nLines, 34);

    // bob slides left over a second and faces left; anna fades away.
    Orn::SmartPtr<Sprite> pBob = pMode->findCharacter("bob")->pSprite;
    Orn::SmartPtr<Sprite> pAnna = pMode->findCharacter("anna")->pSprite;
    m_env.runFor(1100);
    EXPECT_EQ(pBob->getX(), 450);
    EXPECT_EQ(pBob->getY(), 0);
    EXPECT_EQ(pAnna->getAlpha(), 0.0f);

    // The last line's 2 s, then the closing fade of half a second, then the
    // trigger.
    EXPECT_FALSE(pMode->isEnding());
    runUntil([&] { return pMode->isEnding(); });
    EXPECT_FALSE(pMode->getSkipButton()->isEnabled());
    EXPECT_TRUE(pMode->hasFlag(GameMode::MF_SEE_THROUGH));
    EXPECT_TRUE(m_ended.m_ids.empty());
    int nClosing = runUntil([&] { return !m_ended.m_ids.empty(); });
    EXPECT_NEAR(nClosing, 500, 34);
    EXPECT_EQ(m_ended.m_ids, std::vector<int> { 77 });
    EXPECT_EQ(m_env.app()->getTopMode(), m_pBase);
    EXPECT_TRUE(m_menuTarget.m_ids.empty());
}

TEST_F(CutsceneTest, ClicksRunTheScriptOnOnlyAfterTheFirstUpdateAndOutsideTheFades)
{
    CutsceneMode* pMode = start("demo.cs");
    // Before the first frame update and during the opening fade a click
    // does nothing.
    EXPECT_TRUE(pMode->onMouseUp(1, 400, 100));
    m_env.click(400, 100);
    EXPECT_EQ(shownText(pMode), "Where were you last night?");
    runUntil([&] { return !pMode->isFadingIn(); });
    // A right click is consumed and does nothing.
    m_env.click(400, 100, 4);
    EXPECT_EQ(shownText(pMode), "Where were you last night?");
    m_env.click(400, 100);
    EXPECT_THAT(shownText(pMode), HasSubstr("The fog came in"));
    m_env.click(400, 100);
    EXPECT_EQ(shownText(pMode), "And then the bell rang.");
    // The script runs out: the closing fade, during which clicks do nothing.
    m_env.click(400, 100);
    EXPECT_TRUE(pMode->isEnding());
    m_env.click(400, 100);
    runUntil([&] { return !m_ended.m_ids.empty(); });
    EXPECT_EQ(m_ended.m_ids.size(), 1u);
}

TEST_F(CutsceneTest, SkipEndsTheCutSceneOnceAndAScriptWithoutSpeechEndsWhileItIsRead)
{
    // The Skip button as the player clicks it.
    CutsceneMode* pMode = startText("Background cs_bg\nSpeak 10 | A | CS_LINE1\nSpeak 10 | A | CS_LINE3\n");
    m_env.runFor(50);
    Orn::SmartPtr<Button> pSkip = pMode->getSkipButton();
    EXPECT_EQ(pSkip->getX(), 133);
    EXPECT_EQ(pSkip->getY(), 542);
    EXPECT_EQ(pSkip->getZOrder(), CutsceneMode::TEXT_Z);
    EXPECT_EQ(pMode->getMenuButton()->getX(), 22);
    EXPECT_EQ(pMode->getMenuButton()->getY(), 562);
    ASSERT_EQ(pMode->getControlAt(138, 547).get(), pSkip.get());
    m_env.click(138, 547);
    // No FadeEnd: closed at once, the trigger fired once.
    EXPECT_EQ(m_ended.m_ids, std::vector<int> { 77 });
    EXPECT_EQ(m_env.app()->getTopMode(), m_pBase);
    m_env.runFor(20);
    EXPECT_EQ(m_ended.m_ids.size(), 1u);

    // With FadeEnd: Skip twice, or Skip and then the script's end, ends
    // the cut-scene once. A line whose time runs out during the closing
    // fade does not bring on the next one, nor its voice.
    m_ended.m_ids.clear();
    m_env.m_samples.m_names.insert("CS_LINE3");
    pMode = startText("FadeEnd\nSpeak 10 | A | CS_LINE1\nSpeak 10 | A | CS_LINE3\n");
    m_env.runFor(1900);
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
    EXPECT_FALSE(pMode->getSkipButton()->isEnabled());
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
    m_env.runFor(300);
    EXPECT_EQ(shownText(pMode), "Where were you last night?");
    EXPECT_EQ(pMode->getVoiceChannel(), -1);
    pMode->onLine();
    EXPECT_TRUE(onTop(pMode));
    runUntil([&] { return !m_ended.m_ids.empty(); });
    m_env.runFor(600);
    EXPECT_EQ(m_ended.m_ids.size(), 1u);

    // Skip during the opening fade cuts the opening short; the closing
    // fade then ends the cut-scene as usual.
    m_ended.m_ids.clear();
    pMode = startText("FadeStart\nFadeEnd\nBackground cs_bg\nSpeak 10 | A | CS_LINE1\n");
    m_env.runFor(100);
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
    EXPECT_NEAR(runUntil([&] { return !m_ended.m_ids.empty(); }), 500, 34);

    // Nothing to say: the script's end ends the cut-scene during its entry.
    m_ended.m_ids.clear();
    pMode = startText("Background cs_bg\nAddCharacter anna 100\n");
    EXPECT_EQ(m_ended.m_ids, std::vector<int> { 77 });
    EXPECT_EQ(m_env.app()->getTopMode(), m_pBase);
    m_env.runFor(20);
}

TEST_F(CutsceneTest, MenuOpensThePauseMenuForTheMenuTargetAndTheLineWaitsUnderIt)
{
    m_env.m_samples.m_names.insert("CS_LINE1");
    CutsceneMode* pMode = startText("Speak 10 | A | CS_LINE1\nSpeak 10 | A | CS_LINE3\n");
    m_env.runFor(20);
    int nChannel = pMode->getVoiceChannel();
    ASSERT_EQ(pMode->getControlAt(27, 567).get(), static_cast<Sprite*>(pMode->getMenuButton().get()));
    m_env.click(27, 567);
    InGameMenu* pMenu = dynamic_cast<InGameMenu*>(m_env.app()->getTopMode());
    ASSERT_TRUE(pMenu);
    // Options, Quit and Continue.
    EXPECT_EQ(pMenu->getMenuFlags(), InGameMenu::HIDE_INSTRUCTIONS);
    EXPECT_EQ(pMenu->getTarget(), &m_menuTarget);
    // The voice is paused; the cut-scene waits under the menu.
    m_env.audio()->finishChannel(nChannel);
    m_env.runFor(4000);
    EXPECT_EQ(shownText(pMode), "Where were you last night?");
    // Quit closes the menu and tells the menu target.
    pMenu->onCallback(InGameMenu::ID_QUIT, nullptr);
    EXPECT_EQ(m_menuTarget.m_ids, std::vector<int> { InGameMenu::ID_QUIT });
    EXPECT_TRUE(onTop(pMode));
    // The menu once more, left with Escape: the cut-scene goes on.
    m_env.click(27, 567);
    ASSERT_NE(m_env.app()->getTopMode(), pMode);
    m_env.app()->keyDown(27, 0);
    m_env.app()->keyUp(27, 0);
    EXPECT_TRUE(onTop(pMode));
    runUntil([&] { return shownText(pMode) == "And then the bell rang."; });
    EXPECT_EQ(m_menuTarget.m_ids.size(), 1u);
    EXPECT_TRUE(m_ended.m_ids.empty());
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
}

TEST_F(CutsceneTest, AnUnvoicedLineWaitsTwoSecondsALineAndAVoicedLongLineItsSampleAndTwoAndAHalf)
{
    m_env.m_samples.m_names.insert("CS_LINE2");
    m_env.audio()->m_sampleSeconds["CS_LINE2"] = 2.0f;
    CutsceneMode* pMode = startText("Speak 10 | A | CS_LINE1\nSpeak 10 | A | CS_LINE2\nSpeak 10 | A | CS_LINE3\n");
    EXPECT_EQ(pMode->getTextLabel()->getLineCount(), 1);
    ASSERT_TRUE(pMode->getLineTimer());
    EXPECT_EQ(pMode->getLineTimer()->getDuration(), 2.0f);
    int nFirst = runUntil([&] { return shownText(pMode) != "Where were you last night?"; });
    EXPECT_NEAR(nFirst, 2000, 34);
    int nSecond = runUntil([&] { return shownText(pMode) == "And then the bell rang."; });
    EXPECT_NEAR(nSecond, 2000 + 2500, 50);
}

TEST_F(CutsceneTest, TheVoicePausesUnderAnotherScreenResumesAfterItAndStopsWithTheCutScene)
{
    m_env.m_samples.m_names.insert("CS_LINE1");
    CutsceneMode* pMode = startText("Speak 10 | A | CS_LINE1\nSpeak 10 | A | CS_LINE3\n");
    m_env.runFor(20);
    int nChannel = pMode->getVoiceChannel();
    ASSERT_NE(nChannel, -1);
    FakeCallLog& log = *m_env.m_env.m_pLog;
    log.clear();
    GameMode* pAbove = new GameMode();
    m_env.app()->pushMode(pAbove);
    pAbove->endMode();
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
    const std::string sChannel = std::to_string(nChannel);
    std::vector<std::string> voiceCalls;
    for (const std::string& s : log.calls())
        if (s.find("Channel(" + sChannel) != std::string::npos)
            voiceCalls.push_back(s);
    EXPECT_EQ(voiceCalls,
        (std::vector<std::string> { "audio.pauseChannel(" + sChannel + ")", "audio.resumeChannel(" + sChannel + ")",
            "audio.stopChannel(" + sChannel + ",0)" }));
    m_env.runFor(20);

    // Once the voice is over, its channel is free for the mixer to give to
    // another sound (a button's click), which the cut-scene leaves alone.
    pMode = startText("Speak 10 | A | CS_LINE1\nSpeak 10 | A | CS_LINE3\n");
    m_env.runFor(20);
    nChannel = pMode->getVoiceChannel();
    ASSERT_NE(nChannel, -1);
    m_env.audio()->finishChannel(nChannel);
    m_env.runFor(20);
    m_env.app()->playSample(m_env.app()->getSample("CS_LINE1"), false, nChannel);
    log.clear();
    pAbove = new GameMode();
    m_env.app()->pushMode(pAbove);
    pAbove->endMode();
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
    for (const std::string& s : log.calls())
        EXPECT_EQ(s.find("Channel(" + std::to_string(nChannel)), std::string::npos) << s;
    m_env.runFor(20);
}

TEST_F(CutsceneTest, CharactersFaceTheCentreWithTheirFlipPictureOrMirroredUnlessAutoFlipIsOff)
{
    CutsceneMode* pMode = startText("AddCharacter anna 200\n"
                                    "AddCharacter bob 600 3 20\n"
                                    "AddCharacter carl 650\n"
                                    "AutoFlip false\n"
                                    "AddCharacter carl 700\n"
                                    "Speak 10 | A | CS_LINE1\n");
    struct Case {
        const char* pszName;
        int x, y, z;
        const char* pszPicture;
        float fScaleX;
    };
    // carl's second line replaced the first; its first figure stays shown.
    const Case aCases[] = {
        { "anna", 200, 0, 2, "anna_normal", 1.0f },
        { "bob", 600, 20, 4, "bob_normal", -1.0f },
        { "carl", 700, 0, 2, "carl_normal", 1.0f },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSCharacter* pCharacter = pMode->findCharacter(c.pszName);
        ASSERT_TRUE(pCharacter);
        Orn::SmartPtr<Sprite> pSprite = pCharacter->pSprite;
        EXPECT_EQ(pSprite->getX(), c.x);
        EXPECT_EQ(pSprite->getY(), c.y);
        EXPECT_EQ(pSprite->getZOrder(), c.z);
        EXPECT_EQ(pSprite->getImage()->getName(), c.pszPicture);
        EXPECT_EQ(pSprite->getScaleX(), c.fScaleX);
        EXPECT_EQ(pSprite->getScaleY(), 1.0f);
        // Top centre.
        EXPECT_EQ(pSprite->getImage()->getHotSpotX(), 10);
        EXPECT_EQ(pSprite->getImage()->getHotSpotY(), 0);
        EXPECT_TRUE(pSprite->hasClipRect());
        EXPECT_EQ(pSprite->getClipRect(), Rect(0, 0, 800, 600));
        EXPECT_EQ(pCharacter->sEmotion, "normal");
    }
    // Background none, Skip, anna, bob, both carls: the replaced figure
    // is still on the screen.
    int nCarls = 0;
    for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites())
        if (pSprite->getImage() && pSprite->getImage()->getName() == "carl_normal")
            ++nCarls;
    EXPECT_EQ(nCarls, 2);
    // The cached pictures keep their own hot spot.
    EXPECT_EQ(m_env.app()->getImage("bob_normal")->getHotSpotX(), 0);

    // Right of the centre with a "_flip" picture: that picture, unmirrored.
    CutsceneMode* pSecond = startText("AddCharacter anna 700\nSpeak 10 | A | CS_LINE1\n");
    Orn::SmartPtr<Sprite> pAnna = pSecond->findCharacter("anna")->pSprite;
    EXPECT_EQ(pAnna->getImage()->getName(), "anna_normal_flip");
    EXPECT_EQ(pAnna->getScaleX(), 1.0f);
    pSecond->onCallback(CutsceneMode::CB_SKIP, nullptr);
    m_env.runFor(20);
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
}

TEST_F(CutsceneTest, ASlideMovesOnlySidewaysAndTurnsTheCharacterTheWayItGoes)
{
    CutsceneMode* pMode = startText("AddCharacter bob 300 1 50\n"
                                    "SlideCharacter bob 100 0.5\n"
                                    "Speak 10 | A | CS_LINE1\n"
                                    "SlideCharacter bob 500 0.5\n"
                                    "Speak 10 | A | CS_LINE3\n");
    Orn::SmartPtr<Sprite> pBob = pMode->findCharacter("bob")->pSprite;
    EXPECT_EQ(pBob->getScaleX(), -1.0f);
    m_env.runFor(250);
    EXPECT_NEAR(pBob->getPosition().x, 200.0f, 15.0f);
    EXPECT_EQ(pBob->getY(), 50);
    runUntil([&] { return shownText(pMode) == "And then the bell rang."; });
    EXPECT_EQ(pBob->getScaleX(), 1.0f);
    m_env.runFor(600);
    EXPECT_EQ(pBob->getX(), 500);
    EXPECT_EQ(pBob->getY(), 50);
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
}

TEST_F(CutsceneTest, TheFirstEmotionChangeSwitchesAtOnceLaterOnesCrossFadeWhenThePictureChanges)
{
    CutsceneMode* pMode = startText("AddCharacter bob 300\n"
                                    "ChangeEmotion bob angry\n"
                                    "Speak 10 | A | CS_LINE1\n"
                                    "ChangeEmotion bob happy\n"
                                    "Speak 10 | A | CS_LINE1\n"
                                    "ChangeEmotion bob angry\n"
                                    "ChangeEmotion bob angry\n"
                                    "Speak 10 | A | CS_LINE1\n"
                                    "FadeTransitions no\n"
                                    "ChangeEmotion bob normal\n"
                                    "Speak 10 | A | CS_LINE1\n");
    CSCharacter* pBob = pMode->findCharacter("bob");
    const int nBase = spriteCount(pMode);
    EXPECT_EQ(pBob->pSprite->getImage()->getName(), "bob_angry");
    EXPECT_EQ(pBob->pSprite->getControllerCount(), 0);

    // To happy: the angry face on top fades out over 0.25 s while the
    // happy one (one of its two variants) fades in, then leaves.
    m_env.click(400, 100);
    EXPECT_EQ(pBob->sEmotion, "happy");
    EXPECT_THAT(std::string(pBob->pSprite->getImage()->getName().getBuffer()), ::testing::StartsWith("bob_happy"));
    EXPECT_EQ(spriteCount(pMode), nBase + 1);
    Orn::SmartPtr<Sprite> pOld;
    for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites())
        if (pSprite->getImage() && pSprite->getImage()->getName() == "bob_angry")
            pOld = pSprite;
    ASSERT_TRUE(pOld);
    EXPECT_EQ(pOld->getZOrder(), pBob->pSprite->getZOrder() + 1);
    EXPECT_EQ(pOld->getX(), 300);
    m_env.runFor(100);
    EXPECT_GT(pOld->getAlpha(), 0.0f);
    EXPECT_LT(pOld->getAlpha(), 1.0f);
    EXPECT_LT(pBob->pSprite->getAlpha(), 1.0f);
    m_env.runFor(200);
    EXPECT_EQ(pBob->pSprite->getAlpha(), 1.0f);
    EXPECT_EQ(spriteCount(pMode), nBase);

    // To angry twice: one cross-fade, the second change keeps the picture.
    m_env.click(400, 100);
    EXPECT_EQ(spriteCount(pMode), nBase + 1);
    m_env.runFor(300);
    EXPECT_EQ(spriteCount(pMode), nBase);

    // Without fade transitions the old face leaves at once.
    m_env.click(400, 100);
    EXPECT_EQ(pBob->pSprite->getImage()->getName(), "bob_normal");
    EXPECT_EQ(pBob->pSprite->getAlpha(), 1.0f);
    m_env.runFor(20);
    EXPECT_EQ(spriteCount(pMode), nBase);
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
}

TEST_F(CutsceneTest, AHiddenCharacterIsLeftOutOfTheFadesAndARunningFadeIsFinishedFirst)
{
    CutsceneMode* pMode = startText("FadeEnd\n"
                                    "Background cs_bg\n"
                                    "AddCharacter anna 200\n"
                                    "AddCharacter bob 600\n"
                                    "HideCharacter anna 0.5\n"
                                    "ShowCharacter bob 2\n"
                                    "Speak 10 | A | CS_LINE1\n");
    m_env.runFor(100);
    Orn::List<Orn::SmartPtr<Sprite>> lSprites = pMode->collectSprites(false);
    // The background, Skip, and bob (anna's fade to 0 was finished).
    ASSERT_EQ(lSprites.size(), 3);
    EXPECT_EQ(lSprites[0].get(), pMode->getBackground().get());
    EXPECT_EQ(lSprites[1].get(), static_cast<Sprite*>(pMode->getSkipButton().get()));
    EXPECT_EQ(lSprites[2].get(), pMode->findCharacter("bob")->pSprite.get());
    EXPECT_EQ(pMode->findCharacter("anna")->pSprite->getAlpha(), 0.0f);
    EXPECT_EQ(pMode->findCharacter("bob")->pSprite->getAlpha(), 1.0f);

    // The closing fade takes the scene and the chrome, anna stays at 0.
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
    m_env.runFor(250);
    for (Orn::SmartPtr<Sprite> pSprite :
        { pMode->getBackground(), pMode->getPanel(), pMode->getNamePlate(), pMode->findCharacter("bob")->pSprite }) {
        EXPECT_GT(pSprite->getAlpha(), 0.2f);
        EXPECT_LT(pSprite->getAlpha(), 0.8f);
    }
    EXPECT_EQ(pMode->findCharacter("anna")->pSprite->getAlpha(), 0.0f);
    runUntil([&] { return !m_ended.m_ids.empty(); });
}

TEST_F(CutsceneTest, TheSpeakerOfACharacterLineIsNamedThroughThePrefixedKey)
{
    CutsceneMode* pMode = make("speaker.cs");
    m_env.m_env.addText("speaker.cs", "AddCharacter bob 420\nCharacterSpeak bob | CS_LINE3\n");
    pMode->setTextKeyPrefix("CS_");
    m_env.app()->pushMode(pMode);
    EXPECT_EQ(pMode->getNameLabel()->getText(), "Robert");
    EXPECT_EQ(pMode->getNamePlate()->getX(), 420);
    EXPECT_EQ(pMode->getNameLabel()->getX(), 445);
    // The text hangs from the middle of its left edge at (180, 517).
    Orn::SmartPtr<Image> pText = pMode->getTextLabel()->getImage();
    ASSERT_TRUE(pText);
    EXPECT_EQ(pText->getHotSpotX(), 0);
    EXPECT_EQ(pText->getHotSpotY(), (pText->getHeight() - 1) / 2);
    EXPECT_EQ(pMode->getTextLabel()->getX(), 180);
    EXPECT_EQ(pMode->getTextLabel()->getY(), 517);
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);
}

TEST_F(CutsceneTest, BadLinesFailWithTheirMessages)
{
    const struct {
        const char* pszScript;
        const char* pszMessage;
    } aCases[] = {
        { "Background\n", "Script word 'Background' needs at least 1 value (the line has 0)" },
        { "FadeTransitions\n", "Script word 'FadeTransitions' needs at least 1 value (the line has 0)" },
        { "AddCharacter anna\n", "Script word 'AddCharacter' needs at least 2 values (the line has 1)" },
        { "ShowCharacter anna\n", "Script word 'ShowCharacter' needs at least 2 values (the line has 1)" },
        { "ChangeEmotion anna\n", "Script word 'ChangeEmotion' needs at least 2 values (the line has 1)" },
        { "SlideCharacter anna 100\n", "Script word 'SlideCharacter' needs at least 3 values (the line has 2)" },
        { "Speak 100\n", "Script word 'Speak' needs at least 2 values (the line has 1)" },
        { "CharacterSpeak anna |\n", "Script word 'CharacterSpeak' needs at least 3 values (the line has 2)" },
        { "Speak 100 | Anna\n", "Speak needs x | name | text key, 3 parts split by '|' (the line has 2)" },
        { "AddCharacter anna 100\nCharacterSpeak anna CS_LINE1 now\n",
            "CharacterSpeak needs character | text key, 2 parts split by '|' (the line has 1)" },
        { "SlideCharacter nobody 100 1\n", "No AddCharacter line adds 'nobody'" },
        { "ShowCharacter nobody 1\n", "No AddCharacter line adds 'nobody'" },
        { "HideCharacter nobody 1\n", "No AddCharacter line adds 'nobody'" },
        { "ChangeEmotion nobody happy\n", "No AddCharacter line adds 'nobody'" },
        { "CharacterSpeak nobody | CS_LINE1\n", "No AddCharacter line adds 'nobody'" },
        { "AutoFlip maybe\n", "Invalid boolean value 'maybe'" },
        { "Dance anna\n", "Unknown command 'Dance'" },
        // Positions and layers beyond 2^29 would overflow the offsets added to them.
        { "AddCharacter anna 100 2147483647\n", "Number 2147483647 out of range (-536870912 to 536870912)" },
        { "AddCharacter anna 100\nSlideCharacter anna -999999999 1\n",
            "Number -999999999 out of range (-536870912 to 536870912)" },
        { "Speak 2147483647 | Anna | CS_LINE1\n", "Number 2147483647 out of range (-536870912 to 536870912)" },
        // A word or a fraction where a number stands is no number.
        { "AddCharacter anna x\n", "Invalid number 'x'" },
        { "Speak 1.5 | Anna | CS_LINE1\n", "Invalid number '1.5'" },
        { "AddCharacter anna 100\nShowCharacter anna soon\n", "Invalid number 'soon'" },
        { "AddCharacter anna 100\nSlideCharacter anna 10 -1\n", "Number -1 out of range (0 to 86400)" },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszScript);
        std::string sName = "bad" + std::to_string(++m_nScripts) + ".cs";
        m_env.m_env.addText(sName, c.pszScript);
        CutsceneMode* pMode = make(sName.c_str());
        // Every failure names the script's last line, where it stands.
        const int nLine = static_cast<int>(std::count(c.pszScript, c.pszScript + std::strlen(c.pszScript), '\n'));
        EXPECT_EQ(thrownMessage([&] { pMode->onEnter(); }),
            std::string(c.pszMessage) + " in " + sName + " line " + std::to_string(nLine));
        delete pMode;
    }
}

} // namespace
