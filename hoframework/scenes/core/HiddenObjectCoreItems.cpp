// The scene's services on its items: enabling, showing and hiding, putting
// into play and taking out with their fades, tags, hints and counts, picture
// names and screen positions, named emitters, the scope-effect hooks and the
// factories of the script's records.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOLoadCtx.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "hoframework/scenes/core/ScopeEffect.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ExpressionParser.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <memory>

namespace {

// The fades of items put into and taken out of play.
const float FADE_SECONDS = 0.5f;
const float FADE_LOW_ALPHA = 0.25f;

} // namespace

// Only the flag is set; the item's state, sprites and placement are left as they are.
void HiddenObjectCore::enableItem(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    pItem->bEnabled = true;
}

// Both the still picture and the animation are updated because an item may have either one, or
// both.
void HiddenObjectCore::setItemShown(Orn::SmartPtr<HOItem> pItem, bool bShown)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // A shown item becomes STATE_NOT_TO_FIND rather than READY, so getRemainingCount skips it and
    // isHintable rejects it.
    pItem->nState = bShown ? HOItem::STATE_NOT_TO_FIND : HOItem::STATE_HIDDEN;
    if (pItem->pSprite)
        pItem->pSprite->setVisible(bShown);
    if (pItem->pAnimSprite)
        pItem->pAnimSprite->setVisible(bShown);
}

void HiddenObjectCore::addItem(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Being listed as placed is an error only when the item is not hidden, so a hidden item that
    // is still listed can be added again.
    if (m_hPlacedItems.hasKey(pItem->sName) && pItem->nState != HOItem::STATE_HIDDEN)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Item '%s' already in scene, state: %u", pItem->sName.getBuffer(),
                static_cast<unsigned>(pItem->nState))
                .getBuffer());
    playItemAnimation(pItem);
    // A found hidden object stays found; items of other classes keep whatever state they had.
    if (pItem->nClass == HOItem::CLASS_HIDDEN_OBJECT && pItem->nState != HOItem::STATE_FOUND)
        pItem->nState = HOItem::STATE_READY;
    // The result is reset before the script's "Add" action runs; that action runs with no partner
    // item.
    pItem->nResultState = HOItem::RESULT_UNCHANGED;
    runAction(pItem, "Add", Orn::SmartPtr<HOItem>());
    // With an empty effect name the item appears at once, at whatever alpha its sprite already
    // has.
    if (!sEffect.isEmpty())
        playAppearEffect(pItem, sEffect);
}

void HiddenObjectCore::removeItem(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // The message is built once because both failure paths below use it.
    Orn::String sNotInScene = Orn::String::format("Item '%s' not in scene", pItem->sName.getBuffer());
    if (!m_hPlacedItems.hasKey(pItem->sName))
        ORN_THROW(Orn::FatalErrorException, sNotInScene.getBuffer());
    // Already on its way out: its fade's end takes it out once.
    if (m_lFadingOut.contains(pItem))
        return;
    // With an effect, this returns before touching any list, so the item counts as placed until
    // its fade's callback takes it out.
    if (!sEffect.isEmpty()) {
        // The item leaves when its fade has ended (callback 3002); until then
        // it cannot be clicked.
        playDisappearEffect(pItem, sEffect);
        m_lFadingOut.append(pItem);
        // The tag is set only when absent, so a value the script already gave it is kept.
        if (!pItem->hTags.hasKey("notclickable"))
            pItem->hTags.set("notclickable", "true");
        return;
    }
    // The hash entry goes first so that the group check below no longer counts this item as
    // placed.
    m_hPlacedItems.remove(pItem->sName);
    int nIndex = m_lPlacedItems.indexOf(pItem);
    // The hash and the list must agree; when they do not, this throws after the hash entry is
    // already gone.
    if (nIndex < 0)
        ORN_THROW(Orn::FatalErrorException, sNotInScene.getBuffer());
    m_lPlacedItems.removeAt(nIndex);
    // The group leaves the find list with its last placed item. Only groups
    // of hidden objects are on it, so another item's group may be absent.
    Orn::SmartPtr<HOGroup> pGroup = pItem->pGroup;
    if (pGroup) {
        bool bOthersPlaced = false;
        for (Orn::SmartPtr<HOItem>& pOther : pGroup->lItems) {
            if (m_hPlacedItems.hasKey(pOther->sName)) {
                bOthersPlaced = true;
                break;
            }
        }
        // For example, in a group of three whose other two items have already left, no other item
        // is placed, so the group is looked up; an index of -1 means it was not listed and nothing
        // is removed.
        int nGroup = bOthersPlaced ? -1 : m_lPlacedGroups.indexOf(pGroup);
        if (nGroup >= 0)
            m_lPlacedGroups.removeAt(nGroup);
    }
    // Only the still sprite is removed here, before the "Remove" action runs.
    removeSprite(pItem->pSprite);
    pItem->nResultState = HOItem::RESULT_UNCHANGED;
    runAction(pItem, "Remove", Orn::SmartPtr<HOItem>());
}

