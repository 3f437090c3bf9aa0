// The bonus puzzle's trolley: placing its pictures, snapping, the tubes'
// colours and drops, and the explosion with its two callbacks to the mode.
#include "corvane2/bonus/BMTrolley.h"

#include "corvane2/bonus/BonusMinigame.h"
#include "orn2/CallTrace.h"
#include "orn2/String.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

// The explosion's three fade lengths. The tube takes no drops until restoreTube's fade ends and
// resetTube clears m_bExploded, so these values decide how long a tube stays out of play after a
// bad drop.
const float BMTrolley::GLASS_DIM_SECONDS = 0.25f;
const float BMTrolley::DROPS_FADE_SECONDS = 0.5f;
const float BMTrolley::GLASS_RESTORE_SECONDS = 0.5f;

namespace {

const char* const kColourNames[] = { "red", "yellow", "blue" };

// Z-orders of the trolley's pictures, back to front.
enum { WHEEL_Z = 500, BODY_Z = 501, DROP_Z = 502, LABEL_Z = 503, SMOKE_Z = 504, GLASS_Z = 505, MARKS_Z = 506 };

// Turns a colour number into the word used in image names. Anything outside 0..2 throws a fatal
// error before kColourNames is indexed.
const char* colourName(int nColour)
{
    if (nColour < 0 || nColour > 2)
        ORN_THROW(Orn::FatalErrorException, "Invalid color");
    return kColourNames[nColour];
}

// Packs a tube index into a callback's void* data by way of intptr_t; BonusMinigame's tubeOf
// unpacks it the same way, so small non-negative indices come back unchanged.
void* tubeData(int nTube) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(nTube)); }

} // namespace

// The body goes first in m_lMoving, then both wheels. Glass, labels and drops are appended later,
// so setX moves them too. With m_nActiveTubes at 0, getTubeUnder finds no tube until
// setActiveTubeCount is called.
BMTrolley::BMTrolley() : m_nActiveTubes(0)
{
    ORN_TRACE();
    m_pBody = addPicture("final_puzzle_trolley", BODY_Z);
    m_lWheels.append(addPicture("final_puzzle_trolley_wheel_left", WHEEL_Z));
    m_lWheels.append(addPicture("final_puzzle_trolley_wheel_right", WHEEL_Z));
    m_lMoving.append(m_pBody);
    m_lMoving.appendAll(m_lWheels);
}

// Only the BMTube records allocated in addTube are deleted here; no sprite is removed from the
// mode.
BMTrolley::~BMTrolley()
{
    ORN_TRACE();
    m_lTubes.deleteAll();
}

const char* BMTrolley::placeName(int nTube)
{
    // Tube index to place name: index 0 is the middle place, then the places alternate outward,
    // left then right. Trays of one or three tubes therefore use the central places; for example,
    // tube 2 gets "04".
    static const char* const s_apszPlaces[MAX_TUBES] = { "03", "02", "04", "01", "05" };
    if (nTube < 0 || nTube >= MAX_TUBES)
        ORN_THROW(Orn::FatalErrorException,
            String::format("The trolley has %d tube places; tube %d has none", MAX_TUBES, nTube).getBuffer());
    return s_apszPlaces[nTube];
}

// Every picture starts at (0, 0). setX later gives it the shared hot spot and position.
SmartPtr<Sprite> BMTrolley::addPicture(const char* pszImage, int nZOrder)
{
    return BonusMinigame::current()->addSprite(new Sprite(pszImage, 0, 0, nZOrder));
}

// Removes the pictures from the mode and from m_lMoving, then empties the caller's list, so later
// setX calls no longer touch them.
void BMTrolley::removePictures(List<SmartPtr<Sprite>>& lPictures)
{
    ORN_TRACE();
    BonusMinigame::current()->removeSprites(lPictures);
    for (const SmartPtr<Sprite>& pPicture : lPictures)
        m_lMoving.remove(pPicture);
    lPictures.clear();
}

