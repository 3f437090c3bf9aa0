// The stone puzzle of the first case: a row of sliding-block boards, each
// followed by a stone carried into its place in a stone circle; a closed box
// opens after every board but the last.
#pragma once

#include "corvane2/puzzles/PuzzleCVKlotski.h"

// Built with (word, arguments): argument 0 is the main script (the scene:
// "Offset x y", "Background picture"), every argument after it the script of
// one board, played in order ("background_klotski picture" and the engine's
// board words). Stages: 0 load the board, 1 sliding, 2 board solved, 3
// carrying the stone, 4 stone placed. The stone of a board follows the
// pointer without a button and lands when it is dropped within 10 pixels of
// its place (the stone pictures are drawn in place at the offset); put down
// under a screen opened over the puzzle, it waits for a press on it. Stones
// 2 to 6 with a "_highlight" picture are played, the others stand from the
// start. The puzzle is solved when the last board's stone is in place, or
// when a board ends with no stone left to place. Callback 608 (the reset
// button) restarts the current board, except while a stone is carried.
// Main thread only.
class PuzzleCVKlotskiCase1 : public PuzzleCVKlotski {
public:
    enum { STAGE_LOAD = 0, STAGE_SLIDING = 1, STAGE_SOLVED = 2, STAGE_CARRYING = 3, STAGE_PLACED = 4 };
    enum { BACKGROUND_Z = 11, BOX_Z = 12, BOARD_Z = 13, LOCATION_Z = 14, STONE_Z = 15 };
    // The reset button's callback.
    enum { CB_RESET = 608 };
    // The stones of the circle; stone 1 always stands.
    enum { FIRST_PLAYED_STONE = 2, LAST_STONE = 6, BOARD_COUNT = 5 };
    // How far (each axis) a dropped stone may lie from its place.
    enum { DROP_TOLERANCE = 10 };

    PuzzleCVKlotskiCase1(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleCVKlotskiCase1() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the main script and sets up the boxes and the stones; the
    // first update loads board 1. No board script, or no "Background", is
    // a script error.
    void onEnter() override;
    void onUpdate(float dt) override;
    void onCallback(int nId, void* pData) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    // Past the goal the piece stays where it was let go, and the board ends
    // at the next update; otherwise it snaps.
    void releaseDragged() override;
    // A screen opened over the puzzle also puts the carried stone down where
    // it stands; a left press on the stone's pixels takes it up again.
    void onReleaseMissed() override;

    // The board being played, from 1; the hint text key takes it as
    // "_%02d".
    virtual int getBoardNumber();

    int getStage() const { return m_nStage; }
    // What the status line shows: the board number while sliding, the
    // stone text while carrying.
    const Orn::String& getStatusText() const { return m_sStatusText; }
    Orn::SmartPtr<Sprite> getStone() const { return m_pStone; }
    Orn::SmartPtr<Sprite> getPlacedStone() const { return m_pPlacedStone; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getClosedBoxes() const { return m_lClosedBoxes; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getBoardSprites() const { return m_lBoardSprites; }
    const Orn::List<Orn::String>& getBoardScripts() const { return m_lBoardScripts; }

protected:
    Orn::List<Orn::String> m_lBoardScripts;
    int m_nStage;
    Orn::List<Orn::SmartPtr<Sprite>> m_lBoardSprites;
    Orn::List<Orn::SmartPtr<Sprite>> m_lClosedBoxes;
    Orn::List<Orn::SmartPtr<Sprite>> m_lStoneHighlights;
    Orn::List<Orn::String> m_lStoneNames;
    Orn::SmartPtr<Sprite> m_pPlacedStone;
    Orn::SmartPtr<Sprite> m_pLocation1;
    Orn::SmartPtr<Sprite> m_pLocation2;
    Orn::SmartPtr<Sprite> m_pStone;
    int m_nBoardsDone;
    Orn::String m_sStatusText;

private:
    static const ReaderWord<PuzzleCVKlotskiCase1> s_aWords[];

    void wordBackground(Orn::List<Orn::String>& lTokens);
    void wordBackgroundKlotski(Orn::List<Orn::String>& lTokens);
    void wordBoardPiece(Orn::List<Orn::String>& lTokens);

    // The stage steps of the update: a placed stone opens a box and the
    // next board loads in the same step; a solved board hands out its
    // stone.
    void runStage();
    void loadBoard();
    void endBoard();
    void clearBoard();
    void carryStone(int x, int y);
    void dropStone();
    void setStatusText(const Orn::String& sText);
};
