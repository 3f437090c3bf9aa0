// The command words of scene actions, each in two phases: the presentation
// (sounds, waits, animations, clicks, finds, mini-games, selection) when a
// line starts, and the lasting effect on the scene (inventory, items in play,
// tags, conditions, emitters, scope effects, calls) when it has completed.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/SceneAssertions.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/RandomSampleGroup.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/controllers/SCCallback.h"

#include <initializer_list>

namespace {

// Emitter places and layers a command may give, either way (the particles'
// z-order offset is added to the layer), and its delays in whole seconds.
const int MAX_PLACE = SCRIPT_MAX_PIXELS;
const int MAX_DELAY = static_cast<int>(SCRIPT_MAX_SECONDS);

// A flag list holds each name once.
void addFlag(Orn::List<Orn::String>& lFlags, const Orn::String& sName)
{
    ORN_TRACE();
    // Names are stored lower-cased, so "Door" and "door" are one flag. The test is made on the
    // lowered form, so setting a flag that is already set leaves the list unchanged.
    Orn::String sFlag = sName.toLower();
    if (!lFlags.contains(sFlag))
        lFlags.append(sFlag);
}

void clearFlag(Orn::List<Orn::String>& lFlags, const Orn::String& sName)
{
    ORN_TRACE();
    // The name is lowered the same way addFlag stores it, so the spelling case used in the script
    // does not matter.
    lFlags.remove(sName.toLower());
}

} // namespace

// In the order in which they are tried. The words whose work is all in the
// state phase only continue here.
const ScriptWord<HiddenObjectCore::CommandHandler> HiddenObjectCore::s_aPresentationWords[] = {
    { "find", 1, &HiddenObjectCore::cmdFind },
    { "click", 1, &HiddenObjectCore::cmdClick },
    { "settag", 1, &HiddenObjectCore::cmdContinue },
    { "removetag", 1, &HiddenObjectCore::cmdContinue },
    { "addtoinventory", 1, &HiddenObjectCore::cmdContinue },
    { "removefrominventory", 1, &HiddenObjectCore::cmdContinue },
    { "additem", 1, &HiddenObjectCore::cmdContinue },
    { "removeitem", 1, &HiddenObjectCore::cmdContinue },
    { "setselection", 2, &HiddenObjectCore::cmdSetSelection },
    { "clearselection", 1, &HiddenObjectCore::cmdClearSelection },
    { "playsample", 2, &HiddenObjectCore::cmdPlaySample },
    { "playrandomsample", 5, &HiddenObjectCore::cmdPlayRandomSample },
    { "stopsample", 2, &HiddenObjectCore::cmdStopSample },
    { "additememitter", 1, &HiddenObjectCore::cmdContinue },
    { "addparticleemitter", 1, &HiddenObjectCore::cmdContinue },
    { "removeparticleemitter", 1, &HiddenObjectCore::cmdContinue },
    { "killparticleemitter", 1, &HiddenObjectCore::cmdContinue },
    { "emitteronce", 1, &HiddenObjectCore::cmdContinue },
    { "startminigame", 3, &HiddenObjectCore::cmdStartMiniGame },
    { "playsequence", 3, &HiddenObjectCore::cmdPlaySequence },
    { "setglobalcondition", 1, &HiddenObjectCore::cmdContinue },
    { "clearglobalcondition", 1, &HiddenObjectCore::cmdContinue },
    { "setcondition", 1, &HiddenObjectCore::cmdContinue },
    { "clearcondition", 1, &HiddenObjectCore::cmdContinue },
    { "call", 1, &HiddenObjectCore::cmdContinue },
    { "wait", 2, &HiddenObjectCore::cmdWait },
    { "enablescopeeffect", 1, &HiddenObjectCore::cmdContinue },
    { "disablescopeeffect", 1, &HiddenObjectCore::cmdContinue },
};

