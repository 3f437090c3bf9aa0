// The game's player profile: everything the game remembers of one player
// between runs and between the screens of a case (progress in the sixteen
// cases, the case in progress with its clock and hints, scores, options,
// saved puzzle and scene states, the tips seen), and its stored record.
#pragma once

#include "hoframework/scenes/profiles/ProfileData.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class CVTipManager;
class CorvaneSceneData;
class MinigameState;
class ProfileRecordRefs;

// Made only by the profile manager (ProfileManager::createProfileData), which
// owns and stores it. Screens read and change the fields directly; a change
// reaches the settings file when a screen asks the manager to save. Cases
// are numbered 1 to 16 and entry n - 1 of each per-case array belongs to
// case n: index them through caseIndex. Main thread only.
//
// Stored record (after the name, which ProfileData writes): int32 version 6;
// the tip manager as a pointer record; int32 case score; bool case in
// progress; int32 current case; float case time left; int32 case step;
// then, each after a byte 0, the list records of the revealed suspects and
// of their texts and the tables of mini-game states and of scene records
// (each value a pointer record); int32 total score; int32 unlocked group;
// per case: bool available, bool ribbon shown, bool completed, int32 best
// score, int32 best time; bool small magnifier; int32 play style, skips,
// reserved; float play carry; int32 hints used, hints gained, hints, case
// bonus, play carry, suspects carry; bool timed play, speech pop-up seen,
// tutorial asked, tips enabled, all cases announced; int32 skip seconds
// (from version 6 on: a version 5 record ends before it). Integers follow
// the streamer's byte order; floats are their four bytes in little-endian
// order.
class CorvaneProfile : public ProfileData {
public:
    enum { CASE_COUNT = 16, RECORD_VERSION = 6, MAX_HINTS = 99 };
    // The oldest record still read: it has no skip seconds.
    enum { OLDEST_RECORD_VERSION = 5 };
    // The seconds a puzzle's skip button waits, counted across its visits.
    enum { SKIP_WAIT_SECONDS = 60 };
    // The longest case time limit, in seconds: the most the clock's digits
    // show.
    enum { MAX_TIME_LIMIT = 5999 };
    // More points than any case can give (a find brings 450 at most, a
    // suspect a few hundred): a score above it was never played.
    enum { MAX_CASE_SCORE = 1000000 };
    // The case clock of a fresh case state, and the bound the clock's
    // digits can show (time left stays below it).
    static const float DEFAULT_CASE_TIME;
    static const float CASE_TIME_LIMIT;

    // A new player: reset, then the options (play style 1, one skip, timed
    // play, tips on) and a new empty tip manager.
    CorvaneProfile();
    // Deletes the mini-game states and the tip manager; lets go of the
    // scene records.
    ~CorvaneProfile() override;

    void persistTo(Orn::ObjectStreamer& os) const override;
    // A version below 5 fails with FatalErrorException "Old version - not
    // loading"; version 5 leaves the skip seconds at 0; a version above 6
    // is read as 6. Every count and length is checked
    // against the bytes left and every back-reference against the objects
    // this profile read (see ProfileRecordRefs). After reading, values that
    // would misguide a screen are mended and the mending logged: a current
    // case outside 1..16 (or none while a case is in progress) resets the
    // case state; hints are clamped to 0..99, time left to 0..5999 s (a
    // time that is not a number resets the case state), play style outside
    // 0..2 becomes 1, the unlocked group is clamped to -1..16, the case
    // step and skips to 0 and above, the skip seconds to 0..60; revealed
    // suspects with a negative index
    // are dropped and the reveal texts are made as many as the suspects. A
    // tip manager stored as none reads as an empty one.
    void persistFrom(Orn::ObjectStreamer& os) override;
    // The results and carried values that no play leaves: a case score,
    // best score or scene's starting score outside 0..MAX_CASE_SCORE, a
    // case bonus beyond MAX_CASE_SCORE either way, a total score other than
    // the sum of the best scores, a best time outside 1 s up to the case's
    // default best time (it only ever falls), hints used or gained or
    // suspect moves below 0, a scene's starting time below 0 or not a
    // number, and a reserved value other than 0. Unlike the values
    // persistFrom mends, these are what players are ranked and compared by.
    Orn::String findImpossibleValue() const override;

    // The whole progress back to the start: a new empty tip manager, the
    // case state reset, total score 0, speech pop-up not seen, no group
    // unlocked, every case unavailable, without ribbon and not completed,
    // best score 0 and the default best time. Options and skips stay.
    void reset();
    // Forgets the case in progress: not in progress, score and hints 0, the
    // clock at 3600 s, no revealed suspects, then clearCaseRecords.
    void resetCaseState();
    // Skip timer and case bonus 0; every mini-game state and scene record
    // dropped.
    void clearCaseRecords();

