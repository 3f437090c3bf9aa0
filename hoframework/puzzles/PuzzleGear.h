// The gear-train stock puzzle: gears dragged onto a board of pegs mesh with
// their neighbours; the drive spreads from the starter gears, and the
// puzzle is solved when every objective gear turns the way it must.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"

class Draggable;
class SoundSample;
class Sprite;

// One point of the board.
struct GearPeg {
    GearPeg() : nOccupant(0), bValid(true) {}

    // Screen position.
    Point position;
    // 0 free, 1 under an objective gear, 2 under another gear.
    int nOccupant;
    // A gear may be centred only on a valid peg.
    bool bValid;
};

// One gear. It covers a square of 2 x (size / 2) + 1 pegs on a side,
// centred on its peg (sizes 2 and 3 both cover 3 x 3).
struct GearPiece {
    GearPiece();
    ~GearPiece();

    // Its sprite's property "gear" points back here.
    Orn::SmartPtr<Sprite> pSprite;
    // The dragger's handle of a gear that is not an objective; null for an
    // objective gear.
    Orn::SmartPtr<Draggable> pDraggable;
    int nSize;
    // 1 when it is not an objective gear.
    int nMovable;
    // On the board, its square marked in the pegs.
    bool bPlaced;
    // Fixed and examined by the solved test.
    bool bObjective;
    bool bTurning;
    // The direction it turns now.
    bool bClockwise;
    // Degrees per second.
    float fSpeed;
    // Where "Gear" put it; a gear dropped away from the board flies back.
    Point home;
    // The direction an objective gear must turn: "clockwise" as written.
    bool bRequiredClockwise;
    // A root of the drive.
    bool bStarter;
};

// The board comes from "Grid"; "Gear" lines make gears at their homes and
// "PlacePiece" puts the last one on a peg. Loose gears are dragged by the
// puzzle's dragger: picking one up takes it off the board, dropping it on a
// peg places it when its square fits (else it flies back to where it was
// picked up), dropping it away from the board sends it home.
//
// Gears mesh when their squares touch edge to edge at the middle of a side
// and their centres share a peg row or column. After every placement and
// removal the drive spreads from each placed starter through meshing
// gears, each turning against its driver; a turning gear meshing with one
// of the same direction jams the train, and then nothing turns. Every
// placement that leaves the objective gears turning the required ways in a
// train without a jam posts 501 (the placements of the script do not).
//
// A gear off the board meshes with nothing, so a starter drives the train
// only while it is placed (and turns exactly then). Script lines that
// cannot be carried out (peg words before "Grid" or off the board, a second
// "Grid", a gear size without "GearImages", "PlacePiece" before any gear or
// of a gear already placed, "ValidAreaBackground" before any "Background")
// are script errors naming the line. The gears' loop stops whenever the
// screen leaves the stack.
//
// The dragger's callbacks arrive from mouse handling and, for the end of a
// fly-back, from the sprite's controller during the frame update. Main
// thread only.
class PuzzleGear : public PuzzleMode {
public:
    // Z-orders of gears at rest and while dragged.
    enum { GEAR_Z = 11, GEAR_DRAG_Z = 10021 };
    // How far outside the outermost pegs a point still finds a peg.
    enum { PEG_CATCH_MARGIN = 20 };

