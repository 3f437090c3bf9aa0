// The fireplace's ending: the pieces sorted by their pictures' names into
// copper, left half and right half, and their effects.
#include "corvane2/chrome/CVPMCFireplace.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"
#include "orn2/List.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"

#include <cstring>

namespace {

// Matched as a prefix, so any picture whose name begins with this is copper.
const char* const kCopper = "c13_s01_fireplace_copper";
// The gold bar belongs to neither list; its x position picks its half.
const char* const kGoldBar = "c13_s01_fireplace_gold_h";
// Names compared whole, as are the right half's.
const char* const kLeftHalf[] = { "c13_s01_fireplace_left_overlay", "c13_s01_fireplace_left",
    "c13_s01_fireplace_gold1_solved", "c13_s01_fireplace_gold4_solved", "c13_s01_fireplace_gold_v_large" };
const char* const kRightHalf[] = { "c13_s01_fireplace_right", "c13_s01_fireplace_gold2_solved",
    "c13_s01_fireplace_gold3_solved", "c13_s01_fireplace_right_overlay", "c13_s01_fireplace_right_overlay_2",
    "c13_s01_fireplace_gold_v" };
// The opening the halves slide into, before the offset.
const int OPENING_RIGHT = 535;
const int OPENING_BOTTOM = 533;

// True when the name equals any of the listed names exactly.
template <size_t N> bool isOneOf(const Orn::String& sName, const char* const (&apszNames)[N])
{
    for (const char* pszName : apszNames) {
        if (sName == pszName)
            return true;
    }
    return false;
}

} // namespace

CVPMCFireplace::CVPMCFireplace(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVPMCFireplace::~CVPMCFireplace() {}

CVPMCFireplace::Role CVPMCFireplace::roleOf(Orn::SmartPtr<Sprite> pSprite)
{
    // A sprite without a picture has no name to sort by and is left alone.
    if (!pSprite || !pSprite->getImage())
        return ROLE_NONE;
    const Orn::String sName = pSprite->getImage()->getName();
    // strncmp over the prefix's length only, so a longer name that starts with it still counts.
    if (std::strncmp(sName.getBuffer(), kCopper, std::strlen(kCopper)) == 0)
        return ROLE_COPPER;
    // Copper is tested first; a gold bar left of SPLIT_X goes left, and any other gold bar falls
    // to the right below.
    if (isOneOf(sName, kLeftHalf) || (sName == kGoldBar && pSprite->getPosition().x < SPLIT_X))
        return ROLE_LEFT;
    if (isOneOf(sName, kRightHalf) || sName == kGoldBar)
        return ROLE_RIGHT;
    return ROLE_NONE;
}

void CVPMCFireplace::startEndPresentation()
{
    ORN_TRACE();
    // A copy: the effects added below must not change what is walked.
    Orn::List<Orn::SmartPtr<Sprite>> lSprites = m_pPuzzle->getSprites();
    // The opening's rectangle moved by the puzzle's offset, truncated to whole pixels: an offset
    // of (100, 50) moves it 100 right and 50 down.
    Rect clip(0, 0, OPENING_RIGHT, OPENING_BOTTOM, true);
    const Point offset = m_pPuzzle->getOffset();
    clip.translate(static_cast<int>(offset.x), static_cast<int>(offset.y));
    playSound("sfx_slidegrate");
    for (Orn::SmartPtr<Sprite>& pSprite : lSprites) {
        switch (roleOf(pSprite)) {
        case ROLE_COPPER: {
            SCQueue* pQueue = new SCQueue();
            // Copper fades from full to COPPER_ALPHA over COPPER_SECONDS, and is then removed from
            // the screen.
            pQueue->add(new SCLinearFade(1.0f, COPPER_ALPHA, COPPER_SECONDS, true));
            pQueue->add(new SCRemove());
            pSprite->addController(pQueue);
            break;
        }
        case ROLE_LEFT:
            // The halves part in opposite directions by the same SLIDE distance.
            slide(pSprite, -SLIDE, clip);
            break;
        case ROLE_RIGHT:
            slide(pSprite, SLIDE, clip);
            break;
        case ROLE_NONE:
            break;
        }
    }
    // The presentation ends at once; the fades and slides go on under their own controllers.
    endPresentation();
}

void CVPMCFireplace::slide(Orn::SmartPtr<Sprite> pSprite, float dx, const Rect& clip)
{
    ORN_TRACE();
    SCQueue* pQueue = new SCQueue();
    // Each slide waits SLIDE_DELAY, then moves dx sideways over SLIDE_SECONDS.
    pQueue->add(new SCDelay(SLIDE_DELAY));
    pQueue->add(new SCLinearPath(Point(dx, 0.0f), SLIDE_SECONDS, SCLinearPath::ByDuration));
    pSprite->addController(pQueue);
    // The clip is set at once, so each part vanishes as it slides past the opening's edge.
    pSprite->setClipRect(clip);
}
