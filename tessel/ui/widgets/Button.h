// The clickable control: a face the theme builds for its style, caption,
// state and width; sounds on entering and clicking; its callback on a click.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/widgets/Control.h"

class Image;

// Flag bits of Button::setFlags.
enum {
    // No "highlighted" sound when the pointer enters.
    ButtonFlagNoHighlightSound = 0x100,
    // The caption is drawn as it stands, never taken for a string key or a
    // picture name (names players typed).
    ButtonFlagVerbatimCaption = 0x200
};

// Face states.
enum { ButtonNormal = 0, ButtonPushed = 1, ButtonHighlight = 2, ButtonDisabled = 3 };

// Enabled at construction, never focusable. A click is a left release over
// the button of a press made on it (GameApp::isPressedControl; moving off
// and back in between is allowed): it shows the highlight face, plays the
// style's "clicked" sound and fires the trigger. Any other release over it
// is not taken, so it reaches the screen (a drag let go over the button
// ends there), and something carried over it from a press elsewhere does
// not push it. Added to a mode without a callback target, the button
// reports to that mode; removed, it forgets the mode again. Disabled while
// in a mode, it leaves the mode's control list and gets no input at all.
// The face is rebuilt on every change while the button is visible (the
// theme caches faces, so a repeated face costs a look-up); without a theme
// there is no face and the button is hidden.
class Button : public Control {
public:
    // No face is built yet; style "", flags 0.
    Button(const char* pszText, int nCallbackId, int x, int y, int nZOrder, int nWidth);
    // At (0, 0), z-order 0, the natural width.
    Button(const char* pszText, int nCallbackId);
    ~Button() override;

    // The width becomes the face width (the height is not used).
    void setSizeWH(int nWidth, int nHeight) override;
    // Shown again while held by a mode: the pointer position is sent again
    // (so a button under it is entered) and the face rebuilt. Hidden: the
    // pointer leaves it.
    void setVisible(bool bVisible) override;
    void onMouseEnter() override;
    void onMouseLeave() override;
    bool onMouseDown(int nButton) override;
    bool onMouseUp(int nButton) override;
    // Normal state; the mode becomes the callback target when there is none.
    void onAddedToHolder() override;
    void onRemovedFromHolder() override;
    // A change registers the button with its mode or takes it out, and
    // sets the state to normal or disabled; the face is rebuilt in any case.
    void setEnabled(bool bEnabled) override;
    void updateAppearance() override;

    // The theme's face for the caption, state, width and style; null
    // without a theme.
    virtual void updateFace(Orn::SmartPtr<Image>& pFace);

    // Rebuilds the face (always). The caption keeps its case; the theme
    // translates it when the string tables have it.
    void setText(const char* pszText);
    Orn::String getText() const { return m_sText; }
    // Stored lower-cased; "" is the theme's unnamed default style.
    void setStyle(const char* pszStyle);
    Orn::String getStyle() const { return m_sStyle; }
    // ButtonNormal .. ButtonDisabled.
    void setState(int nState);
    int getState() const { return m_nState; }
    void setFlags(int nFlags) { m_nButtonFlags = nFlags; }
    int getFlags() const { return m_nButtonFlags; }
    // The width asked of the theme; -1 for the natural width.
    int getFaceWidth() const { return m_nFaceWidth; }

protected:
    // Through the application's theme with the button's style.
    void playHighlightSound();
    void playClickSound();

private:
    Orn::String m_sText;
    int m_nState;
    int m_nFaceWidth;
    Orn::String m_sStyle;
    int m_nButtonFlags;
};
