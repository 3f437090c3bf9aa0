// The suspects stage's sorting: the scrambled grid, the category headers
// appearing, swaps, the looks of misplaced suspects, clue labels, the
// sorting hint and balloons, and the scoring of the solved grid.
#include "corvane2/investigation/SuspectsMode.h"

#include "corvane2/common/TrueTypeFitting.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/TipData.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"

#include <algorithm>
#include <cmath>
#include <utility>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// Pixel spacing between neighbouring grid cells: columns are 140 apart and rows 170 apart.
const int kCellDx = 140;
const int kCellDy = 170;
// Rounds of twenty random swaps the scramble tries before it takes the
// arrangement the file's check found.
const int kScrambleRounds = 200;
// Seconds between one header starting to fade in and the next.
const float kHeaderGap = 1.0f / 3.0f;
const float kHeaderFade = 0.33f;
// Seconds between paying one suspect's share of the score and the next.
const float kScoreGap = 0.2f;
// Wait set on the phase timer when scoring ends and the phase moves to layout.
const float kEvidenceDelay = 2.0f;
// Base points for each suspect, and also the base that the time rating and the move bonus are
// scaled from.
const int kSuspectPoints = 250;
const char* const kHeaderFont = "garamondpremrpro-smbd.otf";
const char* const kNormalBack = "ssp_character_label";
const char* const kFadedBack = "ssp_character_label_des";
const char* const kSwapTip = "SuspectsModeSwap";

// (upper bound, factor), the first bound reaching the value wins.
struct FactorRow {
    // Rows are scanned in order, so bounds must ascend; a value above the last bound falls through
    // to the caller's default.
    float fBound;
    float fFactor;
};
// Keyed on elapsed minutes. For example, 150 seconds is 2.5 minutes; the first bound of at least
// 2.5 is 3.0, giving factor 0.1, which is 25 points. Anything past 7 minutes keeps the default of
// -0.5, which is -125.
const FactorRow kRatingRows[] = { { 1.0f, 0.5f }, { 2.0f, 0.25f }, { 3.0f, 0.1f }, { 4.0f, 0.0f }, { 5.0f, -0.1f },
    { 6.0f, -0.25f }, { 7.0f, -0.5f } };
// Keyed on extra moves divided by the fewest possible swaps. A ratio of 0 or below earns 0.1, and
// a ratio above 1.0 gets getMoveBonus's default of -0.1.
const FactorRow kMoveRows[] = { { 0.0f, 0.1f }, { 0.2f, 0.05f }, { 0.4f, 0.025f }, { 0.5f, 0.0f }, { 0.6f, -0.025f },
    { 0.8f, -0.05f }, { 1.0f, -0.1f } };

// The scene's suspect the sorting's demonstration balloons point at.
struct TutorialScene {
    const char* pszScene;
    const char* pszSuspect;
};
// Looked up by exact scene name; a scene missing from this table has no tutorial suspect.
const TutorialScene kTutorialScenes[] = { { "c01", "c01_s03" }, { "c05", "c05_lucy" }, { "c08", "c08_old_man" },
    { "c13", "c13_cousin" } };

// Turns a stored integer pair such as nTarget into a float Point for interpolation.
Point pointOf(const int an[2]) { return Point(static_cast<float>(an[0]), static_cast<float>(an[1])); }

// The label's picture is made now, and its hot spot put at its centre
// shifted by (dx, dy).
void centreLabel(const SmartPtr<Label>& pLabel, int dx, int dy)
{
    // Refreshing first builds the image at its final size, so the width and height read below are
    // current.
    pLabel->refreshAppearance();
    SmartPtr<Image> pImage = pLabel->getImage();
    if (pImage)
        pImage->setHotSpot(pImage->getWidth() / 2 + dx, pImage->getHeight() / 2 + dy);
}

// The item picture and its back are not scaled, so only the portrait group pulses.
void setSuspectScale(SMSuspect* pSuspect, float fScale)
{
    pSuspect->pPortrait->setScale(fScale);
    pSuspect->pCaptionBack->setScale(fScale);
    if (pSuspect->pCaption)
        pSuspect->pCaption->setScale(fScale);
}

