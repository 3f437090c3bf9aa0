// The game's message pop-up: one text on a picture with an OK button, over
// the screen below (the locked bonus vials, all cases complete, a display
// mode that could not be switched).
#pragma once

#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/Point.h"

// Live, drawn and see-through: the screen below stays visible but gets
// neither updates nor input while the pop-up is open. Keys and the mouse
// do nothing on the pop-up itself (Esc does not close it); only its OK
// button (callback id 1) closes it. The caller passes the finished text
// (already looked up) and pushes the pop-up; it reports to nobody.
class CVMessageDialog : public GameMode {
public:
    // Remembers whether the cursor is shown and shows it.
    CVMessageDialog(const char* pszText, const char* pszBackground);
    ~CVMessageDialog() override;

    void onCallback(int nId, void* pData) override;
    // The picture centred at (400, 300); the text (fixed width 250, theme
    // font "Corvane::AbandonCaseText", wrapped) centred on the picture's
    // centre plus the text offset; the OK button centred on the centre plus
    // the button offset.
    void onEnter() override;

    // Offsets from the picture's centre, (0, -20) and (0, 50) unless
    // changed; set them before the push.
    virtual void setTextOffset(const Point& offset);
    virtual void setButtonOffset(const Point& offset);

    enum { ID_OK = 1 };

private:
    bool m_bCursorWasShown;
    Orn::String m_sBackground;
    Orn::String m_sText;
    Point m_textOffset;
    Point m_buttonOffset;
};
