// The game's hidden-object scene: the framework's scene core on the play-
// screen base, with the game's scene words (speech and suspect clues, task
// lines), its action words, the busy state, the magnifier toggle, the found
// items' flight and reward, the end of the scene, the miss-click penalty,
// the hint sparkle, the first-time tips and the scene's record in the
// player's profile.
#pragma once

#include "corvane2/common/SpriteClickBar.h"
#include "corvane2/investigation/PlayMode.h"

#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class CorvaneSceneData;
class CVLabelManager;
class CorvaneSpeechCounter;
class SpeechPopup;
class HOGroup;
class Image;
class InfoBar;
class LabelManager;
class MagnifyingGlass;
class SoundSample;
class Sprite;

// Never shown alone: the compare and evidence scenes derive from it, make
// its label panel and place the magnifying glass. The script is the scene
// name + ".hos"; the same name keys the scene's record in the current
// player's profile (g_pProfile must exist). A scene whose record exists is
// resumed from it on enter; a record that cannot be read is dropped and the
// scene starts afresh. Main thread only.
class HiddenObjectBase : public HiddenObjectCore, public PlayMode {
public:
    // The magnifying glass's button or the right click, the glass switched
    // on or off for the time being (data: non-zero for on), and the suspect
    // bar's picture clicked (what every bar tells its scene).
    enum { ID_MAGNIFIER = 53, ID_MAGNIFIER_ACTIVE = 57, ID_SUSPECT_BAR_CLICKED = SpriteClickBar::ID_OWNER_BAR_CLICKED };
    // How long a busy state may last, and the probe grid's spacing.
    enum { PROBE_SPACING = 16 };
    static const float BUSY_SECONDS;
    // How long the bar stays out after a quietly revealed suspect.
    static const float SUSPECT_BAR_SECONDS;
    // The ends of a found item's flight and of its "remove" effect.
    enum { ID_FLIGHT_DONE = 3005, ID_REMOVE_DONE = 3006 };
    // How long a miss-click penalty locks the pointer, and what it costs in
    // timed play.
    static const float PENALTY_SECONDS;
    static const float PENALTY_CLOCK_SECONDS;
    // Without a find, the first hint sparkle comes after this long, later
    // ones after the shorter wait.
    static const float FIRST_SPARKLE_SECONDS;
    static const float SPARKLE_SECONDS;
    // Where a found item flies in this class, and the HUD's hint pipe.
    static const Point FOUND_TARGET;
    static const Point PIPE_TARGET;
    // The derived scenes' glasses: the picture's hot spot, zoom, lens and
    // z-orders, the same for every glass.
    enum {
        GLASS_HOT_X = 75,
        GLASS_HOT_Y = 75,
        GLASS_RADIUS = 58,
        GLASS_OUTER = 59,
        GLASS_BASE_Z = 113,
        GLASS_FRAME_Z = 213
    };
    static const float GLASS_ZOOM;

    // The text key is the play screen's ("GT_COMPARE", "GT_EVIDENCE"); the
    // scene name is also the help page.
    HiddenObjectBase(const char* pszSceneName, const char* pszTitle, const char* pszDescription,
        const char* pszTextKey);
    ~HiddenObjectBase() override;

    // --- The core's operations ---

    // The game's action words (presentation), the rest to the core.
    void processCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override;
    // The game's action words (lasting effect), the rest to the core.
    void applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override;
    // The panel takes the task groups and lays out, hidden; then the core.
    void refreshAfterLoad() override;
    // The core's choice, then each clue counts its items to find.
    void chooseFindList() override;
    // Items start unfindable; the label panel makes a group's items
    // findable when its name comes into view.
    Orn::SmartPtr<HOItem> createItem() override;
    // A click on a hidden object that is not findable (not the pipe) is a
    // miss, counted once more while an inventory item is in hand (with one
    // wrong-click sound); the rest goes to the core.
    void onItemClick(Orn::SmartPtr<HOItem> pItem) override;
    // The core's count, then the seconds since the last find start over
    // (the gap is kept for this find's reward).
    void markFound(Orn::SmartPtr<HOItem> pItem) override;
    // The reward (not for the pipe), then the found effect: the item's
    // "foundeffect" tag, else "default" ("foundpipe" for the pipe); the
    // glass follows for a while.
    void removeItemSprite(Orn::SmartPtr<HOItem> pItem) override;
    // The core's, then the item's animation sprite to onEffectSprite.
    void playItemAnimation(Orn::SmartPtr<HOItem> pItem) override;
    // "Item '%s' not in scene" for an item the scene does not know; without
    // an effect onItemRemoved sees the sprite first.
    void removeItem(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect) override;
    // The core's count; a miss that brings no penalty plays the wrong-click
    // sound.
    bool checkMissClicks() override;
    // Three minutes off the clock in timed play (with "-3:00", the
    // "WrongClicks" tip and its sound), then the pointer is locked and spun
    // or shaken for PENALTY_SECONDS.
    void onRandomClickPenalty() override;
    // A scene item tagged "hintable" still in play, or a findable item the
    // core would hint.
    bool isHintable(Orn::SmartPtr<HOItem> pItem) override;
    // The core's scene state, then the label panel's.
    void loadState(Orn::ObjectStreamer& os) override;
    void saveState(Orn::ObjectStreamer& os) override;