// The caption back and caption stack one and two above the portrait. A swap lifts both suspects to
// 5 so the moving pair draws over the rest, and finishSwap drops them back to 1.
void setSuspectZ(SMSuspect* pSuspect, int nPortrait)
{
    pSuspect->pPortrait->setZOrder(nPortrait);
    pSuspect->pCaptionBack->setZOrder(nPortrait + 1);
    if (pSuspect->pCaption)
        pSuspect->pCaption->setZOrder(nPortrait + 2);
}

} // namespace

// --- The grid ---

Point SuspectsMode::getCellPosition(int nColumn, int nRow)
{
    // The origin moves with the grid size. With 3 columns and 2 rows, cell (2, 1) is at x =
    // 2*140+330 = 610 and y = 170+200 = 370.
    const int x0 = m_nCategoryCount[0] == 3 ? 330 : 300;
    const int y0 = m_nCategoryCount[1] == 3 ? 127 : 200;
    return Point(static_cast<float>(nColumn * kCellDx + x0), static_cast<float>(nRow * kCellDy + y0));
}

// Only the category at the suspect's own column and row index is tested; the inner loop skips
// every other index.
bool SuspectsMode::isPlacedCorrectly(SMSuspect* pSuspect)
{
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        for (int j = 0; j < m_nCategoryCount[nAxis]; ++j) {
            if (j == pSuspect->nPos[nAxis] && !pSuspect->lCategories.contains(m_lCategories[nAxis][j]))
                return false;
        }
    }
    return true;
}

int SuspectsMode::countPlacedCorrectly()
{
    int n = 0;
    for (SMSuspect* pSuspect : m_lSuspects)
        n += isPlacedCorrectly(pSuspect) ? 1 : 0;
    return n;
}

// The list order must stay row-major with the grid. With 3 columns, entry k = 4 must sit at column
// 1, row 1. finishSwap swaps list entries to keep this true.
bool SuspectsMode::isSorted()
{
    ORN_TRACE();
    const int nColumns = m_nCategoryCount[0];
    for (int k = 0; k < m_lSuspects.size(); ++k) {
        SMSuspect* pSP = m_lSuspects[k];
        const int i = k % nColumns;
        const int j = k / nColumns;
        ORN_ASSERT(pSP->nPos[0] == i);
        ORN_ASSERT(pSP->nPos[1] == j);
    }
    return countPlacedCorrectly() == m_lSuspects.size();
}

SMSuspect* SuspectsMode::pickMisplacedSuspect()
{
    ORN_TRACE();
    // One draw among the misplaced suspects: the same choice a draw over
    // every suspect repeated until a misplaced one comes up would give,
    // without a loop that never ends on a solved grid.
    List<SMSuspect*> lMisplaced;
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (!isPlacedCorrectly(pSuspect))
            lMisplaced.append(pSuspect);
    }
    // Returns nullptr when nobody is misplaced. Otherwise the index is drawn from 0 to size - 1 of
    // the misplaced list.
    return lMisplaced.isEmpty() ? nullptr : lMisplaced[m_random.range(0, lMisplaced.size() - 1)];
}

// Positions follow list order, row by row. With 3 columns, the seventh suspect (k = 6) lands at
// column 0, row 2.
void SuspectsMode::assignGridPositions()
{
    const int nColumns = m_nCategoryCount[0];
    for (int k = 0; k < m_lSuspects.size(); ++k) {
        m_lSuspects[k]->nPos[0] = k % nColumns;
        m_lSuspects[k]->nPos[1] = k / nColumns;
    }
}

void SuspectsMode::placeSuspect(SMSuspect* pSuspect, const Point& p)
{
    pSuspect->pPortrait->setPosition(p);
    pSuspect->pCaptionBack->setPosition(p);
    if (pSuspect->pCaption)
        pSuspect->pCaption->setPosition(p);
    if (pSuspect->pItem) {
        // The item back sits 110 pixels above the portrait. The item itself is offset by its own
        // hot spot from that point.
        const Point itemPoint(p.x, p.y - 110.0f);
        pSuspect->pItemBack->setPosition(itemPoint);
        pSuspect->pItem->setPosition(itemPoint + pSuspect->pItem->getImage()->getHotSpot());
    }
}

