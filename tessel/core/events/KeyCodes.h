// The key symbols and modifier bits that reach input handlers: the platform
// passes its SDL 1.2 key symbol and modifier word unchanged, so these are
// SDL's values, named here so that code above the back end needs no SDL.
#pragma once

// Key symbols of IInputHandler::onKeyDown and onKeyUp.
enum {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyEscape = 27,
    KeyDelete = 127,
    KeyUp = 273,
    KeyDown = 274,
    KeyRight = 275,
    KeyLeft = 276,
    KeyHome = 278,
    KeyEnd = 279,
    KeyF12 = 293
};

// Modifier bits of the same calls.
enum {
    KeyModLeftShift = 0x1,
    KeyModRightShift = 0x2,
    KeyModLeftCtrl = 0x40,
    KeyModRightCtrl = 0x80,
    KeyModLeftAlt = 0x100,
    KeyModRightAlt = 0x200,
    KeyModNumLock = 0x1000,
    KeyModCapsLock = 0x2000,
    KeyModMode = 0x4000,
    KeyModReserved = 0x8000,
    // Lock and mode states: a key pressed with only these is unmodified.
    KeyModLocks = KeyModNumLock | KeyModCapsLock | KeyModMode | KeyModReserved
};
