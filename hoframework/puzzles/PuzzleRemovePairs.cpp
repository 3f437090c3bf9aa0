// The remove-pairs puzzle: its script words, the steps with their matching
// rule and grid, the wait for effects, and the solve after the last step.
#include "hoframework/puzzles/PuzzleRemovePairs.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

namespace {

// Step backgrounds stand from this z-order up; items from Z_ITEMS up, two
// per group.
enum { Z_STEP_BACKGROUNDS = 11, Z_ITEMS = 22 };
// Far more than a screen of items.
enum { MAX_GROUP_SIZE = 100 };
// Items dealt onto a grid are turned by up to this many degrees.
enum { GRID_MAX_TURN = 30 };

} // namespace

// --- Steps ---

PRPStep::PRPStep(PuzzleRemovePairs* pPuzzle)
    : m_pPuzzle(pPuzzle),
      m_nGroupSize(2),
      m_bInOrder(false),
      m_bMoveSelected(false),
      m_nRemovalEffect(EFFECT_FADEOUT),
      m_nHighlightZ(0),
      m_pErrorSound(SoundSample::s_pEmptySample),
      m_pMatchSound(SoundSample::s_pEmptySample),
      m_pSelectSound(SoundSample::s_pEmptySample)
{
}

PRPStep::~PRPStep()
{
    ORN_TRACE();
    m_lGroups.deleteAll();
}

void PRPStep::start()
{
    // The step owns its groups. m_lRemainingGroups and m_lItems hold the same group and item
    // pointers, so neither may be used after this runs.
    ORN_TRACE();
    for (Orn::SmartPtr<Sprite>& pBackground : m_lBackgrounds)
        m_pPuzzle->addSprite(pBackground);
    for (PRPGroup* pGroup : m_lGroups)
        pGroup->addSpritesTo(m_pPuzzle);
    // This list is rebuilt from every group's items. dealOntoGrid draws from it and removes each
    // item it places, so it must be complete before dealing starts.
    m_lItems.clear();
    for (PRPGroup* pGroup : m_lGroups)
        m_lItems.appendAll(pGroup->getItems());
    // Without a Grid line, items stay where their groups put them when the script was read.
    if (m_pGrid)
        dealOntoGrid();
    // Every group becomes clickable again. select drops matched groups from this copy, while
    // m_lGroups keeps them all for end and isComplete.
    m_lRemainingGroups = m_lGroups;
}

void PRPStep::dealOntoGrid()
{
    ORN_TRACE();
    // Seeding from the tick count gives a different deal on each entry.
    m_random.seed(static_cast<std::uint32_t>(GameApp::get()->getTicks()));
    Grid* pGrid = m_pGrid.get();
    // Cells are placed on the screen: the puzzle offset plus the grid's own origin.
    Point origin = m_pPuzzle->getOffset() + pGrid->ptOrigin;
    for (int r = 0; r < pGrid->nRows; ++r) {
        for (int c = 0; c < pGrid->nColumns; ++c) {
            // More cells than items is refused when the script is read.
            PRPItem* pItem = Orn::pickRandom(m_lItems);
            // Taking the item out of the list means no item fills two cells. Items left over when
            // there are more items than cells keep the positions they were created at.
            m_lItems.remove(pItem);
            Orn::SmartPtr<Sprite> pSprite = pItem->m_pSprite;
            float fTurn = static_cast<float>(m_random.range(-GRID_MAX_TURN, GRID_MAX_TURN));
            pSprite->setRotation(fTurn);
            pSprite->setPosition(
                origin + Point(pGrid->fCellWidth * static_cast<float>(c), pGrid->fCellHeight * static_cast<float>(r)));
            // Item z-orders are always even and start at Z_ITEMS, so the highlight at nZ + 1 sits
            // just above its item and below the next item. For example, with 3 rows and 4 columns,
            // the cell at r=1, c=0 gets 2 * (1 * 2 + 4) + 22 = 34.
            int nZ = 2 * (r * (pGrid->nRows - r) + pGrid->nColumns - c) + Z_ITEMS;
            pSprite->setZOrder(nZ);
            if (pItem->m_pHighlightSprite) {
                // The highlight keeps the step's offset from its item and takes the same turn.
                pItem->m_pHighlightSprite->setPosition(m_highlightPosition + pSprite->getPosition());
                pItem->m_pHighlightSprite->setRotation(fTurn);
                pItem->m_pHighlightSprite->setZOrder(nZ + 1);
            }
        }
    }
}

