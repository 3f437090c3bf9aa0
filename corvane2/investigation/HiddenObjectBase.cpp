// The game's hidden-object scene: entering and resuming, the busy state,
// the per-frame order, input and callbacks, the game's scene and action
// words, the clues' counts and the scene's record in the profile (the found
// items, the scene's end, the penalty and the hints are in
// HiddenObjectBaseFinds.cpp and HiddenObjectBasePenalty.cpp).
#include "corvane2/investigation/HiddenObjectBase.h"

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/chrome/CVSMM.h"
#include "corvane2/hud/InfoBar.h"
#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "corvane2/player/CorvaneSpeechCounter.h"
#include "corvane2/player/TipMode.h"
#include "corvane2/talk/CVRealtimeCutscene.h"
#include "corvane2/talk/SpeechPopup.h"
#include "corvane2/talk/VideoCutsceneMode.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOUILabel.h"
#include "hoframework/scenes/core/LabelManager.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Sprite.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

// Busy lasts at most BUSY_SECONDS: onUpdate forces chooseCursor(false) when the busy timer runs
// out. SUSPECT_BAR_SECONDS is how long the suspect bar stays open after a clue lands in play style
// 2.
const float HiddenObjectBase::BUSY_SECONDS = 3.0f;
const float HiddenObjectBase::SUSPECT_BAR_SECONDS = 1.5f;

namespace {

const float kFoundSeconds = 5.0f;
// The mouse button that toggles the glass.
const char* const kPipeTag = "pipe";
// The value of this tag is the item's clue id, the key into m_hSpeechCounters.
const char* const kSpeechTag = "speech";
// Shown while busy; kSceneCursor is restored when busy ends or the scene is deactivated.
const char* const kBusyCursor = "cursor_hourglass";
const char* const kSceneCursor = "cursor_magnifying";
// A speech line whose key the string table lacks.
const char* const kMissingPortrait = "corvane";
// Prefixed to the raw text token when neither of the first two words names a string.
const char* const kMissingDialog = "MISSING DIALOG: ";

bool hasTag(const SmartPtr<HOItem>& pItem, const char* pszTag) { return pItem->hTags.hasKey(pszTag); }

// The text with "%0" made the first argument, "%1" the second and so on,
// in one pass, so that an argument holding "%1" stays as it is.
String fillArguments(const String& sText, const List<String>& lArgs)
{
    // Single pass: for "%0 of %1" with arguments 3 and 5 the result is "3 of 5". Only one digit is
    // read, so "%12" gives the second argument followed by "2"; a digit beyond the argument count,
    // or a lone '%', is copied as it stands.
    String sResult;
    const char* psz = sText.getBuffer();
    for (int i = 0; psz[i]; ++i) {
        const int nArg = psz[i] == '%' && psz[i + 1] >= '0' && psz[i + 1] <= '9' ? psz[i + 1] - '0' : -1;
        if (nArg >= 0 && nArg < lArgs.size()) {
            sResult += lArgs[nArg];
            // Skips the digit just consumed.
            ++i;
        } else {
            sResult += String(psz + i, 1);
        }
    }
    return sResult;
}

} // namespace

// Each word's handler takes the id from the second token and lower-cases it.
const ReaderWord<HiddenObjectBase> HiddenObjectBase::s_aSceneWords[] = {
    { "speechmark", 3, &HiddenObjectBase::wordSpeechMark },
    { "suspectmark", 3, &HiddenObjectBase::wordSuspectMark },
    { "taskline", 3, &HiddenObjectBase::wordTaskline },
};

HiddenObjectBase::HiddenObjectBase(const char* pszSceneName, const char* pszTitle, const char* pszDescription,
    const char* pszTextKey)
    : PlayMode(pszTextKey, pszSceneName),
      m_sSceneName(pszSceneName),
      m_sScriptName(String(pszSceneName) + ".hos"),
      m_bHasSavedState(false),
      m_pFoundTimer(new Timer(0.0f, 0)),
      m_hSpeechCounters(97),
      m_nRandomSeed(0),
      m_nVariant(0),
      m_bAllFound(false),
      m_bPenaltyActive(false),
      m_bBusy(false),
      m_nItemsFlying(0),
      m_bAlwaysUpdateMagnifier(false),
      m_pLabelManager(nullptr),
      m_bLabelsShown(true),
      m_bFirstSparkle(true),
      m_pInfoBar(nullptr),
      m_bMagnifierActive(false),
      m_fFindGap(0.0f)
{
    ORN_TRACE();
    setTitleAndDescription(pszTitle, pszDescription);
    // A record under the script name counts as saved state; loadPlayerValues may still reject it
    // and clear this flag.
    m_bHasSavedState = currentProfile().m_hSceneData.hasKey(m_sScriptName);
    logPrintf("HO : %p\n", static_cast<void*>(this));
}

