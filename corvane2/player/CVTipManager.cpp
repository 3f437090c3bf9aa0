// The game's tips: suppressed while the player has them off, shown in the
// game's tip screens.
#include "corvane2/player/CVTipManager.h"

#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/HelpTipMode.h"
#include "corvane2/player/TipData.h"
#include "corvane2/player/TipMode.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"

#include <cstring>
#include <memory>

CVTipManager::CVTipManager() {}

CVTipManager::~CVTipManager() {}

void CVTipManager::showTip(const char* pszName, void* pArg)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszName);
    std::unique_ptr<TipData> pTipData(static_cast<TipData*>(pArg));
    // Only the bonus game's tip, in exactly this spelling, shows with tips
    // off. Without a current player tips are on.
    if (g_pProfile && !g_pProfile->m_bTipsEnabled && std::strcmp(pszName, "BonusGame") != 0)
        return;
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    if (std::strncmp(pszName, "HELP", 4) == 0) {
        ORN_ASSERT(pTipData);
        // The help tip's text is the string-table text of its own name.
        pApp->pushMode(new HelpTipMode(pApp->getString(pszName), pTipData.release()));
        return;
    }
    const Orn::String sKey = Orn::String("TIP_") + pszName;
    pApp->pushMode(new TipMode(pApp->getString(sKey.getBuffer()), pTipData.release()));
}
