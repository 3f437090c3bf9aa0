// A screen's life cycle, its frame update and its z-ordered sprite layers
// with controls, hover and focus. Tooltips are in GameModeTooltips.cpp.
#include "tessel/core/app/GameMode.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/String.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/ModeTransition.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <cstdint>
#include <initializer_list>

namespace {

// The pointer re-sent as a move that is not a real one, so the hover is
// worked out again after the controls changed.
void resendMouse()
{
    // Does nothing while no application exists.
    GameApp* pApp = GameApp::get();
    if (pApp)
        pApp->resendMousePosition();
}

} // namespace

// A button mask of -1 has every bit set, so every button code passes. Tooltips wait 0.25 seconds
// and sit 25 pixels right of and below the pointer.
GameMode::GameMode()
    : m_nFlags(MF_LIVE | MF_DRAWN),
      m_nState(MS_NEW),
      m_nMouseButtonMask(-1),
      m_hCurrentTooltip(nullptr),
      m_fTooltipCountdown(0.0f),
      m_fTooltipDelay(0.25f),
      m_tooltipOffset(25.0f, 25.0f),
      m_pCloseTransition(nullptr)
{
    ORN_TRACE();
    m_sTooltipStyle = defaultTooltipStyle();
}

GameMode::~GameMode()
{
    ORN_TRACE();
    // Tooltips go first because their pictures are sprites of this mode and must leave the layers
    // before the layers are deleted. A close transition that was never started is still owned
    // here.
    freeTooltips();
    clearSprites();
    delete m_pCloseTransition;
    m_pCloseTransition = nullptr;
}

void GameMode::closeModesAbove()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    // The top is read again on every pass because each endMode changes the stack. An empty stack,
    // or no application, before this mode is reached means this mode was not on it.
    for (;;) {
        GameMode* pTop = pApp ? pApp->getTopMode() : nullptr;
        if (pTop == this)
            return;
        if (!pTop)
            throw Orn::AssertFailException(__FILE__, __LINE__, "Assertion failed : this");
        pTop->endMode();
    }
}

void GameMode::onClose()
{
    ORN_TRACE();
    clearSprites();
}

void GameMode::update(float dt)
{
    ORN_TRACE();
    // The subclass's logic runs first, so sprites it adds or changes this frame are advanced in
    // the same frame.
    onUpdate(dt);
    updateSpriteControllers(dt);
    ParticleEmitter::updateParticles(m_lParticles, dt);
    updateTooltips(dt);
}

void GameMode::addParticle(Orn::SmartPtr<Particle> pParticle)
{
    ORN_TRACE();
    m_lParticles.append(pParticle);
}

void GameMode::addParticles(Orn::List<Orn::SmartPtr<Particle>> lParticles)
{
    ORN_TRACE();
    m_lParticles.appendAll(lParticles);
}

void GameMode::requireTopMode(const char* pszOperation)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    GameMode* pTop = pApp ? pApp->getTopMode() : nullptr;
    // This also fails when there is no application, since the top is then null.
    if (pTop != this) {
        Orn::String sMessage =
            Orn::String::format("Only the topmost mode can call %s() [this = 0x%08lX, topmost = 0x%08lX]", pszOperation,
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pTop)));
        ORN_THROW(Orn::FatalErrorException, sMessage.getBuffer());
    }
}

void GameMode::endMode()
{
    ORN_TRACE();
    requireTopMode("endMode");
    if (m_pCloseTransition) {
        // The transition closes this mode once the screen is black; from
        // its push on it belongs to the stack.
        ModeTransition* pTransition = m_pCloseTransition;
        // The member is cleared before launching, so neither the destructor nor setCloseTransition
        // deletes a transition the stack now owns. An endMode after that closes the mode directly.
        m_pCloseTransition = nullptr;
        startTransition(pTransition);
        return;
    }
    // onClose empties the layers while the mode is still on the stack, and onClosed runs once it
    // is off.
    onClose();
    m_nState = MS_CLOSED;
    GameApp::get()->removeMode(this);
    onClosed();
}

void GameMode::setCloseTransition(ModeTransition* pTransition)
{
    ORN_TRACE();
    // Setting the same transition again must not delete it while it is still kept.
    if (pTransition == m_pCloseTransition)
        return;
    delete m_pCloseTransition;
    m_pCloseTransition = pTransition;
}

void GameMode::startTransition(ModeTransition* pTransition)
{
    ORN_TRACE();
    ORN_ASSERT(pTransition);
    ModeTransition::launch(pTransition, this, true);
}

void GameMode::suspendMode()
{
    ORN_TRACE();
    requireTopMode("suspendMode");
    // Unlike endMode there is no onClose, so the layers, hover and focus survive for a later push.
    onSuspend();
    m_nState = MS_SUSPENDED;
    GameApp::get()->removeMode(this);
}

void GameMode::setOwnCursor(const Orn::SmartPtr<Image>& pImage) { m_pOwnCursor = pImage; }

Orn::SmartPtr<Image> GameMode::getOwnCursor() const { return m_pOwnCursor; }

