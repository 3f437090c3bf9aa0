// Widget tests driven as a player drives them: pointer moves, presses and
// releases, key presses and typed characters handed to the application the
// way the platform hands them, so they pass through the mode stack.
#pragma once

#include "WidgetTestSupport.h"

class PointerTest : public WidgetTest {
protected:
    // A theme must be set before a mode is pushed: call this from the
    // fixture's constructor after setTheme. The application owns the mode.
    void pushRecordingMode(CallbackMode* pMode = new CallbackMode())
    {
        m_pMode = pMode;
        m_app.pushMode(m_pMode);
        move(790, 590);
        m_pLog->clear();
    }
    void move(int x, int y)
    {
        platform().m_nMouseX = x;
        platform().m_nMouseY = y;
        m_app.mouseMove(x, y, true);
    }
    void press(int nButton = 1)
    {
        platform().m_buttonsDown.insert(nButton);
        m_app.mouseDown(nButton, platform().m_nMouseX, platform().m_nMouseY);
    }
    void release(int nButton = 1)
    {
        platform().m_buttonsDown.erase(nButton);
        m_app.mouseUp(nButton, platform().m_nMouseX, platform().m_nMouseY);
    }
    void click(int x, int y, int nButton = 1)
    {
        move(x, y);
        press(nButton);
        release(nButton);
    }
    // A key press: the character it types follows only when nothing took
    // the press. Then the release.
    void key(int nKey, int nModifiers = 0, int nChar = 0)
    {
        if (!m_app.keyDown(nKey, nModifiers) && nChar != 0)
            m_app.charTyped(nChar);
        m_app.keyUp(nKey, nModifiers);
    }
    // Each code point as a key press that types it.
    void type(const std::u32string& sText)
    {
        for (char32_t c : sText)
            key(c < 128 ? static_cast<int>(c) : 0, 0, static_cast<int>(c));
    }

    CallbackMode* m_pMode = nullptr;
};
