// The case map: building the city map, running the steps, the map step's
// pin and label, saving after each step, and the three ways a case ends.
#include "corvane2/investigation/CaseMap.h"

#include "corvane2/chrome/CVSMM.h"
#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/investigation/CaseStep.h"
#include "corvane2/investigation/CompareMode.h"
#include "corvane2/investigation/EvidenceMode.h"
#include "corvane2/investigation/SuspectsMode.h"
#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "corvane2/talk/CVRealtimeCutscene.h"
#include "corvane2/talk/VideoCutsceneMode.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/screens/SuspendableMode.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/TrnFadeToBlack.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCLoop.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCReplaceImage.h"
#include "tessel/graphics/controllers/SCSinusoidAlpha.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Z-orders of the map's layers.
enum {
    BG_Z = -1,
    BACK_CLOUDS_Z = 1,
    FRONT_CLOUDS_Z = 2,
    BACKGROUND_Z = 4,
    RIVER_Z = 5,
    BOAT_Z = 6,
    LOCATION_Z = 7,
    PIN_Z = 8,
    FRAME_Z = 9,
    SCROLL_Z = 10,
    LABEL_Z = 11
};
const char* const kLabelFont = "Corvane::CurLocation";
// Where the label's centre may go: not past the screen's right edge, not
// left of the HUD, not into the suspect bar.
const int kScreenRight = 800;
const int kLabelLeftmost = 167;
const int kLabelLowest = 522;
// The label stands this far under the pin when the step gives no point.
const int kUnderPin = 30;
// The name's centre stands this far left of the scroll's.
const int kLabelLeftOfScroll = 3;

// The room a name has on a scroll of that width: between the rolled ends
// (stretched with the scroll, rounded up), less the pixels the name stands
// left of the scroll's centre on each side, so that neither edge of the
// name reaches an end.
int nameRoom(int nScrollWidth)
{
    const int nEnd =
        (CaseMap::SCROLL_END_WIDTH * nScrollWidth + CaseMap::SCROLL_PICTURE_WIDTH - 1) / CaseMap::SCROLL_PICTURE_WIDTH;
    return nScrollWidth - 2 * nEnd - 2 * kLabelLeftOfScroll;
}

// Whether every line of the text, wrapped to the room, is narrower than
// it in that font: the fitting hands back its font unfitted when no size
// fits.
bool fitsRoom(Font& font, const char* pszText, int nRoom)
{
    for (const String& sLine : font.wrapLines(pszText, nRoom)) {
        if (font.getTextWidth(sLine.getBuffer()) >= nRoom)
            return false;
    }
    return true;
}

// Every profile into the settings table.
void storeProfiles()
{
    if (g_pPM)
        g_pPM->trySave();
}

} // namespace

CaseMap::CaseMap(CaseBook* pCase)
    : PlayMode("GT_CASEMAP", "map"),
      m_pCaseEntry(pCase),
      m_nStep(0),
      m_bFromMap(false),
      m_pPuzzleMode(nullptr),
      m_bPuzzleDue(false),
      m_pModeManager(nullptr),
      m_pOwnedBar(nullptr)
{
    ORN_TRACE();
    ORN_ASSERT(pCase);
    CorvaneProfile& player = currentProfile();
    player.m_nCurrentCase = pCase->m_nNumber;
}

CaseMap::~CaseMap()
{
    ORN_TRACE();
    delete m_pModeManager;
    // A screen above still holding the bar is being torn down without
    // closing (the program's screens go top first) and may be gone: the
    // bar must not reach into it.
    if (m_pOwnedBar && m_pOwnedBar->getOwner() != static_cast<GameMode*>(this))
        m_pOwnedBar->forgetOwner();
    delete m_pOwnedBar;
    setSuspectBar(nullptr);
    for (Suspect* pSuspect : m_lOwnedSuspects)
        delete pSuspect;
}

// --- Building ---

