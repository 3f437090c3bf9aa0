// The outline painting puzzle: the outline puzzle's pen becomes a brush that
// the player dips into three paint bottles and a water bottle; dips mix the
// brush's colour, each outline takes only its own colour, and a finished
// outline fades in its picture. Every outline painted solves the puzzle.
#pragma once

#include "hoframework/puzzles/PuzzleOutline.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

class SoundSample;
class Sprite;

// Script words (any letter case): "OutlineColor n" (the colour, 0 to 7, of
// the outline of the same place), "OutlineReveal picture" (the picture of
// the outline of the same place, faded in when it is painted),
// "SfxFreePaint", "SfxCollision", then the outline puzzle's words ("Line"
// gives the spacing of the strokes; the brush's colour gives their
// picture). Each outline needs one "OutlineColor" and one "OutlineReveal".
//
// Colours: 0 a clean brush (strokes of the picture "empty"), 5, 7 and 1
// the paints of bottles 0, 1 and 2, 4 bottles 0 and 1 mixed, 6 bottles 0
// and 2, 3 bottles 1 and 2, 2 a spoilt brush (any mixture dipped into
// paint again; the water bottle's highlights blink until it is washed).
// The brush shows "c07_s02_music_brush_N", its strokes
// "c07_s02_tag_line_N". The brush cannot cross the picture
// "c07_s02_music_bottle_boundry" and dips once each time it enters a
// bottle. A press where no outline of the brush's colour starts leaves a
// dab that fades in half a second; painting off the outlines leaves dabs
// that fade in a second. Main thread only.
class PuzzleOutlineMusic : public PuzzleOutline {
public:
    enum { BOTTLES = 4, WATER_BOTTLE = 3 };
    enum { COLOR_CLEAN = 0, COLOR_SPOILT = 2, MAX_COLOR = 7 };
    enum { OVERLAY_Z = 10011, BOUNDARY_Z = 10111, WATER_HIGHLIGHT_Z = 10009, WATER_FRONT_Z = 10012, REVEAL_Z = 22 };

    // pszName is the engine word; the first argument names the script,
    // read when the screen is entered.
    PuzzleOutlineMusic(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleOutlineMusic() override;

    // --- Own operations ---

    // The brush takes the colour: its picture, its strokes' picture, and
    // the dip sound.
    void selectBrush(int nColor);
    // Dips the brush when its point has just entered a bottle.
    void checkBottles();
    // Mixes the brush's colour with the bottle's paint (or washes it).
    void dipBrush(int nBottle);
    // The colour a brush of that colour has after a dip into the bottle.
    static int mixedColor(int nColor, int nBottle);

    // --- Hooks of the bases ---

    // The outline puzzle's entry, then the clean brush, the bottles'
    // overlays and boundary, the pointer at (100, 100) and the water
    // bottle's highlights (hidden). Reveal pictures or colours that do not
    // match the outlines one for one fail naming the script.
    void onEnter() override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The brush stops at the bottle boundary (the pointer is put back);
    // elsewhere it dips, traces, or paints dabs with the button held.
    bool onMouseMove(int x, int y) override;
    // A trace starts only on an outline of the brush's colour; elsewhere a
    // dab is left.
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    // The outline keeps its strokes and its picture fades in; the last one
    // solves the puzzle at once.
    void completeOutline(int nOutline) override;
    // One dab at the last pointer position, kept 15 pixels inside the
    // background, gone after a second.
    void freePaint() override;

    int getBrushColor() const { return m_nBrushColor; }
    bool isInBottle() const { return m_bInBottle; }
    Point getLastMouse() const { return m_ptLastMouse; }
    const Orn::List<Rect>& getBottleRects() const { return m_lBottleRects; }
    const Orn::List<int>& getOutlineColors() const { return m_lOutlineColors; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getOutlineReveals() const { return m_lRevealSprites; }
    Orn::SmartPtr<Sprite> getBottleBoundary() const { return m_pBottleBoundary; }
    Orn::SmartPtr<Sprite> getWaterHighlight() const { return m_pWaterHighlight; }
    Orn::SmartPtr<Sprite> getWaterHighlightFront() const { return m_pWaterHighlightFront; }
    Orn::String getLineImage() const { return m_sLineImage; }

private:
    static const ReaderWord<PuzzleOutlineMusic> s_aWords[];

    void wordOutlineColor(Orn::List<Orn::String>& lTokens);
    void wordOutlineReveal(Orn::List<Orn::String>& lTokens);

    // A sprite of the picture at the offset, added to the screen.
    Orn::SmartPtr<Sprite> addBoardSprite(const char* pszPicture, int nZOrder);

    int m_nBrushColor;
    Orn::SmartPtr<Sprite> m_pBottleBoundary;
    Point m_ptLastMouse;
    // Paint bottles 0 to 2, then the water; moved by the offset.
    Orn::List<Rect> m_lBottleRects;
    // Set while the brush's point stays inside the bottle it dipped into.
    bool m_bInBottle;
    Orn::List<int> m_lOutlineColors;
    Orn::List<Orn::SmartPtr<Sprite>> m_lRevealSprites;
    Orn::SmartPtr<Sprite> m_pWaterHighlight;
    Orn::SmartPtr<Sprite> m_pWaterHighlightFront;
    Orn::SmartPtr<SoundSample> m_pSfxFreePaint;
    Orn::SmartPtr<SoundSample> m_pSfxCollision;
};
