// The hidden-object scene mode: construction and teardown, the life cycle,
// the frame update, the callbacks and the inventory selection with the
// picture that follows the mouse.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOLoadCtx.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/HOSaveData.h"
#include "hoframework/scenes/core/ScopeEffect.h"
#include "hoframework/scenes/screens/SuspendableMode.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/RandomSampleGroup.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <initializer_list>

// The hash tables start with 97 buckets each. The probe grid defaults to 5-pixel spacing and 3 by
// 3 points, and the cursor mode defaults to 1 (only the picture).
HiddenObjectCore::HiddenObjectCore()
    : m_bEndRequested(false),
      m_nPoolSize(-1),
      m_bGroupPool(false),
      m_hItems(97),
      m_nFoundCount(0),
      m_hPlacedItems(97),
      m_hInventory(97),
      m_hActions(97),
      m_hEmitters(97),
      m_nClickBlock(0),
      m_bProcessingCommand(false),
      m_bInProcessCommands(false),
      m_nCursorMode(1),
      m_bScopeEffectsOn(false),
      m_pMiniGameStarter(nullptr),
      m_bFuzzyPick(false),
      m_nProbeSpacingX(5),
      m_nProbeSpacingY(5),
      m_nProbeCountX(3),
      m_nProbeCountY(3),
      m_nActionsWithoutPause(0)
{
    ORN_TRACE();
    // The refresh timer must exist from the start, because onUpdate advances it every frame
    // without a null check.
    m_pScopeRefreshTimer = new Timer(0.0f, 0);
    m_pScopeRefreshTimer->restart();
}

HiddenObjectCore::~HiddenObjectCore()
{
    ORN_TRACE();
    // Items and groups hold each other.
    for (Orn::SmartPtr<HOItem>& pItem : m_lItems) {
        if (pItem->pGroup) {
            pItem->pGroup->lItems.clear();
            pItem->pGroup.release();
        }
    }
    // Groups that no item points back to still have their item lists emptied here.
    for (Orn::SmartPtr<HOGroup>& pGroup : m_lGroups)
        pGroup->lItems.clear();
    m_lPlacedItems.clear();
    m_lPlacedGroups.clear();
    // m_lActions owns the actions; m_hActions holds the same pointers only for lookup and is not
    // deleted from.
    m_lActions.deleteAll();
    // The emitters are raw owned pointers, so each one is deleted before the hash is cleared;
    // clearing alone would leave them allocated.
    m_hEmitters.forEach([](const Orn::String&, HOParticleEmitter* const& pEmitter) { delete pEmitter; });
    m_hEmitters.clear();
    // Each effect takes its pieces (and a glass its frame) off the scene.
    m_lScopeEffects.deleteAll();
    delete m_pMiniGameStarter;
    m_pMiniGameStarter = nullptr;
}

// --- Own virtual operations built here ---

void HiddenObjectCore::updateCursor()
{
    ORN_TRACE();
    // The system cursor hides only when an item is in hand in mode 1. For example, mode 1 with an
    // item selected hides the cursor, while mode 2 shows both the cursor and the picture.
    GameApp::get()->showCursor(!m_pSelectedItem || m_nCursorMode == 0 || m_nCursorMode == 2);
    // Mode 0 leaves the picture as other code set it.
    if (m_pSelectedItem && m_pCursorSprite && (m_nCursorMode == 1 || m_nCursorMode == 2))
        m_pCursorSprite->setVisible(true);
    moveScopeEffects();
}

void HiddenObjectCore::setSelectedItem(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    // The old picture always leaves the scene first, so reselecting the same item rebuilds it.
    if (m_pCursorSprite) {
        removeSprite(m_pCursorSprite);
        m_pCursorSprite.release();
    }
    bool bDeselectQueued = false;
    // "Deselect" is queued only when a different item or null replaces the current one. runAction
    // just queues it, and the flag remembers that the queue still has to be driven.
    if (m_pSelectedItem && m_pSelectedItem != pItem) {
        runAction(m_pSelectedItem, "Deselect", Orn::SmartPtr<HOItem>());
        bDeselectQueued = true;
    }
    if (!pItem) {
        pApp->showCursor(true);
        m_pSelectedItem.release();
    } else {
        // This is compared before assigning, so reselecting the same item queues no second
        // "Select".
        bool bChanged = m_pSelectedItem != pItem;
        m_pSelectedItem = pItem;
        if (bChanged)
            runAction(pItem, "Select", Orn::SmartPtr<HOItem>());
        // An item without a selection picture shows nothing under the mouse.
        if (pItem->pSelectedImage) {
            Orn::SmartPtr<Image> pImage = pItem->pSelectedImage->clone(false);
            // Offsets of -1, -1 centre the hot spot; any other pair is used as the hot spot
            // itself.
            if (pItem->nSelectedOffsetX == -1 && pItem->nSelectedOffsetY == -1)
                pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
            else
                pImage->setHotSpot(pItem->nSelectedOffsetX, pItem->nSelectedOffsetY);
            m_pCursorSprite = new Sprite(pImage, pApp->getMousePosition(), CURSOR_Z_ORDER);
            addSprite(m_pCursorSprite);
        }
        pApp->showCursor(false);
    }
    updateCursor();
    // The queue is driven here only when no processing is under way. Inside the queue, the running
    // loop picks up the queued "Deselect" itself.
    if (bDeselectQueued && !m_pProcessingItem && !m_bProcessingCommand && !m_bInProcessCommands)
        resumeProcessing();
}

