// The bonus puzzle's screen: its script, the frame's order of nodes and
// drops, the clock, the trays, the scoring, the trolley drag and the
// results panel.
#include "corvane2/bonus/BonusMinigame.h"

#include "corvane2/bonus/BMArc.h"
#include "corvane2/bonus/BMNode.h"
#include "corvane2/bonus/BMTrolley.h"
#include "corvane2/common/FloatingScore.h"
#include "corvane2/dialogs/CVGameOptionsDialog.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCWhenDone.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <cstdint>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

// The mode that BMTrolley's pictures and callbacks go to.
BonusMinigame* BonusMinigame::s_pCurrent = nullptr;

// The clock starts at START_SECONDS. From the second tray on, each new tray adds TRAY_SECONDS to
// whatever time is left.
const float BonusMinigame::START_SECONDS = 120.0f;
const float BonusMinigame::TRAY_SECONDS = 20.0f;

// Row r gives how many colours each tube needs on tray r; trays past the last row reuse it.
// dealTray reads only the first 1, 3 or 5 entries. For example, tray 3 needs 1, 1, 1, 2 and 2.
const int BonusMinigame::s_aTrayDrops[TRAY_ROWS][5] = {
    { 1, 0, 0, 0, 0 },
    { 1, 1, 1, 0, 0 },
    { 1, 1, 1, 1, 1 },
    { 1, 1, 1, 2, 2 },
    { 2, 2, 2, 2, 2 },
    { 2, 2, 2, 3, 3 },
    { 3, 3, 3, 3, 3 },
    { 3, 3, 3, 4, 4 },
    { 4, 4, 4, 4, 4 },
};

// Each script word with its handler. The number matches the word plus the tokens its handler
// reads; for example, path with two names and two sides gives 5.
const ReaderWord<BonusMinigame> BonusMinigame::s_aWords[] = {
    { "source", 3, &BonusMinigame::wordSource },
    { "sink", 3, &BonusMinigame::wordSink },
    { "fourway", 3, &BonusMinigame::wordFourWay },
    { "yjunction", 2, &BonusMinigame::wordYJunction },
    { "path", 5, &BonusMinigame::wordPath },
    { "point", 3, &BonusMinigame::wordPoint },
    { "background", 2, &BonusMinigame::wordBackground },
    { "foreground", 2, &BonusMinigame::wordForeground },
    { "snapposition", 2, &BonusMinigame::wordSnapPosition },
    { "trolleytube", 2, &BonusMinigame::wordTrolleyTube },
};

namespace {

const char* const kScript = "bonusgame.txt";
const char* const kColourWords[] = { "red", "yellow", "blue" };
// A direction's number is its index here: up 0, left 1, down 2, right 3.
const char* const kSideWords[] = { "up", "left", "down", "right" };

// Z-orders of the screen's own pictures.
enum {
    // Drops and junctions sit under the foregrounds, which start at z 200. Wasted drops fall at
    // the wheels' level, floating scores sit just over the trolley's marks, and the clock and
    // results panel sit above everything.
    DROP_Z = 1,
    JUNCTION_Z = 2,
    WASTED_DROP_Z = 500,
    FLOATING_Z = 507,
    CLOCK_Z = 1000,
    DIGIT_Z = 1001,
    PANEL_Z = 1002,
    PANEL_ITEM_Z = 1003
};

// The clock's four digits, and the results' rows.
const int kDigitX[] = { 28, 47, 75, 94 };
const int kDigitY = 54;
// Result rows in display order, matching the values array in showResults.
const char* const kResultKeys[] = { "BMGoodTubes", "BMGoodTrays", "BMExplosions", "BMWastedDrops", "BMYourScore" };

// The emission interval of a colour's sources.
float colourInterval(int nColour)
{
    // Yellow sources emit every 3 s, red every 4 s, and any other colour every 5 s.
    switch (nColour) {
    case BM_YELLOW:
        return 3.0f;
    case BM_RED:
        return 4.0f;
    default:
        return 5.0f;
    }
}

// Unpacks the tube index BMTrolley's tubeData packed into a callback's data.
int tubeOf(void* pData) { return static_cast<int>(reinterpret_cast<std::intptr_t>(pData)); }

} // namespace

