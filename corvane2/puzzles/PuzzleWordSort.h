// The word sort puzzle: headlines rebuilt level by level from picture parts
// dragged into their slots; with the records of a headline (its words, parts
// and slots) and the context its script is read with.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/scenes/core/Draggable.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

class PuzzleHeadlineWord;
struct PuzzleHeadlineSlot;

// One piece of a word. Its picture is drawn on the headline's canvas; its
// hot spot is the centre of its visible pixels, so shown at its slot's point
// it covers its place in the finished headline.
class PuzzleHeadlinePart {
public:
    PuzzleHeadlinePart() : m_pSlot(nullptr), m_bLocked(false), m_pWord(nullptr) {}
    virtual ~PuzzleHeadlinePart() {}

    // The slot it sits in (also while it is dragged out of it, until the
    // drop); null when it sits in none.
    PuzzleHeadlineSlot* m_pSlot;
    // Its sprite's property "part" is this record.
    Orn::SmartPtr<Sprite> m_pSprite;
    // Right or wrong, on screen while it sits in a slot of an incomplete word.
    Orn::SmartPtr<Sprite> m_pMarker;
    // In its own slot and counting toward its word.
    bool m_bLocked;
    PuzzleHeadlineWord* m_pWord;
    // Where it is dealt to this headline (screen point).
    Point m_ptStart;
    // Made when the headline is dealt.
    Orn::SmartPtr<Draggable> m_pDraggable;
};

// A place on the headline: the one part that belongs there and the one that
// sits there now.
struct PuzzleHeadlineSlot {
    PuzzleHeadlineSlot() : m_pOccupant(nullptr), m_pPart(nullptr) {}

    // Screen point: the offset plus the part picture's hot spot.
    Point m_pt;
    PuzzleHeadlinePart* m_pOccupant;
    PuzzleHeadlinePart* m_pPart;
};

// A word: complete when all its parts are locked; then its picture shows
// over them. Owns its parts.
class PuzzleHeadlineWord {
public:
    PuzzleHeadlineWord() : m_bComplete(false) {}
    virtual ~PuzzleHeadlineWord() { m_lParts.deleteAll(); }

    bool m_bComplete;
    Orn::SmartPtr<Sprite> m_pSprite;
    Orn::List<PuzzleHeadlinePart*> m_lParts;
};

// A level: the headline picture, the article shown once it is finished
// (null without one), its words and the slots of all their parts. Owns its
// words and slots.
class PuzzleHeadline {
public:
    PuzzleHeadline() : m_bDealt(false) {}
    virtual ~PuzzleHeadline()
    {
        m_lWords.deleteAll();
        m_lSlots.deleteAll();
    }

    Orn::SmartPtr<Sprite> m_pSprite;
    Orn::SmartPtr<Sprite> m_pArticle;
    Orn::List<PuzzleHeadlineWord*> m_lWords;
    Orn::List<PuzzleHeadlineSlot*> m_lSlots;
    // Its parts are on the screen: it is never dealt twice.
    bool m_bDealt;
    // Where its "Headline" line stands, for the errors found after reading.
    Orn::String m_sLocation;
};

// The owners of the following "Word", "Part" and "Article" lines.
class PuzzleHeadlineContext : public PuzzleModeContext {
public:
    PuzzleHeadlineContext() : m_pHeadline(nullptr), m_pWord(nullptr) {}

    PuzzleHeadline* m_pHeadline;
    PuzzleHeadlineWord* m_pWord;
};

