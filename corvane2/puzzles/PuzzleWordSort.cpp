// The word sort puzzle: its word table, the checks of a whole script, the
// deal of a headline, the drops into slots with their markers, the flights
// to the start positions and the level change.
#include "corvane2/puzzles/PuzzleWordSort.h"

#include "corvane2/puzzles/IPuzzleChrome.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"

#include <cmath>

namespace {

// Property key under which each part's sprite points back to its PuzzleHeadlinePart; partOf reads
// it to get from a dragged or flown-back sprite to the part.
const char* const kPartProperty = "part";

} // namespace

// A drop snaps only when strictly closer than this to a slot's point: a drop 30 pixels right and
// 30 below a slot is about 42.4 away and does not snap.
const float PuzzleWordSort::SNAP_DISTANCE = 40.0f;
// Duration of the straight flight flyToStart gives a part back to its start position.
const float PuzzleWordSort::FLIGHT_SECONDS = 1.0f;

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleWordSort, PuzzleHeadlineContext> PuzzleWordSort::s_aWords[] = {
    { "correct", 2, &PuzzleWordSort::wordCorrect },
    { "incorrect", 2, &PuzzleWordSort::wordIncorrect },
    { "headline", 2, &PuzzleWordSort::wordHeadline },
    { "word", 2, &PuzzleWordSort::wordWord },
    { "part", 2, &PuzzleWordSort::wordPart },
    { "article", 2, &PuzzleWordSort::wordArticle },
    { "startarea", 5, &PuzzleWordSort::wordStartArea },
    { "startposition", 3, &PuzzleWordSort::wordStartPosition },
    { "lockpartial", 2, &PuzzleWordSort::m_bLockPartial },
    { "waitstart", 2, &PuzzleWordSort::m_bWaitStart },
    { "sfxpickup", 2, &PuzzleWordSort::m_pSfxPickUp },
    { "sfxsnap", 2, &PuzzleWordSort::m_pSfxSnap },
    { "sfxlevelcomplete", 2, &PuzzleWordSort::m_pSfxLevelComplete },
    { "sfxwordcomplete", 2, &PuzzleWordSort::m_pSfxWordComplete },
};

