// The game's scripted cut-scene: its chrome in place of the framework's, the
// name plate on the speaking character's side with the name from the string
// tables centred on it, lines fitted to the dialogue bar, the next and skip
// buttons, the cut-scene's music (selected again after a screen over it),
// and speech lines with too few fields.
#include "GameTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/talk/CVRealtimeCutscene.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

namespace {

class CutsceneEndListener : public ICallbackTarget {
public:
    void onCallback(int nId, void*) override { m_ids.push_back(nId); }
    std::vector<int> m_ids;
};

// The long line wraps to six lines of the bar at the theme's size 20.
const char* const kStrings = "CS_SHORT Where were you last night?\n"
                             "CS_LONG The fog came in from the river before nine, and by the time the lamps were lit "
                             "nobody on the embankment could see further than the next post, which is what somebody "
                             "was counting on.\n"
                             "cs_char_anna Anna Bell\n";

const char* const kCutsceneScript = "Background cs_bg\n"
                                    "AddCharacter anna 200 1\n"
                                    "AddCharacter bob 600 1\n"
                                    "CharacterSpeak anna | CS_SHORT\n"
                                    "CharacterSpeak bob | CS_LONG\n"
                                    "Speak 300 | Narrator | CS_SHORT\n";

class RealtimeCutscene : public GameTest {
protected:
    RealtimeCutscene()
    {
        addPicture("cs_bg", 800, 600);
        addPicture("anna_normal", 60, 200);
        addPicture("bob_normal", 60, 200);
        addPicture("ui_cutscene_dialogue_bg", 800, 600);
        addPicture("ui_cutscene_frame", 800, 600);
        addPicture("ssp_top_label", 120, 36);
        addButtonFaces("cs_btn_skip_", 80, 30);
        addPicture("btn_next", 90, 40);
        std::string sTheme = "buttonimage normal face\n";
        for (const char* pszFont : { "Theme::Default", "Theme::Button" })
            sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
        sTheme += "font Corvane::CutsceneText\n{\n  class TrueType oldstyle.TTF 20\n}\n"
                  "font Corvane::CutsceneName\n{\n  class TrueType garamondpremrpro-smbd.otf 16\n}\n";
        addText("cutscene.theme", sTheme);
        app()->setTheme("cutscene.theme");
        addStrings(kStrings);
        addText("demo.cs", kCutsceneScript);
        addText("other.cs", "Background cs_bg\nSpeak 10 | Narrator | CS_SHORT\n");

        m_pPlatform->getFakeAudioDriver()->m_pMusicLoader = &m_music;
        m_music.m_names = { "music_cs", "music_scene" };
        app()->setCacheLoaders();
        SoundtrackManager* pSoundtrack = app()->getSoundtrackManager();
        pSoundtrack->createContext("Scene");
        pSoundtrack->addBackgroundMusic("music_scene");
        pSoundtrack->createContext("CutScene::demo.cs");
        pSoundtrack->addBackgroundMusic("music_cs");
        pSoundtrack->stopMusic();

        app()->pushMode(m_pOwner);
    }
    CVRealtimeCutscene* start(const char* pszScript)
    {
        CVRealtimeCutscene* pMode = new CVRealtimeCutscene(m_pOwner, pszScript);
        pMode->setCallback(&m_ended, 3000, nullptr);
        app()->pushMode(pMode);
        frame();
        return pMode;
    }
    std::string music() { return app()->getSoundtrackManager()->getCurrentMusic().getBuffer(); }
    // The centre of the name label is the centre of the plate's picture.
    static void expectNameCentred(CVRealtimeCutscene* pMode)
    {
        const Rect plate = pMode->getNamePlate()->getPhysicalBounds();
        Orn::SmartPtr<Label> pName = pMode->getNameLabel();
        EXPECT_EQ(pName->getX(), plate.getCenterX() - pName->getWidth() / 2);
        EXPECT_EQ(pName->getY(), plate.getCenterY() - pName->getHeight() / 2);
    }

