// The trash-can puzzle: its words, the column of active groups, the items'
// flight into it, the groups' completion and the hint's brush stroke.
#include "corvane2/picturepuzzles/CVTrashcanHo.h"

#include "corvane2/picturepuzzles/CVTrashcanHoGroup.h"
#include "corvane2/picturepuzzles/CVTrashcanHoItem.h"

#include "hoframework/scenes/core/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearTint.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCVerticalParabola.h"

#include <algorithm>

namespace {

// A found item flies for a second, rising 100 pixels above the higher of
// its two ends, fading from three times full (so it stays solid most of
// the way).
const float kFlightSeconds = 1.0f;
const float kFlightRise = 100.0f;
const float kFlightAlpha = 3.0f;
// A finished group's picture: a pause, its colours come back, it fades to
// a quarter.
const float kDoneDelaySeconds = 0.75f;
const float kDoneTintSeconds = 0.5f;
const float kDoneFadeSeconds = 0.5f;
const float kDoneAlpha = 0.25f;
// The brush stroke of a hint stays a second, then fades in one.
const float kHintHoldSeconds = 1.0f;
const float kHintFadeSeconds = 1.0f;

// The midpoint of the rectangle: left 10, right 30, top 0 and bottom 40 give (20, 20).
Point centreOf(const Rect& r)
{
    return Point((r.getLeft() + r.getRight()) * 0.5f, (r.getTop() + r.getBottom()) * 0.5f);
}

// Null when the pointer is empty or the group was not made by createGroup below.
CVTrashcanHoGroup* trashcanGroup(const Orn::SmartPtr<HOGroup>& pGroup)
{
    return dynamic_cast<CVTrashcanHoGroup*>(pGroup.get());
}

} // namespace

// Tried before CVHoPuzzleBase's words, so "item" here takes the scene's own item word over and
// calls it itself from wordItem.
const ReaderWord<CVTrashcanHo> CVTrashcanHo::s_aWords[] = {
    { "startdescendinglayer", 2, &CVTrashcanHo::wordStartDescendingLayer },
    { "item", 2, &CVTrashcanHo::wordItem },
};

CVTrashcanHo::CVTrashcanHo(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : CVHoPuzzleBase(pszName, lArgs),
      m_bDescending(false),
      m_nNextLayer(0)
{
    ORN_TRACE();
}

CVTrashcanHo::~CVTrashcanHo() {}

// --- Script ---

bool CVTrashcanHo::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || CVHoPuzzleBase::executeCommand(pContext, lTokens, pReader);
}

// From this word on, each item gets a layer one below the previous item's: a value of 5 gives the
// next items 5, 4, 3 and so on.
void CVTrashcanHo::wordStartDescendingLayer(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_bDescending = true;
    // The last token, held within plus or minus SCRIPT_MAX_PIXELS.
    m_nNextLayer = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
}

void CVTrashcanHo::wordItem(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The scene's word makes the item (in the current group, layer 0).
    CVHoPuzzleBase::executeCommand(pContext, lTokens, nullptr);
    // Far below every other layer it would wrap round: it stops there.
    if (m_bDescending) {
        // The item the scene's word has just appended to m_lItems.
        m_lItems.getLast()->nLayer = m_nNextLayer;
        if (m_nNextLayer > -SCRIPT_MAX_PIXELS)
            --m_nNextLayer;
    }
}

// Every item and group of the scene is made here, so the casts below find the trash-can fields.
Orn::SmartPtr<HOItem> CVTrashcanHo::createItem()
{
    ORN_TRACE();
    return Orn::SmartPtr<HOItem>(new CVTrashcanHoItem());
}

Orn::SmartPtr<HOGroup> CVTrashcanHo::createGroup()
{
    ORN_TRACE();
    return Orn::SmartPtr<HOGroup>(new CVTrashcanHoGroup());
}

// --- The column of active groups ---