HiddenObjectBase::~HiddenObjectBase()
{
    ORN_TRACE();
    // The label manager and info bar are owned and deleted here.
    delete m_pLabelManager;
    delete m_pInfoBar;
}

// --- Script words ---

bool HiddenObjectBase::executeCommand(ScriptReaderContext* pContext, List<String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Scene words are tried first; anything they do not take goes to the core.
    return runScriptWords(s_aSceneWords, *this, pContext, lTokens)
        || HiddenObjectCore::executeCommand(pContext, lTokens, pReader);
}

void HiddenObjectBase::wordSpeechMark(List<String>& lTokens)
{
    ORN_TRACE();
    // Items name their clue in a tag, and tags are kept lower-cased.
    m_hSpeechCounters.set(lTokens[1].toLower(), parseSpeechMark(lTokens));
}

void HiddenObjectBase::wordSuspectMark(List<String>& lTokens)
{
    ORN_TRACE();
    // Same parsing as a speech mark, then flagged as a suspect clue; in either word a repeated id
    // replaces the earlier counter.
    SmartPtr<CorvaneSpeechCounter> pCounter = parseSpeechMark(lTokens);
    pCounter->m_bSuspect = true;
    m_hSpeechCounters.set(lTokens[1].toLower(), pCounter);
}

void HiddenObjectBase::wordTaskline(List<String>& lTokens)
{
    ORN_TRACE();
    const String sId = lTokens[1].toLower();
    const String sKey = tokensFrom(lTokens, 2).join(" ");
    // A repeated id is ignored, so the first text wins and m_lTaskIds and m_lTaskTexts stay
    // index-aligned for startAfresh.
    if (m_lTaskIds.contains(sId))
        return;
    m_lTaskIds.append(sId);
    m_lTaskTexts.append(GameMode::getString(sKey.getBuffer()));
}

SmartPtr<CorvaneSpeechCounter> HiddenObjectBase::parseSpeechMark(const List<String>& lTokens)
{
    ORN_TRACE();
    SmartPtr<CorvaneSpeechCounter> pCounter(new CorvaneSpeechCounter());
    pCounter->m_nPending = 0;
    pCounter->m_nWaiting = 0;
    pCounter->m_bSuspect = false;
    GameApp* pApp = getApp();
    List<String> lWords = tokensFrom(lTokens, 2);
    // Three forms: a string key as the first word replaces all the words with its split text; a
    // key as the second word keeps the first word in front of the split text; otherwise a
    // placeholder line of kMissingPortrait, "|" and the prefixed raw token is built.
    if (pApp->hasString(lWords[0].getBuffer())) {
        lWords = String(pApp->getString(lWords[0].getBuffer())).split();
    } else if (lWords.size() >= 2 && pApp->hasString(lWords[1].getBuffer())) {
        List<String> lText = String(pApp->getString(lWords[1].getBuffer())).split();
        lText.insertAt(0, lWords[0]);
        lWords = lText;
    } else {
        lWords = List<String>();
        lWords.append(kMissingPortrait);
        lWords.append("|");
        lWords.append(String(kMissingDialog) + lTokens[2]);
    }
    pCounter->m_lTexts = lWords;
    return pCounter;
}

SmartPtr<CorvaneSpeechCounter> HiddenObjectBase::getSpeechCounter(const String& sId)
{
    // Lookup goes through the lower-cased key; an unknown id gives an empty pointer.
    const String sKey = sId.toLower();
    return m_hSpeechCounters.hasKey(sKey) ? m_hSpeechCounters.get(sKey) : SmartPtr<CorvaneSpeechCounter>();
}

// --- Action words ---