    GameMode* m_pOwner = new GameMode();
    CutsceneEndListener m_ended;
    FakeMusicLoader m_music;
};

} // namespace

TEST_F(RealtimeCutscene, TheGamesChromeReplacesTheFrameworksAndFadesWithTheScene)
{
    CVRealtimeCutscene* pMode = start("demo.cs");
    EXPECT_EQ(pMode->getPanel()->getImage()->getName(), "ui_cutscene_dialogue_bg");
    EXPECT_EQ(pMode->getPanel()->getZOrder(), 101);
    ASSERT_TRUE(pMode->getFrame());
    EXPECT_EQ(pMode->getFrame()->getZOrder(), 106);
    EXPECT_EQ(pMode->getNamePlate()->getZOrder(), 103);
    EXPECT_EQ(pMode->getNamePlate()->getImage()->getHotSpotX(), 0);
    EXPECT_EQ(pMode->getTextLabel()->getX(), 50);
    EXPECT_EQ(pMode->getTextLabel()->getFixedWidth(), 614);
    EXPECT_EQ(pMode->getTextLabel()->getZOrder(), 102);
    EXPECT_EQ(pMode->getNameLabel()->getFixedWidth(), 130);
    EXPECT_EQ(pMode->getNameLabel()->getZOrder(), 104);
    EXPECT_FALSE(pMode->getMenuButton()) << "no menu button";
    EXPECT_EQ(pMode->getSkipButton()->getBounds(), Rect(715, 5, 795, 35));
    EXPECT_EQ(pMode->getSkipButton()->getZOrder(), 105);
    EXPECT_EQ(pMode->getNextButton()->getBounds().getTopLeft(), Point(680.0f, 548.0f));
    EXPECT_EQ(pMode->getNextButton()->getZOrder(), 105);
    bool bFrameFades = false;
    for (Orn::SmartPtr<Sprite>& pSprite : pMode->collectSprites(true))
        bFrameFades = bFrameFades || pSprite.get() == pMode->getFrame().get();
    EXPECT_TRUE(bFrameFades);

    // The next button runs the script on; skip ends it and fires.
    EXPECT_EQ(pMode->getTextLabel()->getText(), "Where were you last night?");
    clickOn(pMode->getNextButton().get());
    EXPECT_NE(pMode->getTextLabel()->getText(), "Where were you last night?");
    clickOn(pMode->getSkipButton().get());
    EXPECT_EQ(app()->getTopMode(), m_pOwner);
    EXPECT_EQ(m_ended.m_ids, std::vector<int> { 3000 });
}

TEST_F(RealtimeCutscene, TheNamePlateFollowsTheSpeakersSideWithTheNameCentredOnIt)
{
    CVRealtimeCutscene* pMode = start("demo.cs");
    // anna faces the normal way: the plate on the left, her name from the
    // tables.
    EXPECT_EQ(pMode->getNamePlate()->getX(), 100);
    EXPECT_EQ(pMode->getNamePlate()->getY(), 480);
    EXPECT_EQ(pMode->getNameLabel()->getText(), "Anna Bell");
    expectNameCentred(pMode);

    // bob, right of the middle, is mirrored: the plate on the right; he has
    // no name in the tables, so the key shows.
    clickOn(pMode->getNextButton().get());
    EXPECT_EQ(pMode->findCharacter("bob")->pSprite->getScaleX(), -1.0f);
    EXPECT_EQ(pMode->getNamePlate()->getX(), 605);
    EXPECT_EQ(pMode->getNameLabel()->getText(), "cs_char_bob");
    expectNameCentred(pMode);

    // A scale of exactly 0 counts as mirrored.
    const struct {
        float fScale;
        int nPlateX;
    } cases[] = { { 1.0f, 100 }, { 0.5f, 100 }, { 0.0f, 605 }, { -1.0f, 605 } };
    CSCharacter* pAnna = pMode->findCharacter("anna");
    for (const auto& c : cases) {
        pAnna->pSprite->setScale(c.fScale, 1.0f);
        pMode->placeNamePlateForCharacter(pAnna);
        EXPECT_EQ(pMode->getNamePlate()->getX(), c.nPlateX) << c.fScale;
    }

    // A Speak line keeps the framework's placing, from the line's x.
    clickOn(pMode->getNextButton().get());
    EXPECT_EQ(pMode->getNameLabel()->getText(), "Narrator");
    EXPECT_EQ(pMode->getNamePlate()->getX(), 300);
}

