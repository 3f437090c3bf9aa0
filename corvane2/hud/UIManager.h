// The heads-up display of the case screens: the frame around the play area,
// the menu and suspects buttons, the hint pipe with its two-digit count and
// refill animation, the magnifying-glass button, the status line, the clue
// list with its instruction picture, and the (hidden) case score.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

class GameMode;
class Image;
class Timer;

// Not a screen: a part of one. The owner (a play screen, the puzzle chrome,
// the speech pop-up) makes it while it enters, keeps it in a SmartPtr and
// updates it each frame (update, or updateSoundTimer when it has no hint
// pipe). Every sprite and button goes into the owner and stays there when
// the HUD is released; the buttons report to the owner: 51 menu, 52 hint,
// 53 magnifying glass, 54 suspects. The HUD reads and writes the current
// player's case score and hint counts (g_pProfile), which must exist. Parts
// that were never made (hint pipe and digits, status line, magnifying
// glass) are passed over by every operation. Main thread only.
class UIManager : public Orn::RefCountedObject {
public:
    enum { ID_MENU = 51, ID_HINT = 52, ID_MAGNIFYING_GLASS = 53, ID_SUSPECTS = 54 };

    // The buttons, the hidden score label, the hidden clue list and
    // instruction picture (see init).
    explicit UIManager(GameMode* pOwner);
    // The same, then the status line shows the string-table text of the
    // key, when the tables hold the key (else no status line is made).
    UIManager(GameMode* pOwner, const char* pszStatusKey);
    // Releases the parts; the sprites stay in the owner.
    ~UIManager() override;

    // The outer frame ("outerframe_top", "_right", "_bottom", z 0) and the
    // level back ("levelback", "_right", "_top", "_bottom", z 1113), all
    // at (0, 0).
    void createFrame();
    // The hint pipe (52, with its tooltip), the stopped refill animation
    // "hint_change.anim" and the two digits, showing the count at once.
    void createHintButton();

    // The score label's text: the case score with "," between thousands;
    // the label stays hidden.
    void updateScore();
    // Once a frame: the hint pipe fades to half and is disabled at 0
    // hints (back when there are hints again), the refill animation runs
    // and the hint sound's timer counts.
    void update(float dt);
    // Only the hint sound's timer, for owners without a hint pipe.
    void updateSoundTimer(float dt);
    // The refill animation advances; the digits take a changed count only
    // from its frame 10 on, in the middle of the refill.
    void updateHintAnimation(float dt);
    // The digits "ui_<tens>" and "ui_<units>" of the player's hint count;
    // a count above 99 shows 99 and one below 0 shows 0.
    void refreshHintDigits();
    // The hint pipe's click: with hints left and a hint pipe, asks the owner
    // (an IClueUser, "Assertion failed : pMode" otherwise) for a clue; when
    // it gave one a hint is spent (hints - 1, hints used + 1) and the refill
    // animation plays.
    void useHint();
    // The player found a hidden pipe: hints gained + 1, hints + 1, the
    // refill animation plays.
    void addHint();
    // Where a hint points: a "hintpipe" picture at (x, y + 20) that fades
    // after a second and leaves, five rising "smoke_2" puffs around it, and
    // "sfx_hint_used" at most once per half second.
    void showHintEffect(const Point& p);
    // Enables or disables the hint pipe, fading it and its digits to full
    // or to half over a second.
    void setHintEnabled(bool bEnabled);
    // Disables a button at count 0 (fading it to half) and enables it again
    // when the count rises (fading it back); otherwise nothing.
    void fadeButtonForCount(Orn::SmartPtr<CustomButton> pButton, int nCount);
    // Replaces the magnifying-glass button: none when off; when on, the
    // small or large picture set by the player's option (53, tooltip).
    void setMagnifyingGlass(bool bOn);
    // Enables or disables it with the fade of the hint pipe.
    void setMagnifyingGlassEnabled(bool bEnabled);
    // Alpha 1 or 0 on the magnifying glass, hint pipe, menu button and
    // digits (not the suspects button).
    void setButtonsVisible(bool bVisible);
    // Drops every running effect of the hint pipe, the magnifying glass
    // and the digits.
    void stopButtonEffects();
    // The suspects button blinks twice between normal and highlight.
    void flashSuspectsButton();
    // The clue list shows the text of "Instructions" + suffix in the theme
    // font "Corvane::ClueList" (the instruction picture hides).
    void showInstructions(const char* pszSuffix);
    // The instruction picture shows the image at x 5 (the clue list hides).
    void showInstructionImage(Orn::SmartPtr<Image> pImage);
    // The status line, black, centred at (469, 580) in the largest size up
    // to 23 of "garamondpremrpro-smbd.otf" that fits 495 x 20; made on
    // first use. The text is shown as it stands.
    void setStatusText(const char* pszText);
    void setStatusTextPosition(const Point& p);
    void setStatusTextZOrder(int nZOrder);

    // Copies; null for parts not made.
    Orn::SmartPtr<CustomButton> getMenuButton() const { return m_pMenuButton; }
    Orn::SmartPtr<CustomButton> getHintButton() const { return m_pHintButton; }
    Orn::SmartPtr<CustomButton> getSuspectsButton() const { return m_pSuspectsButton; }
    Orn::SmartPtr<CustomButton> getMagnifyingGlassButton() const { return m_pMagButton; }
    Orn::SmartPtr<Label> getStatusLabel() const { return m_pStatusLabel; }
    Orn::SmartPtr<Label> getScoreLabel() const { return m_pScoreLabel; }
    Orn::SmartPtr<Label> getClueListLabel() const { return m_pClueList; }
    Orn::SmartPtr<Sprite> getInstructionPicture() const { return m_pInstructionPicture; }
    Orn::SmartPtr<AnimSprite> getHintAnimation() const { return m_pHintAnimation; }
    // 0 tens, 1 units.
    Orn::SmartPtr<Sprite> getHintDigit(int nIndex) const { return m_apHintDigits[nIndex == 0 ? 0 : 1]; }
    // -1 until the digits first showed a count.
    int getShownHintCount() const { return m_nShownHints; }
    bool isMagnifyingGlassOn() const { return m_bMagnifyingGlass; }

private:
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    void init(GameMode* pOwner);
    void createButtons();
    void createHintDigits();
    // Adds a linear fade of the sprite's alpha over a second.
    static void fade(Orn::SmartPtr<Sprite> pSprite, float fFrom, float fTo);

    Orn::SmartPtr<Label> m_pScoreLabel;
    // Not owned.
    GameMode* m_pOwner;
    Orn::SmartPtr<Sprite> m_apHintDigits[2];
    int m_nShownHints;
    Orn::SmartPtr<CustomButton> m_pHintButton;
    Orn::SmartPtr<CustomButton> m_pSuspectsButton;
    Orn::SmartPtr<CustomButton> m_pMenuButton;
    // Run out: the hint sound may play again.
    Orn::SmartPtr<Timer> m_pSoundTimer;
    Orn::SmartPtr<CustomButton> m_pMagButton;
    bool m_bMagnifyingGlass;
    Orn::SmartPtr<Label> m_pClueList;
    Orn::SmartPtr<Sprite> m_pInstructionPicture;
    Orn::SmartPtr<Label> m_pStatusLabel;
    Orn::SmartPtr<AnimSprite> m_pHintAnimation;
};
