// Shared pieces of the stock puzzle and drag-and-drop tests: synthetic
// mouse input (presses, moves and releases as the platform reports them
// during a frame, with the button state and the mouse position in step,
// and a clock to move), and a stock puzzle started on the puzzle stack.
#pragma once

#include "PuzzleTestSupport.h"

#include <initializer_list>
#include <string>

class MouseInput {
public:
    explicit MouseInput(SceneEnv& env) : m_env(env) {}

    // Each happens during the next frame of the started application.
    void press(int x, int y, int nButton = 1) { input(x, y, nButton, Press); }
    void move(int x, int y) { input(x, y, 0, Move); }
    void release(int x, int y, int nButton = 1) { input(x, y, nButton, Release); }
    // Press at one point, moves through the others, release at the last.
    void drag(std::initializer_list<Point> points)
    {
        const Point* pLast = nullptr;
        for (const Point& p : points) {
            if (!pLast)
                press(static_cast<int>(p.x), static_cast<int>(p.y));
            else
                move(static_cast<int>(p.x), static_cast<int>(p.y));
            pLast = &p;
        }
        advance(300);
        release(static_cast<int>(pLast->x), static_cast<int>(pLast->y));
    }
    // Moves the clock on by that many milliseconds (more than a frame's
    // worth), so the next event comes exactly that much later.
    void advance(int nMilliseconds) { m_env.m_env.m_pPlatform->m_nTicks += nMilliseconds; }

private:
    enum Kind { Press, Move, Release };

    void input(int x, int y, int nButton, Kind kind)
    {
        GameApp* pApp = m_env.app();
        FakePlatform* pPlatform = m_env.m_env.m_pPlatform;
        pPlatform->queueEvent([pApp, pPlatform, x, y, nButton, kind] {
            // A press or release somewhere else comes after the pointer
            // moved there, as the platform reports it.
            bool bMoved = pPlatform->m_nMouseX != x || pPlatform->m_nMouseY != y;
            pPlatform->m_nMouseX = x;
            pPlatform->m_nMouseY = y;
            if (bMoved || kind == Move)
                pApp->mouseMove(x, y, true);
            if (kind == Press) {
                pPlatform->m_buttonsDown.insert(nButton);
                pApp->mouseDown(nButton, x, y);
            } else if (kind == Release) {
                pPlatform->m_buttonsDown.erase(nButton);
                pApp->mouseUp(nButton, x, y);
            }
        });
        m_env.runFor(1);
    }

    SceneEnv& m_env;
};

// A stock puzzle of class P, built as the registry builds it (type word,
// argument list naming the script "<name>.txt" made from the text), with a
// recording customiser reporting to the environment's owner, pushed; the
// calls of entering are forgotten.
template <class P> P* startStockPuzzle(PuzzleEnv& env, const char* pszWord, const std::string& sScript,
    const char* pszName = "puzzle")
{
    std::string sFile = std::string(pszName) + ".txt";
    env.addText(sFile, sScript);
    P* pPuzzle = new P(pszWord, Orn::List<Orn::String>(Orn::String(sFile.c_str())));
    pPuzzle->setName(pszName);
    env.m_pCustomizer = new RecordingCustomizer(env.m_pOwner, pPuzzle, &env.m_calls);
    pPuzzle->setCustomizer(env.m_pCustomizer);
    env.m_pOwner->m_pLastPuzzle = pPuzzle;
    env.app()->pushMode(pPuzzle);
    env.m_calls.clear();
    return pPuzzle;
}
