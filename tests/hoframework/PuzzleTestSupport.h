// The test doubles of the puzzle tests: a puzzle solved by one click on its
// target, and a customiser and an owner that record what reaches them. The
// harness that makes and plays puzzles is StockPuzzleHarness.h.
#pragma once

#include "SceneTestSupport.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/StockPuzzles.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"

#include <functional>
#include <string>
#include <vector>

// The smallest real puzzle: its own word "Target <image> <x> <y>" puts the
// picture it is solved by; a left click on it posts 501 (every time: some
// puzzles report the solve more than once), a click beside it is a miss
// counted for the random-click penalty.
class ClickPuzzle : public PuzzleMode {
public:
    // The word it is made under by default: its base name is "ClickPuzzle".
    static constexpr const char* kWord = "ClickPuzzle%plain";

    // Built as a stock puzzle is: the word (its base name up to '%') and the
    // argument list, whose first entry names the script.
    ClickPuzzle(const char* pszName, const Orn::List<Orn::String>& lArgs) : PuzzleMode(pszName, lArgs) {}

    void onEnter() override
    {
        PuzzleMode::onEnter();
        PuzzleModeContext context;
        readPuzzleScript(&context);
        m_pLastLabel = context.m_pLastLabel;
    }
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override
    {
        m_nTokenIndex = 1;
        if ((!pContext || !pContext->m_pCurTemplate) && !lTokens.isEmpty() && lTokens[0].toLower() == "target") {
            requireTokens(lTokens, 4);
            Orn::String sImage = getString(lTokens, -1, false);
            int x = getInt(lTokens, -1);
            int y = getInt(lTokens, -1);
            m_pTarget = addSprite(Orn::SmartPtr<Sprite>(
                new Sprite(sImage.getBuffer(), Point(static_cast<float>(x), static_cast<float>(y)) + m_offset, 5)));
            return true;
        }
        return PuzzleMode::executeCommand(pContext, lTokens, pReader);
    }
    bool onMouseUp(int nButton, int x, int y) override
    {
        if (PuzzleMode::onMouseUp(nButton, x, y) || nButton != 1)
            return true;
        if (m_pTarget && m_pTarget->getBounds().contains(x, y)) {
            ++m_nSolveClicks;
            onCallback(CB_SOLVED, nullptr);
        } else {
            ++m_nMisses;
            getCustomizer()->registerClick();
        }
        return true;
    }

    // What the tests look at.
    using PuzzleMode::m_bEndForegroundFadeIn;
    using PuzzleMode::m_bWaitForClick;
    using PuzzleMode::m_fEndForegroundsTime;
    using PuzzleMode::m_fTimeToEnd;
    using PuzzleMode::m_fTimeToEndSkipMin;
    using PuzzleMode::m_lEndForegrounds;
    using PuzzleMode::m_lForegrounds;
    using PuzzleMode::m_lUntilEndForegrounds;
    using PuzzleMode::m_pEndForegroundSound;
    using PuzzleMode::m_pEndForegroundTimer;
    using PuzzleMode::m_pWinSound;
    using PuzzleMode::m_pWinTimer;

    Orn::SmartPtr<Sprite> m_pTarget;
    Orn::SmartPtr<Label> m_pLastLabel;
    int m_nSolveClicks = 0;
    int m_nMisses = 0;
};

// A customiser that records its hooks as "name" or "name(args)"; with
// m_bHoldPresentation it plays its own end presentation, which the test
// ends with finishPresentation.
class RecordingCustomizer : public PuzzleModeCustomizer {
public:
    RecordingCustomizer(ICallbackTarget* pOwner, PuzzleMode* pPuzzle, CallList* pCalls)
        : PuzzleModeCustomizer(pOwner, pPuzzle),
          m_pCalls(pCalls)
    {
    }

