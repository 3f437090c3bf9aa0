// The scene's actions: the registry of names to the actions the scene script
// defines, choosing an item's action by name, and the queue that runs the
// actions' command lines one after another, waiting where a command takes
// time.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/SceneAssertions.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/system/Log.h"

HOAction* HiddenObjectCore::addGlobalAction(const Orn::String& sName)
{
    ORN_TRACE();
    // Names are stored lowercased, and one name can hold several actions; each new one is appended
    // to both the scene-wide list and the name's list, so registration order decides which
    // alternative getAction tries first.
    Orn::String sKey = sName.toLower();
    if (!m_hActions.hasKey(sKey))
        m_hActions.set(sKey, Orn::List<HOAction*>());
    HOAction* pAction = new HOAction();
    m_lActions.append(pAction);
    m_hActions.get(sKey).append(pAction);
    return pAction;
}

void HiddenObjectCore::setAction(const Orn::String& sName, HOAction* pAction)
{
    ORN_TRACE();
    // Replaces the name's whole list with this single action; the assertion allows only a new name
    // or the action getAction would already pick for it.
    ORN_ASSERT(!hasAction(sName) || getAction(sName) == pAction);
    m_hActions.set(sName.toLower(), Orn::List<HOAction*>(pAction));
}

bool HiddenObjectCore::hasAction(const Orn::String& sName)
{
    ORN_TRACE();
    return m_hActions.hasKey(sName.toLower());
}

