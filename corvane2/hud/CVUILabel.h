// The game's entry of an item panel: a white name with a magnifying-glass
// marker, a flash the first time a hidden name gets its text, a strike line
// that grows across a finished name in the colours of a palette, and the
// revealed flag in its record.
#pragma once

#include "hoframework/scenes/core/HOUILabel.h"

// Made by the game's label managers (CVLabelManager, CVCompareLabelManager).
// An evidence label is revealed from the start and never flashes; a compare
// label starts unrevealed and blank, and its first text reveals it once.
class CVUILabel : public HOUILabel {
public:
    // The marker "mag_glass_list_active", the strike line
    // "evidence_strikethrough", white text.
    explicit CVUILabel(bool bRevealed = true);
    ~CVUILabel() override;

    // The group is done: the base's strike lines. A compare label that was
    // never revealed gets them for its count text ("3 of 3 ..."), which it
    // shows once finished, and keeps its blank text meanwhile.
    void setEmpty() override;
    // The manager's text when it changed, in the label's font shrunk to fit
    // 100 x 40, in the label's colour. The first text of an unrevealed label
    // reveals it: a yellow-to-white tint and a bounce, and a compare panel
    // moves it up (CVCompareLabelManager::onLabelRevealed).
    void refreshText() override;
    // The text runs through the palette "label_fade_palette" for a second,
    // then the manager hears that the label is finished; the pulse stops
    // (the strike lines keep the scale they grow from).
    void setHighlight() override;
    // Each strike line of a text line takes the palette and grows from
    // nothing to the label's width (after 0.1 s, over a second).
    void strikeThrough() override;
    // The base record, then the revealed flag.
    void persistTo(Orn::ObjectStreamer& os) const override;
    void persistFrom(Orn::ObjectStreamer& os) override;

    bool isRevealed() const { return m_bRevealed; }
    void setRevealed(bool bRevealed) { m_bRevealed = bRevealed; }

private:
    bool m_bRevealed;
};