BonusMinigame::BonusMinigame()
    : m_hNodes(97),
      m_nForegroundCounter(100),
      m_pTrolley(nullptr),
      m_bDragging(false),
      m_nGrabOffset(0),
      m_nTrayNumber(0),
      m_nGoodTubes(0),
      m_nGoodTrays(0),
      m_nExplosions(0),
      m_nWastedDrops(0),
      m_nTrayBonus(0),
      m_bCloseRequested(false),
      m_bResultsShown(false),
      m_pSlideSound(new SoundSample("sfx_slide"))
{
    ORN_TRACE();
    setFlags(MF_LIVE | MF_DRAWN);
    // Any BMTrolley made after this point adds its pictures here; onEnter relies on this when it
    // creates the trolley.
    s_pCurrent = this;
}

BonusMinigame::~BonusMinigame()
{
    ORN_TRACE();
    // The nodes are deleted only through m_lNodes; m_hNodes, m_lSources and m_lSinks hold the same
    // pointers. s_pCurrent is cleared only if it still names this mode.
    m_lDrops.deleteAll();
    m_lNodes.deleteAll();
    m_lArcs.deleteAll();
    delete m_pTrolley;
    m_pTrolley = nullptr;
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

// --- The script ---

bool BonusMinigame::executeCommand(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Lines inside a template, and empty lines, go to the base reader. Any other first word must
    // be one of s_aWords, or the script fails with its location.
    if ((pContext && pContext->m_pCurTemplate) || lTokens.isEmpty())
        return ScriptReader::executeCommand(pContext, lTokens, pReader);
    if (runScriptWords(s_aWords, *this, pContext, lTokens))
        return true;
    ORN_THROW(Orn::FatalErrorException,
        String::format("Unknown command '%s' in %s", lTokens[0].getBuffer(), getLocation().getBuffer()).getBuffer());
}

int BonusMinigame::parseColour(const String& sWord)
{
    // Matching ignores case, so "Red" and "RED" both give 0. The error message keeps the word as
    // it was written.
    const String sLower = sWord.toLower();
    for (int i = 0; i < 3; ++i) {
        if (sLower == kColourWords[i])
            return i;
    }
    ORN_THROW(Orn::FatalErrorException, String::format("Unknown color '%s'", sWord.getBuffer()).getBuffer());
}

int BonusMinigame::parseDirection(const String& sWord)
{
    const String sLower = sWord.toLower();
    for (int i = 0; i < 4; ++i) {
        if (sLower == kSideWords[i])
            return i;
    }
    ORN_THROW(Orn::FatalErrorException, String::format("Unknown direction '%s'", sWord.getBuffer()).getBuffer());
}

void BonusMinigame::addNode(const String& sName, BMNode* pNode)
{
    ORN_TRACE();
    const String sKey = sName.toLower();
    // Names are keyed in lower case, so "Tap" and "tap" collide. A duplicate node is deleted
    // before the throw because no list holds it yet.
    if (m_hNodes.hasKey(sKey)) {
        delete pNode;
        ORN_THROW(Orn::FatalErrorException,
            (String("Duplicate node name '") + sKey + "' in " + getLocation()).getBuffer());
    }
    m_hNodes.set(sKey, pNode);
    m_lNodes.append(pNode);
}

BMNode* BonusMinigame::findNode(const String& sName)
{
    ORN_TRACE();
    const String sKey = sName.toLower();
    if (!m_hNodes.hasKey(sKey))
        ORN_THROW(Orn::FatalErrorException,
            (String("No node named '") + sKey + "': a Path joins nodes that lines before it make").getBuffer());
    return m_hNodes.get(sKey);
}

void BonusMinigame::wordSource(List<String>& lTokens)
{
    // Tokens come in the order name, then colour. The source is also kept in m_lSources so
    // dealTray can reset its interval.
    const String sName = getString(lTokens, -1, true);
    BMSource* pSource = new BMSource(parseColour(getString(lTokens, -1, true)));
    addNode(sName, pSource);
    m_lSources.append(pSource);
}

void BonusMinigame::wordSink(List<String>& lTokens)
{
    const String sName = getString(lTokens, -1, true);
    // The integer must lie within ±SCRIPT_MAX_PIXELS. Listing the sink lets updateSinks point it
    // at the tube under it.
    BMSink* pSink = new BMSink(getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS));
    addNode(sName, pSink);
    m_lSinks.append(pSink);
}