SMSuspect* SuspectsMode::suspectAt(int x, int y)
{
    for (SMSuspect* pSuspect : m_lSuspects) {
        // Returns the first hit in list order. The alpha test keeps faded-out portraits from being
        // picked.
        if (pSuspect->pPortrait->hitTestBounds(x, y) && pSuspect->pPortrait->getAlpha() > 0.1f)
            return pSuspect;
    }
    return nullptr;
}

void SuspectsMode::deselect()
{
    // The selection pulse may have left the scale anywhere in 0.97–1.03, so it is reset before the
    // pointer is dropped.
    if (m_pSelected)
        setSuspectScale(m_pSelected, 1.0f);
    m_pSelected = nullptr;
}

void SuspectsMode::scramble()
{
    ORN_TRACE();
    const int n = m_lSuspects.size();
    // Swaps pile up across rounds, and a pair with a == b is a no-op. After each round the grid is
    // re-read and accepted as soon as no suspect is correct.
    for (int nRound = 0; nRound < kScrambleRounds; ++nRound) {
        for (int i = 0; i < 20; ++i) {
            const int a = m_random.range(0, n - 1);
            const int b = m_random.range(0, n - 1);
            SMSuspect* pA = m_lSuspects[a];
            m_lSuspects[a] = m_lSuspects[b];
            m_lSuspects[b] = pA;
        }
        assignGridPositions();
        if (countPlacedCorrectly() == 0)
            return;
    }
    // Few arrangements leave everyone out of place: take the one the
    // file's check found.
    int anCell[16];
    ORN_ASSERT(n <= 16 && scrambleFallback(anCell));
    // anCell[s] is the list slot for the suspect currently at slot s; a copy is taken so no entry
    // is overwritten before it is read.
    List<SMSuspect*> lOrder = m_lSuspects;
    for (int s = 0; s < n; ++s)
        m_lSuspects[anCell[s]] = lOrder[s];
    assignGridPositions();
}

// --- Headers ---

void SuspectsMode::makeHeaders()
{
    ORN_TRACE();
    // Headers are laid out from cell (0, 0). Column headers sit 102 above the top row and row
    // headers 80 left of the first column, each one cell step apart.
    const Point origin = getCellPosition(0, 0);
    const int ox = static_cast<int>(origin.x);
    const int oy = static_cast<int>(origin.y);
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        m_lHeaderShown[nAxis].clear();
        for (int i = 0; i < m_nCategoryCount[nAxis]; ++i) {
            const String& sText = m_lHeaderTexts[nAxis][i];
            SmartPtr<Label> pLabel(new Label(sText.getBuffer()));
            SmartPtr<Font> pFont = makeTrueTypeFontForWidth(sText.getBuffer(), 85, 21, kHeaderFont);
            pFont->setShadow(true);
            pFont->setShadowColor(Color(128, 128, 128, 255));
            pFont->setColor(Color(0, 0, 0, 255));
            pFont->setAlignment(Font::ALIGN_HCENTER);
            pLabel->setFont(pFont);
            Point p;
            SmartPtr<Sprite> pBack;
            if (nAxis == 0) {
                p = Point(static_cast<float>(ox + kCellDx * i), static_cast<float>(oy - 102));
                centreLabel(pLabel, 0, -6);
                pLabel->setPosition(p + Point(0.0f, -3.0f));
                pBack = new Sprite("ssp_top_label", p, 3);
            } else {
                p = Point(static_cast<float>(ox - 80), static_cast<float>(oy + kCellDy * i));
                // Row headers read bottom to top. They are centred without the 6-pixel lift used
                // for column headers.
                pLabel->setRotation(270.0f);
                centreLabel(pLabel, 0, 0);
                pLabel->setPosition(p + Point(3.0f, 0.0f));
                pBack = new Sprite("ssp_side_label", p, 3);
            }
            pBack->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
            pBack->setScale(0.8f);
            // Backs and labels start fully transparent; updateHeaders fades them in one by one.
            pBack->setAlpha(0.0f);
            pLabel->setZOrder(4);
            pLabel->setAlpha(0.0f);
            addSprite(pBack);
            addSprite(pLabel);
            m_lHeaderLabels[nAxis].append(pLabel);
            m_lHeaderSprites[nAxis].append(pBack);
            m_lHeaderShown[nAxis].append(false);
            // Each header gets a hidden, half-transparent wrong marker and hint marker at its
            // point. They are stored at the header's index, so refreshHighlights and
            // getTutorialCellPosition can find them by category index.
            for (const char* pszMarker : { "wrong_category", "hint_suspects" }) {
                SmartPtr<Sprite> pMarker(new Sprite(pszMarker, p, 4));
                pMarker->setVisible(false);
                pMarker->setAlpha(0.5f);
                addSprite(pMarker);
                (pszMarker[0] == 'w' ? m_lWrongMarkers : m_lHintMarkers)[nAxis].append(pMarker);
            }
        }
    }
}

