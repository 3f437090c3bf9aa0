// The game's hidden-object scene: the framework's scene core on the play-
// screen base, with the game's scene words (speech and suspect clues, task
// lines), its action words, the busy state, the magnifier toggle and the
// scene's record in the player's profile.
#pragma once

#include "corvane2/investigation/PlayMode.h"

#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class CorvaneSceneData;
class CorvaneSpeechCounter;
class SpeechPopup;
class HOGroup;
class InfoBar;
class LabelManager;
class SoundSample;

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
    // bar's picture clicked.
    enum { ID_MAGNIFIER = 53, ID_MAGNIFIER_ACTIVE = 57, ID_SUSPECT_BAR_CLICKED = 3007 };
    // How long a busy state may last, and the probe grid's spacing.
    enum { PROBE_SPACING = 16 };
    static const float BUSY_SECONDS;
    // How long the bar stays out after a quietly revealed suspect.
    static const float SUSPECT_BAR_SECONDS;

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
    // The core's scene state, then the label panel's.
    void loadState(Orn::ObjectStreamer& os) override;
    void saveState(Orn::ObjectStreamer& os) override;

    // --- The scene's own operations ---

    // Empty here; the derived scenes place and show their glass.
    virtual void updateMagnifier() {}
    virtual void showMagnifier(bool /*bShow*/) {}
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
    virtual bool areLabelsDone();
    virtual void showTaskLabels(bool bShow);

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
    virtual void restartMiniGame(const char* pszPuzzleName, const char* pszInstanceName,
        const Orn::List<Orn::String>& lArgs);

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
    bool m_bItemFlying;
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
};
