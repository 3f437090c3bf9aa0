// The engine's key names carry SDL's own key symbols and modifier bits, so
// that what the platform passes on unchanged means what the names say.
// Checked when this file compiles.
#include "tessel/core/events/KeyCodes.h"

#include <SDL.h>

namespace {

constexpr bool same(int nEngine, int nSDL) { return nEngine == nSDL; }

static_assert(same(KeyBackspace, SDLK_BACKSPACE) && same(KeyTab, SDLK_TAB) && same(KeyReturn, SDLK_RETURN), "keys");
static_assert(same(KeyEscape, SDLK_ESCAPE) && same(KeyDelete, SDLK_DELETE), "keys");
static_assert(same(KeyUp, SDLK_UP) && same(KeyDown, SDLK_DOWN), "keys");
static_assert(same(KeyRight, SDLK_RIGHT) && same(KeyLeft, SDLK_LEFT), "keys");
static_assert(same(KeyHome, SDLK_HOME) && same(KeyEnd, SDLK_END), "keys");
static_assert(same(KeyModLeftShift, KMOD_LSHIFT) && same(KeyModRightShift, KMOD_RSHIFT), "modifiers");
static_assert(same(KeyModLeftCtrl, KMOD_LCTRL) && same(KeyModRightCtrl, KMOD_RCTRL), "modifiers");
static_assert(same(KeyModLeftAlt, KMOD_LALT) && same(KeyModRightAlt, KMOD_RALT), "modifiers");
static_assert(same(KeyModNumLock, KMOD_NUM) && same(KeyModCapsLock, KMOD_CAPS), "modifiers");
static_assert(same(KeyModMode, KMOD_MODE) && same(KeyModReserved, KMOD_RESERVED), "modifiers");

} // namespace