void HiddenObjectCore::playAppearEffect(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // The name is compared in lower case, so "FadeIn" is accepted; any other name throws before
    // the sprite is touched.
    if (sEffect.toLower() != "fadein")
        ORN_THROW(Orn::FatalErrorException, "Unknown effect");
    if (!pItem->pSprite)
        return;
    // The alpha is lowered before the controller is added so the picture never shows at full alpha
    // first; the fade then rises from 0.25 to 1.0 over half a second.
    pItem->pSprite->setAlpha(FADE_LOW_ALPHA);
    pItem->pSprite->addController(new SCLinearFade(FADE_LOW_ALPHA, 1.0f, FADE_SECONDS, true));
}

void HiddenObjectCore::playDisappearEffect(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    if (sEffect.toLower() != "fadeout")
        ORN_THROW(Orn::FatalErrorException, "Unknown effect");
    // Nothing would ever end the fade and take the item out.
    if (!pItem->pSprite)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Item '%s' has no picture to fade out", pItem->sName.getBuffer()).getBuffer());
    // The queue runs its controllers in order, so the callback fires only after the whole fade,
    // carrying the item as its data.
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCLinearFade(1.0f, FADE_LOW_ALPHA, FADE_SECONDS, true));
    pQueue->add(new SCCallback(this, CB_FADE_OUT_DONE, pItem.get()));
    pItem->pSprite->addController(pQueue);
}

void HiddenObjectCore::setItemTag(Orn::SmartPtr<HOItem> pItem, const Orn::String& sTag, const Orn::String& sValue)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Both the key and the value are lowercased, so the lowercase checks such as "notclickable"
    // match however the script spelled them; setting a tag again replaces its value.
    pItem->hTags.set(sTag.toLower(), sValue.toLower());
}

void HiddenObjectCore::removeItemTag(Orn::SmartPtr<HOItem> pItem, const Orn::String& sTag)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // The key is lowercased as in setItemTag; a missing tag is a no-op.
    Orn::String sKey = sTag.toLower();
    if (pItem->hTags.hasKey(sKey))
        pItem->hTags.remove(sKey);
}

bool HiddenObjectCore::isHintable(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Found, hidden and not-to-find items are never hintable, even when they carry the tag.
    return pItem->hTags.hasKey("hintable")
        && (pItem->nState == HOItem::STATE_READY || pItem->nState == HOItem::STATE_SUSPENDED);
}

// This picks one hintable placed item at random and animates it away; it returns false, doing
// nothing, when none exists.
bool HiddenObjectCore::getRemainingItems()
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<HOItem>> lHintable;
    for (Orn::SmartPtr<HOItem>& pItem : m_lPlacedItems) {
        if (isHintable(pItem))
            lHintable.append(pItem);
    }
    if (lHintable.isEmpty())
        return false;
    animateItemAway(Orn::pickRandom(lHintable));
    return true;
}

// A null group counts over every placed group. Example: four items, one found and one not to find,
// gives 2.
int HiddenObjectCore::getRemainingCount(Orn::SmartPtr<HOGroup> pGroup)
{
    ORN_TRACE();
    int nCount = 0;
    // The lambda adds to the one shared counter across all groups.
    auto countGroup = [&nCount](const Orn::SmartPtr<HOGroup>& pOne) {
        for (const Orn::SmartPtr<HOItem>& pItem : pOne->lItems) {
            if (pItem->nState != HOItem::STATE_FOUND && pItem->nState != HOItem::STATE_NOT_TO_FIND)
                ++nCount;
        }
    };
    if (pGroup) {
        countGroup(pGroup);
    } else {
        for (Orn::SmartPtr<HOGroup>& pPlaced : m_lPlacedGroups)
            countGroup(pPlaced);
    }
    return nCount;
}