// The new tube's place comes from the count of tubes so far: the first call gets "03" and the
// fifth gets "05", while a sixth makes placeName throw.
void BMTrolley::addTube(int nXOffset)
{
    ORN_TRACE();
    const char* pszPlace = placeName(m_lTubes.size());
    BMTube* pTube = new BMTube();
    pTube->m_nXOffset = nXOffset;
    // On the first pass m_lGlass is empty, so the glass goes to GLASS_Z; on the second pass the
    // graduation marks go to MARKS_Z, above it.
    for (const char* pszFormat : { "final_puzzle_testtube_pos_%s", "final_puzzle_graduations_pos_%s" }) {
        SmartPtr<Sprite> pGlass =
            addPicture(String::format(pszFormat, pszPlace).getBuffer(), pTube->m_lGlass.isEmpty() ? GLASS_Z : MARKS_Z);
        pTube->m_lGlass.append(pGlass);
        m_lMoving.append(pGlass);
    }
    // Each tube has its own smoke sprite, kept out of m_lMoving and hidden until explodeTube shows
    // it.
    pTube->m_pSmoke = new AnimSprite(GameApp::get()->getAnimation("fp_smoke.anim"), 0, 0, SMOKE_Z);
    // The smoke keeps its frames' own insertion points (a frame shared by
    // every tube must not take the trolley's): setX places it by itself.
    BonusMinigame::current()->addSprite(pTube->m_pSmoke);
    pTube->m_pSmoke->setVisible(false);
    m_lTubes.append(pTube);
}

void BMTrolley::setX(int x)
{
    ORN_TRACE();
    const Point target(static_cast<float>(x), static_cast<float>(FLOOR_Y));
    SmartPtr<Image> pBodyImage = m_pBody->getImage();
    // The body's hot spot is reset before its bounds are read, so every call measures the centre
    // of the bottom edge from the same origin.
    pBodyImage->setHotSpot(0, 0);
    const Rect body = pBodyImage->getPhysicalBounds();
    const int nHotX = body.getCenterX(), nHotY = body.getBottom();
    // Rotation is cleared first so the wheels' last roll does not skew anything. Every picture,
    // body included, then gets the same hot spot and position, lining up as drawn in the common
    // frame.
    for (const SmartPtr<Sprite>& pPicture : m_lMoving) {
        pPicture->setRotation(0.0f);
        if (pPicture->getImage())
            pPicture->getImage()->setHotSpot(nHotX, nHotY);
        pPicture->setPosition(target);
    }
    // Each wheel is re-anchored at its own centre without moving on screen, so it turns about its
    // hub. For example, x = 300 gives a rotation of 600.
    for (const SmartPtr<Sprite>& pWheel : m_lWheels) {
        pWheel->setPositionKeepImage(pWheel->getPhysicalBounds().getCenter(), true);
        pWheel->setRotation(2.0f * static_cast<float>(x));
    }
    // The smoke keeps its own hot spot and is placed from the trolley's x plus the tube's offset,
    // on the floor line.
    for (BMTube* pTube : m_lTubes)
        pTube->m_pSmoke->setPosition(Point(static_cast<float>(x + pTube->m_nXOffset - 68), target.y));
}

// The position is the shared hot spot, the middle of the body's lower edge, so this is the
// trolley's centre line.
int BMTrolley::getX() { return static_cast<int>(m_pBody->getPosition().x); }

// Reapplies the current x so that newly added labels or drops take the shared hot spot and place.
void BMTrolley::refresh() { setX(getX()); }