void GameMode::activate()
{
    ORN_TRACE();
    hideTooltips();
    onActivate();
}

void GameMode::deactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    hideTooltips();
    onDeactivate(pNewTop);
}

bool GameMode::handleMouseMove(int x, int y)
{
    ORN_TRACE();
    // Every real move restarts the wait, so a tooltip shows only after the pointer has rested for
    // the full delay.
    m_fTooltipCountdown = m_fTooltipDelay;
    if (m_hCurrentTooltip)
        showTooltip();
    return onMouseMove(x, y);
}

Orn::SmartPtr<Sprite> GameMode::addShade(float fAlpha)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // At z-order -1000 the shade sits under sprites with ordinary z-orders.
    Orn::SmartPtr<Sprite> pShade(new Sprite(pApp->createImage(10, 10, false), 0, 0, -1000));
    addSprite(pShade);
    pShade->setAlpha(fAlpha);
    // A 10-pixel image scaled by a ninth of the screen covers it with margin.
    pShade->setScale(pApp->getScreenWidth() / 9.0f, pApp->getScreenHeight() / 9.0f);
    return pShade;
}

// Layers are kept in ascending z-order with one z-order per layer, and a layer is never empty, so
// its first sprite gives its z-order. With layers at 0 and 5, a sprite at 3 gets a new layer
// between them, one at 5 joins the end of layer 5, and one at 9 gets a new last layer. Both nodes
// are stored so removal needs no search.
void GameMode::insertSprite(SpriteLayerList& lLayers, const Orn::SmartPtr<Sprite>& pSprite, SpriteRegistration& reg)
{
    ORN_TRACE();
    int z = pSprite->getZOrder();
    Orn::ListNode<SpriteLayer*>* pNode = lLayers.getHead();
    while (pNode && pNode->m_value->getFirst()->getZOrder() < z)
        pNode = pNode->m_pNext;
    if (!pNode || pNode->m_value->getFirst()->getZOrder() != z) {
        SpriteLayer* pLayer = new SpriteLayer();
        pNode = pNode ? lLayers.insertNode(pNode->m_pPrev, pLayer) : lLayers.append(pLayer);
    }
    reg.m_pEntryNode = pNode->m_value->append(pSprite);
    reg.m_pLayerNode = pNode;
}

void GameMode::removeFromLayers(SpriteLayerList& lLayers, SpriteRegistration& reg)
{
    ORN_TRACE();
    Orn::ListNode<SpriteLayer*>* pLayerNode = reg.m_pLayerNode;
    Orn::ListNode<Orn::SmartPtr<Sprite>>* pEntryNode = reg.m_pEntryNode;
    // The record lives in the sprite, which may go with the layer's reference.
    reg.clear();
    SpriteLayer* pLayer = pLayerNode->m_value;
    pLayer->removeNode(pEntryNode);
    // Dropping emptied layers keeps the rule that a layer's first sprite names its z-order.
    if (pLayer->isEmpty()) {
        lLayers.removeNode(pLayerNode);
        delete pLayer;
    }
}

// The member-function pointer picks which of the sprite's three registrations to clear, so one
// routine empties any of the lists. No sprite hooks run.
void GameMode::deleteLayers(SpriteLayerList& lLayers, RegistrationOf fnRegistration)
{
    ORN_TRACE();
    for (SpriteLayer* pLayer : lLayers) {
        for (Orn::SmartPtr<Sprite>& pSprite : *pLayer)
            ((*pSprite).*fnRegistration)().clear();
        delete pLayer;
    }
    lLayers.clear();
}

Orn::List<Orn::SmartPtr<Sprite>> GameMode::collect(const SpriteLayerList& lLayers)
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<Sprite>> lSprites;
    for (SpriteLayer* pLayer : lLayers)
        lSprites.appendAll(*pLayer);
    return lSprites;
}

bool GameMode::hasSprite(Orn::SmartPtr<Sprite> pSprite) { return pSprite->getDrawRegistration().isSet(); }

Orn::SmartPtr<Sprite> GameMode::addSprite(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    insertSprite(m_lDrawLayers, pSprite, pSprite->getDrawRegistration());
    pSprite->setHolder(this);
    // A sprite joins the update layers only if it already has controllers when added.
    if (pSprite->getControllerCount() > 0)
        registerUpdate(pSprite);
    return pSprite;
}

void GameMode::removeSprite(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (!pSprite)
        return;
    if (pSprite->getDrawRegistration().isSet())
        removeFromLayers(m_lDrawLayers, pSprite->getDrawRegistration());
    // removeControl also drops hover and focus and re-sends the pointer.
    if (pSprite->getControlRegistration().isSet())
        removeControl(pSprite);
    if (pSprite->getUpdateRegistration().isSet())
        unregisterUpdate(pSprite);
    pSprite->onRemovedFromHolder();
}

bool GameMode::hasControl(Orn::SmartPtr<Sprite> pControl) { return pControl->getControlRegistration().isSet(); }