void BonusMinigame::wordFourWay(List<String>& lTokens)
{
    const String sName = getString(lTokens, -1, true);
    const String sImage = getString(lTokens, -1, true);
    BMFourWay* pJunction = new BMFourWay();
    // The node is registered before its picture, so a duplicate name throws before any sprite
    // exists.
    addNode(sName, pJunction);
    addJunctionSprite(pJunction, sImage.getBuffer());
}

void BonusMinigame::wordYJunction(List<String>& lTokens) { addNode(getString(lTokens, -1, true), new BMYJunction()); }

void BonusMinigame::wordPath(List<String>& lTokens)
{
    const String sFrom = getString(lTokens, -1, true);
    const int nFromSide = parseDirection(getString(lTokens, -1, true));
    const String sTo = getString(lTokens, -1, true);
    const int nToSide = parseDirection(getString(lTokens, -1, true));
    // Both names are looked up before the arc is allocated, so an unknown name throws before
    // anything is made. Point lines that follow add to this arc.
    BMNode* pTo = findNode(sTo);
    BMNode* pFrom = findNode(sFrom);
    BMArc* pArc = new BMArc();
    m_lArcs.append(pArc);
    pArc->setTarget(pTo, nToSide);
    pFrom->addExit(pArc, nFromSide);
}

void BonusMinigame::wordPoint(List<String>& lTokens)
{
    if (m_lArcs.isEmpty())
        ORN_THROW(Orn::FatalErrorException, (String("A Point needs a Path before it in ") + getLocation()).getBuffer());
    // Points attach to the most recent Path, in script order.
    m_lArcs.getLast()->addPoint(getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS));
}

void BonusMinigame::wordBackground(List<String>& lTokens)
{
    addSprite(new Sprite(getString(lTokens, -1, true).getBuffer(), 0, 0, 0));
}

void BonusMinigame::wordForeground(List<String>& lTokens)
{
    // Foreground z runs from 200 up, so each later line draws over earlier ones while staying
    // under the trolley.
    addSprite(new Sprite(getString(lTokens, -1, true).getBuffer(), 0, 0, m_nForegroundCounter + 100));
    ++m_nForegroundCounter;
}

void BonusMinigame::wordSnapPosition(List<String>& lTokens)
{
    const int x = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // Positions must rise strictly, as getSnapX assumes; a second 100 after 100 throws.
    if (!m_lSnapPositions.isEmpty() && x <= m_lSnapPositions.getLast())
        ORN_THROW(Orn::FatalErrorException,
            String::format("SnapPosition %d is not above the one before (%d) in %s", x, m_lSnapPositions.getLast(),
                getLocation().getBuffer())
                .getBuffer());
    m_lSnapPositions.append(x);
}

void BonusMinigame::wordTrolleyTube(List<String>& lTokens)
{
    const int nOffset = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // The count is checked here so too many lines give a script error naming the location, before
    // addTube's placeName would throw.
    if (m_pTrolley->getTubeCount() >= BMTrolley::MAX_TUBES)
        ORN_THROW(Orn::FatalErrorException,
            String::format("The trolley has only %d tube places: TrolleyTube in %s", BMTrolley::MAX_TUBES,
                getLocation().getBuffer())
                .getBuffer());
    m_pTrolley->addTube(nOffset);
}

