// Whack-a-mole: the script words, the row overlays and score pictures, the
// targets' rise, stay and drop, the draw of their kinds, the throws, and the
// shown score stepping to the score until it reaches the goal.
#include "corvane2/puzzles/PuzzleWhackAMole.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCWhenDone.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

enum { BALL_Z = 16, SCORE_Z = 17, POINTS_Z = 17 };
// The score pictures' places.
enum { PLACE_SIGN = 1, PLACE_TENS = 2, PLACE_UNITS = 3 };

// The z-order of a row: its overlay and its targets share it.
int rowZ(int nRow) { return 11 + 2 * nRow; }

// The picture of a target of a kind in a place (0 to 8), "up" or "hit".
Orn::String targetPicture(int nPosition, const Orn::String& sKind, const char* pszLook)
{
    return Orn::String::format("c11_s02_ball_position%d_%s_%s", nPosition + 1, sKind.getBuffer(), pszLook);
}

// The picture of the points a hit brings, by their whole part.
Orn::String pointsPicture(float fPoints)
{
    return Orn::String::format("c11_s02_ball_%d_points", static_cast<int>(fPoints));
}

// The format holds exactly nCount conversions, each of a whole number
// ("%d", "%i", "%u", "%x", "%X", "%o", with the flags "-+ #0", a width and
// a precision of at most two digits), besides "%%".
bool hasIntConversions(const char* pszFormat, int nCount)
{
    int nFound = 0;
    for (const char* p = pszFormat; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        for (int i = 0; i < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++i)
            ++p;
        if (*p == '.') {
            ++p;
            for (int i = 0; i < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++i)
                ++p;
        }
        if (!*p || !std::strchr("diuxXo", *p))
            return false;
        ++nFound;
    }
    return nFound == nCount;
}

// A queue of a move from where the sprite stands to the point at the
// targets' speed, then the callback.
SCQueue* moveThenCall(Sprite* pSprite, const Point& to, ICallbackTarget* pTarget, int nId, void* pData)
{
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCLinearPath(pSprite->getPosition(), to, PuzzleWhackAMole::SPEED, SCLinearPath::BySpeed));
    pQueue->add(new SCCallback(pTarget, nId, pData));
    return pQueue;
}

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleWhackAMole> PuzzleWhackAMole::s_aWords[] = {
    { "goalscore", 2, &PuzzleWhackAMole::m_fGoalScore, -99.0f, 99.0f },
    { "mole", 4, &PuzzleWhackAMole::wordMole },
    { "scoreassetsformat", 2, &PuzzleWhackAMole::wordScoreAssetsFormat },
    { "sfxmole", 2, &PuzzleWhackAMole::m_pSfxMole },
    { "sfxball", 2, &PuzzleWhackAMole::m_pSfxBall },
    { "sfxhit", 2, &PuzzleWhackAMole::m_pSfxHit },
    { "sfxcorrect", 2, &PuzzleWhackAMole::m_pSfxCorrect },
    { "sfxwrong", 2, &PuzzleWhackAMole::m_pSfxWrong },
};

