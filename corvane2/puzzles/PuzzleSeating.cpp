// The seating plan: the fixed guests and seats, picking a card up from the
// pile or a seat, dropping it on the seat it covers most (swapping with the
// guest there), and the five seating rules.
#include "corvane2/puzzles/PuzzleSeating.h"

#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"

#include <initializer_list>

namespace {

struct Guest {
    const char* pszName;
    int aTags[3];
    int nTags;
};

// In table order; guest i starts on the pile at (180 - 7 (i mod 2),
// 452 - 17 i) with z-order 3 + i, so later cards lie on top.
const Guest kGuests[PuzzleSeating::SEAT_COUNT] = {
    { "captain", { 4, 2 }, 2 },
    { "mr_collinsworth", { 0, 2 }, 2 },
    { "mr_rutledge", { 1, 2 }, 2 },
    { "mrs_collinsworth", { 0, 3, 7 }, 3 },
    { "mrs_rutledge", { 1, 3, 6 }, 3 },
    { "ruggles", { 2, 5 }, 2 },
};

// Seats 0 to 5 in ring order round the table, in screen coordinates (left,
// top, right, bottom): top left, top right, right end, bottom right, bottom
// left, left end.
const int kSeats[PuzzleSeating::SEAT_COUNT][4] = {
    { 394, 255, 518, 325 },
    { 524, 255, 648, 325 },
    { 651, 362, 775, 431 },
    { 524, 467, 648, 535 },
    { 394, 466, 517, 535 },
    { 266, 362, 390, 431 },
};

// The tags of the rules.
enum { FAMILY_0 = 0, FAMILY_1 = 1, MAN = 2, WOMAN = 3, CAPTAIN = 4, KEEP_AWAY = 5, WIFE_1 = 6, WIFE_0 = 7 };

} // namespace

Person::Person(Orn::SmartPtr<Sprite> pCard, const Orn::List<int>& lTags)
    : Draggable(pCard, DRAG_Z, false),
      m_pCard(pCard),
      m_lTags(lTags)
{
}

PuzzleSeating::PuzzleSeating(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nLastSeat(-1)
{
    ORN_TRACE();
}

PuzzleSeating::~PuzzleSeating() {}

// --- Life cycle ---

void PuzzleSeating::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    readPuzzleScript();
    // The cards are dragged over the last background; without one there is
    // nothing to bound them by.
    if (m_lBackgrounds.isEmpty())
        failMissingLine("Background", "the cards would have nothing to bound their drags");
    m_pDragger->setDragArea(m_lBackgrounds.getLast()->getPhysicalBounds());
    for (int i = 0; i < SEAT_COUNT; ++i) {
        const Guest& guest = kGuests[i];
        Orn::SmartPtr<Sprite> pCard = addSprite(
            Orn::SmartPtr<Sprite>(new Sprite(Orn::String::format("c04_s01_seating_%s", guest.pszName).getBuffer(),
                180 - 7 * (i % 2), 452 - 17 * i, 3 + i)));
        Orn::List<int> lTags;
        for (int t = 0; t < guest.nTags; ++t)
            lTags.append(guest.aTags[t]);
        Orn::SmartPtr<Person> pGuest(new Person(pCard, lTags));
        m_lGuests.append(pGuest);
        m_pDragger->addDraggable(pGuest);
        m_lSeats.append(Orn::SmartPtr<Person>());
        m_lSeatRects.append(Rect(kSeats[i][0], kSeats[i][1], kSeats[i][2], kSeats[i][3]));
    }
}

// --- Input ---

bool PuzzleSeating::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseDown(nButton, x, y) || nButton != MOUSE_LEFT || m_pDragger->getActiveDraggable()
        || isFinished())
        return true;
    m_pDragger->onMouseDown(nButton, x, y);
    m_nLastSeat = -1;
    Orn::SmartPtr<Person> pGuest = m_pDragger->getActiveDraggable().dynamicCast<Person>();
    if (!pGuest)
        return true;
    playSound("sfx_puzzle_piece_pickup", false, -1);
    int nSeat = m_lSeats.indexOf(pGuest);
    if (nSeat >= 0) {
        m_lSeats[nSeat] = Orn::SmartPtr<Person>();
        m_nLastSeat = nSeat;
    }
    return true;
}

bool PuzzleSeating::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseMove(x, y))
        return true;
    if (isFinished() || !m_pDragger->isDragging())
        return false;
    m_pDragger->onMouseMove(x, y);
    return true;
}

