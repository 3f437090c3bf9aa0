// The suspects stage of a case: the suspects are sorted into a grid of
// categories, then, turn by turn, the innocent suspect whose evidence item
// changed is picked out until only the culprit is left.
#pragma once

#include "corvane2/investigation/PlayMode.h"
#include "corvane2/investigation/SMSuspect.h"

#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

class MinigameState;

// Started by the case map for a "suspects" step: construct it with the
// lower-cased scene name, the case's title and the scene name again, hand
// it the case's suspects and suspect bar (setSuspects, setSuspectBar) and
// push it. It reads "<scene>_suspects.txt" and "evidence-items.txt" when it
// enters; when the culprit has been shown it marks the scene over in the
// current player's profile (g_pProfile must exist) and closes, as every play
// screen does. It is saved into the profile whenever it closes: the record
// "<scene>_suspects.txt" keeps the seed of its generator, the record
// "<scene>" the grid and the phase. A bad suspects file fails on entry with
// a FatalErrorException naming the file and line; a saved record that does
// not fit the file is dropped (logged) and the stage starts afresh.
// Main thread only.
class SuspectsMode : public PlayMode {
public:
    // The stage's own callbacks: the wrong accusation's gathering and the
    // dealing out are over, the continue button.
    enum { ID_GATHERED = 0, ID_DEALT = 1, ID_CONTINUE = 1234 };
    enum {
        PHASE_HEADERS = 0,
        PHASE_SORTING = 1,
        PHASE_SCORING = 2,
        PHASE_LAYOUT = 3,
        PHASE_MEMORISE = 4,
        PHASE_CHANGE = 5,
        PHASE_ACCUSE = 6,
        PHASE_REGROUP = 7,
        PHASE_CULPRIT = 8,
        PHASE_OVER = 9
    };
    // Grid sizes the stage lays out.
    enum { MIN_COLUMNS = 3, MAX_COLUMNS = 4, MIN_ROWS = 2, MAX_ROWS = 4 };
    // Sizes "fontoverridetext" may give.
    enum { MIN_FONT_SIZE = 6, MAX_FONT_SIZE = 72 };
    // The cards' texts stand from x CARD_TEXT_LEFT to CARD_TEXT_RIGHT of
    // their 125 pixels: the HUD draws a card from x 5 of the screen, and its
    // clue list's text from x 14 (the list's label at 10 and its padding) to
    // 125, so both read in one column, clear of the panel's rim.
    enum { CARD_TEXT_LEFT = 9, CARD_TEXT_RIGHT = 120 };
    // Each fact of a card stands in a cell of its own, two cells a row a
    // pixel apart; all the facts of a card share the size at which the
    // widest of them fits its cell.
    enum { CARD_FACT_WIDTH = (CARD_TEXT_RIGHT - CARD_TEXT_LEFT - 1) / 2, CARD_FACT_HEIGHT = 20 };

    SuspectsMode(const char* pszScene, const char* pszTitle, const char* pszDescription);
    ~SuspectsMode() override;

    // --- The stage's own operations, in the order they were added ---

    // A speech pop-up of the text, not while the stage is being restored;
    // the stage gives no portrait.
    virtual void queueSpeech(const char* pszText, const char* pszPortrait);
    // The sorting's balloons, once a sorting frame.
    virtual void showTutorialTips();
    // The changed item sparkles.
    virtual void showEliminationHint();

    // --- Overrides ---

    // Phase 1: the cells of a misplaced suspect; phase 6: the changed item's
    // suspect (the turn then earns less).
    bool showClue() override;
    // The sorting's rating: 125, 62, 25, 0, -25, -62 or -125 by minutes.
    int getTimeRating() override;
    // The play values, then the grid and phase of the saved record.
    void loadPlayerValues() override;
    // The play values, then the grid, the phase code and the moves. Left
    // during the sorting's count-up, the stage pays the rest of the sorting
    // first; left during the evidence turns (which come back with every
    // suspect), it takes the points of its eliminations back off the case
    // score.
    void savePlayerValues() override;
    void onCallback(int nId, void* pData) override;
    void onEnter() override;
    void onClose() override;
    void onActivate() override;
    bool onKeyUp(int nKey, int nModifiers) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    void onUpdate(float dt) override;

    // --- The suspects file and the records ---

