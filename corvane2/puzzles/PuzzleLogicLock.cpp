// The logic lock puzzle: its script words and checks, picking up, dropping
// and swapping items, the connectors' states and the end sequence.
#include "corvane2/puzzles/PuzzleLogicLock.h"

#include "hoframework/scenes/core/Draggable.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCReplaceImage.h"

namespace {

// Key under which each item's sprite stores a pointer back to its PLLItem; wordItem sets it and
// itemOf reads it, so only sprites of real items carry it.
const char* const kItemProperty = "item";

} // namespace

// Linear search that returns the first connection with the name, so a second Connect line of the
// same name on one item is never consulted.
PLLConnection* PLLItem::getConnection(const Orn::String& sName)
{
    for (PLLConnection* pConnection : m_lConnections) {
        if (pConnection->m_sName == sName)
            return pConnection;
    }
    return nullptr;
}

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleLogicLock, PLLCtx> PuzzleLogicLock::s_aWords[] = {
    { "startcontainer", 3, &PuzzleLogicLock::wordStartContainer },
    { "container", 4, &PuzzleLogicLock::wordContainer },
    { "item", 2, &PuzzleLogicLock::wordItem },
    { "fakeitem", 1, &PuzzleLogicLock::wordFakeItem },
    { "connect", 2, &PuzzleLogicLock::wordConnect },
    { "connector", 4, &PuzzleLogicLock::wordConnector },
    { "endanim", 2, &PuzzleLogicLock::wordEndAnim },
    { "sfxendanim", 2, &PuzzleLogicLock::m_pSfxEndAnim },
    { "sfxselect", 2, &PuzzleLogicLock::m_pSfxSelect },
    { "sfxsnap", 2, &PuzzleLogicLock::m_pSfxSnap },
    { "sfxmatch", 2, &PuzzleLogicLock::m_pSfxMatch },
};

// Every sound starts as the shared empty sample, so play() can be called on any of them even when
// the script has no Sfx line for it.
PuzzleLogicLock::PuzzleLogicLock(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nState(STATE_IDLE),
      m_pSfxEndAnim(SoundSample::s_pEmptySample),
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxSnap(SoundSample::s_pEmptySample),
      m_pSfxMatch(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleLogicLock::~PuzzleLogicLock()
{
    ORN_TRACE();
    // Connectors and items free their own connections in their destructors; containers only point
    // at items and own nothing.
    m_lConnectors.deleteAll();
    m_lContainers.deleteAll();
    m_lItems.deleteAll();
}

Orn::SmartPtr<AnimSprite> PuzzleLogicLock::getEndAnim() const { return m_pEndAnim; }

// The static_cast is only valid for sprites tagged in wordItem; the dragger only ever holds those,
// because onEnter registers item sprites alone.
PLLItem* PuzzleLogicLock::itemOf(Sprite* pSprite) { return static_cast<PLLItem*>(pSprite->getProperty(kItemProperty)); }

// --- Script words ---

bool PuzzleLogicLock::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first; a line none of them takes falls through to the
    // common puzzle words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleLogicLock::wordStartContainer(PLLCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A start container gets an empty name and is never put into m_hContainers, so no connector
    // end can name it.
    Point pos = getPointInRange(lTokens, 1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS) + m_offset;
    m_lContainers.append(new PLLContainer(PLLContainer::KIND_START, Orn::String(), pos));
}

void PuzzleLogicLock::wordContainer(PLLCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, 1, true);
    Point pos = getPointInRange(lTokens, 2, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS) + m_offset;
    PLLContainer* pContainer = new PLLContainer(PLLContainer::KIND_NAMED, sName, pos);
    m_lContainers.append(pContainer);
    // A second container of the name takes the name over.
    m_hContainers.set(sName, pContainer);
    // A Container line ends the current owner of Connect lines, so a Connect directly below one
    // fails until an Item, FakeItem or Connector line comes again.
    pContext->m_pConnector = nullptr;
    pContext->m_pItem = nullptr;
}

