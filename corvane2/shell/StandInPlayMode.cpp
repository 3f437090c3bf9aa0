// LATER(The compare scene, the case map, the statue arms puzzle, and the demo case played end to end)
// The demo case screen: its scene, its item panel, story bar and suspects on
// the play-screen base, and its keys.
#include "corvane2/shell/StandInPlayMode.h"

#include "corvane2/investigation/SuspectBar.h"
#include "corvane2/shell/CVLabelManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/InfoBar.h"
#include "corvane2/shell/UIManager.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

using Orn::SmartPtr;

namespace {

// The scene file loaded in onEnter.
const char* const kScene = "demo_case.hos";
// A found item whose lower-cased name equals this opens the info bar on m_story, which is built
// from it.
const char* const kStoryItem = "demo_lantern";
// The status line's key is this + "_status_bar".
const char* const kTextKey = "STANDIN_PLAY";
// The panel's column: the names centred on x 72 from y 160 down to 465,
// the magnifying-glass marker at the left edge of the panel.
const int kPanelZ = 1116;
// The marker sits 58 pixels to the left of each label.
const float kMarkerOffset = -58.0f;
const int kFloatingScoreZ = 1217;

// Every change this screen makes to the player goes through the current profile; a current player
// is required.
CorvaneProfile& profile()
{
    ORN_ASSERT(g_pProfile);
    return *g_pProfile;
}

// Matches a letter in either case: for 'r', 'r' - 'a' + 'A' gives 'R'.
bool isKey(int nKey, char cLower) { return nKey == cLower || nKey == cLower - 'a' + 'A'; }

} // namespace

// Three demo suspects in a fixed array; the saved fields hold defaults until onEnter copies the
// player's values into them.
StandInPlayMode::StandInPlayMode(bool bCountedList)
    : PlayMode(kTextKey, "demo_case"),
      m_bCountedList(bCountedList),
      m_pLabels(nullptr),
      m_pInfoBar(nullptr),
      m_aSuspects { Suspect("demo_suspect_ada"), Suspect("demo_suspect_bram"), Suspect("demo_suspect_cleo") },
      m_nRevealed(0),
      m_story(kStoryItem),
      m_bDoneShown(false),
      m_bPlayerSaved(false),
      m_fSavedTime(0.0f),
      m_nSavedHints(0),
      m_nSavedHintsUsed(0),
      m_nSavedHintsGained(0),
      m_nSavedScore(0),
      m_nSavedBonus(0),
      m_bSavedLeftCase(false),
      m_bSavedTimedPlay(true),
      m_bSavedSmallMagnifier(false)
{
    ORN_TRACE();
}

StandInPlayMode::~StandInPlayMode()
{
    ORN_TRACE();
    // deleteInfoBar leaves m_pInfoBar null, so after onClose this delete does nothing.
    delete m_pInfoBar;
    delete m_pSuspectBar;
    delete m_pLabels;
}