    void showTip() override
    {
        add("showTip");
        PuzzleModeCustomizer::showTip();
    }
    void onActivate() override { add("onActivate"); }
    void startEndPresentation() override
    {
        add("startEndPresentation");
        if (!m_bHoldPresentation)
            PuzzleModeCustomizer::startEndPresentation();
    }
    void finishPresentation() { m_pPuzzle->onCallback(PuzzleMode::CB_PRESENTATION_DONE, nullptr); }
    void onWin() override { add("onWin"); }
    void onSkip() override { add("onSkip"); }
    void setUIOffset(const Point& offset) override
    {
        add("setUIOffset(" + std::to_string(static_cast<int>(offset.x)) + ","
            + std::to_string(static_cast<int>(offset.y)) + ")");
    }
    void onRandomClickPenalty() override
    {
        add("penalty");
        PuzzleModeCustomizer::onRandomClickPenalty();
    }
    bool onKeyDown(int nKey, int nModifiers) override
    {
        add("onKeyDown(" + std::to_string(nKey) + ")");
        return PuzzleModeCustomizer::onKeyDown(nKey, nModifiers);
    }
    bool onKeyUp(int nKey, int nModifiers) override
    {
        add("onKeyUp(" + std::to_string(nKey) + ")");
        return PuzzleModeCustomizer::onKeyUp(nKey, nModifiers);
    }
    bool onMouseDown(int nButton, int x, int y) override
    {
        add("onMouseDown");
        return PuzzleModeCustomizer::onMouseDown(nButton, x, y);
    }
    // Counted apart: every click moves the mouse first.
    bool onMouseMove(int x, int y) override
    {
        ++m_nMoves;
        return PuzzleModeCustomizer::onMouseMove(x, y);
    }
    bool onMouseUp(int nButton, int x, int y) override
    {
        add("onMouseUp");
        return PuzzleModeCustomizer::onMouseUp(nButton, x, y);
    }
    void onCallback(int nId, void* pData) override
    {
        add("onCallback(" + std::to_string(nId) + ")");
        PuzzleModeCustomizer::onCallback(nId, pData);
    }
    int getSkipCount() override { return m_nSkips; }

    void add(const std::string& sCall)
    {
        m_pCalls->push_back(sCall);
        if (m_fnOnCall)
            m_fnOnCall(sCall);
    }

    using PuzzleModeCustomizer::m_lClickTimes;

    CallList* m_pCalls;
    // Run after each call is recorded, to look at the puzzle right then.
    std::function<void(const std::string&)> m_fnOnCall;
    bool m_bHoldPresentation = false;
    int m_nSkips = 2;
    int m_nMoves = 0;
};

// The screen that started the puzzle: it records the results as
// "owner(<id>, puzzle)" (data the puzzle as a SuspendableMode*),
// "owner(<id>, 0)" or "owner(<id>, ?)"; a "later" (502) files the puzzle
// with its manager, as a game's screen does. Its own manager knows the stock
// puzzles; a test whose puzzles come from another manager files them there
// (m_pManager).
class RecordingOwner : public GameMode {
public:
    explicit RecordingOwner(CallList* pCalls) : m_pCalls(pCalls) { registerStockPuzzles(m_manager); }

    void onCallback(int nId, void* pData) override
    {
        std::string sData = !pData ? "0" : pData == static_cast<void*>(m_pLastPuzzle) ? "puzzle" : "?";
        m_pCalls->push_back("owner(" + std::to_string(nId) + ", " + sData + ")");
        if (m_fnOnCallback)
            m_fnOnCallback(nId);
        if (nId == PuzzleMode::CB_SOLVE_LATER && pData)
            m_pManager->suspendMode(static_cast<SuspendableMode*>(pData));
    }

    CallList* m_pCalls;
    // Run after each result is recorded, while the puzzle still exists.
    std::function<void(int)> m_fnOnCallback;
    SuspendableModeManager m_manager;
    // Where a "later" files the puzzle.
    SuspendableModeManager* m_pManager = &m_manager;
    // The puzzle it expects to hear from, as the suspendable mode it is.
    SuspendableMode* m_pLastPuzzle = nullptr;
};
