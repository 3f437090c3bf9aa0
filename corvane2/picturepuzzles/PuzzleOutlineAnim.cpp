// The outline puzzle with a solved animation: the ending that replaces the
// immediate solve, and the presses it swallows meanwhile.
#include "corvane2/picturepuzzles/PuzzleOutlineAnim.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"

namespace {

const char* const kSolvedSound = "sfx_puzzle_correct_match";
const char* const kSolvedAnimation = "c06_outline_solved.anim";
// The pause between the last stroke and the animation.
const float kSolvedDelaySeconds = 1.0f;

} // namespace

PuzzleOutlineAnim::PuzzleOutlineAnim(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleOutline(pszName, lArgs),
      m_bAnimPlaying(false)
{
    ORN_TRACE();
}

PuzzleOutlineAnim::~PuzzleOutlineAnim() { m_pSolvedAnim.release(); }

Orn::SmartPtr<AnimSprite> PuzzleOutlineAnim::getSolvedAnim() const { return m_pSolvedAnim; }

void PuzzleOutlineAnim::onOutlineComplete()
{
    ORN_TRACE();
    playSound(kSolvedSound, false, -1);
    Orn::SmartPtr<Animation> pAnimation = GameApp::get()->getAnimation(kSolvedAnimation);
    m_pSolvedAnim = new AnimSprite(pAnimation, m_offset, SOLVED_ANIM_Z_ORDER);
    // Played once whatever its sequence says: a looping one would never
    // reach the solve behind it.
    m_pSolvedAnim->play(m_pSolvedAnim->getSequenceName().getBuffer(), 0.0f, 0);
    addSprite(m_pSolvedAnim);
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(kSolvedDelaySeconds));
    pQueue->add(new SCPlayAnimation(false, false));
    pQueue->add(new SCCallback(this, CB_SOLVED, nullptr));
    m_pSolvedAnim->addController(pQueue);
    m_bAnimPlaying = true;
    // Tracing input is ignored from here on, as after any last outline.
    m_nSolvedState = 1;
}

bool PuzzleOutlineAnim::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (m_bAnimPlaying)
        return true;
    return PuzzleOutline::onMouseDown(nButton, x, y);
}
