// Whack-a-mole: targets pop up in nine places, stay up a second and drop;
// a press on a rising or standing target throws a ball at it and its
// points count toward the goal; targets come faster and faster. With its
// target kinds and the targets shown.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// A kind of target: its name (lower case, part of its pictures' names), the
// points a hit brings (negative ones take away) and its share of the draws
// out of 100.
class Mole : public Orn::RefCountedObject {
public:
    Mole(const Orn::String& sName, float fPoints, float fWeight)
        : m_sName(sName),
          m_fPoints(fPoints),
          m_fWeight(fWeight)
    {
    }

    Orn::String m_sName;
    float m_fPoints;
    float m_fWeight;
};

// A target shown in one of the nine places.
class MoleOut : public Orn::RefCountedObject {
public:
    enum { RISING = 0, UP = 1, DROPPING = 2, HIT = 3 };

    explicit MoleOut(Orn::SmartPtr<Mole> pKind) : m_pKind(pKind), m_nPosition(-1), m_nState(RISING) {}

    // Empty when the draw chose no kind.
    Orn::SmartPtr<Mole> m_pKind;
    int m_nPosition;
    Orn::SmartPtr<Sprite> m_pSprite;
    // Runs while the target is up.
    Orn::SmartPtr<Timer> m_pUpTimer;
    int m_nState;
};

// Script words (any letter case): "GoalScore points", "Mole name points
// weight" (points -99 to 99, weight 0 to 100), "ScoreAssetsFormat pattern"
// (the score pictures' names, with two whole-number conversions: the place
// 1 sign, 2 tens, 3 units, then the value: -1 or 0 for the sign, a digit),
// "SfxMole", "SfxBall", "SfxHit", "SfxCorrect", "SfxWrong" (sounds of a
// target popping up, the throw, the hit, and each step of the shown score
// up or down), and the common puzzle words. Places 0 to 8 lie in three rows
// of three; everything stands at the offset: the targets
// "c11_s02_ball_position<p+1>_<kind>_up" (and "_hit"), 135 pixels below
// while down, the row overlays "c11_s02_ball_overlay1" to "3" (z-orders 11,
// 13, 15, shared by the targets of their row), the points
// "c11_s02_ball_<points>_points", the ball "c11_s02_ball.anim" (sequence
// "throw") where the press was. A kind's pictures and points picture, and
// every score picture, are looked up as the line naming them is read. Any
// mouse button throws. Main thread only.
class PuzzleWhackAMole : public PuzzleMode {
public:
    enum { SLOT_COUNT = 9 };
    // Callback ids of the targets' effects (their data is the target).
    enum { CB_RISEN = 508, CB_DROPPED = 509 };
    // Pixels a target rises, and its speed in pixels per second.
    static constexpr float RISE = 135.0f;
    static constexpr float SPEED = 200.0f;
    // The shown score moves by this much per step, a step every
    // STEP_SECONDS.
    static constexpr float SCORE_STEP = 0.5f;
    static constexpr float STEP_SECONDS = 0.25f;
    // Seconds a target stays up.
    static constexpr float UP_SECONDS = 1.0f;

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleWhackAMole(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleWhackAMole() override;

    // A throw brought the score to the goal: no more throws.
    virtual bool isGoalReached() const;
    virtual float getScore() const;
    virtual float getGoalScore() const;
    // A new target of a kind drawn by the kinds' weights; its kind is empty
    // when the weights add up to less than the draw.
    virtual Orn::SmartPtr<MoleOut> createTarget();

    // Reads the script, then puts out the row overlays and the score. A
    // script without a score format, without a kind of a weight above 0
    // (no target could ever come up), or whose goal no hits of the kinds
    // that can come up bring the shown score to, fails.
    void onEnter() override;
    // The shown score's steps, the targets' up time and the spawning.
    void onUpdate(float dt) override;
    // A throw at the rising or standing target under the press; always
    // consumed.
    bool onMouseDown(int nButton, int x, int y) override;
    // 508 and 509; the rest is the base's.
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    float getShownScore() const { return m_fShownScore; }
    bool isSolved() const { return m_bSolved; }
    int getSpawned() const { return m_nSpawned; }
    const Orn::List<Orn::SmartPtr<MoleOut>>& getSlots() const { return m_lSlots; }
    const Orn::List<Orn::SmartPtr<Mole>>& getKinds() const { return m_lKinds; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getScoreSprites() const { return m_lScoreSprites; }
    // The draws' generator (seeded by the clock; a test seeds it).
    Orn::Random& getRandom() { return m_random; }

private:
    static const ReaderWord<PuzzleWhackAMole> s_aWords[];

    void wordMole(Orn::List<Orn::String>& lTokens);
    void wordScoreAssetsFormat(Orn::List<Orn::String>& lTokens);

    void setScore(float fScore);
    void stepShownScore();
    void showScore();
    void spawn();
    // The target drops from where it stands and frees its place at the
    // bottom.
    void drop(MoleOut* pTarget);
    Orn::String scorePicture(int nPlace, int nValue) const;

    // Empty references are free places.
    Orn::List<Orn::SmartPtr<MoleOut>> m_lSlots;
    Orn::List<Orn::SmartPtr<Mole>> m_lKinds;
    int m_nSpawned;
    float m_fGoalScore;
    float m_fScore;
    bool m_bGoalReached;
    bool m_bSolved;
    Orn::Random m_random;
    Orn::SmartPtr<Timer> m_pSpawnTimer;
    Orn::String m_sScoreFormat;
    Orn::List<Orn::SmartPtr<Sprite>> m_lScoreSprites;
    float m_fShownScore;
    // Runs while the shown score differs from the score.
    Orn::SmartPtr<Timer> m_pScoreTimer;
    Orn::SmartPtr<SoundSample> m_pSfxMole;
    Orn::SmartPtr<SoundSample> m_pSfxBall;
    Orn::SmartPtr<SoundSample> m_pSfxHit;
    Orn::SmartPtr<SoundSample> m_pSfxCorrect;
    Orn::SmartPtr<SoundSample> m_pSfxWrong;
};
