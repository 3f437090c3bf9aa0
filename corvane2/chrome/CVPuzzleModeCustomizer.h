// The game's dressing of every puzzle screen: its five script words, the
// backdrop, masks, help column, tip, HUD and case clock, the reset, hint,
// skip and solve-later buttons laid out from the puzzle's background, the
// skip timer carried in the player's profile, the hint dispatch, the case
// clock running out, the start and end click pictures, the solved sting
// and its stars, and the highlight sparkles puzzles put on their sprites.
#pragma once

#include "corvane2/hud/ClockManager.h"
#include "corvane2/hud/UIManager.h"
#include "corvane2/puzzles/IPuzzleChrome.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/ParticleEmitter.h"
#include "tessel/ui/widgets/CustomButton.h"

class AnimSprite;
class GameMode;
class SuspectBar;

// Made by the game's puzzle factory (CVSMM) for every puzzle it opens,
// before the puzzle enters; the puzzle owns it. The owner is the screen
// that started the puzzle (the case map, a hidden-object scene, another
// play screen, the developer page) and is not owned. The chrome reads and
// writes the current player's profile (g_pProfile): the case time, the
// timed-play option, the skip allowance and the skip timer's seconds
// carried from one visit of a puzzle to the next. Without a current player
// (a puzzle opened from the developer page before anyone plays) it shows no
// HUD and no clock, the skip button stays disabled and nothing is carried.
//
// Hooks the game's puzzles call (through IPuzzleChrome): getUIManager,
// setStatusText, showHintEffect, addHighlightEmitters /
// clearHighlightEmitters and, through the framework, setHintButton. Main
// thread only.
class CVPuzzleModeCustomizer : public PuzzleModeCustomizer, public IPuzzleChrome {
public:
    // Callback ids of the chrome: the HUD's menu and suspects buttons, the
    // skip button (which asks the puzzle for 503), the skip notice to the
    // owner and the reset button.
    enum { ID_MENU = 51, ID_SUSPECTS = 54, ID_SKIP_BUTTON = 55, ID_SKIP_NOTICE = 56, ID_RESET = 608 };
    // Z-orders of the chrome's parts.
    enum {
        BACKDROP_Z = 0,
        MASK_Z = 1217,
        HELP_Z = 1220,
        CLICK_PICTURE_Z = 10020,
        SPARKLE_Z = 10021,
        BUTTON_Z = 10070,
        HIGHLIGHT_Z = 10571,
        MAZE_HUD_Z = 20304,
        MAZE_STAR_Z = 2000000
    };
    // Seconds before the skip button may be used, counted across visits.
    static const float SKIP_SECONDS;

    CVPuzzleModeCustomizer(GameMode* pOwner, PuzzleMode* pPuzzle);
    // Releases what it made (the sprites stay with the puzzle's screen).
    ~CVPuzzleModeCustomizer() override;

    // "offset", "background", "StartClickImage", "EndClickImage" and
    // "SfxEndClickImage" in any letter case; "offset" and "background" go
    // on to the puzzle as well, as does every other word.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // --- The framework's hooks ---

    // The chrome: backdrop, masks, help column, tip, opening sound, HUD,
    // clock, reset and hint buttons, the disabled skip button and its timer.
    void showTip() override;
    // Emitters, HUD, clock, skip timer, then the case time running out.
    void update(float dt) override;
    // Esc opens the game's in-game menu; every key is taken.
    bool onKeyDown(int nKey, int nModifiers) override;
    // Only while the puzzle plays do these reach the base (which takes
    // nothing); otherwise they are taken. The release also runs the click
    // pictures.
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    // From the playing state only: the end click picture, or 507 at once.
    void startEndPresentation() override;
    // The hint and reset buttons fade out, the music stops, the sting plays
    // and stars rise along the bottom of the puzzle's background.
    void onWin() override;
    void setSolveLaterButton(bool bShow) override;
    void setSkipButton(bool bShow) override;
    void setHintButton(bool bShow) override;
    // The current player's skip allowance (0 without a player).
    int getSkipCount() override;
    // Tells the owner 56.
    void onSkip() override;
    // See the table in the source: the HUD's buttons, skip, solve later,
    // the hint and the reset; the rest as the base.
    void onCallback(int nId, void* pData) override;

    // --- Its own operations ---

    virtual void setSmmValue(int nValue);
    virtual int getSmmValue();
    // The left part of the button's pressed face, fFraction of its width,
    // shown on the fill sprite over the button; the fill's picture is made
    // again only when its width in whole pixels changes.
    virtual void showSkipProgress(Orn::SmartPtr<Sprite> pFill, Orn::SmartPtr<Button> pButton, float fFraction);
    // Five sparkles 10 pixels apart on a line through the centre of the
    // sprite plus each offset; updated every frame until cleared.
    void addHighlightEmitters(Orn::SmartPtr<Sprite> pSprite, const Orn::List<Point>& lOffsets) override;
    void clearHighlightEmitters() override;

    // What the factory hands over: the puzzle kind as written, the instance
    // name and the arguments, from which the reset starts the puzzle again.
    void setCreationArgs(const char* pszPuzzleName, const char* pszInstanceName, const Orn::List<Orn::String>& lArgs);
    // The case's suspect bar, when the owner is a play screen with one; not
    // owned.
    void setSuspectBar(SuspectBar* pBar) { m_pSuspectBar = pBar; }
    // Null before showTip or without a current player.
    Orn::SmartPtr<UIManager> getUIManager() const override { return m_pUIManager; }
    // The HUD's status line (nothing without a HUD).
    void setStatusText(const char* pszText) override;
    // The HUD's hint effect at the point (nothing without a HUD).
    void showHintEffect(const Point& p) override;