// The sounds start as the empty sample, so each play call below has an object even when the script
// names no sound.
PuzzleWordSort::PuzzleWordSort(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nHeadline(0),
      m_nPartCount(0),
      m_bLockPartial(false),
      m_bWaitStart(false),
      m_pSfxPickUp(SoundSample::s_pEmptySample),
      m_pSfxSnap(SoundSample::s_pEmptySample),
      m_pSfxWordComplete(SoundSample::s_pEmptySample),
      m_pSfxLevelComplete(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleWordSort::~PuzzleWordSort()
{
    ORN_TRACE();
    // Headlines are allocated in wordHeadline and owned by this list.
    m_lHeadlines.deleteAll();
}

// --- Script ---

bool PuzzleWordSort::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // This puzzle's words are tried first; a line none of them matches goes to the base's words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleWordSort::wordCorrect(PuzzleHeadlineContext*, Orn::List<Orn::String>& lTokens)
{
    // The marker picture for a part lying in its own slot.
    m_pCorrectImage = getImage(lTokens, 1);
}

void PuzzleWordSort::wordIncorrect(PuzzleHeadlineContext*, Orn::List<Orn::String>& lTokens)
{
    m_pIncorrectImage = getImage(lTokens, 1);
}

void PuzzleWordSort::wordHeadline(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Each Headline line opens a new level; the Word, Part and Article lines after it attach to it
    // through the context.
    PuzzleHeadline* pHeadline = new PuzzleHeadline();
    m_lHeadlines.append(pHeadline);
    pHeadline->m_pSprite = new Sprite(getImage(lTokens, 1), m_offset, HEADLINE_Z);
    // Kept for the messages checkScript throws about this headline.
    pHeadline->m_sLocation = getLocation();
    pContext->m_pHeadline = pHeadline;
    // Cleared so a Part line after a new Headline needs its own Word line instead of joining the
    // previous headline's word.
    pContext->m_pWord = nullptr;
}

void PuzzleWordSort::wordWord(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    if (!pContext->m_pHeadline)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Word needs a Headline line above it in %s", getLocation().getBuffer()).getBuffer());
    // The word's picture is shown only once all its parts are locked.
    PuzzleHeadlineWord* pWord = new PuzzleHeadlineWord();
    pContext->m_pHeadline->m_lWords.append(pWord);
    pWord->m_pSprite = new Sprite(getImage(lTokens, 1), m_offset, WORD_Z);
    pContext->m_pWord = pWord;
}

void PuzzleWordSort::wordPart(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    if (!pContext->m_pWord)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Part needs a Word line above it (under a Headline) in %s", getLocation().getBuffer())
                .getBuffer());
    // Kept only for the message about missing marker pictures.
    if (m_sFirstPartLocation.isEmpty())
        m_sFirstPartLocation = getLocation();
    PuzzleHeadlinePart* pPart = new PuzzleHeadlinePart();
    // The back link lets a drop find the word and test whether every part of it is locked.
    pPart->m_pWord = pContext->m_pWord;
    pContext->m_pWord->m_lParts.append(pPart);
    // A copy with a hot spot of its own, sharing the cached picture's pixels.
    Orn::SmartPtr<Image> pImage = getImage(lTokens, 1)->clone(false);
    // The z-order grows with every part across all headlines, so a later Part line is drawn above
    // earlier ones.
    pPart->m_pSprite = new Sprite(pImage, Point(), PART_Z + m_nPartCount);
    ++m_nPartCount;
    // The centre of the visible pixels, wherever the picture stores them
    // on its canvas.
    pImage->setHotSpot(0, 0);
    Rect stored = pImage->getPhysicalBounds();
    // With stored bounds left 100, right 201, top 50, bottom 90, the hot spot becomes (150, 70);
    // the halves round toward zero.
    pImage->setHotSpot((stored.getLeft() + stored.getRight()) / 2, (stored.getTop() + stored.getBottom()) / 2);
    // Read back by partOf in the drag callbacks.
    pPart->m_pSprite->setProperty(kPartProperty, pPart);
    // Its picture comes with the first time it is shown.
    pPart->m_pMarker = new Sprite(Point(), MARKER_Z);
    PuzzleHeadlineSlot* pSlot = new PuzzleHeadlineSlot();
    pSlot->m_pPart = pPart;
    // Each part makes one slot, at its centre in the picture's own layout shifted by the offset:
    // offset (10, 20) and hot spot (150, 70) give the slot (160, 90).
    pSlot->m_pt = m_offset + pImage->getHotSpot();
    pContext->m_pHeadline->m_lSlots.append(pSlot);
}

void PuzzleWordSort::wordArticle(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    if (!pContext->m_pHeadline)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Article needs a Headline line above it in %s", getLocation().getBuffer()).getBuffer());
    // Shown only when the headline is finished.
    pContext->m_pHeadline->m_pArticle = new Sprite(getImage(lTokens, 1), m_offset, ARTICLE_Z);
}

void PuzzleWordSort::wordStartArea(PuzzleHeadlineContext*, Orn::List<Orn::String>& lTokens)
{
    // A part taken out of a slot and dropped inside this area, relative to the offset, flies to
    // its start position.
    m_rStartArea = getRectInRange(lTokens, 1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
}

void PuzzleWordSort::wordStartPosition(PuzzleHeadlineContext*, Orn::List<Orn::String>& lTokens)
{
    // The positions are shared by every headline; each uses as many from the front as it has
    // slots.
    m_lStartPositions.append(getPointInRange(lTokens, 1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS));
}

void PuzzleWordSort::checkScript()
{
    ORN_TRACE();
    if (m_lHeadlines.isEmpty())
        failMissingLine("Headline", "there are no words to sort");
    // Marker pictures are needed only when the script has at least one Part line.
    if (!m_sFirstPartLocation.isEmpty() && (!m_pCorrectImage || !m_pIncorrectImage))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("A part needs the Correct and Incorrect marker pictures, which the script does not "
                                "give, in %s",
                m_sFirstPartLocation.getBuffer())
                .getBuffer());
    for (PuzzleHeadline* pHeadline : m_lHeadlines) {
        const char* pszLocation = pHeadline->m_sLocation.getBuffer();
        // Completion is tested only when a part locks: a headline without
        // words or a word without parts could never be finished.
        if (pHeadline->m_lWords.isEmpty())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("The Headline has no Word in %s", pszLocation).getBuffer());
        for (PuzzleHeadlineWord* pWord : pHeadline->m_lWords)
            if (pWord->m_lParts.isEmpty())
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("A Word of the Headline has no Part in %s", pszLocation).getBuffer());
        // Slots and parts match one to one, so this ensures startHeadline can hand each part its
        // own position.
        if (pHeadline->m_lSlots.size() > m_lStartPositions.size())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("The Headline has %d parts but the script gives %d StartPosition lines in %s",
                    pHeadline->m_lSlots.size(), m_lStartPositions.size(), pszLocation)
                    .getBuffer());
    }
}