void PuzzleLogicLock::wordItem(PLLCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A copy: its hot spot moves to its centre.
    Orn::SmartPtr<Image> pImage = getImage(lTokens, 1)->clone(true);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    PLLItem* pItem = new PLLItem();
    m_lItems.append(pItem);
    pItem->m_sLocation = getLocation();
    // The sprite starts at the origin; onEnter moves it onto the container the item starts in.
    pItem->m_pSprite = new Sprite(pImage, Point(), ITEM_Z);
    pItem->m_pSprite->setProperty(kItemProperty, pItem);
    // The Connect lines that follow now belong to this item.
    pContext->m_pItem = pItem;
    pContext->m_pConnector = nullptr;
}

void PuzzleLogicLock::wordFakeItem(PLLCtx* pContext, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // A fake item has no sprite, so onEnter gives it a container but never a draggable, and it
    // stays put for the whole puzzle.
    PLLItem* pItem = new PLLItem();
    m_lItems.append(pItem);
    pItem->m_sLocation = getLocation();
    pContext->m_pItem = pItem;
    pContext->m_pConnector = nullptr;
}

void PuzzleLogicLock::wordConnect(PLLCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Each owner-setting word clears the other pointer, so at most one of the two is ever set
    // here.
    if (!pContext->m_pConnector && !pContext->m_pItem)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Connect needs an Item, FakeItem or Connector line above it in %s",
                getLocation().getBuffer())
                .getBuffer());
    PLLConnection* pConnection = new PLLConnection();
    pConnection->m_sName = getString(lTokens, 1, true);
    // Tokens from index 2 onward become values and may be none; compareConnection treats two empty
    // lists as a match.
    for (int i = 2; i < lTokens.size(); ++i)
        pConnection->m_lValues.append(getString(lTokens, i, true));
    pConnection->m_sLocation = getLocation();
    if (pContext->m_pConnector)
        pContext->m_pConnector->m_lConnections.append(pConnection);
    else
        pContext->m_pItem->m_lConnections.append(pConnection);
}

void PuzzleLogicLock::wordConnector(PLLCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    PLLConnector* pConnector = new PLLConnector();
    m_lConnectors.append(pConnector);
    pConnector->m_sLocation = getLocation();
    // Looked up now: the matched and change pictures first show in play.
    pConnector->m_sMatchedImage = getPictureName(lTokens, 1, true);
    pConnector->m_sUnmatchedImage = getPictureName(lTokens, 2, true);
    pConnector->m_sChangeImage = getPictureName(lTokens, 3, true);
    // The sprite starts on the unmatched picture, which agrees with the STATE_UNMATCHED a new
    // PLLConnector begins in.
    pConnector->m_pSprite = new Sprite(pConnector->m_sUnmatchedImage.getBuffer(), m_offset, CONNECTOR_Z);
    addSprite(pConnector->m_pSprite);
    pContext->m_pConnector = pConnector;
    pContext->m_pItem = nullptr;
}

void PuzzleLogicLock::wordEndAnim(PLLCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, 1, false);
    // A later EndAnim line replaces the earlier sprite, so only the last one is kept and played.
    if (m_pEndAnim)
        removeSprite(m_pEndAnim);
    m_pEndAnim = new AnimSprite(GameApp::get()->getAnimation(sName.getBuffer()), m_offset, END_ANIM_Z);
    addSprite(m_pEndAnim);
}

