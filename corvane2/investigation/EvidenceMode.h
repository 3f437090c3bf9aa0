// The evidence step of a case: one picture at half size in which the player
// finds the listed items, with a magnifying glass that follows the mouse and
// shows the picture at its own resolution.
#pragma once

#include "corvane2/investigation/HiddenObjectBase.h"

class MagnifyingGlass;

// The game's standard hidden-object scene on the scene base: its layout (the
// picture at (141, 3) at half scale, the item list at the left), its glass,
// its item pictures in three versions (the letters a, b, c after the item's
// name, chosen by the scene's variant, a missing one falling back to the
// next lower letter with a run-time warning) and its first-time tips. The
// case map (or the developer's scene menu) makes and pushes it; the scene
// base ends it once everything is found. Main thread only.
class EvidenceMode : public HiddenObjectBase {
public:
    // Where the picture stands and how it is scaled.
    static const Point PICTURE_AT;
    static const float PICTURE_SCALE;

    EvidenceMode(const char* pszSceneName, const char* pszTitle, const char* pszDescription);
    ~EvidenceMode() override;

    // The glass and the label panel, then the scene base (the script), the
    // glass placed, and the sliding items started.
    void onEnter() override;
    // The base, then the tips, then the end of the scene.
    void onUpdate(float dt) override;
    // Clicks on the picture go to the scene; a click beside it closes the
    // open bars, counts as no miss and is taken.
    bool onMouseUp(int nButton, int x, int y) override;
    // Background, the rest to the scene base.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The base's set-up, then scene items and hidden objects at half scale
    // on the picture, handed to the glass.
    void processAction(Orn::SmartPtr<HOItem> pItem) override;
    // A hidden object's pictures are its name + "_<letter>_f", "_p" and
    // "_hs"; any other item's are its name + "_f", "_p", "_hs" when they
    // exist, else the core's names.
    Orn::String createImageByType(Orn::SmartPtr<HOItem> pItem, int nType) override;
    // The HUD's hint effect over the item.
    void animateItemAway(Orn::SmartPtr<HOItem> pItem) override;
    // The glass on the pointer while it is over the picture (not over the
    // suspect bar or an open info bar) and the glass is on.
    void updateMagnifier() override;
    // The glass shown or hidden with the system cursor the other way round
    // (kept while an item is in hand), fuzzy picking with the glass.
    void showMagnifier(bool bShow) override;
    // The label of the item's group, else the base's point.
    Point getFoundTarget(Orn::SmartPtr<HOItem> pItem) override;
    // Effect sprites are seen through the glass; removed items no longer.
    void onEffectSprite(Orn::SmartPtr<Sprite> pSprite) override;
    void onItemRemoved(Orn::SmartPtr<Sprite> pSprite) override;

    MagnifyingGlass* getMagnifier() const { return m_pMagnifier; }

protected:
    static const ReaderWord<EvidenceMode> s_aEvidenceWords[];
    void wordBackground(Orn::List<Orn::String>& lTokens);
    // The version letter the scene's variant gives the item: the wanted one,
    // else the next lower that exists (with a run-time warning).
    char versionLetter(Orn::SmartPtr<HOItem> pItem);

    // Owned.
    MagnifyingGlass* m_pMagnifier;
};
