// The cash register's key boxes: where the puzzle takes a key's press and
// where the tool that writes the demo data draws that key, so the two
// always agree.
#pragma once

// Keys 1 to 9 in number order, relative to the register's corner (its
// picture's place): left, top, right, bottom. Keys 1 to 5 are the front
// row, 6 to 9 the back row.
inline const int g_anRegisterKeyRects[9][4] = {
    { 115, 245, 150, 272 },
    { 160, 245, 195, 272 },
    { 205, 245, 240, 272 },
    { 250, 245, 285, 272 },
    { 295, 245, 330, 272 },
    { 140, 274, 175, 306 },
    { 185, 274, 220, 306 },
    { 230, 274, 265, 306 },
    { 275, 274, 310, 306 },
};
// The reset key, beside the back row.
inline const int g_anRegisterResetRect[4] = { 323, 279, 359, 301 };