// All columns are revealed before any rows. With 3 columns and 3 rows, headers start at 0, 1/3, …,
// 5/3 s, and sorting begins on the first update after 2 s. While restoring, every header appears
// at once with its fade finished.
void SuspectsMode::updateHeaders(float dt)
{
    ORN_TRACE();
    // The timer is clamped at zero, so a long frame never leaves a negative wait.
    m_fPhaseTime = std::max(0.0f, m_fPhaseTime - dt);
    if (m_fPhaseTime > 0.0f && !m_bRestoring)
        return;
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        for (int i = 0; i < m_lHeaderShown[nAxis].size(); ++i) {
            if (m_lHeaderShown[nAxis][i])
                continue;
            m_lHeaderShown[nAxis][i] = true;
            // Label and back fade together over kHeaderFade seconds.
            for (SmartPtr<Sprite> pSprite :
                { SmartPtr<Sprite>(m_lHeaderLabels[nAxis][i]), m_lHeaderSprites[nAxis][i] }) {
                pSprite->addController(new SCLinearFade(0.0f, 1.0f, kHeaderFade, true));
                if (m_bRestoring)
                    pSprite->finishControllers();
            }
            if (!m_bRestoring) {
                m_fPhaseTime = kHeaderGap;
                refreshHighlights();
                return;
            }
        }
    }
    m_nPhase = PHASE_SORTING;
    m_pUI->setStatusText(getString("UI_SuspectsSort"));
    refreshHighlights();
}

// --- Sorting ---

bool SuspectsMode::sortingClick(int nButton, int x, int y)
{
    ORN_TRACE();
    if (m_pTarget)
        return false;
    if (nButton == MOUSE_RIGHT) {
        deselect();
        return true;
    }
    SMSuspect* pSuspect = suspectAt(x, y);
    if (!pSuspect)
        return false;
    GameApp* pApp = getApp();
    if (m_pSelected) {
        if (pSuspect == m_pSelected) {
            deselect();
        } else {
            pApp->playSample(getSample("sfx_suspect_swap"), false, -1);
            m_pTarget = pSuspect;
            SMSuspect* pSelected = m_pSelected;
            // deselect resets the pulse scale; the selection is then put back because the swap
            // animation needs both pointers.
            deselect();
            m_pSelected = pSelected;
            setSuspectZ(m_pSelected, 5);
            setSuspectZ(m_pTarget, 5);
            // m_fPhaseTime now counts swap progress from 0 to 1 rather than the pulse.
            m_fPhaseTime = 0.0f;
            ++m_nMoves;
        }
    } else {
        pApp->playSample(getSample("sfx_suspect_select"), false, -1);
        m_pSelected = pSuspect;
        m_fPhaseTime = 0.0f;
    }
    // Rebuilds the clue labels for whichever of the selected and target suspects now exist.
    showClueLabels();
    return true;
}

void SuspectsMode::updateSorting(float dt)
{
    ORN_TRACE();
    if (m_pSelected && m_pTarget) {
        // Progress rises by 3 per second, so a swap takes 1/3 s. Each suspect slides linearly from
        // its own nTarget to the other's.
        m_fPhaseTime = std::min(1.0f, m_fPhaseTime + 3.0f * dt);
        const float t = m_fPhaseTime;
        const Point a = pointOf(m_pSelected->nTarget);
        const Point b = pointOf(m_pTarget->nTarget);
        placeSuspect(m_pSelected, Point(a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t));
        placeSuspect(m_pTarget, Point(b.x * (1.0f - t) + a.x * t, b.y * (1.0f - t) + a.y * t));
        if (t >= 1.0f)
            finishSwap();
    } else if (m_pSelected) {
        m_fPhaseTime += dt;
        // Pulses the selection by ±3% with a period of about 2.1 s (2π/3).
        setSuspectScale(m_pSelected, 1.0f + 0.03f * std::sin(3.0f * m_fPhaseTime));
    }
    // The swap may have solved the grid.
    if (m_nPhase == PHASE_SORTING)
        showTutorialTips();
}

