// The customiser of the wallpaper tiles puzzle: its ending turns the tiles
// over the finished wall.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"

// Chosen by the customiser word "wallpaper", on any puzzle. When the end
// presentation starts (after a solve or a skip alike) the wall
// ("c13_s02_wallpaper_bg", z-order 210) goes under the puzzle's own
// sprites, the tiles animation ("c13_s02_tiles.anim", z-order 1504) starts
// over them, both at the puzzle's offset, and the presentation ends at
// once: the tiles turn during the puzzle's win delay. No end click picture
// is shown. Main thread only.
class CVPMCWallpaper : public CVPuzzleModeCustomizer {
public:
    enum { WALL_Z = 210, TILES_Z = 1504 };

    CVPMCWallpaper(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCWallpaper() override;

    void startEndPresentation() override;
};