Point HiddenObjectCore::getItemScreenPosition(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    if (!pItem->pSprite) {
        Point pt;
        return pItem->getCenter(pt);
    }
    // The mask's bounds are in the sprite's local coordinates, so their centre is converted to the
    // screen; e.g. left 10, right 50, top 20, bottom 60 gives a centre of (30, 40) before
    // conversion.
    if (pItem->pHitMask) {
        Rect r = pItem->pHitMask->getPhysicalBounds();
        Point centre((r.getLeft() + r.getRight()) * 0.5f, (r.getTop() + r.getBottom()) * 0.5f);
        return pItem->pSprite->localToScreen(centre);
    }
    // Without a mask, the centre of the sprite's own bounds is returned without conversion.
    Rect r = pItem->pSprite->getPhysicalBounds();
    return Point((r.getLeft() + r.getRight()) * 0.5f, (r.getTop() + r.getBottom()) * 0.5f);
}

Orn::String HiddenObjectCore::createImageByType(Orn::SmartPtr<HOItem> pItem, int nType)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Every class gets a hit-mask name; for items that are not hidden objects, any other type
    // returns the bare name, so an unknown type throws only for hidden objects.
    if (nType == IMAGE_HIT_MASK)
        return pItem->sName + "_hs";
    if (pItem->nClass != HOItem::CLASS_HIDDEN_OBJECT)
        return pItem->sName;
    if (nType == IMAGE_SELECTED)
        return pItem->sName + "_f";
    if (nType == IMAGE_SCENE)
        return pItem->sName + "_p";
    ORN_THROW(Orn::FatalErrorException, Orn::String::format("Unknown ImageType %d", nType).getBuffer());
}

void HiddenObjectCore::fitSpriteToRect(Orn::SmartPtr<Sprite> pSprite, const Rect& rect)
{
    ORN_TRACE();
    ORN_ASSERT(pSprite);
    ORN_ASSERT(pSprite->getImage());
    // A copy is made so that changing the hot spot does not alter a picture other sprites may
    // share.
    Orn::SmartPtr<Image> pCopy = pSprite->getImage()->clone(true);
    pCopy->setHotSpot(0, 0);
    // Centring the hot spot lets the sprite's position at the rect's centre centre the picture.
    pCopy->alignHotSpot(Image::HOT_SPOT_OF_PIXELS | Image::HOT_SPOT_CENTER);
    pSprite->setImage(pCopy);
    pSprite->setPosition(rect.getCenter());
    int nWidth = pCopy->getPhysicalWidth();
    int nHeight = pCopy->getPhysicalHeight();
    // A zero-sized picture stays centred but unscaled, which avoids dividing by zero.
    if (nWidth <= 0 || nHeight <= 0)
        return;
    float fScaleX = static_cast<float>(rect.getWidth()) / static_cast<float>(nWidth);
    float fScaleY = static_cast<float>(rect.getHeight()) / static_cast<float>(nHeight);
    // The smaller ratio keeps the aspect ratio, and the cap of 1 stops enlargement. Example: a
    // 200x100 picture in a 100x100 rect gives 0.5 and 1.0, so 0.5; a 50x50 picture gives 2, capped
    // to 1.
    float fScale = fScaleX < fScaleY ? fScaleX : fScaleY;
    pSprite->setScale(fScale > 1.0f ? 1.0f : fScale);
}

// --- Named particle emitters ---

void HiddenObjectCore::addParticleEmitter(const char* pszFile, int x, int y, int nLayer, const char* pszName,
    int nDelay)
{
    ORN_TRACE();
    Orn::String sName(pszName);
    // An emitter with the same name is replaced, and the particles it already sent out stay on
    // screen.
    if (m_hEmitters.hasKey(sName))
        removeParticleEmitter(pszName, true);
    // The unique_ptr frees the emitter if start throws; once start succeeds, the table holds the
    // raw pointer.
    std::unique_ptr<HOParticleEmitter> pEmitter(new HOParticleEmitter());
    pEmitter->sFile = pszFile;
    pEmitter->nX = x;
    pEmitter->nY = y;
    pEmitter->nLayer = nLayer;
    pEmitter->nDelay = nDelay;
    pEmitter->start(this);
    m_hEmitters.set(sName, pEmitter.release());
}

