// The repeat-the-sequence puzzle: its script words, the rounds shown key by
// key, the player's clicks compared with them, the error flash and Restart.
#include "hoframework/puzzles/PuzzleSimon.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"

#include <algorithm>

namespace {

// A script that sets no key-down time shows each key for half a second.
const float DEFAULT_KEY_DOWN_TIME = 0.5f;
// The key-down time never falls below this, however many rounds.
const float MIN_KEY_DOWN_TIME = 0.1f;

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleSimon> PuzzleSimon::s_aWords[] = {
    { "key", 5, &PuzzleSimon::wordKey },
    { "keydowntime", 2, &PuzzleSimon::m_fKeyDownTime, 0.0f, SCRIPT_MAX_SECONDS },
    { "keydowntimedecrease", 2, &PuzzleSimon::m_fKeyDownTimeDecrease, -SCRIPT_MAX_SECONDS, SCRIPT_MAX_SECONDS },
    { "restartonerror", 2, &PuzzleSimon::m_bRestartOnError },
    { "song", 2, &PuzzleSimon::wordSong },
    { "sequence", 2, &PuzzleSimon::wordSequence },
    { "dontrestartonerror", 1, &PuzzleSimon::wordDontRestartOnError },
};

// Play starts by showing round 0, and an error sends the player back to round 0 unless the script
// turns RestartOnError off.
PuzzleSimon::PuzzleSimon(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nPhase(PHASE_SHOW),
      m_bRestartOnError(true),
      m_nRound(0),
      m_nStep(0),
      m_fKeyDownTime(DEFAULT_KEY_DOWN_TIME),
      m_fKeyDownTimeDecrease(0.0f)
{
    ORN_TRACE();
}

PuzzleSimon::~PuzzleSimon() {}

// --- Script words ---

bool PuzzleSimon::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Own words first: the table sets the two times within the given ranges and RestartOnError
    // straight into their fields; other lines go to the common puzzle words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleSimon::wordKey(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Keys are numbered from 0 in the order of their Key lines; Song and Sequence lines refer to
    // them by that number.
    Orn::SmartPtr<Key> pKey(new Key());
    // Every look and the tone are looked up now: a key first goes down or
    // lights up in the middle of play.
    pKey->sNormalImage = getPictureName(lTokens, -1, false);
    pKey->sDownImage = getPictureName(lTokens, -1, false);
    pKey->sHighlightImage = getPictureName(lTokens, -1, false);
    pKey->pSound = getSound(lTokens, -1, false);
    pKey->pSprite = new Sprite(pKey->sNormalImage.getBuffer(), m_offset, KEY_Z_ORDER);
    addSprite(pKey->pSprite);
    m_lKeys.append(pKey);
}

Orn::List<int> PuzzleSimon::readIndices(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::List<int> lIndices;
    // Every token after the word is read as one key index; the indices are checked only later, in
    // checkScript.
    for (int i = 1; i < lTokens.size(); ++i)
        lIndices.append(getInt(lTokens, i));
    return lIndices;
}

void PuzzleSimon::wordSong(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A Song line is one whole round.
    m_lRounds.append(readIndices(lTokens));
}

void PuzzleSimon::wordSequence(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::List<int> lIndices = readIndices(lTokens);
    Orn::List<int> lRound;
    // Each index lengthens the round by one and appends it again, so a Sequence line makes as many
    // rounds as it has indices.
    for (int nIndex : lIndices) {
        lRound.append(nIndex);
        m_lRounds.append(lRound);
    }
}

void PuzzleSimon::wordDontRestartOnError(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    GameApp::get()->runtimeWarning(0,
        "PuzzleSimon : please change 'DontRestartOnError' to 'RestartOnError False' in script");
    // The old word still works, with the same effect as RestartOnError False, and warns at run
    // time.
    m_bRestartOnError = false;
}

// --- Life cycle ---

void PuzzleSimon::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // The decrease is cleared before each read, so a script without KeyDownTimeDecrease keeps the
    // key-down time fixed.
    m_fKeyDownTimeDecrease = 0.0f;
    readPuzzleScript();
    // The check must follow the read, since it needs every Key, Song and Sequence line.
    checkScript();

    m_pRestartButton = new Button(getString("BUTTON_RESTART"), CB_RESTART);
    addControl(m_pRestartButton);
    m_pRestartButton->setPositionI(RESTART_X, RESTART_Y);
    m_pRestartButton->setZOrder(RESTART_Z_ORDER);
    // The button stays disabled until an error's flash has ended.
    m_pRestartButton->setEnabled(false);

