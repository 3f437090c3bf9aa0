// The ship knobs: the script words, the grid and knob layout, a knob's turn
// with its ships' moves, the requirements and the highlights that show them.
#include "corvane2/puzzles/PuzzleShipKnobs.h"

#include "corvane2/common/LayoutPoints.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRotate.h"

#include <initializer_list>

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleShipKnobs> PuzzleShipKnobs::s_aWords[] = {
    { "background", 2, &PuzzleShipKnobs::wordBackground },
    { "ship", 2, &PuzzleShipKnobs::wordShip },
    { "knobrequirement", 2, &PuzzleShipKnobs::wordKnobRequirement },
    { "sfxselect", 2, &PuzzleShipKnobs::m_pSfxSelect },
    { "sfxship", 2, &PuzzleShipKnobs::m_pSfxShip },
};

PuzzleShipKnobs::PuzzleShipKnobs(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bBusy(false),
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxShip(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleShipKnobs::~PuzzleShipKnobs() {}

// --- Layout ---

Point PuzzleShipKnobs::shipBasePoint(int nShip) const
{
    return m_offset
        + Point(static_cast<float>(120 + 107 * (nShip % COLUMNS)), static_cast<float>(144 + 99 * (nShip / COLUMNS)));
}

Point PuzzleShipKnobs::knobPoint(int nKnob) const
{
    if (nKnob < COLUMNS)
        return m_offset + LayoutPoints::shipKnobOfBottomRow(nKnob);
    return m_offset + LayoutPoints::shipKnobOfRightColumn(nKnob - COLUMNS);
}

Orn::List<int> PuzzleShipKnobs::getKnobShips(int nKnob)
{
    Orn::List<int> lShips;
    for (int i = 0; i < COLUMNS; ++i)
        lShips.append(nKnob < COLUMNS ? nKnob + COLUMNS * i : COLUMNS * (nKnob - COLUMNS) + i);
    return lShips;
}

// --- Script ---

bool PuzzleShipKnobs::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleShipKnobs::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    Point at = m_offset;
    int nZ = m_nBackgroundZ;
    // A lone x has no y: the list's range error.
    if (lTokens.size() > 2)
        at = at + getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    if (lTokens.size() >= 5)
        nZ = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    else
        ++m_nBackgroundZ;
    Orn::SmartPtr<Sprite> pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), at, nZ)));
    m_lBackgrounds.append(pSprite);
    if (!m_pBackground)
        m_pBackground = pSprite;
}

void PuzzleShipKnobs::wordShip(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The grid has its places; one line more would stand on none.
    if (m_lShips.size() == SHIP_COUNT)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("A Ship line after the grid's %d ships", static_cast<int>(SHIP_COUNT)).getBuffer());
    Orn::String sImage = getString(lTokens, -1, false);
    bool bDown = lTokens.size() < 3;
    Point at = shipBasePoint(m_lShips.size());
    if (!bDown)
        at.y -= SHIP_RISE;
    Orn::SmartPtr<Sprite> pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), at, SHIP_Z)));
    m_lShips.append(Orn::SmartPtr<Ship>(new Ship(pSprite, bDown)));
}

void PuzzleShipKnobs::wordKnobRequirement(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A knob sees four ships; each knob reads one requirement.
    if (m_lRequirements.size() == KNOB_COUNT)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("A KnobRequirement line after the %d knobs' requirements", static_cast<int>(KNOB_COUNT))
                .getBuffer());
    m_lRequirements.append(getIntInRange(lTokens, -1, 0, COLUMNS));
}

// --- Life cycle ---