HOAction* HiddenObjectCore::getAction(const Orn::String& sName)
{
    ORN_TRACE();
    // Returns the first action under the name, in registration order, whose conditions all
    // evaluate true; an action without conditions always holds, and nullptr comes back both for an
    // unknown name and when no alternative holds.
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

bool HiddenObjectCore::hasCommandWord(Orn::SmartPtr<HOItem> pItem, const char* pszWord)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Compares the first word of each command line, ignoring case, over the item's own actions and
    // then its group's; empty lines are skipped.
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

// --- Choosing and queuing an item's action ---

Orn::List<Orn::String> HiddenObjectCore::groupPosition(Orn::SmartPtr<HOItem> pItem, const Orn::String& sAction)
{
    ORN_TRACE();
    // Yields group-position names for an item in a group of two or more; items found or not to be
    // found count as done. Example: group "G" of 4 with one found gives nRemaining 3, so
    // "G:Item2click" then "G:Midclick"; with none found "G:Firstclick", with one left
    // "G:Lastclick".
    Orn::List<Orn::String> lNames;
    Orn::SmartPtr<HOGroup> pGroup = pItem->pGroup;
    if (!pGroup || pGroup->lItems.size() <= 1)
        return lNames;
    int nCount = pGroup->lItems.size();
    int nRemaining = 0;
    for (const Orn::SmartPtr<HOItem>& pOther : pGroup->lItems) {
        if (pOther->nState != HOItem::STATE_FOUND && pOther->nState != HOItem::STATE_NOT_TO_FIND)
            ++nRemaining;
    }
    Orn::String sPrefix = pGroup->sName + ":";
    if (nRemaining == nCount) {
        lNames.append(sPrefix + "First" + sAction);
    } else if (nRemaining == 1) {
        lNames.append(sPrefix + "Last" + sAction);
    } else {
        lNames.append(sPrefix + Orn::String::format("Item%d", nCount - nRemaining + 1) + sAction);
        lNames.append(sPrefix + "Mid" + sAction);
    }
    return lNames;
}

void HiddenObjectCore::runAction(Orn::SmartPtr<HOItem> pItem, const Orn::String& sAction,
    Orn::SmartPtr<HOItem> pSelectedItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    // Candidates run from most specific to most general, and only the first registered name is
    // queued; hasAction checks only that the name exists, so its conditions are tested later, in
    // loadNextAction. Example with "Key" used on "Door" in group "Doors": Key:usedwith:Door,
    // Door:usedwith:Key, Key:usedwith:Doors, Doors:usedwith:Key, Key:usedwith, Door:usedwith,
    // Doors:usedwith, usedwith.
    Orn::String sAct = sAction.toLower();
    Orn::String sItem = pItem->sName;
    bool bGroup = static_cast<bool>(pItem->pGroup);
    Orn::String sGroup = bGroup ? pItem->pGroup->sName : Orn::String();
    Orn::List<Orn::String> lCandidates;
    if (sAct == "usedwith") {
        ORN_ASSERT(notNULL(pSelectedItem));
        pSelectedItem->nResultState = pSelectedItem->nState;
        Orn::String sSelected = pSelectedItem->sName;
        lCandidates.append(sSelected + ":usedwith:" + sItem);
        lCandidates.append(sItem + ":usedwith:" + sSelected);
        if (bGroup) {
            lCandidates.append(sSelected + ":usedwith:" + sGroup);
            lCandidates.append(sGroup + ":usedwith:" + sSelected);
        }
        lCandidates.append(sSelected + ":usedwith");
        lCandidates.append(sItem + ":usedwith");
        if (bGroup)
            lCandidates.append(sGroup + ":usedwith");
        lCandidates.append("usedwith");
    } else {
        lCandidates = groupPosition(pItem, sAct);
        lCandidates.append(sItem + ":" + sAct);
        if (bGroup)
            lCandidates.append(sGroup + ":" + sAct);
        lCandidates.append(sAct);
    }
    for (const Orn::String& sName : lCandidates) {
        if (hasAction(sName)) {
            pItem->lActionQueue.append(sName);
            break;
        }
    }
    // The item becomes pending even when no candidate is registered, so the queue still reaches
    // onCommandDone for it and applies its result state; a duplicate is not added twice.
    if (!m_lPendingItems.contains(pItem))
        m_lPendingItems.append(pItem);
}

bool HiddenObjectCore::runUsedWith(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    // Using the selected item on itself returns false without queuing anything; suspended and
    // not-to-find items take the use silently and return true.
    if (pItem == m_pSelectedItem) {
        pItem->nResultState = pItem->nState;
        return false;
    }
    if (pItem->nState == HOItem::STATE_SUSPENDED || pItem->nState == HOItem::STATE_NOT_TO_FIND)
        return true;
    clearClickTimes();
    runAction(pItem, "UsedWith", m_pSelectedItem);
    pItem->nResultState = pItem->nState;
    return true;
}

void HiddenObjectCore::substituteItem(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    // Replaces "$ITEM" in each token regardless of case; callers pass a copy of the line, so the
    // stored line keeps the placeholder.
    for (Orn::String& sToken : lTokens)
        sToken = sToken.replaceAllNoCase("$ITEM", pItem->sName.getBuffer());
}

// --- The queue ---

bool HiddenObjectCore::isIdle() const
{
    // Idle only when nothing is being processed, no command is waiting, the loop is not running
    // and no item is pending.
    return !m_pProcessingItem && !m_bProcessingCommand && !m_bInProcessCommands && m_lPendingItems.isEmpty();
}

void HiddenObjectCore::resumeProcessing()
{
    ORN_TRACE();
    // Completes a waiting command's state phase first; when called from inside the loop through
    // onCommandDone it returns, leaving the outer loop to go on rather than nesting a second one.
    if (m_bProcessingCommand)
        finishCommand();
    if (m_bInProcessCommands)
        return;
    processQueue();
}

void HiddenObjectCore::processQueue()
{
    ORN_TRACE();
    ORN_ASSERT(!m_bInProcessCommands);
    m_bInProcessCommands = true;
    // A failure leaves the queue as it found it, but not marked as running
    // a loop that is gone.
    Orn::ScopeGuard leave([this] { m_bInProcessCommands = false; });
    // The runaway counter restarts with each run of the loop, so the limit in countAction is per
    // stretch without a pause.
    m_nActionsWithoutPause = 0;
    while (!m_lPendingItems.isEmpty()) {
        // The most recently pending item is handled first; the loop stops only when the command
        // just started is still marked as running, i.e. it takes time, and resumeProcessing
        // restarts it later.
        m_pProcessingItem = m_lPendingItems.getLast();
        ORN_ASSERT(!m_bProcessingCommand);
        if (continueItem(m_pProcessingItem) && m_bProcessingCommand)
            break;
    }
}

bool HiddenObjectCore::continueItem(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem) && m_pProcessingItem == pItem);
    // Three paths: rerun a suspended item's head command, start the next line of its queued
    // actions, or, with nothing left, apply its result and drop it from the pending list.
    if (pItem->nState == HOItem::STATE_SUSPENDED) {
        // Put off by a mini-game answering "later": its command runs again.
        pItem->nState = pItem->nResumeState;
        runNextCommand(pItem);
        return true;
    }
    if (loadNextAction(pItem)) {
        runNextCommand(pItem);
        return true;
    }
    onCommandDone(pItem);
    return false;
}