void PRPStep::end()
{
    ORN_TRACE();
    // This walks m_lGroups rather than the remaining groups, so the sprites of matched groups are
    // removed as well.
    for (PRPGroup* pGroup : m_lGroups) {
        for (PRPItem* pItem : pGroup->getItems())
            m_pPuzzle->removeSprite(pItem->m_pSprite);
    }
    for (Orn::SmartPtr<Sprite>& pBackground : m_lBackgrounds)
        m_pPuzzle->removeSprite(pBackground);
}

void PRPStep::onClick(int, int x, int y)
{
    ORN_TRACE();
    PRPGroup* pHitGroup = nullptr;
    int nHitIndex = -1;
    int nHitZ = 0;
    // Only groups not yet matched can be hit. The scan runs from the last group down, and the
    // strict comparison keeps the first hit among equal z-orders, so the later group wins a tie.
    // Items stand at Z_ITEMS or higher, so the starting value of 0 is below all of them.
    for (int g = m_lRemainingGroups.size() - 1; g >= 0; --g) {
        PRPGroup* pGroup = m_lRemainingGroups[g];
        // A negative result means no item of this group lies under the point.
        int nIndex = pGroup->hitTest(x, y);
        if (nIndex < 0)
            continue;
        int nZ = pGroup->getItem(nIndex)->m_pSprite->getZOrder();
        if (nZ > nHitZ) {
            pHitGroup = pGroup;
            nHitIndex = nIndex;
            nHitZ = nZ;
        }
    }
    if (pHitGroup)
        select(pHitGroup, nHitIndex);
}

void PRPStep::select(PRPGroup* pGroup, int nIndex)
{
    ORN_TRACE();
    // Clicking an item that is already selected takes it back out of the set, with no sound.
    for (int i = 0; i < m_lSelectedGroups.size(); ++i) {
        if (m_lSelectedGroups[i] == pGroup && m_lSelectedIndices[i] == nIndex) {
            m_lSelectedGroups.removeAt(i);
            m_lSelectedIndices.removeAt(i);
            pGroup->setItemState(PRPItem::STATE_NORMAL, nIndex);
            return;
        }
    }
    // A set is m_nGroupSize items, so the set stays open until this many items are selected. With
    // a group size of 1 the bound is 0, and every click completes a set at once.
    if (m_lSelectedGroups.size() < m_nGroupSize - 1) {
        m_pSelectSound->play();
        pGroup->setItemState(PRPItem::STATE_SELECTED, nIndex);
        m_lSelectedGroups.append(pGroup);
        m_lSelectedIndices.append(nIndex);
        return;
    }
    // This click completes a set.
    if (m_pPuzzle->isWaitMode())
        m_pPuzzle->setBusyState(PuzzleRemovePairs::BUSY_WAITING);
    // A set matches only when every selected item belongs to the clicked group. Under
    // RemoveInOrder, that group must also be the last one still remaining, so groups go from the
    // end of the list. With a set size of 3, A0, A1, A2 matches, while A0, B1, A2 is wrong.
    bool bMatch = !m_bInOrder || pGroup == m_lRemainingGroups.getLast();
    for (PRPGroup* pSelected : m_lSelectedGroups) {
        if (pSelected != pGroup)
            bMatch = false;
    }
    int nState = bMatch ? PRPItem::STATE_MATCHED : PRPItem::STATE_WRONG;
    (bMatch ? m_pMatchSound : m_pErrorSound)->play();
    // Matched or wrong, all items of the set take the same state and the selection is emptied.
    pGroup->setItemState(nState, nIndex);
    for (int i = 0; i < m_lSelectedGroups.size(); ++i)
        m_lSelectedGroups[i]->setItemState(nState, m_lSelectedIndices[i]);
    m_lSelectedGroups.clear();
    m_lSelectedIndices.clear();
    if (bMatch)
        m_lRemainingGroups.remove(pGroup);
}

void PRPStep::clearSelection()
{
    ORN_TRACE();
    for (int i = 0; i < m_lSelectedGroups.size(); ++i)
        m_lSelectedGroups[i]->setItemState(PRPItem::STATE_NORMAL, m_lSelectedIndices[i]);
    m_lSelectedGroups.clear();
    m_lSelectedIndices.clear();
}