void StandInPlayMode::onEnter()
{
    ORN_TRACE();
    CorvaneProfile& player = profile();
    // The player's case fields are copied before being overwritten, and restorePlayer writes them
    // back, so the demo leaves the player's own case as it was; the bonus, left-case, timed-play
    // and magnifier fields are saved too, because play on this screen can change them.
    m_bPlayerSaved = true;
    m_fSavedTime = player.m_fCaseTimeLeft;
    m_nSavedHints = player.m_nHints;
    m_nSavedHintsUsed = player.m_nHintsUsed;
    m_nSavedHintsGained = player.m_nHintsGained;
    m_nSavedScore = player.m_nCaseScore;
    m_nSavedBonus = player.m_nCaseBonus;
    m_bSavedLeftCase = player.m_bLeftCase;
    m_bSavedTimedPlay = player.m_bTimedPlay;
    m_bSavedSmallMagnifier = player.m_bSmallMagnifier;
    // The demo always starts with CASE_SECONDS on the clock, CASE_HINTS hints and a zero score.
    player.m_fCaseTimeLeft = static_cast<float>(CASE_SECONDS);
    player.m_nHints = CASE_HINTS;
    player.m_nHintsUsed = 0;
    player.m_nHintsGained = 0;
    player.m_nCaseScore = 0;

    // Both bases are entered before m_pUI is used and the scene is loaded.
    PlayMode::onEnter();
    HiddenObjectCore::onEnter();
    m_pUI->setMagnifyingGlass(true);
    loadScene(kScene);
    // The find list is chosen after the scene loads; the labels below are built from the groups
    // placed by it.
    chooseFindList();

    // The counted list (J on the menu) uses the compare label manager, the plain list the ordinary
    // one.
    if (m_bCountedList)
        m_pLabels = new CVCompareLabelManager(this, "Corvane::EvidenceItemLabel");
    else
        m_pLabels = new CVLabelManager(this, "Corvane::EvidenceItemLabel");
    m_pLabels->setArea(Rect(72, 160, 150, 465));
    m_pLabels->setZOrder(kPanelZ);
    m_pLabels->setIconOffset(Point(kMarkerOffset, 0.0f));
    m_pLabels->setGroups(m_lPlacedGroups);
    m_pLabels->addGroupLabels();
    m_pLabels->layout();

    // The suspects are passed as pointers into m_aSuspects, which lives as long as the screen.
    Orn::List<Suspect*> lSuspects;
    for (Suspect& suspect : m_aSuspects)
        lSuspects.append(&suspect);
    setSuspects(lSuspects);
    setSuspectBar(new SuspectBar(this, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z));
    m_pSuspectBar->setSuspects(lSuspects);
}

void StandInPlayMode::restorePlayer()
{
    ORN_TRACE();
    if (!m_bPlayerSaved)
        return;
    m_bPlayerSaved = false;
    CorvaneProfile& player = profile();
    player.m_fCaseTimeLeft = m_fSavedTime;
    player.m_nHints = m_nSavedHints;
    player.m_nHintsUsed = m_nSavedHintsUsed;
    player.m_nHintsGained = m_nSavedHintsGained;
    player.m_nCaseScore = m_nSavedScore;
    player.m_nCaseBonus = m_nSavedBonus;
    player.m_bLeftCase = m_bSavedLeftCase;
    player.m_bTimedPlay = m_bSavedTimedPlay;
    player.m_bSmallMagnifier = m_bSavedSmallMagnifier;
}

void StandInPlayMode::onClose()
{
    ORN_TRACE();
    deleteInfoBar();
    // The bar is this screen's own: nothing below takes it over.
    delete m_pSuspectBar;
    setSuspectBar(nullptr);
    restorePlayer();
    PlayMode::onClose();
}

void StandInPlayMode::onExit()
{
    ORN_TRACE();
    restorePlayer();
}

void StandInPlayMode::deleteInfoBar()
{
    ORN_TRACE();
    delete m_pInfoBar;
    m_pInfoBar = nullptr;
}

bool StandInPlayMode::showClue()
{
    ORN_TRACE();
    // The clue counts as shown only while getRemainingItems gives a true result.
    return getRemainingItems();
}

void StandInPlayMode::animateItemAway(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // No fly-away animation: a found item only gets the hint effect at its screen position.
    m_pUI->showHintEffect(getItemScreenPosition(pItem));
}

void StandInPlayMode::onItemFound(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // The position is read before the base class handles the find.
    const Point at = getItemScreenPosition(pItem);
    HiddenObjectCore::onItemFound(pItem);
    const int nBefore = profile().m_nCaseScore;
    awardSceneReward(at.x, at.y);
    // The floating number is the score difference: with 300 before and 450 after the reward, it
    // shows "+450" minus 300, that is "+150".
    showFloatingScore(profile().m_nCaseScore - nBefore, static_cast<int>(at.x), static_cast<int>(at.y), kFloatingScoreZ,
        "+");
    m_pLabels->dropFinishedLabels(false);
    // Any open info bar is deleted first, so only one exists at a time.
    if (pItem->sName.toLower() == kStoryItem) {
        deleteInfoBar();
        m_pInfoBar = new InfoBar(this, &m_story, InfoBar::DEFAULT_Z);
        m_pInfoBar->show();
    }
}

