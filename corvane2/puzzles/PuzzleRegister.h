// The cash register: nine number keys pressed in one fixed order, each
// correct key sliding the next tab into the register's window, a wrong key
// or the reset key showing the no-sale tab and starting over, the ninth
// correct key opening the drawer.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

// The layout is fixed: the script gives only "Background picture x y" (the
// register's picture, whose place is the puzzle's offset) and the common
// puzzle words. Keys, tabs, cover and drawer are the pictures
// "c03_s02_register_btn<n>_up" / "_dn", "c03_s02_register_btn_reset_up" /
// "_dn", "c03_s02_register_tab_<n>_up", "c03_s02_register_tab_no_sale_up",
// "c03_s02_registercover" and "c03_s02_register_open", all drawn over the
// whole register and placed at the offset; a tab out of the window stands at
// the fixed screen point (250, 43). Any mouse button presses a key. Main
// thread only.
class PuzzleRegister : public PuzzleMode {
public:
    enum { KEY_COUNT = 9 };
    // Callback ids of the register's own effects.
    enum {
        CB_TAB_IN = 0,       // a correct key's tab has slid into the window
        CB_TAB_ONE_BACK = 1, // tab 1 is back after a no-sale
        CB_NO_SALE_DONE = 2  // the no-sale tab has been shown its time
    };
    // Seconds of a tab's slide, and of the no-sale tab in the window.
    static constexpr float TAB_SLIDE_SECONDS = 0.2f;
    static constexpr float NO_SALE_SECONDS = 2.0f;

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleRegister(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleRegister() override;

    // Reads the script, then lays the keys, tabs, cover, no-sale tab and
    // reset key out around the offset: tab 1 in the window, the rest out.
    void onEnter() override;
    // A press (after the base's) on a key or the reset key, unless a tab is
    // sliding; always consumed.
    bool onMouseDown(int nButton, int x, int y) override;
    // The tab effects' ids; the rest is the base's.
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // The number of the key expected next (1 to 9), 10 once all are pressed.
    int getProgress() const { return m_nProgress; }
    // The key number (1 to 9) to press at that progress.
    static int expectedKey(int nProgress);
    bool isLocked() const { return m_bLocked; }
    // Keys 1 to 9 and tabs 1 to 9, in number order.
    const Orn::List<Orn::SmartPtr<Sprite>>& getKeys() const { return m_lKeys; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getTabs() const { return m_lTabs; }
    const Orn::List<Rect>& getKeyRects() const { return m_lKeyRects; }
    Orn::SmartPtr<Sprite> getNoSaleTab() const { return m_pNoSaleTab; }
    Orn::SmartPtr<Sprite> getResetKey() const { return m_pResetKey; }
    Rect getResetRect() const { return m_resetRect; }
    // Null until the register is solved.
    Orn::SmartPtr<Sprite> getOpenDrawer() const { return m_pOpenDrawer; }
    // Where a tab stands while it is out of the window.
    static Point hiddenTabPosition();

private:
    static const ReaderWord<PuzzleRegister> s_aWords[];

    void wordBackground(Orn::List<Orn::String>& lTokens);

    // A correct key at the current progress slides the next tab in (the
    // ninth reports at once); a wrong key or the reset key shows the
    // no-sale tab and sends the shown tabs out. Both lock the input.
    void slideCorrectTab();
    void showNoSale();
    void onTabIn();
    void onNoSaleDone();
    void onTabOneBack();
    void showKey(int nIndex, bool bPressed);
    void showResetKey(bool bPressed);

    Orn::List<Orn::SmartPtr<Sprite>> m_lKeys;
    Orn::List<Orn::SmartPtr<Sprite>> m_lTabs;
    Orn::List<Rect> m_lKeyRects;
    // 1 to 9: the place in the key order of the key expected next.
    int m_nProgress;
    // Correct keys whose tab has arrived.
    int m_nCorrectCount;
    // Index (0 to 8) of the key pressed last, -1 for none.
    int m_nLastKey;
    Orn::SmartPtr<Sprite> m_pNoSaleTab;
    Orn::SmartPtr<Sprite> m_pResetKey;
    Rect m_resetRect;
    Orn::SmartPtr<Sprite> m_pOpenDrawer;
    // While set every press is swallowed: a tab is moving, or the drawer
    // is open.
    bool m_bLocked;
};
