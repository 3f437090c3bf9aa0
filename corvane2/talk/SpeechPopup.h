// The speech pop-up: a conversation shown a page at a time on a paper window
// over the scene, the speakers' portraits beside their lines, with a next
// button that becomes OK on the last page.
#pragma once

#include "corvane2/hud/UIManager.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/CallbackTrigger.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

class ISuspectBar;

// Opened by the hidden-object scenes, the play screens' queue of child
// screens and some puzzles, over themselves. The text is the looked-up
// string of a speech key: entries "speaker|line" separated by "%". The
// speaker names the portrait picture (speaker + "PU"); an entry without a
// speaker (no "|", or "|" first) is shown as it stands, without portrait.
// A page holds one to three entries, as many as fit 310 pixels; odd rows
// of a page stand on the right with their portrait mirrored. The pop-up
// wears a HUD of its own (menu usable; hint, magnifying glass and suspects
// disabled). It closes itself on the button press that finds no page left
// and then fires its trigger (a target none of the present openers sets).
// Main thread only.
class SpeechPopup : public GameMode, public CallbackTrigger {
public:
    // Callback id of the next/OK button.
    enum { ID_NEXT = 102 };
    // Entries a page holds at most; the height budget of a page's lines,
    // in pixels, and the least a row takes of it.
    enum { MAX_PAGE_ENTRIES = 3, PAGE_BUDGET = 310, MIN_ROW_HEIGHT = 80 };

    // One header portrait over the window (none when null or empty): a
    // copy of that picture, its top-left corner at (469 - w/2, -7).
    SpeechPopup(const char* pszText, const char* pszPortrait);
    // Header portraits side by side, centred on x 469, at y -7.
    SpeechPopup(const char* pszText, const Orn::List<Orn::String>& lPortraits);
    ~SpeechPopup() override;

    // The entries to show (the text split at every "%", empty entries
    // kept); the screen becomes see-through.
    virtual void setText(const char* pszText);
    // The case's suspect bar moves to the pop-up while it is open and back
    // to the screen below when it closes. Not owned.
    void setSuspectBar(ISuspectBar* pSuspectBar);

    // The window, the first page, the opening bounce (the suspect bar's
    // sprites stand still), the button fading in, the HUD.
    void onEnter() override;
    // The suspect bar, collapsed, goes back to the screen below.
    void onClose() override;
    // Off the stack: the trigger fires.
    void onClosed() override;
    void onActivate() override;
    // 102 next page (or the end); 51 the in-game menu; 54 the suspect bar;
    // 50000 the options; 50003 on to the play screen below (IPlayMode).
    void onCallback(int nId, void* pData) override;
    // The opening sound once, the HUD's sound timer.
    void onUpdate(float dt) override;

    // The next entries as a page, the previous page fading away; with none
    // left the screen closes.
    virtual void showNextPage();
    // A label for a line in the largest size up to 18 at which it fits 380
    // pixels wide and nHeight high, in the speech colour; its position is
    // the caller's.
    virtual Orn::SmartPtr<Label> createTextLabel(const char* pszText, int nHeight);
    // The page's sprites fade out and leave.
    virtual void clearPage();

    // The font file of the lines for a language code: "garamond.ttf" for
    // "ru", "de" and "fr", else "oldstyle.TTF".
    static Orn::String lineFontFileFor(const Orn::String& sLanguage);

    // For tests.
    const Orn::List<Orn::String>& getPages() const { return m_lPages; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getPageSprites() const { return m_lPageSprites; }
    Orn::SmartPtr<CustomButton> getButton() const { return m_pButton; }
    Orn::SmartPtr<UIManager> getHud() const { return m_pHud; }
    // The base name of the button's pictures ("ui_next" or "ui_ok").
    const Orn::String& getButtonName() const { return m_sButtonName; }

private:
    // A next/OK button of that picture set, fading in or not.
    void addButton(const char* pszBaseName);
    void placeButton();
    // Closes the screen once, then (off the stack) the trigger fires.
    void closeOnce();
    void addHeaderPortrait(const char* pszName, int x);

    Point m_pAnchor;
    Orn::List<Orn::String> m_lPages;
    Orn::List<Orn::SmartPtr<Sprite>> m_lPageSprites;
    Orn::SmartPtr<CustomButton> m_pButton;
    Orn::String m_sButtonName;
    Orn::List<Orn::SmartPtr<Sprite>> m_lPortraits;
    bool m_bOpenSoundPending;
    // Not owned.
    ISuspectBar* m_pSuspectBar;
    Orn::SmartPtr<UIManager> m_pHud;
};
