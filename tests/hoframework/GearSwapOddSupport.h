// Shared pieces of the gear train, swap sort and odd-one-out tests: a stock
// puzzle made over a script text with the recording customiser but not yet
// pushed (so a test can seed it first, or enter it by hand for its script
// errors), frames until a condition holds, and solid test pictures.
#pragma once

#include "StockPuzzleTestSupport.h"
#include "ThrownMessage.h"

#include <string>
#include <vector>

// A stock puzzle of class P over the script text (made "<file>"), with a
// recording customiser reporting to the owner; not pushed.
template <class P> P* makeStockPuzzle(PuzzleEnv& env, const char* pszType, const std::string& sFile,
    const std::string& sScript)
{
    env.addText(sFile, sScript);
    P* pPuzzle = new P(pszType, Orn::List<Orn::String>(Orn::String(sFile.c_str())));
    pPuzzle->setName(pszType);
    env.m_pCustomizer = new RecordingCustomizer(env.m_pOwner, pPuzzle, &env.m_calls);
    pPuzzle->setCustomizer(env.m_pCustomizer);
    env.m_pOwner->m_pLastPuzzle = pPuzzle;
    return pPuzzle;
}

// The message with which entering a puzzle over the script fails ("" when it
// does not); the puzzle is entered by hand, never pushed, and deleted.
template <class P> std::string enterError(PuzzleEnv& env, const char* pszType, const std::string& sScript)
{
    P* pPuzzle = makeStockPuzzle<P>(env, pszType, "bad.txt", sScript);
    std::string sMessage = thrownMessage([&] { pPuzzle->onEnter(); });
    delete pPuzzle;
    return sMessage;
}

// Frames of 20 ms at most until the condition holds; the milliseconds that
// took, or -1 when it still fails after nMaxMs.
template <class F> int runUntil(PuzzleEnv& env, F&& fnDone, int nMaxMs)
{
    int nStart = env.m_env.ticks();
    while (!fnDone()) {
        if (env.m_env.ticks() - nStart >= nMaxMs)
            return -1;
        env.runFor(1);
    }
    return env.m_env.ticks() - nStart;
}

// A w x h picture of one colour, registered under the name.
inline void addSolid(PuzzleEnv& env, const std::string& sName, int nWidth, int nHeight, Color c, bool bAlpha = false)
{
    env.m_env.m_env.m_factory.addPicture(sName, nWidth, nHeight, bAlpha, std::vector<Color>(nWidth * nHeight, c));
}

// The name of the image a sprite shows ("" without one).
inline std::string imageOf(const Orn::SmartPtr<Sprite>& pSprite)
{
    return pSprite && pSprite->getImage() ? pSprite->getImage()->getName().getBuffer() : "";
}

// A sprite's position as whole pixels, "x,y".
inline std::string positionOf(const Orn::SmartPtr<Sprite>& pSprite)
{
    Point p = pSprite->getPosition();
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}
