// What the game's pop-ups share: a picture centred on a point, the shared OK
// and Cancel picture buttons, and placing a sprite centred on a point.
#pragma once

#include "orn2/SmartPtr.h"

class CustomButton;
class GameMode;
class Point;
class Sprite;

// Image::alignHotSpot flags of a picture centred on its position:
// horizontal centre (0x4) and vertical middle (0x20).
enum { HOT_SPOT_CENTRED = 0x24 };

// The picture of that name (through the application's image cache, whose
// image gets the centred hot spot) as a sprite at (x, y) with the z-order,
// added to the screen.
Orn::SmartPtr<Sprite> addCentredPicture(GameMode& screen, const char* pszImage, int x, int y, int nZOrder);

// The game's OK button: "cpd_btn_ok_normal", "cpd_btn_ok_pressed",
// "cpd_btn_ok_high", and the normal picture again for the disabled face.
Orn::SmartPtr<CustomButton> makeOkButton(int nCallbackId);
// The same with the "cpd_btn_cancel_" pictures.
Orn::SmartPtr<CustomButton> makeCancelButton(int nCallbackId);

// Moves the sprite so that its centre lies on the point: to the point less
// half its width and height (integer halves), through Sprite::setPosition.
void placeCentredOn(Sprite& sprite, const Point& centre);
