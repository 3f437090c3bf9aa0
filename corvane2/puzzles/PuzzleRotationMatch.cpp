// The rotation match puzzle: its pointer words, the turning of a pointer by
// the mouse, and the selection its rest makes.
#include "corvane2/puzzles/PuzzleRotationMatch.h"

#include "hoframework/puzzles/PRPGroup.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

namespace {

// The whole degrees of the direction from one point to another.
int wholeDirection(const Point& from, const Point& to) { return static_cast<int>((to - from).getAngle()); }

} // namespace

// Script words tried before the remove-pairs ones; 2 is the fewest tokens, the word included. The
// two sfx entries store the named sound straight into the member.
const ReaderWord<PuzzleRotationMatch> PuzzleRotationMatch::s_aWords[] = {
    { "rotationelement", 2, &PuzzleRotationMatch::wordRotationElement },
    { "sfxdragstart", 2, &PuzzleRotationMatch::m_pSfxDragStart },
    { "sfxdrag", 2, &PuzzleRotationMatch::m_pSfxDrag },
};

PuzzleRotationMatch::PuzzleRotationMatch(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleRemovePairs(pszName, lArgs),
      m_bTurning(false),
      m_nTurnIndex(0),
      m_fGrabOffset(0.0f),
      m_pSfxDragStart(SoundSample::s_pEmptySample),
      m_pSfxDrag(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleRotationMatch::~PuzzleRotationMatch() { ORN_TRACE(); }

void PuzzleRotationMatch::onEnter()
{
    ORN_TRACE();
    PuzzleRemovePairs::onEnter();
    // A turn left open when the screen was last left must not carry over into this visit.
    m_bTurning = false;
    m_nTurnIndex = 0;
    // Each pointer selects one item at the end of a turn and the selection
    // is then cleared: a set takes as many pointers as it has items.
    int nLargestSet = 0;
    for (PRPStep* pStep : getSteps()) {
        for (PRPGroup* pGroup : pStep->m_lGroups) {
            // Only groups already holding a full set count. For example, a step of group size 3
            // with a group of 3 items needs at least 3 pointers.
            if (pGroup->getItems().size() == pStep->m_nGroupSize && pStep->m_nGroupSize > nLargestSet)
                nLargestSet = pStep->m_nGroupSize;
        }
    }
    // With no pointers at all, the missing word is reported. Otherwise the count check below
    // throws, for example when 2 pointers face sets of 3.
    if (m_lElements.isEmpty() && nLargestSet > 0)
        failMissingLine("RotationElement", "nothing could point at an item");
    if (m_lElements.size() < nLargestSet)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("A step removes sets of %d items, but the script's %d 'RotationElement' lines point "
                                "at as many at most, by the end of the script in %s: those sets could never be "
                                "completed",
                nLargestSet, m_lElements.size(), getEndLocation().getBuffer())
                .getBuffer());
}

bool PuzzleRotationMatch::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || PuzzleRemovePairs::executeCommand(pContext, lTokens, pReader);
}

void PuzzleRotationMatch::wordRotationElement(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A copy: its hot spot moves to its centre, and other sprites may show
    // the same picture.
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1)->clone(true);
    // Each pointer stands one z-order above the one before it: 60, 61, 62 and so on.
    Orn::SmartPtr<Sprite> pElement(new Sprite(pImage, m_offset, ELEMENT_Z + m_lElements.size()));
    // Turning about the centre, where the picture already stands.
    Point centre = pElement->getBounds().getCenter();
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    pElement->setPosition(centre);
    addSprite(pElement);
    m_lElements.append(pElement);
}

bool PuzzleRotationMatch::isInputBlocked() { return isFinished() || getBusyState() != BUSY_IDLE; }