void PuzzleShipKnobs::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // Shared pictures: every sprite showing them stands centred on its
    // point, and a knob turns about its centre.
    for (const char* pszImage : { "c05_s02_ships_red", "c05_s02_ships_green", "c05_s02_ships_knob" })
        getImage(pszImage)->alignHotSpot(Image::HOT_SPOT_CENTER);
    readPuzzleScript();
    // Every knob moves four ships and reads its requirement: a short grid
    // or list would fail in the middle of play.
    if (m_lShips.size() < SHIP_COUNT)
        failTooFewLines("Ship", m_lShips.size(), SHIP_COUNT, "every place of the grid holds a ship");
    if (m_lRequirements.size() < KNOB_COUNT)
        failTooFewLines("KnobRequirement", m_lRequirements.size(), KNOB_COUNT, "every knob reads one");
    for (int k = 0; k < KNOB_COUNT; ++k) {
        m_lKnobs.append(addSprite(Orn::SmartPtr<Sprite>(new Sprite("c05_s02_ships_knob", knobPoint(k), KNOB_Z))));
        Orn::String sHighlight = Orn::String::format("c05_s02_ships_gouge_highlight%d", k + 1);
        Orn::SmartPtr<Sprite> pHighlight =
            addSprite(Orn::SmartPtr<Sprite>(new Sprite(sHighlight.getBuffer(), m_offset, HIGHLIGHT_Z)));
        pHighlight->setAlpha(0.0f);
        // The highlights flash once, one after another, as the puzzle opens.
        SCQueue* pFlash = new SCQueue();
        pFlash->add(new SCDelay(0.4f * static_cast<float>(k)));
        pFlash->add(new SCLinearFade(0.0f, 1.0f, 0.5f, true));
        pFlash->add(new SCLinearFade(1.0f, 0.0f, 0.5f, true));
        pHighlight->addController(pFlash);
        m_lHighlights.append(pHighlight);
    }
    m_bBusy = false;
    // The last ships' moves end before the puzzle leaves.
    m_fTimeToEnd += TURN_SECONDS;
    requireCustomizer()->setSolveLaterButton(false);
}

// --- Play ---

bool PuzzleShipKnobs::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y) || isFinished() || m_bBusy)
        return true;
    for (int k = 0; k < KNOB_COUNT; ++k) {
        if (m_lKnobs[k]->hitTestBounds(x, y)) {
            turnKnob(k);
            break;
        }
    }
    return true;
}

void PuzzleShipKnobs::turnKnob(int nKnob)
{
    ORN_TRACE();
    m_pSfxSelect->play();
    m_pSfxShip->play();
    m_bBusy = true;
    Orn::SmartPtr<Sprite> pKnob = m_lKnobs[nKnob];
    pKnob->addController(new SCRotate(0.0f, 180.0f, TURN_SECONDS));
    pKnob->addController(new SCCallbackWhenDone(this, CB_TURN_DONE, nullptr));
    for (int nShip : getKnobShips(nKnob)) {
        Ship* pShip = m_lShips[nShip].get();
        Point from = pShip->m_pSprite->getPosition();
        Point to(from.x, shipBasePoint(nShip).y - (pShip->m_bDown ? static_cast<float>(SHIP_RISE) : 0.0f));
        pShip->m_bDown = !pShip->m_bDown;
        pShip->m_pSprite->addController(new SCLinearPath(from, to, TURN_SECONDS, SCLinearPath::ByDuration));
    }
    updateHighlights(nKnob);
    // Solved while the last moves still run.
    if (isComplete())
        onCallback(CB_SOLVED, nullptr);
}

void PuzzleShipKnobs::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == CB_TURN_DONE)
        m_bBusy = false;
    else
        PuzzleMode::onCallback(nId, pData);
}

bool PuzzleShipKnobs::isKnobSatisfied(int nKnob) const
{
    int nUp = 0;
    for (int nShip : getKnobShips(nKnob))
        nUp += m_lShips[nShip]->m_bDown ? 0 : 1;
    return nUp == m_lRequirements[nKnob];
}

bool PuzzleShipKnobs::isComplete() const
{
    for (int k = 0; k < m_lRequirements.size(); ++k) {
        if (!isKnobSatisfied(k))
            return false;
    }
    return true;
}

void PuzzleShipKnobs::updateHighlights(int nKnob)
{
    ORN_TRACE();
    // Only the knob and those crossing it share moved ships.
    Orn::List<int> lKnobs(nKnob);
    int nFirstCrossing = nKnob < COLUMNS ? COLUMNS : 0;
    for (int k = nFirstCrossing; k < nFirstCrossing + COLUMNS; ++k)
        lKnobs.append(k);
    for (int k : lKnobs) {
        Orn::SmartPtr<Sprite> pHighlight = m_lHighlights[k];
        // The fade replaces whatever the highlight was doing, the opening
        // flash included, so the flash cannot put a satisfied knob out.
        pHighlight->removeAllControllers();
        pHighlight->addController(
            new SCLinearFade(pHighlight->getAlpha(), isKnobSatisfied(k) ? 1.0f : 0.0f, TURN_SECONDS, true));
    }
}
