// The tip screen: a framed text with an OK button, or with yes and no
// buttons under the question whether tips should go on being shown; a tip
// without buttons closes on the next click or key.
#pragma once

#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"

struct TipData;

// Pushed by the tip manager (or directly, by a scene's "showtip"); owns its
// TipData. While it is on top it takes every key and mouse button (mouse
// moves pass, so the screen below keeps its hover looks). Main thread only.
class TipMode : public GameMode {
public:
    // Callback ids of the buttons.
    enum { CB_OK = 0, CB_NO_MORE_TIPS = 1 };

    // pszText is the text already looked up. Null data: a default record at
    // (490, 300) with an OK button.
    TipMode(const char* pszText, TipData* pTipData);
    ~TipMode() override;

    // Deletes the record held, takes this one and adds its screen flags; a
    // null record fails with "Assertion failed : pTipData".
    virtual void setTipData(TipData* pTipData);
    TipData* getTipData() const { return m_pTipData; }
    const Orn::String& getText() const { return m_sText; }

    // The frame ("ui_tip_bg", or "popup_tip_tutorial" for the tutorial
    // query) centred on the tip's centre; the text fitted into 255 x 230 in
    // "garamondpremrpro-smbd.otf" (at most size 23, white); with the query,
    // the "TutorialQuery" text under it; the opening effect; then the
    // buttons, which fade in after half a second.
    void onEnter() override;
    // 0 closes; 1 turns tips off for the current player, then closes.
    void onCallback(int nId, void* pData) override;
    // Shows the mouse cursor when it is hidden.
    void onUpdate(float dt) override;

    // Every sprite grows from nothing past full size and settles about the
    // tip's centre over half a second, and "sfx_tip" plays once.
    void playOpenEffect();

    // Consumed. A tip that closesOnInput closes on a key press, and on a
    // mouse release when the press was on the tip too.
    bool onKeyDown(int nKey, int nModifiers) override;
    bool onKeyUp(int nKey, int nModifiers) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;

protected:
    // A tip with neither an OK button nor the tutorial query would have no
    // way to close: it closes on the player's next click or key instead. A
    // tip screen that closes its own way (the help tips, through their
    // arrows) answers false.
    virtual bool closesOnInput() const;
    void closeTip();

    Orn::String m_sText;
    TipData* m_pTipData;
    // A mouse button went down while this tip was on top.
    bool m_bPressed;
};
