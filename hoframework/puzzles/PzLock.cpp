// The reel lock: its script words, the reels' picture lists, turning and
// spinning the reels, and the opening once every reel shows its solution.
#include "hoframework/puzzles/PzLock.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"

namespace {

// Far more reels and positions than a screen can show; the picture lists
// stay small and their arithmetic far from overflowing.
enum { MAX_REELS = 64, MAX_POSITIONS = 1000 };

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PzLock> PzLock::s_aWords[] = {
    { "foreground", 2, &PzLock::wordForeground },
    { "slotimagesformat", 2, &PzLock::wordSlotImagesFormat },
    { "transitionimages", 2, &PzLock::wordTransitionImages },
    { "reelnumber", 2, &PzLock::m_nReelCount, 1, MAX_REELS },
    { "positionnumber", 2, &PzLock::m_nPositionCount, 1, MAX_POSITIONS },
    { "spindelay", 2, &PzLock::m_fSpinDelay, 0.0f, SCRIPT_MAX_SECONDS },
    { "endanimation", 2, &PzLock::wordEndImage },
    { "endimage", 2, &PzLock::wordEndImage },
    { "solution", 2, &PzLock::wordSolution },
    { "sfxselect", 2, &PzLock::m_pSelectSound },
    { "sfxanimstart", 2, &PzLock::m_pOpenSound },
};

// Reels and positions stay at zero until the script sets them, and the spin delay defaults to one
// second. Both sounds start as the empty sample, so play() always has a sample to call on, even
// without SfxSelect or SfxAnimStart lines.
PzLock::PzLock(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nOpenState(0),
      m_bSlotReversed(false),
      m_bTransitionReversed(false),
      m_nReelCount(0),
      m_nPositionCount(0),
      m_fSpinDelay(1.0f),
      m_nImagesPerReel(0),
      m_pSelectSound(SoundSample::s_pEmptySample),
      m_pOpenSound(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PzLock::~PzLock() {}

// --- Script words ---

bool PzLock::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The lock's own words are tried first. A line they do not take goes to the common puzzle
    // words, and the call reports whether either one took it.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PzLock::wordForeground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, false);
    addSprite(new Sprite(getImage(sName.getBuffer()), m_offset, Z_FOREGROUND));
}

Orn::String PzLock::readReelFormat(Orn::List<Orn::String>& lTokens, const char* pszWord)
{
    ORN_TRACE();
    Orn::String sFormat = getString(lTokens, -1, false);
    // The format is handed the reel and the position; anything but two
    // whole-number fields would read arguments that are not there.
    if (Orn::countIntegerConversions(sFormat.getBuffer()) != 2)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s '%s' must hold two whole-number fields (%%d), the reel and the position, in %s",
                pszWord, sFormat.getBuffer(), getLocation().getBuffer())
                .getBuffer());
    return sFormat;
}

void PzLock::wordSlotImagesFormat(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The location is kept so that buildReelImages, which runs later on entry, can name this line
    // when a picture is missing.
    m_sSlotFormat = readReelFormat(lTokens, "SlotImagesFormat");
    m_sSlotLocation = getLocation();
    m_bSlotReversed = lTokens.size() > 2 && getString(lTokens, -1, true) == "reverse";
}

void PzLock::wordTransitionImages(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sWord = lTokens[1].toLower();
    if (sWord == "odd" || sWord == "even") {
        m_sTransitionImages = sWord;
        // The "reverse" test below reads the next token, as it does after readReelFormat's read.
        // Setting the index to 2 makes it look just past the odd or even word.
        m_nTokenIndex = 2;
    } else {
        m_sTransitionImages = readReelFormat(lTokens, "TransitionImages");
    }
    m_sTransitionLocation = getLocation();
    m_bTransitionReversed = lTokens.size() > 2 && getString(lTokens, -1, true) == "reverse";
}

void PzLock::wordSolution(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Clearing means a later Solution line replaces an earlier one instead of adding to it.
    m_lSolution.clear();
    m_sSolutionLocation = getLocation();
    for (int i = 1; i < lTokens.size(); ++i) {
        int nPosition = getIntInRange(lTokens, i, 1, MAX_POSITIONS);
        // Positions are stored as picture-list indices. Without odd or even, each position owns
        // two pictures, so "Solution 3 1" stores 4 and 0. With odd or even it owns one, so the
        // same line stores 2 and 0.
        m_lSolution.append(hasTransitionWord() ? nPosition - 1 : 2 * nPosition - 2);
    }
}

