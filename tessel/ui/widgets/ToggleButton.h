// The button with a checked state: it flips on every left press and shows the
// pushed face while checked.
#pragma once

#include "tessel/ui/widgets/Button.h"

// Acts on the press (a plain button acts on the release): the check flips,
// the "clicked" sound plays and, while held by a mode, the trigger fires.
// Hovering shows the highlight face only while unchecked. The handlers do
// not test the enabled state: a toggle disabled while in a mode is outside
// the mode's control list and gets no input anyway.
class ToggleButton : public Button {
public:
    ToggleButton(const char* pszText, int nCallbackId, int x, int y, int nZOrder, int nWidth);
    ToggleButton(const char* pszText, int nCallbackId);
    ~ToggleButton() override;

    void onMouseEnter() override;
    void onMouseLeave() override;
    bool onMouseDown(int nButton) override;
    // Every release is taken and does nothing.
    bool onMouseUp(int nButton) override;

    // The state follows: pushed when checked, normal when not; disabled
    // while the button is disabled.
    virtual void setChecked(bool bChecked);
    bool isChecked() const { return m_bChecked; }

private:
    bool m_bChecked;
};
