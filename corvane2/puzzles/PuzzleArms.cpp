// The statue arms: the script word, the statue's pictures, an arm's swing,
// the solved test with the tail and box that show it, and the remarks.
#include "corvane2/puzzles/PuzzleArms.h"

#include "corvane2/talk/SpeechPopup.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"

namespace {

const char* const kTwistSound = "sfx_puzzle_twist";
const char* const kOpenSound = "sfx_display_open";

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleArms> PuzzleArms::s_aWords[] = {
    { "background", 4, &PuzzleArms::wordBackground },
};

PuzzleArms::PuzzleArms(const char* pszName, const Orn::List<Orn::String>& lArgs) : PuzzleMode(pszName, lArgs)
{
    ORN_TRACE();
}

PuzzleArms::~PuzzleArms() {}

// Example: arm 6 at position 2 gives "c03_s01_arms_r3_3". POSITION_COUNT (4) also serves as the
// number of arms on each side.
Orn::String PuzzleArms::getArmImageName(int nArm, int nPosition)
{
    return Orn::String::format(nArm < POSITION_COUNT ? "c03_s01_arms_l%d_%d" : "c03_s01_arms_r%d_%d",
        nArm % POSITION_COUNT + 1, nPosition + 1);
}

// --- Script ---

bool PuzzleArms::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // This puzzle's Background is tried first and so replaces the common one; other lines go to
    // the base.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

// Replaces the common Background: the statue's point is where the picture
// stands, not an offset added to it.
void PuzzleArms::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    // The point is stored in m_offset, so every statue sprite that onEnter adds later stands at
    // it. Without this line, those sprites use whatever m_offset already holds.
    m_offset = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    m_pBackground = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, BACKGROUND_Z)));
}

// --- Life cycle ---

void PuzzleArms::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // The script is read first, so m_offset holds the statue's point before any statue sprite is
    // made.
    readPuzzleScript();
    addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s01_arms_front_overlay", m_offset, OVERLAY_Z)));
    // Each arm starts at position 0 moving up. The z-order puts arms 0 and 4 highest (6) and arms
    // 3 and 7 lowest (3).
    for (int i = 0; i < ARM_COUNT; ++i) {
        Orn::String sImage = getArmImageName(i, 0);
        m_lArms.append(
            addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, ARM_TOP_Z - i % POSITION_COUNT))));
        m_lPositions.append(0);
        m_lDirections.append(true);
    }
    m_pTail = addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s01_arms_tail_down", m_offset, TAIL_Z)));
    m_pDrawer = addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s01_drawer", m_offset, DRAWER_Z)));
}

// --- Play ---

void PuzzleArms::twistArm(int nArm)
{
    ORN_TRACE();
    int nPosition = m_lPositions[nArm];
    // The direction turns at either end before the step, so positions run 0, 1, 2, 3, 2, 1, 0, 1
    // and stay within 0 to 3. Example: position 3 moving up turns and steps to 2.
    if (m_lDirections[nArm] && nPosition == POSITION_COUNT - 1)
        m_lDirections[nArm] = false;
    else if (!m_lDirections[nArm] && nPosition == 0)
        m_lDirections[nArm] = true;
    nPosition += m_lDirections[nArm] ? 1 : -1;
    m_lPositions[nArm] = nPosition;
    m_lArms[nArm]->setImageByName(getArmImageName(nArm, nPosition).getBuffer());
}

bool PuzzleArms::isSolved() const
{
    // Example: arm 5 must stand at position 1 and arm 7 at position 3.
    for (int i = 0; i < m_lPositions.size(); ++i)
        if (m_lPositions[i] != i % POSITION_COUNT)
            return false;
    // Before the statue is built there is nothing to solve.
    return m_lPositions.size() == ARM_COUNT;
}

bool PuzzleArms::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // Once solved, every release is consumed without effect, so the box sprite and CB_SOLVED come
    // only once.
    if (PuzzleMode::onMouseUp(nButton, x, y) || isFinished() || isSolved())
        return true;
    Point p(static_cast<float>(x), static_cast<float>(y));
    // A hit on an arm ends the release before the tail or the drawer is tested.
    for (int i = 0; i < m_lArms.size(); ++i) {
        if (!m_lArms[i]->hitTestPixel(p, 0))
            continue;
        playSound(kTwistSound, false, -1);
        twistArm(i);
        if (isSolved()) {
            playSound(kOpenSound, false, -1);
            m_pTail->setImageByName("c03_s01_arms_tail_up");
            addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s01_arms_box_open", m_offset, BOX_Z)));
            onCallback(CB_SOLVED, nullptr);
        }
        return true;
    }
    // The null tests cover a release before onEnter has built the statue. The tail is tested
    // before the drawer.
    if (m_pTail && m_pTail->hitTestPixel(p, 0))
        showRemark("c03s01_kalitaildn");
    else if (m_pDrawer && m_pDrawer->hitTestPixel(p, 0))
        showRemark("c03s01_drawer");
    return true;
}

void PuzzleArms::showRemark(const char* pszKey)
{
    ORN_TRACE();
    // The cast picks the SpeechPopup constructor that takes a const char* for the null second
    // argument.
    GameApp::get()->pushMode(new SpeechPopup(getString(pszKey), static_cast<const char*>(nullptr)));
}
