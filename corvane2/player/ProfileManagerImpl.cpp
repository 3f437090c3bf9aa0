// The game's profile store pointer.
#include "corvane2/player/ProfileManagerImpl.h"

CorvaneProfileManager* g_pPM = nullptr;