void HiddenObjectBase::processCommand(SmartPtr<HOItem> pItem, List<String>& lTokens)
{
    ORN_TRACE();
    // An empty token list matches no word and goes to the core.
    const String sWord = lTokens.isEmpty() ? String() : lTokens[0].toLower();
    GameApp* pApp = getApp();
    if (sWord == "speech") {
        // The open info bar is dropped before a speech or cutscene; the callback with the item
        // resumes the action once the pushed mode ends.
        delete m_pInfoBar;
        m_pInfoBar = nullptr;
        // The second token is a string key or, failing that, the start of the literal words.
        const List<String> lWords = pApp->hasString(lTokens[1].getBuffer())
            ? String(pApp->getString(lTokens[1].getBuffer())).split()
            : tokensFrom(lTokens, 1);
        SpeechPopup* pPopup = createSpeechPopup(lWords);
        if (m_pSuspectBar)
            pPopup->setSuspectBar(m_pSuspectBar);
        // The action goes on when the pop-up has ended.
        pPopup->setCallback(this, CB_COMMAND_DONE, pItem.get());
        pApp->pushMode(pPopup);
    } else if (sWord == "cutscene") {
        delete m_pInfoBar;
        m_pInfoBar = nullptr;
        CVRealtimeCutscene* pCutscene = new CVRealtimeCutscene(this, lTokens[1].getBuffer());
        pCutscene->setCallback(this, CB_COMMAND_DONE, pItem.get());
        pApp->pushMode(pCutscene);
    } else if (sWord == "videocutscene") {
        // Unlike speech and cutscene, the info bar is kept here.
        VideoCutsceneMode* pVideo = new VideoCutsceneMode(lTokens[1].getBuffer(), 0, 0, 1.0f, true);
        pVideo->setCallback(this, CB_COMMAND_DONE, pItem.get());
        pApp->pushMode(pVideo);
    } else if (sWord == "setselection") {
        // ID_MAGNIFIER toggles the profile flag, so this turns a shown glass off before the glass
        // button is disabled; removefrominventory re-enables the button in applyStateCommand.
        if (currentProfile().m_bMagnifierShown)
            onCallback(ID_MAGNIFIER, nullptr);
        m_pUI->setMagnifyingGlassEnabled(false);
        HiddenObjectCore::processCommand(pItem, lTokens);
    } else if (sWord == "removefrominventory" || sWord == "scratchtask" || sWord == "setstatustext"
        || sWord == "additememitter") {
        // These words finish at once without reaching the core here; their effect is in
        // applyStateCommand.
        onCallback(CB_COMMAND_DONE, pItem.get());
    } else if (sWord == "showtip") {
        // The tip is pushed but not waited for; the action continues at once.
        pApp->pushMode(new TipMode(GameMode::getString(lTokens[1].getBuffer()), nullptr));
        onCallback(CB_COMMAND_DONE, pItem.get());
    } else if (sWord == "startminigame") {
        delete m_pInfoBar;
        m_pInfoBar = nullptr;
        // Labels and HUD buttons are hidden before the core starts the mini-game.
        showTaskLabels(false);
        m_pUI->setButtonsVisible(false);
        HiddenObjectCore::processCommand(pItem, lTokens);
    } else {
        HiddenObjectCore::processCommand(pItem, lTokens);
    }
}

void HiddenObjectBase::applyStateCommand(SmartPtr<HOItem> pItem, List<String>& lTokens)
{
    ORN_TRACE();
    const String sWord = lTokens.isEmpty() ? String() : lTokens[0].toLower();
    if (sWord == "removefrominventory") {
        m_pUI->setMagnifyingGlassEnabled(true);
    } else if (sWord == "scratchtask") {
        // Label names are matched lower-cased.
        if (m_pLabelManager)
            m_pLabelManager->finishLabelNamed(lTokens[1].toLower());
    } else if (sWord == "setstatustext") {
        // Texts from the script are put in as they stand, never as formats.
        String sText(GameMode::getString(lTokens[1].getBuffer()));
        // Extra tokens fill %0, %1 and so on; with none, the string is shown unchanged.
        if (lTokens.size() > 2)
            sText = fillArguments(sText, tokensFrom(lTokens, 2));
        m_pUI->setStatusText(sText.getBuffer());
    } else if (sWord == "additememitter") {
        // With no argument the emitter name "cv2highlight" is appended, and the word is rewritten
        // as "AddItemEmitter" before the core sees it.
        if (lTokens.size() == 1)
            lTokens.append("cv2highlight");
        lTokens[0] = "AddItemEmitter";
    }
    // Every word, handled above or not, still reaches the core.
    HiddenObjectCore::applyStateCommand(pItem, lTokens);
}

// --- Find list, clues and the saved scene ---

void HiddenObjectBase::chooseFindList()
{
    ORN_TRACE();
    // After the core has placed the groups, each placed item with a speech tag adds one to its
    // clue's pending count; three placed items tagged "knife" give that clue a count of 3.
    HiddenObjectCore::chooseFindList();
    for (SmartPtr<HOGroup>& pGroup : m_lPlacedGroups) {
        for (SmartPtr<HOItem>& pItem : pGroup->lItems) {
            if (hasTag(pItem, kSpeechTag))
                ++m_hSpeechCounters.get(pItem->hTags.get(kSpeechTag))->m_nPending;
        }
    }
}