// --- Entry ---

void PuzzleWordSort::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PuzzleHeadlineContext context;
    // A fresh context, so Word and Part lines cannot attach to anything from an earlier entry.
    readPuzzleScript(&context);
    // Throws before anything is dealt.
    checkScript();
    m_nHeadline = 0;
    // Waiting needs something to wait for: without a start picture the
    // first headline is dealt at once.
    if (!m_bWaitStart || !startPictureWaits())
        startHeadline();
}

bool PuzzleWordSort::startPictureWaits()
{
    // A customizer that is not a chrome gives no start picture, and the first headline is dealt at
    // once.
    IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(getCustomizer());
    return pChrome && pChrome->getPresentationState() == IPuzzleChrome::STATE_START_PICTURE;
}

int PuzzleWordSort::getCurrentHeadline() { return m_nHeadline; }

// With three headlines the puzzle is complete when the index reaches 3.
bool PuzzleWordSort::isComplete() { return m_nHeadline >= m_lHeadlines.size(); }

void PuzzleWordSort::startHeadline()
{
    ORN_TRACE();
    // The chrome's start click comes after an entry that dealt already
    // when the script has a start picture but no "WaitStart".
    if (isComplete() || m_lHeadlines[m_nHeadline]->m_bDealt)
        return;
    PuzzleHeadline* pHeadline = m_lHeadlines[m_nHeadline];
    pHeadline->m_bDealt = true;
    addSprite(pHeadline->m_pSprite);
    // Only the first n positions are used, n being this headline's slot count; shuffling them
    // gives the parts a random order, e.g. with three parts and five positions, positions 0 to 2
    // are dealt in random order.
    Orn::List<Point> lStarts;
    for (int i = 0; i < pHeadline->m_lSlots.size(); ++i)
        lStarts.append(m_lStartPositions[i]);
    Orn::shuffleList(lStarts);
    for (PuzzleHeadlineWord* pWord : pHeadline->m_lWords) {
        for (PuzzleHeadlinePart* pPart : pWord->m_lParts) {
            addSprite(pPart->m_pSprite);
            // Each part takes a different position; the script's positions are relative, so the
            // offset is added.
            pPart->m_ptStart = lStarts.removeAt(0) + m_offset;
            pPart->m_pSprite->setPosition(pPart->m_ptStart);
            pPart->m_pDraggable = new Draggable(pPart->m_pSprite, DRAG_Z, true);
            m_pDragger->addDraggable(pPart->m_pDraggable);
        }
    }
}

// --- Input ---

bool PuzzleWordSort::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // Once finished, presses are swallowed without reaching the dragger.
    if (PuzzleMode::onMouseDown(nButton, x, y) || isFinished())
        return true;
    // The pick-up sound plays only when the press started a drag.
    if (m_pDragger->onMouseDown(nButton, x, y) && m_pDragger->isDragging())
        m_pSfxPickUp->play();
    return true;
}

bool PuzzleWordSort::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y) || isFinished())
        return true;
    m_pDragger->onMouseUp(nButton, x, y);
    return true;
}

bool PuzzleWordSort::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (!isFinished())
        m_pDragger->onMouseMove(x, y);
    return true;
}

// --- Callbacks ---

void PuzzleWordSort::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_LEVEL_CHANGE:
        changeLevel();
        break;
    case CB_FLIGHT_DONE:
        // The data is the draggable flyToStart passed to its callback.
        onFlightDone(static_cast<Draggable*>(pData));
        break;
    case CB_HEADLINE_DONE:
        finishHeadline();
        break;
    case Draggable::CB_PICKED:
        onPickUp(static_cast<Draggable*>(pData));
        break;
    case Draggable::CB_DROPPED:
        onPartDropped();
        break;
    // A part picked from a slot and dropped where nothing took it flies back into that slot; its
    // marker, hidden at pick-up, is shown again.
    case Draggable::CB_FLYBACK_END: {
        PuzzleHeadlinePart* pPart = partOf(static_cast<Sprite*>(pData));
        if (pPart && pPart->m_pSlot)
            showMarker(pPart);
        break;
    }
    default:
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}

PuzzleHeadlinePart* PuzzleWordSort::partOf(Sprite* pSprite)
{
    // A null sprite gives a null part.
    return pSprite ? static_cast<PuzzleHeadlinePart*>(pSprite->getProperty(kPartProperty)) : nullptr;
}

