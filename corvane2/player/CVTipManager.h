// The game's tip manager: the framework's record of the tips a player has
// seen, showing each tip in the game's own tip screens and keeping quiet
// while the player has switched tips off.
#pragma once

#include "hoframework/scenes/profiles/TipManager.h"

// Lives in the player's profile (CorvaneProfile::m_pTipManager), which
// stores it with itself. Screens ask for a tip through tryShowTip with the
// tip's name and its placement (a TipData, or null): when tryShowTip answers
// false the data stays the caller's; otherwise showTip has taken it. Main
// thread only.
class CVTipManager : public TipManager {
public:
    CVTipManager();
    ~CVTipManager() override;

    // Nothing when the current player (g_pProfile) has tips off, unless the
    // name is exactly "BonusGame". A name starting with "HELP" is a help
    // tip: it needs placement data ("Assertion failed : pTipData") and shows
    // the string-table text of the name itself in the help screen with
    // arrows (HelpTipMode). Any other name shows the
    // text of "TIP_" + name. The tip screen is pushed on the mode stack and
    // owns the data from then on; when nothing is shown the data is deleted
    // here.
    void showTip(const char* pszName, void* pTipData) override;
};