bool HiddenObjectBase::hasFlyingSpeechItems()
{
    ORN_TRACE();
    bool bFlying = false;
    // True as soon as any clue has items waiting; with no clues it is false.
    m_hSpeechCounters.forEach([&bFlying](const String&, const SmartPtr<CorvaneSpeechCounter>& pCounter) {
        bFlying = bFlying || pCounter->m_nWaiting > 0;
    });
    return bFlying;
}

Suspect* HiddenObjectBase::findSuspect(const String& sName)
{
    ORN_TRACE();
    for (Suspect* pSuspect : m_lCaseSuspects) {
        // First name match wins; nullptr when the case has no such suspect.
        if (pSuspect->m_sName == sName)
            return pSuspect;
    }
    return nullptr;
}

int HiddenObjectBase::countRevealedSuspects()
{
    ORN_TRACE();
    int n = 0;
    for (Suspect* pSuspect : m_lCaseSuspects)
        n += pSuspect->m_bRevealed ? 1 : 0;
    return n;
}

// Index is the revealed count minus one: once onSuspectClueFound has marked a suspect, two
// revealed give slot 1, the newest; with none revealed it is -1.
Point HiddenObjectBase::getNextSuspectSlot() { return getSuspectSlotPosition(countRevealedSuspects() - 1); }

void HiddenObjectBase::revealSuspect(const String& sName)
{
    ORN_TRACE();
    ORN_ASSERT(m_pSuspectBar);
    m_pSuspectBar->revealSuspect(findSuspect(sName), getNextSuspectSlot());
}

SmartPtr<CorvaneSpeechCounter> HiddenObjectBase::clueOf(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // Pipe-tagged items and items without a speech tag have no clue.
    if (!pItem || hasTag(pItem, kPipeTag) || !hasTag(pItem, kSpeechTag))
        return SmartPtr<CorvaneSpeechCounter>();
    return m_hSpeechCounters.get(pItem->hTags.get(kSpeechTag));
}

SpeechPopup* HiddenObjectBase::createSpeechPopup(List<String> lWords)
{
    ORN_TRACE();
    List<String> lPortraits;
    if (lWords.size() > 2 && lWords[2] == "|")
        lPortraits.append(lWords.removeAt(0));
    else if (lWords.size() < 2 || lWords[1] != "|")
        ORN_THROW(Orn::FatalErrorException, "Malformed speech line");
    const String sText = lWords.join(" ");
    if (lPortraits.isEmpty())
        return new SpeechPopup(sText.getBuffer(), static_cast<const char*>(nullptr));
    return new SpeechPopup(sText.getBuffer(), lPortraits);
}

String HiddenObjectBase::speechText(const List<String>& lWords)
{
    ORN_TRACE();
    List<String> lText = lWords;
    if (lText.size() > 2 && lText[2] == "|")
        lText.removeAt(0);
    else if (lText.size() < 2 || lText[1] != "|")
        ORN_THROW(Orn::FatalErrorException, "Malformed speech line");
    return lText.join(" ");
}

void HiddenObjectBase::anticipateSpeech(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    const int nOption = currentProfile().m_nPlayStyle;
    SmartPtr<CorvaneSpeechCounter> pClue = clueOf(pItem);
    // Only once the clue has nothing pending: play style 2 never shows the busy cursor, style 1
    // shows it only for a suspect clue whose suspect is in the case, and any other style always
    // does.
    if (nOption == 2 || !pClue || pClue->m_nPending != 0)
        return;
    if (nOption != 1 || (pClue->m_bSuspect && findSuspect(pItem->hTags.get(kSpeechTag))))
        chooseCursor(true);
}

void HiddenObjectBase::onSuspectClueFound(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    SmartPtr<CorvaneSpeechCounter> pClue = clueOf(pItem);
    // Acts only on a completed suspect clue of a known suspect, storing the speech text for the
    // reveal.
    if (!pClue || pClue->m_nPending != 0 || !pClue->m_bSuspect)
        return;
    Suspect* pSuspect = findSuspect(pItem->hTags.get(kSpeechTag));
    if (!pSuspect)
        return;
    pSuspect->m_bRevealed = true;
    pSuspect->m_sRevealText = speechText(pClue->m_lTexts);
}

