// The spot-the-difference step of a case: the same picture twice at half
// size, one copy above the other, in which the player finds the places
// where the copies differ.
#pragma once

#include "corvane2/common/IClueCounter.h"
#include "corvane2/investigation/HiddenObjectBase.h"

class Label;
class MagnifyingGlass;

// Each difference is an item of an ordinary scene script ("<scene>.hos").
// The scene decides from the item's pictures in which copy it is shown; an
// item shown in both gets a twin (its name + "_copy") for the lower copy,
// and a click on either finds both. A click on one copy also tests the same
// place in the other, so a difference shown in one copy only is found by
// clicking its place in either. Two glasses (one per copy) and a mirrored
// pointer show the same spot of both copies at once; a counter above the
// panel says how many clues are found. Made and pushed by the case map
// (scene name, title, scene name); the scene base ends it once everything
// is found. Main thread only.
class CompareMode : public HiddenObjectBase, public IClueCounter {
public:
    // Where the two copies stand, their scale, and the distance that carries
    // a point from one copy to the other.
    static const Point UPPER_AT;
    static const Point LOWER_AT;
    static const float PICTURE_SCALE;
    enum { MIRROR_OFFSET = 283, LOWER_TOP = 289 };
    // The mirrored pointer and the frame over both copies; the counter and
    // the panel above them.
    enum { MIRROR_Z = 1112, FRAME_Z = 1112, COUNTER_Z = 1116, ITEM_Z = 11 };
    static const Point COUNTER_AT;

    CompareMode(const char* pszSceneName, const char* pszTitle, const char* pszDescription);
    // Deletes both glasses.
    ~CompareMode() override;

    // --- Operations of the bases ---

    // Whether the item is at the point or at the same place in the other
    // copy.
    bool isItemAt(Orn::SmartPtr<HOItem> pItem, const Point& p) override;
    // Scene items and hidden objects are set up for the copies that show
    // them (with a twin when both do); other classes go to the core.
    void processAction(Orn::SmartPtr<HOItem> pItem) override;
    // A twin is enabled with its item (the panel enables a group's items).
    void enableItem(Orn::SmartPtr<HOItem> pItem) override;
    // The base's choice; then every twin follows its item: in the picture,
    // and hidden, to be found or not as its item is (a pool draws from the
    // groups' lists, which hold no twins).
    void chooseFindList() override;
    // The HUD's hint effect over the item.
    void animateItemAway(Orn::SmartPtr<HOItem> pItem) override;
    // The glasses on corresponding points of both copies while the pointer
    // is over one of them (not over the suspect bar or an open info bar) and
    // the glass is on; else the mirrored pointer there.
    void updateMagnifier() override;
    // Both glasses shown or hidden, the system cursor the other way round
    // (when this is the top screen), fuzzy picking with the glasses.
    void showMagnifier(bool bShow) override;
    // The mirrored pointer follows the busy state.
    void chooseCursor(bool bBusy) override;
    // The label of the item's group, else the base's point.
    Point getFoundTarget(Orn::SmartPtr<HOItem> pItem) override;
    // The base, then the counter fades in or is hidden with the labels.
    void showTaskLabels(bool bShow) override;
    // Effect sprites are seen through the glass of their copy.
    void onEffectSprite(Orn::SmartPtr<Sprite> pSprite) override;
    void onItemRemoved(Orn::SmartPtr<Sprite> pSprite) override;

    // --- The scene's own operations ---

    // "CLUES_FOUND_FMT" with the clues found and their total over the
    // panel's labels (a label without a group counts as one clue), or
    // "NO_CLUES_LEFT_FMT" once none is left; the text fitted to 130 x 20.
    void updateClueCounter() override;
    // The sprite seen through the glass at its z-order, or no longer.
    virtual void addSpriteToMagnifier(Orn::SmartPtr<Sprite> pSprite, MagnifyingGlass* pGlass);
    virtual void removeSpriteFromMagnifier(Orn::SmartPtr<Sprite> pSprite, MagnifyingGlass* pGlass);
    // The picture of a hidden object in one copy: name + "_<u|l>_<v>_f",
    // "_p" or "_hs" by type (0, 1, 2; any other fails with "Unknown
    // ImageType %d"), v the scene's version letter when its f picture
    // exists, else the next lower one that does, with a run-time warning.
    virtual Orn::String& makeHalfImageName(Orn::String& sOut, const Orn::String& sName, int nType, bool bUpper);

    // --- Hooks ---

    // The glasses, the mirrored pointer, the frame, the counter and the
    // panel; then the scene base (the script); the counter, the glasses and
    // the sliding items.
    void onEnter() override;
    void onClose() override;
    void onActivate() override;
    void onDeactivate(GameMode* pNewTop) override;
    // The base, then the tips, the mirrored pointer copying the cursor's
    // spin and shake, and the end of the scene.
    void onUpdate(float dt) override;
    // Clicks on either copy go to the scene; a click beside them closes the
    // open bars, counts as no miss and is taken.
    bool onMouseUp(int nButton, int x, int y) override;
    // Background, the rest to the scene base.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // For tests.
    MagnifyingGlass* getMagnifier(int i) const { return m_lMagnifiers[i]; }
    Orn::SmartPtr<Sprite> getMirrorCursor() const { return m_pMirrorCursor; }
    Orn::SmartPtr<Label> getClueCounter() const { return m_pClueCounter; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getBackgrounds() const { return m_lBackgrounds; }

protected:
    // Whether the item has a picture in the copy: its ".anim", or its
    // "_u.anim" / "_l.anim", or its "_u_a_f" / "_l_a_f" picture.
    bool hasHalfPicture(Orn::SmartPtr<HOItem> pItem, bool bUpper);
    // The lower copy's item of one that both copies show: the script's
    // settings without pictures or actions; a click on either finds both.
    Orn::SmartPtr<HOItem> createTwin(Orn::SmartPtr<HOItem> pItem);
    void setupHiddenObjectHalf(Orn::SmartPtr<HOItem> pItem, bool bUpper);
    void setupSceneItemHalf(Orn::SmartPtr<HOItem> pItem, bool bUpper);
    // The sprite at half scale, centred on its copy's background and
    // anchored in the middle of its pixels.
    void placeOnHalf(Orn::SmartPtr<HOItem> pItem, bool bUpper);
    // The copy a point or a sprite belongs to: 0 upper, 1 lower.
    int halfOf(Orn::SmartPtr<Sprite> pSprite) const;
    bool isOnUpper(const Point& p);
    bool isOnLower(const Point& p);
    // The mirrored pointer's picture for the cursor setting and the state.
    void setMirrorImage(const char* pszImage);
    // The item's name less its twin suffix.
    static Orn::String baseName(const Orn::String& sName);

    static const ReaderWord<CompareMode> s_aCompareWords[];
    void wordBackground(Orn::List<Orn::String>& lTokens);

    // Owned; index 0 works on the upper copy.
    Orn::List<MagnifyingGlass*> m_lMagnifiers;
    // Upper first.
    Orn::List<Orn::SmartPtr<Sprite>> m_lBackgrounds;
    Orn::SmartPtr<Sprite> m_pMirrorCursor;
    Orn::SmartPtr<Label> m_pClueCounter;
};
