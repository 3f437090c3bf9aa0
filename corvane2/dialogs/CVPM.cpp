// The main menu's player handling with the game's dialogs.
#include "corvane2/dialogs/CVPM.h"

#include "corvane2/dialogs/CVCreateProfileDialog.h"
#include "corvane2/dialogs/CVSelectProfileDialog.h"

#include "orn2/CallTrace.h"

CVPM::CVPM(ProfileManager* pManager) : MainMenuProfileManager(pManager) { ORN_TRACE(); }

CVPM::~CVPM() {}

CreateProfileDialog* CVPM::createCreateProfileDialog()
{
    ORN_TRACE();
    // m_pManager is the store given at construction, passed on without being owned.
    return new CVCreateProfileDialog(m_pManager, nullptr);
}

SelectProfileDialog* CVPM::createSelectProfileDialog()
{
    ORN_TRACE();
    // CVSelectProfileDialog turns 0 into false, so the names keep the store's order.
    return new CVSelectProfileDialog(m_pManager, 0);
}