void PuzzleLogicLock::checkScript()
{
    ORN_TRACE();
    // Only ends 0 and 1 are checked here, and only they are read by updateConnectors; any further
    // Connect lines under a connector are kept but never used.
    for (PLLConnector* pConnector : m_lConnectors) {
        if (pConnector->m_lConnections.size() < 2)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("The Connector of %s has only %d of the two 'Connect' lines it needs, one per end",
                    pConnector->m_sLocation.getBuffer(), pConnector->m_lConnections.size())
                    .getBuffer());
        for (int i = 0; i < 2; ++i) {
            PLLConnection* pEnd = pConnector->m_lConnections[i];
            // The first value of each end must be a named container, and updateConnectors relies
            // on that when it calls m_hContainers.get without checking.
            if (pEnd->m_lValues.isEmpty() || !m_hContainers.hasKey(pEnd->m_lValues[0]))
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("A connector's Connect line names no Container of the script in %s",
                        pEnd->m_sLocation.getBuffer())
                        .getBuffer());
        }
    }
    // Item i starts in container i.
    if (m_lItems.size() > m_lContainers.size())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("The item of %s has no container to start in: the script has %d items but only %d "
                                "containers",
                m_lItems[m_lContainers.size()]->m_sLocation.getBuffer(), m_lItems.size(), m_lContainers.size())
                .getBuffer());
    // Fewer items than containers is allowed and leaves the last containers empty. With more
    // items, the error names the first item left without a container: with 5 items and 4
    // containers that is item index 4.
    if (!m_pEndAnim)
        failMissingLine("EndAnim", "the opened lock would have nothing to play");
}

// --- Life cycle ---

void PuzzleLogicLock::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PLLCtx context;
    readPuzzleScript(&context);
    checkScript();
    // Pairs item i with container i. Connectors keep their unmatched picture until the first
    // pickup calls updateConnectors.
    for (int i = 0; i < m_lItems.size(); ++i) {
        PLLItem* pItem = m_lItems[i];
        PLLContainer* pContainer = m_lContainers[i];
        pItem->m_pContainer = pContainer;
        pContainer->m_pItem = pItem;
        if (!pItem->m_pSprite)
            continue;
        addSprite(pItem->m_pSprite);
        pItem->m_pSprite->setPosition(pContainer->m_pos);
        getDragger()->addDraggable(Orn::SmartPtr<Draggable>(new Draggable(pItem->m_pSprite, ITEM_DRAG_Z, true)));
    }
}

void PuzzleLogicLock::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case Draggable::CB_DROPPED:
        handleDrop();
        return;
    // When a fly-back ends, the item is already recorded in its old container by handleDrop, so
    // all that remains is to recompute.
    case Draggable::CB_FLYBACK_END:
        checkStep();
        return;
    // The displaced item claims its destination only now; handleDrop stored that destination in
    // m_pPrevContainer and emptied it. The item then drops back to its resting depth.
    case CB_LANDED: {
        PLLItem* pItem = static_cast<PLLItem*>(pData);
        pItem->m_pContainer = pItem->m_pPrevContainer;
        pItem->m_pContainer->m_pItem = pItem;
        pItem->m_pSprite->setZOrder(ITEM_Z);
        // An end sequence started during the flight goes on.
        if (m_nState == STATE_SWAPPING)
            m_nState = STATE_IDLE;
        checkStep();
        return;
    }
    default:
        PuzzleMode::onCallback(nId, pData);
    }
}

// --- Input ---

bool PuzzleLogicLock::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    SpriteDragger* pDragger = getDragger();
    // Presses are swallowed while an item is carried, swapping or the end is playing. Every mouse
    // handler returns true, so no other handler sees the event.
    if (pDragger->isDragging() || m_nState != STATE_IDLE)
        return true;
    if (!pDragger->onMouseDown(nButton, x, y))
        return true;
    // The select sound plays as soon as the dragger accepts the press, even before it is known
    // whether a draggable became active.
    m_pSfxSelect->play();
    Orn::SmartPtr<Draggable> pActive = pDragger->getActiveDraggable();
    if (!pActive)
        return true;
    PLLItem* pItem = itemOf(pActive->getSprite().get());
    // Taking the item out at once lets updateConnectors darken the connectors that touch its
    // container. The container is remembered as the place a fly-back returns to.
    pItem->m_pPrevContainer = pItem->m_pContainer;
    if (pItem->m_pContainer)
        pItem->m_pContainer->m_pItem = nullptr;
    pItem->m_pContainer = nullptr;
    updateConnectors();
    return true;
}