void HiddenObjectCore::removeParticleEmitter(const char* pszName, bool bKeepParticles)
{
    ORN_TRACE();
    Orn::String sName(pszName);
    if (!m_hEmitters.hasKey(sName)) {
        GameApp::get()->runtimeWarning(0, "cmdRemoveParticleEmitter() : emitter %s not found\n", pszName);
        return;
    }
    HOParticleEmitter* pEmitter = m_hEmitters.remove(sName);
    // Live particles move to the scene only when asked; they are handed over before the emitter is
    // deleted.
    if (bKeepParticles && pEmitter->pEmitter)
        addParticles(pEmitter->pEmitter->releaseParticles());
    delete pEmitter;
}

void HiddenObjectCore::playEmitterOnce(const char* pszFile, int x, int y, int nLayer, int nCount)
{
    ORN_TRACE();
    // This emits nCount particles at once, hands them to the scene and does not keep the emitter.
    Orn::SmartPtr<ParticleEmitter> pEmitter(new ParticleEmitter(this));
    pEmitter->load(pszFile);
    pEmitter->setPosition(x, y);
    // The same offset as named emitters keeps both kinds on matching layers.
    pEmitter->setBaseZ(nLayer + HOParticleEmitter::LAYER_Z_OFFSET);
    pEmitter->emit(nCount);
    addParticles(pEmitter->releaseParticles());
}

// --- The scope effects ---

void HiddenObjectCore::moveScopeEffects()
{
    ORN_TRACE();
    if (m_lScopeEffects.isEmpty())
        return;
    Point p = GameApp::get()->getMousePosition();
    // The effects show only when they are switched on, a background exists and the mouse is over
    // it.
    showScopeEffects(m_bScopeEffectsOn && m_pBackground && m_pBackground->hitTestBounds(p));
    // Moving builds each effect once; an effect whose view and sources did
    // not change keeps its pieces.
    for (ScopeEffect* pEffect : m_lScopeEffects)
        pEffect->moveWindow(p);
}

void HiddenObjectCore::showScopeEffects(bool bShow)
{
    ORN_TRACE();
    if (m_lScopeEffects.isEmpty())
        return;
    GameApp* pApp = GameApp::get();
    // The cursor is swapped only while this scene is the top mode, so another mode's cursor is
    // left alone.
    if (pApp->getTopMode() == static_cast<GameMode*>(this))
        pApp->showCursor(!bShow);
    for (ScopeEffect* pEffect : m_lScopeEffects)
        pEffect->setVisible(bShow);
}

void HiddenObjectCore::setScopeSprites(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    ORN_ASSERT(pSprite);
    for (ScopeEffect* pEffect : m_lScopeEffects) {
        // The single sprite is added to every effect, and it is halved once if any effect is a
        // magnifying glass; each copy is drawn two steps above the sprite's own order.
        if (dynamic_cast<MagnifyingGlass*>(pEffect))
            pSprite->setScale(0.5f);
        pEffect->addSource(pSprite, pSprite->getZOrder() + 2);
    }
}

void HiddenObjectCore::removeScopeSprite(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    for (ScopeEffect* pEffect : m_lScopeEffects)
        pEffect->removeSource(pSprite);
}

bool HiddenObjectCore::addScopeSprite(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // This adds nothing itself; it only reports whether the item lacks the "noscopeeffect" tag.
    return !pItem->hTags.hasKey("noscopeeffect");
}

// --- Factories ---

HOLoadCtx* HiddenObjectCore::createLoadContext()
{
    ORN_TRACE();
    HOLoadCtx* pContext = new HOLoadCtx();
    // Each context gets its own expression parser, and the context is returned as a raw pointer.
    pContext->pParser = new Orn::ExpressionParser();
    return pContext;
}

Orn::SmartPtr<HOItem> HiddenObjectCore::createItem()
{
    ORN_TRACE();
    // A plain new item; none of its fields are set here.
    return Orn::SmartPtr<HOItem>(new HOItem());
}

Orn::SmartPtr<HOGroup> HiddenObjectCore::createGroup()
{
    ORN_TRACE();
    // A plain new group with no items.
    return Orn::SmartPtr<HOGroup>(new HOGroup());
}