// A step is complete when each of its groups, matched or not, reports itself cleared.
bool PRPStep::isComplete()
{
    ORN_TRACE();
    for (PRPGroup* pGroup : m_lGroups) {
        if (!pGroup->isCleared())
            return false;
    }
    return true;
}

// --- The puzzle ---

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleRemovePairs, RemovePairsContext> PuzzleRemovePairs::s_aWords[] = {
    { "removeinorder", 1, &PuzzleRemovePairs::wordRemoveInOrder },
    { "alternatives", 1, &PuzzleRemovePairs::wordAlternatives },
    { "highlights", 1, &PuzzleRemovePairs::wordHighlights },
    { "removeonend", 2, &PuzzleRemovePairs::wordRemoveOnEnd },
    { "groupsize", 2, &PuzzleRemovePairs::wordGroupSize },
    { "step", 1, &PuzzleRemovePairs::wordStep },
    { "stepbackgrounds", 2, &PuzzleRemovePairs::wordStepBackgrounds },
    { "globalhighlights", 4, &PuzzleRemovePairs::wordGlobalHighlights },
    { "globalhighlightsposition", 3, &PuzzleRemovePairs::wordGlobalHighlightsPosition },
    { "globalselectedposition", 3, &PuzzleRemovePairs::wordGlobalSelectedPosition },
    { "item", 2, &PuzzleRemovePairs::wordItem },
    { "group", 1, &PuzzleRemovePairs::wordGroup },
    { "highlightcorrect", 1, &PuzzleRemovePairs::wordHighlightCorrect },
    { "pair", 1, &PuzzleRemovePairs::wordPair },
    { "grid", 7, &PuzzleRemovePairs::wordGrid },
    { "removeitemeffect", 2, &PuzzleRemovePairs::wordRemoveItemEffect },
    { "sfxselect", 2, &PuzzleRemovePairs::wordSfxSelect },
    { "sfxmatch", 2, &PuzzleRemovePairs::wordSfxMatch },
    { "sfxerror", 2, &PuzzleRemovePairs::wordSfxError },
    { "waitmode", 1, &PuzzleRemovePairs::m_bWaitMode, true },
};