    m_nRound = 0;
    m_nStep = 0;
    // One step timer paces both the keys shown and the error flash.
    m_pStepTimer = new Timer(m_fKeyDownTime, 0);
    setPhase(PHASE_SHOW);
}

void PuzzleSimon::checkScript()
{
    ORN_TRACE();
    // Found now rather than in the middle of the player's turn.
    if (m_lRounds.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Puzzle script %s has no 'Song' or 'Sequence' line: there is nothing to repeat",
                getScriptName().getBuffer())
                .getBuffer());
    for (const Orn::List<int>& lRound : m_lRounds) {
        for (int nIndex : lRound) {
            if (nIndex < 0 || nIndex >= m_lKeys.size())
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("Puzzle script %s plays key %d but has %d 'Key' lines (keys count from 0)",
                        getScriptName().getBuffer(), nIndex, m_lKeys.size())
                        .getBuffer());
        }
    }
}

void PuzzleSimon::onActivate()
{
    ORN_TRACE();
    GameApp::get()->stopMusic();
    PuzzleMode::onActivate();
}

void PuzzleSimon::setPhase(int nPhase)
{
    ORN_TRACE();
    switch (nPhase) {
    // Showing a round starts from its first key with a fresh pause and every key up, with Restart
    // disabled meanwhile.
    case PHASE_SHOW:
        m_nStep = 0;
        restartStepTimer();
        m_pRestartButton->setEnabled(false);
        releaseAllKeys();
        break;
    case PHASE_REPEAT:
        m_nStep = 0;
        break;
    // An error presses every key at once, each playing its sound unless already down, and holds
    // them for one key-down time; with RestartOnError the next show starts from round 0, otherwise
    // the same round is shown again.
    case PHASE_ERROR:
        for (Orn::SmartPtr<Key>& pKey : m_lKeys)
            pressKey(pKey.get());
        restartStepTimer();
        if (m_bRestartOnError)
            m_nRound = 0;
        break;
    case PHASE_WAIT_RESTART:
        m_pRestartButton->setEnabled(true);
        break;
    case PHASE_SOLVED:
        onCallback(CB_SOLVED, nullptr);
        break;
    default:
        break;
    }
    m_nPhase = nPhase;
}

void PuzzleSimon::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_RESTART:
        // Restart shows the current round again, which is round 0 after an error when
        // RestartOnError is set.
        setPhase(PHASE_SHOW);
        releaseAllKeys();
        break;
    case CB_SOLVED:
        // Once solved, Restart is disabled and hidden before the base handles the callback.
        if (m_pRestartButton) {
            m_pRestartButton->setEnabled(false);
            m_pRestartButton->setVisible(false);
        }
        PuzzleMode::onCallback(nId, pData);
        break;
    default:
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}

// --- Frames and input ---

void PuzzleSimon::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    switch (m_nPhase) {
    case PHASE_SHOW: {
        releasePreviousAfterHalfTime();
        // checkScript ensures at least one round and valid key indices, and m_nRound only grows
        // while rounds remain, so these lookups stay in range.
        const Orn::List<int>& lRound = m_lRounds[m_nRound];
        // Each time the timer runs out one more key of the round goes down and the timer restarts;
        // releasePreviousAfterHalfTime lifts it again halfway through the next pause.
        if (m_pStepTimer->advance(dt) && m_nStep < lRound.size()) {
            pressKey(m_lKeys[lRound[m_nStep]].get());
            ++m_nStep;
            restartStepTimer();
            break;
        }
        // Between shown keys the time runs twice as fast.
        if (m_pStepTimer->advance(dt) && m_nStep == lRound.size())
            setPhase(PHASE_REPEAT);
        break;
    }
    // The last key pressed is lifted halfway through the timer, and the key under the pointer
    // lights, also after the puzzle is solved.
    case PHASE_REPEAT:
    case PHASE_SOLVED:
        releasePreviousAfterHalfTime();
        m_pStepTimer->advance(dt);
        highlightUnderPointer();
        break;
    case PHASE_ERROR:
        // After the flash the keys stay down until Restart, whose setPhase(PHASE_SHOW) releases
        // them.
        if (m_pStepTimer->advance(dt))
            setPhase(PHASE_WAIT_RESTART);
        break;
    default:
        break;
    }
}

