// Shared pieces of the tests of the per-puzzle customisers and their
// endings: the chrome's test application, a puzzle of any class started
// with a customiser of any class, pictures half opaque, and looks at the
// sprites a puzzle's screen shows.
#pragma once

#include "PuzzleChromeTestSupport.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <string>
#include <vector>

class EndingTest : public PuzzleChromeTest {
protected:
    EndingTest()
    {
        for (const char* pszName :
            { "sfx_box_door_open", "sfx_puzzle_pickup_paper", "sfx_printer_paper", "sfx_slidegrate" })
            m_samples.m_names.insert(pszName);
    }

    // A puzzle of class P over the script, named "<kind>::ending", with a
    // customiser of class C reporting to the chrome screen; pushed, so
    // entered.
    template <class C, class P = TargetPuzzle> P* startWith(const char* pszKind, const std::string& sScript)
    {
        addText("ending.txt", sScript);
        Orn::List<Orn::String> lArgs { Orn::String("ending.txt") };
        P* pPuzzle = new P(pszKind, lArgs);
        C* pCustomizer = new C(m_pScreen, pPuzzle);
        pPuzzle->setCustomizer(pCustomizer);
        pCustomizer->setCreationArgs(pszKind, "ending", lArgs);
        pPuzzle->setName((std::string(pszKind) + "::ending").c_str());
        app()->pushMode(pPuzzle);
        frame();
        return pPuzzle;
    }
    template <class C> static C* customizerOf(PuzzleMode* pPuzzle)
    {
        return dynamic_cast<C*>(pPuzzle->getCustomizer());
    }

    // A w x h picture whose left half is opaque and right half clear.
    void addHalfPicture(const char* pszName, int nWidth, int nHeight)
    {
        std::vector<Color> pixels;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                pixels.push_back(x < nWidth / 2 ? Color(220, 200, 120, 255) : Color(0, 0, 0, 0));
        m_factory.addPicture(pszName, nWidth, nHeight, true, pixels);
    }
    // An animation of nFrames frames of the picture at 10 frames a second.
    void addAnimation(const char* pszName, const char* pszPicture, int nFrames)
    {
        std::string sText = std::string("load ") + pszPicture + "\nseq default fps 10\n";
        for (int i = 0; i < nFrames; ++i)
            sText += std::string("add ") + pszPicture + "\n";
        addText(pszName, sText);
    }

    // The sprite of the puzzle's screen that shows the picture; null when
    // none does.
    static Orn::SmartPtr<Sprite> shownSprite(PuzzleMode* pPuzzle, const std::string& sPicture)
    {
        for (Orn::SmartPtr<Sprite>& pSprite : pPuzzle->getSprites())
            if (imageOf(pSprite) == sPicture)
                return pSprite;
        return Orn::SmartPtr<Sprite>();
    }
    // "x,y z" of the sprite showing the picture, "none" without one.
    static std::string placeAndZ(PuzzleMode* pPuzzle, const std::string& sPicture)
    {
        Orn::SmartPtr<Sprite> pSprite = shownSprite(pPuzzle, sPicture);
        return pSprite ? placeOf(pSprite) + " " + std::to_string(pSprite->getZOrder()) : "none";
    }
    // A click on a point of the sprite's opaque (bOpaque) or clear half.
    void clickHalf(Orn::SmartPtr<Sprite> pSprite, bool bOpaque)
    {
        Rect r = pSprite->getBounds();
        const int nQuarter = r.getWidth() / 4;
        click(bOpaque ? r.getLeft() + nQuarter : r.getRight() - nQuarter, r.getTop() + r.getHeight() / 2);
    }
};