void PzLock::wordEndImage(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Looked up now as the opening looks it up: a resource of the name is
    // an animation, anything else a picture.
    m_sEndImage = getString(lTokens, -1, false);
    if (!GameApp::get()->hasResource(m_sEndImage.getBuffer()))
        requireScriptPicture(m_sEndImage, getLocation());
}

bool PzLock::hasTransitionWord() const { return m_sTransitionImages == "odd" || m_sTransitionImages == "even"; }

// --- Building the reels ---

Orn::String PzLock::reelImageName(const Orn::String& sFormat, bool bReversed, int nReel, int nPosition)
{
    ORN_TRACE();
    // Checked to hold exactly two whole-number fields when it was read.
    return bReversed ? Orn::String::format(sFormat.getBuffer(), nPosition, nReel)
                     : Orn::String::format(sFormat.getBuffer(), nReel, nPosition);
}

void PzLock::buildReelImages()
{
    ORN_TRACE();
    // Every reel gets the same number of pictures, so reel 0's count serves for all. For 3
    // positions the list is s1 s1 s2 s2 s3 s3 without transitions, and s1 t1 s2 t2 s3 t3 with a
    // transition format. With "even" it is s1 s2 s3, and with "odd" the pairs swap to s2 s1 s3.
    for (int r = 0; r < m_nReelCount; ++r) {
        Orn::List<Orn::String> lImages;
        for (int i = 1; i <= m_nPositionCount; ++i) {
            Orn::String sSlot = reelImageName(m_sSlotFormat, m_bSlotReversed, r + 1, i);
            requireScriptPicture(sSlot, m_sSlotLocation);
            lImages.append(sSlot);
            if (m_sTransitionImages.isEmpty()) {
                lImages.append(sSlot);
            } else if (!hasTransitionWord()) {
                Orn::String sTransition = reelImageName(m_sTransitionImages, m_bTransitionReversed, r + 1, i);
                requireScriptPicture(sTransition, m_sTransitionLocation);
                lImages.append(sTransition);
            }
        }
        if (m_sTransitionImages == "odd") {
            for (int i = 0; i + 1 < lImages.size(); i += 2) {
                Orn::String sFirst = lImages[i];
                lImages[i] = lImages[i + 1];
                lImages[i + 1] = sFirst;
            }
        }
        m_llReelImages.append(lImages);
    }
}

void PzLock::drawStartPositions()
{
    ORN_TRACE();
    // Rest positions are the even indices. Drawing 2 × range(0, n−1) picks one of them: 8 pictures
    // give 0, 2, 4 or 6, and a draw equal to the solution is redrawn.
    int nRestPositions = m_nImagesPerReel / 2;
    for (int r = 0; r < m_nReelCount; ++r) {
        int nPosition = 0;
        // A reel with a single rest picture, which is its solution, cannot
        // start away from it: it starts solved rather than drawing for ever.
        bool bCanLeaveSolution = nRestPositions > 1 || (nRestPositions == 1 && m_lSolution[r] != 0);
        if (bCanLeaveSolution) {
            do {
                nPosition = 2 * m_random.range(0, nRestPositions - 1);
            } while (nPosition == m_lSolution[r]);
        }
        // A lock with no pictures (0 rest positions) leaves every reel at index 0 without drawing.
        m_lPositions[r] = nPosition;
        showPosition(r, nPosition);
    }
}

void PzLock::onEnter()
{
    ORN_TRACE();
    // The order here matters. Solution defaults and checks come first, then the picture lists and
    // sizes, then sprites and the position and spin-time lists. Only after that does
    // drawStartPositions write into those lists.
    PuzzleMode::onEnter();
    GameApp::get()->showCursor(true);
    readPuzzleScript();
    if (m_lSolution.isEmpty()) {
        // Without a Solution line, each reel's solution is its first picture.
        for (int r = 0; r < m_nReelCount; ++r)
            m_lSolution.append(0);
    }
    // Only a Solution line can give another count than the reels'.
    if (m_lSolution.size() != m_nReelCount)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Solution gives %d position%s for %d reel%s in %s", m_lSolution.size(),
                m_lSolution.size() == 1 ? "" : "s", m_nReelCount, m_nReelCount == 1 ? "" : "s",
                m_sSolutionLocation.getBuffer())
                .getBuffer());
    if (m_nReelCount > 0 && (m_sSlotFormat.isEmpty() || m_nPositionCount == 0))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("No SlotImagesFormat and PositionNumber for the reels by the end of the script in %s",
                getEndLocation().getBuffer())
                .getBuffer());
    buildReelImages();
    m_nImagesPerReel = m_llReelImages.isEmpty() ? 0 : m_llReelImages[0].size();
    // A solution no reel can show leaves the lock shut for ever.
    for (int r = 0; r < m_nReelCount; ++r) {
        // This compares the stored index with the picture count. The message, though, reports the
        // reel's PositionNumber.
        if (m_lSolution[r] >= m_nImagesPerReel)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Solution of reel %d is beyond its %d positions in %s", r + 1, m_nPositionCount,
                    m_sSolutionLocation.getBuffer())
                    .getBuffer());
    }
    for (int r = 0; r < m_nReelCount; ++r) {
        // Each reel starts on its first picture. drawStartPositions changes it right after.
        Orn::SmartPtr<Sprite> pSprite(new Sprite(getImage(m_llReelImages[r][0].getBuffer()), m_offset, Z_REELS));
        addSprite(pSprite);
        m_lReelSprites.append(pSprite);
        m_lPositions.append(0);
        m_lSpinTimes.append(0.0f);
    }
    drawStartPositions();
}

