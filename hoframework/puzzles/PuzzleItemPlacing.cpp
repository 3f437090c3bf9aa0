// The item-placing puzzle: its script words, scattering the items, the
// per-frame test of where each item lies and what it overlaps, snapping a
// dropped item to the grid, the solve on a drop; and its registration under
// "ItemPlacing".
#include "hoframework/puzzles/PuzzleItemPlacing.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCPulseColor.h"

namespace {

// The sprite property that links an item's sprite back to its IPItem; set in wordItem and read in
// snapItem.
const char* const kItemProperty = "Item";

} // namespace

IPItem::IPItem() {}

IPItem::~IPItem() {}

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleItemPlacing> PuzzleItemPlacing::s_aWords[] = {
    { "playarea", 5, &PuzzleItemPlacing::wordPlayArea },
    { "startarea", 5, &PuzzleItemPlacing::wordStartArea },
    { "dragarea", 5, &PuzzleItemPlacing::wordDragArea },
    { "useitemposition", 2, &PuzzleItemPlacing::m_bUseItemPosition },
    { "item", 2, &PuzzleItemPlacing::wordItem },
    { "sfxitempick", 2, &PuzzleItemPlacing::wordSfxItemPick },
    { "sfxitemrelease", 2, &PuzzleItemPlacing::wordSfxItemRelease },
    { "validareabackground", 1, &PuzzleItemPlacing::wordValidAreaBackground },
    { "snapgrid", 7, &PuzzleItemPlacing::wordSnapGrid },
    { "snapoffset", 3, &PuzzleItemPlacing::wordSnapOffset },
    { "maxtransparentalpha", 2, &PuzzleItemPlacing::m_nTransparencyThreshold, 0, 255 },
};

// Alpha 25 is the default transparency threshold for the overlap test until MaxTransparentAlpha
// gives another value from 0 to 255.
PuzzleItemPlacing::PuzzleItemPlacing(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bUseItemPosition(false),
      m_nTransparencyThreshold(25)
{
    lowerScriptName();
}

PuzzleItemPlacing::~PuzzleItemPlacing()
{
    ORN_TRACE();
    // The items are raw pointers and deleted here; their sprites are held by smart pointers.
    m_lItems.deleteAll();
}

// --- Script words ---

bool PuzzleItemPlacing::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

Rect PuzzleItemPlacing::readArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Within the range, moving it by the offset cannot overflow.
    Rect area = getRectInRange(lTokens, 1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // Script areas are given relative to the puzzle offset; its fractions are truncated.
    area.translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
    return area;
}

void PuzzleItemPlacing::wordPlayArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_playArea = readArea(lTokens);
}

void PuzzleItemPlacing::wordStartArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_startArea = readArea(lTokens);
}

void PuzzleItemPlacing::wordDragArea(Orn::List<Orn::String>&)
{
    // Accepted for the scripts that give it; dragging keeps the dragger's
    // own area ("ValidAreaBackground" sets that).
}

void PuzzleItemPlacing::wordItem(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    // Without a position the item starts at the offset, which scatter later replaces unless
    // UseItemPosition is on.
    Point position = m_offset;
    // Two tokens are the word and the image; four add the x and y of a position.
    if (lTokens.size() > 3)
        position = getPoint(lTokens, -1) + m_offset;
    IPItem* pItem = new IPItem();
    m_lItems.append(pItem);
    // Each item sits one z step above the one before it, so later lines draw on top.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(sImage.getBuffer(), position, ITEM_Z_BASE + m_lItems.size() - 1));
    pSprite->setProperty(kItemProperty, pItem);
    pItem->pSprite = pSprite;
    m_pDragger->addDraggable(Orn::SmartPtr<Draggable>(new Draggable(pSprite, ITEM_DRAG_Z, false)));
    // One flag per item, in the same order, starting misplaced until validateItems looks.
    m_lMisplaced.append(true);
}

void PuzzleItemPlacing::wordSfxItemPick(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pDragger->setPickSound(getSound(lTokens, -1, true));
}

void PuzzleItemPlacing::wordSfxItemRelease(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pDragger->setDropSound(getSound(lTokens, -1, true));
}

void PuzzleItemPlacing::wordSnapGrid(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Grid> pGrid = getGrid(lTokens, 1);
    // Moved by the offset like the areas, so grid coordinates are script-relative too.
    pGrid->ptOrigin += m_offset;
    m_pSnapGrid = pGrid;
}

void PuzzleItemPlacing::wordSnapOffset(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The offset goes to the latest Item line, so the word must follow one.
    if (m_lItems.isEmpty())
        ORN_THROW(Orn::FatalErrorException, "SnapOffset must be applied to an item");
    m_lItems.getLast()->snapOffset = getPoint(lTokens, -1);
}

// --- Life cycle ---

void PuzzleItemPlacing::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    GameApp* pApp = GameApp::get();
    // The whole screen is the start area unless a StartArea line, read next, replaces it.
    m_startArea = Rect(0, 0, pApp->getScreenWidth(), pApp->getScreenHeight());
    PuzzleModeContext context;
    readPuzzleScript(&context);
    // Rebuilt in item order, so index i here matches m_lMisplaced[i].
    m_lItemSprites.clear();
    for (IPItem* pItem : m_lItems)
        m_lItemSprites.append(pItem->pSprite);
    if (!m_bUseItemPosition)
        scatter(m_lItemSprites, m_startArea, SCATTER_TRIES);
    for (Orn::SmartPtr<Sprite>& pSprite : m_lItemSprites)
        addSprite(pSprite);
    // Checked once now, so misplaced items pulse from the first frame.
    validateItems();
}

