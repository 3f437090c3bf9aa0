// Shared pieces of the stock-puzzle tests: a stock puzzle of any class made
// over a script text and pushed with the recording customiser and owner of
// the puzzle tests, pictures of one colour, and mouse moves.
#pragma once

#include "PuzzleTestSupport.h"

#include <string>
#include <vector>

// The puzzle test environment with helpers for puzzles built from a
// (mode name, argument list) pair, as the registry and the game build them.
class StockPuzzleEnv : public PuzzleEnv {
public:
    // A puzzle of class P over the script text (made "<name>.txt"), with a
    // recording customiser reporting to the owner; not pushed.
    template <class P> P* make(const char* pszWord, const std::string& sScript, const char* pszName = "puzzle")
    {
        std::string sFile = std::string(pszName) + ".txt";
        addText(sFile, sScript);
        P* pPuzzle = new P(pszWord, Orn::List<Orn::String>(Orn::String(sFile.c_str())));
        pPuzzle->setName(pszName);
        m_pCustomizer = new RecordingCustomizer(m_pOwner, pPuzzle, &m_calls);
        pPuzzle->setCustomizer(m_pCustomizer);
        m_pOwner->m_pLastPuzzle = pPuzzle;
        return pPuzzle;
    }
    // make, pushed; the calls and sounds of entering are forgotten.
    template <class P> P* start(const char* pszWord, const std::string& sScript)
    {
        P* pPuzzle = make<P>(pszWord, sScript);
        app()->pushMode(pPuzzle);
        m_calls.clear();
        m_env.m_env.m_pLog->clear();
        return pPuzzle;
    }
    // What entering a puzzle over the script throws ("" when nothing); the
    // puzzle is dropped unpushed.
    template <class P> std::string enterError(const char* pszWord, const std::string& sScript)
    {
        P* pPuzzle = make<P>(pszWord, sScript, "bad");
        std::string sMessage;
        try {
            pPuzzle->onEnter();
        } catch (const Orn::Exception& e) {
            sMessage = e.getMessage();
        }
        delete pPuzzle;
        return sMessage;
    }

    // A w x h picture of one colour, opaque or see-through.
    void addSolid(const char* pszName, int nWidth, int nHeight, Color color)
    {
        m_env.m_env.m_factory.addPicture(pszName, nWidth, nHeight, true,
            std::vector<Color>(static_cast<size_t>(nWidth * nHeight), color));
    }
    // Sample names the recording audio driver can load.
    void addSounds(std::initializer_list<const char*> names)
    {
        for (const char* psz : names)
            m_env.m_samples.m_names.insert(psz);
    }
    // The mouse moves there during the next frame.
    void move(int x, int y)
    {
        GameApp* pApp = app();
        FakePlatform* pPlatform = m_env.m_env.m_pPlatform;
        pPlatform->queueEvent([pApp, pPlatform, x, y] {
            pPlatform->m_nMouseX = x;
            pPlatform->m_nMouseY = y;
            pApp->mouseMove(x, y, true);
        });
        runFor(1);
    }
    // The samples started since the last start or forget.
    void forgetPlayed() { m_env.m_env.m_pLog->clear(); }
};
