// The strip of suspect portraits at the bottom of every screen of a case:
// it slides in and out, fades newly revealed portraits in, and moves to
// whichever screen of the case is on top.
#pragma once

#include "corvane2/common/ISuspectBar.h"
#include "corvane2/common/SpriteClickBar.h"

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"

class GameMode;
class Suspect;

// One per case: the case map makes it, gives it the case's suspects and
// deletes it; the screens of the case borrow it (attach). The suspects and
// the owner are not owned; the owner holding the sprites must still exist
// when the bar is deleted or moved. A suspect that is not in the bar's list
// is ignored, so a case without suspects shows an empty bar whatever a
// saved case says. The speech pop-up borrows it as an ISuspectBar. Main
// thread only.
class SuspectBar : public ICallbackTarget, public ISuspectBar {
public:
    enum { STATE_HIDDEN = 0, STATE_SLIDING_IN = 1, STATE_SHOWN = 2, STATE_SLIDING_OUT = 3 };
    // The bar's own callbacks: the ends of its slides and of a portrait's
    // fade-in, and a click on the bar picture.
    enum { ID_SHOWN = 0, ID_FADED_IN = 1, ID_HIDDEN = 3, ID_CLICKED = 50 };
    // Told to a hidden-object scene that holds the bar when its picture is
    // clicked.
    enum { ID_OWNER_BAR_CLICKED = SpriteClickBar::ID_OWNER_BAR_CLICKED };
    // What the case map makes it with.
    static const char* const DEFAULT_PICTURE;
    enum { DEFAULT_X = 134, DEFAULT_Y = 600, DEFAULT_Z = 15000 };

    // The bar picture at the position (whole pixels), a control of the
    // owner that reports clicks to this bar.
    SuspectBar(GameMode* pOwner, const char* pszPicture, const Point& pos, int nZOrder);
    // Stops every slide and fade and takes the bar and the portraits out of
    // the owner.
    ~SuspectBar() override;

    // A copy of the list; no portrait is marked shown.
    void setSuspects(const Orn::List<Suspect*>& lSuspects);
    void setClickable(bool bClickable) { m_bClickable = bClickable; }

    // Where portrait i of nCount sits (x; y is 550). The play modes place
    // their effects by the same slots. A count below 1 counts as 1.
    static Point slotPosition(int i, int nCount);
    Point getSlotPosition(int i) const { return slotPosition(i, m_lBarSuspects.size()); }

    // Puts the suspect's portrait on the bar at the position's x, fully
    // transparent, slides the bar in and fades the portrait in once there.
    // Nothing when the portrait is there already. Null fails an assertion.
    void revealSuspect(Suspect* pSuspect, const Point& pos);
    // The same portrait, opaque at once, without sliding the bar (a restored
    // case).
    void addSuspect(Suspect* pSuspect, const Point& pos);

    // Slide in or out from wherever the bar is; the state is the caller's
    // (toggle) except that hide sets sliding out.
    void show();
    void hide();
    // Hidden or sliding out: slides in; shown or sliding in: slides out.
    void toggle() override;
    void hideIfShown() override;
    // The owner is going away without closing (torn down with the
    // program's screens): the bar no longer touches it, and the next attach
    // only adds its sprites to the new owner.
    void forgetOwner() { m_pOwner = nullptr; }
    // The bar and the portraits go to the mode's layers, keeping their
    // places and effects; the mode holds them from now on.
    void attach(GameMode* pMode) override;

    void onCallback(int nId, void* pData) override;
    virtual bool isHidden() { return m_nState == STATE_HIDDEN; }
    int getState() const { return m_nState; }
    bool ownsSprite(const Sprite* pSprite) const override;
    // On the stored pixels of the bar picture.
    bool hitTest(const Point& p);

    GameMode* getOwner() const { return m_pOwner; }
    Orn::SmartPtr<SpriteClickBar> getBar() const { return m_pBar; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getPortraits() const { return m_lPortraits; }
    Orn::SmartPtr<Sprite> getNewest() const { return m_pNewest; }

private:
    SuspectBar(const SuspectBar&) = delete;
    SuspectBar& operator=(const SuspectBar&) = delete;

    // The new portrait of a suspect of the list, or null when it is not in
    // the list or is on the bar already.
    Orn::SmartPtr<Sprite> makePortrait(Suspect* pSuspect, const Point& pos);
    // The bar to its y (the callback when it arrives), every portrait to
    // its slot 80 pixels lower.
    void slideTo(int nBarY, int nCallbackId);
    // The newest portrait at full opacity, and no longer waiting.
    void endFadeIn();

    Orn::SmartPtr<SpriteClickBar> m_pBar;
    Orn::SmartPtr<Sprite> m_pNewest;
    Orn::List<Suspect*> m_lBarSuspects;
    Orn::List<bool> m_lShown;
    Orn::List<Orn::SmartPtr<Sprite>> m_lPortraits;
    GameMode* m_pOwner;
    bool m_bClickable;
    int m_nState;
};