void HiddenObjectBase::onSpeechItemLanded(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    SmartPtr<CorvaneSpeechCounter> pClue = clueOf(pItem);
    // Acts only when nothing of the clue is pending or waiting. Style 0 reveals the suspect and
    // opens the speech pop-up; style 1 adds the suspect to the bar; style 2 also flashes the
    // suspects button and starts the bar's auto-hide timer. The cursor stops being busy in every
    // case that gets past this check.
    if (!pClue || pClue->m_nPending >= 1 || pClue->m_nWaiting >= 1)
        return;
    CorvaneProfile& player = currentProfile();
    const int nOption = player.m_nPlayStyle;
    const String sId = pItem->hTags.get(kSpeechTag);
    Suspect* pSuspect = pClue->m_bSuspect ? findSuspect(sId) : nullptr;
    if (pSuspect && m_pSuspectBar) {
        if (nOption == 0) {
            revealSuspect(sId);
        } else {
            m_pSuspectBar->addSuspect(pSuspect, getNextSuspectSlot());
            if (nOption == 2) {
                m_pUI->flashSuspectsButton();
                m_pSuspectBarTimer->setDuration(SUSPECT_BAR_SECONDS, true);
            }
        }
    }
    chooseCursor(false);
    if (nOption == 0) {
        SpeechPopup* pPopup = createSpeechPopup(pClue->m_lTexts);
        // The bar moves to the pop-up before it opens, so it stays still in
        // the opening bounce.
        if (m_pSuspectBar)
            pPopup->setSuspectBar(m_pSuspectBar);
        getApp()->pushMode(pPopup);
        player.m_bSpeechPopupSeen = true;
    }
}

SmartPtr<CorvaneSceneData> HiddenObjectBase::findSceneData()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    // Records are keyed by script name, so there is one record per scene script.
    return player.m_hSceneData.hasKey(m_sScriptName) ? player.m_hSceneData.get(m_sScriptName)
                                                     : SmartPtr<CorvaneSceneData>();
}

void HiddenObjectBase::storeSceneData(SmartPtr<CorvaneSceneData> pData)
{
    ORN_TRACE();
    ORN_ASSERT(pData);
    // Counters are written afresh so ids no longer in the script drop out; the seed is kept so a
    // resumed scene redraws the same variant in onEnter.
    pData->m_hSpeeches.clear();
    for (const String& sId : m_hSpeechCounters.getKeys())
        pData->m_hSpeeches.set(sId, m_hSpeechCounters.get(sId));
    pData->m_nValue = m_nRandomSeed;
    PlayMode::savePlayerValues();
    storeAllState(pData);
}

void HiddenObjectBase::savePlayerValues()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    // A finished scene keeps no record, so it is entered afresh next time.
    if (player.m_bSceneOver) {
        if (player.m_hSceneData.hasKey(m_sScriptName))
            player.m_hSceneData.remove(m_sScriptName);
        return;
    }
    if (!player.m_hSceneData.hasKey(m_sScriptName))
        player.m_hSceneData.set(m_sScriptName, new CorvaneSceneData());
    storeSceneData(player.m_hSceneData.get(m_sScriptName));
}

void HiddenObjectBase::loadPlayerValues()
{
    ORN_TRACE();
    PlayMode::loadPlayerValues();
    SmartPtr<CorvaneSceneData> pData = findSceneData();
    if (!pData)
        return;
    // A record that lacks a clue of the script cannot be resumed: it is
    // dropped before anything of it is used, and the scene starts afresh.
    for (const String& sId : m_hSpeechCounters.getKeys()) {
        if (!pData->m_hSpeeches.hasKey(sId)) {
            logPrintf("P: Saved scene discarded, the scene starts afresh: %s lacks the clue %s\n",
                m_sScriptName.getBuffer(), sId.getBuffer());
            currentProfile().m_hSceneData.remove(m_sScriptName);
            m_bHasSavedState = false;
            return;
        }
    }
    // A failed restore is handled like a missing clue: the record goes, and onEnter then calls
    // startAfresh.
    if (!restoreAllState(pData)) {
        currentProfile().m_hSceneData.remove(m_sScriptName);
        m_bHasSavedState = false;
        return;
    }
    // Counters are restored only after the whole state has loaded.
    restoreSpeechCounters(pData);
}

void HiddenObjectBase::restoreSpeechCounters(SmartPtr<CorvaneSceneData> pData)
{
    ORN_TRACE();
    for (const String& sId : m_hSpeechCounters.getKeys()) {
        // Only ids the script declares are copied; the loop in loadPlayerValues has made sure each
        // exists in the record. Waiting counts restart at 0.
        SmartPtr<CorvaneSpeechCounter> pSaved = pData->m_hSpeeches.get(sId);
        SmartPtr<CorvaneSpeechCounter> pCounter = m_hSpeechCounters.get(sId);
        pCounter->m_bSuspect = pSaved->m_bSuspect;
        pCounter->m_nPending = pSaved->m_nPending;
        pCounter->m_nWaiting = 0;
    }
}