void BonusMinigame::checkScript()
{
    ORN_TRACE();
    // Runs once the whole script is read: getSnapX needs two positions, and dealTray can use all
    // five tubes.
    if (m_lSnapPositions.size() < 2)
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s needs at least two SnapPosition lines (has %d)", kScript, m_lSnapPositions.size())
                .getBuffer());
    if (m_pTrolley->getTubeCount() != BMTrolley::MAX_TUBES)
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s needs %d TrolleyTube lines, one per tube place (has %d)", kScript, BMTrolley::MAX_TUBES,
                m_pTrolley->getTubeCount())
                .getBuffer());
}

// --- Pictures ---

void BonusMinigame::addJunctionSprite(BMNode* pJunction, const char* pszImage)
{
    ORN_TRACE();
    SmartPtr<Sprite> pSprite = addSprite(new Sprite(pszImage, 0, 0, JUNCTION_Z));
    pSprite->getImage()->setHotSpot(0, 0);
    // Turning about its own centre, where it is drawn.
    pSprite->setPositionKeepImage(pSprite->getPhysicalBounds().getCenter(), true);
    pJunction->setSprite(pSprite);
    // Lets onMouseDown go from a clicked junction picture to its node.
    pSprite->setProperty("NodePtr", pJunction);
    m_lJunctionSprites.append(pSprite);
}

SmartPtr<Image> BonusMinigame::createDropImage(int nColour)
{
    ORN_TRACE();
    if (nColour < 0 || nColour > 2)
        ORN_THROW(Orn::FatalErrorException, "Invalid color");
    SmartPtr<Image> pImage = getImage((String("final_puzzle_drop_") + kColourWords[nColour]).getBuffer())->clone(true);
    // A drop is placed by its centre.
    pImage->setHotSpot(pImage->getPhysicalBounds().getCenter());
    return pImage;
}

void BonusMinigame::floatNumber(int nValue, int x, int y)
{
    // Adds the localised thousands separator; for example, 1250 shows as "1,250" with a comma
    // separator.
    const String sText = Orn::formatThousands(nValue, getString("ThousandSep"));
    showFloatingScore(this, sText.getBuffer(), x, y, FLOATING_Z);
}

// --- Life cycle ---

void BonusMinigame::onEnter()
{
    ORN_TRACE();
    // The clock and trolley must exist before readScript, since TrolleyTube lines add tubes to
    // m_pTrolley. checkScript must pass before dealTray. The trolley starts at the rightmost snap
    // position, and updateSinks then aims the outlets.
    m_pClock = new Timer(START_SECONDS, 0);
    addSprite(new Sprite("final_puzzle_ui_digit_frame", 0, 0, CLOCK_Z));
    for (int x : kDigitX)
        m_lClockDigits.append(addSprite(new Sprite(x, kDigitY, DIGIT_Z)));
    SmartPtr<CustomButton> pMenu(new CustomButton(ID_MENU, "final_puzzle_button_menu"));
    addControl(pMenu);
    pMenu->setZOrder(CLOCK_Z);
    m_pTrolley = new BMTrolley();
    readScript(kScript, nullptr);
    checkScript();
    m_nTrayNumber = 0;
    dealTray();
    m_pTrolley->setX(m_lSnapPositions.getLast());
    updateSinks();
    if (g_pProfile && g_pProfile->m_pTipManager)
        g_pProfile->m_pTipManager->tryShowTip(true, "BonusGame", nullptr);
}

void BonusMinigame::onActivate()
{
    ORN_TRACE();
    // A close requested while another mode was on top is carried out once this mode is back on
    // top.
    if (m_bCloseRequested)
        endMode();
}

void BonusMinigame::onUpdate(float fSeconds)
{
    ORN_TRACE();
    if (m_bCloseRequested) {
        endMode();
        return;
    }
    // Once the results are up, the nodes, drops and clock all stop.
    if (m_bResultsShown)
        return;
    for (BMNode* pNode : m_lNodes)
        pNode->update(fSeconds);
    // A drop may leave the game during its own update (at a sink or a dead
    // end); the copy keeps the walk safe. Drops released by the nodes
    // above move in this frame already.
    const List<BMBubble*> lDrops(m_lDrops);
    for (BMBubble* pDrop : lDrops)
        pDrop->update(fSeconds);
    updateClock(fSeconds);
}

