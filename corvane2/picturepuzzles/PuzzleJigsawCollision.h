// The collision jigsaw: the stock jigsaw whose dragged and turned pieces may
// not cross the opaque parts of a collision picture.
#pragma once

#include "hoframework/puzzles/PuzzleJigsaw.h"

// A dragged piece is tested at every move against the collision picture
// (alpha above 128, cells of 3 pixels; each picture builds its mask once and
// the test only places it), a fast move also at probes every 10 pixels along
// the way; a blocked move puts the piece and the pointer back where the
// piece was last free and plays the collision sound. A turn that would
// collide, or leave the drag area, is refused with a blinking mark
// ("wrong_category") and the same sound. Everything else is the stock
// jigsaw's. Engine word "jigsawcollision". Main thread only.
class PuzzleJigsawCollision : public PuzzleJigsaw {
public:
    enum { COLLISION_ALPHA = 128, COLLISION_CELL = 3 };
    // Moves longer than this (pixels) are probed along their way, a probe
    // every PROBE_STEP pixels.
    enum { PROBE_FROM = 50, PROBE_STEP = 10 };
    enum { MARK_Z = 10071 };
    // Seconds of a turn (the script's "RotationTime" does not apply).
    static constexpr float TURN_SECONDS = 0.25f;

    PuzzleJigsawCollision(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleJigsawCollision() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The stock entry; a script without "CollisionBackground" is an error
    // naming its end.
    void onEnter() override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    void rotatePieceAt(int x, int y, bool bClockwise) override;

    // The sprite's opaque pixels meet those of the collision picture.
    bool collidesWithMask(const Orn::SmartPtr<Sprite>& pSprite);
    // A probe of the sprite's picture, moved from the sprite's position less
    // the step to its position, meets the collision picture nowhere on the
    // way (the end point excluded: it is tested on its own).
    bool isPathFree(const Orn::SmartPtr<Sprite>& pSprite, const Point& from, const Point& to);

    Orn::SmartPtr<Sprite> getCollisionBackground() const { return m_pCollisionBackground; }
    Point getLastGood() const { return m_ptLastGood; }

private:
    static const ReaderWord<PuzzleJigsawCollision> s_aWords[];

    void wordCollisionBackground(Orn::List<Orn::String>& lTokens);
    void wordForeground(Orn::List<Orn::String>& lTokens);
    // The sprites of what is dragged: the piece's, or every piece's of its
    // group.
    Orn::List<Orn::SmartPtr<Sprite>> draggedSprites();
    // The sprite collides, or its stored pixels leave the drag area.
    bool isBlockedAt(const Orn::SmartPtr<Sprite>& pSprite);

    Orn::SmartPtr<Sprite> m_pCollisionBackground;
    Point m_ptLastGood;
    Orn::SmartPtr<SoundSample> m_pSfxCollision;
};