void CaseMap::onEnter()
{
    ORN_TRACE();
    PlayMode::onEnter();
    GameApp* pApp = getApp();
    addSprite(new Sprite("map_bg", 0, 0, BG_Z));

    CorvaneProfile& player = currentProfile();
    player.m_nCurrentCase = m_pCaseEntry->m_nNumber;
    player.m_bLeftCase = false;
    const bool bResume = player.m_bCaseInProgress;
    if (!bResume)
        startFresh();

    m_pUI->setHintEnabled(false);
    m_pUI->showInstructions("Locations");
    m_pUI->setMagnifyingGlass(true);
    m_pUI->setMagnifyingGlassEnabled(false);

    addSprite(new Sprite("map_background", 0, 0, BACKGROUND_Z));
    addSprite(new Sprite("map_frame", 0, 0, FRAME_Z));
    addSky("map_clouds_back", BACK_CLOUDS_Z, 6.0f);
    addSky("map_clouds_front", FRONT_CLOUDS_Z, 8.0f);
    addBoat("map_boat_1", "map_boat_6", Point(500, 307), Point(386, 386), 22.0f);
    addBoat("map_boat_3", "map_boat_7", Point(345, 429), Point(264, 504), 20.0f);
    addBoat("map_boat_6", "map_boat_1", Point(287, 524), Point(377, 424), 23.0f);
    addBoat("map_boat_2", "map_boat_9", Point(663, 374), Point(584, 347), 25.0f);
    addBoat("map_boat_9", "map_boat_2", Point(572, 317), Point(712, 357), 30.0f);
    SmartPtr<AnimSprite> pRiver(new AnimSprite("map_river.anim", Point(0, 0), RIVER_Z));
    pRiver->addController(new SCPlayAnimation(false, false));
    addSprite(pRiver);
    for (const String& sLocation : CaseStepFile::loadLocations())
        addSprite(new Sprite(sLocation.getBuffer(), 0, 0, LOCATION_Z));

    m_file.load(CaseStepFile::fileNameFor(m_pCaseEntry->m_nNumber).getBuffer());
    for (const String& sName : m_file.getSuspectNames())
        m_lOwnedSuspects.append(new Suspect(sName));
    setSuspects(m_lOwnedSuspects);
    m_pOwnedBar = new SuspectBar(this, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z);
    setSuspectBar(m_pOwnedBar);
    m_pOwnedBar->setSuspects(m_lOwnedSuspects);
    if (bResume)
        loadPlayerValues();

    SmartPtr<CustomButton> pSuspects = m_pUI->getSuspectsButton();
    if (pSuspects) {
        pSuspects->setVisible(false);
        pSuspects->setEnabled(false);
    }
    pApp->stopMusic();
    advanceStep();
}

void CaseMap::startFresh()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    player.resetCaseState();
    player.startCase(m_pCaseEntry->m_nNumber, m_pCaseEntry->m_nTimeLimit, m_pCaseEntry->m_nHints);
    m_nStep = 0;
    m_fEntryTime = player.m_fCaseTimeLeft;
    m_nEntryScore = player.m_nCaseScore;
}

void CaseMap::addSky(const char* pszPicture, int nZOrder, float fSpeed)
{
    ORN_TRACE();
    SmartPtr<Sky> pSky(new Sky());
    SmartPtr<Sprite> pFirst = addSprite(new Sprite(pszPicture, 0, 0, nZOrder));
    pSky->m_lSprites.append(pFirst);
    pSky->m_lSprites.append(addSprite(new Sprite(pszPicture, pFirst->getWidth(), 0, nZOrder)));
    pSky->m_fSpeed = fSpeed;
    m_lSkies.append(pSky);
}

