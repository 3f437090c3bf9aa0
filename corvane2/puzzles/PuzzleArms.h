// The statue arms: a statue with four arms on each side, each swinging back
// and forth through four positions by clicks; solved when every arm stands
// in its own position, whereupon the tail rises and a box opens.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Sprite.h"

// Script words (any letter case): "Background image x y" puts the statue's
// point at (x, y) and shows the image there; the rest are the common
// puzzle words. Every picture of the statue ("c03_s01_arms_*", the drawer
// "c03_s01_drawer") is drawn over the whole statue and stands at that
// point. Arms 0 to 3 are the left ones, 4 to 7 the right; arm i belongs at
// position i mod 4, and arms 0 and 4 start there. A release on an arm's
// opaque pixels (the lowest index wins where two overlap) swings it; the
// tail and the drawer give a remark while the puzzle is unsolved. Main
// thread only.
class PuzzleArms : public PuzzleMode {
public:
    enum { ARM_COUNT = 8, POSITION_COUNT = 4 };
    // Z-orders: the overlay and the drawer stand over the arms, the tail and
    // the opened box over those; arm i at ARM_TOP_Z - (i mod 4).
    enum { BACKGROUND_Z = 2, ARM_TOP_Z = 6, OVERLAY_Z = 7, DRAWER_Z = 7, TAIL_Z = 8, BOX_Z = 8 };

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleArms(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleArms() override;

    // Reads the script and builds the statue at the statue's point.
    void onEnter() override;
    // A release (after the base's) swings the arm under it or gives a
    // remark; always consumed.
    bool onMouseUp(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // One step of the arm in its direction, turning at either end.
    void twistArm(int nArm);
    // Every arm stands at its own position.
    bool isSolved() const;
    // "c03_s01_arms_l<k>_<p>" for the left arms, "c03_s01_arms_r<k>_<p>" for
    // the right, with k = (arm mod 4) + 1 and p = position + 1.
    static Orn::String getArmImageName(int nArm, int nPosition);

    const Orn::List<Orn::SmartPtr<Sprite>>& getArms() const { return m_lArms; }
    const Orn::List<int>& getPositions() const { return m_lPositions; }
    Orn::SmartPtr<Sprite> getTail() const { return m_pTail; }
    Orn::SmartPtr<Sprite> getDrawer() const { return m_pDrawer; }

protected:
    // The remark of the string-table key in a speech pop-up (no portrait)
    // pushed over the puzzle.
    virtual void showRemark(const char* pszKey);

private:
    static const ReaderWord<PuzzleArms> s_aWords[];

    void wordBackground(Orn::List<Orn::String>& lTokens);

    Orn::List<Orn::SmartPtr<Sprite>> m_lArms;
    Orn::List<int> m_lPositions;
    // True while the arm moves up through its positions.
    Orn::List<bool> m_lDirections;
    Orn::SmartPtr<Sprite> m_pTail;
    Orn::SmartPtr<Sprite> m_pDrawer;
};