bool HiddenObjectCore::loadNextAction(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    // Lines already loaded are continued without taking another name; names are taken from the
    // front until one yields lines, and false means the queue ran dry.
    while (pItem->lActionCommands.isEmpty()) {
        if (pItem->lActionQueue.isEmpty())
            return false;
        Orn::String sName = pItem->lActionQueue.removeFirst();
        // An action none of whose alternatives holds is dropped.
        HOAction* pAction = getAction(sName);
        if (pAction) {
            countAction(sName);
            queueActionLines(pItem.get(), pAction, false);
        }
    }
    return true;
}

void HiddenObjectCore::countAction(const Orn::String& sName)
{
    ORN_TRACE();
    // Clicks, finds and calls that lead back to their own action would run
    // for ever, queuing more and more.
    if (++m_nActionsWithoutPause > MAX_ACTIONS_WITHOUT_PAUSE)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Action '%s' keeps queuing itself (%d actions without a pause)", sName.getBuffer(),
                static_cast<int>(MAX_ACTIONS_WITHOUT_PAUSE))
                .getBuffer());
}

void HiddenObjectCore::runNextCommand(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem) && m_pProcessingItem == pItem);
    ORN_ASSERT(!pItem->lActionCommands.isEmpty());
    // Set to 1 while an item's command runs and back to 0 in onCommandDone.
    m_nClickBlock = 1;
    // The head line stays in the list until finishCommand drops it, which is what lets a suspended
    // item run the same command again.
    Orn::List<Orn::String> lLine(pItem->lActionCommands.getFirst());
    substituteItem(pItem, lLine);
    // A failure from here on names the command and, when known, its line.
    noteCommand(pItem.get(), lLine);
    ORN_ASSERT(!m_bProcessingCommand);
    // Raised before processCommand, so the loop and resumeProcessing can tell a command that keeps
    // running from one that ended.
    m_bProcessingCommand = true;
    processCommand(pItem, lLine);
}

void HiddenObjectCore::finishCommand()
{
    ORN_TRACE();
    ORN_ASSERT(m_bProcessingCommand);
    m_bProcessingCommand = false;
    Orn::SmartPtr<HOItem> pItem = m_pProcessingItem;
    ORN_ASSERT(notNULL(pItem));
    ORN_ASSERT(!pItem->lActionCommands.isEmpty());
    // Rebuilds the same substituted line and drops it, with its place, before the state phase
    // runs.
    Orn::List<Orn::String> lLine(pItem->lActionCommands.getFirst());
    substituteItem(pItem, lLine);
    noteCommand(pItem.get(), lLine);
    dropHeadCommand(pItem.get());
    applyStateCommand(pItem, lLine);
    // The state phase never starts a command.
    ORN_ASSERT(!m_bProcessingCommand);
}

void HiddenObjectCore::onCommandDone(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(m_pProcessingItem == pItem);
    // Maps the result state onto the item's state; other results leave the state as it is, and the
    // result is reset to unchanged for the next action.
    switch (pItem->nResultState) {
    case HOItem::RESULT_READY:
        pItem->nState = HOItem::STATE_READY;
        break;
    case HOItem::RESULT_FOUND:
        onItemFound(pItem);
        break;
    case HOItem::RESULT_SUSPENDED:
        pItem->nState = HOItem::STATE_SUSPENDED;
        break;
    default:
        break;
    }
    pItem->nResultState = HOItem::RESULT_UNCHANGED;
    m_pProcessingItem.release();
    m_nClickBlock = 0;
    int nIndex = m_lPendingItems.indexOf(pItem);
    if (nIndex >= 0)
        m_lPendingItems.removeAt(nIndex);
    // A suspended item is already off the pending list here, so its abandoned command is picked up
    // only if the item is made pending again.
    if (pItem->nState == HOItem::STATE_SUSPENDED)
        // The waiting mini-game command stays at the head of the item's
        // lines, abandoned until the item is processed again.
        m_bProcessingCommand = false;
    else
        resumeProcessing();
}

