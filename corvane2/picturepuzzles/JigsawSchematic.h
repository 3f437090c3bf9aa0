// The schematic jigsaw and its pieces: layers of one picture, scattered
// turned over a start area, dragged into place and turned upright by clicks.
#pragma once

#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "tessel/ui/widgets/CustomButton.h"

class SchematicPiece;

// The face of a piece: a picture button over its sprite. A press pushes it
// and notes where it was, so that the puzzle can start a drag once the
// pointer moves with the button held; a release without that move clicks.
class SchematicButton : public CustomButton {
public:
    SchematicButton(int nCallbackId, Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pPushed,
        Orn::SmartPtr<Image> pHighlight, Orn::SmartPtr<Image> pDisabled);
    bool onMouseDown(int nButton) override;
    bool onMouseUp(int nButton) override;
    void onMouseLeave() override;

    // Pushed by a press that no move or release has ended yet.
    bool m_bPressed;
    Point m_pressPoint;
};

// One layer of the picture: an ItemPiece (its sprite's hot spot is the
// piece's pivot) that carries a button with the faces "<name>_normal",
// "_pressed" and "_highlight" (the disabled face is the normal one), kept on
// the sprite and one z-order above it. Held through Orn::SmartPtr.
class SchematicPiece : public ItemPiece {
public:
    // The button reports nCallbackId to the screen that holds the sprite,
    // which must hold it already.
    SchematicPiece(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, const char* pszName, int nCallbackId, bool bFlyback,
        bool bSnapToBackground);
    ~SchematicPiece() override;

    // On pick-up the button rises with the piece.
    void onCallback(int nId, void* pData) override;
    // The button goes where the sprite goes.
    void moveTo(int x, int y, bool bAbsolute) override;
    void setIdleZOrder(int nZOrder) override;

    // Sprite and button alike.
    void setRotation(float fDegrees);
    Orn::SmartPtr<SchematicButton> getButton() const { return m_pButton; }

private:
    Orn::SmartPtr<SchematicButton> m_pButton;
};

// Each piece is a layer whose picture's top-left corner lies on the offset
// when the piece is in place. The pieces start turned by random quarter
// turns, scattered over the start area (the screen moved by the offset
// without "StartArea"). A piece dropped with its picture's corner less than
// 40 pixels from the offset snaps into place and stays there; a click turns
// a piece by 90 degrees, placed or not. Solved (501) when every piece is in
// place and upright. Engine word "jigsawschematic". Main thread only.
class JigsawSchematic : public PuzzleMode {
public:
    enum { STATE_IDLE = 0, STATE_TURNING = 1, STATE_SOLVED = 2 };
    enum {
        CB_PIECE_FIRST = 708, // + piece number: its button was clicked
        CB_TURN_END = 809
    };
    // The ids of the buttons run up to the turn's: no more pieces than this.
    enum { MAX_PIECES = CB_TURN_END - CB_PIECE_FIRST };
    enum { PIECE_Z_BASE = 110, PIECE_DRAG_Z = 10071, PLACED_Z_BASE = 10 };
    enum { SCATTER_TRIES = 200 };
    // A drop nearer than this (pixels, between the picture's corner and the
    // offset) snaps.
    static constexpr float SNAP_DISTANCE = 40.0f;
    static constexpr float TURN_SECONDS = 0.25f;

    JigsawSchematic(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~JigsawSchematic() override;

    // Every piece placed and upright (turned by a multiple of 360 degrees);
    // true for no pieces.
    virtual bool isSolved();

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script, turns and scatters the pieces.
    void onEnter() override;
    // 708 + n, 809, 2000 and 2002; the rest is the base's.
    void onCallback(int nId, void* pData) override;
    bool onMouseDown(int nButton, int x, int y) override;
    // Also starts the drag of a piece whose button is held down.
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;

    const Orn::List<Orn::SmartPtr<SchematicPiece>>& getPieces() const { return m_lPieces; }
    int getPuzzleState() const { return m_nState; }
    Rect getStartArea() const { return m_rStartArea; }

private:
    static const ReaderWord<JigsawSchematic> s_aWords[];

    void wordItemPiece(Orn::List<Orn::String>& lTokens);
    void wordStartArea(Orn::List<Orn::String>& lTokens);

    void turnPiece(SchematicPiece* pPiece);
    // Snaps the dropped piece when it is near its place; then the solve.
    void checkDrop();
    void setButtonsActive(bool bActive);
    void solveWhenDone();

    Orn::List<Orn::SmartPtr<SchematicPiece>> m_lPieces;
    Rect m_rStartArea;
    int m_nState;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxSnap;
    Orn::SmartPtr<SoundSample> m_pSfxRotate;
};
