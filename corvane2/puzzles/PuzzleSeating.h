// The seating plan: six guest cards dragged from a pile onto the six seats
// around a table until every seat is taken and five seating rules hold;
// with its guest card, a draggable that knows the guest's tags.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/core/Draggable.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

// One guest: the card the player drags (drag z-order 100, no fly-back) and
// the tags the rules read (0 and 1 the two families, 2 man, 3 woman, 4 the
// captain, 5 the guest the captain must keep away from, 6 and 7 the wives
// of families 1 and 0).
class Person : public Draggable {
public:
    enum { DRAG_Z = 100 };

    Person(Orn::SmartPtr<Sprite> pCard, const Orn::List<int>& lTags);

    bool hasTag(int nTag) const { return m_lTags.contains(nTag); }
    Orn::SmartPtr<Sprite> getCard() const { return m_pCard; }

private:
    Orn::SmartPtr<Sprite> m_pCard;
    Orn::List<int> m_lTags;
};

// The guests, their cards ("c04_s01_seating_<name>"), the pile and the
// seats are fixed; the script gives the common puzzle words only and must
// hold a Background line, whose picture bounds where cards may be dragged.
// Seats 0 to 5 go round the table; seats whose numbers differ by 1 or 5 are
// neighbours, and 0-4, 1-3 and 2-5 face each other. Only the left button
// picks cards up. Main thread only.
class PuzzleSeating : public PuzzleMode {
public:
    enum { SEAT_COUNT = 6 };

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleSeating(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleSeating() override;

    // Reads the script, bounds the drags by the last background and deals
    // the cards onto the pile, every seat free.
    void onEnter() override;
    // Picks a card up (freeing its seat); always consumed.
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    // A drop (2002) seats the card on the seat it covers most; the rest is
    // the base's.
    void onCallback(int nId, void* pData) override;

    // Every seat taken and the five rules hold: neither married couple
    // side by side, the captain neither beside nor across from the guest
    // tagged 5, the two wives not face to face, every man beside a woman.
    bool isSolved() const;

    // The guests in the order of the guest table, and the occupant of each
    // seat (null when free).
    const Orn::List<Orn::SmartPtr<Person>>& getGuests() const { return m_lGuests; }
    const Orn::List<Orn::SmartPtr<Person>>& getSeats() const { return m_lSeats; }
    const Orn::List<Rect>& getSeatRects() const { return m_lSeatRects; }
    // Seat numbers that sit side by side, or across the table.
    static bool areNeighbours(int nSeat, int nOther);
    static bool areOpposite(int nSeat, int nOther);

protected:
    // The seat of the first guest with both tags (nAlsoTag -1: the first
    // alone) and without nNotTag (-1: no such condition); -1 when there is
    // no such guest or it has no seat.
    int seatOf(int nTag, int nAlsoTag, int nNotTag) const;

    Orn::List<Orn::SmartPtr<Person>> m_lGuests;
    Orn::List<Orn::SmartPtr<Person>> m_lSeats;
    Orn::List<Rect> m_lSeatRects;
    // The seat the card in hand was taken from, -1 when it came from
    // elsewhere.
    int m_nLastSeat;

private:
    void dropCard(Orn::SmartPtr<Person> pGuest);
};
