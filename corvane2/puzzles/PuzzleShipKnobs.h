// The ship knobs: sixteen ships in a four-by-four grid, and eight knobs
// beside it, one a column and one a row; a knob's half turn raises the down
// ships of its line and lowers the up ones, and the puzzle is solved when
// every knob sees as many of its ships up as it requires.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// One ship of the grid: its picture (z-order 11) and whether it stands at
// its base point (down) or 39 pixels above it (up).
class Ship : public Orn::RefCountedObject {
public:
    Ship(Orn::SmartPtr<Sprite> pSprite, bool bDown) : m_pSprite(pSprite), m_bDown(bDown) {}

    Orn::SmartPtr<Sprite> m_pSprite;
    bool m_bDown;
};

// Script words (any letter case): "Background picture [x y [z]]", "Ship
// picture [up]" (the next grid place, row by row; a third token starts it
// up), "KnobRequirement n" (the up ships knob n must see, 0 to 4, knob by
// knob), "SfxSelect sound", "SfxShip sound"; the rest are the common puzzle
// words. A script needs exactly sixteen Ship and eight KnobRequirement lines.
// Knobs 0 to 3 stand under the columns, 4 to 7 beside the rows; the knob
// pictures are "c05_s02_ships_knob" and "c05_s02_ships_gouge_highlight<k+1>"
// (over the whole puzzle, at the offset). "c05_s02_ships_red",
// "c05_s02_ships_green" and the knob picture are centred on their points.
// A release on a knob turns it (any button); releases are ignored while a
// knob turns. The puzzle offers no solve-later button. Main thread only.
class PuzzleShipKnobs : public PuzzleMode {
public:
    enum { COLUMNS = 4, SHIP_COUNT = 16, KNOB_COUNT = 8 };
    enum { SHIP_Z = 11, KNOB_Z = 13, HIGHLIGHT_Z = 13 };
    // Pixels between a ship's base point and its up place.
    enum { SHIP_RISE = 39 };
    // The callback id of a knob's turn ending.
    enum { CB_TURN_DONE = 0 };
    // Seconds of a knob's half turn, the ships' moves and the highlight fades.
    static constexpr float TURN_SECONDS = 0.5f;

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleShipKnobs(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleShipKnobs() override;

    // Centres the ship and knob pictures, reads the script, puts the knobs
    // out with their highlights flashing once in turn, lengthens the win
    // delay by a turn and takes the solve-later button away.
    void onEnter() override;
    // A release (after the base's) on a knob turns it; always consumed.
    bool onMouseUp(int nButton, int x, int y) override;
    // The end of a turn; the rest is the base's.
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // The four ship indices of the knob: column k for knobs 0 to 3, row
    // k - 4 for knobs 4 to 7.
    static Orn::List<int> getKnobShips(int nKnob);
    // As many of the knob's ships are up as it requires.
    bool isKnobSatisfied(int nKnob) const;
    // Every knob is satisfied.
    bool isComplete() const;
    bool isBusy() const { return m_bBusy; }

    const Orn::List<Orn::SmartPtr<Ship>>& getShips() const { return m_lShips; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getKnobs() const { return m_lKnobs; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getHighlights() const { return m_lHighlights; }
    // The base point of ship n (its up place is SHIP_RISE pixels higher).
    Point shipBasePoint(int nShip) const;
    // Where knob k stands.
    Point knobPoint(int nKnob) const;

private:
    static const ReaderWord<PuzzleShipKnobs> s_aWords[];

    void wordBackground(Orn::List<Orn::String>& lTokens);
    void wordShip(Orn::List<Orn::String>& lTokens);
    void wordKnobRequirement(Orn::List<Orn::String>& lTokens);

    void turnKnob(int nKnob);
    // Fades the highlight of the knob and of the four knobs crossing it in
    // or out by whether each is satisfied.
    void updateHighlights(int nKnob);

    Orn::List<Orn::SmartPtr<Ship>> m_lShips;
    Orn::List<Orn::SmartPtr<Sprite>> m_lKnobs;
    Orn::List<Orn::SmartPtr<Sprite>> m_lHighlights;
    Orn::List<int> m_lRequirements;
    // A knob is turning: releases are ignored.
    bool m_bBusy;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxShip;
};