// Swapping nPos and nTarget makes each suspect's animation end point its new home. Both counts
// bracket the swap so the success sound can compare them.
void SuspectsMode::finishSwap()
{
    ORN_TRACE();
    SMSuspect* pA = m_pSelected;
    SMSuspect* pB = m_pTarget;
    setSuspectZ(pA, 1);
    setSuspectZ(pB, 1);
    const int nBefore = countPlacedCorrectly();
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        std::swap(pA->nPos[nAxis], pB->nPos[nAxis]);
        std::swap(pA->nTarget[nAxis], pB->nTarget[nAxis]);
    }
    const int nAfter = countPlacedCorrectly();
    const int a = m_lSuspects.indexOf(pA);
    const int b = m_lSuspects.indexOf(pB);
    m_lSuspects[a] = pB;
    m_lSuspects[b] = pA;
    // The success sound plays when the count of correct suspects grew or either moved suspect now
    // fits, even if the other became wrong.
    if (nAfter > nBefore || isPlacedCorrectly(pA) || isPlacedCorrectly(pB))
        getApp()->playSample(getSample("sfx_suspect_right"), false, -1);
    m_pSelected = m_pTarget = nullptr;
    refreshHighlights();
    // The labels fade out over half a second but stay added; the next showClueLabels removes them.
    for (const SmartPtr<Label>& pLabel : m_pClueLabels) {
        if (pLabel)
            pLabel->addController(new SCLinearFade(1.0f, 0.0f, 0.5f, true));
    }
    if (isSorted())
        onSorted();
}

// refreshHighlights resets every look first. Then the hovered suspect, if misplaced, is flipped
// from faded back to its normal picture.
bool SuspectsMode::sortingMove(int x, int y)
{
    ORN_TRACE();
    if (m_pTarget)
        return false;
    refreshHighlights();
    showHoveredCard();
    if (SMSuspect* pSuspect = suspectAt(x, y))
        updateSuspectLook(pSuspect, false);
    return true;
}

// --- Looks ---

void SuspectsMode::updateSuspectLook(SMSuspect* pSuspect, bool bRefresh)
{
    // Only shown headers count, so a suspect under still-hidden headers looks correct. An index
    // beyond the header list is not judged.
    bool bLooksCorrect = true;
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        const int nIndex = pSuspect->nPos[nAxis];
        if (nIndex < m_lHeaderShown[nAxis].size() && m_lHeaderShown[nAxis][nIndex]
            && !pSuspect->lCategories.contains(m_lCategories[nAxis][nIndex]))
            bLooksCorrect = false;
    }
    bool bNormal;
    // Refresh mode sets the look from correctness. Otherwise a misplaced suspect's look toggles
    // between the faded "_ds" picture and the normal one.
    if (bRefresh) {
        bNormal = bLooksCorrect;
    } else {
        if (bLooksCorrect)
            return;
        bNormal = pSuspect->pCaptionBack->getImage()->getName() == kFadedBack;
    }
    pSuspect->pPortrait->setImageByName(bNormal ? pSuspect->sId.getBuffer() : (pSuspect->sId + "_ds").getBuffer());
    pSuspect->pCaptionBack->setImageByName(bNormal ? kNormalBack : kFadedBack);
    // New images come with their own hot spots, so both are re-aligned after each change.
    pSuspect->pPortrait->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
    SmartPtr<Image> pBack = pSuspect->pCaptionBack->getImage();
    // The back's hot spot is offset (+1, -75) from its centre, so it draws lower than the portrait
    // at the same position.
    pBack->setHotSpot(pBack->getWidth() / 2 + 1, pBack->getHeight() / 2 - 75);
}