void CaseMap::addBoat(const char* pszFirst, const char* pszSecond, const Point& a, const Point& b, float fSeconds)
{
    ORN_TRACE();
    SmartPtr<Sprite> pBoat = addSprite(new Sprite(pszFirst, 300, 300, BOAT_Z));
    SCLoop* pLoop = new SCLoop();
    pLoop->add(new SCLinearPath(a, b, fSeconds, SCLinearPath::ByDuration));
    pLoop->add(new SCReplaceImage(pszSecond));
    pLoop->add(new SCLinearPath(b, a, fSeconds, SCLinearPath::ByDuration));
    pLoop->add(new SCReplaceImage(pszFirst));
    pBoat->addController(pLoop);
}

// --- The saved position ---

void CaseMap::loadPlayerValues()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    // A position the case file does not have (another version of the case,
    // a damaged profile) cannot be continued: the case starts again.
    bool bValid = player.m_nCaseStep >= 0 && player.m_nCaseStep < m_file.getSteps().size();
    for (int nIndex : player.m_lRevealedSuspects)
        bValid = bValid && nIndex >= 0 && nIndex < m_lOwnedSuspects.size();
    if (!bValid) {
        logPrintf("P: Saved step %d or a revealed suspect of case %d lies outside its %d steps and %d suspects; "
                  "the case starts again\n",
            player.m_nCaseStep, m_pCaseEntry->m_nNumber, m_file.getSteps().size(), m_lOwnedSuspects.size());
        startFresh();
        return;
    }
    m_nStep = player.m_nCaseStep;
    for (int i = 0; i < player.m_lRevealedSuspects.size(); ++i) {
        Suspect* pSuspect = m_lOwnedSuspects[player.m_lRevealedSuspects[i]];
        pSuspect->m_bRevealed = true;
        pSuspect->m_sRevealText =
            i < player.m_lRevealedSuspectTexts.size() ? player.m_lRevealedSuspectTexts[i] : String();
        m_pOwnedBar->addSuspect(pSuspect, getSuspectSlotPosition(i));
    }
}

void CaseMap::savePlayerValues()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    player.m_bCaseInProgress = true;
    player.m_nCaseStep = m_nStep;
    player.m_lRevealedSuspects.clear();
    player.m_lRevealedSuspectTexts.clear();
    for (int i = 0; i < m_lOwnedSuspects.size(); ++i) {
        if (!m_lOwnedSuspects[i]->m_bRevealed)
            continue;
        player.m_lRevealedSuspects.append(i);
        player.m_lRevealedSuspectTexts.append(m_lOwnedSuspects[i]->m_sRevealText);
    }
    storeProfiles();
}

// --- Steps ---

void CaseMap::removeMapStepSprites()
{
    ORN_TRACE();
    if (m_pPin)
        removeSprite(m_pPin);
    if (m_pLocationLabel)
        removeSprite(m_pLocationLabel);
    if (m_pScroll)
        removeSprite(m_pScroll);
    m_pPin = nullptr;
    m_pLocationLabel = nullptr;
    m_pScroll = nullptr;
}

GameMode* CaseMap::createScene(const String& sKind, const String& sName)
{
    ORN_TRACE();
    const char* pszTitle = m_pCaseEntry->m_sTitle.getBuffer();
    if (sKind == "evidence")
        return new EvidenceMode(sName.getBuffer(), pszTitle, sName.getBuffer());
    if (sKind == "compare")
        return new CompareMode(sName.getBuffer(), pszTitle, sName.getBuffer());
    if (sKind == "suspects")
        return new SuspectsMode(sName.getBuffer(), pszTitle, sName.getBuffer());
    // The step file admits only the kinds above; a derived map that adds
    // a word must make its screen too.
    ORN_THROW(Orn::BadParmException, ("No screen for the scene kind '" + sKind + "'").getBuffer());
}

