// The layer-removal puzzle: pieces hidden under cover pictures are brushed
// free with an animated brush cursor and fly to a collect area; it leaves
// the seed of its layout for the multi-jigsaw.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

class AnimSprite;
class SoundSample;

// One hidden piece: its picture (hot spot (0, 0), at the offset) and its
// covers in cover-number order, the last on top. The puzzle owns it.
struct PzRLPiece {
    bool m_bRevealed = false;
    Orn::SmartPtr<Sprite> m_pSprite;
    Orn::List<Orn::SmartPtr<Sprite>> m_lCovers;
};

// Pieces are the pictures "PieceFormat" names with 0, 1, 2 ... (or from 1
// when there is no 0), each under the covers "CoverFormat" names with the
// piece number and 0, 1, 2 ... (or from 1). A left press inside the
// background (less 20 pixels at the top and 25 at the bottom) plays a brush
// stroke (the cursor animation's "move_1" and "move_0" in turn); while it
// plays, every frame and every move takes opacity off the top cover of each
// piece the square brush overlaps, in proportion to the overlap (at most 0.4
// per application). A piece without covers shows its "FoundFormat" picture
// and flies, turning, to its place in the collect area (or fades where it
// is without one; with one, every piece's found picture is looked up once
// the script is read); after the last piece's effects the puzzle is solved
// (501). Entering seeds the layout from the clock and leaves the seed in
// the current player's profile, from which the multi-jigsaw lays its pieces
// out the same way. Engine word "removelayers". Main thread only.
class PzRemoveLayers : public PuzzleMode {
public:
    enum { CB_LAST_DONE = 5, CB_ARRIVED = 6 };
    enum { PIECE_Z = 11, COVER_Z = 12, FLYING_Z = 1012, CURSOR_Z = 10000 };
    // The brushing area is the background less these at the top and bottom.
    enum { AREA_TOP_MARGIN = 20, AREA_BOTTOM_MARGIN = 25 };
    // The most pieces and covers per piece the formats may name.
    enum { MAX_PIECES = 1000, MAX_COVERS = 1000, MAX_BRUSH_RADIUS = 4096 };
    static constexpr float FLIGHT_SECONDS = 0.5f;

    PzRemoveLayers(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PzRemoveLayers() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script, builds the pieces and covers, the collect places and
    // end angles from the seed, and the count.
    void onEnter() override;
    void onActivate() override;
    void onDeactivate(GameMode* pNewTop) override;
    // Leaving for later or for good gives the system cursor back (it is
    // hidden while the pointer is over the brushing area).
    void onSuspend() override;
    void onClose() override;
    // 5 (the last piece is done: solved) and 6 (a piece arrived).
    void onCallback(int nId, void* pData) override;
    // Advances the cursor; a stroke brushes every frame.
    void onUpdate(float dt) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;

    // The background's pixels less the margins.
    Rect getBrushingArea();
    // "C01S02_PieceCount" with the found and all pieces, as the status line
    // shows it.
    Orn::String getStatusText() const { return m_sStatusText; }
    const Orn::List<PzRLPiece*>& getPieces() const { return m_lPieces; }
    const Orn::List<Point>& getTargets() const { return m_lTargets; }
    const Orn::List<float>& getAngles() const { return m_lAngles; }
    int getCollected() const { return m_nCollected; }
    bool isDone() const { return m_bDone; }
    bool isStrokePlaying() const;
    Orn::SmartPtr<Sprite> getCursor() const { return m_pCursor; }
    unsigned getSeed() const { return m_nSeed; }

    // The layout both puzzles draw from one seed: n collect places evenly
    // on the middle line of the area (offset added), shuffled, and n end
    // angles in piece order, in the order the generator gives them.
    static void drawLayout(Orn::Random& random, int nPieces, const Rect& area, const Point& offset,
        Orn::List<Point>* plPlaces, Orn::List<float>* plAngles);

private:
    static const ReaderWord<PzRemoveLayers> s_aWords[];

    void wordPieceFormat(Orn::List<Orn::String>& lTokens);
    void wordFoundFormat(Orn::List<Orn::String>& lTokens);
    void wordCoverFormat(Orn::List<Orn::String>& lTokens);
    void wordCursor(Orn::List<Orn::String>& lTokens);
    void wordCollectArea(Orn::List<Orn::String>& lTokens);
    // A format of the script with exactly nNumbers number conversions (and
    // nothing else), else an error naming the line.
    Orn::String readFormat(Orn::List<Orn::String>& lTokens, const char* pszWord, int nNumbers);

    // The brush cursor hidden, the system cursor shown.
    void hideBrushCursor();
    void buildPieces();
    void brush(int x, int y);
    void reveal(PzRLPiece* pPiece);
    void updateStatusText();

    Orn::String m_sPieceFormat;
    Orn::String m_sFoundFormat;
    Orn::String m_sCoverFormat;
    // Where "PieceFormat" stands, for the error of a format naming nothing.
    Orn::String m_sPieceFormatLine;
    // Where "FoundFormat" stands, for a found picture that cannot be loaded.
    Orn::String m_sFoundFormatLine;
    // Where "CoverFormat" stands, for a piece it names no cover of.
    Orn::String m_sCoverFormatLine;
    Orn::String m_sCursor;
    Orn::SmartPtr<Sprite> m_pCursor;
    Orn::SmartPtr<AnimSprite> m_pCursorAnim;
    int m_nStroke;
    Rect m_rCollectArea;
    int m_nBrushRadius;
    int m_nCollected;
    Orn::List<PzRLPiece*> m_lPieces;
    bool m_bFromZero;
    bool m_bDone;
    Orn::List<Point> m_lTargets;
    Orn::List<float> m_lAngles;
    Orn::Random m_random;
    unsigned m_nSeed;
    Orn::String m_sStatusText;
    Orn::SmartPtr<SoundSample> m_pSfxBrushing;
    Orn::SmartPtr<SoundSample> m_pSfxPieceRevealed;
    Orn::SmartPtr<SoundSample> m_pSfxEndFlying;
};
