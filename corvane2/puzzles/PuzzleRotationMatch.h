// The rotation match puzzle: the remove-pairs puzzle played with pointers.
// The script adds pictures that turn about their centre; when a turn ends,
// each of them selects the item it points at, and the remove-pairs rules
// decide whether the selected items go.
#pragma once

#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"

// Script words (any letter case), before the remove-pairs words:
// "RotationElement picture" (a pointer, turning about the centre of its
// picture, which points up at rotation 0), "SfxDragStart sound" (a press on
// a pointer) and "SfxDrag sound" (while it turns; not restarted while it
// plays). A sound not given is silent.
//
// A press with button 1 on a pointer's opaque pixels starts turning it; the
// pointer follows the mouse's direction round its centre, keeping the angle
// at which it was taken; the release leaves it at a whole degree. Then,
// pointer by pointer, the first item still on the board (step order) whose
// centre lies within ANGLE_TOLERANCE degrees of the pointer's direction is
// selected through the step, and the selection is cleared: a set the
// pointers complete is matched or wrong by the remove-pairs rules, and the
// solve follows the last removal as in the remove-pairs puzzle. While the
// puzzle is finished or busy the mouse is left to the screens below.
// Main thread only.
class PuzzleRotationMatch : public PuzzleRemovePairs {
public:
    // Pointers stand from this z-order up, in script order.
    enum { ELEMENT_Z = 60 };
    // Whole degrees between a pointer's direction and an item's that still
    // point at it.
    enum { ANGLE_TOLERANCE = 14 };

    // pszName is the engine word; the first argument names the script,
    // read when the screen is entered.
    PuzzleRotationMatch(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleRotationMatch() override;

    // The remove-pairs entry (the script), then no pointer is turning. A
    // script with fewer pointers than the items of a set to remove fails:
    // its sets could never be completed.
    void onEnter() override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Always consumed while the puzzle takes input (see the class comment).
    bool onMouseDown(int nButton, int x, int y) override;
    // Turns the pointer; a move that finds the left button up ends the
    // turn instead (onReleaseMissed).
    bool onMouseMove(int x, int y) override;
    // Any button ends a turn and selects what the pointers point at.
    bool onMouseUp(int nButton, int x, int y) override;
    // A turn under way ends where the pointer stands.
    void onReleaseMissed() override;

    const Orn::List<Orn::SmartPtr<Sprite>>& getElements() const { return m_lElements; }
    bool isTurning() const { return m_bTurning; }

private:
    // The turning pointer rests at the whole degree below the rotation and
    // the pointers select what they point at.
    void endTurn(float fRotation);
    static const ReaderWord<PuzzleRotationMatch> s_aWords[];

    void wordRotationElement(Orn::List<Orn::String>& lTokens);
    // Pointer by pointer, the first item on the board it points at is
    // selected; then the selection is cleared.
    void selectPointedItems();
    // Whether the puzzle is finished or resolving a set.
    bool isInputBlocked();

    // The pointers, in script order.
    Orn::List<Orn::SmartPtr<Sprite>> m_lElements;
    bool m_bTurning;
    // Index in m_lElements of the pointer being turned.
    int m_nTurnIndex;
    // Degrees: the pointer's rotation minus the mouse's direction at the
    // press.
    float m_fGrabOffset;
    Orn::SmartPtr<SoundSample> m_pSfxDragStart;
    Orn::SmartPtr<SoundSample> m_pSfxDrag;
};
