// The automaton's ending: the automaton opens and moves, glitters, prints
// its paper, and the paper is picked up.
#include "corvane2/chrome/CVPMCAutomaton.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <initializer_list>

namespace {

// Played by each counted click, on the automaton and on the paper alike.
const char* const kPickup = "sfx_puzzle_pickup_paper";

} // namespace

CVPMCAutomaton::CVPMCAutomaton(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVPMCAutomaton::~CVPMCAutomaton() {}

void CVPMCAutomaton::startEndPresentation()
{
    ORN_TRACE();
    // Only the playing state starts the ending, so a second call cannot add the automaton's
    // pictures twice.
    if (m_nPresentationState != STATE_PLAYING)
        return;
    playSound("sfx_printer_paper");
    m_pPuzzle->removeForegrounds();
    addEndingSprite("c08_s01_automaton_overlay", OVERLAY_Z);
    addEndingSprite("c08_s01_automaton_door_open", DOOR_Z);
    addEndingSprite("c08_s01_automaton_jaw_open", JAW_Z);
    addEndingSprite("c08_s01_automaton_eye_light", EYE_Z);
    // The animation is kept so that clicks and the glitter can test it; its end comes back as
    // CB_ANIMATION_DONE through onCallback.
    m_pAutomaton = addEndingAnimation("c08_s01_automaton.anim", AUTOMATON_Z, true, CB_ANIMATION_DONE);
    m_nPresentationState = STATE_AUTOMATON;
}

void CVPMCAutomaton::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // Any other id goes on to the chrome unchanged.
    if (nId != CB_ANIMATION_DONE) {
        CVPuzzleModeCustomizer::onCallback(nId, pData);
        return;
    }
    // Without the animation there is no centre to glitter around, so nothing is added.
    if (!m_pAutomaton)
        return;
    const Point centre = m_pAutomaton->getPhysicalBounds().getCenter();
    // A 5 by 5 grid of 25 emitters, 20 apart: i and j run 0 to 4, giving offsets -40, -20, 0, 20
    // and 40 from the centre. They join the chrome's list, so they are dropped later with it.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            m_lEmitters.append(makeEmitter("cv2highlight.emitter",
                centre + Point(static_cast<float>(i * 20 - 40), static_cast<float>(j * 20 - 40)), HIGHLIGHT_Z));
}

void CVPMCAutomaton::update(float dt)
{
    ORN_TRACE();
    // A copy, as the chrome walks it.
    Orn::List<Orn::SmartPtr<ParticleEmitter>> lEmitters = m_lEmitters;
    // The chrome's update below walks the same emitters again.
    for (Orn::SmartPtr<ParticleEmitter>& pEmitter : lEmitters)
        pEmitter->update(dt);
    CVPuzzleModeCustomizer::update(dt);
}

Orn::SmartPtr<Sprite> CVPMCAutomaton::getClickTarget() const
{
    // The automaton waits for a click only once its animation has stopped playing.
    if (m_nPresentationState == STATE_AUTOMATON && m_pAutomaton && !m_pAutomaton->isPlaying())
        return m_pAutomaton;
    if (m_nPresentationState == STATE_PAPER)
        return m_pPaper;
    return Orn::SmartPtr<Sprite>();
}

bool CVPMCAutomaton::onMouseUp(int, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    // Only an opaque pixel of the stopped automaton counts; the paper takes over as the target.
    if (m_nPresentationState == STATE_AUTOMATON && m_pAutomaton && !m_pAutomaton->isPlaying()
        && m_pAutomaton->hitTestPixel(p, 0)) {
        playSound(kPickup);
        m_pPaper = addEndingSprite("c08_s01_automaton_paper", PAPER_Z);
        m_nPresentationState = STATE_PAPER;
        // The automaton's 25 sparkles stop before the paper's own are added.
        dropParticles(m_lEmitters);
        Orn::List<Point> lOffsets;
        // Nine offsets, x 200, 0 and -200 by y 150, 0 and -120, placed around the paper.
        for (float fx : { 200.0f, 0.0f, -200.0f })
            for (float fy : { 150.0f, 0.0f, -120.0f })
                lOffsets.append(Point(fx, fy));
        addHighlightEmitters(m_pPaper, lOffsets);
        return true;
    }
    if (m_nPresentationState == STATE_PAPER && m_pPaper && m_pPaper->hitTestPixel(p, 0)) {
        playSound(kPickup);
        // The paper's sparkles stop with the presentation, and no click target is left in
        // STATE_OVER.
        endPresentation();
        m_nPresentationState = STATE_OVER;
        dropParticles(m_lEmitters);
        return true;
    }
    // Once the ending has begun, every release is taken even when it misses; while playing, it
    // goes on to the puzzle.
    return m_nPresentationState != STATE_PLAYING;
}
