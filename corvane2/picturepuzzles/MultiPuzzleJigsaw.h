// The multi-jigsaw: the stock jigsaw whose pieces start in one row across
// the start area, in the order and at the angles the layer removal's stored
// seed gives.
#pragma once

#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "orn2/List.h"
#include "orn2/Random.h"

// Entering reads the script as the stock jigsaw does, then lays the pieces
// out from the current player's puzzle seed (left there by the layer
// removal; the clock's without a player): evenly along the middle line of
// the start area (the screen without one), shuffled, each with a quarter
// turn drawn in the same sequence as the layer removal draws its end
// angles. The turns are kept only when pieces can turn ("RotatableJigsaw"):
// a turned piece could never snap otherwise. Everything after the start is
// the stock jigsaw's. Engine word "multi-jigsaw". Main thread only.
class MultiPuzzleJigsaw : public PuzzleJigsaw {
public:
    MultiPuzzleJigsaw(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~MultiPuzzleJigsaw() override;

    // Replaces the stock entry; a script without pieces is an error naming
    // the script.
    void onEnter() override;

    const Orn::List<Point>& getRowPositions() const { return m_lRowPositions; }
    const Orn::List<float>& getStartAngles() const { return m_lStartAngles; }

private:
    // The row, shuffled; piece i starts at entry i.
    Orn::List<Point> m_lRowPositions;
    // The angle drawn for each piece, in script order.
    Orn::List<float> m_lStartAngles;
    Orn::Random m_random;
};