bool PuzzleLogicLock::onMouseMove(int x, int y)
{
    ORN_TRACE();
    getDragger()->onMouseMove(x, y);
    return true;
}

bool PuzzleLogicLock::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (!getDragger()->isDragging() || m_nState == STATE_ENDING)
        return true;
    getDragger()->onMouseUp(nButton, x, y);
    // The dragger's drop handling may already have started the end sequence, which is why
    // STATE_ENDING is tested again here.
    if (m_nState != STATE_ENDING && isSolved())
        startEndSequence();
    return true;
}

// --- Moves ---

void PuzzleLogicLock::handleDrop()
{
    ORN_TRACE();
    SpriteDragger* pDragger = getDragger();
    Orn::SmartPtr<Draggable> pActive = pDragger->getActiveDraggable();
    if (!pActive)
        return;
    Orn::SmartPtr<Sprite> pSprite = pActive->getSprite();
    PLLItem* pItem = itemOf(pSprite.get());
    Point drop = pSprite->getPosition();
    PLLContainer* pFound = nullptr;
    // Distances are compared squared, so the limit is 60 * 60 = 3600. A strict < keeps the earlier
    // container on ties. The == case only lets a drop at exactly 60 pixels take the first
    // container found.
    float fBest = DROP_DISTANCE * DROP_DISTANCE;
    for (PLLContainer* pContainer : m_lContainers) {
        // A fake item cannot be sent away.
        if (pContainer->m_pItem && !pContainer->m_pItem->m_pSprite)
            continue;
        float fDistance = (drop - pContainer->m_pos).lengthSquared();
        if (fDistance < fBest || (!pFound && fDistance == fBest)) {
            pFound = pContainer;
            fBest = fDistance;
        }
    }
    // When no container is in reach, the target is the container the item was picked up from, the
    // same place the dragger flies it back to.
    PLLContainer* pTarget = pItem->m_pPrevContainer;
    if (pFound) {
        // Snapped: no fly-back follows.
        pDragger->setActiveDraggable(Orn::SmartPtr<Draggable>(), false);
        pSprite->setPosition(pFound->m_pos);
        pTarget = pFound;
    }
    PLLItem* pOther = pTarget->m_pItem;
    if (pOther && pOther != pItem) {
        // The occupant flies to where the dropped item came from.
        pTarget->m_pItem = nullptr;
        pOther->m_pContainer = nullptr;
        // After a pickup m_pContainer is null, so the occupant is normally sent to the dropped
        // item's previous container.
        PLLContainer* pDestination = pItem->m_pContainer ? pItem->m_pContainer : pItem->m_pPrevContainer;
        pOther->m_pPrevContainer = pDestination;
        // The destination stays empty until CB_LANDED, and STATE_SWAPPING blocks new presses until
        // then.
        pDestination->m_pItem = nullptr;
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCLinearPath(pOther->m_pSprite->getPosition(), pDestination->m_pos, SWAP_SECONDS,
            SCLinearPath::ByDuration));
        pQueue->add(new SCCallback(this, CB_LANDED, pOther));
        pOther->m_pSprite->addController(pQueue);
        pOther->m_pSprite->setZOrder(ITEM_DRAG_Z);
        m_nState = STATE_SWAPPING;
    } else if (pItem->m_pContainer) {
        pItem->m_pContainer->m_pItem = nullptr;
    }
    // The dropped item is recorded in its target right away, even during a fly-back, so the check
    // at CB_FLYBACK_END finds it there.
    pItem->m_pContainer = pTarget;
    pTarget->m_pItem = pItem;
    // The check and snap sound happen only on a snap; a fly-back is checked when CB_FLYBACK_END
    // arrives.
    if (pFound) {
        checkStep();
        m_pSfxSnap->play();
    }
}

void PuzzleLogicLock::checkStep()
{
    ORN_TRACE();
    updateConnectors();
    if (m_nState != STATE_ENDING && isSolved())
        startEndSequence();
}

