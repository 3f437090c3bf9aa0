// The bonus puzzle's trolley of test tubes: the pictures that move with it,
// which tube stands under an outlet, the colours each tube needs and holds,
// and a tube's explosion in a puff of smoke.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"

// One test tube: its mouth's offset from the trolley's x, its pictures, the
// colours it needs (in the order dealt) and those it holds (in arrival
// order). Colours: 0 red, 1 yellow, 2 blue.
struct BMTube {
    int m_nXOffset = 0;
    Orn::SmartPtr<AnimSprite> m_pSmoke;
    // From the start of an explosion until the tube is reset.
    bool m_bExploded = false;
    // The glass and its graduation marks.
    Orn::List<Orn::SmartPtr<Sprite>> m_lGlass;
    Orn::List<int> m_lRequired;
    Orn::List<int> m_lReceived;
    Orn::List<Orn::SmartPtr<Sprite>> m_lLabels;
    Orn::List<Orn::SmartPtr<Sprite>> m_lDrops;
};

// Every picture of the trolley is drawn in one common frame and shares one
// hot spot (the middle of the body's lower edge) and one position, so they
// move as one. The pictures belong to the current bonus mode, which must
// exist while the trolley does; the mode owns the trolley. Tube arguments
// are indices into the declared tubes (a bad one is the list's index
// error). Main thread only.
class BMTrolley {
public:
    // The trolley's places, left to right "01" to "05", and the y of its
    // wheels' floor.
    enum { MAX_TUBES = 5, FLOOR_Y = 580 };
    // A tube's mouth feeds from an outlet less than this far away.
    enum { REACH = 10 };
    // Tube states.
    enum { IN_PROGRESS = 0, COMPLETE = 1, WRONG = 2 };
    // Seconds of an explosion's fades.
    static const float GLASS_DIM_SECONDS;
    static const float DROPS_FADE_SECONDS;
    static const float GLASS_RESTORE_SECONDS;

    // The body and the two wheels, added to the current bonus mode.
    BMTrolley();
    ~BMTrolley();
    BMTrolley(const BMTrolley&) = delete;
    BMTrolley& operator=(const BMTrolley&) = delete;

    // The next tube place, at that offset: its glass, marks and smoke.
    void addTube(int nXOffset);
    int getTubeCount() const { return m_lTubes.size(); }
    // The place name of tube i ("03" the middle, then "02", "04", "01", "05").
    static const char* placeName(int nTube);

    // Moves every picture to (x, FLOOR_Y); the wheels roll 2 degrees per
    // pixel; the smokes follow their tubes.
    void setX(int x);
    int getX();
    void refresh();
    // Inside the body's picture.
    bool containsPoint(const Point& p);
    // The snap position the trolley rests at: of the neighbouring pair
    // around its x, the nearer (the right one at the exact middle); the
    // first before the first, the last after the last. At least two
    // positions, ascending.
    int getSnapX(const Orn::List<int>& lSnapPositions);
    // The tube in use whose mouth is nearest to x, less than REACH away
    // (ties to the lower index); -1 when none is.
    int getTubeUnder(int x);

    // The first n tubes are shown, the others hidden; all are emptied.
    void setActiveTubeCount(int n);
    int getActiveTubeCount() const { return m_nActiveTubes; }
    void setTubeVisible(int nTube, bool bVisible);
    // No colours needed and none held; an explosion under way ends at once
    // (its smoke and fades stop, the glass is whole again), so that it
    // cannot empty the tube again later.
    void clearTube(int nTube);
    // The colours the tube needs now, each with its label.
    void setTubeColours(int nTube, const Orn::List<int>& lColours);
    // A drop of the colour into the tube, shown at its level; none into a
    // full tube.
    void addDrop(int nTube, int nColour);
    bool isFull(int nTube);
    // COMPLETE when the tube holds exactly its colours (in any order),
    // WRONG when it holds one none of them accounts for, else IN_PROGRESS.
    int getTubeState(int nTube);
    bool isExploded(int nTube);
    // The smoke plays once (then the mode's callback 3), the glass dims,
    // the drops fade, and a bang sounds.
    void explodeTube(int nTube);
    // The glass comes back (then the mode's callback 4).
    void restoreTube(int nTube);
    // Empties the tube of its drops; not exploded any more, the smoke
    // hidden. The colours it needs stay. Called at the end of the glass's
    // own fade (callback 4), so it leaves the glass's effects alone.
    void resetTube(int nTube);

    BMTube* getTube(int nTube) const { return m_lTubes[nTube]; }
    Orn::SmartPtr<Sprite> getBody() const { return m_pBody; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getWheels() const { return m_lWheels; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getMovingPictures() const { return m_lMoving; }

private:
    // A picture of the image at (0, 0), added to the mode.
    Orn::SmartPtr<Sprite> addPicture(const char* pszImage, int nZOrder);
    void removePictures(Orn::List<Orn::SmartPtr<Sprite>>& lPictures);

    Orn::SmartPtr<Sprite> m_pBody;
    Orn::List<Orn::SmartPtr<Sprite>> m_lWheels;
    Orn::List<Orn::SmartPtr<Sprite>> m_lMoving;
    Orn::List<BMTube*> m_lTubes;
    int m_nActiveTubes;
};