TEST_F(RealtimeCutscene, ALongLineIsShownSmallerSoThatItFitsTheBar)
{
    CVRealtimeCutscene* pMode = start("demo.cs");
    EXPECT_EQ(pMode->getTextLabel()->getFont()->getSize(), 20) << "a short line keeps the theme's size";
    clickOn(pMode->getNextButton().get());
    const int nSize = pMode->getTextLabel()->getFont()->getSize();
    EXPECT_LT(nSize, 20);
    // Wrapped to the label's width it stays inside the bar's field with a
    // margin: short of the next button at x 680 and lower than 60 (lines
    // and their spacing) about y 555.
    Orn::SmartPtr<Label> pLine = pMode->getTextLabel();
    const int nLines = pLine->getLineCount();
    EXPECT_GT(nLines, 1);
    EXPECT_LE(nLines * nSize, 60);
    EXPECT_LE(pLine->getX() + pLine->getFixedWidth(), 680 - 12);
    clickOn(pMode->getNextButton().get());
    EXPECT_EQ(pMode->getTextLabel()->getFont()->getSize(), 20);
}

TEST_F(RealtimeCutscene, TheCutScenePlaysItsOwnMusicOrTheScenesAndSelectsItAgainWhenActive)
{
    CVRealtimeCutscene* pMode = start("demo.cs");
    EXPECT_EQ(std::string(pMode->getMusicContext().getBuffer()), "CutScene::demo.cs");
    EXPECT_EQ(music(), "music_cs");

    // A screen over it changes the music; back on top, the cut-scene's
    // follows when the playing track ends.
    GameMode* pMenu = new GameMode();
    app()->pushMode(pMenu);
    app()->setMusicContext("Scene", 0);
    EXPECT_EQ(music(), "music_scene");
    pMenu->endMode();
    EXPECT_EQ(music(), "music_scene") << "the playing track goes on";
    m_pPlatform->getFakeAudioDriver()->finishMusic();
    frame();
    EXPECT_EQ(music(), "music_cs");
    pMode->onCallback(CutsceneMode::CB_SKIP, nullptr);

    // Without a context of its own: "Scene".
    CVRealtimeCutscene* pOther = start("other.cs");
    EXPECT_EQ(std::string(pOther->getMusicContext().getBuffer()), "Scene");
}

TEST_F(RealtimeCutscene, SpeechLinesWithTooFewFieldsFailBeforeAnythingShows)
{
    const struct {
        const char* pszLine;
        const char* pszMessage;
    } cases[] = {
        { "Speak 300 | CS_SHORT\n",
            "Speak needs x | name | text key, 3 parts split by '|' (the line has 2) in bad0.cs line 2" },
        { "CharacterSpeak anna CS_SHORT extra\n",
            "CharacterSpeak needs character | text key, 2 parts split by '|' (the line has 1) in bad1.cs line 2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLine);
        const std::string sName = std::string("bad") + std::to_string(&c - cases) + ".cs";
        addText(sName, std::string("AddCharacter anna 200 1\n") + c.pszLine);
        CVRealtimeCutscene* pMode = new CVRealtimeCutscene(m_pOwner, sName.c_str());
        EXPECT_EQ(thrownMessage([&] { app()->pushMode(pMode); }), c.pszMessage);
        EXPECT_EQ(pMode->getTextLabel()->getText(), "");
        pMode->setState(GameMode::MS_ON_STACK);
        pMode->endMode();
    }
}