bool PuzzleRotationMatch::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    if (isInputBlocked())
        return false;
    // A press with another button, or during a turn, is consumed without effect.
    if (nButton != MOUSE_LEFT || m_bTurning)
        return true;
    // A selection left by an earlier press goes before a new turn can start.
    getCurrentStep()->clearSelection();
    Point press(static_cast<float>(x), static_cast<float>(y));
    Orn::SmartPtr<Sprite> pHit = findSpriteAt(press, m_lElements, true, 0);
    if (pHit) {
        // The grab offset keeps the pointer's angle to the mouse. Rotation 30 and a mouse
        // direction of 100 give -70, so a later direction of 120 turns the pointer to 50.
        m_fGrabOffset = pHit->getRotation() - static_cast<float>(wholeDirection(pHit->getPosition(), press));
        m_nTurnIndex = m_lElements.indexOf(pHit);
        m_bTurning = true;
        m_pSfxDragStart->play();
    }
    return true;
}

bool PuzzleRotationMatch::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseMove(x, y))
        return true;
    if (isInputBlocked())
        return false;
    // A move that finds the release missed ends the turn at the current rotation rather than
    // following the mouse.
    if (m_bTurning && SpriteDragger::isReleaseMissed()) {
        onReleaseMissed();
    } else if (m_bTurning) {
        Sprite* pElement = m_lElements[m_nTurnIndex].get();
        float fAngle =
            (Point(static_cast<float>(x), static_cast<float>(y)) - pElement->getPosition()).getAngle() + m_fGrabOffset;
        // The drag sound starts only when the angle actually changes and the sound is not already
        // playing.
        if (fAngle != pElement->getRotation() && !m_pSfxDrag->isPlaying())
            m_pSfxDrag->play();
        pElement->setRotation(fAngle);
    }
    return true;
}

bool PuzzleRotationMatch::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (isInputBlocked())
        return false;
    if (!m_bTurning)
        return true;
    Sprite* pElement = m_lElements[m_nTurnIndex].get();
    // The release uses the whole degrees of the mouse's direction plus the offset. For example,
    // 45.7 becomes 45, plus -70.2 gives -25.2, which endTurn truncates to -25.
    endTurn(
        static_cast<float>(wholeDirection(pElement->getPosition(), Point(static_cast<float>(x), static_cast<float>(y))))
        + m_fGrabOffset);
    return true;
}

void PuzzleRotationMatch::onReleaseMissed()
{
    ORN_TRACE();
    PuzzleRemovePairs::onReleaseMissed();
    if (m_bTurning)
        endTurn(m_lElements[m_nTurnIndex]->getRotation());
}

void PuzzleRotationMatch::endTurn(float fRotation)
{
    ORN_TRACE();
    // The turn is marked over before the selection runs, so nothing it triggers sees a pointer
    // still turning.
    m_bTurning = false;
    m_lElements[m_nTurnIndex]->setRotation(std::trunc(fRotation));
    selectPointedItems();
}

void PuzzleRotationMatch::selectPointedItems()
{
    ORN_TRACE();
    PRPStep* pStep = getCurrentStep();
    for (Orn::SmartPtr<Sprite>& pElement : m_lElements) {
        // Rotation 0 points up.
        float fPointing = std::fmod(pElement->getRotation() - 90.0f, 360.0f);
        if (fPointing < 0.0f)
            fPointing += 360.0f;
        Point centre = pElement->getBounds().getCenter();
        PRPItem* pPointed = nullptr;
        for (PRPGroup* pGroup : pStep->m_lGroups) {
            for (PRPItem* pItem : pGroup->getItems()) {
                // Matched items are passed over, so a pointer can reach a later item in the same
                // direction.
                if (pItem->m_nState == PRPItem::STATE_MATCHED)
                    continue;
                float fItem = (pItem->m_pSprite->getPhysicalBounds().getCenter() - centre).getAngle();
                // Whole degrees either way round the circle.
                int nDiff = std::abs(static_cast<int>(fItem - fPointing));
                // A difference near 360 is a small gap across 0. Item 355 and pointer 5 give 350,
                // which is at least 346, a real gap of 10. Item 350 and pointer 5 give 345, a gap
                // of 15, so no match.
                if (nDiff <= ANGLE_TOLERANCE || nDiff >= 360 - ANGLE_TOLERANCE) {
                    pPointed = pItem;
                    break;
                }
            }
            if (pPointed)
                break;
        }
        if (pPointed)
            pStep->select(pPointed->m_pGroup, pPointed->m_nIndex);
    }
    // Any selection that did not complete a set is dropped, so each turn starts from nothing.
    pStep->clearSelection();
}