void BonusMinigame::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case ID_MENU:
        getApp()->pushMode(new CVInGameMenu(this, "", 0));
        break;
    case ID_NEW_DROP: {
        BMBubble* pDrop = static_cast<BMBubble*>(pData);
        // A node hands over a new drop; it gets its picture here, and from now on m_lDrops holds
        // it until removeDrop.
        pDrop->setSprite(addSprite(new Sprite(createDropImage(pDrop->getColour()), 0, 0, DROP_Z)));
        m_lDrops.append(pDrop);
        break;
    }
    case ID_DROP_AT_SINK: {
        DropArrival* pArrival = static_cast<DropArrival*>(pData);
        BMBubble* pDrop = pArrival->m_pDrop;
        // With no tube under the outlet, a copy of the drop's picture falls 110 px and fades over
        // 1 s before removing itself, and the drop costs 5. Either way the arriving drop itself is
        // removed and deleted afterwards.
        if (pArrival->m_nTube < 0) {
            SmartPtr<Sprite> pFalling = addSprite(pDrop->getSprite()->clone());
            pFalling->setZOrder(WASTED_DROP_Z);
            const Point from = pFalling->getPosition();
            pFalling->addController(new SCLinearPath(from, from + Point(0.0f, 110.0f), 1.0f, SCLinearPath::ByDuration));
            pFalling->addController(new SCLinearFade(1.0f, 0.0f, 1.0f, true));
            pFalling->addController(new SCWhenDone(new SCRemove()));
            static const char* const s_apszDrips[] = { "sfx_drip3", "sfx_drip2", "sfx_drip1" };
            playSound(Orn::pickRandom(List<String>(s_apszDrips[0], s_apszDrips[1], s_apszDrips[2])).getBuffer(), false,
                -1);
            floatNumber(-5, static_cast<int>(from.x), static_cast<int>(from.y));
            ++m_nWastedDrops;
        } else {
            onDropInTube(pArrival->m_nTube, pDrop->getColour());
        }
        removeDrop(pDrop);
        break;
    }
    // The explosion chain: when the smoke ends, the glass is restored; when the glass's fade ends,
    // the tube is emptied.
    case ID_SMOKE_DONE:
        m_pTrolley->restoreTube(tubeOf(pData));
        break;
    case ID_GLASS_RESTORED:
        m_pTrolley->resetTube(tubeOf(pData));
        break;
    case ID_RESULTS_OK:
        m_bCloseRequested = true;
        break;
    case CVInGameMenu::ID_OPTIONS:
        getApp()->pushMode(new CVGameOptionsDialog());
        break;
    case CVInGameMenu::ID_SAVE:
        // The menu's save entry first shows the results; choosing it again once they are up closes
        // the mode.
        if (m_bResultsShown)
            m_bCloseRequested = true;
        else
            showResults();
        break;
    default:
        break;
    }
}

// --- The game's rules ---

void BonusMinigame::dealTray()
{
    ORN_TRACE();
    // From the second tray on, the remaining time grows by TRAY_SECONDS; for example, 7.5 s left
    // becomes 27.5 s.
    if (m_nTrayNumber > 0)
        m_pClock->setDuration(m_pClock->getRemaining() + TRAY_SECONDS, true);
    for (BMSource* pSource : m_lSources)
        pSource->setInterval(colourInterval(pSource->getColour()));
    // The row is capped at the last one. The first tray uses one tube, the second three and every
    // later one five.
    const int nRow = m_nTrayNumber < TRAY_ROWS - 1 ? m_nTrayNumber : TRAY_ROWS - 1;
    const int nTubes = m_nTrayNumber == 0 ? 1 : m_nTrayNumber == 1 ? 3 : 5;
    m_pTrolley->setActiveTubeCount(nTubes);
    const List<int> lAllColours(BM_RED, BM_YELLOW, BM_BLUE);
    // Each needed colour is drawn at random on its own, so repeats are allowed. setTubeColours
    // also clears the old labels, drops and any explosion.
    for (int j = 0; j < nTubes; ++j) {
        List<int> lColours;
        for (int k = 0; k < s_aTrayDrops[nRow][j]; ++k)
            lColours.append(Orn::pickRandom(lAllColours));
        m_pTrolley->setTubeColours(j, lColours);
    }
    m_pTrolley->refresh();
    // Tubes that have just come into use take drops from the outlets over
    // them at once, not only after the trolley next moves.
    updateSinks();
}