Orn::SmartPtr<HOItem> HiddenObjectCore::getSelectedItem() { return m_pSelectedItem; }

void HiddenObjectCore::setMiniGameStarter(SuspendableModeManager* pStarter)
{
    ORN_TRACE();
    // Passing the current starter again must not delete it; any other previous starter is deleted
    // as ownership passes.
    if (m_pMiniGameStarter != pStarter)
        delete m_pMiniGameStarter;
    m_pMiniGameStarter = pStarter;
}

SuspendableModeManager* HiddenObjectCore::getMiniGameStarter() { return m_pMiniGameStarter; }

Orn::SmartPtr<Sprite> HiddenObjectCore::getBackground() const { return m_pBackground; }

// --- Hooks of the bases ---

void HiddenObjectCore::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_COMMAND_DONE:
        continueProcessing(static_cast<HOItem*>(pData));
        break;
    case CB_FADE_OUT_DONE: {
        HOItem* pFaded = static_cast<HOItem*>(pData);
        ORN_ASSERT(pFaded);
        // An item that no longer fades (taken out some other way) stays as
        // it is. Compared by address: the list is the fade's hold on it.
        int nFading = 0;
        // This is a linear search by address through the fading items.
        while (nFading < m_lFadingOut.size() && m_lFadingOut[nFading].get() != pFaded)
            ++nFading;
        if (nFading == m_lFadingOut.size())
            break;
        // The removed pointer is held so the item stays alive while its removal runs.
        Orn::SmartPtr<HOItem> pHeld = m_lFadingOut.removeAt(nFading);
        // The line "removeitem <name>" goes through the state phase alone and with no effect, so
        // the item leaves the scene's lists at once.
        Orn::List<Orn::String> lCommand(Orn::String("removeitem"), pHeld->sName);
        applyStateCommand(m_pProcessingItem, lCommand);
        // The item's "Remove" action runs now, not with the next click.
        if (!m_pProcessingItem && !m_bProcessingCommand && !m_bInProcessCommands)
            resumeProcessing();
        break;
    }
    case CB_TOGGLE_SCOPE:
        m_bScopeEffectsOn = !m_bScopeEffectsOn;
        moveScopeEffects();
        break;
    case CB_GAME_SOLVED:
    case CB_GAME_SKIPPED:
    case CB_GAME_ENDED:
        // A mini-game's end is sent back through the virtual onCallback, so the most-derived class
        // sees it as 3000 for the processing item and continueProcessing's check passes.
        onCallback(CB_COMMAND_DONE, m_pProcessingItem.get());
        break;
    case CB_GAME_LATER:
        postponeMiniGame(pData);
        break;
    default:
        break;
    }
}

void HiddenObjectCore::continueProcessing(HOItem* pItem)
{
    ORN_TRACE();
    // Completion for any item other than the processing one is fatal; the message names both
    // items, or NULL.
    if (pItem != m_pProcessingItem.get()) {
        Orn::String sItem = pItem ? "'" + pItem->sName + "'" : Orn::String("NULL");
        Orn::String sProcessing = m_pProcessingItem ? "'" + m_pProcessingItem->sName + "'" : Orn::String("NULL");
        ORN_THROW(Orn::FatalErrorException,
            (Orn::String("CB_COMMAND_DONE for item ") + sItem + "; processing item is " + sProcessing).getBuffer());
    }
    resumeProcessing();
}