void SuspectsMode::refreshHighlights()
{
    ORN_TRACE();
    // Every wrong marker is hidden first, so only the suspect under the mouse can show any.
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        for (const SmartPtr<Sprite>& pMarker : m_lWrongMarkers[nAxis])
            pMarker->setVisible(false);
    }
    const Point mouse = getApp()->getMousePosition();
    for (SMSuspect* pSuspect : m_lSuspects) {
        for (int nAxis = 0; nAxis < 2; ++nAxis) {
            const int nIndex = pSuspect->nPos[nAxis];
            if (nIndex >= m_lHeaderShown[nAxis].size())
                continue;
            const bool bAcceptable =
                !m_lHeaderShown[nAxis][nIndex] || pSuspect->lCategories.contains(m_lCategories[nAxis][nIndex]);
            // Markers stay hidden during the header phase. They show only on axes where a shown
            // header rejects the hovered suspect.
            if (!bAcceptable && m_nPhase != PHASE_HEADERS && pSuspect->pPortrait->hitTestBounds(mouse))
                m_lWrongMarkers[nAxis][nIndex]->setVisible(true);
        }
        updateSuspectLook(pSuspect, true);
    }
}

void SuspectsMode::showHoveredCard()
{
    ORN_TRACE();
    const Point mouse = getApp()->getMousePosition();
    SMSuspect* pSuspect = suspectAt(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    // Falls back to the default card when nothing with a card is hovered.
    m_pUI->showInstructionImage(pSuspect && pSuspect->pCard ? pSuspect->pCard : m_pDefaultCard);
}

void SuspectsMode::showClueLabels()
{
    ORN_TRACE();
    // Old labels are removed and their slots cleared before new ones are built, so at most two
    // exist.
    for (SmartPtr<Label>& pLabel : m_pClueLabels) {
        if (pLabel)
            removeSprite(pLabel);
        pLabel = nullptr;
    }
    // Labels stack upward from y = 475 with a 3-pixel gap: the selected suspect's clue is lowest
    // and the target's sits above it.
    int nBottom = 475;
    int nLabel = 0;
    for (SMSuspect* pSuspect : { m_pSelected, m_pTarget }) {
        if (!pSuspect)
            continue;
        SmartPtr<Label> pLabel(new Label(pSuspect->sClue.getBuffer(), 5, 0, 6, 125, true));
        addSprite(pLabel);
        pLabel->setLineCount(3);
        pLabel->setFont(getThemeFont("Corvane::SuspectClues"));
        pLabel->refreshAppearance();
        pLabel->setPositionI(5, nBottom - pLabel->getHeight());
        nBottom = pLabel->getY() - 3;
        m_pClueLabels[nLabel++] = pLabel;
    }
}

// --- Hint and balloons ---

void SuspectsMode::showSortingHint()
{
    ORN_TRACE();
    // Nothing happens on a solved grid or when the suspect matches no column or no row. Every
    // matching column is kept, but only the last matching row.
    SMSuspect* pSuspect = pickMisplacedSuspect();
    if (!pSuspect)
        return;
    List<int> lColumns;
    for (int i = 0; i < m_nCategoryCount[0]; ++i) {
        if (pSuspect->lCategories.contains(m_lCategories[0][i]))
            lColumns.append(i);
    }
    int nRow = -1;
    for (int j = 0; j < m_nCategoryCount[1]; ++j) {
        if (pSuspect->lCategories.contains(m_lCategories[1][j]))
            nRow = j;
    }
    if (lColumns.isEmpty() || nRow < 0)
        return;
    for (int nColumn : lColumns)
        m_pUI->showHintEffect(getCellPosition(nColumn, nRow));
    // Selecting the hinted suspect works like a click: the pulse restarts and its clue label
    // appears.
    deselect();
    m_pSelected = pSuspect;
    m_fPhaseTime = 0.0f;
    showClueLabels();
    for (int nColumn : lColumns)
        m_pUI->showHintEffect(getCellPosition(nColumn, nRow));
}

String SuspectsMode::tutorialSuspectId() const
{
    for (const TutorialScene& scene : kTutorialScenes) {
        if (m_sScene == scene.pszScene)
            return scene.pszSuspect;
    }
    // An empty String marks a scene with no tutorial suspect.
    return String();
}

bool SuspectsMode::tipShown(const char* pszKey) { return currentProfile().m_pTipManager->wasShown(pszKey); }

// For p = (400, 300), the arrow points at (400, 240) and the click area is Rect(340, 240, 460,
// 400).
bool SuspectsMode::offerTip(const char* pszKey, const Point& p, bool bOk, bool bFixed, bool bSmall, int nX, int nY)
{
    ORN_TRACE();
    TipData* pData = new TipData();
    pData->m_nX = nX;
    pData->m_nY = nY;
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    pData->m_lArrows.append(Point(static_cast<float>(x), static_cast<float>(y - 60)));
    pData->m_lClickAreas.append(Rect(x - 60, y - 60, x + 60, y + 100));
    pData->m_bOkButton = bOk;
    pData->m_bMirrorAreas = false;
    pData->m_bFixedPosition = bFixed;
    pData->m_bSmallBox = bSmall;
    return currentProfile().m_pTipManager->tryShowTip(true, pszKey, pData);
}

// The order is the swap tip first, then demo 1 at the tutorial suspect's portrait, then demo 2 at
// its target cell once a suspect is selected. Each tip waits for the previous one to have been
// shown.
void SuspectsMode::showTutorialTips()
{
    ORN_TRACE();
    CVTipManager* pTips = currentProfile().m_pTipManager;
    const String sDemo1 = "HELP_SuspectsDemo1_" + m_sScene;
    const String sDemo2 = "HELP_SuspectsDemo2_" + m_sScene;
    // While neither demo for this scene has been shown, every other tutorial scene's demos are
    // marked shown.
    if (!tipShown(sDemo1.getBuffer()) && !tipShown(sDemo2.getBuffer())) {
        for (const TutorialScene& scene : kTutorialScenes) {
            if (m_sScene == scene.pszScene)
                continue;
            pTips->setShown((String("HELP_SuspectsDemo1_") + scene.pszScene).getBuffer(), true);
            pTips->setShown((String("HELP_SuspectsDemo2_") + scene.pszScene).getBuffer(), true);
        }
    }
    const String sTutorial = tutorialSuspectId();
    SMSuspect* pTutorial = nullptr;
    for (SMSuspect* pSuspect : m_lSuspects) {
        // Ids match without regard to case; the last match wins, and an empty tutorial id matches
        // nobody.
        if (!sTutorial.isEmpty() && pSuspect->sId.toLower() == sTutorial.toLower().getBuffer())
            pTutorial = pSuspect;
    }
    if (!tipShown(sDemo2.getBuffer()) && tipShown(sDemo1.getBuffer()) && m_pSelected && pTutorial) {
        // Enlarges the tutorial suspect's portrait to draw the eye while demo 2 is offered.
        pTutorial->pPortrait->setScale(1.1f);
        offerTip(sDemo2.getBuffer(), getTutorialCellPosition(pTutorial->sId), false, false, true, 400, 300);
    }
    if (!tipShown(sDemo1.getBuffer()) && tipShown(kSwapTip) && pTutorial)
        offerTip(sDemo1.getBuffer(), getSuspectPosition(pTutorial->sId), false, false, true, 400, 300);
    if (!tipShown(kSwapTip))
        pTips->tryShowTip(true, kSwapTip, nullptr);
}

// Column markers share y = origin - 102 and row markers share x = origin - 80, so the maxima take
// the column marker's x and the row marker's y. With x0 = 300 and y0 = 127, column 1 and row 2
// give (440, 467), which is getCellPosition(1, 2). If several columns match, the rightmost wins.
Point SuspectsMode::getTutorialCellPosition(const String& sId)
{
    ORN_TRACE();
    SMSuspect* pCook = nullptr;
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (pSuspect->sId.toLower() == sId.toLower().getBuffer())
            pCook = pSuspect;
    }
    ORN_ASSERT(pCook);
    float x = 0.0f;
    float y = 0.0f;
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        for (int i = 0; i < m_nCategoryCount[nAxis]; ++i) {
            if (!pCook->lCategories.contains(m_lCategories[nAxis][i]))
                continue;
            const Point p = m_lHintMarkers[nAxis][i]->getPosition();
            x = std::max(x, p.x);
            y = std::max(y, p.y);
        }
    }
    return Point(x, y);
}