// Only applyStateCommand looks words up here, after a line has completed. Each count is the
// minimum number of tokens, counting the word itself, and requireTokens checks it before the
// handler indexes lTokens. Words missing from this table, such as find, click, wait, the sample
// words, selection, startminigame and playsequence, have no lasting effect and are passed over.
const ScriptWord<HiddenObjectCore::CommandHandler> HiddenObjectCore::s_aStateWords[] = {
    { "addtoinventory", 2, &HiddenObjectCore::applyAddToInventory },
    { "removefrominventory", 2, &HiddenObjectCore::applyRemoveFromInventory },
    { "additem", 2, &HiddenObjectCore::applyAddItem },
    { "removeitem", 2, &HiddenObjectCore::applyRemoveItem },
    { "setglobalcondition", 2, &HiddenObjectCore::applySetGlobalCondition },
    { "clearglobalcondition", 2, &HiddenObjectCore::applyClearGlobalCondition },
    { "setcondition", 2, &HiddenObjectCore::applySetCondition },
    { "clearcondition", 2, &HiddenObjectCore::applyClearCondition },
    { "settag", 3, &HiddenObjectCore::applySetTag },
    { "removetag", 3, &HiddenObjectCore::applyRemoveTag },
    { "call", 2, &HiddenObjectCore::applyCall },
    { "additememitter", 1, &HiddenObjectCore::applyAddItemEmitter },
    { "addparticleemitter", 4, &HiddenObjectCore::applyAddParticleEmitter },
    { "removeparticleemitter", 2, &HiddenObjectCore::applyRemoveParticleEmitter },
    { "killparticleemitter", 2, &HiddenObjectCore::applyKillParticleEmitter },
    { "emitteronce", 6, &HiddenObjectCore::applyEmitterOnce },
    { "enablescopeeffect", 1, &HiddenObjectCore::applyEnableScopeEffect },
    { "disablescopeeffect", 1, &HiddenObjectCore::applyDisableScopeEffect },
};

// Copies the tokens from nFirst to the end. An nFirst at or past the size gives an empty list.
// cmdStartMiniGame uses it to pass everything after the two mode names.
Orn::List<Orn::String> HiddenObjectCore::tokensFrom(const Orn::List<Orn::String>& lTokens, int nFirst)
{
    ORN_TRACE();
    Orn::List<Orn::String> lRest;
    for (int i = nFirst; i < lTokens.size(); ++i)
        lRest.append(lTokens[i]);
    return lRest;
}

// The presentation phase of one line. The first token, lower-cased, picks the handler. An unknown
// word is fatal here, unlike in applyStateCommand. Each handler either sends CB_COMMAND_DONE
// itself or leaves a wait sample, timer, animation callback or mini-game to continue the queue.
void HiddenObjectCore::processCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    ORN_ASSERT(!lTokens.isEmpty());
    // The whole line becomes the trace note, so a failure inside a handler reports which script
    // line was running.
    Orn::CallTrace::setNote(lTokens.join(" ").getBuffer());
    Orn::String sWord = lTokens[0].toLower();
    const ScriptWord<CommandHandler>* pWord = findScriptWord(s_aPresentationWords, sWord);
    if (!pWord)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("processCommand : unknown command %s", sWord.getBuffer()).getBuffer());
    requireTokens(lTokens, pWord->m_nMinTokens);
    (this->*pWord->m_pfnHandler)(pItem, lTokens);
}

// The state phase of a completed line. An empty line, or a word with no entry in s_aStateWords,
// returns quietly instead of failing.
void HiddenObjectCore::applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    if (lTokens.isEmpty())
        return;
    const ScriptWord<CommandHandler>* pWord = findScriptWord(s_aStateWords, lTokens[0].toLower());
    if (!pWord)
        return;
    requireTokens(lTokens, pWord->m_nMinTokens);
    (this->*pWord->m_pfnHandler)(pItem, lTokens);
}