void CaseMap::advanceStep()
{
    ORN_TRACE();
    removeMapStepSprites();
    m_pPuzzleMode = nullptr;
    m_bPuzzleDue = false;
    GameApp* pApp = getApp();
    const CaseStep* pStep = m_file.getSteps()[m_nStep];
    const Orn::List<String>& lParams = pStep->m_lParams;
    switch (pStep->m_nType) {
    case CaseStep::MAP:
        showPlace(pStep);
        m_bFromMap = true;
        break;
    case CaseStep::SCENE: {
        GameMode* pScene = createScene(lParams[0], lParams[1]);
        // The scene takes the bar when it enters.
        if (PlayMode* pPlay = dynamic_cast<PlayMode*>(pScene)) {
            pPlay->setSuspects(m_lCaseSuspects);
            pPlay->setSuspectBar(m_pSuspectBar);
        }
        if (m_bFromMap)
            pApp->pushModeWithTransition(pScene, new TrnFadeToBlack());
        else
            pApp->pushMode(pScene);
        m_bFromMap = false;
        break;
    }
    case CaseStep::CUTSCENE:
        pApp->pushMode(new CVRealtimeCutscene(this, lParams[0].getBuffer()));
        break;
    case CaseStep::VIDEO:
        pApp->pushMode(new VideoCutsceneMode(lParams[0].getBuffer(), 0, 0, 1.0f, true));
        break;
    case CaseStep::MINIGAME:
        if (!m_pModeManager)
            m_pModeManager = new CVSMM(this);
        m_pPuzzleMode =
            m_pModeManager->startMode(lParams[0].getBuffer(), lParams[1].getBuffer(), Orn::List<String>(lParams[2]));
        break;
    default:
        // The step file admits only the five kinds.
        ORN_ASSERT(false);
    }
}

void CaseMap::showPlace(const CaseStep* pStep)
{
    ORN_TRACE();
    const Orn::List<String>& lParams = pStep->m_lParams;
    Point target(-1.0f, -1.0f);
    if (lParams.size() >= 4)
        target = Point(static_cast<float>(lParams[2].toInt()), static_cast<float>(lParams[3].toInt()));
    mapTravel(lParams[0].getBuffer(), lParams[1].getBuffer(), target);
}

bool CaseMap::moveOnFromStep()
{
    ORN_TRACE();
    const int nType = m_file.getSteps()[m_nStep]->m_nType;
    if (nType == CaseStep::MINIGAME && !isPuzzleDone()) {
        waitForPuzzle();
        return true;
    }
    return nextStep();
}

bool CaseMap::isPuzzleDone() const
{
    ORN_TRACE();
    // Read while the puzzle that has just left the stack still exists:
    // closed, it is deleted after the frame; filed for later, its manager
    // keeps it.
    const PuzzleMode* pPuzzle = dynamic_cast<const PuzzleMode*>(m_pPuzzleMode);
    if (!pPuzzle)
        return false;
    const int nAction = pPuzzle->getLastAction();
    return nAction == PuzzleMode::CB_SOLVED || nAction == PuzzleMode::CB_SKIP;
}

void CaseMap::waitForPuzzle()
{
    ORN_TRACE();
    // Not running any more (and soon deleted when it was closed): the step
    // starts it again, and the mode manager resumes one filed for later.
    m_pPuzzleMode = nullptr;
    // Shown already when the map comes back from its own pause menu.
    if (m_pPin || m_bPuzzleDue)
        return;
    for (int i = m_nStep - 1; i >= 0; --i) {
        const CaseStep* pStep = m_file.getSteps()[i];
        if (pStep->m_nType == CaseStep::MAP) {
            showPlace(pStep);
            return;
        }
    }
    m_bPuzzleDue = true;
}

bool CaseMap::nextStep()
{
    ORN_TRACE();
    ++m_nStep;
    if (m_nStep < m_file.getSteps().size()) {
        advanceStep();
        return true;
    }
    endCase();
    return false;
}

void CaseMap::endCase()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    const int nCase = m_pCaseEntry->m_nNumber;
    player.m_abCaseCompleted[CorvaneProfile::caseIndex(nCase)] = true;
    // Relaxed play has no clock to measure by: its best time stays.
    player.recordCaseCompletion(nCase, m_pCaseEntry->m_nTimeLimit);
    m_pCaseEntry->m_bJustCompleted = true;
    storeProfiles();
    getApp()->trySaveConfig();
    endMode();
}