// Ids match without regard to case; an unknown id asserts and yields a default Point.
Point SuspectsMode::getSuspectPosition(const String& sId)
{
    ORN_TRACE();
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (pSuspect->sId.toLower() == sId.toLower().getBuffer())
            return pSuspect->pPortrait->getPosition();
    }
    ORN_ASSERT(false);
    return Point();
}

// --- Solved and scored ---

void SuspectsMode::onSorted()
{
    ORN_TRACE();
    // Plays a random voice sample whose number is drawn from 136 to 143.
    getApp()->playSample(getSample(String::format("zav%d", m_random.range(136, 143)).getBuffer()), false, -1);
    m_nPhase = PHASE_SCORING;
    m_pUI->showInstructionImage(m_pDefaultCard);
    // Zeroing the timer and reveal index makes the first share pay on the next update.
    m_fPhaseTime = 0.0f;
    m_nRevealIndex = 0;
}

void SuspectsMode::updateScoring(float dt)
{
    ORN_TRACE();
    // A restored stage skips paying here and goes straight to layout.
    if (m_bRestoring) {
        m_nPhase = PHASE_LAYOUT;
        return;
    }
    m_fPhaseTime = std::max(0.0f, m_fPhaseTime - dt);
    if (m_fPhaseTime > 0.0f)
        return;
    m_fPhaseTime = kScoreGap;
    // One share is paid every kScoreGap seconds. The call that pays the last share also switches
    // to layout and sets the kEvidenceDelay wait.
    if (m_nRevealIndex < m_lSuspects.size()) {
        paySortingShare();
        m_pUI->updateScore();
        getApp()->playSample(getSample("sfx_foundclue"), false, -1);
    }
    if (m_nRevealIndex >= m_lSuspects.size()) {
        m_fPhaseTime = kEvidenceDelay;
        m_nPhase = PHASE_LAYOUT;
    }
}