void PuzzleItemPlacing::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    // Overlaps and bounds are re-checked every frame, including while an item is dragged.
    validateItems();
}

void PuzzleItemPlacing::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // Only drops are handled here; every other callback goes on to PuzzleMode.
    if (nId != Draggable::CB_DROPPED) {
        PuzzleMode::onCallback(nId, pData);
        return;
    }
    Draggable* pDropped = static_cast<Draggable*>(pData);
    // After a snap the flags are re-checked so the solve test sees the new position; without a
    // snap grid it uses the flags from the last update.
    if (m_pSnapGrid && pDropped) {
        snapItem(pDropped->getSprite());
        validateItems();
    }
    if (allItemsPlaced())
        onCallback(CB_SOLVED, nullptr);
}

// --- Placement ---

void PuzzleItemPlacing::validateItems()
{
    ORN_TRACE();
    int nCount = m_lItemSprites.size();
    for (int i = 0; i < m_lMisplaced.size(); ++i)
        m_lMisplaced[i] = false;
    // An item is misplaced when clipping it to the play area changes it, that is when any of it
    // lies outside.
    for (int i = 0; i < nCount; ++i) {
        Rect bounds = m_lItemSprites[i]->getPhysicalBounds();
        if (bounds.intersect(m_playArea) != bounds)
            m_lMisplaced[i] = true;
    }
    for (int i = 0; i < nCount; ++i) {
        Orn::SmartPtr<Sprite> pSprite = m_lItemSprites[i];
        // Each pair is tested once, and a collision marks both items.
        for (int j = i + 1; j < nCount; ++j) {
            if (pSprite->collidesWith(m_lItemSprites[j], m_nTransparencyThreshold, COLLISION_CELL)) {
                m_lMisplaced[i] = true;
                m_lMisplaced[j] = true;
            }
        }
    }
    for (int i = 0; i < nCount; ++i) {
        Orn::SmartPtr<Sprite> pSprite = m_lItemSprites[i];
        if (m_lMisplaced[i]) {
            // The controller count doubles as the mark: a pulse is added only to a sprite with
            // none and removed only when it has exactly one, and the colour is then reset to
            // white.
            if (pSprite->getControllerCount() == 0)
                pSprite->addController(new SCPulseColor(Color(255, 150, 150, 255), Color(255, 170, 170, 255), 3.0f));
        } else if (pSprite->getControllerCount() == 1) {
            pSprite->removeController(pSprite->getController(0));
            pSprite->setColor(Color(255, 255, 255, 255));
        }
    }
}

bool PuzzleItemPlacing::allItemsPlaced()
{
    ORN_TRACE();
    // An empty list counts as all placed.
    for (bool bMisplaced : m_lMisplaced) {
        if (bMisplaced)
            return false;
    }
    return true;
}

void PuzzleItemPlacing::snapItem(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    Grid* pGrid = m_pSnapGrid.get();
    Rect bounds = pSprite->getPhysicalBounds();
    // The probe is the centre of the item's first cell: top-left (110, 205) with 40 x 40 cells
    // gives (130, 225).
    Point probe = bounds.getTopLeft() + Point(pGrid->fCellWidth / 2.0f, pGrid->fCellHeight / 2.0f);
    // The cell is truncated toward zero: a probe less than a cell above or
    // left of the grid would count as on its first row or column.
    if (probe.x < pGrid->ptOrigin.x || probe.y < pGrid->ptOrigin.y)
        return;
    Point cell = pGrid->screenToCell(probe);
    int nColumn = static_cast<int>(cell.x);
    int nRow = static_cast<int>(cell.y);
    if (nColumn < 0 || nColumn >= pGrid->nColumns || nRow < 0 || nRow >= pGrid->nRows)
        return;
    IPItem* pItem = static_cast<IPItem*>(pSprite->getProperty(kItemProperty));
    // The sprite keeps the distance between its position and its probe, so the probe lands where
    // cellToScreen puts the cell, then the item's own snap offset is added.
    pSprite->setPosition(pGrid->cellToScreen(cell) - (probe - pSprite->getPosition()) + pItem->snapOffset);
}

// --- Input ---

bool PuzzleItemPlacing::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // A press during a drag or after the finish is swallowed.
    if (!m_pDragger->isDragging() && !isFinished())
        m_pDragger->onMouseDown(nButton, x, y);
    return true;
}

bool PuzzleItemPlacing::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // Moves always go to the dragger, which follows the item held.
    m_pDragger->onMouseMove(x, y);
    return true;
}

bool PuzzleItemPlacing::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // A solved puzzle may be waiting for this release to go on.
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    // Not only while dragging: with pick and drop, the release over the
    // item pressed picks it up.
    if (m_pDragger->isDragging() || !isFinished())
        m_pDragger->onMouseUp(nButton, x, y);
    return true;
}