    // Whether a state is kept under the id in any letter case.
    bool hasMinigameState(const Orn::String& sId);
    // The state under the lower-cased id, made empty and entered when there
    // is none. The profile keeps it.
    MinigameState* getMinigameState(const Orn::String& sId);

    // 1..16.
    static bool isCaseNumber(int nCase);
    // The array index of a case number; a number outside 1..16 fails with
    // FatalErrorException "Case number %d is outside 1..16".
    static int caseIndex(int nCase);
    // 960 s for cases 1-6, 1440 for 7-12, 1920 for 13-15, 2880 for 16.
    static int defaultBestTime(int nCase);

    // The case map starting its case: current case set, left-case flag
    // cleared; when no case is in progress, a fresh case state with the
    // clock at the case's limit, the hints given and score 0. The limit
    // (0..MAX_TIME_LIMIT) and the hints (0..MAX_HINTS) are the case list's,
    // which bounds them; others fail the assertion.
    void startCase(int nCase, int nTimeLimitSeconds, int nHints);
    // The case map after the case's last step: the best score becomes the
    // larger of it and the case score and the total score the sum of the
    // best scores. The best time falls to the time played when that is
    // known and shorter: in timed play the limit minus the time left (whole
    // seconds); in relaxed play, whose clock never runs, only a time the
    // caller measured itself (fMeasuredSeconds; negative: none), so a
    // relaxed case never records 0 s. Then the case state is reset. Saving
    // is the caller's.
    void recordCaseCompletion(int nCase, int nTimeLimitSeconds, float fMeasuredSeconds = -1.0f);
    // Every case's completed flag is set.
    bool allCasesCompleted() const;

    // --- Fields (see each screen for its use) ---

    // Not stored: set by a play screen when the player leaves a case for the
    // main menu, cleared by the case map and the case selection.
    bool m_bLeftCase;
    // Not stored: the play screen's scene is over.
    bool m_bSceneOver;
    bool m_bSpeechPopupSeen;
    // Not stored: the random seed the layer-removal puzzle leaves for the
    // multi-jigsaw.
    int m_nPuzzleSeed;
    // Seconds of the puzzle chrome's skip timer carried between the
    // puzzles of a case, 0..SKIP_WAIT_SECONDS; stored, so that a case left
    // in a puzzle goes on with the time already played there.
    int m_nSkipElapsed;
    int m_nCaseScore;
    bool m_abCaseAvailable[CASE_COUNT];
    bool m_abRibbonShown[CASE_COUNT];
    bool m_abCaseCompleted[CASE_COUNT];
    // Highest case group unlocked; -1: none.
    int m_nUnlockedGroup;
    // Owned; never null.
    CVTipManager* m_pTipManager;
    bool m_bCaseInProgress;
    // 1..16, or 0 while no case was started.
    int m_nCurrentCase;
    // Seconds, 0 up to below 6000.
    float m_fCaseTimeLeft;
    int m_nCaseStep;
    // Indices in the case's suspect list, and the reveal text of each.
    Orn::List<int> m_lRevealedSuspects;
    Orn::List<Orn::String> m_lRevealedSuspectTexts;
    int m_nHintsUsed;
    int m_nHintsGained;
    // 0..99.
    int m_nHints;
    float m_fPlayCarry;
    int m_nCaseBonus;
    int m_nPlayCarry;
    int m_nSuspectsCarry;
    // By lower-cased id; the profile owns the records.
    Orn::Hash<Orn::String, MinigameState*> m_hMinigameStates;
    // By scene name; a scene that discards its record removes the entry.
    Orn::Hash<Orn::String, Orn::SmartPtr<CorvaneSceneData>> m_hSceneData;
    bool m_bSmallMagnifier;
    // Not stored: the hidden-object scene's copy of m_bSmallMagnifier.
    bool m_bMagnifierShown;
    // 0..2.
    int m_nPlayStyle;
    int m_nSkips;
    // Always 0; kept in the record.
    int m_nReserved;
    int m_nTotalScore;
    int m_anBestScore[CASE_COUNT];
    // Seconds.
    int m_anBestTime[CASE_COUNT];
    bool m_bTimedPlay;
    bool m_bTutorialAsked;
    bool m_bTipsEnabled;
    bool m_bAllCasesAnnounced;

private:
    void deleteMinigameStates();
    void readMinigameStates(Orn::ObjectStreamer& os, ProfileRecordRefs& refs);
    void readSceneData(Orn::ObjectStreamer& os, ProfileRecordRefs& refs);
    // The mending of stored values described at persistFrom.
    void checkStoredValues();
};

// The current player's profile, set by the main menu; null until a player
// exists. Not owned by the pointer.
extern CorvaneProfile* g_pProfile;

// The current player's profile, which must exist (AssertFailException
// otherwise): for the screens that only run with a player.
CorvaneProfile& currentProfile();

// The current player has completed all sixteen cases; false without a
// current player.
bool allCasesCompleted();