void PuzzleLogicLock::updateConnectors()
{
    ORN_TRACE();
    bool bLit = false;
    for (PLLConnector* pConnector : m_lConnectors) {
        // The old state is kept so that only connectors whose state changed are animated.
        int nOld = pConnector->m_nState;
        // Both ends name containers of the script (checked when read).
        PLLConnection* pEndA = pConnector->m_lConnections[0];
        PLLConnection* pEndB = pConnector->m_lConnections[1];
        PLLItem* pA = m_hContainers.get(pEndA->m_lValues[0])->m_pItem;
        PLLItem* pB = m_hContainers.get(pEndB->m_lValues[0])->m_pItem;
        pConnector->m_nState = compareConnection(pA, pEndA->m_sName, pB, pEndB->m_sName);
        if (pConnector->m_nState == nOld)
            continue;
        Sprite* pSprite = pConnector->m_pSprite.get();
        // Removing controllers cancels a picture swap still pending from an earlier change. The
        // change picture then shows for CHANGE_SECONDS before the final one replaces it.
        pSprite->removeAllControllers();
        pSprite->setImageByName(pConnector->m_sChangeImage.getBuffer());
        const Orn::String& sFinal = pConnector->m_nState == PLLConnector::STATE_MATCHED ? pConnector->m_sMatchedImage
                                                                                        : pConnector->m_sUnmatchedImage;
        pSprite->addController(new SCDelayController(CHANGE_SECONDS, new SCReplaceImage(sFinal.getBuffer())));
        if (pConnector->m_nState == PLLConnector::STATE_MATCHED)
            bLit = true;
    }
    // The match sound plays once per call, however many connectors lit up in it.
    if (bLit)
        m_pSfxMatch->play();
}

int PuzzleLogicLock::compareConnection(PLLItem* pA, const Orn::String& sA, PLLItem* pB, const Orn::String& sB)
{
    ORN_TRACE();
    // An empty container at either end can never match.
    if (!pA || !pB)
        return PLLConnector::STATE_UNMATCHED;
    PLLConnection* pConnectionA = pA->getConnection(sA);
    PLLConnection* pConnectionB = pB->getConnection(sB);
    // An item without the connection a connector asks for offers nothing.
    if (!pConnectionA || !pConnectionB)
        return PLLConnector::STATE_UNMATCHED;
    const Orn::List<Orn::String>& lA = pConnectionA->m_lValues;
    const Orn::List<Orn::String>& lB = pConnectionB->m_lValues;
    // Two empty lists match, but an empty list never matches a non-empty one. Otherwise any shared
    // value matches: "red blue" against "blue" matches through "blue".
    if (lA.isEmpty() && lB.isEmpty())
        return PLLConnector::STATE_MATCHED;
    for (const Orn::String& sValue : lA) {
        if (lB.contains(sValue))
            return PLLConnector::STATE_MATCHED;
    }
    return PLLConnector::STATE_UNMATCHED;
}

bool PuzzleLogicLock::isSolved()
{
    ORN_TRACE();
    for (PLLConnector* pConnector : m_lConnectors) {
        if (pConnector->m_nState != PLLConnector::STATE_MATCHED)
            return false;
    }
    return true;
}

void PuzzleLogicLock::startEndSequence()
{
    ORN_TRACE();
    // The guard makes repeated calls harmless, so the end animation and its solve run once.
    if (m_nState == STATE_ENDING)
        return;
    m_pSfxEndAnim->play();
    m_nState = STATE_ENDING;
    SCQueue* pQueue = new SCQueue();
    // The queue plays the end animation and only then sends CB_SOLVED to this puzzle, where
    // onCallback passes it on to PuzzleMode.
    pQueue->add(new SCPlayAnimation(false, false));
    pQueue->add(new SCCallback(this, CB_SOLVED, nullptr));
    m_pEndAnim->addController(pQueue);
}
