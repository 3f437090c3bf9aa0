// The help tip: a tip screen that points at the places the player should
// click with blinking arrows and lets exactly those clicks through.
#pragma once

#include "corvane2/player/TipMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"

class Sprite;
class Timer;

// Made by CVTipManager::showTip for tips whose name starts with "HELP",
// always with placement data (TipData): one arrow per point of m_lArrows,
// one click area per arrow in m_lClickAreas. A mouse press inside an area
// goes on to the screen below (the tip is input-through), and so does the
// release, which takes that arrow away; once no arrow is left the help
// closes by itself. Its OK button, when the data asks for one, closes it
// at once. Keys are taken as by every tip screen; the tip never closes on
// them. Main thread only.
class HelpTipMode : public TipMode {
public:
    HelpTipMode(const char* pszText, TipData* pTipData);
    ~HelpTipMode() override;

    // The arrows ("ui_help_arrow_1" or "_2", picked at random, their tips on
    // their points), the box ("ui_help_bg", or "popup_general_small" for a
    // small box) beside the first arrow towards the middle of the screen or
    // at the data's centre, the text fitted into it, the opening bounce
    // (the arrows take no part) and the OK button. The data's centre then
    // holds the box's centre.
    void onEnter() override;
    // Every half second each arrow shows its other picture; once no arrow
    // is left the screen closes.
    void onUpdate(float dt) override;
    // A press in a click area passes on to the screen below, so that the
    // control under the arrow hears both halves of its click; any other
    // press is taken.
    bool onMouseDown(int nButton, int x, int y) override;
    // A release in a click area (the first one hit, also shifted 263 pixels
    // up or down with m_bMirrorAreas) removes its arrow and passes on; any
    // other release is taken.
    bool onMouseUp(int nButton, int x, int y) override;

    // Per arrow still shown, in the order of the data's points.
    const Orn::List<int>& getArrowImages() const { return m_lArrowImages; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getArrowSprites() const { return m_lArrowSprites; }

protected:
    // The help closes through its arrows or its button, not on any input.
    bool closesOnInput() const override { return false; }

private:
    // The index of the first click area hit by the point, or -1.
    int findClickArea(int x, int y) const;

    Orn::List<int> m_lArrowImages;
    Orn::List<Orn::SmartPtr<Sprite>> m_lArrowSprites;
    Orn::SmartPtr<Timer> m_pBlinkTimer;
};
