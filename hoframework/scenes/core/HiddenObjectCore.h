// The hidden-object scene screen: a picture in which the player looks for
// items, carries inventory objects and uses them on the scene while the
// scene script's actions react. Built from a scene script.
#pragma once

#include "hoframework/scenes/screens/ScriptedMode.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/core/script/ScriptWord.h"

namespace Orn {
class Expression;
class ObjectStreamer;
} // namespace Orn
class AnimSprite;
class HOAction;
class HOGroup;
class HOItem;
class HOLoadCtx;
class HOParticleEmitter;
class HOSaveData;
class RandomSampleGroup;
class ScopeEffect;
class SoundSample;
class Sprite;
class SuspendableModeManager;
class Timer;

// Never shown by itself: the game's scenes and the hidden-object puzzles
// derive from it and build GameMode and ScriptReader (virtual bases). The
// own virtual operations below keep their order; subclasses replace some of
// them. A subclass that overrides one of the base hooks (onEnter,
// onActivate, onMouseMove, onMouseUp, onKeyDown, onUpdate, onCallback, ...)
// calls the scene's version within its own. Main thread only; re-entry
// happens only through onCallback.
class HiddenObjectCore : public virtual ScriptedMode {
public:
    // Callback ids the scene answers. 3000: the command of the item in the
    // data has completed; 3002: the fade-out of the item in the data has
    // ended; 3003: the scope effects are switched on or off. A mini-game's
    // results 501 (solved), 503 (skipped) and 506 (its other end) continue
    // the waiting action; 502 (later) puts it off, the data being the
    // SuspendableMode* of the mini-game, which is suspended.
    enum {
        CB_COMMAND_DONE = 3000,
        CB_FADE_OUT_DONE = 3002,
        CB_TOGGLE_SCOPE = 3003,
        CB_GAME_SOLVED = 501,
        CB_GAME_LATER = 502,
        CB_GAME_SKIPPED = 503,
        CB_GAME_ENDED = 506
    };
    // The z-order of the selected item's picture under the mouse.
    enum { CURSOR_Z_ORDER = 1312 };
    // Item pictures (createImageByType): the picture under the mouse and
    // shown when found, the picture in the scene, the hit-test mask.
    enum { IMAGE_SELECTED = 0, IMAGE_SCENE = 1, IMAGE_HIT_MASK = 2 };

    HiddenObjectCore();
    // Breaks the links between items and groups, deletes the actions, the
    // emitters, the scope effects and the mini-game starter.
    ~HiddenObjectCore() override;

    // --- Own virtual operations, in their fixed order ---