void CaseMap::restartPuzzle()
{
    ORN_TRACE();
    ORN_ASSERT(m_pPuzzleMode);
    m_bNoActivate = true;
    m_pPuzzleMode->endMode();
    m_bNoActivate = false;
    advanceStep();
}

// --- The map step ---

void CaseMap::mapTravel(const char* pszLocation, const char* pszLabelKey, const Point& target)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    const String sLocation(pszLocation);
    const char* pszTemplate = pApp->hasImage((sLocation + "b_01").getBuffer()) ? "map_location.template"
                                                                               : "map_location_minimal_cv2.template";
    SmartPtr<Animation> pAnimation =
        pApp->getAnimationWithParams(pszTemplate, sLocation.getBuffer(), Orn::List<String>(sLocation));
    m_pPin = new AnimSprite(pAnimation, Point(0, 0), PIN_Z);
    addSprite(m_pPin);
    m_pPin->play("active", 0.0f, -1);
    m_pPin->addController(new SCPlayAnimation(false, false));
    m_pPin->addController(new SCSinusoidAlpha(0.0f, 1.0f, 0.5f, 0.0f));
    Point at = target;
    if (at.x <= 0.0f) {
        Rect bounds = m_pPin->getPhysicalBounds();
        at = Point(static_cast<float>(bounds.getCenterX()), static_cast<float>(bounds.getBottom() + kUnderPin));
    }
    showLocationLabel(getString(pszLabelKey), at);
}

void CaseMap::showLocationLabel(const char* pszText, const Point& target)
{
    ORN_TRACE();
    // The narrowest scroll from 80 up whose flat middle holds the text at
    // size 12 or more. A font that never gets there (one of a single size)
    // stops at the widest with a warning instead of growing for ever.
    int nWidth = SCROLL_MIN_WIDTH - 10;
    SmartPtr<Font> pFont;
    bool bFits = false;
    do {
        nWidth += 10;
        pFont = fitFontToText(kLabelFont, nameRoom(nWidth), LABEL_HEIGHT, pszText, nullptr, false);
        bFits = pFont->getSize() >= LABEL_MIN_FONT_SIZE && fitsRoom(*pFont, pszText, nameRoom(nWidth));
    } while (!bFits && nWidth < SCROLL_MAX_WIDTH);
    if (!bFits)
        getApp()->runtimeWarning(1, "Location name '%s' does not fit %d pixels at size %d", pszText,
            nameRoom(SCROLL_MAX_WIDTH), static_cast<int>(LABEL_MIN_FONT_SIZE));
    m_pLocationLabel = new Label(pszText, 0, 0, LABEL_Z, nameRoom(nWidth), false);
    m_pLocationLabel->setFont(pFont);
    m_pLocationLabel->setAlignment(Font::ALIGN_CENTER);
    m_pLocationLabel->setLineCount(3);
    const int nFreeX = static_cast<int>(target.x - static_cast<float>(kLabelLeftOfScroll));
    const int nFreeY = static_cast<int>(target.y);
    int x = nFreeX;
    int y = nFreeY;
    if (x + nWidth / 2 > kScreenRight)
        x = kScreenRight - nWidth / 2;
    if (x < kLabelLeftmost)
        x = kLabelLeftmost;
    if (y > kLabelLowest)
        y = kLabelLowest;
    m_pLocationLabel->setPosition(Point(static_cast<float>(x), static_cast<float>(y)));
    addSprite(m_pLocationLabel);
    m_pLocationLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);

    // The scroll lies behind the name: a label held inside the screen takes
    // it along.
    const Point scrollAt(target.x + static_cast<float>(x - nFreeX), target.y + static_cast<float>(y - nFreeY));
    m_pScroll = new AnimSprite("map_scroll.anim", scrollAt, SCROLL_Z);
    m_pScroll->setScale(static_cast<float>(nWidth) / static_cast<float>(SCROLL_PICTURE_WIDTH), 1.0f);
    m_pScroll->addController(new SCPlayAnimation(false, false));
    addSprite(m_pScroll);
}