    // For the puzzles, the per-puzzle customisers and the tests.
    GameMode* getOwnerMode() const { return m_pOwnerMode; }
    int getPresentationState() const override { return m_nPresentationState; }
    const Rect& getFrame() const { return m_rcFrame; }
    const Point& getOffset() const { return m_ptOffset; }
    const Orn::String& getStatusText() const { return m_sStatusText; }
    const Orn::String& getPuzzleName() const { return m_sPuzzleName; }
    const Orn::String& getInstanceName() const { return m_sInstanceName; }
    const Orn::List<Orn::String>& getArgs() const { return m_lArgs; }
    Orn::SmartPtr<ClockManager> getClockManager() const { return m_pClockManager; }
    Orn::SmartPtr<CustomButton> getResetButton() const { return m_pResetButton; }
    Orn::SmartPtr<Sprite> getSkipFill() const { return m_pSkipFill; }
    Orn::SmartPtr<Timer> getSkipTimer() const { return m_pSkipTimer; }
    Orn::SmartPtr<Sprite> getStartImage() const { return m_pStartImage; }
    Orn::SmartPtr<Sprite> getEndImage() const { return m_pEndImage; }
    const Orn::List<Orn::SmartPtr<ParticleEmitter>>& getEmitters() const { return m_lEmitters; }
    bool isOutOfTime() const { return m_bOutOfTime; }

protected:
    // Buttons of the chrome fade between full and half alpha.
    void disableButton(Orn::SmartPtr<Button> pButton);
    void enableButton(Orn::SmartPtr<Button> pButton);
    // The skip, solve-later, hint and reset buttons placed by m_rcFrame,
    // kept on the screen.
    void layoutButtons();
    // Keeps the sprite within the screen's button area on the sides named.
    static void clampToScreen(Orn::SmartPtr<Sprite> pSprite, bool bTop, bool bLeft);
    // The skip timer's whole seconds (the full time once it is gone), into
    // the player's profile.
    void storeSkipSeconds();
    void clearSkipSeconds();
    // A new emitter of the puzzle from the file, at the point, at the z.
    Orn::SmartPtr<ParticleEmitter> makeEmitter(const char* pszFile, const Point& p, int nZ);
    // Takes the emitter out of m_lEmitters when it is still there.
    void dropEmitter(Orn::SmartPtr<ParticleEmitter>& pEmitter);
    void runHint();
    void runReset();
    void runOutOfTime();
    void updateSkipTimer(float dt);
    // A click picture's sprite at the offset, in the puzzle's sprites.
    Orn::SmartPtr<Sprite> addClickPicture(const Orn::String& sImage);
    // The puzzle wrapper has no reset button of its own.
    bool isPuzzleWrapper();

    // --- For the endings drawn over a finished puzzle ---

    // A sprite of the picture at the puzzle's offset and the z-order, on the
    // puzzle's screen (which keeps it until the puzzle closes).
    Orn::SmartPtr<Sprite> addEndingSprite(const char* pszImage, int nZOrder);
    // An animated sprite of the animation at the puzzle's offset, on the
    // puzzle's screen, playing it once; with bReportEnd the customiser hears
    // nReportId (data 0) when the animation has ended.
    Orn::SmartPtr<AnimSprite> addEndingAnimation(const char* pszAnimation, int nZOrder, bool bReportEnd, int nReportId);
    // Plays the sample once.
    void playSound(const char* pszSample);
    // Tells the puzzle its end presentation is over (507).
    void endPresentation();
    // Each emitter lets go of its live particles (which vanish), and the
    // list is emptied.
    static void dropParticles(Orn::List<Orn::SmartPtr<ParticleEmitter>>& lEmitters);

    int m_nSmmValue;
    Orn::SmartPtr<ClockManager> m_pClockManager;
    Orn::SmartPtr<UIManager> m_pUIManager;
    Orn::SmartPtr<CustomButton> m_pResetButton;
    Orn::SmartPtr<Sprite> m_pSkipFill;
    // The pressed face the skip fill was last cut from, and the part cut
    // (null before the first): a fill still showing that part is kept.
    Orn::SmartPtr<Image> m_pSkipFace;
    Orn::SmartPtr<Image> m_pSkipFillPart;
    Point m_ptOffset;
    // Bounds of the first background picture, moved by its place and the
    // offset; all zeros until then.
    Rect m_rcFrame;
    Orn::SmartPtr<Timer> m_pSkipTimer;
    // Not owned.
    SuspectBar* m_pSuspectBar;
    Orn::List<Orn::SmartPtr<ParticleEmitter>> m_lEmitters;
    Orn::String m_sPuzzleName;
    Orn::String m_sInstanceName;
    Orn::List<Orn::String> m_lArgs;
    int m_nPresentationState;
    Orn::SmartPtr<Sprite> m_pStartImage;
    Orn::SmartPtr<ParticleEmitter> m_pStartEmitter;
    Orn::SmartPtr<Sprite> m_pEndImage;
    Orn::SmartPtr<ParticleEmitter> m_pEndEmitter;
    Orn::SmartPtr<SoundSample> m_pEndImageSound;
    Orn::String m_sStatusText;
    // Not owned: the screen that started the puzzle, as a screen.
    GameMode* m_pOwnerMode;
    // The case time ran out in this puzzle: the dialog or 502 came once.
    bool m_bOutOfTime;
};
