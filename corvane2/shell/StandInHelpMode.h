// LATER(Found items, reward and scene end, the miss-click penalty, the hint sparkle, and the evidence scene)
// A demo screen for the help tips until the play screens show theirs: a
// desk with a lamp and a letter, and the help pointing at both.
#pragma once

#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Rect.h"

// Reached from the stand-in bottom screen. Entering pushes the help tip
// "HELP_StandInDemo" over the desk, its arrows on the lamp and the letter;
// the clicks the help lets through reach this screen, which ticks what was
// clicked. Esc goes back. Main thread only.
class StandInHelpMode : public GameMode {
public:
    // Where the lamp and the letter lie on "standin_help_bg".
    static const Rect LAMP;
    static const Rect LETTER;

    StandInHelpMode();
    ~StandInHelpMode() override;

    // The desk, then the help over it.
    void onEnter() override;
    // A release on the lamp or the letter ticks it.
    bool onMouseUp(int nButton, int x, int y) override;
    bool onKeyDown(int nKey, int nModifiers) override;

    int getTickCount() const { return m_nTicks; }

private:
    void tick(const Rect& area);

    bool m_bLampTicked;
    bool m_bLetterTicked;
    int m_nTicks;
};