void PuzzleWordSort::onPickUp(Draggable* pDraggable)
{
    ORN_TRACE();
    PuzzleHeadlinePart* pPart = pDraggable ? partOf(pDraggable->getSprite().get()) : nullptr;
    if (!pPart)
        return;
    // Picking a part unlocks it; it counts toward its word again only after it is dropped into its
    // own slot.
    pPart->m_bLocked = false;
    // Removed only when it is shown; a marker not yet shown has no holder.
    if (pPart->m_pMarker->getHolder())
        removeSprite(pPart->m_pMarker);
}

void PuzzleWordSort::onPartDropped()
{
    ORN_TRACE();
    Orn::SmartPtr<Draggable> pDraggable = m_pDragger->getActiveDraggable();
    PuzzleHeadlinePart* pPart = pDraggable ? partOf(pDraggable->getSprite().get()) : nullptr;
    // Drops after the last headline are ignored.
    if (isComplete() || !pPart)
        return;
    PuzzleHeadline* pHeadline = m_lHeadlines[m_nHeadline];
    Orn::SmartPtr<Sprite> pSprite = pDraggable->getSprite();
    const Point p = pSprite->getPosition();

    // The nearest acceptable slot in reach; the first of equals.
    PuzzleHeadlineSlot* pBest = nullptr;
    // A "none yet" value that any distance within snap reach beats.
    double fBestDistance = 4294967296.0;
    for (PuzzleHeadlineSlot* pSlot : pHeadline->m_lSlots) {
        const double dx = static_cast<double>(pSlot->m_pt.x) - p.x;
        const double dy = static_cast<double>(pSlot->m_pt.y) - p.y;
        const double fDistance = std::sqrt(dx * dx + dy * dy);
        // Strict tests: a slot exactly 40 away is out of reach, and of two equally near slots the
        // first in the list is kept.
        if (fDistance >= SNAP_DISTANCE || fDistance >= fBestDistance)
            continue;
        PuzzleHeadlinePart* pOccupant = pSlot->m_pOccupant;
        // A slot is acceptable when empty; without LockPartial, when its occupant's word is not
        // complete; with LockPartial, when its occupant is not locked (a locked occupant lies in
        // its own slot).
        const bool bAcceptable = !pOccupant || (!m_bLockPartial && !pOccupant->m_pWord->m_bComplete)
            || (m_bLockPartial && !pOccupant->m_bLocked);
        if (!bAcceptable)
            continue;
        pBest = pSlot;
        fBestDistance = fDistance;
    }

    if (!pBest) {
        const Point r = p - m_offset;
        // A part never slotted, dropped in the start area, flies back to where it was picked up
        // like any missed drop.
        if (m_rStartArea.contains(static_cast<int>(r.x), static_cast<int>(r.y)) && pPart->m_pSlot) {
            // Taken out of a slot and put back among the waiting parts.
            pPart->m_pSlot->m_pOccupant = nullptr;
            pPart->m_pSlot = nullptr;
            flyToStart(pPart);
            m_pDragger->setActiveDraggable(Orn::SmartPtr<Draggable>(), true);
        }
        // Otherwise the draggable flies back to where it was picked up.
        return;
    }

    m_pSfxSnap->play();
    // Leaving a slot empties it, so moving a part between slots never leaves two claims on one
    // slot.
    if (pPart->m_pSlot)
        pPart->m_pSlot->m_pOccupant = nullptr;
    // A part dropped back onto its own slot finds it emptied just above and displaces nothing.
    PuzzleHeadlinePart* pOther = pBest->m_pOccupant;
    if (pOther && pOther != pPart) {
        removeSprite(pOther->m_pMarker);
        pOther->m_bLocked = false;
        pOther->m_pSlot = nullptr;
        flyToStart(pOther);
        // Raised while flying; onFlightDone restores its z-order from its pick priority.
        pOther->m_pSprite->setZOrder(DRAG_Z);
    }
    pSprite->setPosition(pBest->m_pt);
    pBest->m_pOccupant = pPart;
    pPart->m_pSlot = pBest;
    // No fly-back to where it was picked up.
    m_pDragger->setActiveDraggable(Orn::SmartPtr<Draggable>(), true);
    showMarker(pPart);
    // A part in a wrong slot keeps its incorrect marker and is not locked.
    if (pBest->m_pPart != pPart)
        return;

    // With LockPartial a correct part can no longer be picked up; otherwise it stays draggable
    // until its whole word is complete.
    if (m_bLockPartial)
        m_pDragger->removeDraggable(pDraggable);
    pPart->m_bLocked = true;
    PuzzleHeadlineWord* pWord = pPart->m_pWord;
    // A word of three parts with two locked stops here.
    for (PuzzleHeadlinePart* pQ : pWord->m_lParts)
        if (!pQ->m_bLocked)
            return;
    pWord->m_bComplete = true;
    addSprite(pWord->m_pSprite);
    for (PuzzleHeadlinePart* pQ : pWord->m_lParts) {
        // With LockPartial these draggables were already removed when each part locked.
        if (!m_bLockPartial)
            m_pDragger->removeDraggable(pQ->m_pDraggable);
        removeSprite(pQ->m_pMarker);
    }
    m_pSfxWordComplete->play();
    checkHeadlineComplete();
}