    void loadSuspects(const char* pszScene);
    // The keys of "evidence-items.txt" that the string tables have a text
    // for, lower-cased, in file order.
    Orn::List<Orn::String> loadEvidenceItems();
    SMSuspect* createSuspect(const Orn::String& sId, const Orn::String& sCategories, bool bCulprit);
    void createNameLabel(SMSuspect* pSuspect);
    void renderCards();
    SMSuspect* findSuspect(const Orn::String& sId);
    SMSuspect* findCulprit();
    Orn::List<SMSuspect*> getRemainingSuspects();
    // The record's seed when it exists, else a new one filed under the name.
    void seedRandom(const Orn::String& sRecord);

    // --- Sorting ---

    Point getCellPosition(int nColumn, int nRow);
    bool isPlacedCorrectly(SMSuspect* pSuspect);
    int countPlacedCorrectly();
    bool isSorted();
    // Null when every suspect is placed correctly.
    SMSuspect* pickMisplacedSuspect();
    void assignGridPositions();
    void placeSuspect(SMSuspect* pSuspect, const Point& p);
    SMSuspect* suspectAt(int x, int y);
    void deselect();
    void refreshHighlights();
    void updateSuspectLook(SMSuspect* pSuspect, bool bRefresh);
    void showHoveredCard();
    void showClueLabels();
    void onSorted();
    int getMoveBonus(int nBase);
    Point getTutorialCellPosition(const Orn::String& sId);
    Point getSuspectPosition(const Orn::String& sId);

    // --- Evidence ---

    Rect getItemsArea();
    Point getLayoutCell(int nIndex);
    void startItemsPhase();
    Orn::SmartPtr<Image> getItemImage(SMSuspect* pSuspect, int nIndex);

    // For tests and the developer's demo.
    const Orn::String& getScene() const { return m_sScene; }
    int getPhase() const { return m_nPhase; }
    int getMoves() const { return m_nMoves; }
    int getCategoryCount(int nAxis) const { return m_nCategoryCount[nAxis == 0 ? 0 : 1]; }
    const Orn::List<Orn::String>& getCategories(int nAxis) const { return m_lCategories[nAxis == 0 ? 0 : 1]; }
    const Orn::List<Orn::String>& getHeaderTexts(int nAxis) const { return m_lHeaderTexts[nAxis == 0 ? 0 : 1]; }
    const Orn::List<Orn::SmartPtr<Label>>& getHeaderLabels(int nAxis) const
    {
        return m_lHeaderLabels[nAxis == 0 ? 0 : 1];
    }
    const Orn::List<Orn::SmartPtr<Sprite>>& getWrongMarkers(int nAxis) const
    {
        return m_lWrongMarkers[nAxis == 0 ? 0 : 1];
    }
    const Orn::List<SMSuspect*>& getSuspectList() const { return m_lSuspects; }
    SMSuspect* getSelected() const { return m_pSelected; }
    SMSuspect* getTarget() const { return m_pTarget; }
    bool isRestoring() const { return m_bRestoring; }
    int getHintPenalty() const { return m_nHintPenalty; }
    int getWrongClicks() const { return m_nWrongClicks; }
    bool hasHintTimer() const { return static_cast<bool>(m_pHintTimer); }
    Orn::SmartPtr<Label> getClueLabel(int i) const { return m_pClueLabels[i == 0 ? 0 : 1]; }
    Orn::SmartPtr<Image> getDefaultCard() const { return m_pDefaultCard; }
    Orn::SmartPtr<Label> getTooltip() const { return m_pTooltip; }
    Orn::SmartPtr<CustomButton> getContinueButton() const { return m_pContinueButton; }
    Orn::Random& getRandom() { return m_random; }

protected:
    // One line of the suspects file, and its checks; see loadSuspects.
    struct FileReader;
    void readSuspectsLine(FileReader& r);
    void checkSuspectsFile(FileReader& r);
    void drawDecoys(FileReader& r, const Orn::List<Orn::String>& lEvidence);
    // A cell for each suspect that puts none of them in a cell of its
    // categories (the file's check made sure there is one).
    bool scrambleFallback(int* anCell);
    // Whether the saved record fits the suspects just read; the reason
    // when it does not.
    bool checkSavedRecord(MinigameState* pState, Orn::String* psProblem);
    // Entering's steps: whether the saved stage is taken up (one that does
    // not fit is logged and dropped), the headers' order from the seed,
    // the suspects at their cells, the default card's instructions.
    bool acceptSavedRecord();
    void shuffleHeaders();
    void placeOnGrid();
    void showInstructionCard();
    // The suspects swapped at random until none stands in a cell of its
    // categories; a bounded number of rounds, then a known arrangement.
    void scramble();
    void makeHeaders();
    bool sortingClick(int nButton, int x, int y);
    bool sortingMove(int x, int y);
    void showSortingHint();
    void updateHeaders(float dt);
    void updateSorting(float dt);
    void updateScoring(float dt);
    // One suspect's share of the sorting's payment, to the case score and
    // bonus; the count-up pays one a step.
    void paySortingShare();
    // The shares the count-up has not paid yet, all at once; nothing
    // outside the count-up.
    void payRestOfSorting();
    void updateLayoutWait(float dt);
    void updateMemorise();
    // An evidence turn's change, step by step on its clock: the items fade
    // out, one changes while hidden (or, with only the culprit left, the
    // culprit comes forward), they fade back in, the turn ends.
    void updateChange(float dt);
    // The step's sound, once a turn, when a suspect besides the culprit
    // remains.
    void playChangeSound(int nStep, const char* pszSample, bool bAnyoneLeft);
    // The suspect whose item changes, and its new item; the culprit when
    // nobody else remains.
    void changeHiddenItem(const Orn::List<SMSuspect*>& lRemaining);
    void revealCulprit();
    // The culprit's phase after the reveal, else the next accusation (with
    // the tutorial's tip on the changed item the first time).
    void endChange(bool bCulpritRevealed);
    void showChangedItemTip();
    void updateCulprit(float dt);
    void finishSwap();
    void accuse(SMSuspect* pSuspect);
    void dealOut();
    void showTooltipAt(int x, int y);
    void removeTooltip();
    // A new item sprite of the image at the point, its hot spot moved to
    // the centre of its pixels.
    Orn::SmartPtr<Sprite> makeItemSprite(Orn::SmartPtr<Image> pImage, const Point& p);
    Orn::String tutorialSuspectId() const;
    bool tipShown(const char* pszKey);
    bool offerTip(const char* pszKey, const Point& p, bool bOk, bool bFixed, bool bSmall, int nX, int nY);