// With a rating of 25 and a move bonus of 6, the case score grows by 281 and the case bonus by 31.
// Each call pays one suspect.
void SuspectsMode::paySortingShare()
{
    ORN_TRACE();
    const int nBonus = getMoveBonus(kSuspectPoints);
    const int nRating = getTimeRating();
    CorvaneProfile& player = currentProfile();
    player.m_nCaseBonus += nRating + nBonus;
    player.m_nCaseScore += kSuspectPoints + nRating + nBonus;
    ++m_nRevealIndex;
}

void SuspectsMode::payRestOfSorting()
{
    ORN_TRACE();
    // A stage restored past its sorting was paid when it was left.
    if (m_nPhase != PHASE_SCORING || m_bRestoring)
        return;
    // Pays every share still unpaid in one go, so leaving mid-scoring gives the same total.
    while (m_nRevealIndex < m_lSuspects.size())
        paySortingShare();
}

int SuspectsMode::getTimeRating()
{
    ORN_TRACE();
    // Elapsed time is in seconds and converted to minutes for the table.
    const float fMinutes = getElapsed() / 60.0f;
    float fFactor = kRatingRows[6].fFactor;
    for (const FactorRow& row : kRatingRows) {
        if (row.fBound >= fMinutes) {
            fFactor = row.fFactor;
            break;
        }
    }
    // The factor scales kSuspectPoints and is truncated to an int.
    return static_cast<int>(fFactor * static_cast<float>(kSuspectPoints));
}

int SuspectsMode::getMoveBonus(int nBase)
{
    ORN_TRACE();
    const int n = m_lSuspects.size();
    // Fewer than two suspects means no swaps are needed; the early return also avoids dividing by
    // zero.
    if (n < 2)
        return 0;
    // n - 1 is taken as the fewest swaps. For example, 9 suspects and 10 moves give (10 - 8) / 8 =
    // 0.25; the first bound of at least 0.25 is 0.4, giving factor 0.025, and 250 × 0.025
    // truncates to 6.
    const float fRatio = static_cast<float>(m_nMoves - (n - 1)) / static_cast<float>(n - 1);
    float fFactor = -0.1f;
    for (const FactorRow& row : kMoveRows) {
        if (row.fBound >= fRatio) {
            fFactor = row.fFactor;
            break;
        }
    }
    return static_cast<int>(static_cast<float>(nBase) * fFactor);
}