bool BMTrolley::containsPoint(const Point& p)
{
    return m_pBody->getPhysicalBounds().contains(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Example with positions {100, 200, 300}: x = 240 falls in the pair (200, 300), and 40 < 60
// returns 200. x = 250 gives 50 < 50, which is false, so 300. x = 90 returns 100. x = 350 finds no
// pair and keeps the default last pair, where d - nLeft is never smaller, so 300.
int BMTrolley::getSnapX(const List<int>& lSnapPositions)
{
    ORN_TRACE();
    ORN_ASSERT(lSnapPositions.size() >= 2);
    const int d = getX();
    const int nFirst = lSnapPositions[0];
    if (d < nFirst)
        return nFirst;
    int nLeft = lSnapPositions[lSnapPositions.size() - 2], nRight = lSnapPositions[lSnapPositions.size() - 1];
    const int* pPrevious = nullptr;
    for (const int& s : lSnapPositions) {
        // A position equal to x closes the first pair it belongs to: x = 200 matches (100, 200)
        // and returns 200.
        if (pPrevious && *pPrevious <= d && d <= s) {
            nLeft = *pPrevious;
            nRight = s;
            break;
        }
        pPrevious = &s;
    }
    return d - nLeft < nRight - d ? nLeft : nRight;
}

int BMTrolley::getTubeUnder(int x)
{
    ORN_TRACE();
    const int nTrolleyX = getX();
    // Only active tubes count. Because the test is strict, a distance of exactly REACH is excluded
    // and ties keep the lower index. Example: trolley at 400, offsets -30 and 0, outlet at 405
    // gives distances 35 and 5, so tube 1.
    int nBest = -1, nBestDistance = REACH;
    for (int i = 0; i < m_nActiveTubes && i < m_lTubes.size(); ++i) {
        const int nDistance = std::abs(nTrolleyX + m_lTubes[i]->m_nXOffset - x);
        if (nDistance < nBestDistance) {
            nBest = i;
            nBestDistance = nDistance;
        }
    }
    return nBest;
}

void BMTrolley::setActiveTubeCount(int n)
{
    ORN_TRACE();
    // n is capped at the number of declared tubes. Each tube, whether shown or hidden, is then
    // emptied through clearTube.
    m_nActiveTubes = n < m_lTubes.size() ? n : m_lTubes.size();
    for (int i = 0; i < m_lTubes.size(); ++i)
        setTubeVisible(i, i < m_nActiveTubes);
}

void BMTrolley::setTubeVisible(int nTube, bool bVisible)
{
    ORN_TRACE();
    for (const SmartPtr<Sprite>& pGlass : m_lTubes[nTube]->m_lGlass)
        pGlass->setVisible(bVisible);
    clearTube(nTube);
}

void BMTrolley::clearTube(int nTube)
{
    ORN_TRACE();
    BMTube* pTube = m_lTubes[nTube];
    removePictures(pTube->m_lLabels);
    pTube->m_lRequired.clear();
    // An explosion still under way ends here: its smoke and fades would
    // otherwise go on and, at their end, empty the tube again with whatever
    // it holds by then (a new tray's drops).
    pTube->m_pSmoke->removeAllControllers();
    // The glass's fades are cut wherever they were, so alpha is set back to full by hand.
    for (const SmartPtr<Sprite>& pGlass : pTube->m_lGlass) {
        pGlass->removeAllControllers();
        pGlass->setAlpha(1.0f);
    }
    // The drops, received colours, exploded flag and smoke are cleared by resetTube.
    resetTube(nTube);
}

void BMTrolley::resetTube(int nTube)
{
    ORN_TRACE();
    BMTube* pTube = m_lTubes[nTube];
    // The labels and required colours stay, so after this the tube reads IN_PROGRESS again (or
    // COMPLETE if it needs none).
    removePictures(pTube->m_lDrops);
    pTube->m_lReceived.clear();
    pTube->m_bExploded = false;
    pTube->m_pSmoke->stop();
    pTube->m_pSmoke->setVisible(false);
}

// The labels are numbered from 01 in list order. For example, {blue, red} on tube 0 gives blue
// label "03_01" and red label "03_02". They take their place at the next setX or refresh.
void BMTrolley::setTubeColours(int nTube, const List<int>& lColours)
{
    ORN_TRACE();
    clearTube(nTube);
    BMTube* pTube = m_lTubes[nTube];
    int n = 1;
    for (int nColour : lColours) {
        pTube->m_lRequired.append(nColour);
        SmartPtr<Sprite> pLabel = addPicture(
            String::format("final_puzzle_%s_label_pos_%s_%02d", colourName(nColour), placeName(nTube), n++).getBuffer(),
            LABEL_Z);
        pTube->m_lLabels.append(pLabel);
        m_lMoving.append(pLabel);
    }
}

void BMTrolley::addDrop(int nTube, int nColour)
{
    ORN_TRACE();
    if (isFull(nTube))
        return;
    BMTube* pTube = m_lTubes[nTube];
    // A drop's picture follows its level, not its colour: the second drop into tube 1 uses "02"
    // level 02.
    const int n = pTube->m_lReceived.size() + 1;
    SmartPtr<Sprite> pDrop = addPicture(
        String::format("final_puzzle_%s_pos_%s_%02d", colourName(nColour), placeName(nTube), n).getBuffer(), DROP_Z);
    m_lMoving.append(pDrop);
    pTube->m_lReceived.append(nColour);
    pTube->m_lDrops.append(pDrop);
    refresh();
}

// Only counts are compared, not colours. A tube that needs no colour is full from the start, so
// any drop into it counts as bad in onDropInTube.
bool BMTrolley::isFull(int nTube)
{
    BMTube* pTube = m_lTubes[nTube];
    return pTube->m_lReceived.size() == pTube->m_lRequired.size();
}

int BMTrolley::getTubeState(int nTube)
{
    ORN_TRACE();
    BMTube* pTube = m_lTubes[nTube];
    // Removes one received colour for each required one, as a multiset difference. Required {red,
    // red, blue} with received {blue, red} leaves nothing, 2 of 3, so IN_PROGRESS. Received {blue,
    // blue} leaves one blue, so WRONG.
    List<int> lLeft(pTube->m_lReceived);
    for (int nColour : pTube->m_lRequired) {
        const int i = lLeft.indexOf(nColour);
        if (i >= 0)
            lLeft.removeAt(i);
    }
    if (!lLeft.isEmpty())
        return WRONG;
    return pTube->m_lReceived.size() == pTube->m_lRequired.size() ? COMPLETE : IN_PROGRESS;
}

bool BMTrolley::isExploded(int nTube) { return m_lTubes[nTube]->m_bExploded; }

void BMTrolley::explodeTube(int nTube)
{
    ORN_TRACE();
    BMTube* pTube = m_lTubes[nTube];
    // The flag is set first so onDropInTube ignores drops from now until resetTube.
    pTube->m_bExploded = true;
    SmartPtr<AnimSprite> pSmoke = pTube->m_pSmoke;
    pSmoke->setVisible(true);
    pSmoke->play("default", 0.0f, -1);
    // Old controllers go before the new ones, so an earlier explosion's callback cannot fire as
    // well. The callback reports ID_SMOKE_DONE with the tube index.
    pSmoke->removeAllControllers();
    pSmoke->addController(new SCPlayAnimation(false, false));
    pSmoke->addController(
        new SCCallbackWhenDone(BonusMinigame::current(), BonusMinigame::ID_SMOKE_DONE, tubeData(nTube)));
    // The glass dims to half and stays there, which is the alpha restoreTube fades up from. The
    // drops fade out but stay in m_lDrops until resetTube removes them.
    for (const SmartPtr<Sprite>& pGlass : pTube->m_lGlass) {
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCLinearFade(1.0f, 0.5f, GLASS_DIM_SECONDS, true));
        pGlass->addController(pQueue);
    }
    for (const SmartPtr<Sprite>& pDrop : pTube->m_lDrops) {
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCLinearFade(1.0f, 0.0f, DROPS_FADE_SECONDS, true));
        pDrop->addController(pQueue);
    }
    playSound("sfx_chemistry_reaction", false, -1);
}

void BMTrolley::restoreTube(int nTube)
{
    ORN_TRACE();
    BMTube* pTube = m_lTubes[nTube];
    bool bFirst = true;
    for (const SmartPtr<Sprite>& pGlass : pTube->m_lGlass) {
        pGlass->removeAllControllers();
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCLinearFade(0.5f, 1.0f, GLASS_RESTORE_SECONDS, true));
        // Only the first glass picture's queue carries the callback, so ID_GLASS_RESTORED, and
        // with it resetTube, arrives once per restore rather than once per picture.
        if (bFirst)
            pQueue->add(
                new SCCallbackWhenDone(BonusMinigame::current(), BonusMinigame::ID_GLASS_RESTORED, tubeData(nTube)));
        bFirst = false;
        pGlass->addController(pQueue);
    }
}
