// What the game's pop-ups and talk screens share: a picture centred on a
// point, the shared OK and Cancel picture buttons, placing a sprite centred
// on a point, the late fade-in of a pop-up's buttons, and the cut-scenes'
// skip button.
#pragma once

#include "orn2/SmartPtr.h"

class CustomButton;
class GameMode;
class Point;
class Sprite;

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

// A pop-up's button after its opening bounce: see-through at first, then,
// after half a second, its alpha fades from 0 to 1 over a quarter second.
void fadeInAfterOpening(Sprite& button);

// The cut-scenes' skip button ("cs_btn_skip_normal", "_pressed", "_high",
// the normal picture again when disabled), added to the screen as a
// control at the z-order, its picture ending 5 pixels left of the right
// screen edge (x 800) and starting 5 pixels below the top.
Orn::SmartPtr<CustomButton> addSkipButton(GameMode& screen, int nCallbackId, int nZOrder);
