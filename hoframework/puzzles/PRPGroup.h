// The items of the remove-pairs puzzle and the groups they belong to: a
// group makes its items' sprites, tests clicks on them and shows each state
// an item enters (selected, matched and removed, wrong and reset).
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

class GameMode;
class PRPGroup;
class PRPStep;

// One item; owned by its group.
class PRPItem {
public:
    enum { STATE_NORMAL = 0, STATE_SELECTED = 1, STATE_MATCHED = 2, STATE_WRONG = 3 };

    PRPItem(int nIndex, PRPGroup* pGroup) : m_nState(STATE_NORMAL), m_nIndex(nIndex), m_pGroup(pGroup) {}

    int m_nState;
    // Its place in its group's list.
    int m_nIndex;
    PRPGroup* m_pGroup;
    // Where it goes back to when it is let go or reset after a selection
    // that moves selected items (from its slot, or from its own place when
    // no slot was free); (0, 0) until it is first selected so.
    Point m_home;
    Orn::SmartPtr<Sprite> m_pSprite;
    // Only in highlight mode: the picture shown over the item.
    Orn::SmartPtr<Sprite> m_pHighlightSprite;
    // Private copies, so that each item moves its own insertion point.
    Orn::SmartPtr<Image> m_pNormalImage;
    Orn::SmartPtr<Image> m_pSelectedImage;
    Orn::SmartPtr<Image> m_pWrongImage;
    Orn::SmartPtr<Image> m_pMatchedImage;
};

// A set of items removed together. The step decides which state an item
// enters; the group decides how it looks:
//   mode 0 (plain): a selected item pulses; a matched one fades out; a
//     wrong one just stops pulsing (and stays wrong until clicked again);
//   mode 1 (alternative pictures): the item itself shows its selected,
//     matched or wrong picture; a wrong one is reset after 0.5 seconds;
//   mode 2 (highlights): a second sprite over the item shows them; a wrong
//     one is reset when its highlight has faded.
// With "GlobalSelectedPosition" in modes 1 and 2 a selected item moves to
// the next free selection slot and returns home when reset. With the
// removal effect on, a matched item fades (or flies out) and the group
// reports the end of each effect to the puzzle (callback 2).
// Main thread only.
class PRPGroup : public ICallbackTarget {
public:
    enum { MODE_PLAIN = 0, MODE_ALTERNATIVES = 1, MODE_HIGHLIGHTS = 2 };
    // Its own effects report back with these ids, the item as data.
    enum { CB_EFFECT_ENDED = 0, CB_RESET = 1 };
    // Where a flown-out item lands, and the z-order it flies at.
    enum { FLY_TO_X = 50, FLY_TO_Y = 300, FLY_Z_ORDER = 2000 };

    PRPGroup(PRPStep* pStep, int nMode);
    // Deletes the items (their sprites and pictures go with them).
    virtual ~PRPGroup();

    // 0 (an effect of the item ended): a wrong item is reset, and the
    // puzzle hears that an effect finished (2). 1: a wrong item is reset.
    void onCallback(int nId, void* pData) override;
    // The pictures by name (copied); an empty selected, matched or wrong
    // name takes the normal picture, and with the puzzle's HighlightCorrect
    // an empty matched name takes the selected picture.
    virtual void addItemByNames(const Point& offset, int nZOrder, const char* pszNormal, const char* pszSelected,
        const char* pszMatched, const char* pszWrong);
    // The item's sprite at the offset (its insertion point then moved to its
    // picture's centre) and, in highlight mode, its highlight sprite. The
    // pictures are the item's own: the caller passes copies.
    virtual void addItem(const Point& offset, int nZOrder, Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pSelected,
        Orn::SmartPtr<Image> pMatched, Orn::SmartPtr<Image> pWrong);
    // The item whose picture is opaque at the point with the highest z-order
    // above 0 (the first in list order among equals); -1 for none.
    virtual int hitTest(int x, int y);
    // The item sprites, and in highlight mode the highlight sprites hidden.
    virtual void addSpritesTo(GameMode* pMode);
    virtual void setItemState(int nState, int nIndex);
    // A group of 0 or 1 items (a decoy) is cleared from the start; others
    // once every item is matched and, with the removal effect on, faded to
    // an alpha of 0.1 or less.
    virtual bool isCleared();
    virtual void setRemovalEffect(bool bOn);
    // The sprite shows a copy of the picture under its current insertion
    // point, at full alpha and visible; outside mode 1 its effects go.
    virtual void setSpriteImage(Orn::SmartPtr<Sprite> pSprite, Orn::SmartPtr<Image> pImage);
    // Drops the item sprite's effects and scales it back to 1 in 0.25 s.
    virtual void scaleBack(int nIndex);
    // The fade (or, with bUseStepEffect and a flyout step, the flight) of a
    // sprite of the item, reporting CB_EFFECT_ENDED at its end; nothing at
    // all with the removal effect off.
    virtual void playRemoveEffect(Orn::SmartPtr<Sprite> pSprite, PRPItem* pItem, bool bUseStepEffect);

    bool hasRemovalEffect() const { return m_bRemovalEffect; }
    int getMode() const { return m_nMode; }
    PRPStep* getStep() const { return m_pStep; }
    const Orn::List<PRPItem*>& getItems() const { return m_lItems; }
    PRPItem* getItem(int nIndex) const { return m_lItems[nIndex]; }

protected:
    // The item moves its centre onto the step's next selection slot (with
    // the step's move-selected setting, from any state but selected).
    void moveToSlot(PRPItem* pItem);

    PRPStep* m_pStep;
    bool m_bRemovalEffect;
    int m_nMode;
    // Owned, in creation order.
    Orn::List<PRPItem*> m_lItems;
};