// Searches every known item of the scene, placed or not. The key is matched exactly as given, so
// callers lower the name first when the script's case may vary.
Orn::SmartPtr<HOItem> HiddenObjectCore::requireItem(const Orn::String& sName)
{
    ORN_TRACE();
    if (!m_hItems.hasKey(sName))
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("Unknown item '%s'", sName.getBuffer()).getBuffer());
    return m_hItems.get(sName);
}

// With only the word, the target is the item running the action, and that item must exist. A
// second token names an item that must already be in play in m_hPlacedItems, so "find key" fails
// for a key that no command has added yet.
Orn::SmartPtr<HOItem> HiddenObjectCore::commandTarget(Orn::SmartPtr<HOItem> pItem,
    const Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    if (lTokens.size() < 2) {
        ORN_ASSERT(notNULL(pItem));
        return pItem;
    }
    Orn::String sName = lTokens[1].toLower();
    if (!m_hPlacedItems.hasKey(sName))
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("Item '%s' not found", sName.getBuffer()).getBuffer());
    return m_hPlacedItems.get(sName);
}

// --- The presentation phase ---

void HiddenObjectCore::cmdContinue(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>&)
{
    // Words whose whole effect lies in the state phase end their presentation at once.
    ORN_TRACE();
    onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdFind(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<HOItem> pTarget = commandTarget(pItem, lTokens);
    // Only a hidden object that is still ready can be found by script. Any other class or state is
    // fatal.
    if (pTarget->nClass != HOItem::CLASS_HIDDEN_OBJECT || pTarget->nState != HOItem::STATE_READY)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Find : can't handle item with class %d and state %d", pTarget->nClass, pTarget->nState)
                .getBuffer());
    // Found when its own processing ends, after its "Found" action.
    pTarget->nResultState = HOItem::RESULT_FOUND;
    runAction(pTarget, "Found", Orn::SmartPtr<HOItem>());
    onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdClick(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<HOItem> pTarget = commandTarget(pItem, lTokens);
    // Only the tag key is tested, so a notclickable tag blocks the click whatever its value.
    if (pTarget->hTags.hasKey("notclickable"))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Tried to Click NOT_CLICKABLE item '%s'", pTarget->sName.getBuffer()).getBuffer());
    // Script clicks go through the same onItemClick handler.
    onItemClick(pTarget);
    onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdSetSelection(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // When scope effects are on, CB_TOGGLE_SCOPE is sent before the selection changes.
    if (m_bScopeEffectsOn)
        onCallback(CB_TOGGLE_SCOPE, nullptr);
    // requireItem is used, so the selected item need not be in play.
    setSelectedItem(requireItem(lTokens[1].toLower()));
    onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdClearSelection(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    setSelectedItem(Orn::SmartPtr<HOItem>());
    onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdPlaySample(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The optional third token is the mode. With no mode the sample plays once. "loop" plays it
    // looped. "wait" plays it once and holds the queue. Anything else is fatal. For example,
    // "playsample door wait" keeps the sample in m_lSamples and also as m_pWaitSample, so no
    // CB_COMMAND_DONE is sent.
    Orn::String sHow = lTokens.size() > 2 ? lTokens[2].toLower() : Orn::String();
    if (!sHow.isEmpty() && sHow != "loop" && sHow != "wait")
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Invalid command %s\n", lTokens[2].getBuffer()).getBuffer());
    // Each command makes a new sample under its lower-cased name. The lists keep it alive so that
    // cmdStopSample can find it by that name later.
    Orn::SmartPtr<SoundSample> pSample(new SoundSample(lTokens[1].toLower().getBuffer()));
    if (sHow == "loop") {
        pSample->playLooped();
        m_lLoopedSamples.append(pSample);
    } else {
        pSample->play();
        m_lSamples.append(pSample);
    }
    // The frame update continues the queue when the sound has stopped.
    if (sHow == "wait")
        m_pWaitSample = pSample;
    else
        onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdPlayRandomSample(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Token 1 names the group, tokens 2 and 3 are floats handed to the group, and every token from
    // 4 on is one of its samples. The minimum of 5 tokens therefore means at least one sample.
    Orn::SmartPtr<RandomSampleGroup> pGroup(
        new RandomSampleGroup(lTokens[1].toLower().getBuffer(), getFloat(lTokens, 2), getFloat(lTokens, 3)));
    for (int i = 4; i < lTokens.size(); ++i)
        pGroup->addSample(Orn::SmartPtr<SoundSample>(new SoundSample(lTokens[i].toLower().getBuffer())));
    pGroup->playLooped();
    m_lRandomSamples.append(pGroup);
    onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdStopSample(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = lTokens[1].toLower();
    // Stops every random group, single sample and looped sample with that name. Names match
    // because they were created lower-cased too. A name that matches nothing stops nothing and is
    // not an error.
    for (Orn::SmartPtr<RandomSampleGroup>& pGroup : m_lRandomSamples) {
        if (pGroup->getName() == sName)
            pGroup->stop();
    }
    // The initializer list of pointers lets one loop walk both sample lists.
    for (Orn::List<Orn::SmartPtr<SoundSample>>* plSounds : { &m_lSamples, &m_lLoopedSamples }) {
        for (Orn::SmartPtr<SoundSample>& pSample : *plSounds) {
            if (pSample->getName() == sName)
                pSample->stop();
        }
    }
    onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdStartMiniGame(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The selection is cleared before the mode starts. Token 1 and token 2 are the mode's two
    // names, and the rest are its arguments. No CB_COMMAND_DONE is sent here.
    setSelectedItem(Orn::SmartPtr<HOItem>());
    ORN_ASSERT(m_pMiniGameStarter);
    // The mini-game's answer (501, 502, 503 or 506) continues the queue.
    m_pMiniGameStarter->startMode(lTokens[1].toLower().getBuffer(), lTokens[2].toLower().getBuffer(),
        tokensFrom(lTokens, 3));
}

void HiddenObjectCore::cmdPlaySequence(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The name is looked up as written, not lowered, and the item need not be in play. It must
    // have an animated sprite.
    Orn::SmartPtr<HOItem> pTarget = requireItem(lTokens[1]);
    Orn::SmartPtr<AnimSprite> pSprite = pTarget->pAnimSprite;
    if (!pSprite)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("playsequence : item '%s' has no animation", pTarget->sName.getBuffer()).getBuffer());
    // Adds a frame player only when the sprite has none, then starts the named sequence, whose
    // name keeps its case.
    ensureAnimationPlayer(pSprite);
    pSprite->play(lTokens[2].getBuffer(), 0.0f, -1);
    // With a third argument the queue waits for the animation's effects.
    if (lTokens.size() > 3)
        pSprite->addController(new SCCallbackWhenDone(this, CB_COMMAND_DONE, pItem.get()));
    else
        onCallback(CB_COMMAND_DONE, pItem.get());
}

void HiddenObjectCore::cmdWait(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The frame update continues the queue when the timer has run out.
    m_pWaitTimer = new Timer(getFloat(lTokens, 1), 0);
}

// --- The state phase ---

void HiddenObjectCore::applyAddToInventory(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // playItemAnimation puts an inventory-class item into both m_lInventory and m_hInventory once.
    // Any other class is put into play instead.
    playItemAnimation(requireItem(lTokens[1].toLower()));
}

void HiddenObjectCore::applyRemoveFromInventory(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = lTokens[1].toLower();
    // A selected item that leaves the inventory is deselected first, so the selection does not
    // outlive the carried item.
    if (m_pSelectedItem && m_pSelectedItem->sName == sName)
        setSelectedItem(Orn::SmartPtr<HOItem>());
    // m_hInventory.remove hands back the removed item, which is then taken out of the ordered list
    // too. Removing an item that is not carried changes nothing.
    if (m_hInventory.hasKey(sName))
        m_lInventory.remove(m_hInventory.remove(sName));
}

void HiddenObjectCore::applyAddItem(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Token 1 is a reference (names, tag: or nottag:) that may expand to many items. The optional
    // effect in token 2 is passed unchanged to each of them.
    Orn::String sEffect = lTokens.size() > 2 ? lTokens[2] : Orn::String();
    for (Orn::SmartPtr<HOItem>& pTarget : resolveItem(lTokens[1]))
        addItem(pTarget, sEffect);
}

void HiddenObjectCore::applyRemoveItem(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sEffect = lTokens.size() > 2 ? lTokens[2] : Orn::String();
    for (Orn::SmartPtr<HOItem>& pTarget : resolveItem(lTokens[1]))
        removeItem(pTarget, sEffect);
}

void HiddenObjectCore::applySetGlobalCondition(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Global and scene conditions are kept in separate lists, and evalCondition treats a name set
    // in either one as true.
    addFlag(m_lGlobalConditions, lTokens[1]);
}

void HiddenObjectCore::applyClearGlobalCondition(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    clearFlag(m_lGlobalConditions, lTokens[1]);
}

void HiddenObjectCore::applySetCondition(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    addFlag(m_lConditions, lTokens[1]);
}

void HiddenObjectCore::applyClearCondition(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    clearFlag(m_lConditions, lTokens[1]);
}

void HiddenObjectCore::applySetTag(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The optional value is lower-cased, but the tag name goes to setItemTag as written.
    Orn::String sValue = lTokens.size() > 3 ? lTokens[3].toLower() : Orn::String();
    for (Orn::SmartPtr<HOItem>& pTarget : resolveItem(lTokens[1]))
        setItemTag(pTarget, lTokens[2], sValue);
}

void HiddenObjectCore::applyRemoveTag(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    for (Orn::SmartPtr<HOItem>& pTarget : resolveItem(lTokens[1]))
        removeItemTag(pTarget, lTokens[2]);
}

void HiddenObjectCore::applyCall(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The action is searched for as item:name, then group:name when the item has a group, then the
    // bare name. For example, item "chest" in group "hall" calling "open" tries chest:open,
    // hall:open, then open.
    ORN_ASSERT(notNULL(pItem));
    const Orn::String& sName = lTokens[1];
    Orn::List<Orn::String> lCandidates(pItem->sName + ":" + sName);
    if (pItem->pGroup)
        lCandidates.append(pItem->pGroup->sName + ":" + sName);
    lCandidates.append(sName);
    for (const Orn::String& sCandidate : lCandidates) {
        if (!hasAction(sCandidate))
            continue;
        // The first name that exists decides, even when none of its
        // alternatives holds.
        HOAction* pAction = getAction(sCandidate);
        if (!pAction)
            return;
        // The use is counted under the full candidate name that matched, before its lines are
        // queued for the running item.
        countAction(sCandidate);
        queueActionLines(pItem.get(), pAction, true);
        return;
    }
    // "ifexists" says the action may be missing; without it the script
    // probably misspells a name.
    if (lTokens.size() < 3 || lTokens[2].toLower() != "ifexists")
        GameApp::get()->runtimeWarning(0, "call : no action '%s' for item '%s'\n", sName.getBuffer(),
            pItem->sName.getBuffer());
}

void HiddenObjectCore::applyAddItemEmitter(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The table allows one token for this word, so this check is what demands the emitter name.
    if (lTokens.size() < 2)
        ORN_THROW(Orn::FatalErrorException, "Need at least emitter name");
    Orn::String sName;
    // Token 2 names the placed item to attach to, and without it the running item is used. Token 3
    // is the layer, which defaults to the sprite's z-order. Token 4 is the id, and token 5 is the
    // delay in seconds.
    if (lTokens.size() > 2) {
        sName = lTokens[2];
    } else {
        ORN_ASSERT(notNULL(pItem));
        sName = pItem->sName;
    }
    if (!m_hPlacedItems.hasKey(sName))
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Item not found: ") + sName).getBuffer());
    Orn::SmartPtr<HOItem> pTarget = m_hPlacedItems.get(sName);
    if (!pTarget->pSprite)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Item '%s' has no picture to place an emitter at", sName.getBuffer()).getBuffer());
    int nLayer = lTokens.size() > 3 ? getIntInRange(lTokens, 3, -MAX_PLACE, MAX_PLACE) : pTarget->pSprite->getZOrder();
    // "_emitter" is appended once more below. For item "lamp" with no id, the emitter id is
    // "lamp_emitter_emitter", which removeparticleemitter reaches with the name "lamp_emitter".
    Orn::String sId = lTokens.size() > 4 ? lTokens[4] : sName + "_emitter";
    int nDelay = lTokens.size() > 5 ? getIntInRange(lTokens, 5, -MAX_DELAY, MAX_DELAY) : 0;
    Point at = pTarget->pSprite->getPosition();
    // Token 1 plus ".emitter" names the emitter file. The position is the sprite's position cut to
    // whole pixels.
    addParticleEmitter((lTokens[1] + ".emitter").getBuffer(), static_cast<int>(at.x), static_cast<int>(at.y), nLayer,
        (sId.toLower() + "_emitter").getBuffer(), nDelay);
}

void HiddenObjectCore::applyAddParticleEmitter(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // x, y and the optional layer are bounded to plus or minus MAX_PLACE. The id comes from token
    // 5 or from the running item's name, and the delay from token 6, bounded by MAX_DELAY.
    int x = getIntInRange(lTokens, 2, -MAX_PLACE, MAX_PLACE);
    int y = getIntInRange(lTokens, 3, -MAX_PLACE, MAX_PLACE);
    int nLayer = lTokens.size() > 4 ? getIntInRange(lTokens, 4, -MAX_PLACE, MAX_PLACE) : 0;
    Orn::String sId;
    if (lTokens.size() > 5) {
        sId = lTokens[5];
    } else {
        ORN_ASSERT(notNULL(pItem));
        sId = pItem->sName + "_emitter";
    }
    int nDelay = lTokens.size() > 6 ? getIntInRange(lTokens, 6, -MAX_DELAY, MAX_DELAY) : 0;
    addParticleEmitter((lTokens[1] + ".emitter").getBuffer(), x, y, nLayer, (sId.toLower() + "_emitter").getBuffer(),
        nDelay);
}

void HiddenObjectCore::applyRemoveParticleEmitter(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Remove and kill call the same method, with true and false respectively. Both build the id as
    // the lowered name plus "_emitter", matching how the add commands store it.
    removeParticleEmitter((lTokens[1].toLower() + "_emitter").getBuffer(), true);
}

void HiddenObjectCore::applyKillParticleEmitter(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    removeParticleEmitter((lTokens[1].toLower() + "_emitter").getBuffer(), false);
}

void HiddenObjectCore::applyEmitterOnce(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // All five arguments are required. The last one, token 5, is read as a plain int with no range
    // given.
    int x = getIntInRange(lTokens, 2, -MAX_PLACE, MAX_PLACE);
    int y = getIntInRange(lTokens, 3, -MAX_PLACE, MAX_PLACE);
    int nLayer = getIntInRange(lTokens, 4, -MAX_PLACE, MAX_PLACE);
    playEmitterOnce((lTokens[1] + ".emitter").getBuffer(), x, y, nLayer, getInt(lTokens, 5));
}

void HiddenObjectCore::applyEnableScopeEffect(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // Enable and disable both call moveScopeEffects after setting the flag, so the effects follow
    // the new state straight away.
    m_bScopeEffectsOn = true;
    moveScopeEffects();
}

void HiddenObjectCore::applyDisableScopeEffect(Orn::SmartPtr<HOItem>, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    m_bScopeEffectsOn = false;
    moveScopeEffects();
}
