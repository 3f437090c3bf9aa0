// The wallpaper's ending: the wall and the turning tiles.
#include "corvane2/chrome/CVPMCWallpaper.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/AnimSprite.h"

CVPMCWallpaper::CVPMCWallpaper(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVPMCWallpaper::~CVPMCWallpaper() {}

void CVPMCWallpaper::startEndPresentation()
{
    ORN_TRACE();
    // Both pictures sit at the puzzle's offset. The animation is added with no end report, so
    // nothing hears when the tiles stop. There is no state guard: each call adds another pair.
    addEndingSprite("c13_s02_wallpaper_bg", WALL_Z);
    addEndingAnimation("c13_s02_tiles.anim", TILES_Z, false, 0);
    endPresentation();
}
