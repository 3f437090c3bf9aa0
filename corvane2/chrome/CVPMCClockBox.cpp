// The clock box's ending: the box opens, the note glitters, the note is
// picked up and shown close up, and that close-up is picked up.
#include "corvane2/chrome/CVPMCClockBox.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <initializer_list>

namespace {

// Played by each counted click, on the note and on its close-up.
const char* const kPickup = "sfx_puzzle_pickup_paper";

} // namespace

CVPMCClockBox::CVPMCClockBox(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVPMCClockBox::~CVPMCClockBox() {}

void CVPMCClockBox::startEndPresentation()
{
    ORN_TRACE();
    // Only the playing state starts the ending, so a second call cannot add the box twice.
    if (m_nPresentationState != STATE_PLAYING)
        return;
    // While opening, getClickTarget returns null and onMouseUp matches no state, so clicks pass on
    // to the puzzle.
    m_nPresentationState = STATE_OPENING;
    m_pPuzzle->removeBackgrounds();
    m_pPuzzle->removeForegrounds();
    addEndingSprite("c08_s03_clockbox_bg", BOX_Z);
    addEndingSprite("c08_s03_clockbox_solved", SOLVED_Z);
    // The note is kept for hit tests and its sparkles; the animation is not kept, and only its end
    // callback matters.
    m_pNote = addEndingSprite("c08_s03_clockbox_note_p", NOTE_Z);
    addEndingAnimation("c08_s03_clockbox.anim", ANIMATION_Z, true, CB_ANIMATION_DONE);
    playSound("sfx_box_door_open");
}

void CVPMCClockBox::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId != CB_ANIMATION_DONE) {
        CVPuzzleModeCustomizer::onCallback(nId, pData);
        return;
    }
    // The state moves on even without a note, but then no click can hit, since onMouseUp checks
    // m_pNote.
    m_nPresentationState = STATE_NOTE;
    if (!m_pNote)
        return;
    const Point centre = m_pNote->getPhysicalBounds().getCenter();
    // Five emitters in a row through the note's centre: k from 0 to 4 gives x offsets -20, -10, 0,
    // 10 and 20.
    for (int k = 0; k < 5; ++k)
        m_lNoteEmitters.append(
            makeEmitter("cv2highlight.emitter", centre + Point(static_cast<float>(k * 10 - 20), 0.0f), HIGHLIGHT_Z));
}

void CVPMCClockBox::update(float dt)
{
    ORN_TRACE();
    // The note's emitters are in their own list, which the chrome does not walk, so they are
    // advanced once here.
    CVPuzzleModeCustomizer::update(dt);
    for (Orn::SmartPtr<ParticleEmitter>& pEmitter : m_lNoteEmitters)
        pEmitter->update(dt);
}

Orn::SmartPtr<Sprite> CVPMCClockBox::getClickTarget() const
{
    if (m_nPresentationState == STATE_NOTE)
        return m_pNote;
    if (m_nPresentationState == STATE_POPUP)
        return m_pPopup;
    return Orn::SmartPtr<Sprite>();
}

bool CVPMCClockBox::onMouseUp(int, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    if (m_nPresentationState == STATE_NOTE && m_pNote && m_pNote->hitTestPixel(p, 0)) {
        playSound(kPickup);
        // The note leaves the puzzle and its pointer is dropped, so it cannot be hit again.
        m_pPuzzle->removeSprite(m_pNote);
        m_pNote.release();
        m_pPopup = addEndingSprite("c08_s03_clockbox_note_popup", POPUP_Z);
        dropParticles(m_lNoteEmitters);
        Orn::List<Point> lOffsets;
        // Nine offsets at -200, 0 and 200 on each axis around the close-up.
        for (float fx : { -200.0f, 0.0f, 200.0f })
            for (float fy : { -200.0f, 0.0f, 200.0f })
                lOffsets.append(Point(fx, fy));
        addHighlightEmitters(m_pPopup, lOffsets);
        m_nPresentationState = STATE_POPUP;
        return true;
    }
    if (m_nPresentationState == STATE_POPUP && m_pPopup && m_pPopup->hitTestPixel(p, 0)) {
        playSound(kPickup);
        endPresentation();
        // The close-up stays on the screen until the puzzle closes; only
        // its sparkles stop.
        m_pPopup.release();
        // These are the close-up's sparkles, added by addHighlightEmitters.
        dropParticles(m_lEmitters);
        m_nPresentationState = STATE_FINISHED;
        return true;
    }
    // Misses and releases outside the note and close-up states go on to the puzzle.
    return false;
}
