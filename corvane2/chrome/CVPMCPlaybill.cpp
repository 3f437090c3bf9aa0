// The playbill's ending: the completed playbill over the jigsaw, picked up
// by a click.
#include "corvane2/chrome/CVPMCPlaybill.h"

#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "orn2/CallTrace.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Sprite.h"

#include <initializer_list>

CVPMCPlaybill::CVPMCPlaybill(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVPMCPlaybill::~CVPMCPlaybill() {}

void CVPMCPlaybill::startEndPresentation()
{
    ORN_TRACE();
    // Only the playing state starts the ending; a repeated call does nothing.
    if (m_nPresentationState != STATE_PLAYING)
        return;
    // Added at the puzzle's own offset, above the jigsaw, before the pieces go, so the playbill is
    // on screen as they are removed.
    m_pPlaybill = addEndingSprite("c16_s1_playbill_complete", PLAYBILL_Z);
    // dynamic_cast gives null for any other kind of puzzle: the playbill still shows, but the
    // pieces stay under it.
    if (PuzzleJigsaw* pJigsaw = dynamic_cast<PuzzleJigsaw*>(m_pPuzzle))
        pJigsaw->removeAllPieces();
    else
        logPrintf("P: puzzle '%s' is no jigsaw; the playbill leaves its pieces\n", m_pPuzzle->getName().getBuffer());
    Orn::List<Point> lOffsets;
    // A 3×3 grid of offsets: x -100, 0, 100 by y -120, 0, 150. That is 9 points × 5 emitters, 45
    // sparkles.
    for (float fx : { 100.0f, 0.0f, -100.0f })
        for (float fy : { 150.0f, 0.0f, -120.0f })
            lOffsets.append(Point(fx, fy));
    addHighlightEmitters(m_pPlaybill, lOffsets);
    m_nPresentationState = STATE_PLAYBILL;
}

Orn::SmartPtr<Sprite> CVPMCPlaybill::getClickTarget() const
{
    // Null in every state but STATE_PLAYBILL, including after the pick-up.
    return m_nPresentationState == STATE_PLAYBILL ? m_pPlaybill : Orn::SmartPtr<Sprite>();
}

bool CVPMCPlaybill::onMouseUp(int, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    if (m_nPresentationState == STATE_PLAYBILL && m_pPlaybill && m_pPlaybill->hitTestPixel(p, 0)) {
        playSound("sfx_puzzle_pickup_paper");
        endPresentation();
        m_nPresentationState = STATE_OVER;
        clearHighlightEmitters();
        return true;
    }
    // During the ending every release is taken; while playing, false is returned without calling
    // the base class.
    return m_nPresentationState != STATE_PLAYING;
}
