// The demo case's way in as the program tests find it on the screen: the
// shelf with the case's book, the case page with its start and continue
// buttons, the main menu clear of that page, and the city map with the
// places of the case on it.
#pragma once

#include "GameHarness.h"

// The shelf's green wallpaper left of the bookcase, and the map's paper at
// its full brightness: the fade onto the shelf (which has the input while
// it runs) is over.
inline bool shelfShows(const WindowReadBack& p)
{
    return near(p.at(20, 300), 38, 58, 48, 14) && near(p.at(640, 80), 236, 222, 188, 4);
}
// The demo case's book in its normal face (blue leather), clickable.
inline bool bookOpen(const WindowReadBack& p) { return shelfShows(p) && near(p.at(132, 230), 40, 70, 120, 18); }

// The open case page's leather, left of its left page (the bookcase's wood
// below it is browner).
inline bool casePageShows(const WindowReadBack& p) { return near(p.at(68, 300), 112, 36, 30, 12); }
// The start button (green) or the continue button (blue) on the right page,
// once the page's contents have faded in (and without the pointer over it).
inline bool startShows(const WindowReadBack& p) { return casePageShows(p) && near(p.at(530, 345), 50, 95, 60, 30); }
inline bool continueShows(const WindowReadBack& p) { return casePageShows(p) && near(p.at(530, 345), 45, 80, 125, 30); }
// The main menu, clear of any page.
inline bool mainMenuClearShows(const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !casePageShows(p); }

// The city map: its park north of the river, the sky over the map blue.
inline bool mapShows(const WindowReadBack& p)
{
    return near(p.at(330, 170), 150, 180, 110, 12) && near(p.at(760, 60), 130, 176, 217, 30);
}
// The places of the demo case on the map: a click on the building (the
// pin's ring round it) goes there.
constexpr int kLanternX = 250, kLanternY = 255;
constexpr int kGalleryX = 560, kGalleryY = 205;
constexpr int kMuseumX = 420, kMuseumY = 475;
constexpr int kDockX = 700, kDockY = 455;