    // --- The scene's own operations ---

    // Empty here; the derived scenes place and show their glass.
    virtual void updateMagnifier() {}
    virtual void showMagnifier(bool /*bShow*/) {}
    // "default": the item flies to getFoundTarget with the found sound;
    // "remove": it vanishes and its end comes half a second later;
    // "foundpipe": a hint more, smoke and "+1" at the HUD's pipe, and the
    // item flies there. Default and remove also keep the clues, the label
    // panel and the suspects button up to date. Any other name fails
    // ("Unknown item found effect '<name>'").
    virtual void playFoundEffect(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect);
    // The automatic hint: a sparkle over a random hintable item; false
    // when there is none.
    virtual bool showHintSparkle();
    // Files the scene's clues, its seed and play values and the core's
    // state in the record.
    virtual void storeSceneData(Orn::SmartPtr<CorvaneSceneData> pData);
    // Some clue's found item is still flying.
    virtual bool hasFlyingSpeechItems();
    // The busy state: its cursor, the glass off, the suspect bar not
    // clickable, and a limit of BUSY_SECONDS.
    virtual void chooseCursor(bool bBusy);
    // Slides an open info bar and the suspect bar out (not while busy).
    virtual void closePopups();
    // The find list's groups with an item that is not the pipe.
    virtual Orn::List<Orn::SmartPtr<HOGroup>> getTaskGroups();
    // Where a found item flies: FOUND_TARGET here.
    virtual Point getFoundTarget(Orn::SmartPtr<HOItem> pItem);
    virtual bool areLabelsDone();
    virtual void showTaskLabels(bool bShow);
    // Every item animation and explosion sprite, and the sprite of an item
    // removed without an effect: empty here, the derived scenes hand them
    // to their glass.
    virtual void onEffectSprite(Orn::SmartPtr<Sprite> /*pSprite*/) {}
    virtual void onItemRemoved(Orn::SmartPtr<Sprite> /*pSprite*/) {}

    // The flight of a found item: it swells to 1.8 times its scale and back
    // (0.15 s each), then takes a second along an arc that rises a third of
    // the height between the two points above the higher one; an explosion
    // plays where it started, it fades in its last tenth of a second and,
    // once all its effects are done, the scene hears ID_FLIGHT_DONE.
    void flyItem(Orn::SmartPtr<HOItem> pItem, const Point& from, const Point& to);
    // Called every frame by the derived scene: once nothing but the pipe is
    // left to find, the labels are gone, no found item flies, the scene's
    // actions have finished and an open info bar is closed (at most two
    // seconds later), the scene's "End" runs; once it has finished too the
    // scene is over and closes.
    void checkSceneState();
    // The custom cursor upright again.
    void resetCursorRotation();
    // An item tagged "slidingeffect" scrolls endlessly: its picture, twice
    // as wide as the strip it shows, slides left by half its shown width
    // from (130, y) in the tag's whole seconds and starts over. A value
    // that is no whole number above 0 fails, naming the item.
    void startSlidingEffect(Orn::SmartPtr<HOItem> pItem, float y);
    // A clue's counter from a SpeechMark or SuspectMark line: the speech
    // words from the string table (the key first, or after one portrait),
    // else a missing-dialog line.
    Orn::SmartPtr<CorvaneSpeechCounter> parseSpeechMark(const Orn::List<Orn::String>& lTokens);
    // The case suspect of exactly that name, or null.
    Suspect* findSuspect(const Orn::String& sName);
    int countRevealedSuspects();
    // The slot of the suspect revealed last.
    Point getNextSuspectSlot();
    // The suspect's portrait slides in on the bar and fades in.
    void revealSuspect(const Orn::String& sName);
    // A found item that completes its clue: busy until it has landed,
    // unless the player's clue option keeps the clue quiet (2), or (1) it
    // is no suspect's clue.
    void anticipateSpeech(Orn::SmartPtr<HOItem> pItem);
    // A found item that completes a suspect's clue: the suspect is revealed
    // with the clue's text.
    void onSuspectClueFound(Orn::SmartPtr<HOItem> pItem);
    // A found item of a clue has landed: once the clue is complete its
    // suspect goes on the bar as the clue option says, the busy state ends
    // and, with option 0, the clue is told.
    void onSpeechItemLanded(Orn::SmartPtr<HOItem> pItem);
    // The clue's counter of a found item that is not the pipe, or null.
    Orn::SmartPtr<CorvaneSpeechCounter> clueOf(Orn::SmartPtr<HOItem> pItem);
    // The pop-up of a speech line: a leading extra portrait (when "|" is
    // third) goes to its header; "Malformed speech line" when "|" is
    // neither second nor third.
    virtual SpeechPopup* createSpeechPopup(Orn::List<Orn::String> lWords);
    // The speech line's text for a suspect: the words less a leading extra
    // portrait; "Malformed speech line" when "|" is neither second nor
    // third.
    static Orn::String speechText(const Orn::List<Orn::String>& lWords);

