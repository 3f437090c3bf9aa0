// The game's final bonus puzzle: coloured drops run from their sources
// through a network of pipes and junctions into test tubes on a trolley the
// player drags under the outlets; each finished tray of tubes deals a
// bigger one and adds 20 seconds; when the clock runs out, the results.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/graphics/Sprite.h"

class BMArc;
class BMBubble;
class BMNode;
class BMSink;
class BMSource;
class BMTrolley;

// Script "bonusgame.txt", words in any letter case, none of the reader's
// base words (no templates, no includes):
//   Source name red|yellow|blue
//   Sink name x                    an outlet over the trolley
//   FourWay name picture           a turnable junction, its picture centred
//                                  where it is drawn
//   YJunction name
//   Path from side to side         a pipe between declared nodes (sides up,
//                                  left, down, right)
//   Point x y                      the next point of the last pipe
//   Background picture / Foreground picture
//   SnapPosition x                 where the trolley rests, ascending, at
//                                  least two
//   TrolleyTube xoffset            the next of the trolley's five tubes
// A line too short, an unknown word or name, a repeated name, a Point
// before any Path, a SnapPosition not above the one before, fewer than two
// SnapPositions and anything but five TrolleyTubes fail naming the script
// (and the line).
//
// A plain screen: no puzzle protocol; the shelf pushes it and it closes
// itself after the results. At most one exists at a time: the network and
// the trolley reach it through current(). Main thread only.
class BonusMinigame : public GameMode, public virtual ScriptReader {
public:
    // Both bases name getString and getImage (the screen's shortcuts by
    // name, the reader's typed getters by token); the arguments choose.
    using GameMode::getImage;
    using GameMode::getString;
    using ScriptReader::getImage;
    using ScriptReader::getString;

    // Callback ids: the menu button, a new drop, a drop at a sink, the end
    // of a tube's smoke and of its glass coming back, the results' OK.
    enum {
        ID_MENU = 0,
        ID_NEW_DROP = 1,
        ID_DROP_AT_SINK = 2,
        ID_SMOKE_DONE = 3,
        ID_GLASS_RESTORED = 4,
        ID_RESULTS_OK = 5
    };
    // A drop arriving at a sink (callback 2's data), and the tube under it
    // (-1: none).
    struct DropArrival {
        BMBubble* m_pDrop;
        int m_nTube;
    };
    enum { TRAY_ROWS = 9 };
    // The drops each tube needs, by tray (the last row for every later one).
    static const int s_aTrayDrops[TRAY_ROWS][5];
    // The trolley's drag range.
    enum { MIN_TROLLEY_X = 140, MAX_TROLLEY_X = 652 };
    // The clock's start and each finished tray's gain, in seconds.
    static const float START_SECONDS;
    static const float TRAY_SECONDS;

    BonusMinigame();
    ~BonusMinigame() override;

    // The one bonus mode there is, or null.
    static BonusMinigame* current() { return s_pCurrent; }

    void onCallback(int nId, void* pData) override;
    // The clock, the menu button, the trolley, the script, the first tray,
    // and the player's one-time tip.
    void onEnter() override;
    void onActivate() override;
    void onUpdate(float fSeconds) override;
    // No keyboard control: every key is taken and does nothing.
    bool onKeyDown(int nKey, int nModifiers) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // The game's rules.
    void dealTray();
    void onDropInTube(int nTube, int nColour);
    bool checkTrayComplete();
    void showResults();
    void updateClock(float fSeconds);
    void updateSinks();
    // Off the drop list and the screen, and deleted.
    void removeDrop(BMBubble* pDrop);

    // 50 a good tube, the tray bonuses, -10 an explosion, -5 a wasted drop;
    // never below 0.
    int getScore() const;

    // Colour and side words.
    static int parseColour(const Orn::String& sWord);
    static int parseDirection(const Orn::String& sWord);

    // For the developer's and the tests' eyes.
    BMTrolley* getTrolley() const { return m_pTrolley; }
    const Orn::List<BMNode*>& getNodes() const { return m_lNodes; }
    const Orn::List<BMSource*>& getSources() const { return m_lSources; }
    const Orn::List<BMSink*>& getSinks() const { return m_lSinks; }
    const Orn::List<BMBubble*>& getDrops() const { return m_lDrops; }
    const Orn::List<BMArc*>& getPipes() const { return m_lArcs; }
    const Orn::List<int>& getSnapPositions() const { return m_lSnapPositions; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getClockDigits() const { return m_lClockDigits; }
    // The node of that name, in any letter case; a name no node has fails.
    BMNode* findNode(const Orn::String& sName);
    Orn::SmartPtr<Timer> getClock() const { return m_pClock; }
    int getTrayNumber() const { return m_nTrayNumber; }
    int getGoodTubes() const { return m_nGoodTubes; }
    int getGoodTrays() const { return m_nGoodTrays; }
    int getExplosions() const { return m_nExplosions; }
    int getWastedDrops() const { return m_nWastedDrops; }
    int getTrayBonus() const { return m_nTrayBonus; }
    bool areResultsShown() const { return m_bResultsShown; }
    bool isDragging() const { return m_bDragging; }

private:
    void addNode(const Orn::String& sName, BMNode* pNode);
    void addJunctionSprite(BMNode* pJunction, const char* pszImage);
    Orn::SmartPtr<Image> createDropImage(int nColour);
    // A number rising from a point.
    void floatNumber(int nValue, int x, int y);
    // The script's whole shape, once it is read.
    void checkScript();

    // The script's words.
    void wordSource(Orn::List<Orn::String>& lTokens);
    void wordSink(Orn::List<Orn::String>& lTokens);
    void wordFourWay(Orn::List<Orn::String>& lTokens);
    void wordYJunction(Orn::List<Orn::String>& lTokens);
    void wordPath(Orn::List<Orn::String>& lTokens);
    void wordPoint(Orn::List<Orn::String>& lTokens);
    void wordBackground(Orn::List<Orn::String>& lTokens);
    void wordForeground(Orn::List<Orn::String>& lTokens);
    void wordSnapPosition(Orn::List<Orn::String>& lTokens);
    void wordTrolleyTube(Orn::List<Orn::String>& lTokens);
    static const ReaderWord<BonusMinigame> s_aWords[];

    static BonusMinigame* s_pCurrent;

    Orn::Hash<Orn::String, BMNode*> m_hNodes;
    Orn::List<BMNode*> m_lNodes;
    Orn::List<BMSource*> m_lSources;
    Orn::List<BMSink*> m_lSinks;
    Orn::List<BMBubble*> m_lDrops;
    Orn::List<BMArc*> m_lArcs;
    Orn::List<int> m_lSnapPositions;
    Orn::List<Orn::SmartPtr<Sprite>> m_lJunctionSprites;
    int m_nForegroundCounter;
    BMTrolley* m_pTrolley;
    bool m_bDragging;
    int m_nGrabOffset;
    int m_nTrayNumber;
    int m_nGoodTubes;
    int m_nGoodTrays;
    int m_nExplosions;
    int m_nWastedDrops;
    int m_nTrayBonus;
    Orn::SmartPtr<Timer> m_pClock;
    Orn::List<Orn::SmartPtr<Sprite>> m_lClockDigits;
    bool m_bCloseRequested;
    bool m_bResultsShown;
    Orn::SmartPtr<SoundSample> m_pSlideSound;
};
