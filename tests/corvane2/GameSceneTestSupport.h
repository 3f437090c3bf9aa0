// Shared pieces of the tests of the game's hidden-object scene: a scene of
// the game over a small script (two clues told by finds, a suspect's clue,
// a clue whose dialog is missing, a task line and the hidden pipe) with the
// chrome's resources, the scene's pictures, texts and sounds.
#pragma once

#include "ChromeTestSupport.h"

#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/hud/CVLabelManager.h"
#include "corvane2/investigation/HiddenObjectBase.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "corvane2/player/CorvaneSpeechCounter.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOUILabel.h"

#include <string>
#include <vector>

// The default scene: two clues told by finds, a suspect's clue, a clue
// whose dialog is missing, a task line, and the hidden pipe.
const char* const kGameSceneScript = "Background scene_bg\n"
                                     "SpeechMark Clue_Cup SPEECH_CUP\n"
                                     "SuspectMark ada ada_portrait SPEECH_ADA\n"
                                     "SpeechMark lost NO_SUCH_DIALOG\n"
                                     "Taskline door TASK_DOOR\n"
                                     "Taskline DOOR TASK_DOOR\n"
                                     "Group G_CUP\n"
                                     "Item cup\n"
                                     "Tag speech clue_cup\n"
                                     "Action Talk\n"
                                     "Do speech bob | Who left it here?\n"
                                     "Do setglobalcondition told\n"
                                     "Group G_HAT\n"
                                     "Item hat\n"
                                     "Tag speech ada\n"
                                     "Item hat2\n"
                                     "Tag speech ada\n"
                                     "Group G_PIPE\n"
                                     "Item pipe\n"
                                     "Tag pipe\n"
                                     "Global\n"
                                     "Action Start\n"
                                     "Do setglobalcondition started\n";

class GameScene : public HiddenObjectBase {
public:
    GameScene() : HiddenObjectBase("test_scene", "The case", "test_scene", "GT_TEST")
    {
        m_pLabelManager = new CVLabelManager(this, "Corvane::EvidenceItemLabel");
    }
    void updateMagnifier() override { ++m_nMagnifierUpdates; }

    using HiddenObjectBase::m_bPenaltyActive;
    using HiddenObjectBase::m_hItems;
    using HiddenObjectBase::m_lGlobalConditions;
    using HiddenObjectBase::m_lPlacedGroups;
    using HiddenObjectBase::m_pInfoBar;
    int m_nMagnifierUpdates = 0;
};

