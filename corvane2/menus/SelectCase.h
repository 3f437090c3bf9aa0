// The case selection: the bookshelf with one book per case, grouped, the
// groups unlocking as the cases before them are solved, a ribbon on every
// solved case, the story volumes of the case journal and the locked rack of
// vials that opens the bonus puzzle once every case is solved.
#pragma once

#include "corvane2/player/CaseList.h"

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

class CaseBook;

// A new shelf per visit, pushed by the main menu behind a fade to black.
// It reads the case list when entered and keeps it: the case page and the
// case screens above it point into it, so they always close before the
// shelf. Every time it becomes the top screen it brings the locks, ribbons
// and the bonus rack up to date from the current player (g_pProfile), whom
// it needs. Keys other than Esc and clicks beside its buttons do nothing,
// and are consumed.
//
// Group k + 1 opens once every case of groups 0 to k is solved; group 0 is
// always open. Newly opened books light up one after another and can be
// clicked once their glow is full. A ribbon marks each solved case; it
// fades in, with a sound, the first time the player sees it. A book's
// ribbon picture is "case_ribbon_NN" with the case's number. Story volume
// k opens once group k is solved (only in English; other languages show
// the picture "placeholder_books" instead).
//
// Two lines go to the standard output (not the log): "Unlocked group : %d"
// when a group opens, and "User exited, leaving bookshelf" when the player
// left a case for the main menu and the shelf closes on its way there.
class SelectCase : public GameMode {
public:
    enum {
        ID_MENU = 2,              // the menu button: back to the main menu
        ID_BONUS = 3,             // the vials: the bonus puzzle
        ID_LOCK_OPENED = 4,       // the bonus lock's opening has ended
        ID_FIRST_STORY = 5,       // story volumes 5..8
        ID_FIRST_BOOK = 9,        // the book of case n sends n + 8
        ID_BOOK_UNLOCKED = 26,    // a book's glow is full (data: its CaseBook)
        ID_BOOK_UNLOCK_SOUND = 27 // a book's glow starts (data: its CaseBook)
    };
    enum { STORY_COUNT = 4 };

    SelectCase();
    // The case records go with the list.
    ~SelectCase() override;

    void onCallback(int nId, void* pData) override;
    // Builds the shelf (see the class comment), then opens the page of the
    // player's case in progress, and asks the tutorial question of a
    // player who was not asked yet (above the page when both come).
    void onEnter() override;
    // A player who left a case for the main menu passes the shelf: it
    // closes. Otherwise the tip "SelectCase" (once per player), the music
    // "MainMenu", the locks and ribbons, and once every case is solved the
    // open bonus rack (with the congratulation, once per player).
    void onActivate() override;
    // A screen over the shelf (the locked vials' card, the bonus puzzle, a
    // page) takes the vials' tooltip away.
    void onDeactivate(GameMode* pNewTop) override;
    // Esc leaves for the main menu like the menu button.
    bool onKeyDown(int nKey, int nModifiers) override;
    // The vials' tooltip while the pointer is over them and the shelf is
    // the top screen.
    bool onMouseMove(int x, int y) override;
    // A click on the locked vials says why they are locked.
    bool onMouseUp(int nButton, int x, int y) override;

    // The first record of the number; null when the list has none.
    CaseBook* findCase(int nNumber) const;
    // Reads "cases.txt" and puts the books on the shelf.
    void loadCases();
    // The ribbons of the solved cases, the new ones faded in.
    void updateRibbons();
    // The ribbons, then (unless books are still lighting up) which groups,
    // books and story volumes are open; a newly opened group lights up.
    void updateLocks();

    const CaseList& getCaseList() const { return m_cases; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getRibbons() const { return m_lRibbons; }
    Orn::SmartPtr<CustomButton> getBonusVials() const { return m_pBonusVials; }
    Orn::SmartPtr<Sprite> getBonusLock() const { return m_pBonusLock; }
    Orn::SmartPtr<Label> getTooltip() const { return m_pTooltip; }
    const Orn::List<Orn::SmartPtr<Button>>& getStoryButtons() const { return m_lStoryButtons; }
    int getUnlockAnimations() const { return m_nUnlockAnimations; }

private:
    // The book's glow: it fades in after the delay (seconds), the book
    // becomes clickable when it is full, then it fades out.
    void startUnlockAnimation(CaseBook* pCase, float fDelay);
    // Back to the main menu behind a fade to black.
    void leave();
    // The rack's tooltip at the pointer, made or kept.
    void showVialsTooltip(int x, int y);
    // Takes the rack's tooltip off the shelf, if it shows.
    void hideVialsTooltip();

    CaseList m_cases;
    Orn::List<Orn::SmartPtr<Sprite>> m_lRibbons;
    Orn::SmartPtr<CustomButton> m_pBonusVials;
    // While not every case is solved; null once it is gone.
    Orn::SmartPtr<Sprite> m_pBonusLock;
    // While the pointer is over the vials with nothing over the shelf; null
    // otherwise.
    Orn::SmartPtr<Label> m_pTooltip;
    // Empty in languages without the story volumes.
    Orn::List<Orn::SmartPtr<Button>> m_lStoryButtons;
    int m_nUnlockAnimations;
};