    // --- Hooks of the bases ---

    // The puzzle chrome's reset of a mini-game the scene started (the old
    // one has closed): the same puzzle starts again through the scene's
    // starter ("Assertion failed : pPuzzleMode" when it is no puzzle,
    // "Assertion failed : pCVPMC" without the game's customiser); its HUD's
    // buttons start without running effects and the scene's own HUD
    // buttons stay hidden under it.
    bool restartsMiniGames() const override { return true; }
    void restartMiniGame(const char* pszPuzzleName, const char* pszInstanceName,
        const Orn::List<Orn::String>& lArgs) override;

    // A hint on a random hintable item.
    bool showClue() override;
    // The play values, then the core's state from the scene's record (a
    // record that cannot be read is dropped), then the clues' counts.
    void loadPlayerValues() override;
    // While the scene is not over its record is written; once it is, the
    // record is dropped.
    void savePlayerValues() override;
    void onEnter() override;
    void onClose() override;
    void onActivate() override;
    void onDeactivate(GameMode* pNewTop) override;
    void onUpdate(float dt) override;
    void onCallback(int nId, void* pData) override;
    bool onKeyDown(int nKey, int nModifiers) override;
    bool onKeyUp(int nKey, int nModifiers) override;
    bool onMouseMove(int x, int y) override;
    // Ignored while busy; the right button toggles the glass; then open
    // bars close and the core takes the click. Never consumed.
    bool onMouseUp(int nButton, int x, int y) override;
    void onExit() override;
    void onFocusLost() override;
    // SpeechMark, SuspectMark and Taskline, the rest to the core.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // For tests and the derived scenes.
    const Orn::String& getSceneName() const { return m_sSceneName; }
    const Orn::String& getScriptName() const { return m_sScriptName; }
    bool hasSavedState() const { return m_bHasSavedState; }
    int getRandomSeed() const { return m_nRandomSeed; }
    int getVariant() const { return m_nVariant; }
    bool isBusy() const { return m_bBusy; }
    bool isAllFound() const { return m_bAllFound; }
    bool isPenaltyActive() const { return m_bPenaltyActive; }
    int getItemsFlying() const { return m_nItemsFlying; }
    InfoBar* getInfoBar() const { return m_pInfoBar; }
    LabelManager* getLabelManager() const { return m_pLabelManager; }
    Orn::SmartPtr<CorvaneSpeechCounter> getSpeechCounter(const Orn::String& sId);

protected:
    // The scene's own script words.
    static const ReaderWord<HiddenObjectBase> s_aSceneWords[];
    void wordSpeechMark(Orn::List<Orn::String>& lTokens);
    void wordSuspectMark(Orn::List<Orn::String>& lTokens);
    void wordTaskline(Orn::List<Orn::String>& lTokens);

    // The clues' counts from the record; a record without a clue the script
    // defines fails ("Hash key not found : ").
    void restoreSpeechCounters(Orn::SmartPtr<CorvaneSceneData> pData);
    // The scene starts afresh: the task lines and the find list's labels,
    // the scene's "Start", the panel laid out and hidden.
    void startAfresh();
    // The scene's music: its own context when the soundtrack has one.
    void chooseSoundtrack();
    Orn::SmartPtr<CorvaneSceneData> findSceneData();
    // The end of a found item's effect (after its flight or its removal).
    void onFoundEffectDone(HOItem* pItem, bool bFlight);
    // The item's sprite shows its found picture, its scale and the centre
    // of its bounds kept.
    void showFoundPicture(Orn::SmartPtr<HOItem> pItem);
    // The pipe's smoke, "+1" and smoke trail.
    void playPipeEffect(Orn::SmartPtr<HOItem> pItem);
    // Per frame: the penalty's cursor, the pipe tutorial or the
    // "CloserLook" tip, and the hint sparkle.
    void updatePenalty(float dt);
    void updateTutorialTips();
    void updateHintSparkle();
    // The pointer from the cursor image's hot spot to its centre (or back).
    void movePointerToCursorCentre(bool bToCentre);