void HiddenObjectCore::postponeMiniGame(void* pData)
{
    ORN_TRACE();
    SuspendableMode* pMode = static_cast<SuspendableMode*>(pData);
    ORN_ASSERT(pMode);
    ORN_ASSERT(m_pMiniGameStarter);
    // The local pointer keeps the item alive across the suspension and onCommandDone.
    Orn::SmartPtr<HOItem> pItem = m_pProcessingItem;
    if (pItem) {
        // The state and result are saved first, because the result is overwritten with
        // RESULT_SUSPENDED below.
        pItem->nResumeState = pItem->nState;
        pItem->nSavedResultState = pItem->nResultState;
    }
    m_pMiniGameStarter->suspendMode(pMode);
    // The item stays suspended with the mini-game command at the head of
    // its lines; its next processing starts that command again.
    if (pItem) {
        // onCommandDone applies the suspended result, so the mini-game command stays queued for
        // the item's next processing.
        pItem->nResultState = HOItem::RESULT_SUSPENDED;
        onCommandDone(pItem);
    }
}

void HiddenObjectCore::onEnter()
{
    ORN_TRACE();
    // Unlike setSelectedItem(null), this drops the selection without queuing "Deselect" and
    // without touching the cursor.
    m_pSelectedItem.release();
    m_nClickBlock = 0;
    m_bGroupPool = false;
}

void HiddenObjectCore::onClose()
{
    ORN_TRACE();
    // The system cursor is restored before the base close, so leaving the scene never leaves it
    // hidden.
    GameApp::get()->showCursor(true);
    GameMode::onClose();
}

void HiddenObjectCore::onActivate()
{
    ORN_TRACE();
    updateCursor();
    // The picture jumps to the current mouse position, which may have changed while another mode
    // was on top.
    if (m_pCursorSprite)
        m_pCursorSprite->setPosition(GameApp::get()->getMousePosition());
    showScopeEffects(m_bScopeEffectsOn);
}

void HiddenObjectCore::onDeactivate(GameMode*)
{
    ORN_TRACE();
    // Whatever mode comes on top gets the system cursor back and no glasses.
    showScopeEffects(false);
    GameApp::get()->showCursor(true);
}

bool HiddenObjectCore::onKeyDown(int, int) { return false; }

bool HiddenObjectCore::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // With an item in hand, the glasses follow only through updateCursor; returning true consumes
    // every move.
    if (!m_pSelectedItem)
        moveScopeEffects();
    if (m_pCursorSprite)
        m_pCursorSprite->setPositionI(x, y);
    return true;
}

void HiddenObjectCore::onUpdate(float dt)
{
    ORN_TRACE();
    // An emitter is still until its delay has passed.
    m_hEmitters.forEach([dt](const Orn::String&, HOParticleEmitter* const& pEmitter) {
        // An emitter without a timer is never updated; one with a timer starts only once advance
        // reports its delay over.
        if (pEmitter->pTimer && pEmitter->pTimer->advance(dt) && pEmitter->pEmitter)
            pEmitter->pEmitter->update(dt);
    });

    // The index advances only when a group is kept, so removing one does not skip the next. For
    // example, [stopped, playing] removes the first one and tests the second at index 0.
    for (int i = 0; i < m_lRandomSamples.size();) {
        if (m_lRandomSamples[i]->isPlaying())
            ++i;
        else
            m_lRandomSamples.removeAt(i);
    }
    // Stopped looping sounds are dropped here just like one-shot sounds.
    for (Orn::List<Orn::SmartPtr<SoundSample>>* plSounds : { &m_lSamples, &m_lLoopedSamples }) {
        for (int i = 0; i < plSounds->size();) {
            if ((*plSounds)[i]->isPlaying())
                ++i;
            else
                plSounds->removeAt(i);
        }
    }
    // Only the groups that survived pruning are updated.
    for (Orn::SmartPtr<RandomSampleGroup>& pGroup : m_lRandomSamples)
        pGroup->update(dt);

    // The waits of the running command; each is dropped before the
    // continuation runs, which may start the next wait.
    if (m_pWaitSample && !m_pWaitSample->isPlaying()) {
        // The wait is released before the continuation runs. If it were released afterwards, a new
        // wait started by the next command would be dropped.
        m_pWaitSample.release();
        onCallback(CB_COMMAND_DONE, m_pProcessingItem.get());
    }
    if (m_pWaitTimer && m_pWaitTimer->advance(dt)) {
        m_pWaitTimer.release();
        onCallback(CB_COMMAND_DONE, m_pProcessingItem.get());
    }

    // Keeps the magnifying glasses showing a change for a while.
    if (!m_pScopeRefreshTimer->advance(dt))
        moveScopeEffects();
}
