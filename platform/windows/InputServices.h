// The Linux answers to the Windows input queries the SDL platform makes: the
// double-click time and the pointer position.
#pragma once

class InputServices {
public:
    // The desktop gives SDL programs no double-click setting: 500 ms, the
    // usual default.
    static int getDoubleClickTime();
    // The pointer in the window's pixels, as SDL last saw it (SDL 1.2 has no
    // view of the pointer outside its window).
    static void getCursorPos(int* pnX, int* pnY);
};
