// Shared pieces of the tests of the game's puzzle chrome and the puzzle
// wrapper: the chrome's test application (HUD, clock, the chrome's buttons,
// masks, sparkles, sounds and a player), a small puzzle solved by one click
// on its target that counts the input it sees, and a case-map stand-in.
#pragma once

#include "ChromeTestSupport.h"
#include "DemoPuzzles.h"

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/investigation/PlayMode.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "tessel/core/script/ScriptWord.h"

#include <string>

// "Target <image> <x> <y>" puts the picture a left click solves it by.
class TargetPuzzle : public PuzzleMode {
public:
    TargetPuzzle(const char* pszWord, const Orn::List<Orn::String>& lArgs) : PuzzleMode(pszWord, lArgs) {}
    void onEnter() override
    {
        PuzzleMode::onEnter();
        PuzzleModeContext context;
        readPuzzleScript(&context);
    }
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override
    {
        if ((!pContext || !pContext->m_pCurTemplate) && !lTokens.isEmpty() && lTokens[0].toLower() == "target") {
            beginWord(lTokens, 4);
            Orn::String sImage = getString(lTokens, -1, true);
            Point at = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
            m_pTarget = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), at + m_offset, 5)));
            return true;
        }
        return PuzzleMode::executeCommand(pContext, lTokens, pReader);
    }
    bool onMouseUp(int nButton, int x, int y) override
    {
        if (PuzzleMode::onMouseUp(nButton, x, y))
            return true;
        ++m_nReleasesSeen;
        if (nButton == 1 && m_pTarget && m_pTarget->getBounds().contains(x, y))
            onCallback(CB_SOLVED, nullptr);
        return true;
    }

    Orn::SmartPtr<Sprite> m_pTarget;
    int m_nReleasesSeen = 0;
};

// A play screen that says it is the case map, never pushed: the chrome
// only asks it what it is and asks it to restart the puzzle.
class CaseMapStandIn : public PlayMode {
public:
    CaseMapStandIn() : PlayMode("GT_MAP", "map") {}
    bool isCaseMap() const override { return true; }
    void restartPuzzle() override { ++m_nRestarts; }
    void onCallback(int nId, void*) override { m_heard.push_back(nId); }

    int m_nRestarts = 0;
    std::vector<int> m_heard;
};

// The chrome's application: the HUD and clock resources, the chrome's
// pictures, emitters and sounds, the backgrounds "bg400" (400 x 300),
// "bg750" (750 x 100), "bg100" (100 x 50) and "bg99" (99 x 50), a 40-pixel
// target, and a start picture "start_pic" (60 x 60, its left half opaque).
class PuzzleChromeTest : public ChromeTest {
protected:
    PuzzleChromeTest()
    {
        demopuzzles::addChromePictures(m_factory);
        demopuzzles::addChromeEmitters(
            [this](const std::string& sName, const std::string& sText) { addText(sName, sText); });
        for (const char* pszName : { "sfx_puzzle_open", "sfx_puzzle_solved_sting", "sfx_out_of_time" })
            m_samples.m_names.insert(pszName);
        addPicture("bg400", 400, 300);
        addPicture("bg750", 750, 100);
        addPicture("bg100", 100, 50);
        addPicture("bg99", 99, 50);
        addPicture("target", 40, 40);
        std::vector<Color> half;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                half.push_back(x < 30 ? Color(200, 180, 40, 255) : Color(0, 0, 0, 0));
        m_factory.addPicture("start_pic", 60, 60, true, half);
        m_factory.addPicture("end_pic", 60, 60, true, half);
        addPicture("popup_times_up", 300, 200);
        addButtonFaces("cpd_btn_ok_", 128, 42);
        // The hint pop-up.
        addPicture("ui_hint_bg", 400, 300);
        addPicture("ui_hint_magnifyglass", 90, 90);
        addButtonFaces("opt_btn_ok_", 60, 30);
        m_samples.m_names.insert("sfx_tip");
    }

    // A puzzle of class T over the script, named "<kind>::<instance>", with
    // the game's chrome reporting to the owner (the chrome screen by
    // default), made as the game's factory makes it; pushed, so entered.
    template <class T>
    T* startPuzzle(const std::string& sScript, GameMode* pOwner, const char* pszKind, const char* pszInstance)
    {
        addText("standin.txt", sScript);
        Orn::List<Orn::String> lArgs { Orn::String("standin.txt") };
        T* pPuzzle = new T(pszKind, lArgs);
        CVPuzzleModeCustomizer* pChrome =
            new CVPuzzleModeCustomizer(pOwner ? pOwner : static_cast<GameMode*>(m_pScreen), pPuzzle);
        pPuzzle->setCustomizer(pChrome);
        pChrome->setCreationArgs(pszKind, pszInstance, lArgs);
        pPuzzle->setName((std::string(pszKind) + "::" + pszInstance).c_str());
        app()->pushMode(pPuzzle);
        frame();
        return pPuzzle;
    }
    // The target puzzle of the tests.
    TargetPuzzle* start(const std::string& sScript, GameMode* pOwner = nullptr, const char* pszKind = "standin",
        const char* pszInstance = "desk")
    {
        return startPuzzle<TargetPuzzle>(sScript, pOwner, pszKind, pszInstance);
    }
    static CVPuzzleModeCustomizer* chromeOf(PuzzleMode* pPuzzle)
    {
        return dynamic_cast<CVPuzzleModeCustomizer*>(pPuzzle->getCustomizer());
    }
    static std::string placeOf(Orn::SmartPtr<Sprite> pSprite)
    {
        if (!pSprite)
            return "none";
        Point p = pSprite->getPosition();
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};