bool CaseMap::isOnPin(int x, int y)
{
    const Point p(static_cast<float>(x), static_cast<float>(y));
    return m_pPin && (m_pPin->hitTestDataRect(p) || (m_pScroll && m_pScroll->hitTestDataRect(p)));
}

bool CaseMap::onMouseUp(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    if (isOnPin(x, y)) {
        getApp()->getTheme()->playClickSound(nullptr);
        // A map step's pin leads on; the place of a puzzle left unsolved
        // leads back to that puzzle.
        if (m_file.getSteps()[m_nStep]->m_nType == CaseStep::MAP)
            nextStep();
        else
            advanceStep();
    }
    return true;
}

bool CaseMap::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (!m_pPin)
        return true;
    const char* pszSequence = isOnPin(x, y) ? "selected" : "active";
    if (m_pPin->getSequenceName() != pszSequence)
        m_pPin->play(pszSequence, 0.0f, -1);
    return true;
}

// --- Coming back on top ---

void CaseMap::onActivate()
{
    ORN_TRACE();
    if (m_bNoActivate)
        return;
    GameApp* pApp = getApp();
    CorvaneProfile& player = currentProfile();
    // Read before the clock's refresh below, which counts a time under 0
    // as 0: a clock that ran out in timed play stands at 0 or below.
    const bool bOutOfTime = player.m_fCaseTimeLeft < 0.0f || (player.m_bTimedPlay && !(player.m_fCaseTimeLeft > 0.0f));
    pApp->setMusicContext("CaseMap", 1);
    SmartPtr<CustomButton> pSuspects = m_pUI->getSuspectsButton();
    if (pSuspects) {
        pSuspects->setVisible(false);
        pSuspects->setEnabled(false);
    }
    m_pSuspectBar->hide();
    m_pClock->update(0.0f);
    m_pUI->refreshHintDigits();
    pApp->showCursor(true);
    pApp->unloadUnusedAnimations();
    pApp->unloadUnusedImages();

    if (bOutOfTime) {
        player.resetCaseState();
        storeProfiles();
        endMode();
        return;
    }
    if (player.m_bLeftCase) {
        savePlayerValues();
        endMode();
        return;
    }
    if (m_file.getSteps()[m_nStep]->m_nType != CaseStep::MAP && !moveOnFromStep())
        return;
    savePlayerValues();
    pApp->trySaveConfig();
}

void CaseMap::onUpdate(float dt)
{
    ORN_TRACE();
    if (m_bPuzzleDue && getApp()->getTopMode() == this) {
        advanceStep();
        return;
    }
    for (SmartPtr<Sky>& pSky : m_lSkies) {
        const float fWidth = static_cast<float>(pSky->m_lSprites[0]->getWidth());
        pSky->m_fX -= pSky->m_fSpeed * dt;
        if (pSky->m_fX < -fWidth)
            pSky->m_fX += fWidth;
        Sprite* pFirst = pSky->m_lSprites[0].get();
        Sprite* pSecond = pSky->m_lSprites[1].get();
        pFirst->setPosition(Point(pSky->m_fX, pFirst->getPosition().y));
        pSecond->setPosition(Point(pSky->m_fX + fWidth, pSecond->getPosition().y));
    }
}

void CaseMap::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == ID_SOLVE_LATER) {
        if (pData && m_pModeManager)
            m_pModeManager->suspendMode(static_cast<SuspendableMode*>(pData));
        return;
    }
    if (nId == ID_PUZZLE_RESET) {
        restartPuzzle();
        return;
    }
    PlayMode::onCallback(nId, pData);
}
