// Double-click time and pointer position over SDL.
#include "platform/windows/InputServices.h"

#include "orn2/CallTrace.h"

#include <SDL.h>

int InputServices::getDoubleClickTime() { return 500; }

void InputServices::getCursorPos(int* pnX, int* pnY)
{
    ORN_TRACE();
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    if (pnX)
        *pnX = x;
    if (pnY)
        *pnY = y;
}
