// The scene's registry of actions: names to the actions the scene script
// defines, and the look-ups the script reader and the command queue use.
#include "hoframework/scenes/HiddenObjectCore.h"

#include "hoframework/scenes/HOAction.h"
#include "hoframework/scenes/HOGroup.h"
#include "hoframework/scenes/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

// Names are case-insensitive through the lowered key, and a name may hold several actions. Each
// new action goes both into m_lActions and at the end of its name's list, so getAction tries a
// name's actions in the order they were added.
HOAction* HiddenObjectCore::addGlobalAction(const Orn::String& sName)
{
    ORN_TRACE();
    Orn::String sKey = sName.toLower();
    if (!m_hActions.hasKey(sKey))
        m_hActions.set(sKey, Orn::List<HOAction*>());
    HOAction* pAction = new HOAction();
    m_lActions.append(pAction);
    m_hActions.get(sKey).append(pAction);
    return pAction;
}

// Replaces whatever list the name had with a one-action list. The assert allows setting again the
// action that getAction currently picks for the name.
void HiddenObjectCore::setAction(const Orn::String& sName, HOAction* pAction)
{
    ORN_TRACE();
    ORN_ASSERT(!hasAction(sName) || getAction(sName) == pAction);
    m_hActions.set(sName.toLower(), Orn::List<HOAction*>(pAction));
}

bool HiddenObjectCore::hasAction(const Orn::String& sName)
{
    ORN_TRACE();
    return m_hActions.hasKey(sName.toLower());
}

// Returns the first action, in order of addition, whose conditions all evaluate true; an action
// without conditions always holds. An unknown name, or a name whose actions all fail, gives null.
HOAction* HiddenObjectCore::getAction(const Orn::String& sName)
{
    ORN_TRACE();
    Orn::String sKey = sName.toLower();
    if (!m_hActions.hasKey(sKey))
        return nullptr;
    for (HOAction* pAction : m_hActions.get(sKey)) {
        bool bHolds = true;
        for (Orn::Expression* pCondition : pAction->lConditions) {
            if (!evalCondition(pCondition)) {
                bHolds = false;
                break;
            }
        }
        if (bHolds)
            return pAction;
    }
    return nullptr;
}

// True when any command line of the item's own actions, or of its group's actions when it has a
// group, starts with the word, compared in lower case. Empty lines are skipped, and conditions are
// not evaluated.
bool HiddenObjectCore::hasCommandWord(Orn::SmartPtr<HOItem> pItem, const char* pszWord)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    Orn::String sWord = Orn::String(pszWord).toLower();
    auto anyLine = [&sWord](const Orn::List<HOAction*>& lActions) {
        for (HOAction* pAction : lActions) {
            for (const Orn::List<Orn::String>& lLine : pAction->lCommands) {
                if (!lLine.isEmpty() && lLine.get(0).toLower() == sWord)
                    return true;
            }
        }
        return false;
    };
    return anyLine(pItem->lActions) || (pItem->pGroup && anyLine(pItem->pGroup->lActions));
}
