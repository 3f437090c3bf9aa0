// The game's item panels: the evidence scene's list of names still to find,
// which lets finished names go, and the compare scene's list, which keeps
// them and counts the clues found of each group.
#pragma once

#include "hoframework/scenes/core/LabelManager.h"

class CVUILabel;

// The evidence scene's panel: the framework's panel with the game's labels
// (CVUILabel, revealed); a finished label leaves once its effect ended.
class CVLabelManager : public LabelManager {
public:
    CVLabelManager(HiddenObjectCore* pScene, const char* pszFontName);
    ~CVLabelManager() override;

    Orn::SmartPtr<HOUILabel> createLabel() override;
    // Only a change of the shown state reaches the base (so showing twice
    // fades the labels in once).
    void showLabels(bool bShow) override;
    bool areLabelsShown() const { return m_bShowLabels; }
};

// The compare scene's panel: finished labels stay; a label is blank until
// the first item of its group is found, then shows "<F> of <N>" (the
// string-table format "CMPR_Item_Of") and the group's name while the group
// has several items, and moves up the list in the order the labels were
// revealed.
class CVCompareLabelManager : public CVLabelManager {
public:
    CVCompareLabelManager(HiddenObjectCore* pScene, const char* pszFontName);
    ~CVCompareLabelManager() override;

    // Unrevealed labels.
    Orn::SmartPtr<HOUILabel> createLabel() override;
    // The base, then the scene's count of found clues when it shows one
    // (IClueCounter).
    void dropFinishedLabels(bool bImmediate) override;
    // Without a group: the label's text. Nothing found of the group: empty.
    // Otherwise the count text (getCountText).
    Orn::String getLabelText(Orn::SmartPtr<HOUILabel> pLabel) override;
    // With a group of several items: "CMPR_Item_Of" filled with the found
    // and total counts, a blank, and the group's plural name without its
    // " x$N$" (the label's text when it has no plural); else the label's
    // text.
    Orn::String getCountText(Orn::SmartPtr<HOUILabel> pLabel);
    // The first unrevealed label above the given one (in panel order) trades
    // places with it in the panel's lists, and the column is placed again at
    // once; nothing when every label above is revealed.
    void onLabelRevealed(CVUILabel* pLabel);
};