void BonusMinigame::onDropInTube(int nTube, int nColour)
{
    ORN_TRACE();
    if (m_pTrolley->isExploded(nTube))
        return;
    // Both a drop into a full tube and a drop that makes the tube WRONG cost 10 and explode it. In
    // the WRONG case the drop was added first, so it fades with the others.
    bool bBad = m_pTrolley->isFull(nTube);
    if (!bBad) {
        m_pTrolley->addDrop(nTube, nColour);
        bBad = m_pTrolley->getTubeState(nTube) == BMTrolley::WRONG;
    }
    const int nTrolleyX = m_pTrolley->getX();
    if (bBad) {
        floatNumber(-10, nTrolleyX, 440);
        m_pTrolley->explodeTube(nTube);
        ++m_nExplosions;
        return;
    }
    // If this drop completes the last tube, a new tray is dealt and the method returns. That tube
    // then earns the tray bonus but not the 50 or a count in m_nGoodTubes.
    if (checkTrayComplete())
        return;
    if (m_pTrolley->getTubeState(nTube) == BMTrolley::COMPLETE) {
        floatNumber(50, nTrolleyX, 465);
        ++m_nGoodTubes;
    }
    playSound("sfx_drip_correct", false, -1);
}

bool BonusMinigame::checkTrayComplete()
{
    ORN_TRACE();
    for (int i = 0; i < m_pTrolley->getActiveTubeCount(); ++i) {
        if (m_pTrolley->getTubeState(i) != BMTrolley::COMPLETE)
            return false;
    }
    ++m_nGoodTrays;
    // The bonus grows with each good tray (250, 500, 750 and so on), so three trays add 1500 in
    // all.
    const int nBonus = m_nGoodTrays * 250;
    m_nTrayBonus += nBonus;
    floatNumber(nBonus, m_pTrolley->getX(), 440);
    playSound("sfx_puzzle_correct_match", false, -1);
    ++m_nTrayNumber;
    dealTray();
    return true;
}

int BonusMinigame::getScore() const
{
    // For example, 8 good tubes, 750 in tray bonus, 3 explosions and 4 wasted drops give 400 + 750
    // - 30 - 20 = 1100. A negative total shows as 0.
    const int nScore = 50 * m_nGoodTubes + m_nTrayBonus - 10 * m_nExplosions - 5 * m_nWastedDrops;
    return nScore > 0 ? nScore : 0;
}

void BonusMinigame::showResults()
{
    ORN_TRACE();
    // Set first so the next onUpdate returns before nodes, drops or clock run again; this way the
    // panel is built only once.
    m_bResultsShown = true;
    SmartPtr<Sprite> pPanel = addSprite(new Sprite("highscores_bg", 400, 300, PANEL_Z));
    pPanel->getImage()->alignHotSpot(36);
    SmartPtr<CustomButton> pOk(new CustomButton(ID_RESULTS_OK, "cpd_btn_ok"));
    pOk->setPosition(Point(329.0f, 465.0f));
    addControl(pOk);
    pOk->setZOrder(PANEL_ITEM_Z);
    const int anValues[] = { m_nGoodTubes, m_nGoodTrays, m_nExplosions, m_nWastedDrops, getScore() };
    for (int i = 0; i < 5; ++i) {
        // Rows sit 31 px apart from y 145, with the score row set apart at 424.
        const int y = i == 4 ? 424 : 145 + 31 * i;
        SmartPtr<Label> pName(new Label(getString(kResultKeys[i]), 260, y, PANEL_ITEM_Z));
        pName->setFontByName("Corvane::HighScoreEntry");
        addControl(pName);
        const String sValue = Orn::formatThousands(anValues[i], getString("ThousandSep"));
        SmartPtr<Label> pValue(new Label(sValue.getBuffer(), 442, y, PANEL_ITEM_Z, 83, true));
        pValue->setAlignment(Font::ALIGN_RIGHT);
        addControl(pValue);
    }
}

