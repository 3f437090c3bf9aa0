// The reel lock stock puzzle: a row of reels, each turned one step per
// click with a short spin; the lock opens when every reel shows its
// solution.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// Each reel's pictures alternate rest pictures (even indices) and
// transition pictures (odd indices). A click on a reel moves it to the next
// index; a reel on a transition picture moves on to the next rest picture
// once the spin delay has passed. The pictures come from formats with two
// whole-number fields, the reel and the position, both counted from 1:
//
//   SlotImagesFormat lock_r%d_p%d      the rest pictures ("reverse": the
//                                      fields are position, reel)
//   TransitionImages lock_t%d_p%d      a transition after each position;
//                                      without it each rest picture stands
//                                      twice; "even": the slot pictures
//                                      themselves alternate rest and
//                                      transition, "odd" likewise with each
//                                      pair swapped
//   ReelNumber 3 / PositionNumber 4    the counts
//   Solution 2 4 1                     per reel (from 1: a rest position,
//                                      or with "even"/"odd" any picture)
//   SpinDelay, EndImage / EndAnimation, SfxSelect, SfxAnimStart,
//   Foreground (over everything, z-order 10071)
//
// When solved the end picture or animation plays (id 508 when it is over)
// and the lock posts CB_SOLVED to itself. Main thread only.
class PzLock : public PuzzleMode {
public:
    // Posted by the lock to itself when the opening has finished.
    enum { CB_OPENED = 508 };
    // The reel sprites' z-order; the end picture's is one above.
    enum { Z_REELS = 12, Z_END_IMAGE = 13, Z_FOREGROUND = 10071 };

    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PzLock(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PzLock() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script, builds each reel's picture list and shows every
    // reel away from its solution. A script whose solution does not fit its
    // reels fails naming the script.
    void onEnter() override;
    // 508 posts CB_SOLVED; the rest is PuzzleMode's.
    void onCallback(int nId, void* pData) override;
    // Spins, then opens the lock once it is solved.
    void onUpdate(float dt) override;
    // A left release on a reel turns it (while the lock is not solved).
    bool onMouseUp(int nButton, int x, int y) override;

    // Every reel at its solution (true without reels).
    bool isSolved() const;

    int getReelCount() const { return m_lReelSprites.size(); }
    int getImagesPerReel() const { return m_nImagesPerReel; }
    int getPosition(int nReel) const { return m_lPositions[nReel]; }
    const Orn::List<int>& getSolution() const { return m_lSolution; }
    const Orn::List<Orn::String>& getReelImages(int nReel) const { return m_llReelImages[nReel]; }
    Orn::SmartPtr<Sprite> getReelSprite(int nReel) const { return m_lReelSprites[nReel]; }
    // 1 once the solution was reached and the opening started.
    int getOpenState() const { return m_nOpenState; }

private:
    static const ReaderWord<PzLock> s_aWords[];

    void wordForeground(Orn::List<Orn::String>& lTokens);
    void wordSlotImagesFormat(Orn::List<Orn::String>& lTokens);
    void wordTransitionImages(Orn::List<Orn::String>& lTokens);
    void wordSolution(Orn::List<Orn::String>& lTokens);
    void wordEndImage(Orn::List<Orn::String>& lTokens);

    // The format of t1, checked to make exactly two whole-number fields.
    Orn::String readReelFormat(Orn::List<Orn::String>& lTokens, const char* pszWord);
    // The picture name of a reel and a position (both from 1).
    static Orn::String reelImageName(const Orn::String& sFormat, bool bReversed, int nReel, int nPosition);
    // True when the transition pictures are "odd" or "even".
    bool hasTransitionWord() const;
    // Every reel's picture list, each picture looked up now (a turn or the
    // random start would show it in the middle of play): one that cannot
    // be loaded fails naming the format line it comes from.
    void buildReelImages();
    // Each reel to a random rest picture other than its solution.
    void drawStartPositions();
    void showPosition(int nReel, int nPosition);
    void open();

    int m_nOpenState;
    Orn::String m_sSlotFormat;
    bool m_bSlotReversed;
    // A format, "odd", "even" or empty.
    Orn::String m_sTransitionImages;
    bool m_bTransitionReversed;
    // Where the two format lines stand, for the pictures they name.
    Orn::String m_sSlotLocation;
    Orn::String m_sTransitionLocation;
    int m_nReelCount;
    int m_nPositionCount;
    // Seconds a transition picture stays.
    float m_fSpinDelay;
    // An animation when a resource has the name, else a picture.
    Orn::String m_sEndImage;
    // Per reel, its picture names in order.
    Orn::List<Orn::List<Orn::String>> m_llReelImages;
    // Per reel, the index of the picture that solves it.
    Orn::List<int> m_lSolution;
    // Where the "Solution" line stands, for the errors of a solution that
    // does not fit.
    Orn::String m_sSolutionLocation;
    int m_nImagesPerReel;
    Orn::List<Orn::SmartPtr<Sprite>> m_lReelSprites;
    Orn::List<int> m_lPositions;
    // Seconds since each reel was last turned.
    Orn::List<float> m_lSpinTimes;
    Orn::Random m_random;
    Orn::SmartPtr<SoundSample> m_pSelectSound;
    Orn::SmartPtr<SoundSample> m_pOpenSound;
};