// --- Play ---

bool PzLock::isSolved() const
{
    ORN_TRACE();
    // The test runs over the reels built on entry. A lock with no reels therefore counts as
    // solved, and onUpdate opens it at once.
    for (int r = 0; r < m_lPositions.size(); ++r) {
        if (m_lPositions[r] != m_lSolution[r])
            return false;
    }
    return true;
}

void PzLock::showPosition(int nReel, int nPosition)
{
    ORN_TRACE();
    m_lReelSprites[nReel]->setImageByName(m_llReelImages[nReel][nPosition].getBuffer());
}

bool PzLock::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // Clicks stop turning reels once the lock is solved. Those clicks, and clicks that miss every
    // reel, go to the common puzzle handling.
    if (nButton == MOUSE_LEFT && !isSolved()) {
        Point p(static_cast<float>(x), static_cast<float>(y));
        for (int r = 0; r < m_lReelSprites.size(); ++r) {
            if (!m_lReelSprites[r]->hitTestDataRect(p))
                continue;
            // A click moves the reel one picture on, wrapping from the last back to 0. From a rest
            // position it lands on the odd in-between picture. Clearing the spin time makes that
            // picture stay for the full spin delay.
            m_lPositions[r] = (m_lPositions[r] + 1) % m_nImagesPerReel;
            showPosition(r, m_lPositions[r]);
            m_lSpinTimes[r] = 0.0f;
            // Only the first reel under the pointer turns.
            m_pSelectSound->play();
            return true;
        }
    }
    return PuzzleMode::onMouseUp(nButton, x, y);
}

void PzLock::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    for (int r = 0; r < m_lReelSprites.size(); ++r) {
        m_lSpinTimes[r] += dt;
        // An odd position advances to the next rest picture once its spin time passes the delay.
        // With a 1.0 s delay, a picture shown 1.0 s exactly still waits one more frame. Even
        // positions stay until clicked.
        if (m_lPositions[r] % 2 == 1 && m_fSpinDelay < m_lSpinTimes[r]) {
            m_lPositions[r] = (m_lPositions[r] + 1) % m_nImagesPerReel;
            showPosition(r, m_lPositions[r]);
        }
    }
    // Setting the open state to 1 keeps a still-solved lock from opening again on later frames.
    if (!isFinished() && m_nOpenState != 1 && isSolved())
        open();
}

void PzLock::open()
{
    ORN_TRACE();
    m_nOpenState = 1;
    // Without an end picture, the lock reports itself opened at once.
    if (m_sEndImage.isEmpty()) {
        onCallback(CB_OPENED, nullptr);
        return;
    }
    m_pOpenSound->play();
    Orn::SmartPtr<Sprite> pEnd;
    // The queue runs in order. An animation plays first when the name is a resource, and CB_OPENED
    // follows it. A plain picture is shown and reports at once.
    SCQueue* pQueue = new SCQueue();
    if (GameApp::get()->hasResource(m_sEndImage.getBuffer())) {
        pEnd = new AnimSprite(GameApp::get()->getAnimation(m_sEndImage.getBuffer()), m_offset, Z_END_IMAGE);
        pQueue->add(new SCPlayAnimation(false, false));
    } else {
        pEnd = new Sprite(getImage(m_sEndImage.getBuffer()), m_offset, Z_END_IMAGE);
    }
    pQueue->add(new SCCallback(this, CB_OPENED, nullptr));
    addSprite(pEnd);
    pEnd->addController(pQueue);
}

void PzLock::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // The opening is turned into the puzzle's solve, so the solve comes only after any end
    // animation. Other ids go to the common handling.
    if (nId == CB_OPENED) {
        onCallback(CB_SOLVED, nullptr);
        return;
    }
    PuzzleMode::onCallback(nId, pData);
}