PuzzleRemovePairs::PuzzleRemovePairs(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nBusyState(BUSY_IDLE),
      m_fWaitSeconds(0.0f),
      m_nCurrentStep(0),
      m_bHighlightCorrect(false),
      m_bWaitMode(false)
{
    ORN_TRACE();
}

// Each step frees its own groups, so this frees everything the script made.
PuzzleRemovePairs::~PuzzleRemovePairs()
{
    ORN_TRACE();
    m_lSteps.deleteAll();
}

// This returns a copy of the current step's unmatched groups.
Orn::List<PRPGroup*> PuzzleRemovePairs::getGroups() { return getCurrentStep()->m_lRemainingGroups; }

// Every change of state restarts the wait count at zero, so WAIT_BOUND_SECONDS is measured from
// the latest change.
void PuzzleRemovePairs::setBusyState(int nState)
{
    m_nBusyState = nState;
    m_fWaitSeconds = 0.0f;
}

int PuzzleRemovePairs::getBusyState() { return m_nBusyState; }

int PuzzleRemovePairs::getStepNumber() { return m_nCurrentStep + 1; }

// There is always at least one step, because onEnter adds the first before reading the script.
PRPStep* PuzzleRemovePairs::getCurrentStep() { return m_lSteps[m_nCurrentStep]; }

// When the current step is complete but is not the last, this moves to the next step and reports
// false. Called from each update, it therefore advances one step per frame. With three steps, true
// comes only once step index 2 is complete.
bool PuzzleRemovePairs::isAllRemoved()
{
    ORN_TRACE();
    if (!getCurrentStep()->isComplete())
        return false;
    if (m_nCurrentStep == m_lSteps.size() - 1)
        return true;
    nextStep();
    return false;
}

void PuzzleRemovePairs::nextStep()
{
    ORN_TRACE();
    // The old step's sprites leave before the index moves and the new step's sprites arrive.
    getCurrentStep()->end();
    ++m_nCurrentStep;
    getCurrentStep()->start();
}

// --- Script words ---

bool PuzzleRemovePairs::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

// Each group already in the step takes two z-orders. The first group's items stand at 22, and with
// two groups before it a group's items stand at 26.
int PuzzleRemovePairs::itemZOrder(PRPStep* pStep) { return 2 * pStep->m_lGroups.size() + Z_ITEMS; }

// Like GroupSize, the sound words and RemoveItemEffect, this applies to the step being read. Lines
// before any Step line go to the step onEnter made.
void PuzzleRemovePairs::wordRemoveInOrder(RemovePairsContext* pContext, Orn::List<Orn::String>&)
{
    pContext->m_pStep->m_bInOrder = true;
}

void PuzzleRemovePairs::wordAlternatives(RemovePairsContext* pContext, Orn::List<Orn::String>&)
{
    // The item mode stays in the context, so it holds for every later group, across Step lines
    // too, until another mode word changes it.
    pContext->m_nItemMode = PRPGroup::MODE_ALTERNATIVES;
}

void PuzzleRemovePairs::wordHighlights(RemovePairsContext* pContext, Orn::List<Orn::String>&)
{
    pContext->m_nItemMode = PRPGroup::MODE_HIGHLIGHTS;
}

void PuzzleRemovePairs::wordRemoveOnEnd(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Group lines after this one pass the value to their groups.
    pContext->m_bRemoveOnEnd = getBool(lTokens, -1);
}

void PuzzleRemovePairs::wordGroupSize(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A script value outside 1 to MAX_GROUP_SIZE fails.
    pContext->m_pStep->m_nGroupSize = getIntInRange(lTokens, -1, 1, MAX_GROUP_SIZE);
}

void PuzzleRemovePairs::wordStep(RemovePairsContext* pContext, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    PRPStep* pStep = new PRPStep(this);
    m_lSteps.append(pStep);
    pContext->m_pStep = pStep;
    // A new step starts with no group, so an Item line must follow a new Group or Pair line.
    pContext->m_pGroup = nullptr;
}

void PuzzleRemovePairs::wordStepBackgrounds(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    PRPStep* pStep = pContext->m_pStep;
    for (int i = 1; i < lTokens.size(); ++i) {
        Orn::SmartPtr<Image> pImage = getImage(lTokens, i);
        // Each image token becomes a background, stacked in token order: the first at 11, the next
        // at 12.
        pStep->m_lBackgrounds.append(new Sprite(pImage, m_offset, Z_STEP_BACKGROUNDS + pStep->m_lBackgrounds.size()));
    }
}

void PuzzleRemovePairs::wordGlobalHighlights(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    pContext->m_nItemMode = PRPGroup::MODE_HIGHLIGHTS;
    PRPStep* pStep = pContext->m_pStep;
    // The three images are read at the token cursor in the order selected, matched, wrong. This
    // line also switches to highlight mode.
    pStep->m_pGlobalSelected = getImage(lTokens, -1)->clone(false);
    pStep->m_pGlobalMatched = getImage(lTokens, -1)->clone(false);
    pStep->m_pGlobalWrong = getImage(lTokens, -1)->clone(false);
}

void PuzzleRemovePairs::wordGlobalHighlightsPosition(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    PRPStep* pStep = pContext->m_pStep;
    pStep->m_highlightPosition = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // A third value, when given, sets the highlight z-order.
    if (lTokens.size() > 3)
        pStep->m_nHighlightZ = getIntInRange(lTokens, -1, -SCRIPT_MAX_Z_ORDER, SCRIPT_MAX_Z_ORDER);
}

void PuzzleRemovePairs::wordGlobalSelectedPosition(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The word plus pairs of x and y gives an odd count. For example, "GlobalSelectedPosition 10
    // 20 30 40" has 5 tokens and gives two slots, stored on the screen with the offset added.
    if (lTokens.size() % 2 == 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("GlobalSelectedPosition needs pairs of x and y in %s", getLocation().getBuffer())
                .getBuffer());
    PRPStep* pStep = pContext->m_pStep;
    pStep->m_bMoveSelected = true;
    for (int i = 1; i < lTokens.size(); i += 2)
        pStep->m_lSelectionSlots.append(getPointInRange(lTokens, i, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS) + m_offset);
}

void PuzzleRemovePairs::wordItem(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    PRPGroup* pGroup = pContext->m_pGroup;
    if (!pGroup)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Item needs a Group or Pair line before it in %s", getLocation().getBuffer())
                .getBuffer());
    PRPStep* pStep = pContext->m_pStep;
    // The Group line has already appended its group, so that group is counted. The first Group's
    // items stand at 24.
    int nZ = itemZOrder(pStep);
    // When all three global pictures are set, each item gets its own clones of them, so items
    // never share an image.
    if (pContext->m_nItemMode == PRPGroup::MODE_HIGHLIGHTS && pStep->m_pGlobalSelected && pStep->m_pGlobalMatched
        && pStep->m_pGlobalWrong) {
        pGroup->addItem(m_offset, nZ, getImage(lTokens, -1)->clone(false), pStep->m_pGlobalSelected->clone(false),
            pStep->m_pGlobalMatched->clone(false), pStep->m_pGlobalWrong->clone(false));
        return;
    }
    // The normal, selected, matched and wrong pictures.
    requireTokens(lTokens, 5);
    pGroup->addItemByNames(m_offset, nZ, getString(lTokens, 1, true).getBuffer(),
        getString(lTokens, 2, true).getBuffer(), getString(lTokens, 3, true).getBuffer(),
        getString(lTokens, 4, true).getBuffer());
}

