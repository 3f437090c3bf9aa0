// The swap-sort stock puzzle: items stand scrambled in containers; a click
// on one item and one on another of its group swaps them, until every item
// stands in a container it belongs in.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/SwapSortRecords.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class SoundSample;
class Sprite;

// Every step is a virtual operation a subclass may replace, and the records
// come from virtual factories. Per group: idle, first selected, both
// selected and swapping (0.5 s), idle again; selection is by clicks, the
// dragger is not used. When every group is complete the puzzle posts 501
// once and takes no more clicks.
//
// The scramble gives up after MAX_SCRAMBLE_ATTEMPTS shuffles (a group whose
// every arrangement is correct, such as a group of one item, could never
// be scrambled) and keeps the best arrangement found. A group's completion
// effect plays once, on that group only, when it is first found complete,
// and the group then takes no more clicks (its pictures have faded away).
// An item or group without a highlight simply shows none.
// Scripts whose groups lack locations for their containers or items, or
// containers for their items, fail on entering, naming the first item or
// container line left without one; so do groups whose items could never all
// stand in containers they belong in (an item whose "ItemContainer" lines
// name none it can stand in, or two that need the one container), naming
// the item's line.
//
// The end of a swap arrives from the moving sprite's controller during the
// frame update. Main thread only.
class PuzzleSwapSort : public PuzzleMode {
public:
    // Callback id of the end of a swap's move (data: the group).
    enum { CB_SWAP_DONE = 0 };
    // Z-orders at rest; selection raises the pictures and highlights.
    enum {
        CONTAINER_Z = 153,
        ITEM_Z = 103,
        HIGHLIGHT_Z = 102,
        AUTO_HIGHLIGHT_Z = 158,
        FIRST_PICTURE_Z = 157,
        FIRST_HIGHLIGHT_Z = 156,
        SECOND_PICTURE_Z = 155,
        SECOND_HIGHLIGHT_Z = 154,
        FOREGROUND_Z = 10010
    };
    // Shuffles tried at least (unless one leaves no item correct) and at
    // most per group.
    enum { MIN_SCRAMBLE_ATTEMPTS = 100, MAX_SCRAMBLE_ATTEMPTS = 1000 };

    // pszName: the engine or registry word; lArgs[0] names the script, read
    // on entering.
    PuzzleSwapSort(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Breaks the records' cycles and releases them.
    ~PuzzleSwapSort() override;

    // --- Own virtual operations, in their fixed order ---

    virtual Orn::SmartPtr<SwapSortGroup> createGroup();
    virtual Orn::SmartPtr<SwapSortSubGroup> createSubGroup();
    virtual Orn::SmartPtr<SwapSortItem> createItem();
    // Shuffles the containers of groups that ask for it, places and shows
    // them.
    virtual void layoutContainers();
    // Shuffles every group's items into the arrangement with the fewest
    // correct items found and places them.
    virtual void scrambleItems();
    // The item's position and both its pictures move there; the wrong
    // picture shows.
    virtual void setItemPosition(Orn::SmartPtr<SwapSortItem> pItem, const Point& position);
    // Updates the group's sub-groups; true when all are done (the first
    // time, the completion effect plays).
    virtual bool isGroupComplete(Orn::SmartPtr<SwapSortGroup> pGroup);
    virtual void updateSubGroups(Orn::SmartPtr<SwapSortGroup> pGroup);
    virtual void showContainerCorrect(Orn::SmartPtr<SwapSortContainer> pContainer);
    virtual void showItemCorrect(Orn::SmartPtr<SwapSortItem> pItem);
    virtual void showContainerWrong(Orn::SmartPtr<SwapSortContainer> pContainer);
    virtual void showItemWrong(Orn::SmartPtr<SwapSortItem> pItem);
    // True for a group without sub-groups.
    virtual bool areSubGroupsDone(Orn::SmartPtr<SwapSortGroup> pGroup);
    // The picture that stands for the item now.
    virtual Orn::SmartPtr<Sprite> getItemSprite(Orn::SmartPtr<SwapSortItem> pItem);
    // Its own highlight, or the group's for the selection it holds; null.
    virtual Orn::SmartPtr<Sprite> getHighlightSprite(Orn::SmartPtr<SwapSortItem> pItem);
    // Correctness, display, sounds and the solved test.
    virtual void evaluate();
    virtual void selectFirst(Orn::SmartPtr<SwapSortItem> pItem);
    // Not selected: "Deselecting not selected Item: <picture>".
    virtual void deselect(Orn::SmartPtr<SwapSortItem> pItem);
    // Starts the swap; without a first selection: "Selecting second item
    // without first".
    virtual void selectSecond(Orn::SmartPtr<SwapSortItem> pItem);
    virtual void swapItems(Orn::SmartPtr<SwapSortItem> pItemA, Orn::SmartPtr<SwapSortItem> pItemB);

    // --- Hooks of the bases ---

    // Reads the script with a fresh context, checks it, lays the containers
    // out, scrambles and evaluates.
    void onEnter() override;
    // The click rule; always consumed.
    bool onMouseDown(int nButton, int x, int y) override;
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // What a game's chrome (and a test) looks at.
    const Orn::List<Orn::SmartPtr<SwapSortGroup>>& getGroups() const { return m_lGroups; }
    bool isSolved() const { return m_nSolved != 0; }
    // The generator of the container shuffle and the scramble.
    Orn::Random& getRandom() { return m_random; }

protected:
    // 1 once every group was found complete.
    int m_nSolved;
    Orn::List<Orn::SmartPtr<SwapSortGroup>> m_lGroups;
    Orn::SmartPtr<SoundSample> m_pSfxPickUp;
    Orn::SmartPtr<SoundSample> m_pSfxSwap;
    Orn::SmartPtr<SoundSample> m_pSfxCorrect;
    // The second selected item is highlighted too.
    bool m_bHighlightBoth;
    // Correct items cannot be picked; the correct sound plays when items
    // become correct.
    bool m_bIndividualLock;
    // Every item gets a highlight of its own picture, its pictures tinted.
    bool m_bAutogenerateHighlight;
    Orn::Random m_random;

private:
    static const ReaderWord<PuzzleSwapSort, SwapSortCtx> s_aWords[];

    void wordGroup(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordRandomizeContainers(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordContainer(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordContLocation(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordItemLocation(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordSubGroup(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordSubForeground(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordItem(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordItemContainer(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordItemHighlight(SwapSortCtx* pCtx, Orn::List<Orn::String>& lTokens);

    // A sprite of its own centred copy of the named image at the puzzle
    // offset.
    Orn::SmartPtr<Sprite> makeCentredSprite(const Orn::String& sImage, int nZOrder);
    // A point read as two integers, moved by the offset.
    Point readLocation(Orn::List<Orn::String>& lTokens);
    // Groups without enough locations or containers for what they hold,
    // or whose items could never all stand right at once.
    void checkScript(const SwapSortCtx& context);
    // An item that belongs in none of the containers it can stand in, or
    // items that cannot all stand in containers they belong in at once,
    // fail naming the item's line.
    void checkArrangement(Orn::SmartPtr<SwapSortGroup> pGroup, const Orn::String& sGroupLine,
        const Orn::List<Orn::String>& lItemLines);
    // The completion effect on the group's sub-groups without "noeffect".
    void playCompletionEffect(Orn::SmartPtr<SwapSortGroup> pGroup);
    bool isShown(const Orn::SmartPtr<Sprite>& pSprite);
    void show(const Orn::SmartPtr<Sprite>& pSprite);
    void hide(const Orn::SmartPtr<Sprite>& pSprite);
};
