// The game's profile store pointer.
#include "corvane2/shell/ProfileManagerImpl.h"

CorvaneProfileManager* g_pPM = nullptr;