void BonusMinigame::updateClock(float fSeconds)
{
    ORN_TRACE();
    m_pClock->advance(fSeconds);
    // Past the end the clock shows 00:00, and it never shows more than
    // its four digits hold.
    int nSeconds = static_cast<int>(m_pClock->getRemaining());
    // The clock shows seconds truncated and clamped to 0..5999. For example, 125.7 s gives "0205",
    // read as 02:05.
    nSeconds = nSeconds < 0 ? 0 : nSeconds > 99 * 60 + 59 ? 99 * 60 + 59 : nSeconds;
    const String sDigits = String::format("%02d%02d", nSeconds / 60, nSeconds % 60);
    int i = 0;
    for (const SmartPtr<Sprite>& pDigit : m_lClockDigits)
        pDigit->setImageByName(String::format("ui_digit_%c_lg_a", sDigits.getBuffer()[i++]).getBuffer());
    if (m_pClock->isExpired())
        showResults();
}

void BonusMinigame::updateSinks()
{
    ORN_TRACE();
    // Each sink gets the index of the tube under it, or -1 for none. It is called after every drag
    // step, after a snap and after each new tray.
    for (BMSink* pSink : m_lSinks)
        pSink->setTube(m_pTrolley->getTubeUnder(pSink->getX()));
}

void BonusMinigame::removeDrop(BMBubble* pDrop)
{
    ORN_TRACE();
    // The sprite goes before the drop is deleted, since the sprite is reached through the drop.
    m_lDrops.remove(pDrop);
    if (pDrop->getSprite())
        removeSprite(pDrop->getSprite());
    delete pDrop;
}

// --- Input ---

bool BonusMinigame::onKeyDown(int /*nKey*/, int /*nModifiers*/) { return true; }

bool BonusMinigame::onMouseDown(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    // One click can both turn a junction and start dragging the trolley.
    SmartPtr<Sprite> pJunction = findSpriteAt(p, m_lJunctionSprites, false, 0);
    if (pJunction)
        static_cast<BMNode*>(pJunction->getProperty("NodePtr"))->onClick();
    if (m_pTrolley->containsPoint(p)) {
        // The offset keeps the trolley from jumping to the pointer: trolley at 400 and click at
        // 430 gives an offset of 30.
        m_nGrabOffset = x - m_pTrolley->getX();
        m_bDragging = true;
    }
    return true;
}

bool BonusMinigame::onMouseMove(int x, int /*y*/)
{
    ORN_TRACE();
    if (!m_bDragging)
        return false;
    // The release went elsewhere (a screen over the game, outside the
    // window): the trolley is let go where it stands.
    if (SpriteDragger::isReleaseMissed())
        return onMouseUp(MOUSE_LEFT, x, 0);
    // For example, the pointer at 250 with offset 30 puts the trolley at 220, kept between
    // MIN_TROLLEY_X and MAX_TROLLEY_X. The slide sound starts only when it is not already playing.
    int nX = x - m_nGrabOffset;
    nX = nX < MIN_TROLLEY_X ? MIN_TROLLEY_X : nX > MAX_TROLLEY_X ? MAX_TROLLEY_X : nX;
    if (!m_pSlideSound->isPlaying())
        m_pSlideSound->play();
    m_pTrolley->setX(nX);
    updateSinks();
    return true;
}

bool BonusMinigame::onMouseUp(int /*nButton*/, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    if (m_bDragging) {
        // On release the trolley settles at the nearest snap position and the outlets are aimed
        // again. This also runs when onMouseMove finds the release was missed.
        m_pTrolley->setX(m_pTrolley->getSnapX(m_lSnapPositions));
        updateSinks();
        m_bDragging = false;
    }
    return true;
}