bool PuzzleSimon::onMouseDown(int, int x, int y)
{
    ORN_TRACE();
    // Clicks count only while the player repeats; in any other phase they are taken and ignored.
    if (m_nPhase != PHASE_REPEAT)
        return true;
    Point p(static_cast<float>(x), static_cast<float>(y));
    // Keys that overlap are all compared, in list order; once one of them
    // ends the player's turn (a wrong key, the round or the puzzle done)
    // the others have no step left to be compared with.
    for (int i = 0; i < m_lKeys.size() && m_nPhase == PHASE_REPEAT; ++i) {
        Key* pKey = m_lKeys[i].get();
        if (!pKey->pSprite->hitTestPixel(p, 0))
            continue;
        const Orn::List<int>& lRound = m_lRounds[m_nRound];
        int nExpected = lRound[m_nStep];
        // Any hit lifts the round's previous key at once, right or wrong, so a quick player need
        // not wait for the half-time release.
        if (m_nStep > 0)
            releaseKey(m_lKeys[lRound[m_nStep - 1]].get());
        // A wrong key ends the turn; the loop condition then stops the comparison at once.
        if (i != nExpected) {
            setPhase(PHASE_ERROR);
            continue;
        }
        pressKey(pKey);
        ++m_nStep;
        restartStepTimer();
        if (m_nStep == lRound.size()) {
            // Example: with three rounds the round index goes 0, 1, 2, and completing round 2
            // solves the puzzle.
            if (m_nRound < m_lRounds.size() - 1) {
                ++m_nRound;
                setPhase(PHASE_SHOW);
                // The decrease comes after setPhase, so the new round's first pause still uses the
                // old time; 0.5 less 0.15 per round gives 0.35, 0.2, then the floor 0.1.
                m_fKeyDownTime = std::max(m_fKeyDownTime - m_fKeyDownTimeDecrease, MIN_KEY_DOWN_TIME);
            } else {
                setPhase(PHASE_SOLVED);
            }
        }
    }
    return true;
}

void PuzzleSimon::releasePreviousAfterHalfTime()
{
    ORN_TRACE();
    // Once the timer is past its half, the key pressed at its start goes back up.
    if (m_pStepTimer->getProgress() > 0.5f && m_nStep > 0)
        releaseKey(m_lKeys[m_lRounds[m_nRound][m_nStep - 1]].get());
}

void PuzzleSimon::highlightUnderPointer()
{
    ORN_TRACE();
    Point mouse = GameApp::get()->getMousePosition();
    bool bHit = false;
    for (Orn::SmartPtr<Key>& pKey : m_lKeys) {
        // Only the first key in list order under the pointer lights; the others are unhighlighted,
        // which leaves pressed keys down.
        if (!bHit && pKey->pSprite->hitTestPixel(mouse, 0)) {
            bHit = true;
            highlightKey(pKey.get());
        } else {
            unhighlightKey(pKey.get());
        }
    }
}

void PuzzleSimon::restartStepTimer()
{
    ORN_TRACE();
    // The duration is the current key-down time, which may shrink from round to round.
    m_pStepTimer->setDuration(m_fKeyDownTime, true);
}

void PuzzleSimon::releaseAllKeys()
{
    ORN_TRACE();
    for (Orn::SmartPtr<Key>& pKey : m_lKeys)
        releaseKey(pKey.get());
}

// --- Keys ---

void PuzzleSimon::pressKey(Key* pKey)
{
    ORN_TRACE();
    // A key already down keeps its look and plays no second sound.
    if (pKey->nState == Key::STATE_DOWN)
        return;
    pKey->pSprite->setImageByName(pKey->sDownImage.getBuffer());
    pKey->nState = Key::STATE_DOWN;
    pKey->pSound->play();
}

void PuzzleSimon::releaseKey(Key* pKey)
{
    ORN_TRACE();
    if (pKey->nState == Key::STATE_UP)
        return;
    pKey->nState = Key::STATE_UP;
    pKey->pSprite->setImageByName(pKey->sNormalImage.getBuffer());
}

void PuzzleSimon::highlightKey(Key* pKey)
{
    ORN_TRACE();
    // Only keys that are up can light, so a pressed key never shows its highlight.
    if (pKey->nState != Key::STATE_UP)
        return;
    pKey->nState = Key::STATE_HIGHLIGHTED;
    pKey->pSprite->setImageByName(pKey->sHighlightImage.getBuffer());
}

void PuzzleSimon::unhighlightKey(Key* pKey)
{
    ORN_TRACE();
    // A lit key returns to its normal look; a key that is down stays down.
    if (pKey->nState == Key::STATE_HIGHLIGHTED)
        releaseKey(pKey);
}