void StandInPlayMode::onActivate()
{
    ORN_TRACE();
    PlayMode::onActivate();
    HiddenObjectCore::onActivate();
}

void StandInPlayMode::onUpdate(float dt)
{
    ORN_TRACE();
    PlayMode::onUpdate(dt);
    HiddenObjectCore::onUpdate(dt);
    // A scene counts the time since the last find; a find clears it.
    m_fSinceFind += dt;
    // The done status is shown once, when the scene is idle and the count over all groups (a null
    // group) is 0.
    if (!m_bDoneShown && isIdle() && getRemainingCount(SmartPtr<HOGroup>()) == 0) {
        m_bDoneShown = true;
        m_pUI->setStatusText(getString("STANDIN_PLAY_DONE"));
    }
}

void StandInPlayMode::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case UIManager::ID_MAGNIFYING_GLASS:
        // The magnifier button toggles the small-magnifier setting and applies the glass again.
        profile().m_bSmallMagnifier = !profile().m_bSmallMagnifier;
        m_pUI->setMagnifyingGlass(true);
        break;
    case InfoBar::ID_OWNER_BAR_CLICKED:
        // The info bar's and the suspect bar's click: the bar has moved.
        break;
    default:
        // Other ids go to PlayMode first, then to HiddenObjectCore.
        PlayMode::onCallback(nId, pData);
        HiddenObjectCore::onCallback(nId, pData);
        break;
    }
}

bool StandInPlayMode::onKeyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    CorvaneProfile& player = profile();
    if (isKey(nKey, 'r')) {
        player.m_bTimedPlay = !player.m_bTimedPlay;
        // R toggles timed play; the clock is then set to timed and updated with a zero step so it
        // redraws at once.
        m_pClock->setTimed(true);
        m_pClock->update(0.0f);
        return true;
    }
    if (nKey == '0' || nKey == '9') {
        // 0 refills the clock to CASE_SECONDS, 9 sets it to NEAR_END_SECONDS.
        player.m_fCaseTimeLeft = static_cast<float>(nKey == '0' ? CASE_SECONDS : NEAR_END_SECONDS);
        m_pClock->update(0.0f);
        return true;
    }
    if (isKey(nKey, 't')) {
        queueSpeechPopup(getString("SPEECH_STANDIN_DEMO"), Orn::List<Orn::String>());
        return true;
    }
    if (isKey(nKey, 'i')) {
        onCallback(ID_INSTRUCTIONS, nullptr);
        return true;
    }
    if (isKey(nKey, 'g')) {
        m_pUI->addHint();
        return true;
    }
    if (isKey(nKey, 's')) {
        // Each S reveals the next suspect into its slot; after all SUSPECTS are shown, the key is
        // still consumed.
        if (m_nRevealed < SUSPECTS) {
            m_pSuspectBar->revealSuspect(&m_aSuspects[m_nRevealed], getSuspectSlotPosition(m_nRevealed));
            ++m_nRevealed;
        }
        return true;
    }
    // Other keys go to HiddenObjectCore only.
    return HiddenObjectCore::onKeyDown(nKey, nModifiers);
}

bool StandInPlayMode::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    // A release outside an info bar that is shown or sliding in hides the bar; the click still
    // reaches the scene.
    if (m_pInfoBar && !m_pInfoBar->hitTest(p)
        && (m_pInfoBar->getState() == InfoBar::STATE_SHOWN || m_pInfoBar->getState() == InfoBar::STATE_SLIDING_IN))
        m_pInfoBar->hide();
    return HiddenObjectCore::onMouseUp(nButton, x, y);
}