void PuzzleWordSort::flyToStart(PuzzleHeadlinePart* pPart)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite = pPart->m_pSprite;
    SCQueue* pQueue = new SCQueue();
    // A straight flight from where the part is now to its start position, then a callback carrying
    // the draggable.
    pQueue->add(new SCLinearPath(pSprite->getPosition(), pPart->m_ptStart, FLIGHT_SECONDS, SCLinearPath::ByDuration));
    pQueue->add(new SCCallback(this, CB_FLIGHT_DONE, pPart->m_pDraggable.get()));
    pSprite->addController(pQueue);
    // The draggable leaves the dragger for the flight so it cannot be grabbed in mid-air, and the
    // list holds it meanwhile.
    m_lFlying.append(pPart->m_pDraggable);
    m_pDragger->removeDraggable(pPart->m_pDraggable);
}

void PuzzleWordSort::onFlightDone(Draggable* pDraggable)
{
    ORN_TRACE();
    int nIndex = -1;
    for (int i = 0; i < m_lFlying.size(); ++i)
        if (m_lFlying[i].get() == pDraggable)
            nIndex = i;
    if (nIndex < 0)
        return;
    // Held here: the list lets it go.
    Orn::SmartPtr<Draggable> pLanded = m_lFlying[nIndex];
    m_lFlying.removeAt(nIndex);
    pLanded->getSprite()->setZOrder(pLanded->getPickPriority());
    // Only now can the part be picked up again.
    m_pDragger->addDraggable(pLanded);
}

void PuzzleWordSort::showMarker(PuzzleHeadlinePart* pPart)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pMarker = pPart->m_pMarker;
    const bool bOwn = pPart->m_pSlot->m_pPart == pPart;
    // Each marker gets its own copy, so centring its hot spot leaves the shared marker picture as
    // it is.
    pMarker->setImage((bOwn ? m_pCorrectImage : m_pIncorrectImage)->clone(false));
    pMarker->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
    pMarker->setPosition(pPart->m_pSlot->m_pt);
    // Added once; later calls only change its picture and place.
    if (!pMarker->getHolder())
        addSprite(pMarker);
}

// --- Level by level ---

void PuzzleWordSort::checkHeadlineComplete()
{
    ORN_TRACE();
    for (PuzzleHeadlineWord* pWord : m_lHeadlines[m_nHeadline]->m_lWords)
        if (!pWord->m_bComplete)
            return;
    m_pSfxLevelComplete->play();
    // Called directly, so the headline is finished before this drop's handling returns.
    onCallback(CB_HEADLINE_DONE, nullptr);
}

void PuzzleWordSort::finishHeadline()
{
    ORN_TRACE();
    PuzzleHeadline* pHeadline = m_lHeadlines[m_nHeadline];
    // The level change runs first: it removes the headline's picture and deals the next headline
    // or reports the puzzle solved; the article is added afterwards.
    onCallback(CB_LEVEL_CHANGE, nullptr);
    // Every finished headline's article stays, the last one over the solved
    // screen too.
    if (pHeadline->m_pArticle)
        addSprite(pHeadline->m_pArticle);
}

void PuzzleWordSort::changeLevel()
{
    ORN_TRACE();
    // Guards against a second level change after the last headline.
    if (isComplete())
        return;
    PuzzleHeadline* pHeadline = m_lHeadlines[m_nHeadline];
    removeSprite(pHeadline->m_pSprite);
    ++m_nHeadline;
    // After the last headline its words' pictures are not removed, so they stay on the solved
    // screen.
    if (isComplete()) {
        // The base handles the solved callback.
        onCallback(CB_SOLVED, nullptr);
        return;
    }
    for (PuzzleHeadlineWord* pWord : pHeadline->m_lWords)
        removeSprite(pWord->m_pSprite);
    // Deals the next headline, whose guard makes a second deal of it a no-op.
    startHeadline();
}