class SceneBase : public ChromeTest {
protected:
    SceneBase()
    {
        addPicture("scene_bg", 320, 240);
        for (const char* pszName : { "cup_f", "hat_f", "hat2_f", "pipe_f", "cursor_hourglass", "cursor_magnifying",
                 "mag_glass_list_active", "evidence_strikethrough", "empty", "ui_gallery", "ui_tip_bg", "ada_sm" })
            addPicture(pszName, 20, 20);
        m_factory.addPicture("label_fade_palette", 2, 1, false,
            std::vector<Color> { Color(255, 255, 0, 255), Color(200, 180, 150, 255) });
        addStrings("G_CUP Teacup\nG_HAT Top hat\nG_PIPE Pipe\nTASK_DOOR Open the door\n"
                   "SPEECH_CUP inspector | The cup is still warm.\n"
                   "SPEECH_ADA | Ada was here.\n"
                   "STATUS_FOUND %0 of %1 found\nTIP_HERE Look closer.\n");
        for (const char* pszButton : { "continue", "options", "save" })
            for (const char* pszState : { "normal", "pressed", "high" })
                addPicture((std::string("igm_btn_") + pszButton + "_" + pszState).c_str(), 120, 30);
        m_samples.m_names.insert("sfx_pop_up_close");
        m_samples.m_names.insert("sfx_tip");
        addButtonFaces("opt_btn_ok_", 60, 30);
        // The speech pop-up and the speakers' portraits.
        addSpeechPopupResources();
        for (const char* pszName : { "inspector", "inspectorpu", "ada_portraitpu", "corvanepu", "bobpu" })
            addPicture(pszName, 120, 120);
        // The found items' explosion, the hint sparkle, the pipe's smoke
        // trail and the sounds of misses, the penalty and the pipe.
        for (const char* pszName : { "explosion", "sparkle" })
            addPicture(pszName, 40, 40);
        addText("item_explosion.anim", "load explosion\nseq default fps 10\nadd explosion\nadd explosion\n");
        addText("hint_sparkle.anim", "load sparkle\nseq default fps 10\nadd sparkle\nadd sparkle\n");
        addText("smoketrail.emitter", "image smoke_2\nemissionrate 10\nlifetimerange 0.5 0.5\n");
        for (const char* pszSample :
            { "sfx_wrong_click", "sfx_random_click_penalty", "sfx_lose_time", "sfx_special_found", "sfx_hint_used" })
            m_samples.m_names.insert(pszSample);
        player().m_bTipsEnabled = false;
        app()->getSoundtrackManager()->createContext("Scene");
        setScript(kGameSceneScript);
    }
    void setScript(const std::string& sScript) { addText("test_scene.hos", sScript); }
    GameScene* enter() { return pushScene<GameScene>(); }
    // A new scene of the class, pushed and entered (one frame).
    template <class T> T* pushScene()
    {
        T* pScene = new T();
        app()->pushMode(pScene);
        frame();
        return pScene;
    }
    // Half an hour on the case clock and three hints, to play a scene with.
    void giveCaseTime()
    {
        player().m_fCaseTimeLeft = 1800.0f;
        player().m_nHints = 3;
    }
    // The evidence and compare scenes' 400 x 300 picture, in one colour.
    void addScenePicture(const std::string& sName)
    {
        m_factory.addPicture(sName, 400, 300, true, std::vector<Color>(400 * 300, Color(40, 60, 80, 255)));
    }
    // A layer of that picture's size with a 24 x 24 square at (x, y): an
    // item or a difference drawn at its place.
    void addLayer(const std::string& sName, int x, int y)
    {
        std::vector<Color> pixels(400 * 300, Color(0, 0, 0, 0));
        for (int j = y; j < y + 24; ++j)
            for (int i = x; i < x + 24; ++i)
                pixels[static_cast<size_t>(j * 400 + i)] = Color(220, 200, 60, 255);
        m_factory.addPicture(sName, 400, 300, true, pixels);
    }
    // Leaves the scene through the in-game menu's Save.
    void leave(GameScene* pScene)
    {
        pScene->onCallback(CVInGameMenu::ID_SAVE, nullptr);
        frame();
    }
    Orn::SmartPtr<CorvaneSceneData> record()
    {
        return player().m_hSceneData.hasKey("test_scene.hos") ? player().m_hSceneData.get("test_scene.hos")
                                                              : Orn::SmartPtr<CorvaneSceneData>();
    }
    static std::string words(Orn::SmartPtr<CorvaneSpeechCounter> pCounter)
    {
        return pCounter ? pCounter->m_lTexts.join(" ").getBuffer() : "(none)";
    }
    static std::vector<std::string> labelKeys(GameScene* pScene)
    {
        std::vector<std::string> keys;
        for (const Orn::SmartPtr<HOUILabel>& pLabel : pScene->getLabelManager()->getLabels())
            keys.push_back(pLabel->sKey.getBuffer());
        return keys;
    }
    // Runs one command line of the scene's as the core does, both steps.
    static void run(GameScene* pScene, const std::string& sLine)
    {
        Orn::List<Orn::String> lTokens = Orn::String(sLine.c_str()).split();
        Orn::List<Orn::String> lState = lTokens;
        pScene->processCommand(Orn::SmartPtr<HOItem>(), lTokens);
        pScene->applyStateCommand(Orn::SmartPtr<HOItem>(), lState);
    }
};
