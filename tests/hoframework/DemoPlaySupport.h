// The demo scene played as a game's scene plays it, through the application's
// mode stack: mini-games that answer clicks, carried items in a bar, the
// global "End" once nothing is left to find. Shared by the play tests and
// the save-data fuzz target, which enters it from a saved scene.
#pragma once

#include "SceneTestSupport.h"

#include "hoframework/scenes/core/HOSaveData.h"

#include <cstdint>
#include <string>
#include <vector>

// A puzzle that answers each click with the next of its answers: 501
// (solved: it ends) or 502 (later: the scene suspends it); with none left
// it is solved.
class AnsweringGame : public SuspendableMode {
public:
    AnsweringGame(GameMode* pScene, std::vector<int>* pAnswers, CallList* pCalls)
        : m_pScene(pScene),
          m_pAnswers(pAnswers),
          m_pCalls(pCalls)
    {
    }
    bool onMouseUp(int, int, int) override
    {
        int nAnswer = HiddenObjectCore::CB_GAME_SOLVED;
        if (!m_pAnswers->empty()) {
            nAnswer = m_pAnswers->front();
            m_pAnswers->erase(m_pAnswers->begin());
        }
        m_pCalls->push_back(std::string(getName().getBuffer()) + " answers " + std::to_string(nAnswer));
        if (nAnswer != HiddenObjectCore::CB_GAME_LATER)
            endMode();
        m_pScene->onCallback(nAnswer, static_cast<SuspendableMode*>(this));
        return true;
    }

    GameMode* m_pScene;
    std::vector<int>* m_pAnswers;
    CallList* m_pCalls;
};

// The scene's mini-game starter: it makes answering games.
class GameStarter : public SuspendableModeManager {
public:
    GameStarter(GameMode* pScene, std::vector<int>* pAnswers, CallList* pCalls)
        : m_pScene(pScene),
          m_pAnswers(pAnswers),
          m_pCalls(pCalls)
    {
    }
    SuspendableMode* createMode(const char* pszType, const char* pszName, const Orn::List<Orn::String>& lArgs) override
    {
        m_pCalls->push_back(std::string("create ") + pszType + " " + pszName + " " + lArgs.join(",").getBuffer());
        SuspendableMode* pMode = new AnsweringGame(m_pScene, m_pAnswers, m_pCalls);
        pMode->setName(pszName);
        return pMode;
    }

    GameMode* m_pScene;
    std::vector<int>* m_pAnswers;
    CallList* m_pCalls;
};

// The demo scene as a game's scene plays it: read, then the player's saved
// scene when one is given, else (also when the saved scene is discarded) a
// seeded find list and the global "Start"; carried items shown in a bar at
// the bottom right; the global "End" once nothing is left to find, and the
// scene closes when that is done ("closed with <global conditions>").
class PlayScene : public HiddenObjectCore {
public:
    PlayScene(std::uint32_t nSeed, std::vector<int>* pAnswers, CallList* pCalls,
        Orn::SmartPtr<HOSaveData> pRecord = Orn::SmartPtr<HOSaveData>())
        : m_nSeed(nSeed),
          m_pAnswers(pAnswers),
          m_pCalls(pCalls),
          m_pRecord(pRecord)
    {
    }

    void onEnter() override
    {
        HiddenObjectCore::onEnter();
        loadScene("demo.hos");
        setMiniGameStarter(new GameStarter(this, m_pAnswers, m_pCalls));
        if (m_pRecord) {
            m_pFresh = new HOSaveData();
            storeSceneState(m_pFresh);
            m_bRestored = m_pRecord->bHasData && restoreAllState(m_pRecord);
            if (m_bRestored)
                return;
            m_pAfter = new HOSaveData();
            storeSceneState(m_pAfter);
        }
        m_random.seed(m_nSeed);
        chooseFindList();
        runGlobalStart();
    }
    void onUpdate(float dt) override
    {
        HiddenObjectCore::onUpdate(dt);
        if (!m_bEndRequested && isIdle() && getRemainingCount(Orn::SmartPtr<HOGroup>()) == 0)
            runGlobalEnd();
        else if (m_bEndRequested && isIdle() && getState() != MS_CLOSED)
            endMode();
    }
    void onClose() override
    {
        m_pCalls->push_back("closed with " + std::string(m_lGlobalConditions.join(" ").getBuffer()));
        HiddenObjectCore::onClose();
    }
    void onRandomClickPenalty() override
    {
        m_pCalls->push_back("penalty");
        HiddenObjectCore::onRandomClickPenalty();
    }
    void playItemAnimation(Orn::SmartPtr<HOItem> pItem) override
    {
        HiddenObjectCore::playItemAnimation(pItem);
        if (pItem->nClass == HOItem::CLASS_INVENTORY && !pItem->pSprite) {
            Point at(700.0f + 40.0f * static_cast<float>(m_lInventory.size() - 1), 560.0f);
            pItem->pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(pItem->pSelectedImage->clone(false), at, 200)));
        }
    }
    void applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override
    {
        HiddenObjectCore::applyStateCommand(pItem, lTokens);
        if (lTokens[0].toLower() == "removefrominventory") {
            Orn::SmartPtr<HOItem> pGone = m_hItems.get(lTokens[1].toLower());
            if (pGone->pSprite) {
                removeSprite(pGone->pSprite);
                pGone->pSprite.release();
            }
        }
    }

    using HiddenObjectCore::m_bEndRequested;
    using HiddenObjectCore::m_hItems;
    using HiddenObjectCore::m_lConditions;
    using HiddenObjectCore::m_lGlobalConditions;
    using HiddenObjectCore::m_lInventory;
    using HiddenObjectCore::m_lItems;
    using HiddenObjectCore::m_lPlacedGroups;
    using HiddenObjectCore::m_nClickBlock;
    using HiddenObjectCore::m_nFoundCount;

    std::uint32_t m_nSeed;
    std::vector<int>* m_pAnswers;
    CallList* m_pCalls;
    // The saved scene to enter from; whether it was restored; the scene
    // state as the script left it, and as a discarded record left it.
    Orn::SmartPtr<HOSaveData> m_pRecord;
    bool m_bRestored = false;
    Orn::SmartPtr<HOSaveData> m_pFresh;
    Orn::SmartPtr<HOSaveData> m_pAfter;
};