void HiddenObjectBase::saveState(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    // The label panel's state follows the core's in the stream, so loadState must read in the same
    // order.
    HiddenObjectCore::saveState(os);
    if (m_pLabelManager)
        m_pLabelManager->persistTo(os);
}

void HiddenObjectBase::loadState(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    HiddenObjectCore::loadState(os);
    if (m_pLabelManager)
        m_pLabelManager->persistFrom(os);
}

void HiddenObjectBase::refreshAfterLoad()
{
    ORN_TRACE();
    if (m_pLabelManager) {
        // Groups are re-read from the restored find list before layout; labels stay hidden until
        // onActivate shows them.
        m_pLabelManager->setGroups(getTaskGroups());
        m_pLabelManager->layout();
    }
    showTaskLabels(false);
    HiddenObjectCore::refreshAfterLoad();
}

// --- Panel, bars and the busy state ---

List<SmartPtr<HOGroup>> HiddenObjectBase::getTaskGroups()
{
    ORN_TRACE();
    List<SmartPtr<HOGroup>> lGroups;
    // A group counts as a task when at least one item lacks the pipe tag; break stops it from
    // being added twice, and groups of only pipe items, or with no items, are left out.
    for (SmartPtr<HOGroup>& pGroup : m_lPlacedGroups) {
        for (SmartPtr<HOItem>& pItem : pGroup->lItems) {
            if (!hasTag(pItem, kPipeTag)) {
                lGroups.append(pGroup);
                break;
            }
        }
    }
    return lGroups;
}

bool HiddenObjectBase::areLabelsDone()
{
    ORN_TRACE();
    // Without a label panel the labels count as done.
    return !m_pLabelManager || m_pLabelManager->isComplete();
}

void HiddenObjectBase::showTaskLabels(bool bShow)
{
    ORN_TRACE();
    m_bLabelsShown = bShow;
    if (m_pLabelManager)
        m_pLabelManager->showLabels(bShow);
}

void HiddenObjectBase::closePopups()
{
    ORN_TRACE();
    // While busy or under a penalty nothing is closed.
    if (m_bBusy || m_bPenaltyActive)
        return;
    if (m_pInfoBar && !m_pInfoBar->isHidden())
        m_pInfoBar->hide();
    if (m_pSuspectBar && !m_pSuspectBar->isHidden())
        m_pSuspectBar->hide();
}

void HiddenObjectBase::chooseCursor(bool bBusy)
{
    ORN_TRACE();
    // Busy turns the glass off through ID_MAGNIFIER_ACTIVE with null and stops bar clicks; the one
    // busy timer is created once and restarted on each call. Ending busy releases it and turns the
    // glass back on only if the profile shows it, passing this as a non-null marker.
    m_bBusy = bBusy;
    if (m_pSuspectBar)
        m_pSuspectBar->setClickable(!bBusy);
    GameApp* pApp = getApp();
    if (bBusy) {
        pApp->setCursorImage(pApp->getImage(kBusyCursor));
        onCallback(ID_MAGNIFIER_ACTIVE, nullptr);
        if (!m_pBusyTimer)
            m_pBusyTimer = new Timer(BUSY_SECONDS, 0);
        m_pBusyTimer->setDuration(BUSY_SECONDS, true);
    } else {
        m_pBusyTimer.release();
        pApp->setCursorImage(pApp->getImage(kSceneCursor));
        onCallback(ID_MAGNIFIER_ACTIVE, currentProfile().m_bMagnifierShown ? this : nullptr);
    }
}

void HiddenObjectBase::chooseSoundtrack()
{
    ORN_TRACE();
    SoundtrackManager* pSoundtrack = getApp()->getSoundtrackManager();
    if (!pSoundtrack)
        return;
    const String sContext = String("Scene::") + m_sSceneName;
    // For scene "dock" the context "Scene::dock" is used if it exists, else the general "Scene".
    pSoundtrack->setContext(pSoundtrack->hasContext(sContext.getBuffer()) ? sContext.getBuffer() : "Scene", 0);
}

