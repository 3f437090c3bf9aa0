// Shared pieces of the scene tests: a headless application with the
// in-memory image factory, a scene whose later-filled operations record
// their calls, and items made in code.
#pragma once

#include "fakes/FakeImageEnv.h"
#include "fakes/FakeSoundLoaders.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "hoframework/scenes/screens/SuspendableMode.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "tessel/graphics/Sprite.h"

#include <string>
#include <vector>

typedef std::vector<std::string> CallList;

// A scene as a subclass sees it: the members are reachable, and the
// operations that the scene calls but later work fills are recorded.
class TestScene : public HiddenObjectCore {
public:
    explicit TestScene(CallList* pCalls) : m_pCalls(pCalls) {}

    void onCallback(int nId, void* pData) override
    {
        HOItem* pItem = static_cast<HOItem*>(pData);
        add("onCallback(" + std::to_string(nId) + (nId == CB_GAME_LATER ? std::string() : ", " + nameOf(pItem)) + ")");
        HiddenObjectCore::onCallback(nId, pData);
    }
    void applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override
    {
        add("applyStateCommand(" + nameOf(pItem.get()) + ", " + lTokens.join(" ").getBuffer() + ")");
    }
    void onCommandDone(Orn::SmartPtr<HOItem> pItem) override
    {
        add("onCommandDone(" + nameOf(pItem.get()) + ")");
        HiddenObjectCore::onCommandDone(pItem);
    }
    void moveScopeEffects() override { add("moveScopeEffects"); }
    void showScopeEffects(bool bShow) override { add(std::string("showScopeEffects(") + (bShow ? "1" : "0") + ")"); }

    // An item of the class and state, in the scene's item tables and, by
    // class, in play or in the inventory.
    Orn::SmartPtr<HOItem> addCodeItem(const char* pszName, int nClass, int nState)
    {
        Orn::SmartPtr<HOItem> pItem(new HOItem());
        pItem->sName = pszName;
        pItem->nClass = nClass;
        pItem->nState = nState;
        m_lItems.append(pItem);
        m_hItems.set(pItem->sName, pItem);
        if (nClass == HOItem::CLASS_INVENTORY) {
            m_lInventory.append(pItem);
            m_hInventory.set(pItem->sName, pItem);
        } else {
            m_lPlacedItems.append(pItem);
            m_hPlacedItems.set(pItem->sName, pItem);
        }
        return pItem;
    }
    Orn::SmartPtr<HOGroup> addCodeGroup(const char* pszName, std::initializer_list<Orn::SmartPtr<HOItem>> items)
    {
        Orn::SmartPtr<HOGroup> pGroup(new HOGroup());
        pGroup->sName = pszName;
        for (const Orn::SmartPtr<HOItem>& pItem : items) {
            pGroup->lItems.append(pItem);
            pItem->pGroup = pGroup;
        }
        m_lGroups.append(pGroup);
        return pGroup;
    }

    static std::string nameOf(const HOItem* pItem) { return pItem ? pItem->sName.getBuffer() : "null"; }
    void add(const std::string& sCall) { m_pCalls->push_back(sCall); }

    // The protected state the tests steer.
    using HiddenObjectCore::m_bGroupPool;
    using HiddenObjectCore::m_bInProcessCommands;
    using HiddenObjectCore::m_bProcessingCommand;
    using HiddenObjectCore::m_bScopeEffectsOn;
    using HiddenObjectCore::m_hEmitters;
    using HiddenObjectCore::m_lActions;
    using HiddenObjectCore::m_lConditions;
    using HiddenObjectCore::m_lFadingOut;
    using HiddenObjectCore::m_lGlobalConditions;
    using HiddenObjectCore::m_lItems;
    using HiddenObjectCore::m_lLoopedSamples;
    using HiddenObjectCore::m_lPlacedItems;
    using HiddenObjectCore::m_lRandomSamples;
    using HiddenObjectCore::m_lSamples;
    using HiddenObjectCore::m_nClickBlock;
    using HiddenObjectCore::m_pCursorSprite;
    using HiddenObjectCore::m_pProcessingItem;
    using HiddenObjectCore::m_pScopeRefreshTimer;
    using HiddenObjectCore::m_pSelectedItem;
    using HiddenObjectCore::m_pWaitSample;
    using HiddenObjectCore::m_pWaitTimer;

    CallList* m_pCalls;
};

// A puzzle screen that records its hooks; it reports its deletion.
class RecordingPuzzle : public SuspendableMode {
public:
    RecordingPuzzle(CallList* pCalls, const Orn::List<Orn::String>& lArgs) : m_pCalls(pCalls), m_lArgs(lArgs) {}
    ~RecordingPuzzle() override { add("deleted"); }

    void onEnter() override { add("enter"); }
    void onSuspend() override { add("suspend"); }
    void onActivate() override { add("activate"); }
    void onClose() override
    {
        add("close");
        SuspendableMode::onClose();
    }
    void add(const std::string& sWhat) { m_pCalls->push_back(std::string(getName().getBuffer()) + "." + sWhat); }

    CallList* m_pCalls;
    Orn::List<Orn::String> m_lArgs;
};

// The headless application: video 800 x 600, mouse at (100, 50). Started
// (bStarted), it runs as a game's does, with the recording audio driver
// loading the sample names of m_samples, and frames on the fake clock.
class SceneEnv {
public:
    explicit SceneEnv(bool bStarted = false)
    {
        m_env.video()->m_nWidth = 800;
        m_env.video()->m_nHeight = 600;
        m_env.m_pPlatform->m_nMouseX = 100;
        m_env.m_pPlatform->m_nMouseY = 50;
        if (bStarted) {
            audio()->m_pSampleLoader = &m_samples;
            app()->setDefaultConfig();
            app()->init(800, 600, 0, Orn::SmartPtr<Image>());
            m_nPrevious = app()->getTicks();
            m_nNext = m_nPrevious;
        }
    }
    GameApp* app() { return m_env.m_pApp.get(); }
    FakeAudioDriver* audio() { return m_env.m_pPlatform->getFakeAudioDriver(); }
    bool systemCursorShown() { return m_env.video()->isCursorShown(); }
    int ticks() { return m_env.m_pPlatform->getTicks(); }

    // Frames of the started application until the fake clock has moved on
    // by that many milliseconds (at least one frame).
    void runFor(int nMilliseconds)
    {
        int nEnd = ticks() + nMilliseconds;
        do
            app()->frame(&m_nPrevious, &m_nNext, false);
        while (ticks() < nEnd);
    }
    // A left click (or another button) at the point, as the platform
    // reports it during the next frame: the mouse moves there, is pressed
    // and released.
    void click(int x, int y, int nButton = 1)
    {
        GameApp* pApp = app();
        FakePlatform* pPlatform = m_env.m_pPlatform;
        pPlatform->queueEvent([pApp, pPlatform, x, y, nButton] {
            pPlatform->m_nMouseX = x;
            pPlatform->m_nMouseY = y;
            pApp->mouseMove(x, y, true);
            pApp->mouseDown(nButton, x, y);
            pApp->mouseUp(nButton, x, y);
        });
        app()->frame(&m_nPrevious, &m_nNext, false);
    }

    // Before the application, which keeps using it until it goes.
    FakeSampleLoader m_samples;
    FakeImageEnv m_env;
    int m_nPrevious = 0;
    int m_nNext = 0;
};
