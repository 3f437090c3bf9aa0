// The credits: lines of titles and names rising slowly over a picture, with
// an OK button; the list starts again when its last line has gone.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/ui/widgets/Label.h"

// Pushed by the options dialog; see-through, the screens below darkened.
// The lines come from the text of "CreditsText", split at '|' and trimmed;
// a line starting with '*' is a title ("Credits::Title", without the '*'),
// the others are names ("Credits::Text"); empty parts make no line. Each
// line is centred on x 400; the first starts at y 475, each next one its
// predecessor's height less 10 below it. They rise 20 pixels a second,
// show only above y 475 and go once above y 70, where the overlay picture
// frames them. While the window has lost the focus nothing moves.
class CVCreditsMode : public GameMode {
public:
    enum { ID_OK = 1 };

    CVCreditsMode();
    ~CVCreditsMode() override;

    // Two shades of 0.5, "credits_red_bg" (z 0) and "credits_overlay" (z 2)
    // centred at (400, 300), OK at (329, 450) (z 3). The lines come with
    // the first update.
    void onEnter() override;
    void onCallback(int nId, void* pData) override;
    void onUpdate(float dt) override;
    void onFocusGained() override;
    void onFocusLost() override;

    // One line of the text, placed below the last.
    void addLine(const Orn::String& sText);
    const Orn::List<Orn::SmartPtr<Label>>& getLines() const { return m_lLines; }
    bool isPaused() const { return m_bPaused; }

private:
    Orn::List<Orn::SmartPtr<Label>> m_lLines;
    bool m_bPaused;
};