    // --- What the derived scenes build alike ---

    // The middle of a rectangle, halves kept (an odd size centres between
    // two pixels).
    static Point centreOf(const Rect& r);

    // "Title = %s" and "Desc = %s" in the log (the texts come from data:
    // never formats), and the scene's found sound.
    void announceScene(const char* pszTitle, const char* pszDescription, const char* pszFoundSound);
    // The glass's picture "cursor_mag_big", a copy of its own with the hot
    // spot on the lens's centre; every glass of the scene shares it.
    Orn::SmartPtr<Image> createGlassFrame();
    // A hidden glass on this scene with the frame, the zoom and the lens.
    MagnifyingGlass* createGlass(Orn::SmartPtr<Image> pFrame);
    // The scene's label panel, owned: its area, the labels' text offset and
    // z-order; an earlier panel is deleted.
    void installLabelPanel(CVLabelManager* pLabels, const Rect& area);
    // Over the suspect bar or an open info bar, where no glass shows.
    bool isOverBars(const Point& p) const;
    // When this is the top screen, the system cursor hidden under a shown
    // glass, and shown again without it unless an inventory item is in
    // hand (the item's picture is the pointer then).
    void showCursorUnderGlass(bool bGlassShown);
    // The label of the item's group, else the base's point.
    Point labelTargetOf(Orn::SmartPtr<HOItem> pItem);
    // The HUD's hint effect over the item's sprite.
    void showHintEffectOver(Orn::SmartPtr<HOItem> pItem);
    // An item's sprite (already scaled) centred on the point: its pictures'
    // hot spots centred and, for a still picture, the sprite's own point on
    // the middle of its pixels so its effects pivot there. True for an
    // animated sprite.
    bool centreItemSprite(Orn::SmartPtr<Sprite> pSprite, const Point& centre);
    // The items tagged "slidingeffect"; when there is one, the glass is
    // updated every frame.
    Orn::List<Orn::SmartPtr<HOItem>> takeSlidingItems();
    // The tips of the top screen: "EvidenceDialog" once the tip
    // "EvidenceMode" has been shown and a clue's speech has popped up (and,
    // with bAfterHelpWait, once the hint-help timer has run out), which
    // restarts that timer; then the scene's tutorial tip at (x, y). Each tip
    // shows once per profile.
    void updateSceneTips(bool bAfterHelpWait, const char* pszTutorialTip, int nTipX, int nTipY);

    Orn::String m_sSceneName;
    Orn::String m_sScriptName;
    bool m_bHasSavedState;
    // Restarted at 5 s by every find; while it runs the glass follows.
    Orn::SmartPtr<Timer> m_pFoundTimer;
    Orn::Hash<Orn::String, Orn::SmartPtr<CorvaneSpeechCounter>> m_hSpeechCounters;
    int m_nRandomSeed;
    // 0..2, for the derived scenes' pictures.
    int m_nVariant;
    bool m_bAllFound;
    // The suspect bar hides on the frame this runs out.
    Orn::SmartPtr<Timer> m_pSuspectBarTimer;
    Orn::SmartPtr<Timer> m_pPenaltyTimer;
    bool m_bPenaltyActive;
    Point m_ptPenaltyOffset;
    Point m_ptPenaltyBase;
    Point m_ptLastPointer;
    bool m_bBusy;
    Orn::SmartPtr<Timer> m_pBusyTimer;
    // Found items whose effect still runs (several may fly at once).
    int m_nItemsFlying;
    bool m_bAlwaysUpdateMagnifier;
    // Owned; the derived scene makes it.
    LabelManager* m_pLabelManager;
    Orn::SmartPtr<SoundSample> m_pFoundSound;
    bool m_bLabelsShown;
    bool m_bFirstSparkle;
    // Owned.
    InfoBar* m_pInfoBar;
    Orn::SmartPtr<Timer> m_pPopupTimer;
    // The script's task lines (id, text), put on the panel when the scene
    // starts afresh (also when its record could not be resumed).
    Orn::List<Orn::String> m_lTaskIds;
    Orn::List<Orn::String> m_lTaskTexts;
    // Whether the glass is in effect now (the player's choice is the
    // profile's m_bMagnifierShown).
    bool m_bMagnifierActive;
    // The seconds between the previous find and this one, for its reward.
    float m_fFindGap;
};