    // pszName: the engine or registry word; lArgs[0] names the script, read
    // on entering.
    PuzzleGear(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Deletes every peg and gear.
    ~PuzzleGear() override;

    // --- Own operations ---

    // A gear at its home, on the screen, draggable unless it is an
    // objective gear; appended to the gears.
    virtual GearPiece* createPiece(bool bObjective, int nSize, float fSpeed, bool bStarter, bool bClockwise);
    // Appends the columns of pegs of the board fields.
    virtual void buildPegs();
    // (column, row) of the peg nearest to the screen point, or (-1, -1)
    // beyond 20 pixels outside the outermost pegs.
    virtual Point nearestPeg(int x, int y);
    // Centres the gear on the peg when its square fits the board, the peg
    // is valid and the square is free; then the train, and after the
    // script the solved test. False when refused.
    virtual bool placePiece(int nColumn, int nRow, GearPiece* pGear);
    // Takes a placed gear off the board and updates the train.
    virtual void removePiece(GearPiece* pGear);
    // The first placed gear (script order) whose picture's box holds the
    // point; null.
    virtual GearPiece* findPieceAt(int x, int y);
    // The gears' pegs share a column or a row.
    virtual bool isAligned(GearPiece* pA, GearPiece* pB);
    // The gears meshing with it: left, above, right, below.
    virtual Orn::List<GearPiece*> getNeighbours(GearPiece* pGear);
    // Spreads the drive from every placed starter.
    virtual void updateTrain();
    // No turning placed gear meshes with one of the same direction.
    virtual bool isJamFree();
    // Jam-free, and every objective gear turns the required way.
    virtual bool isSolved();

    // --- Hooks of the bases ---

    // Reads the script; from then on placements may solve the puzzle.
    void onEnter() override;
    // Stops the gears' loop; the screen keeps its sprites until it goes.
    void onClose() override;
    // Stops the gears' loop while the screen waits off the stack.
    void onSuspend() override;
    // The drag callbacks 2000, 2002 and 2004; the rest go to PuzzleMode.
    void onCallback(int nId, void* pData) override;
    // Turns the turning gears and keeps the gears' loop going while more
    // than one turns.
    void onUpdate(float dt) override;
    // Presses, releases and moves go to the dragger; all are consumed.
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // What a game's chrome (and a test) looks at.
    const Orn::List<GearPiece*>& getPieces() const { return m_lPieces; }
    // Null off the board.
    GearPeg* getPeg(int nColumn, int nRow);
    int getBoardWidth() const { return m_nBoardWidth; }
    int getBoardHeight() const { return m_nBoardHeight; }
    bool getJamFree() const { return m_bJamFree; }

protected:
    // [column][row]; owned.
    Orn::List<Orn::List<GearPeg*>> m_lPegs;
    // Script order; owned.
    Orn::List<GearPiece*> m_lPieces;
    bool m_bJamFree;
    // 1 once the script has been read: placements may solve from then.
    int m_nStarted;
    int m_nGridX;
    int m_nGridY;
    int m_nBoardHeight;
    int m_nBoardWidth;
    int m_nCellWidth;
    int m_nCellHeight;
    // By gear size: [0] movable gears, [1] objective gears.
    Orn::Hash<int, Orn::String> m_ahGearImages[2];
    Orn::SmartPtr<SoundSample> m_pSfxGears;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxSnap;

private:
    static const ReaderWord<PuzzleGear> s_aWords[];

    void wordGrid(Orn::List<Orn::String>& lTokens);
    void wordInvalidPeg(Orn::List<Orn::String>& lTokens);
    void wordInvalidRow(Orn::List<Orn::String>& lTokens);
    void wordInvalidColumn(Orn::List<Orn::String>& lTokens);
    void wordGear(Orn::List<Orn::String>& lTokens);
    void wordPlacePiece(Orn::List<Orn::String>& lTokens);
    void wordGearImages(Orn::List<Orn::String>& lTokens);

    // Throws FatalErrorException with the text and the script line.
    [[noreturn]] void scriptError(const Orn::String& sText);
    // The board must exist (and hold the peg, when one is named).
    void requirePeg(const char* pszWord, int nColumn, int nRow);
    // Half the gear's square side, rounded toward zero.
    static int halfOf(const GearPiece* pGear) { return pGear->nSize / 2; }
    // The gear whose sprite this is.
    static GearPiece* gearOf(const Orn::SmartPtr<Sprite>& pSprite);
    // The peg nearest to the gear's picture, as whole (column, row).
    void pegOf(GearPiece* pGear, int* pnColumn, int* pnRow);
    // Places the gear on the peg nearest to its picture, if any accepts it.
    bool placeAtNearestPeg(GearPiece* pGear);
};