PuzzleWhackAMole::PuzzleWhackAMole(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nSpawned(0),
      m_fGoalScore(0.0f),
      m_fScore(0.0f),
      m_bGoalReached(false),
      m_bSolved(false),
      m_pSpawnTimer(new Timer(0.0f, 0)),
      m_fShownScore(0.0f),
      m_pSfxMole(SoundSample::s_pEmptySample),
      m_pSfxBall(SoundSample::s_pEmptySample),
      m_pSfxHit(SoundSample::s_pEmptySample),
      m_pSfxCorrect(SoundSample::s_pEmptySample),
      m_pSfxWrong(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleWhackAMole::~PuzzleWhackAMole() {}

bool PuzzleWhackAMole::isGoalReached() const { return m_bGoalReached; }

float PuzzleWhackAMole::getScore() const { return m_fScore; }

float PuzzleWhackAMole::getGoalScore() const { return m_fGoalScore; }

// --- Script ---

bool PuzzleWhackAMole::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleWhackAMole::wordMole(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, 1, true);
    // The points name a picture by their whole part; the weights are shares
    // of 100.
    const float fPoints = getFloatInRange(lTokens, 2, -99.0f, 99.0f);
    const float fWeight = getFloatInRange(lTokens, 3, 0.0f, 100.0f);
    // Looked up now, not when a target of the kind first comes up or is hit.
    for (int nPosition = 0; nPosition < SLOT_COUNT; ++nPosition) {
        requireScriptPicture(targetPicture(nPosition, sName, "up"), getLocation());
        requireScriptPicture(targetPicture(nPosition, sName, "hit"), getLocation());
    }
    requireScriptPicture(pointsPicture(fPoints), getLocation());
    m_lKinds.append(Orn::SmartPtr<Mole>(new Mole(sName, fPoints, fWeight)));
}

void PuzzleWhackAMole::wordScoreAssetsFormat(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sFormat = getString(lTokens, 1, true);
    // The pattern is filled with two numbers, the place and the value.
    if (!hasIntConversions(sFormat.getBuffer(), 2))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("ScoreAssetsFormat '%s' must hold two whole-number conversions (%%d) in %s",
                sFormat.getBuffer(), getLocation().getBuffer())
                .getBuffer());
    m_sScoreFormat = sFormat;
    // Every picture the score can show is looked up now, not when the score
    // first shows it.
    for (int nPlace = PLACE_SIGN; nPlace <= PLACE_UNITS; ++nPlace) {
        for (int nValue = nPlace == PLACE_SIGN ? -1 : 0; nValue <= (nPlace == PLACE_SIGN ? 0 : 9); ++nValue)
            requireScriptPicture(scorePicture(nPlace, nValue), getLocation());
    }
}

Orn::String PuzzleWhackAMole::scorePicture(int nPlace, int nValue) const
{
    return Orn::String::format(m_sScoreFormat.getBuffer(), nPlace, nValue);
}

// --- Life cycle ---

void PuzzleWhackAMole::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    readPuzzleScript();
    if (m_sScoreFormat.isEmpty())
        failMissingLine("ScoreAssetsFormat", "the score has no pictures to show");
    // Without a kind that can be drawn the spawner would try for ever. And
    // only the shown score solves: it steps from 0 toward the score, at
    // most SCORE_STEP a step, and each step tests the goal. A kind that can
    // be drawn (a weight above 0, with room left below 100 by the weights
    // before it) reaches any goal with points above 0, as its hits add up
    // without end; with points below 0 its first hit shows the higher of
    // its points and -SCORE_STEP, and every later step shows less, so it
    // reaches a goal at most that. A hit of 0 points never moves the shown
    // score.
    bool bCanRise = false;
    bool bCanReach = false;
    float fWeightsBefore = 0.0f;
    for (const Orn::SmartPtr<Mole>& pKind : m_lKinds) {
        if (pKind->m_fWeight > 0.0f && fWeightsBefore < 100.0f) {
            const float fPoints = pKind->m_fPoints;
            bCanRise = true;
            bCanReach =
                bCanReach || fPoints > 0.0f || (fPoints < 0.0f && m_fGoalScore <= std::max(fPoints, -SCORE_STEP));
        }
        fWeightsBefore += pKind->m_fWeight;
    }
    if (!bCanRise)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("No 'Mole' line with a weight above 0 by the end of the script in %s: no target "
                                "could ever come up",
                getEndLocation().getBuffer())
                .getBuffer());
    if (!bCanReach)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("No 'Mole' kind that can come up brings the shown score from 0 to the goal %g by "
                                "the end of the script in %s: no throws could ever solve it",
                static_cast<double>(m_fGoalScore), getEndLocation().getBuffer())
                .getBuffer());
    for (int nRow = 0; nRow < 3; ++nRow)
        addSprite(Orn::SmartPtr<Sprite>(
            new Sprite(Orn::String::format("c11_s02_ball_overlay%d", nRow + 1).getBuffer(), m_offset, rowZ(nRow))));
    m_lSlots.clear();
    for (int i = 0; i < SLOT_COUNT; ++i)
        m_lSlots.append(Orn::SmartPtr<MoleOut>());
    m_lScoreSprites.clear();
    for (int nPlace = PLACE_SIGN; nPlace <= PLACE_UNITS; ++nPlace)
        m_lScoreSprites.append(
            addSprite(Orn::SmartPtr<Sprite>(new Sprite(scorePicture(nPlace, 0).getBuffer(), m_offset, SCORE_Z))));
}

