// Shared pieces of the tests of the game's two hidden-object puzzles: the
// chrome's test application with a 400 x 300 room, items drawn as blocks on
// canvases of the room's size, the sounds and animations the puzzles name,
// and a puzzle of either class made over a scene script as the game's
// factory makes it (in the game's chrome, owned by the chrome's screen),
// which counts the solves it hears.
#pragma once

#include "PuzzleChromeTestSupport.h"
#include "ThrownMessage.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "tessel/graphics/AnimSprite.h"

#include <algorithm>
#include <string>
#include <vector>

// Counts the solves (501) that reach the puzzle.
// Solves of the last counting puzzle made: kept outside the puzzle, which
// the mode stack deletes once it has ended.
inline int g_nHoSolves = 0;

template <class P> class CountingHo : public P {
public:
    CountingHo(const char* pszName, const Orn::List<Orn::String>& lArgs) : P(pszName, lArgs) { g_nHoSolves = 0; }
    void onCallback(int nId, void* pData) override
    {
        if (nId == PuzzleMode::CB_SOLVED)
            ++g_nHoSolves;
        P::onCallback(nId, pData);
    }
};

class HoPuzzleTest : public PuzzleChromeTest {
protected:
    HoPuzzleTest()
    {
        addPicture("ho_room", 400, 300);
        for (const char* pszName : { "sfx_object_found", "sfx_wrong_click", "sfx_item_correct" })
            m_samples.m_names.insert(pszName);
        addPicture("burst", 20, 20);
        addText("item_explosion.anim", "load burst\nseq default fps 10\nadd burst\nadd burst\n");
        addText("pz_brushstroke.anim", "load burst\nseq default fps 10\nadd burst\nadd burst\n");
    }

    // "<name>_f": a 40 x 40 block with its top-left corner at (x, y) on a
    // canvas the size of the room.
    void addItem(const std::string& sName, int x, int y, Color color = Color(220, 200, 40, 255))
    {
        std::vector<Color> pixels;
        for (int j = 0; j < 300; ++j)
            for (int i = 0; i < 400; ++i)
                pixels.push_back(i >= x && i < x + 40 && j >= y && j < y + 40 ? color : Color(0, 0, 0, 0));
        m_factory.addPicture(sName + "_f", 400, 300, true, pixels);
    }

    // The puzzle of class P over the scene script, in the game's chrome,
    // named "<word>::scene"; pushed and entered, then one frame.
    template <class P> CountingHo<P>* start(const char* pszWord, const std::string& sScript)
    {
        CountingHo<P>* pPuzzle = make<P>(pszWord, sScript);
        app()->pushMode(pPuzzle);
        frame();
        return pPuzzle;
    }
    template <class P> CountingHo<P>* make(const char* pszWord, const std::string& sScript)
    {
        addText("scene.hos", sScript);
        Orn::List<Orn::String> lArgs { Orn::String("scene.hos") };
        CountingHo<P>* pPuzzle = new CountingHo<P>(pszWord, lArgs);
        CVPuzzleModeCustomizer* pChrome = new CVPuzzleModeCustomizer(m_pScreen, pPuzzle);
        pPuzzle->setCustomizer(pChrome);
        pChrome->setCreationArgs(pszWord, "scene", lArgs);
        pPuzzle->setName((std::string(pszWord) + "::scene").c_str());
        return pPuzzle;
    }
    // The message with which entering the puzzle over the script fails
    // ("" when it does not); never pushed, deleted.
    template <class P> std::string enterError(const char* pszWord, const std::string& sScript)
    {
        CountingHo<P>* pPuzzle = make<P>(pszWord, sScript);
        std::string sMessage = thrownMessage([&] { pPuzzle->onEnter(); });
        delete pPuzzle;
        return sMessage;
    }

    static Orn::SmartPtr<HOItem> item(HiddenObjectCore* pScene, const char* pszName)
    {
        return pScene->resolveItem(pszName)[0];
    }
    void clickItem(HiddenObjectCore* pScene, const char* pszName)
    {
        Point p = pScene->getItemScreenPosition(item(pScene, pszName));
        click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    std::string statusText(PuzzleMode* pPuzzle)
    {
        Orn::SmartPtr<UIManager> pHud = chromeOf(pPuzzle)->getUIManager();
        return pHud && pHud->getStatusLabel() ? pHud->getStatusLabel()->getText().getBuffer() : "";
    }
    int heard(int nId)
    {
        return static_cast<int>(std::count(m_pScreen->m_heard.begin(), m_pScreen->m_heard.end(), nId));
    }
    // The puzzle's animated sprites showing the animation.
    static int animationsOf(GameMode* pMode, const char* pszAnimation)
    {
        int n = 0;
        for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites()) {
            Orn::SmartPtr<AnimSprite> pAnim = pSprite.dynamicCast<AnimSprite>();
            if (pAnim && pAnim->getAnimation() && pAnim->getAnimation()->getName() == Orn::String(pszAnimation))
                ++n;
        }
        return n;
    }
};