Orn::SmartPtr<Sprite> GameMode::addControl(Orn::SmartPtr<Sprite> pControl)
{
    ORN_TRACE();
    // A control is always drawn too, so it joins the draw layers first unless it is already there.
    if (!hasSprite(pControl))
        addSprite(pControl);
    insertSprite(m_lControlLayers, pControl, pControl->getControlRegistration());
    // Re-sending the pointer lets a new control that appears under a resting pointer become the
    // hover.
    resendMouse();
    return pControl;
}

void GameMode::removeControl(Orn::SmartPtr<Sprite> pControl)
{
    ORN_TRACE();
    if (pControl->getControlRegistration().isSet())
        removeFromLayers(m_lControlLayers, pControl->getControlRegistration());
    if (m_pHover == pControl) {
        pControl->onMouseLeave();
        m_pHover.release();
    }
    if (m_pFocus == pControl) {
        pControl->onFocusLost();
        m_pFocus.release();
    }
    resendMouse();
}

Orn::List<Orn::SmartPtr<Sprite>> GameMode::getSprites() { return collect(m_lDrawLayers); }

void GameMode::clearSprites()
{
    ORN_TRACE();
    // A sprite kept elsewhere must not go on pointing at this mode, which
    // may be closing or going away (its destructor comes here too): its next
    // z-order change or new controller would reach a deleted mode.
    for (SpriteLayerList* pLayers : { &m_lDrawLayers, &m_lControlLayers, &m_lUpdateLayers }) {
        for (SpriteLayer* pLayer : *pLayers) {
            for (Orn::SmartPtr<Sprite>& pSprite : *pLayer) {
                if (pSprite->getHolder() == this)
                    pSprite->forgetHolder();
            }
        }
    }
    deleteLayers(m_lDrawLayers, &Sprite::getDrawRegistration);
    deleteLayers(m_lControlLayers, &Sprite::getControlRegistration);
    deleteLayers(m_lUpdateLayers, &Sprite::getUpdateRegistration);
    // Hover and focus are dropped without leave or focus-lost events.
    m_pHover.release();
    m_pFocus.release();
}

Orn::SmartPtr<Sprite> GameMode::registerUpdate(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    insertSprite(m_lUpdateLayers, pSprite, pSprite->getUpdateRegistration());
    return pSprite;
}

void GameMode::unregisterUpdate(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (pSprite->getUpdateRegistration().isSet())
        removeFromLayers(m_lUpdateLayers, pSprite->getUpdateRegistration());
}

void GameMode::resortSprite(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Removing and inserting again puts the sprite at the end of the layer for its new z-order, so
    // among equal z-orders it now comes last.
    if (pSprite->getDrawRegistration().isSet()) {
        removeFromLayers(m_lDrawLayers, pSprite->getDrawRegistration());
        insertSprite(m_lDrawLayers, pSprite, pSprite->getDrawRegistration());
    }
    if (pSprite->getControlRegistration().isSet()) {
        removeFromLayers(m_lControlLayers, pSprite->getControlRegistration());
        insertSprite(m_lControlLayers, pSprite, pSprite->getControlRegistration());
    }
}

Orn::SmartPtr<Sprite> GameMode::getControlAt(int x, int y)
{
    ORN_TRACE();
    Point p(static_cast<float>(x), static_cast<float>(y));
    // The walk goes from the tail, which is the greatest z-order. If controls at z 2 and z 7 are
    // both hit, the one at z 7 is returned.
    for (Orn::ListNode<SpriteLayer*>* pLayerNode = m_lControlLayers.getTail(); pLayerNode;
         pLayerNode = pLayerNode->m_pPrev) {
        for (Orn::SmartPtr<Sprite>& pControl : *pLayerNode->m_value) {
            if (pControl->hitTest(p))
                return pControl;
        }
    }
    return Orn::SmartPtr<Sprite>();
}

Orn::SmartPtr<Sprite> GameMode::getHover() const { return m_pHover; }

void GameMode::setHover(Orn::SmartPtr<Sprite> pControl) { m_pHover = pControl; }

Orn::SmartPtr<Sprite> GameMode::getFocus() const { return m_pFocus; }

void GameMode::setFocus(Orn::SmartPtr<Sprite> pControl)
{
    ORN_TRACE();
    if (pControl == m_pFocus)
        return;
    Orn::SmartPtr<Sprite> pOld = m_pFocus;
    m_pFocus = pControl;
    // When the old control's focus-lost runs, m_pFocus already names the new control.
    if (pControl)
        pControl->onFocusGained();
    if (pOld)
        pOld->onFocusLost();
}

void GameMode::updateSpriteControllers(float dt)
{
    ORN_TRACE();
    // Our own list of references: sprites removed or added during the pass
    // neither break it nor join it.
    Orn::List<Orn::SmartPtr<Sprite>> lSprites = collect(m_lUpdateLayers);
    for (Orn::SmartPtr<Sprite>& pSprite : lSprites) {
        pSprite->updateControllers(dt);
        // A sprite whose controllers have all finished leaves the update layers but stays drawn.
        // addSprite or a new controller can register it again.
        if (pSprite->getControllerCount() == 0)
            unregisterUpdate(pSprite);
    }
}