bool CVTrashcanHo::isGroupActive(Orn::SmartPtr<HOGroup> pGroup)
{
    ORN_TRACE();
    ORN_ASSERT(pGroup);
    // Active only when every item is a trash-can item marked active; a group with no items passes
    // the loop and counts as active, so refillActiveGroups never takes it.
    for (const Orn::SmartPtr<HOItem>& pItem : pGroup->lItems) {
        const CVTrashcanHoItem* pOne = dynamic_cast<const CVTrashcanHoItem*>(pItem.get());
        if (!pOne || !pOne->m_bActive)
            return false;
    }
    return true;
}

bool CVTrashcanHo::isGroupDone(Orn::SmartPtr<HOGroup> pGroup)
{
    ORN_TRACE();
    ORN_ASSERT(pGroup);
    // Only hidden-object items that are still ready or suspended keep a group open; items of other
    // classes are ignored.
    for (const Orn::SmartPtr<HOItem>& pItem : pGroup->lItems) {
        if (pItem->nClass == HOItem::CLASS_HIDDEN_OBJECT
            && (pItem->nState == HOItem::STATE_READY || pItem->nState == HOItem::STATE_SUSPENDED))
            return false;
    }
    return true;
}

void CVTrashcanHo::refillActiveGroups()
{
    ORN_TRACE();
    // The free rows of the column: with two groups in it, MAX_ACTIVE_GROUPS - 2 more are taken, in
    // the order the groups were placed.
    int nNeed = MAX_ACTIVE_GROUPS - m_lActiveGroups.size();
    for (int i = 0; nNeed > 0 && i < m_lPlacedGroups.size(); ++i) {
        Orn::SmartPtr<HOGroup> pGroup = m_lPlacedGroups[i];
        // Skips groups already in the column, finished ones and those with nothing left to find.
        if (isGroupActive(pGroup) || isGroupDone(pGroup) || getRemainingCount(pGroup) < 1)
            continue;
        m_lActiveGroups.append(pGroup);
        // Marking the items lets clicks on them count in onItemClick and makes isGroupActive skip
        // the group next time.
        for (Orn::SmartPtr<HOItem>& pItem : pGroup->lItems) {
            if (CVTrashcanHoItem* pOne = dynamic_cast<CVTrashcanHoItem*>(pItem.get()))
                pOne->m_bActive = true;
        }
        --nNeed;
    }
}

void CVTrashcanHo::layoutActiveGroups()
{
    ORN_TRACE();
    // Only groups without a panel get one, so after a refill just the newcomers are placed and the
    // others keep their rows.
    for (int nRow = 0; nRow < m_lActiveGroups.size(); ++nRow) {
        Orn::SmartPtr<HOGroup> pGroup = m_lActiveGroups[nRow];
        CVTrashcanHoGroup* pPlace = trashcanGroup(pGroup);
        if (!pPlace || pPlace->m_pPanel)
            continue;
        // The first item's picture in black; a group without a picture to
        // show keeps an empty place.
        Orn::SmartPtr<Image> pPicture;
        if (!pGroup->lItems.isEmpty() && pGroup->lItems[0]->pSprite && pGroup->lItems[0]->pSprite->getImage())
            pPicture = pGroup->lItems[0]->pSprite->getImage()->clone(false);
        else
            pPicture = getImage("empty");
        Orn::SmartPtr<Sprite> pPanel(new Sprite(pPicture, 0, 0, PANEL_Z));
        pPanel->setColor(Color(0, 0, 0, 255));
        pPlace->m_pPanel = addSprite(pPanel);
        // Returns at once unless the group has nothing left to find.
        startGroupDoneEffect(pGroup);
        // Row 2 starts at ROW_TOP + 2 * ROW_STEP.
        const int nTop = ROW_TOP + ROW_STEP * nRow;
        fitSpriteToRect(pPanel, Rect(COLUMN_LEFT, nTop, COLUMN_RIGHT, nTop + ROW_HEIGHT));
        // The home of the group that left last, if any, overrides the fitted row, so the newcomer
        // takes its place; (0, 0) counts as no slot freed.
        if (m_ptFreedSlot != Point(0.0f, 0.0f))
            pPanel->setPosition(m_ptFreedSlot);
        // Kept so it can be handed on when this group leaves the column.
        pPlace->m_ptHome = pPanel->getPosition();
    }
}