    // 1. Sets the item's bEnabled.
    virtual void enableItem(Orn::SmartPtr<HOItem> pItem);
    // 2. enableItem for every item of the group, in order.
    virtual void markGroupItems(Orn::SmartPtr<HOGroup> pGroup);
    // 3. The system cursor and the selected item's picture from the
    // selection and the cursor mode, then the scope effects follow.
    virtual void updateCursor();
    // 5. The global state (inventory, global conditions) into a save
    // record.
    virtual void storeSaveData(Orn::SmartPtr<HOSaveData> pData);
    // 6. The grid of probe points around a click: columns outer, rows
    // inner, centred on the click (an even count has one more point on the
    // negative side).
    virtual Orn::List<Point> getProbePoints(const Point& p);
    // 7, 8. The presentation and the state phase of a command line, the
    // item's name already in place of "$ITEM". The presentation plays,
    // waits, clicks, finds, starts mini-games and selects; a line that
    // completes at once sends callback 3000 itself before it returns, one
    // that waits ("playsample ... wait", "wait", "playsequence ... x",
    // "startminigame") has it sent later. An unknown word fails
    // ("processCommand : unknown command <word>"). The state phase makes
    // the lasting change (inventory, items in play, tags, conditions,
    // emitters, scope effects, "call") and passes over words it does not
    // know, so a subclass adds a word by handling it in both and handing
    // the rest on. "call" runs an action's lines before the caller's
    // remaining ones. Work that keeps queuing actions ("call", "click",
    // "find") without a command that waits stops with a script error
    // naming the action.
    virtual void processCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    virtual void applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    // 9. "$ITEM" in the tokens becomes the item's name.
    virtual void substituteItem(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    // 10, 11. "fadein" (from a quarter to full opacity) and "fadeout" (to a
    // quarter, then callback 3002) over half a second; the name in any
    // case, any other is "Unknown effect". Fading in an item without a
    // picture does nothing; fading one out is a script error.
    virtual void playAppearEffect(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect);
    virtual void playDisappearEffect(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect);
    // 12. The end of an item's processing: its result state is applied
    // (ready, suspended, or found through onItemFound), it leaves the
    // queue, clicks are taken again and the queue goes on (not after a
    // mini-game was put off).
    virtual void onCommandDone(Orn::SmartPtr<HOItem> pItem);
    // 13. Resumes the queued work after a saved scene was loaded: the item
    // queued last runs its head command line again from its start (a
    // "wait" waits its whole time anew), or ends its processing.
    virtual void refreshAfterLoad();
    // 14. A click on an item: with an item in hand, runUsedWith; else a
    // carried item is taken in hand, a hidden object (or a scene item with
    // an action of its own, tagged "notpenalty") runs its "Click" when
    // ready, goes on with its postponed action when suspended, and counts
    // as a miss when a decoy. A scene item without an action is a miss.
    virtual void onItemClick(Orn::SmartPtr<HOItem> pItem);
    // 15. markFound, then removeItemSprite.
    virtual void onItemFound(Orn::SmartPtr<HOItem> pItem);
    // 16. Applies the selected inventory item to the item ("UsedWith");
    // false when the item is the selected one (the click is not taken),
    // true, queuing nothing, for a suspended item or a decoy.
    virtual bool runUsedWith(Orn::SmartPtr<HOItem> pItem);
    // 17. A miss while an item is selected: counted, and taken.
    virtual bool registerMissClick();
    // 18. State found, found count + 1.
    virtual void markFound(Orn::SmartPtr<HOItem> pItem);
    // 19. The found effect: the item's found picture takes its place,
    // grows and shrinks back, then fades out; the glass follows for 5 s.
    virtual void removeItemSprite(Orn::SmartPtr<HOItem> pItem);
    // 20. The hit test: the carried items at the point first (the
    // topmost, the earliest among equals); then the clickable items in
    // play in one of the allowed states, at the point or, with fuzzy
    // picking, at each probe point, where the topmost scores. A hidden
    // object still to be found that scores once beats every other kind;
    // among the kind chosen the most scores win (the first to score among
    // equals). Null when nothing is there.
    virtual Orn::SmartPtr<HOItem> getItemsAt(const Point& p, const Orn::List<int>& lStates);
    // 21. The exact test of one item: its hit mask above alpha 128, else
    // its picture above alpha 0, at the point in the sprite's own
    // coordinates (a mask has the picture's size and hot spot). Never for
    // an item without a picture.
    virtual bool isItemAt(Orn::SmartPtr<HOItem> pItem, const Point& p);
    // 22-26. The scope effects (magnifying glasses); each does nothing
    // without effects. Moving: the effects follow the mouse and show while
    // it is over the background and the effects are on. Showing hides the
    // system cursor while they show, when this scene is the top mode. A
    // sprite handed to the effects is shown through each of them at its
    // z-order + 2 (a glass draws it at half scale: scene pictures are made
    // at twice the size, so the glass shows their full detail).
    // addScopeSprite: whether an item's sprite goes to the effects (not
    // tagged "noscopeeffect").
    virtual void moveScopeEffects();
    virtual void showScopeEffects(bool bShow);
    virtual void setScopeSprites(Orn::SmartPtr<Sprite> pSprite);
    virtual void removeScopeSprite(Orn::SmartPtr<Sprite> pSprite);
    virtual bool addScopeSprite(Orn::SmartPtr<HOItem> pItem);
    // 27-29. Factories of the script's records; the context belongs to
    // the caller. An item comes with its record defaults, a group empty and
    // not starting, a context with a new condition parser.
    virtual HOLoadCtx* createLoadContext();
    virtual Orn::SmartPtr<HOItem> createItem();
    virtual Orn::SmartPtr<HOGroup> createGroup();
    // 30. Puts an item into play: a carried item joins the inventory
    // (once); a hidden item is shown, not to be found; any other enters
    // the lists and its sprite the scene over the background's layers, an
    // animation going on from its saved sequence and frame.
    virtual void playItemAnimation(Orn::SmartPtr<HOItem> pItem);
    // 31. Picks what is to be found this time and puts the scene into
    // play. Without a pool the starting groups play. A pool draws whole
    // groups of candidates at random (the hidden objects of starting groups
    // not always asked for), counting items or groups; an item pool that
    // overshoots is drawn again, up to 100 times. The fixed groups' items
    // fall between the chosen ones, never last; candidates left over stay
    // as decoys. Fixed groups that are not starting play hidden.
    virtual void chooseFindList();
    // 32. Shows (state 3: in the scene, not to be found) or hides (state
    // 4) an item with its sprites. Showing never makes an item a target.
    virtual void setItemShown(Orn::SmartPtr<HOItem> pItem, bool bShown);
    // 33. Reads the scene script (no pool until the script sets one), then
    // sets every item up.
    virtual void loadScene(const char* pszScript);
    // 34. Sets an item up after reading, by class: its pictures, sprite,
    // hit mask, the scope effects and, for a hidden object without a
    // scripted "find", a click action that finds it.
    virtual void processAction(Orn::SmartPtr<HOItem> pItem);
    // 35. The name of one of an item's pictures (IMAGE_*): a hidden object's
    // are its name with "_f", "_p" and "_hs"; every other class uses the
    // bare name for the first two. A hidden object asked for another type
    // fails with "Unknown ImageType %d".
    virtual Orn::String createImageByType(Orn::SmartPtr<HOItem> pItem, int nType);
    // 36-39. The scene state and the global state in a stream (their
    // writers in HiddenObjectCoreSaveData.cpp show the layouts). Reading
    // fails at the first wrong checkpoint, unknown or repeated name, or
    // count that does not fit the data, and leaves what was read so far;
    // loadState expects the scene as its script left it. Work the scene
    // could not do fails too: a carried item that is not an inventory
    // item, a selection that is not carried, clicks blocked with nothing
    // pending, more found than there are items, an item state that is not
    // one of the lasting ones (or a result that is neither one of them nor
    // "unchanged"), a command line or action name that is not the
    // script's, a suspended item with no command to resume, an item other
    // than a carried one whose work would end in a suspension. A subclass
    // adds its own fields by calling these within its own.
    virtual void loadState(Orn::ObjectStreamer& os);
    virtual void saveState(Orn::ObjectStreamer& os);
    virtual void loadGlobalState(Orn::ObjectStreamer& os);
    virtual void saveGlobalState(Orn::ObjectStreamer& os);
    // 40. The pending work to the log.
    virtual void dump();
    // 41. The items a reference names, in order: blank-separated parts,
    // each an item name, "tag:t" (items with tag t), "tag:t=v" (tag t of
    // value v; the value is everything after the first "=") or "nottag:t"
    // (items without tag t), looked up lower-cased over every item of the
    // scene. An item matched twice appears twice. An unknown name fails
    // with "Unknown item '<name>'".
    virtual Orn::List<Orn::SmartPtr<HOItem>> resolveItem(const Orn::String& sReference);
    // 42. Not tagged "notclickable".
    virtual bool isClickable(Orn::SmartPtr<HOItem> pItem);
    // 43, 44. The inventory item in hand (null drops it). Selecting builds
    // the item's picture under the mouse; reselecting the same item
    // rebuilds it.
    virtual void setSelectedItem(Orn::SmartPtr<HOItem> pItem);
    virtual Orn::SmartPtr<HOItem> getSelectedItem();
    // 45-47. The misses and the random-click penalty: a miss is noted
    // with the application's time; five within less than 5000 ms call the
    // penalty (true), which here only starts the count afresh; a game's
    // scene adds its own. A hit clears the count.
    virtual bool checkMissClicks();
    virtual void clearClickTimes();
    virtual void onRandomClickPenalty();
    // 48, 49. Hints: an item tagged "hintable" that is ready or suspended
    // may be hinted; getRemainingItems shows the hint effect on one such
    // placed item, chosen at random, and answers whether there was one.
    virtual bool isHintable(Orn::SmartPtr<HOItem> pItem);
    virtual bool getRemainingItems();
    // 50. The hint effect on one item: a copy of its found picture over it
    // grows, shrinks back and fades, then leaves the scene.
    virtual void animateItemAway(Orn::SmartPtr<HOItem> pItem);
    // 51. Where an item is on the screen: the centre of its hit mask's
    // pixels, else of its sprite's pixels.
    virtual Point getItemScreenPosition(Orn::SmartPtr<HOItem> pItem);
    // 52, 53. The manager that starts and suspends the mini-games; the
    // scene takes ownership (a previous one is deleted).
    virtual void setMiniGameStarter(SuspendableModeManager* pStarter);
    virtual SuspendableModeManager* getMiniGameStarter();
    // 54-56. Named and one-shot particle emitters. A named emitter replaces
    // one of the same name (whose particles live on) and stays still for
    // its delay in whole seconds; removing keeps or drops its particles,
    // and an unknown name is only a run-time warning. A one-shot emitter
    // hands its particles to the scene at once (-1: its maximum).
    virtual void addParticleEmitter(const char* pszFile, int x, int y, int nLayer, const char* pszName, int nDelay);
    virtual void removeParticleEmitter(const char* pszName, bool bKeepParticles);
    virtual void playEmitterOnce(const char* pszFile, int x, int y, int nLayer, int nCount);
    // 57, 58. Tags, stored lower-cased with their values.
    virtual void setItemTag(Orn::SmartPtr<HOItem> pItem, const Orn::String& sTag, const Orn::String& sValue);
    virtual void removeItemTag(Orn::SmartPtr<HOItem> pItem, const Orn::String& sTag);
    // 59, 60. Out of play and into play, with an optional effect. Adding
    // an item already in play fails ("Item '%s' already in scene, state:
    // %u") unless it is hidden; a hidden object not yet found becomes a
    // target again. Removing an item not in play fails ("Item '%s' not in
    // scene"); with "fadeout" the item stays in play, not clickable, until
    // its fade ends (callback 3002 removes it then), and any further
    // removal while it fades does nothing more; without an effect it
    // leaves the scene's lists at once, its group with its last item.
    virtual void removeItem(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect);
    virtual void addItem(Orn::SmartPtr<HOItem> pItem, const Orn::String& sEffect);

    // --- Hooks of the bases ---

    // 3000 continues the processing item (another item is fatal); 3002
    // takes the faded item out of play (and, when nothing else is being
    // processed, runs its "Remove" action), unless it no longer fades;
    // 3003 toggles the scope effects;
    // 501, 503 and 506 come back as 3000 through the most-derived class;
    // 502 suspends the mini-game and, with it, the waiting item.
    void onCallback(int nId, void* pData) override;
    // Drops the selection without any action; clicks unblocked.
    void onEnter() override;
    void onClose() override;
    void onActivate() override;
    void onDeactivate(GameMode* pNewTop) override;
    // Keys pass on.
    bool onKeyDown(int nKey, int nModifiers) override;
    // The picture of the selected item follows the mouse; without a
    // selection the scope effects do.
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    // Emitters, sound lists, the waits of the running command and the
    // scope refresh, once a frame.
    void onUpdate(float dt) override;
    // The scene words, in any letter case, through the scene's word table;
    // other words (and every line of a template being recorded) go to the
    // script reader. The scene's context comes from createLoadContext, so
    // the words work only in a script read by loadScene. A subclass with
    // words of its own tests them first and passes the rest on here.
    // Positions, offsets, layers and radii (here and in the emitter
    // commands) are range-checked script numbers, at most
    // SCRIPT_MAX_PIXELS either way; an item name given twice fails naming
    // its line.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // --- Plain operations ---

    // 0 shows the system cursor and the item's picture, 1 (the default)
    // only the picture, 2 both and keeps the picture shown.
    void setCursorMode(int nMode) { m_nCursorMode = nMode; }
    int getCursorMode() const { return m_nCursorMode; }
    Orn::SmartPtr<Sprite> getBackground() const;

    // The items of the group (null: of every placed group) neither found nor
    // left out of the find list; hidden items count.
    int getRemainingCount(Orn::SmartPtr<HOGroup> pGroup);
    // Shows the sprite's picture centred in the rectangle, scaled down (never
    // up) to fit; the sprite gets its own copy of the picture.
    void fitSpriteToRect(Orn::SmartPtr<Sprite> pSprite, const Rect& rect);

    // The registry of actions by lower-cased name. addGlobalAction files a
    // new empty action under the name (a name may hold several,
    // alternatives told apart by their conditions). setAction binds a
    // further name to that one action; a name that already leads to
    // another action fails. getAction: the first action of the name whose
    // conditions all hold, or null.
    HOAction* addGlobalAction(const Orn::String& sName);
    void setAction(const Orn::String& sName, HOAction* pAction);
    bool hasAction(const Orn::String& sName);
    HOAction* getAction(const Orn::String& sName);
    // Whether an action of the item or of its group has a command line whose
    // first token is the word (in any case).
    bool hasCommandWord(Orn::SmartPtr<HOItem> pItem, const char* pszWord);

    // --- Save data ---
    //
    // A saved scene is an object stream kept as escaped text in the record:
    // the global state (the inventory and the global conditions, which
    // travel from scene to scene), the scene state (every item's record, the
    // scene's conditions, what is in play, the emitters, the pending work,
    // the looping sounds and the counters), or both in that order. Storing
    // marks the record as holding data; restoring does not look at the mark.
    //
    // Restoring is meant for the scene as its script left it, before the find
    // list is chosen. A record that cannot be read (a wrong checkpoint, a name
    // the script does not know, data cut short, a command that fails when the
    // pending work resumes) is logged and discarded (the record is marked
    // empty): the part that failed is put back as it was before the call and
    // the restore answers false, so that the caller starts the scene afresh
    // (chooses the find list) and the player can go on. A global state that
    // was read whole stays when the scene state after it fails.
    void storeAllState(Orn::SmartPtr<HOSaveData> pData);
    bool restoreAllState(Orn::SmartPtr<HOSaveData> pData);
    void storeSceneState(Orn::SmartPtr<HOSaveData> pData);
    // Checkpoint words of the saved streams; a wrong one fails with "Wrong
    // checkpoint - expected 0x%08X, got 0x%08X".
    enum : unsigned int {
        CHECK_STATE = 0xAA55AA55u,
        CHECK_CONDITIONS = 0x12345678u,
        CHECK_ITEMS = 0xF00D1234u,
        CHECK_PLACED = 0x0C0FFEE0u,
        CHECK_GROUPS = 0xBEEFD00Du,
        CHECK_EMITTERS = 0x12344321u,
        CHECK_PENDING = 0xFE0FE0E5u,
        CHECK_SOUNDS = 0xF0F0D00Du
    };
    // The scene state's version written; 1 (without the scope-effects flag)
    // is still read.
    enum { SCENE_STATE_VERSION = 2 };

    // --- Actions and the command queue ---
    //
    // An item's actions wait in its queue of names and, once loaded, as
    // command lines; the items with waiting work are served most recent
    // first, so work that a command queues runs inside the current action.
    // Each line runs in two phases: processCommand (presentation) and, once
    // that has completed (at once, or later through callback 3000),
    // applyStateCommand (the lasting effect).

    // Chooses the name of the item's action sAction and queues it, then
    // queues the item (once); it does not run anything (resumeProcessing
    // does). "UsedWith" needs the selected item and tries, in order,
    // S:usedwith:A, A:usedwith:S, S:usedwith:G, G:usedwith:S, S:usedwith,
    // A:usedwith, G:usedwith, usedwith (A the item, G its group, S the
    // selected item). Any other name tries A:act, G:act, act, preceded by
    // the names of the item's place in its group (groupPosition). The
    // first name that exists is queued; its conditions are looked at when
    // it is loaded.
    void runAction(Orn::SmartPtr<HOItem> pItem, const Orn::String& sAction, Orn::SmartPtr<HOItem> pSelectedItem);
    // The one entry that drives the queue: finishes the running command,
    // then runs queued lines until one waits or nothing is left. Re-entered
    // from inside the queue it only finishes the command.
    void resumeProcessing();
    // The global item's "Start" or "End" action, run at once; "End" first
    // marks the scene's end as requested. Nothing without a global item.
    void runGlobalStart();
    void runGlobalEnd();
    // Where the scene stands, for tests and subclasses: no item's commands
    // are running or waiting and no item has queued work.
    bool isIdle() const;

    // --- Find list ---

    // The items of the group (null: of every placed group) that are to be
    // found, suspended or hidden, in group and item order.
    Orn::List<Orn::SmartPtr<HOItem>> getItemsToFind(Orn::SmartPtr<HOGroup> pGroup);

    // --- Picking ---

    // The probe-grid fallback of the hit test (off), its spacing in pixels
    // (5 by 5) and its size (3 by 3 points).
    void setFuzzyPick(bool bFuzzy) { m_bFuzzyPick = bFuzzy; }
    bool getFuzzyPick() const { return m_bFuzzyPick; }
    void setProbeSpacing(int x, int y)
    {
        m_nProbeSpacingX = x;
        m_nProbeSpacingY = y;
    }
    void setProbeCounts(int x, int y)
    {
        m_nProbeCountX = x;
        m_nProbeCountY = y;
    }
    // Where the last left click was (the game shows its penalty text there).
    Point getLastClickPoint() const { return m_ptLastClick; }

    // A condition tree over the set flags: "and" and "or" evaluate their
    // right side only when it matters, "not" negates, a name is true when
    // it is among the global or the scene's conditions. A tree the parser
    // cannot make fails: "Invalid binary operator '%s'", "Invalid unary
    // operator '%s'", "Broken expression tree".
    bool evalCondition(const Orn::Expression* pNode);
    // Selections over a list, in its order; tags and values compared
    // lower-cased.
    Orn::List<Orn::SmartPtr<HOItem>> getItemsWithTag(const Orn::List<Orn::SmartPtr<HOItem>>& lItems,
        const Orn::String& sTag);
    Orn::List<Orn::SmartPtr<HOItem>> getItemsWithoutTag(const Orn::List<Orn::SmartPtr<HOItem>>& lItems,
        const Orn::String& sTag);
    Orn::List<Orn::SmartPtr<HOItem>> getItemsWithTagValue(const Orn::List<Orn::SmartPtr<HOItem>>& lItems,
        const Orn::String& sTag, const Orn::String& sValue);

protected:
    // A script line's tokens from nFirst on (none past its end).
    static Orn::List<Orn::String> tokensFrom(const Orn::List<Orn::String>& lTokens, int nFirst);

    // Set when the global "End" action runs; saved.
    bool m_bEndRequested;
    // How many items or groups are to be found this time.
    int m_nPoolSize;
    // The pool counts groups rather than items.
    bool m_bGroupPool;
    // Every item, in script order, and by name.
    Orn::List<Orn::SmartPtr<HOItem>> m_lItems;
    Orn::Hash<Orn::String, Orn::SmartPtr<HOItem>> m_hItems;
    // Every group, in script order.
    Orn::List<Orn::SmartPtr<HOGroup>> m_lGroups;
    // The find list's random choices.
    Orn::Random m_random;
    // Items marked found; saved.
    int m_nFoundCount;
    // Items in play in the picture (every class but inventory), in the
    // order they were placed, and by name.
    Orn::List<Orn::SmartPtr<HOItem>> m_lPlacedItems;
    Orn::Hash<Orn::String, Orn::SmartPtr<HOItem>> m_hPlacedItems;
    // Groups with items in play: the find list shown to the player.
    Orn::List<Orn::SmartPtr<HOGroup>> m_lPlacedGroups;
    // Groups always on the find list.
    Orn::List<Orn::SmartPtr<HOGroup>> m_lFixedGroups;
    // Inventory items the player carries, and by name.
    Orn::List<Orn::SmartPtr<HOItem>> m_lInventory;
    Orn::Hash<Orn::String, Orn::SmartPtr<HOItem>> m_hInventory;
    // The inventory item in hand and its picture under the mouse.
    Orn::SmartPtr<HOItem> m_pSelectedItem;
    Orn::SmartPtr<Sprite> m_pCursorSprite;
    // Owns every action; by lower-cased name (several actions per name are
    // alternatives told apart by their conditions).
    Orn::List<HOAction*> m_lActions;
    Orn::Hash<Orn::String, Orn::List<HOAction*>> m_hActions;
    // Names of the set conditions of the scene (saved with the scene) and
    // the global ones (saved with the global state).
    Orn::List<Orn::String> m_lConditions;
    Orn::List<Orn::String> m_lGlobalConditions;
    // Sounds that play: random groups, looping sounds (saved by name) and
    // sounds played once.
    Orn::List<Orn::SmartPtr<RandomSampleGroup>> m_lRandomSamples;
    Orn::List<Orn::SmartPtr<SoundSample>> m_lLoopedSamples;
    Orn::List<Orn::SmartPtr<SoundSample>> m_lSamples;
    // The sound whose end a command waits for.
    Orn::SmartPtr<SoundSample> m_pWaitSample;
    // Named particle emitters; owned.
    Orn::Hash<Orn::String, HOParticleEmitter*> m_hEmitters;
    // Times (milliseconds) of the latest missed clicks.
    Orn::List<int> m_lClickTimes;
    Point m_ptLastClick;
    // Clicks are ignored while it is not 0; saved.
    int m_nClickBlock;
    // The item whose commands run, the items with queued actions (saved by
    // name) and the two flags of the processing loop.
    Orn::SmartPtr<HOItem> m_pProcessingItem;
    Orn::List<Orn::SmartPtr<HOItem>> m_lPendingItems;
    bool m_bProcessingCommand;
    bool m_bInProcessCommands;
    // The scene animations of the script word "Animation".
    Orn::List<Orn::SmartPtr<AnimSprite>> m_lAnimations;
    Orn::SmartPtr<Sprite> m_pBackground;
    int m_nCursorMode;
    // While it runs, the scope effects are refreshed every frame.
    Orn::SmartPtr<Timer> m_pScopeRefreshTimer;
    // The scope effects may be shown; saved.
    bool m_bScopeEffectsOn;
    // Owned: deleted with the scene, which takes their pieces off it.
    Orn::List<ScopeEffect*> m_lScopeEffects;
    // Starts and suspends the mini-games; owned.
    SuspendableModeManager* m_pMiniGameStarter;
    // The scene's global item "$GlobalItem" and its group "$Global".
    Orn::SmartPtr<HOItem> m_pGlobalItem;
    Orn::SmartPtr<HOGroup> m_pGlobalGroup;
    // The timer of a "wait" command.
    Orn::SmartPtr<Timer> m_pWaitTimer;
    // Items fading out of play: their fade's end (3002) takes them out.
    Orn::List<Orn::SmartPtr<HOItem>> m_lFadingOut;
    // The probe-grid fallback of the hit test, its spacing and its size.
    bool m_bFuzzyPick;
    int m_nProbeSpacingX;
    int m_nProbeSpacingY;
    int m_nProbeCountX;
    int m_nProbeCountY;

    // Work that loads more actions than this without a command that waits
    // queues itself without end (an action that calls, clicks or finds
    // itself, two that click each other, a "Found" that finds again); it
    // stops with a script error naming the action.
    enum { MAX_ACTIONS_WITHOUT_PAUSE = 1000 };
    // Actions loaded (queued, called) since the queue last waited.
    int m_nActionsWithoutPause;

    // The steps of the queue (see resumeProcessing).
    void processQueue();
    // Counts one action loaded for running; past the limit it fails with
    // "Action '<name>' keeps queuing itself (1000 actions without a pause)".
    void countAction(const Orn::String& sName);
    bool continueItem(Orn::SmartPtr<HOItem> pItem);
    bool loadNextAction(Orn::SmartPtr<HOItem> pItem);
    void runNextCommand(Orn::SmartPtr<HOItem> pItem);
    void finishCommand();
    // The names the item's place in its group puts in front of the
    // candidates for the (lower-cased) action: G:First<act> while every item
    // of the group remains, G:Last<act> when one remains, else G:Item<n><act>
    // and G:Mid<act>; none for a group of one.
    Orn::List<Orn::String> groupPosition(Orn::SmartPtr<HOItem> pItem, const Orn::String& sAction);

private:
    // A restored item's animation played again, as the saved game left it
    // (hidden or shown).
    void putBackInPlay(Orn::SmartPtr<HOItem> pItem);
    typedef void (HiddenObjectCore::*CommandHandler)(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    // The command words of each phase, in the order they are tried.
    static const ScriptWord<CommandHandler> s_aPresentationWords[];
    static const ScriptWord<CommandHandler> s_aStateWords[];
    static const ReaderWord<HiddenObjectCore, HOLoadCtx> s_aSceneWords[];
    void wordBackground(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordCenteredBackground(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordOffsettedBackground(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordMagGlass(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordPool(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordGroupPool(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordGlobal(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordGroup(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordEndGroup(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordItem(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordClass(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordAction(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordDo(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordCondition(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordLayer(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordStarting(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordHintable(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordTag(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordPlural(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordAnimation(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    void wordSelectedOffset(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens);
    // The background sprite enters the scene and the scope effects.
    void placeBackground(Orn::SmartPtr<Sprite> pSprite);
    // The item's sprite to the scope effects (unless the item refuses), then
    // centred on the background and anchored in the middle of its pixels.
    void placeItemSprite(Orn::SmartPtr<HOItem> pItem);
    // The name of picture nFirst, else nSecond, asked as if the item were a
    // hidden object.
    Orn::String pictureNameAsHiddenObject(Orn::SmartPtr<HOItem> pItem, int nFirst, int nSecond);

    // The presentation phase of the command words.
    void cmdContinue(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdFind(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdClick(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdSetSelection(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdClearSelection(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdPlaySample(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdPlayRandomSample(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdStopSample(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdStartMiniGame(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdPlaySequence(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void cmdWait(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    // The state phase of the command words.
    void applyAddToInventory(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyRemoveFromInventory(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyAddItem(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyRemoveItem(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applySetGlobalCondition(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyClearGlobalCondition(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applySetCondition(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyClearCondition(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applySetTag(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyRemoveTag(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyCall(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyAddItemEmitter(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyAddParticleEmitter(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyRemoveParticleEmitter(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyKillParticleEmitter(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyEmitterOnce(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyEnableScopeEffect(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    void applyDisableScopeEffect(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens);
    // The item of that name among all items, else "Unknown item '<name>'".
    Orn::SmartPtr<HOItem> requireItem(const Orn::String& sName);
    // The target of "find" and "click": the processing item, or the item
    // in play named by the argument.
    Orn::SmartPtr<HOItem> commandTarget(Orn::SmartPtr<HOItem> pItem, const Orn::List<Orn::String>& lTokens);

    // The command lines of an action joined to the item's lines, at the
    // end or in front, with their places; the head line dropped. noteCommand
    // names the item's head line (given as it runs) and its place in the
    // call-trace note of the caller's frame.
    static void queueActionLines(HOItem* pItem, const HOAction* pAction, bool bInFront);
    static void dropHeadCommand(HOItem* pItem);
    static void noteCommand(HOItem* pItem, const Orn::List<Orn::String>& lLine);

    // The sprite plays its animation through one player effect.
    static void ensureAnimationPlayer(Orn::SmartPtr<AnimSprite> pSprite);
    // The found and hint effects' grow, shrink and fade.
    static void addFoundEffect(Orn::SmartPtr<Sprite> pSprite, float fScale, bool bRemoveAtEnd);
    // The centre of the background's bounds (of the screen without one).
    Point backgroundCentre();

    // The save record operations: which of the two states go into or come
    // out of the record's blob, the global state first.
    void storeRecord(Orn::SmartPtr<HOSaveData> pData, bool bGlobal, bool bScene);
    bool restoreRecord(Orn::SmartPtr<HOSaveData> pData, bool bGlobal, bool bScene);

    // The end of loadState: the work read back is work the scene can do,
    // else BadStreamFormatException (see loadState).
    void checkLoadedWork();

    // A mini-game put off (502): the processing item keeps its place and
    // waits in the suspended state with the mini-game.
    void postponeMiniGame(void* pMode);
    // The continuation of the processing item (3000).
    void continueProcessing(HOItem* pItem);
};