// Script words (any letter case): "Correct" and "Incorrect" (the marker
// pictures, both required once there is a part), "Headline", "Word", "Part"
// and "Article" (each a picture; a word belongs to the headline above it, a
// part to the word above it, an article to the headline above it),
// "StartArea left top right bottom", "StartPosition x y" (relative to the
// offset; the first n serve every headline of n parts, in a new random
// order each time), "LockPartial", "WaitStart" (booleans), "SfxPickUp",
// "SfxSnap", "SfxWordComplete", "SfxLevelComplete"; the rest are the common
// puzzle words. A headline needs words, a word parts, and there must be as
// many start positions as the largest headline has parts: else the script
// fails naming the line.
//
// A part dropped within 40 pixels of an acceptable slot (the nearest; the
// first of equals) snaps into it and shows its marker, displacing another
// part there, which flies to its start in a second. Taken out of a slot and
// dropped in the start area it flies to its start; dropped anywhere else
// it flies back to where it was picked up. With "WaitStart" the first
// headline is dealt when the game's chrome has its start picture clicked
// away; without a start picture to click it is dealt at once. Main thread
// only.
class PuzzleWordSort : public PuzzleMode {
public:
    // The puzzle's own callback ids.
    enum { CB_LEVEL_CHANGE = 0, CB_FLIGHT_DONE = 1, CB_HEADLINE_DONE = 2 };
    enum { HEADLINE_Z = 10, PART_Z = 11, MARKER_Z = 111, WORD_Z = 112, DRAG_Z = 113, ARTICLE_Z = 114 };
    // A drop snaps to a slot nearer than this.
    static const float SNAP_DISTANCE;
    // Seconds of a part's flight to its start.
    static const float FLIGHT_SECONDS;

    PuzzleWordSort(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleWordSort() override;

    // --- Own virtual operations ---

    virtual int getCurrentHeadline();
    // Deals the current headline: its picture, and its parts at the first
    // start positions in a new random order. Nothing when it is dealt
    // already or when every headline is finished.
    virtual void startHeadline();
    // Moves on to the next headline (or the solve), then shows the finished
    // one's article.
    virtual void finishHeadline();
    virtual void onPartDropped();
    virtual bool isComplete();
    virtual void checkHeadlineComplete();
    virtual void showMarker(PuzzleHeadlinePart* pPart);

    // --- Hooks of the bases ---

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script and deals the first headline unless a start picture
    // waits to be clicked away.
    void onEnter() override;
    void onCallback(int nId, void* pData) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;

    const Orn::List<PuzzleHeadline*>& getHeadlines() const { return m_lHeadlines; }
    const Orn::List<Point>& getStartPositions() const { return m_lStartPositions; }
    Rect getStartArea() const { return m_rStartArea; }
    bool isLockPartial() const { return m_bLockPartial; }
    bool isWaitStart() const { return m_bWaitStart; }
    // The parts flying to their start positions.
    const Orn::List<Orn::SmartPtr<Draggable>>& getFlying() const { return m_lFlying; }

protected:
    Orn::SmartPtr<Image> m_pCorrectImage;
    Orn::SmartPtr<Image> m_pIncorrectImage;
    int m_nHeadline;
    // Owned.
    Orn::List<PuzzleHeadline*> m_lHeadlines;
    Orn::List<Orn::SmartPtr<Draggable>> m_lFlying;
    // Relative to the offset.
    Rect m_rStartArea;
    int m_nPartCount;
    bool m_bLockPartial;
    bool m_bWaitStart;
    // Relative to the offset, in script order.
    Orn::List<Point> m_lStartPositions;
    Orn::SmartPtr<SoundSample> m_pSfxPickUp;
    Orn::SmartPtr<SoundSample> m_pSfxSnap;
    Orn::SmartPtr<SoundSample> m_pSfxWordComplete;
    Orn::SmartPtr<SoundSample> m_pSfxLevelComplete;
    // Where the first "Part" line stands ("" before one), for a script
    // without marker pictures.
    Orn::String m_sFirstPartLocation;

private:
    static const ReaderWord<PuzzleWordSort, PuzzleHeadlineContext> s_aWords[];

    void wordCorrect(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordIncorrect(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordHeadline(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordWord(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordPart(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordArticle(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordStartArea(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordStartPosition(PuzzleHeadlineContext* pContext, Orn::List<Orn::String>& lTokens);

    // The checks that need the whole script: a script error naming the line
    // (or the script) that falls short.
    void checkScript();
    // Whether the game's chrome holds a start picture whose click deals
    // the first headline.
    bool startPictureWaits();
    // The record of a part's sprite.
    static PuzzleHeadlinePart* partOf(Sprite* pSprite);
    // The part flies to its start in a second, out of the drag controller
    // until it lands.
    void flyToStart(PuzzleHeadlinePart* pPart);
    void changeLevel();
    void onFlightDone(Draggable* pDraggable);
    void onPickUp(Draggable* pDraggable);
};