void HiddenObjectBase::restartMiniGame(const char* pszPuzzleName, const char* pszInstanceName,
    const List<String>& lArgs)
{
    ORN_TRACE();
    SuspendableModeManager* pStarter = getMiniGameStarter();
    ORN_ASSERT(pStarter);
    PuzzleMode* pPuzzleMode = dynamic_cast<PuzzleMode*>(pStarter->startMode(pszPuzzleName, pszInstanceName, lArgs));
    ORN_ASSERT(pPuzzleMode);
    CVPuzzleModeCustomizer* pCVPMC = dynamic_cast<CVPuzzleModeCustomizer*>(pPuzzleMode->getCustomizer());
    ORN_ASSERT(pCVPMC);
    // The mini-game's HUD button effects stop and this scene's buttons are hidden.
    if (SmartPtr<UIManager> pHud = pCVPMC->getUIManager())
        pHud->stopButtonEffects();
    m_pUI->setButtonsVisible(false);
}

// --- Hooks ---

bool HiddenObjectBase::showClue()
{
    ORN_TRACE();
    // True while getRemainingItems gives a nonzero value.
    return getRemainingItems();
}

void HiddenObjectBase::onEnter()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    setMiniGameStarter(new CVSMM(this));
    m_bMagnifierActive = player.m_bMagnifierShown;
    m_pSuspectBarTimer = new Timer(0.0f, 0);
    PlayMode::onEnter();
    HiddenObjectCore::onEnter();
    m_pUI->setMagnifyingGlass(true);
    if (SmartPtr<CustomButton> pSuspects = m_pUI->getSuspectsButton())
        pSuspects->setVisible(true);

    SmartPtr<CorvaneSceneData> pData = findSceneData();
    // A resumable record restores its seed so the same variant is drawn; otherwise the tick count
    // seeds it. versionLetter clamps the variant to 0..2.
    m_nRandomSeed = m_bHasSavedState && pData ? pData->m_nValue : getApp()->getTicks();
    m_random.seed(static_cast<std::uint32_t>(m_nRandomSeed));
    m_nVariant = m_random.range(0, 2);

    // The script loads first because loadPlayerValues checks the record against the script's clue
    // ids; it can clear m_bHasSavedState, hence the second, separate check.
    loadScene(m_sScriptName.getBuffer());
    if (m_bHasSavedState)
        loadPlayerValues();
    // A record that could not be resumed has been dropped: afresh.
    if (!m_bHasSavedState)
        startAfresh();
    m_bBusy = false;
    m_nItemsFlying = 0;
    setProbeSpacing(PROBE_SPACING, PROBE_SPACING);
    // An end already requested marks the scene as all found.
    if (m_bEndRequested)
        m_bAllFound = true;
    chooseSoundtrack();
}

void HiddenObjectBase::startAfresh()
{
    ORN_TRACE();
    // The find list is chosen first so clue pending counts are set before runGlobalStart.
    chooseFindList();
    if (m_pLabelManager) {
        // Whatever a record that failed to load left on the panel goes.
        for (SmartPtr<HOUILabel>& pLabel : m_pLabelManager->getLabels())
            m_pLabelManager->removeLabel(pLabel);
        // Task lines are added in script order, skipping any id already on the panel.
        for (int i = 0; i < m_lTaskIds.size(); ++i) {
            if (!m_pLabelManager->findLabel(m_lTaskIds[i]))
                m_pLabelManager->addLabel(m_lTaskIds[i].getBuffer(), m_lTaskTexts[i].getBuffer());
        }
        m_pLabelManager->setGroups(getTaskGroups());
        m_pLabelManager->addGroupLabels();
    }
    runGlobalStart();
    if (m_pLabelManager)
        m_pLabelManager->layout();
    // Labels stay hidden until onActivate.
    showTaskLabels(false);
}

void HiddenObjectBase::onActivate()
{
    ORN_TRACE();
    chooseSoundtrack();
    PlayMode::onActivate();
    HiddenObjectCore::onActivate();
    GameApp* pApp = getApp();
    // Re-applies the busy cursor that onDeactivate replaced.
    if (m_bBusy)
        pApp->setCursorImage(pApp->getImage(kBusyCursor));
    showMagnifier(currentProfile().m_bMagnifierShown);
    // The system cursor stays hidden while an item is in hand.
    if (getSelectedItem())
        pApp->showCursor(false);
    if (SmartPtr<CustomButton> pSuspects = m_pUI->getSuspectsButton())
        pSuspects->setEnabled(countRevealedSuspects() > 0);
    showTaskLabels(true);
    m_pUI->setButtonsVisible(true);
}

void HiddenObjectBase::onDeactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    HiddenObjectCore::onDeactivate(pNewTop);
    // Glass, cursor rotation and labels are put away while another mode is on top.
    showMagnifier(false);
    resetCursorRotation();
    showTaskLabels(false);
    GameApp* pApp = getApp();
    pApp->setCursorImage(pApp->getImage(kSceneCursor));
}