void HiddenObjectCore::runGlobalStart()
{
    ORN_TRACE();
    if (!m_pGlobalItem)
        return;
    ORN_ASSERT(isNULL(m_pProcessingItem));
    m_pGlobalItem->nResultState = HOItem::RESULT_UNCHANGED;
    runAction(m_pGlobalItem, "Start", Orn::SmartPtr<HOItem>());
    resumeProcessing();
}

void HiddenObjectCore::runGlobalEnd()
{
    ORN_TRACE();
    // The end request is recorded even when there is no global item to run an End action.
    m_bEndRequested = true;
    if (!m_pGlobalItem)
        return;
    // Both global entry points expect no item to be mid-processing and reset the global item's
    // result before queuing its action.
    ORN_ASSERT(isNULL(m_pProcessingItem));
    m_pGlobalItem->nResultState = HOItem::RESULT_UNCHANGED;
    runAction(m_pGlobalItem, "End", Orn::SmartPtr<HOItem>());
    resumeProcessing();
}

void HiddenObjectCore::dump()
{
    ORN_TRACE();
    // Logs each pending item with its queued action names and the command lines still to run.
    for (const Orn::SmartPtr<HOItem>& pItem : m_lPendingItems) {
        logPrintf("Item: %s\n", pItem->sName.getBuffer());
        for (const Orn::String& sName : pItem->lActionQueue)
            logPrintf("\tAction: %s\n", sName.getBuffer());
        for (const Orn::List<Orn::String>& lLine : pItem->lActionCommands)
            logPrintf("\t\tCommand: %s\n", lLine.join(" ").getBuffer());
    }
}

// --- Command lines with their places ---

namespace {

// A saved scene brings its lines back without places: the two lists are
// put in step again, the places unknown.
void alignPlaces(HOItem* pItem)
{
    // Any mismatch discards every place, not only the missing ones, and pads with empty strings,
    // so the two lists stay the same length for the inserts and removals below.
    if (pItem->lCommandPlaces.size() == pItem->lActionCommands.size())
        return;
    pItem->lCommandPlaces.clear();
    for (int i = 0; i < pItem->lActionCommands.size(); ++i)
        pItem->lCommandPlaces.append(Orn::String());
}

} // namespace

void HiddenObjectCore::queueActionLines(HOItem* pItem, const HOAction* pAction, bool bInFront)
{
    ORN_TRACE();
    alignPlaces(pItem);
    // Lines keep their order either way: existing [A, B] with action lines [x, y] queued in front
    // become [x, y, A, B], at the back [A, B, x, y]; a line beyond the action's places gets an
    // empty place.
    int nAt = bInFront ? 0 : pItem->lActionCommands.size();
    for (int i = 0; i < pAction->lCommands.size(); ++i, ++nAt) {
        pItem->lActionCommands.insertAt(nAt, pAction->lCommands[i]);
        pItem->lCommandPlaces.insertAt(nAt, i < pAction->lPlaces.size() ? pAction->lPlaces[i] : Orn::String());
    }
}

void HiddenObjectCore::noteCommand(HOItem* pItem, const Orn::List<Orn::String>& lLine)
{
    alignPlaces(pItem);
    Orn::String sLine = lLine.join(" ");
    // With a known place the note reads "place: line"; an empty place leaves the bare line.
    if (!pItem->lCommandPlaces.isEmpty() && !pItem->lCommandPlaces.getFirst().isEmpty())
        sLine = pItem->lCommandPlaces.getFirst() + ": " + sLine;
    Orn::CallTrace::setNote(sLine.getBuffer());
}

void HiddenObjectCore::dropHeadCommand(HOItem* pItem)
{
    ORN_TRACE();
    // Head line and head place are removed together so they stay in step; the lists must not be
    // empty.
    alignPlaces(pItem);
    pItem->lActionCommands.removeFirst();
    pItem->lCommandPlaces.removeFirst();
}
