// The letter's ending: the letter among the puzzle's items is picked up,
// shown close up, and picked up again.
#include "corvane2/chrome/CVPMCLetter.h"

#include "hoframework/puzzles/PRPGroup.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "orn2/CallTrace.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Sprite.h"

#include <initializer_list>

namespace {

// The one sound name both counted clicks of the letter's ending play.
const char* const kPickup = "sfx_puzzle_pickup_paper";

// The sprite of the first item of the first group of the current step, or
// null when the puzzle has none.
Orn::SmartPtr<Sprite> firstItemOf(PuzzleMode* pPuzzle)
{
    PuzzleRemovePairs* pPairs = dynamic_cast<PuzzleRemovePairs*>(pPuzzle);
    // The dynamic_cast gives null for any puzzle that is not a remove-pairs puzzle. The steps list
    // is checked before getCurrentStep is asked, so a puzzle with no steps returns null at once.
    if (!pPairs || pPairs->getSteps().isEmpty())
        return Orn::SmartPtr<Sprite>();
    PRPStep* pStep = pPairs->getCurrentStep();
    // Each level is checked in turn, so the [0] lookups below never index an empty list. A step
    // with no groups, or a first group with no items, gives a null sprite.
    if (!pStep || pStep->m_lGroups.isEmpty() || pStep->m_lGroups[0]->getItems().isEmpty())
        return Orn::SmartPtr<Sprite>();
    return pStep->m_lGroups[0]->getItem(0)->m_pSprite;
}

} // namespace

CVPMCLetter::CVPMCLetter(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVPMCLetter::~CVPMCLetter() {}

void CVPMCLetter::startEndPresentation()
{
    ORN_TRACE();
    // A skip ends the presentation before the state check, so a skip never gets the pick-up
    // ending, whatever state it arrives in.
    if (m_pPuzzle->getLastAction() == PuzzleMode::CB_SKIP) {
        endPresentation();
        return;
    }
    // Only the playing state starts the ending. A second call once the ending is under way changes
    // nothing.
    if (m_nPresentationState != STATE_PLAYING)
        return;
    m_pItem = firstItemOf(m_pPuzzle);
    if (!m_pItem) {
        logPrintf("P: puzzle '%s' has no remove-pairs item for the letter to pick up\n",
            m_pPuzzle->getName().getBuffer());
        endPresentation();
        return;
    }
    // Three points on the vertical line through the item's centre: 50 pixels to either side and
    // the centre itself. addHighlightEmitters puts five emitters at each, 15 in all.
    Orn::List<Point> lOffsets { Point(0.0f, 50.0f), Point(0.0f, -50.0f), Point(0.0f, 0.0f) };
    addHighlightEmitters(m_pItem, lOffsets);
    m_nPresentationState = STATE_ITEM;
}

// Follows the state: the item while it waits for the first click, the close-up while it waits for
// the second, and null in every other state.
Orn::SmartPtr<Sprite> CVPMCLetter::getClickTarget() const
{
    if (m_nPresentationState == STATE_ITEM)
        return m_pItem;
    if (m_nPresentationState == STATE_CLOSEUP)
        return m_pCloseUp;
    return Orn::SmartPtr<Sprite>();
}

bool CVPMCLetter::onMouseUp(int, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    // hitTestPixel with 0 counts only the picture's opaque pixels. A click on the item's
    // transparent part falls through to the final return and is still taken.
    if (m_nPresentationState == STATE_ITEM && m_pItem && m_pItem->hitTestPixel(p, 0)) {
        playSound(kPickup);
        m_pCloseUp = addEndingSprite("c02_s01_mail_closeup", CLOSEUP_Z);
        m_nPresentationState = STATE_CLOSEUP;
        // clearHighlightEmitters empties the whole emitter list, so it must run before the
        // close-up's sparkles are added, or it would remove them too.
        clearHighlightEmitters();
        Orn::List<Point> lOffsets;
        // A 3×3 grid of offsets (x -150, 0, 150 by y -180, 0, 180), 9 points × 5 emitters = 45
        // sparkles.
        for (float fx : { 150.0f, 0.0f, -150.0f })
            for (float fy : { 180.0f, 0.0f, -180.0f })
                lOffsets.append(Point(fx, fy));
        addHighlightEmitters(m_pCloseUp, lOffsets);
        return true;
    }
    if (m_nPresentationState == STATE_CLOSEUP && m_pCloseUp && m_pCloseUp->hitTestPixel(p, 0)) {
        playSound(kPickup);
        endPresentation();
        m_nPresentationState = STATE_OVER;
        clearHighlightEmitters();
        return true;
    }
    // Any release outside the two targets is taken (true) in every state but playing. While
    // playing this returns false without passing the release to the base class.
    return m_nPresentationState != STATE_PLAYING;
}
