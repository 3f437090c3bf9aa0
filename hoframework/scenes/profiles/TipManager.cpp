// The tips a player has seen, the tip dialog and their record.
#include "hoframework/scenes/profiles/TipManager.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/ui/dialogs/DlgMessage.h"

namespace {

// The version byte of the record.
const unsigned char kVersion = 1;

} // namespace

TipManager::TipManager() {}

TipManager::~TipManager() {}

bool TipManager::wasShown(const char* pszKey)
{
    ORN_TRACE();
    return m_lShown.contains(Orn::String(pszKey).toLower());
}

void TipManager::setShown(const char* pszKey, bool bShown)
{
    ORN_TRACE();
    const Orn::String sKey = Orn::String(pszKey).toLower();
    const int nIndex = m_lShown.indexOf(sKey);
    if (bShown && nIndex < 0)
        m_lShown.append(sKey);
    else if (!bShown && nIndex >= 0)
        m_lShown.removeAt(nIndex);
}

void TipManager::clearShown()
{
    ORN_TRACE();
    m_lShown.clear();
}

bool TipManager::tryShowTip(bool bEnabled, const char* pszKey, void* pArg)
{
    ORN_TRACE();
    if (!bEnabled || wasShown(pszKey))
        return false;
    m_lShown.append(Orn::String(pszKey).toLower());
    showTip(pszKey, pArg);
    return true;
}

void TipManager::showTip(const char* pszKey, void* /*pArg*/)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    const char* pszText = pApp->hasString(pszKey) ? pApp->getString(pszKey) : pszKey;
    // With no listener the result goes nowhere, but it must be offered
    // (not -1) for Return to close the dialog as its button does.
    pApp->pushMode(new DlgMessage(nullptr, pszText, 0));
}

void TipManager::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeByte(kVersion);
    os.writeByte(static_cast<unsigned char>(0));
    m_lShown.persistTo(os);
}

void TipManager::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    unsigned char nIgnored;
    os.readByte(nIgnored);
    os.readByte(nIgnored);
    Orn::List<Orn::String> lShown;
    lShown.persistFrom(os);
    m_lShown = lShown;
}