bool PuzzleSeating::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (isFinished())
        return false;
    if (m_pDragger->isDragging())
        m_pDragger->onMouseUp(nButton, x, y);
    return true;
}

void PuzzleSeating::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == Draggable::CB_DROPPED) {
        Orn::SmartPtr<Person> pGuest = m_pDragger->getActiveDraggable().dynamicCast<Person>();
        if (pGuest)
            dropCard(pGuest);
        return;
    }
    PuzzleMode::onCallback(nId, pData);
}

void PuzzleSeating::dropCard(Orn::SmartPtr<Person> pGuest)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pCard = pGuest->getCard();
    Rect bounds = pCard->getPhysicalBounds();
    // The seat the card covers most; a later seat wins only with more.
    int nBest = -1;
    int nBestArea = 0;
    for (int i = 0; i < SEAT_COUNT; ++i) {
        if (!m_lSeatRects[i].intersects(bounds))
            continue;
        Rect overlap = m_lSeatRects[i].intersect(bounds);
        int nArea = overlap.getWidth() * overlap.getHeight();
        if (nArea > nBestArea) {
            nBest = i;
            nBestArea = nArea;
        }
    }
    if (nBest >= 0) {
        playSound("sfx_puzzle_piece_place", false, -1);
        // The guest sitting there goes where the dropped card was taken.
        Orn::SmartPtr<Person> pOccupant = m_lSeats[nBest];
        if (pOccupant) {
            Point grab = m_pDragger->getPickPosition();
            pOccupant->moveTo(static_cast<int>(grab.x), static_cast<int>(grab.y), false);
        }
        m_lSeats[nBest] = pGuest;
        const Rect& seat = m_lSeatRects[nBest];
        pCard->setPositionI(seat.getCenterX() - pCard->getWidth() / 2, seat.getCenterY() - pCard->getHeight() / 2);
        if (pOccupant && m_nLastSeat != -1)
            m_lSeats[m_nLastSeat] = pOccupant;
    }
    if (isSolved())
        onCallback(CB_SOLVED, nullptr);
}

// --- The rules ---

bool PuzzleSeating::areNeighbours(int nSeat, int nOther)
{
    int nApart = nSeat - nOther;
    return nSeat >= 0 && nOther >= 0 && (nApart == 1 || nApart == -1 || nApart == 5 || nApart == -5);
}

bool PuzzleSeating::areOpposite(int nSeat, int nOther)
{
    auto pair = [&](int a, int b) { return (nSeat == a && nOther == b) || (nSeat == b && nOther == a); };
    return pair(0, 4) || pair(1, 3) || pair(2, 5);
}

int PuzzleSeating::seatOf(int nTag, int nAlsoTag, int nNotTag) const
{
    for (const Orn::SmartPtr<Person>& pGuest : m_lGuests) {
        if (!pGuest->hasTag(nTag) || (nAlsoTag != -1 && !pGuest->hasTag(nAlsoTag))
            || (nNotTag != -1 && pGuest->hasTag(nNotTag)))
            continue;
        return m_lSeats.indexOf(pGuest);
    }
    return -1;
}

bool PuzzleSeating::isSolved() const
{
    ORN_TRACE();
    for (const Orn::SmartPtr<Person>& pOccupant : m_lSeats) {
        if (!pOccupant)
            return false;
    }
    for (int nFamily : { FAMILY_0, FAMILY_1 }) {
        if (areNeighbours(seatOf(nFamily, MAN, -1), seatOf(nFamily, WOMAN, MAN)))
            return false;
    }
    int nCaptain = seatOf(CAPTAIN, -1, -1);
    int nKeepAway = seatOf(KEEP_AWAY, -1, CAPTAIN);
    if (areNeighbours(nCaptain, nKeepAway) || areOpposite(nCaptain, nKeepAway))
        return false;
    if (areOpposite(seatOf(WIFE_1, -1, -1), seatOf(WIFE_0, -1, WIFE_1)))
        return false;
    for (int i = 0; i < SEAT_COUNT; ++i) {
        if (!m_lSeats[i]->hasTag(MAN))
            continue;
        const Orn::SmartPtr<Person>& pLeft = m_lSeats[(i + SEAT_COUNT - 1) % SEAT_COUNT];
        const Orn::SmartPtr<Person>& pRight = m_lSeats[(i + 1) % SEAT_COUNT];
        if (!pLeft->hasTag(WOMAN) && !pRight->hasTag(WOMAN))
            return false;
    }
    return true;
}