void HiddenObjectBase::onClose()
{
    ORN_TRACE();
    // Closing ends any busy state and drops the busy timer.
    chooseCursor(false);
    PlayMode::onClose();
}

void HiddenObjectBase::onUpdate(float dt)
{
    ORN_TRACE();
    PlayMode::onUpdate(dt);
    HiddenObjectCore::onUpdate(dt);
    CorvaneProfile& player = currentProfile();
    // When timed play runs out, the penalty stops at once.
    if (player.m_bTimedPlay && player.m_fCaseTimeLeft <= 0.0f) {
        resetCursorRotation();
        m_bPenaltyActive = false;
        m_pPenaltyTimer.release();
    }
    // A busy state that outlives BUSY_SECONDS is ended here.
    if (m_pBusyTimer && m_bBusy && m_pBusyTimer->advance(dt)) {
        logPrintf("Forcing enable cursor\n");
        chooseCursor(false);
    }
    if (m_pPopupTimer)
        m_pPopupTimer->advance(dt);
    // The bar timer is advanced only while running, so the bar is hidden once when it expires.
    if (!m_pSuspectBarTimer->isExpired() && m_pSuspectBarTimer->advance(dt) && m_pSuspectBar)
        m_pSuspectBar->hide();
    m_fSinceFind += dt;
    // Without a penalty the cursor rotation is reset each frame.
    if (m_bPenaltyActive)
        updatePenalty(dt);
    else
        resetCursorRotation();
    updateTutorialTips();
    m_pFoundTimer->advance(dt);
    // Per frame the glass follows only while the found timer runs or m_bAlwaysUpdateMagnifier is
    // set; otherwise mouse moves and clicks move it.
    if (!m_pFoundTimer->isExpired() || m_bAlwaysUpdateMagnifier)
        updateMagnifier();
    updateHintSparkle();
}

void HiddenObjectBase::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case ID_MAGNIFIER: {
        CorvaneProfile& player = currentProfile();
        // The right click and setselection both toggle the saved preference, and the active flag
        // follows it.
        player.m_bMagnifierShown = !player.m_bMagnifierShown;
        m_bMagnifierActive = player.m_bMagnifierShown;
        m_pUI->setMagnifyingGlass(true);
        updateMagnifier();
        break;
    }
    case ID_MAGNIFIER_ACTIVE:
        // Any non-null pData turns the glass on; chooseCursor passes this scene as that marker.
        m_bMagnifierActive = pData != nullptr;
        updateMagnifier();
        break;
    case ID_SUSPECT_BAR_CLICKED:
        // The player took the bar: no automatic hide.
        m_pSuspectBarTimer->setDuration(0.0f, true);
        break;
    case ID_FLIGHT_DONE:
    case ID_REMOVE_DONE:
        onFoundEffectDone(static_cast<HOItem*>(pData), nId == ID_FLIGHT_DONE);
        break;
    default:
        // Unhandled ids go to both the play mode and the core, in that order.
        PlayMode::onCallback(nId, pData);
        HiddenObjectCore::onCallback(nId, pData);
        break;
    }
}

bool HiddenObjectBase::onKeyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    // Key presses go only to the core, key releases only to the play mode.
    return HiddenObjectCore::onKeyDown(nKey, nModifiers);
}

bool HiddenObjectBase::onKeyUp(int nKey, int nModifiers)
{
    ORN_TRACE();
    return PlayMode::onKeyUp(nKey, nModifiers);
}

bool HiddenObjectBase::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // The glass does not follow the pointer while an item is in hand.
    if (!getSelectedItem())
        updateMagnifier();
    return HiddenObjectCore::onMouseMove(x, y);
}

bool HiddenObjectBase::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // Clicks are ignored while busy or under a penalty.
    if (m_bBusy || m_bPenaltyActive)
        return false;
    // A right click with nothing in hand toggles the glass.
    if (!getSelectedItem() && nButton == MOUSE_RIGHT)
        onCallback(ID_MAGNIFIER, nullptr);
    closePopups();
    HiddenObjectCore::onMouseUp(nButton, x, y);
    updateMagnifier();
    // Returns false even after handling the click.
    return false;
}

void HiddenObjectBase::onExit()
{
    ORN_TRACE();
    PlayMode::onExit();
}

void HiddenObjectBase::onFocusLost()
{
    ORN_TRACE();
    PlayMode::onFocusLost();
}