    Orn::String m_sScene;
    int m_nMoves;
    int m_nCategoryCount[2];
    Orn::List<Orn::String> m_lCategories[2];
    Orn::List<bool> m_lHeaderShown[2];
    Orn::List<Orn::String> m_lHeaderTexts[2];
    Orn::List<Orn::SmartPtr<Label>> m_lHeaderLabels[2];
    Orn::List<Orn::SmartPtr<Sprite>> m_lHeaderSprites[2];
    Orn::List<Orn::SmartPtr<Sprite>> m_lWrongMarkers[2];
    Orn::List<Orn::SmartPtr<Sprite>> m_lHintMarkers[2];
    // Owned.
    Orn::List<SMSuspect*> m_lSuspects;
    Orn::SmartPtr<AnimSprite> m_pTipArrow;
    SMSuspect* m_pSelected;
    // The swap partner while sorting; the suspect whose item changed while
    // eliminating; the culprit while it is revealed.
    SMSuspect* m_pTarget;
    float m_fPhaseTime;
    int m_nStep;
    int m_nHintPenalty;
    int m_nPhase;
    int m_nRevealIndex;
    Orn::SmartPtr<Label> m_pClueLabels[2];
    Orn::SmartPtr<Image> m_pDefaultCard;
    Orn::SmartPtr<Label> m_pTooltip;
    Orn::SmartPtr<CustomButton> m_pContinueButton;
    Orn::Random m_random;
    // Set while a saved stage is brought back; cleared once it reaches
    // m_nRestoreEnd.
    bool m_bRestoring;
    // The phase at which a restored stage stands where it was left and
    // plays on as a fresh one would, its speeches heard: the sorting for a
    // grid left unsolved, the evidence's layout for one left in the
    // count-up (paid when it was left), the memorising for one left in the
    // evidence turns (their items' speech was heard then).
    int m_nRestoreEnd;
    int m_nWrongClicks;
    // The points the eliminations of this visit have added to the case
    // score.
    int m_nEliminationPoints;
    Orn::SmartPtr<Timer> m_pHintTimer;
    // The file's start speeches, queued once the stage knows it starts
    // afresh.
    Orn::List<Orn::String> m_lStartSpeeches;
};