void CVTrashcanHo::startGroupDoneEffect(Orn::SmartPtr<HOGroup> pGroup)
{
    ORN_TRACE();
    CVTrashcanHoGroup* pPlace = trashcanGroup(pGroup);
    if (!pPlace || !pPlace->m_pPanel || getRemainingCount(pGroup) != 0)
        return;
    // A pause of 0.75 s, black to full colour in 0.5 s, a fade to a quarter in 0.5 s, then
    // CB_GROUP_DONE with the group: 1.75 s in all.
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(kDoneDelaySeconds));
    pQueue->add(new SCLinearTint(Color(0, 0, 0, 255), Color(255, 255, 255, 255), kDoneTintSeconds));
    pQueue->add(new SCLinearFade(1.0f, kDoneAlpha, kDoneFadeSeconds, true));
    pQueue->add(new SCCallback(this, CB_GROUP_DONE, pGroup.get()));
    pPlace->m_pPanel->addController(pQueue);
}

void CVTrashcanHo::onGroupDoneEffectFinished(HOGroup* pGroup)
{
    ORN_TRACE();
    // Matched by pointer; a group found nowhere in the column leaves nRow at -1.
    int nRow = -1;
    for (int i = 0; i < m_lActiveGroups.size(); ++i) {
        if (m_lActiveGroups[i].get() == pGroup)
            nRow = i;
    }
    // A group that has already left has nothing more to give up.
    if (nRow < 0)
        return;
    CVTrashcanHoGroup* pPlace = trashcanGroup(m_lActiveGroups[nRow]);
    if (pPlace) {
        // Saved before the panel goes, for layoutActiveGroups to place the next group there.
        m_ptFreedSlot = pPlace->m_ptHome;
        // The picture is off the screen; the group keeps it, as its own
        // effect is still running.
        if (pPlace->m_pPanel)
            removeSprite(pPlace->m_pPanel);
    }
    // The later groups move up in the list, but their panels stay where they are, as layout skips
    // groups that have one.
    m_lActiveGroups.removeAt(nRow);
}

// --- Play ---

void CVTrashcanHo::onEnter()
{
    ORN_TRACE();
    // The base's entry comes first: it reads the scene whose groups the column is filled from.
    CVHoPuzzleBase::onEnter();
    refillActiveGroups();
    layoutActiveGroups();
    updateStatusBar();
}

void CVTrashcanHo::onUpdate(float dt)
{
    ORN_TRACE();
    CVHoPuzzleBase::onUpdate(dt);
    // The solve goes out once, only while this puzzle is on the stack and not finished.
    if (!isFinished() && !isSolvePosted() && getState() == MS_ON_STACK && isSolved())
        postSolveOnce();
}

bool CVTrashcanHo::onKeyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    // Once finished, every key is consumed without effect.
    if (isFinished())
        return true;
    return CVHoPuzzleBase::onKeyDown(nKey, nModifiers);
}

void CVTrashcanHo::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // Handled here only, not passed to the base: the finished group leaves, a new one is added and
    // laid out in the freed slot, in that order.
    if (nId == CB_GROUP_DONE) {
        onGroupDoneEffectFinished(static_cast<HOGroup*>(pData));
        refillActiveGroups();
        layoutActiveGroups();
        return;
    }
    CVHoPuzzleBase::onCallback(nId, pData);
}

bool CVTrashcanHo::isSolved()
{
    ORN_TRACE();
    // The column empties only when refilling finds no placed group left with items to find.
    return m_lActiveGroups.isEmpty() && !m_pProcessingItem;
}

