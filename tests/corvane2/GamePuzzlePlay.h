// Playing the game's puzzles as a player does: each made by the game's
// puzzle factory (CVSMM) in the game's chrome over the demo pictures and
// the demo data, pushed over a recording owner and played by synthetic
// mouse input on the fake clock; with the moves that play the engine
// words' small scripts.
#pragma once

#include "BuildPaths.h"
#include "DemoPuzzles.h"
#include "OutlineTestSupport.h"

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/chrome/CVSMM.h"
#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/picturepuzzles/CVTrashcanHo.h"
#include "corvane2/picturepuzzles/JigsawSchematic.h"
#include "corvane2/picturepuzzles/PuzzleCVHO.h"
#include "corvane2/picturepuzzles/PuzzleDifferencesCV.h"
#include "corvane2/picturepuzzles/PuzzleOutlineAnim.h"
#include "corvane2/picturepuzzles/PuzzleOutlineMusic.h"
#include "corvane2/picturepuzzles/PzRemoveLayers.h"
#include "corvane2/puzzles/PuzzleAdjacentSwap.h"
#include "corvane2/puzzles/PuzzleArms.h"
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"
#include "corvane2/puzzles/PuzzleCrosswords.h"
#include "corvane2/puzzles/PuzzleCypher.h"
#include "corvane2/puzzles/PuzzleDiceSudoku.h"
#include "corvane2/puzzles/PuzzleLogicLock.h"
#include "corvane2/puzzles/PuzzleMaze.h"
#include "corvane2/puzzles/PuzzlePianoSheet.h"
#include "corvane2/puzzles/PuzzleRegister.h"
#include "corvane2/puzzles/PuzzleRotationMatch.h"
#include "corvane2/puzzles/PuzzleSeating.h"
#include "corvane2/puzzles/PuzzleSodaGallon.h"
#include "corvane2/puzzles/PuzzleWhackAMole.h"
#include "corvane2/puzzles/PuzzleWordSort.h"
#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/puzzles/PuzzleGraphWalking.h"
#include "hoframework/puzzles/PuzzleGridRotate.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "hoframework/puzzles/PuzzleOddOneOut.h"
#include "hoframework/puzzles/PuzzlePipes.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "hoframework/puzzles/PuzzleSwapSort.h"
#include "hoframework/puzzles/PzLock.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/SpriteDragger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The fixture: the owner's manager is the game's factory.
class GamePuzzlePlay : public ::testing::Test {
protected:
    // Scripts of puzzles whose small demo scripts do not suit play: the
    // collision jigsaw with its collision picture out of the pieces' way,
    // and the rotation match with two pointers that point at a pair.
    static constexpr const char* kCollisionJigsaw =
        "Background pz_bg\nCollisionBackground pz_top 0 500\nOffset 100 100\nSnapToBackground\n"
        "ItemPiece pz_a\nItemPiece pz_b\nStartPosition 500 100\nStartPosition 500 300\nTimeToEnd 0.5\n";
    static constexpr const char* kRotationMatch =
        "Background pz_bg\nOffset 300 200\nRotationElement lt_pointer\nOffset 300 400\nRotationElement lt_pointer\n"
        "Offset 0 0\nPair lt_item_a lt_item_b\nTimeToEnd 0.5\n";
    // A Latin square: the value of a cell of the dice sudoku.
    static int latin(int nColumn, int nRow) { return (nColumn + nRow) % 6 + 1; }
    // The dice sudoku with its dice placed but for the bottom row.
    static std::string latinDice()
    {
        std::string sScript =
            "Background pz_bg\nValidAreaBackground\nSfxSelect pz_pick\nSfxSnap pz_drop\nTimeToEnd 0.5\n";
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c)
                sScript +=
                    "Place " + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(latin(c, r)) + "\n";
        return sScript;
    }

    GamePuzzlePlay()
    {
        // The demo data's pictures are placed by their ".spec" files, as on
        // the platform; the puzzles that show pictures of their own by fixed
        // names find them in the demo data.
        m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        demopuzzles::addPictures(m_env.m_env.m_env.m_factory);
        demopuzzles::addSounds(m_env.m_env.m_samples);
        demopuzzles::addScriptResources(m_env);
        std::set<std::string> archives;
        for (const demopuzzles::DemoDataPuzzle& demo : demopuzzles::demoDataPuzzles())
            for (const std::string& sArchive : demo.archives)
                if (archives.insert(sArchive).second)
                    m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/" + sArchive);
        m_env.m_pOwner->m_pManager = &m_manager;
        // The lock's two reels, each hit only on its own face: 200 x 100
        // canvases opaque in a 60 x 60 block, 80 pixels apart.
        for (int nReel = 1; nReel <= 2; ++nReel)
            for (int nPosition = 1; nPosition <= 3; ++nPosition)
                m_env.addPicture("lt_r" + std::to_string(nReel) + "_p" + std::to_string(nPosition), 200, 100,
                    [nReel, nPosition](int x, int y) {
                        int nLeft = 80 * (nReel - 1) + 20;
                        return x >= nLeft && x < nLeft + 60 && y >= 20 && y < 80
                            ? Color(static_cast<unsigned char>(60 * nPosition), 80, 120, 255)
                            : Color(0, 0, 0, 0);
                    });
        // The piano's seven keys side by side on one 700 x 150 canvas, key k
        // opaque over x 100 k + 5 to 100 k + 95; the notes on the sheet.
        for (int k = 0; k < 7; ++k) {
            const std::string n = std::to_string(k);
            for (const char* pszLook : { "", "_dn", "_hi" }) {
                m_env.addPicture("lt_k" + n + pszLook, 700, 150, [k](int x, int y) {
                    return x >= 100 * k + 5 && x < 100 * k + 95 && y >= 5 && y < 145 ? Color(240, 240, 230, 255)
                                                                                     : Color(0, 0, 0, 0);
                });
                m_env.addSolid("lt_n" + n + pszLook, 30, 40, Color(20, 20, 20, 255));
            }
            m_env.addSounds({ ("lt_tone" + n).c_str() });
        }
        // The rotation match's pointer (a 200-pixel canvas, a bar from its
        // centre upwards) and two items, 20-pixel squares on window-sized
        // canvases: "a" east of the first pointer, "b" west of the second.
        m_env.addPicture("lt_pointer", 200, 200, [](int x, int y) {
            return x >= 95 && x < 105 && y >= 20 && y < 100 ? Color(200, 40, 40, 255) : Color(0, 0, 0, 0);
        });
        for (const auto& item : { std::make_pair(std::string("lt_item_a"), Point(600, 300)),
                 std::make_pair(std::string("lt_item_b"), Point(200, 500)) }) {
            const int cx = static_cast<int>(item.second.x), cy = static_cast<int>(item.second.y);
            m_env.addPicture(item.first, 800, 600, [cx, cy](int x, int y) {
                return x >= cx - 10 && x < cx + 10 && y >= cy - 10 && y < cy + 10 ? Color(40, 200, 40, 255)
                                                                                  : Color(0, 0, 0, 0);
            });
        }
        // The layer removal's two pieces on 400 x 300 canvases, 100 pixels
        // square at x 0 and 200, each under a cover of its own.
        for (int n = 1; n <= 2; ++n) {
            const int nLeft = 200 * (n - 1);
            auto block = [nLeft](int x, int y) {
                return x >= nLeft && x < nLeft + 100 && y < 100 ? Color(120, 110, 100, 255) : Color(0, 0, 0, 0);
            };
            m_env.addPicture("lt_piece_" + std::to_string(n), 400, 300, block);
            m_env.addPicture("lt_cover_" + std::to_string(n) + "_0", 400, 300, block);
            m_env.addSolid("lt_found_" + std::to_string(n), 60, 60, Color(250, 200, 60, 255));
        }
        // Its brush: a stroke is three frames of a tenth of a second.
        m_env.addText("lt_brush.anim",
            "load pz_sel\nseq still fps 10\nadd pz_sel\nseq move_0 fps 10\nadd pz_sel\n"
            "add pz_sel\nadd pz_sel\nseq move_1 fps 10\nadd pz_sel\nadd pz_sel\n"
            "add pz_sel\ndefault still\n");
        // The outline puzzles' square rings (their centre lines 70 pixels
        // on a side): at the corner of a 100-pixel mask, 200 pixels to the
        // right on a 300 x 100 one (both masks at the same offset), and at
        // (300, 250) on a 400 x 350 one.
        m_env.addPicture("lt_ring", 100, 100, [](int x, int y) { return squareRingAt(x, y, 0); });
        m_env.addPicture("lt_ring_right", 300, 100, [](int x, int y) { return squareRingAt(x - 200, y, 0); });
        m_env.addPicture("lt_ring_far", 400, 350, [](int x, int y) { return squareRingAt(x - 300, y - 250, 0); });
        // No wall round the paint bottles: the brush goes straight in.
        m_env.addPicture("c07_s02_music_bottle_boundry", 800, 600, [](int, int) { return Color(0, 0, 0, 0); });
    }

    // The puzzle as the class its moves need.
    template <class P> static P* as(PuzzleMode* pPuzzle)
    {
        P* pAs = dynamic_cast<P*>(pPuzzle);
        EXPECT_TRUE(pAs);
        return pAs;
    }
    GameMode* top() { return m_env.app()->getTopMode(); }
    // The instance of the engine word started with the script: a text of
    // its own, "demo:" and the name of a script of the demo data, or the
    // word's small demo script when empty (with the scripts that follow
    // it). The script is "<word>.txt".
    PuzzleMode* startScript(const std::string& sWord, const std::string& sScript)
    {
        const std::string sName = sWord + ".txt";
        std::string sText = sScript.empty() ? demopuzzles::script(sWord) : sScript;
        if (sText.compare(0, 5, "demo:") == 0)
            sText = m_env.app()->getResource(sText.substr(5).c_str())->asString().getBuffer();
        m_env.addText(sName, sText);
        for (const std::string& sFollowing : demopuzzles::followingScripts(sName))
            m_env.addText(sFollowing, demopuzzles::script(sFollowing.substr(0, sFollowing.size() - 4)));
        return start(sWord, sName);
    }
    // The puzzle's instance, started (or taken up again) through the game's
    // manager with the script; the owner forgets what it heard before.
    PuzzleMode* start(const std::string& sWord, const std::string& sScript)
    {
        Orn::List<Orn::String> lArgs { Orn::String(sScript.c_str()) };
        for (const std::string& sFollowing : demopuzzles::followingScripts(sScript))
            lArgs.append(Orn::String(sFollowing.c_str()));
        SuspendableMode* pMode = m_manager.startMode(sWord.c_str(), "later", lArgs);
        m_env.m_pOwner->m_pLastPuzzle = pMode;
        m_env.runFor(200);
        m_env.m_calls.clear();
        return dynamic_cast<PuzzleMode*>(pMode);
    }
    // Neither solved nor skipped, and not gone: more moves may be made.
    bool playing(PuzzleMode* pPuzzle)
    {
        return ownerHeard("owner(501, puzzle)") == 0 && top() != m_env.m_pOwner && !pPuzzle->isEnding();
    }
    // Frames until the condition holds; false after 5 s.
    template <class F> bool waitFor(F&& fnDone) { return m_env.runUntil(fnDone, 5000) >= 0; }
    int ownerHeard(const std::string& sCall)
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), sCall));
    }

    void click(const Point& p) { m_env.click(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // A press at one point, moves on the way, and the release at the other.
    void drag(const Point& from, const Point& to) { m_env.drag({ from, from + (to - from) * 0.5f, to }); }
    // A click where the sprite's picture is opaque and the condition (none:
    // any such point) holds.
    void clickOn(const Orn::SmartPtr<Sprite>& pSprite, const std::function<bool(const Point&)>& fnWhere = nullptr)
    {
        ASSERT_TRUE(pSprite);
        const Rect r = pSprite->getBounds();
        for (int y = r.getTop() + 1; y < r.getBottom(); y += 3)
            for (int x = r.getLeft() + 1; x < r.getRight(); x += 3) {
                Point p(static_cast<float>(x), static_cast<float>(y));
                if (x >= 0 && y >= 0 && x < 800 && y < 600 && pSprite->hitTestPixel(p, 0) && (!fnWhere || fnWhere(p))) {
                    click(p);
                    return;
                }
            }
        ADD_FAILURE() << "no point to click on " << imageOf(pSprite);
    }

    // --- The puzzles' moves ---

    // Item placing: drags the item by its centre so that its top-left
    // corner lands on the point.
    void place(PuzzleItemPlacing* pPuzzle, int nItem, const Point& corner)
    {
        Orn::SmartPtr<Sprite> pSprite = pPuzzle->getItems()[nItem]->pSprite;
        Point from = pSprite->getPhysicalBounds().getCenter();
        drag(from, from - pSprite->getPosition() + corner);
    }
    // Remove in order: clicks the first item whose predecessors have gone,
    // where no other item lies over it.
    void removeNext(PuzzleRemoveInOrder* pPuzzle)
    {
        for (OrderItem* pItem : pPuzzle->getItems()) {
            bool bFree = !pItem->bRemoved;
            for (int nBefore : pItem->lPredecessors)
                bFree = bFree && pPuzzle->getItems()[nBefore]->bRemoved;
            if (bFree) {
                clickOn(pItem->pSprite, [&](const Point& p) { return pPuzzle->findItemAt(p) == pItem; });
                m_env.runFor(300);
                return;
            }
        }
        ADD_FAILURE() << "nothing left to remove";
    }
    // Swap sort: swaps the first wrong item into a container it belongs
    // in; false when every item stands right.
    bool swapOne(PuzzleSwapSort* pPuzzle)
    {
        for (Orn::SmartPtr<SwapSortGroup> pGroup : pPuzzle->getGroups())
            for (int i = 0; i < pGroup->lItems.size(); ++i) {
                Orn::SmartPtr<SwapSortItem> pItem = pGroup->lItems[i];
                if (pItem->bCorrect)
                    continue;
                for (int j = 0; j < pGroup->lContainers.size(); ++j) {
                    if (j == i || !pItem->lContainers.contains(pGroup->lContainers[j]->sName))
                        continue;
                    click(pItem->position);
                    click(pGroup->lItems[j]->position);
                    EXPECT_TRUE(waitFor([&] { return !pGroup->bSwapping; }));
                    return true;
                }
            }
        return false;
    }
    // Hidden objects: a click on the item.
    void find(HiddenObjectCore* pScene, const char* pszItem)
    {
        click(pScene->getItemScreenPosition(pScene->resolveItem(pszItem)[0]));
        m_env.runFor(300);
    }

    // Flower bed: the tile whose left half is at (c1, r1) swapped with the
    // one at (c2, r2).
    void swapTiles(PuzzleAdjacentSwap* pPuzzle, int c1, int r1, int c2, int r2)
    {
        click(pPuzzle->cellToScreen(c1, r1) - Point(10, 0));
        click(pPuzzle->cellToScreen(c2, r2) - Point(10, 0));
        EXPECT_TRUE(waitFor([&] { return pPuzzle->isReady(); }));
    }
    // Cash register: a press on the key, held for a frame, and the tab's
    // slide.
    void pressKey(PuzzleRegister* pPuzzle, int nKey)
    {
        Point p = pPuzzle->getKeyRects()[nKey - 1].getCenter();
        m_env.press(static_cast<int>(p.x), static_cast<int>(p.y));
        m_env.release(static_cast<int>(p.x), static_cast<int>(p.y));
        m_env.runFor(200);
    }
    // Word search: a drag from the word's first letter to its last.
    void findWord(PuzzleCrosswords* pPuzzle, int nWord)
    {
        Grid& grid = pPuzzle->getBoard()->pGrid;
        Orn::SmartPtr<PCWord> pWord = pPuzzle->getWords()[nWord];
        drag(grid.cellToScreen(pWord->ptStart), grid.cellToScreen(pWord->ptEnd));
        EXPECT_TRUE(pWord->bSolved);
    }
    // Cipher: the first cell still blank gets its letter from the pop-up;
    // false when none is blank.
    bool fillLetter(PuzzleCypher* pPuzzle)
    {
        for (int w = 0; w < pPuzzle->getGuesses().size(); ++w)
            for (int i = 0; i < pPuzzle->getGuesses()[w].size(); ++i) {
                if (!pPuzzle->getGuesses()[w][i].isEmpty())
                    continue;
                click(pPuzzle->getCells()[w][i]->getPhysicalBounds().getCenter());
                m_env.runFor(600);
                int nLetter = pPuzzle->getAnswers()[w][i].getBuffer()[0] - 'a';
                click(pPuzzle->getPopupLetters()[nLetter]->getPhysicalBounds().getCenter());
                m_env.runFor(600);
                return true;
            }
        return false;
    }
    // Dice sudoku: a die of the value from the tray dragged by its centre
    // onto the cell's centre.
    void putDie(PuzzleDiceSudoku* pPuzzle, int nColumn, int nRow, int nValue)
    {
        for (const Orn::SmartPtr<SudokuPiece>& pDie : pPuzzle->getDice()) {
            if (pDie->m_nValue != nValue || pDie->m_bPlaced || pDie->m_bFixed)
                continue;
            Point from = pDie->getSprite()->getPosition();
            m_env.drag({ from, from + Point(10, 10), pPuzzle->getCellCenter(nColumn, nRow) });
            EXPECT_EQ(pPuzzle->getDieAt(nColumn, nRow), pDie);
            return;
        }
        ADD_FAILURE() << "no die " << nValue << " in the tray";
    }
    // Lock: clicks on the reel's face until it rests on its solution.
    void turnReel(PzLock* pLock, int nReel)
    {
        for (int i = 0; i < 20 && pLock->getPosition(nReel) != pLock->getSolution()[nReel]; ++i)
            m_env.click(100 + 80 * nReel + 50, 150);
        EXPECT_EQ(pLock->getPosition(nReel), pLock->getSolution()[nReel]);
    }
    // Gears: the gear dragged by its centre onto the peg of the demo board
    // (7 x 3 pegs 40 pixels apart from (200, 260)).
    void putGear(PuzzleGear* pPuzzle, int nGear, int nColumn, int nRow)
    {
        drag(pPuzzle->getPieces()[nGear]->pSprite->getPhysicalBounds().getCenter(),
            Point(200.0f + 40.0f * static_cast<float>(nColumn), 260.0f + 40.0f * static_cast<float>(nRow)));
        m_env.runFor(100);
    }
    // Grid rotate: left clicks turn the tile a quarter on until it stands
    // upright.
    void turnUpright(PuzzleGridRotate* pPuzzle, int nTile)
    {
        PuzzleGridItem* pTile = pPuzzle->getTiles()[nTile];
        for (int i = 0; i < 4 && static_cast<int>(pTile->pSprite->getRotation()) % 360 != 0; ++i)
            clickOn(pTile->pSprite);
    }
    // Sliding blocks: the piece dragged by the centre of its picture by
    // the distance.
    void slide(const Orn::SmartPtr<Sprite>& pPiece, const Point& by)
    {
        Point from = pPiece->getPhysicalBounds().getCenter();
        m_env.drag({ from, from + by * 0.25f, from + by * 0.5f, from + by * 0.75f, from + by });
        m_env.runFor(50);
    }
    // Graph walking: a click on the node's centre (a hovered node shows
    // another picture, which may be smaller).
    void walkTo(PuzzleGraphWalking* pPuzzle, const char* pszNode)
    {
        click(pPuzzle->findNode(pszNode)->pSprite->getPosition());
        EXPECT_EQ(pPuzzle->getCurrentNode(), pPuzzle->findNode(pszNode));
    }
    // Jigsaw: a point where a press picks the piece (its group, when it
    // is in one); (-1, -1) for none.
    static Point grabPoint(PuzzleJigsaw* pPuzzle, int nPiece)
    {
        Orn::SmartPtr<ItemPiece> pPiece = pPuzzle->getPieces()[nPiece];
        Draggable* pPicked = pPiece->m_pGroup ? static_cast<Draggable*>(pPiece->m_pGroup.get()) : pPiece.get();
        Orn::SmartPtr<Sprite> pSprite = pPiece->getSprite();
        const Rect bounds = pSprite->getPhysicalBounds().intersect(Rect(0, 0, 800, 600));
        for (int y = bounds.getTop(); y < bounds.getBottom(); y += 3)
            for (int x = bounds.getLeft(); x < bounds.getRight(); x += 3) {
                Point p(static_cast<float>(x), static_cast<float>(y));
                if (pPuzzle->getDragger()->findDraggableAt(p).get() == pPicked && pSprite->hitTestPixel(p, 0))
                    return p;
            }
        return Point(-1, -1);
    }
    // Jigsaw: the piece grabbed where a press picks it and let go with its
    // origin at the point.
    void dragOrigin(PuzzleJigsaw* pPuzzle, int nPiece, const Point& to)
    {
        Point from = grabPoint(pPuzzle, nPiece);
        ASSERT_GE(from.x, 0.0f) << "no point picks the piece";
        drag(from, from + to - PuzzleJigsaw::originOf(pPuzzle->getPieces()[nPiece].get()));
        m_env.runFor(1);
    }
    // Schematic: the point nearest the middle of the piece's button where
    // a press takes that button (not the button of a piece over it);
    // (-1, -1) for none.
    static Point buttonPoint(JigsawSchematic* pPuzzle, int nPiece)
    {
        Orn::SmartPtr<Sprite> pButton = pPuzzle->getPieces()[nPiece]->getButton();
        const Rect r = pButton->getBounds().intersect(Rect(0, 0, 800, 600));
        Point best(-1, -1);
        for (int y = r.getTop(); y < r.getBottom(); y += 3)
            for (int x = r.getLeft(); x < r.getRight(); x += 3) {
                Point p(static_cast<float>(x), static_cast<float>(y));
                if (pPuzzle->getControlAt(x, y) == pButton
                    && (best.x < 0 || (p - r.getCenter()).length() < (best - r.getCenter()).length()))
                    best = p;
            }
        return best;
    }
    // Schematic: the piece turned upright by clicks on its button, then
    // dragged by it onto its place (the offset plus its hot spot).
    void placeUpright(JigsawSchematic* pPuzzle, int nPiece)
    {
        Orn::SmartPtr<SchematicPiece> pPiece = pPuzzle->getPieces()[nPiece];
        for (int i = 0; i < 4 && static_cast<int>(pPiece->getSprite()->getRotation()) % 360 != 0; ++i) {
            click(buttonPoint(pPuzzle, nPiece));
            ASSERT_TRUE(waitFor([&] { return pPuzzle->getPuzzleState() != JigsawSchematic::STATE_TURNING; }));
        }
        Point from = buttonPoint(pPuzzle, nPiece);
        Point to = pPuzzle->getOffset() + pPiece->getSprite()->getImage()->getHotSpot() + from
            - pPiece->getSprite()->getPosition();
        m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
        m_env.move(static_cast<int>(from.x) + 10, static_cast<int>(from.y) + 10);
        m_env.move(static_cast<int>(to.x), static_cast<int>(to.y));
        m_env.release(static_cast<int>(to.x), static_cast<int>(to.y));
        EXPECT_EQ(pPiece->m_nState, ItemPiece::STATE_FIXED);
    }
    // Statue: clicks on the arm where no arm before it lies until it
    // stands in its own position.
    void setArm(PuzzleArms* pPuzzle, int nArm)
    {
        for (int i = 0; i < 8 && pPuzzle->getPositions()[nArm] != nArm % 4; ++i)
            clickOn(pPuzzle->getArms()[nArm], [&](const Point& p) {
                for (int j = 0; j < nArm; ++j)
                    if (pPuzzle->getArms()[j]->hitTestPixel(p, 0))
                        return false;
                return true;
            });
        EXPECT_EQ(pPuzzle->getPositions()[nArm], nArm % 4);
    }
    // Logic lock: the item dragged by its centre into the container.
    void putItem(PuzzleLogicLock* pPuzzle, int nItem, int nContainer)
    {
        Orn::SmartPtr<Sprite> pSprite = pPuzzle->getItems()[nItem]->m_pSprite;
        Point from = pSprite->getPhysicalBounds().getCenter();
        drag(from, from + pPuzzle->getContainers()[nContainer]->m_pos - pSprite->getPosition());
        m_env.runFor(300);
    }
    // Maze: a click on the next cell, and the carriage's ride there.
    void ride(PuzzleMaze* pPuzzle, int nColumn, int nRow)
    {
        Point cell(static_cast<float>(nColumn), static_cast<float>(nRow));
        click(pPuzzle->getMovementGrid()->cellToScreen(cell));
        EXPECT_TRUE(waitFor([&] { return pPuzzle->getState() != PuzzleMaze::STATE_MOVING; }));
        EXPECT_EQ(pPuzzle->getCurrentCell(), cell);
    }
    // Odd one out: once the grid has faded in, a click on the odd cell.
    void answer(PuzzleOddOneOut* pPuzzle)
    {
        ASSERT_TRUE(waitFor([&] { return !pPuzzle->isBusy(); }));
        clickOn(pPuzzle->getCellSprites()[pPuzzle->getOddCell()]);
        ASSERT_TRUE(waitFor([&] { return !playing(pPuzzle) || !pPuzzle->isBusy(); }));
    }
    // Outlines: from where the pointer is, pressed at the ring's top-left
    // corner of its centre line (x, y), round it clockwise and back, then
    // released.
    void traceRing(int x, int y)
    {
        moveInSteps(m_env, x, y);
        m_env.press(x, y);
        moveInSteps(m_env, x + 70, y);
        moveInSteps(m_env, x + 70, y + 70);
        moveInSteps(m_env, x, y + 70);
        moveInSteps(m_env, x, y);
        m_env.release(x, y);
    }
    // Outline painting: the brush into the bottle and out to a clear point.
    void dip(int nBottle)
    {
        const int aBottleX[4] = { 58, 165, 279, 382 };
        moveInSteps(m_env, aBottleX[nBottle], 432);
        moveInSteps(m_env, 220, 300);
    }
    // Sequence repeat: once it is the player's turn, the round's keys.
    void playRound(PuzzleSimon* pPuzzle)
    {
        ASSERT_TRUE(waitFor([&] { return pPuzzle->getPhase() == PuzzleSimon::PHASE_REPEAT; }));
        for (int nKey : pPuzzle->getRounds()[pPuzzle->getRound()])
            clickOn(pPuzzle->getKeys()[nKey]->pSprite);
    }
    // Layer removal: strokes on the piece until it is brushed free.
    void brush(PzRemoveLayers* pPuzzle, int nPiece)
    {
        PzRLPiece* pPiece = pPuzzle->getPieces()[nPiece];
        for (int i = 0; i < 10 && !pPiece->m_bRevealed; ++i) {
            int x = 150 + 200 * nPiece;
            m_env.press(x, 150);
            m_env.release(x, 150);
            ASSERT_TRUE(waitFor([&] { return !pPuzzle->isStrokePlaying(); }));
        }
        EXPECT_TRUE(pPiece->m_bRevealed);
    }
    // Rotation match: the pointer grabbed on its bar (straight up from its
    // centre) and let go towards the point.
    void turnPointer(PuzzleRotationMatch* pPuzzle, int nPointer, const Point& towards)
    {
        Point centre = pPuzzle->getElements()[nPointer]->getPosition();
        Point grip = centre - Point(0, 50);
        m_env.press(static_cast<int>(grip.x), static_cast<int>(grip.y));
        Point half = (grip + towards) * 0.5f;
        m_env.move(static_cast<int>(half.x), static_cast<int>(half.y));
        m_env.release(static_cast<int>(towards.x), static_cast<int>(towards.y));
        m_env.runFor(1500);
    }
    // Seating: the guest's card dragged by its centre onto the seat.
    void seat(PuzzleSeating* pPuzzle, int nGuest, int nSeat)
    {
        drag(pPuzzle->getGuests()[nGuest]->getCard()->getBounds().getCenter(),
            pPuzzle->getSeatRects()[nSeat].getCenter());
    }
    // Pouring jars: a click on each jar's pixels, and the pour.
    void pour(PuzzleSodaGallon* pPuzzle, int nFrom, int nTo)
    {
        ASSERT_TRUE(waitFor([&] { return pPuzzle->getState() == PuzzleSodaGallon::STATE_PLAYING; }));
        click(pPuzzle->getJarSprites()[nFrom]->getPhysicalBounds().getCenter());
        click(pPuzzle->getJarSprites()[nTo]->getPhysicalBounds().getCenter());
        ASSERT_TRUE(waitFor([&] { return pPuzzle->getState() != PuzzleSodaGallon::STATE_POURING; }));
    }
    // Whack-a-mole: a throw at the next target worth points that comes up.
    void throwAtGood(PuzzleWhackAMole* pPuzzle)
    {
        auto good = [&]() -> Orn::SmartPtr<MoleOut> {
            for (const Orn::SmartPtr<MoleOut>& pTarget : pPuzzle->getSlots())
                if (pTarget && pTarget->m_nState <= MoleOut::UP && pTarget->m_pKind
                    && pTarget->m_pKind->m_fPoints > 0.0f)
                    return pTarget;
            return Orn::SmartPtr<MoleOut>();
        };
        ASSERT_GE(m_env.runUntil([&] { return good(); }, 20000), 0);
        click(good()->m_pSprite->getPhysicalBounds().getCenter());
    }
    // Word sort: the next part not yet locked dragged into its slot; false
    // when every part of the headline is.
    bool sortOne(PuzzleWordSort* pPuzzle)
    {
        for (PuzzleHeadlineSlot* pSlot : pPuzzle->getHeadlines()[pPuzzle->getCurrentHeadline()]->m_lSlots) {
            if (pSlot->m_pPart->m_bLocked)
                continue;
            Point from = pSlot->m_pPart->m_pSprite->getPosition();
            m_env.drag({ from, from + Point(7, -7), pSlot->m_pt });
            EXPECT_TRUE(pSlot->m_pPart->m_bLocked);
            return true;
        }
        return false;
    }
    // Stock sliding blocks: the piece dragged by its first cell through the
    // offsets from there.
    void slideCells(PuzzleKlotskiPiece* pPiece, std::initializer_list<Point> offsets)
    {
        Point from = pPiece->pSprite->getPosition() + Point(32, 32);
        m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
        Point last = from;
        for (const Point& offset : offsets) {
            last = from + offset;
            m_env.move(static_cast<int>(last.x), static_cast<int>(last.y));
        }
        m_env.advance(300);
        m_env.release(static_cast<int>(last.x), static_cast<int>(last.y));
    }
    // Remove pairs: a click on each item of the group.
    void removeGroup(PuzzleRemovePairs* pPuzzle, int nGroup)
    {
        for (PRPItem* pItem : pPuzzle->getCurrentStep()->m_lGroups[nGroup]->getItems())
            clickOn(pItem->m_pSprite);
        m_env.runFor(1500);
    }

    PuzzleEnv m_env;
    // Goes before the application, with the puzzles suspended in it.
    CVSMM m_manager { m_env.m_pOwner };
};