// The group's line is recorded beside it so checkGroups can name that line.
void PuzzleRemovePairs::wordGroup(RemovePairsContext* pContext, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    PRPGroup* pGroup = new PRPGroup(pContext->m_pStep, pContext->m_nItemMode);
    pGroup->setRemovalEffect(pContext->m_bRemoveOnEnd);
    pContext->m_pStep->m_lGroups.append(pGroup);
    pContext->m_pGroup = pGroup;
    pContext->m_lGroups.append(pGroup);
    pContext->m_lGroupLines.append(getLocation());
}

void PuzzleRemovePairs::wordHighlightCorrect(RemovePairsContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // HighlightCorrect with no value means true.
    m_bHighlightCorrect = lTokens.size() > 1 ? getBool(lTokens, -1) : true;
}

void PuzzleRemovePairs::wordPair(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    PRPStep* pStep = pContext->m_pStep;
    // Its items stand as if the group were not in the step yet.
    int nZ = itemZOrder(pStep);
    PRPGroup* pGroup = new PRPGroup(pStep, pContext->m_nItemMode);
    pStep->m_lGroups.append(pGroup);
    pContext->m_pGroup = pGroup;
    pContext->m_lGroups.append(pGroup);
    pContext->m_lGroupLines.append(getLocation());
    if (pContext->m_nItemMode == PRPGroup::MODE_ALTERNATIVES) {
        // In alternatives mode, tokens are read as pairs of normal and selected pictures. For
        // example, "Pair a b c d" gives items (a, b) and (c, d).
        for (int i = 1; i + 1 < lTokens.size(); i += 2)
            pGroup->addItemByNames(m_offset, nZ, getString(lTokens, i, true).getBuffer(),
                getString(lTokens, i + 1, true).getBuffer(), "", "");
    } else {
        for (int i = 1; i < lTokens.size(); ++i)
            pGroup->addItemByNames(m_offset, nZ, getString(lTokens, i, true).getBuffer(), "", "", "");
    }
}

void PuzzleRemovePairs::wordGrid(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    pContext->m_pStep->m_pGrid = getGrid(lTokens, 1);
    // The line's place is kept so checkGrids can name it.
    pContext->m_pStep->m_sGridLocation = getLocation();
}

void PuzzleRemovePairs::wordRemoveItemEffect(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sEffect = getString(lTokens, -1, true);
    if (sEffect == "fadeout")
        pContext->m_pStep->m_nRemovalEffect = PRPStep::EFFECT_FADEOUT;
    else if (sEffect == "flyout")
        pContext->m_pStep->m_nRemovalEffect = PRPStep::EFFECT_FLYOUT;
    else
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Unkown effect '%s' in %s", sEffect.getBuffer(), getLocation().getBuffer())
                .getBuffer());
}

void PuzzleRemovePairs::wordSfxSelect(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // These sounds belong to the step being read, and replace the empty sample the step starts
    // with.
    pContext->m_pStep->m_pSelectSound = getSound(lTokens, -1, true);
}

void PuzzleRemovePairs::wordSfxMatch(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    pContext->m_pStep->m_pMatchSound = getSound(lTokens, -1, true);
}

void PuzzleRemovePairs::wordSfxError(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    pContext->m_pStep->m_pErrorSound = getSound(lTokens, -1, true);
}

// --- Life cycle and input ---