// --- Frames ---

void PuzzleWhackAMole::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    if (isFinished())
        return;
    if (m_pScoreTimer && m_pScoreTimer->advance(dt))
        stepShownScore();
    if (m_bSolved)
        return;
    for (const Orn::SmartPtr<MoleOut>& pTarget : m_lSlots) {
        if (!pTarget || pTarget->m_nState != MoleOut::UP || !pTarget->m_pUpTimer->advance(dt))
            continue;
        pTarget->m_nState = MoleOut::DROPPING;
        drop(pTarget.get());
    }
    if (m_pSpawnTimer->advance(dt))
        spawn();
}

void PuzzleWhackAMole::stepShownScore()
{
    ORN_TRACE();
    // Half a point a step toward the score, the last step only what is left
    // (a score between two halves would otherwise be stepped over and back
    // for ever).
    const float fLeft = m_fScore - m_fShownScore;
    (fLeft < 0.0f ? m_pSfxWrong : m_pSfxCorrect)->play();
    if (std::fabs(fLeft) <= SCORE_STEP)
        m_fShownScore = m_fScore;
    else
        m_fShownScore += fLeft < 0.0f ? -SCORE_STEP : SCORE_STEP;
    if (m_fGoalScore <= m_fShownScore && !m_bSolved) {
        GameApp::get()->stopAllSamples();
        onCallback(CB_SOLVED, nullptr);
        m_bSolved = true;
    }
    showScore();
    if (m_fShownScore != m_fScore)
        m_pScoreTimer->restart();
    else
        m_pScoreTimer.release();
}

void PuzzleWhackAMole::showScore()
{
    ORN_TRACE();
    m_lScoreSprites[0]->setImageByName(scorePicture(PLACE_SIGN, m_fShownScore < 0.0f ? -1 : 0).getBuffer());
    // Two digits of the whole part: 123 shows 23, 7.5 shows 07.
    const int nValue = static_cast<int>(std::fabs(m_fShownScore)) % 100;
    m_lScoreSprites[1]->setImageByName(scorePicture(PLACE_TENS, nValue / 10).getBuffer());
    m_lScoreSprites[2]->setImageByName(scorePicture(PLACE_UNITS, nValue % 10).getBuffer());
}

void PuzzleWhackAMole::spawn()
{
    ORN_TRACE();
    Orn::List<int> lFree;
    for (int i = 0; i < m_lSlots.size(); ++i) {
        if (!m_lSlots[i])
            lFree.append(i);
    }
    // No place or no kind: the timer stays expired and the next frame tries
    // again.
    if (lFree.isEmpty())
        return;
    const int nPosition = Orn::pickRandom(lFree);
    Orn::SmartPtr<MoleOut> pTarget = createTarget();
    if (!pTarget->m_pKind)
        return;
    Orn::String sImage = targetPicture(nPosition, pTarget->m_pKind->m_sName, "up");
    // It starts below its place and rises.
    const Point below = m_offset + Point(0.0f, RISE);
    pTarget->m_pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), below, rowZ(nPosition / 3))));
    pTarget->m_pSprite->addController(moveThenCall(pTarget->m_pSprite.get(), m_offset, this, CB_RISEN, pTarget.get()));
    pTarget->m_nState = MoleOut::RISING;
    pTarget->m_nPosition = nPosition;
    m_lSlots[nPosition] = pTarget;
    ++m_nSpawned;
    // Faster and faster, down to one every 0.75 s.
    float fNext = 3.0f / std::sqrt(static_cast<float>(m_nSpawned));
    m_pSpawnTimer->setDuration(fNext < 0.75f ? 0.75f : fNext, true);
    m_pSfxMole->play();
}

