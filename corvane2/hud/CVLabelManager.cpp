// The game's item panels: the evidence list and the compare list with its
// counts and reveal order.
#include "corvane2/hud/CVLabelManager.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/common/IClueCounter.h"
#include "corvane2/hud/CVUILabel.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/CallTrace.h"

using Orn::SmartPtr;

// Evidence panels drop a label once its finish effect has ended; the compare panel sets this flag
// back to true so its finished labels stay listed.
CVLabelManager::CVLabelManager(HiddenObjectCore* pScene, const char* pszFontName) : LabelManager(pScene, pszFontName)
{
    m_bKeepFinished = false;
}

CVLabelManager::~CVLabelManager() {}

SmartPtr<HOUILabel> CVLabelManager::createLabel()
{
    ORN_TRACE();
    // Evidence labels start revealed, so their first text never triggers the reveal flash or a
    // reorder.
    return SmartPtr<HOUILabel>(new CVUILabel(true));
}

void CVLabelManager::showLabels(bool bShow)
{
    ORN_TRACE();
    // A repeated show or hide returns without reaching the base, so a second show does not fade
    // the labels in again.
    if (bShow != m_bShowLabels)
        LabelManager::showLabels(bShow);
}

CVCompareLabelManager::CVCompareLabelManager(HiddenObjectCore* pScene, const char* pszFontName)
    : CVLabelManager(pScene, pszFontName)
{
    m_bKeepFinished = true;
}

CVCompareLabelManager::~CVCompareLabelManager() {}

SmartPtr<HOUILabel> CVCompareLabelManager::createLabel()
{
    ORN_TRACE();
    // Compare labels start unrevealed: their first non-empty text from getLabelText reveals them
    // and moves them up the list.
    return SmartPtr<HOUILabel>(new CVUILabel(false));
}

void CVCompareLabelManager::dropFinishedLabels(bool bImmediate)
{
    ORN_TRACE();
    CVLabelManager::dropFinishedLabels(bImmediate);
    // Only a scene that implements IClueCounter refreshes its clue count; any other scene just
    // gets the base's drop.
    if (IClueCounter* pCounter = dynamic_cast<IClueCounter*>(m_pScene))
        pCounter->updateClueCounter();
}

Orn::String CVCompareLabelManager::getLabelText(SmartPtr<HOUILabel> pLabel)
{
    ORN_TRACE();
    SmartPtr<HOGroup> pGroup = findGroup(pLabel->sKey);
    // Found is the group's item count minus the scene's remaining count, so a group of 3 with 3
    // still hidden gives 0 and a blank label, while one with 1 hidden gives the count text.
    if (pGroup && pGroup->lItems.size() - m_pScene->getRemainingCount(pGroup) == 0)
        return Orn::String();
    return getCountText(pLabel);
}

Orn::String CVCompareLabelManager::getCountText(SmartPtr<HOUILabel> pLabel)
{
    ORN_TRACE();
    SmartPtr<HOGroup> pGroup = findGroup(pLabel->sKey);
    if (!pGroup)
        return pLabel->sText;
    const int nItems = pGroup->lItems.size();
    // A single-item group has no count to show, so its label keeps its plain text.
    if (nItems <= 1)
        return pLabel->sText;
    const int nFound = nItems - m_pScene->getRemainingCount(pGroup);
    // A plural such as "Keys x$N$" becomes "Keys"; without a plural the label's own text is used.
    Orn::String sName = pGroup->sPluralText.isEmpty() ? pLabel->sText : pGroup->sPluralText.replaceAll(" x$N$", "");
    return getFormattedString("CMPR_Item_Of", nFound, nItems) + " " + sName;
}

void CVCompareLabelManager::onLabelRevealed(CVUILabel* pLabel)
{
    ORN_TRACE();
    SmartPtr<HOUILabel> pRevealed(pLabel);
    // If the label is not in the list, nAt is -1 and the loop does nothing.
    const int nAt = m_lLabels.indexOf(pRevealed);
    // Example: with panel order [A revealed, B unrevealed, C], C revealed at index 2 skips A,
    // trades places with B and gives [A, C, B]; only the first such swap is made.
    for (int i = 0; i < nAt; ++i) {
        CVUILabel* pAbove = dynamic_cast<CVUILabel*>(m_lLabels[i].get());
        if (!pAbove || pAbove->isRevealed())
            continue;
        SmartPtr<HOUILabel> pOther(pAbove);
        m_lLabels[i] = pRevealed;
        m_lLabels[nAt] = pOther;
        const int nShownAt = m_lShownLabels.indexOf(pRevealed);
        const int nShownOther = m_lShownLabels.indexOf(pOther);
        // The shown list is reordered only when it holds both labels; otherwise it is left as it
        // was.
        if (nShownAt >= 0 && nShownOther >= 0) {
            m_lShownLabels[nShownOther] = pRevealed;
            m_lShownLabels[nShownAt] = pOther;
        }
        // A label revealed while the panel is laid out (a group already
        // complete, such as one left out of a pool) comes before the labels
        // below it have their sprites: the layout places the column once
        // they all exist.
        for (SmartPtr<HOUILabel>& pEach : m_lLabels) {
            if (!pEach->pLabel || !pEach->pIcon)
                return;
        }
        // Places the column again straight away so the swapped labels move at once.
        refillLabels(true);
        return;
    }
}