void PuzzleRemovePairs::checkGrids()
{
    ORN_TRACE();
    for (PRPStep* pStep : m_lSteps) {
        if (!pStep->m_pGrid)
            continue;
        // The product is taken in long long so a large row and column count cannot overflow int. A
        // 4 x 3 grid over 10 items fails here, because dealOntoGrid needs an item for every cell.
        long long nCells = static_cast<long long>(pStep->m_pGrid->nColumns) * pStep->m_pGrid->nRows;
        int nItems = 0;
        for (PRPGroup* pGroup : pStep->m_lGroups)
            nItems += pGroup->getItems().size();
        if (nCells > nItems)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Grid of %d x %d cells has more cells than the step's %d items in %s",
                    pStep->m_pGrid->nColumns, pStep->m_pGrid->nRows, nItems, pStep->m_sGridLocation.getBuffer())
                    .getBuffer());
    }
}

void PuzzleRemovePairs::checkGroups(const RemovePairsContext& context)
{
    ORN_TRACE();
    for (PRPStep* pStep : m_lSteps) {
        // A group to remove stands before the current one.
        bool bRemovableBefore = false;
        for (PRPGroup* pGroup : pStep->m_lGroups) {
            // m_lGroupLines runs beside m_lGroups, so the group's index finds its line.
            const Orn::String& sLine = context.m_lGroupLines[context.m_lGroups.indexOf(pGroup)];
            const int nItems = pGroup->getItems().size();
            // A decoy holds at most one item and fewer than the set size. With a set size of 2, a
            // one-item group is a decoy and a three-item group fails. With a set size of 1, a
            // one-item group is an ordinary set.
            const bool bDecoy = nItems <= 1 && nItems < pStep->m_nGroupSize;
            if (!bDecoy && nItems != pStep->m_nGroupSize)
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("The group of %s has %d items where its step removes sets of %d: a group "
                                        "holds one whole set, or a single item as a decoy, else it can never be "
                                        "cleared",
                        sLine.getBuffer(), nItems, pStep->m_nGroupSize)
                        .getBuffer());
            if (bDecoy && bRemovableBefore && pStep->m_bInOrder)
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("The decoy group of %s comes after a group to remove under RemoveInOrder: "
                                        "groups are removed from the last, a decoy never is, so the groups before it "
                                        "could never be removed",
                        sLine.getBuffer())
                        .getBuffer());
            // Once a removable group has been seen, any later decoy in an in-order step fails.
            bRemovableBefore = bRemovableBefore || !bDecoy;
        }
    }
}

void PuzzleRemovePairs::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    RemovePairsContext context;
    // The first step exists before reading, so script lines before any Step line have a step to
    // fill.
    context.m_pStep = new PRPStep(this);
    m_lSteps.append(context.m_pStep);
    readPuzzleScript(&context);
    checkGrids();
    // Both checks need the whole script, because groups and grids can gain items on later lines.
    checkGroups(context);
    getCurrentStep()->start();
    // This also zeroes the wait count for the new session.
    setBusyState(BUSY_IDLE);
}

void PuzzleRemovePairs::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == CB_EFFECT_FINISHED) {
        // Once solved, a late effect report must not bring the puzzle back to idle, or the solve
        // could fire again.
        if (m_nBusyState != BUSY_SOLVED)
            setBusyState(BUSY_IDLE);
        // Effect reports are handled here and not passed on to PuzzleMode.
        return;
    }
    PuzzleMode::onCallback(nId, pData);
}

void PuzzleRemovePairs::onUpdate(float dt)
{
    ORN_TRACE();
    if (m_nBusyState == BUSY_WAITING) {
        // Not every completed set plays an effect that reports back.
        m_fWaitSeconds += dt;
        if (m_fWaitSeconds >= WAIT_BOUND_SECONDS)
            setBusyState(BUSY_IDLE);
    }
    // isAllRemoved runs first on every frame, so steps advance even while busy. The solve waits
    // for idle, and the switch to BUSY_SOLVED makes CB_SOLVED fire only once.
    if (isAllRemoved() && m_nBusyState == BUSY_IDLE) {
        setBusyState(BUSY_SOLVED);
        onCallback(CB_SOLVED, nullptr);
    }
    PuzzleMode::onUpdate(dt);
}

bool PuzzleRemovePairs::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // The current step gets only left releases that PuzzleMode did not take, and only while idle.
    // The release is reported handled in every case.
    if (!PuzzleMode::onMouseUp(nButton, x, y) && nButton == MOUSE_LEFT && m_nBusyState == BUSY_IDLE)
        getCurrentStep()->onClick(nButton, x, y);
    return true;
}