Orn::SmartPtr<MoleOut> PuzzleWhackAMole::createTarget()
{
    ORN_TRACE();
    const float fDraw = static_cast<float>(m_random.rangeFloat(0.0, 100.0));
    float fSum = 0.0f;
    for (const Orn::SmartPtr<Mole>& pKind : m_lKinds) {
        fSum += pKind->m_fWeight;
        if (fSum >= fDraw)
            return Orn::SmartPtr<MoleOut>(new MoleOut(pKind));
    }
    return Orn::SmartPtr<MoleOut>(new MoleOut(Orn::SmartPtr<Mole>()));
}

void PuzzleWhackAMole::drop(MoleOut* pTarget)
{
    ORN_TRACE();
    pTarget->m_pSprite->addController(
        moveThenCall(pTarget->m_pSprite.get(), m_offset + Point(0.0f, RISE), this, CB_DROPPED, pTarget));
}

void PuzzleWhackAMole::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_RISEN: {
        MoleOut* pTarget = static_cast<MoleOut*>(pData);
        pTarget->m_nState = MoleOut::UP;
        pTarget->m_pUpTimer = new Timer(UP_SECONDS, 0);
        break;
    }
    case CB_DROPPED:
        for (int i = 0; i < m_lSlots.size(); ++i) {
            if (m_lSlots[i].get() == pData) {
                // Down behind its row's overlay the target is no longer
                // seen; its sprite goes with it, so the screen does not
                // gather one for every target shown.
                removeSprite(m_lSlots[i]->m_pSprite);
                m_lSlots[i] = Orn::SmartPtr<MoleOut>();
                break;
            }
        }
        break;
    default:
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}

// --- Throws ---

void PuzzleWhackAMole::setScore(float fScore)
{
    ORN_TRACE();
    if (fScore == m_fScore)
        return;
    m_fScore = fScore;
    m_pScoreTimer = new Timer(STEP_SECONDS, 0);
}

bool PuzzleWhackAMole::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseDown(nButton, x, y) || m_bGoalReached || isFinished())
        return true;
    const Point p(static_cast<float>(x), static_cast<float>(y));
    Orn::SmartPtr<MoleOut> pTarget;
    // The higher place wins where two targets overlap.
    for (int i = m_lSlots.size() - 1; i >= 0 && !pTarget; --i) {
        const Orn::SmartPtr<MoleOut>& pSlot = m_lSlots[i];
        if (pSlot && (pSlot->m_nState == MoleOut::RISING || pSlot->m_nState == MoleOut::UP)
            && pSlot->m_pSprite->hitTestDataRect(p))
            pTarget = pSlot;
    }
    if (!pTarget)
        return true;
    m_pSfxBall->play();
    m_pSfxHit->play();
    setScore(m_fScore + pTarget->m_pKind->m_fPoints);
    if (m_fGoalScore <= m_fScore)
        m_bGoalReached = true;
    Sprite* pSprite = pTarget->m_pSprite.get();
    // A rising target stops where it is: its rise never reports.
    if (pTarget->m_nState == MoleOut::RISING)
        pSprite->removeAllControllers();
    pTarget->m_nState = MoleOut::HIT;
    pSprite->setImageByName(targetPicture(pTarget->m_nPosition, pTarget->m_pKind->m_sName, "hit").getBuffer());
    drop(pTarget.get());

    Orn::SmartPtr<AnimSprite> pBall(new AnimSprite(GameApp::get()->getAnimation("c11_s02_ball.anim"), p, BALL_Z));
    addSprite(pBall);
    pBall->play("throw", 0.0f, -1);
    pBall->addController(new SCPlayAnimation(true, false));

    // The points fly up and fade (from twice opaque, so they stay full for
    // half the time) and then leave.
    const Point centre = pSprite->getPhysicalBounds().getCenter();
    Orn::SmartPtr<Sprite> pPoints = addSprite(
        Orn::SmartPtr<Sprite>(new Sprite(pointsPicture(pTarget->m_pKind->m_fPoints).getBuffer(), centre, POINTS_Z)));
    pPoints->addController(new SCLinearPath(centre, centre - Point(0.0f, 100.0f), 1.0f, SCLinearPath::ByDuration));
    pPoints->addController(new SCLinearFade(2.0f, 0.0f, 1.0f, true));
    pPoints->addController(new SCWhenDone(new SCRemove()));
    return true;
}