void CVTrashcanHo::onItemClick(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    if (isFinished())
        return;
    const CVTrashcanHoItem* pOne = dynamic_cast<const CVTrashcanHoItem*>(pItem.get());
    // A click on an item outside the column is a miss: its state is left as it was, and the miss
    // is counted with its sound.
    if (pOne && pOne->m_bActive) {
        CVHoPuzzleBase::onItemClick(pItem);
        return;
    }
    pItem->nResultState = pItem->nState;
    checkMissClicks();
}

void CVTrashcanHo::onItemFound(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    markFound(pItem);
    Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
    CVTrashcanHoGroup* pPlace = trashcanGroup(pItem->pGroup);
    Orn::SmartPtr<Sprite> pBackground = HiddenObjectCore::getBackground();
    if (pSprite && pItem->pSelectedImage) {
        // The found picture, drawn on a canvas the size of the background,
        // takes the item's place, anchored in the middle of its pixels.
        Point centre = m_offset;
        if (pBackground)
            centre += Point(static_cast<float>(pBackground->getBounds().getWidth() / 2),
                static_cast<float>(pBackground->getBounds().getHeight() / 2));
        pSprite->setPosition(centre);
        pSprite->setImage(pItem->pSelectedImage->clone(false));
        // Re-anchored on the middle of its drawn pixels, the image staying where it is drawn.
        pSprite->setPositionKeepImage(centreOf(pSprite->getPhysicalBounds()), true);
    }
    if (pSprite) {
        if (pPlace && pPlace->m_pPanel) {
            Point from = pSprite->getPosition();
            Point to = pPlace->m_pPanel->getPosition();
            // The higher end minus 100, cut to a whole number: ends at y 400 and 150 give a top of
            // 50.
            float fTop = static_cast<float>(static_cast<int>(std::min(from.y, to.y) - kFlightRise));
            pSprite->addController(new SCVerticalParabola(from, to, fTop, kFlightSeconds));
        }
        // An item with no panel to fly to still fades where it is.
        pSprite->addController(new SCLinearFade(kFlightAlpha, 0.0f, kFlightSeconds, true));
        // Drawn at the panels' level while it flies.
        pSprite->setZOrder(PANEL_Z);
    }
    // Finding the last item of a group starts its done effect.
    startGroupDoneEffect(pItem->pGroup);
    updateStatusBar();
    playSound("sfx_object_found", false, -1);
}

// --- Hints ---

bool CVTrashcanHo::isHintable(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Only the items of groups in the column can be hinted.
    if (!m_lActiveGroups.contains(pItem->pGroup))
        return false;
    return CVHoPuzzleBase::isHintable(pItem);
}

void CVTrashcanHo::animateItemAway(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
    if (!pSprite)
        return;
    // Above an item that is already higher than HINT_Z, by HINT_ABOVE_ITEM.
    int nZ = HINT_Z;
    if (pSprite->getZOrder() > HINT_Z)
        nZ = pSprite->getZOrder() + HINT_ABOVE_ITEM;
    Point centre = centreOf(pSprite->getPhysicalBounds());
    // Centred on the item's drawn pixels, cut to whole pixels.
    Orn::SmartPtr<Sprite> pStroke(new AnimSprite("pz_brushstroke.anim",
        Point(static_cast<float>(static_cast<int>(centre.x)), static_cast<float>(static_cast<int>(centre.y))), nZ));
    addSprite(pStroke);
    pStroke->addController(new SCPlayAnimation(false, true));
    SCQueue* pQueue = new SCQueue();
    // Held for a second, faded in one, then taken off the scene: two seconds in all.
    pQueue->add(new SCDelayController(kHintHoldSeconds, new SCLinearFade(1.0f, 0.0f, kHintFadeSeconds, true)));
    pQueue->add(new SCRemoveWhenDone());
    pStroke->addController(pQueue);
}
