// The game's player profile: its start values, the case state and its
// resets, the best values of completed cases, and the stored record with
// the mending of values no screen may be handed.
#include "corvane2/player/CorvaneProfile.h"

#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "corvane2/player/MinigameState.h"
#include "corvane2/player/ProfileRecordRefs.h"
#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistList.h"
#include "tessel/core/system/Log.h"

#include <cfloat>
#include <climits>
#include <memory>

// The current player's profile, or null when there is none; the tip manager, currentProfile and
// the free allCasesCompleted all read it.
CorvaneProfile* g_pProfile = nullptr;

// Seconds on the case clock whenever no case has loaded its own limit: at construction and after
// every reset of the case state.
const float CorvaneProfile::DEFAULT_CASE_TIME = 3600.0f;
// A stored clock at or above this many seconds is taken as kLastCaseSecond when the record is
// checked.
const float CorvaneProfile::CASE_TIME_LIMIT = 6000.0f;

namespace {

// A table entry takes its key (2 bytes) and a pointer record (5) at least.
const int kMinEntryBytes = 7;
// The largest whole second below the clock's limit.
const float kLastCaseSecond = static_cast<float>(CorvaneProfile::MAX_TIME_LIMIT);

// The first record version that keeps the skip seconds.
const int SKIP_SECONDS_VERSION = 6;

// Bounds n to nLow..nHigh; for example clampInt(120, 0, 99) gives 99 and clampInt(-3, 0, 99) gives
// 0.
int clampInt(int n, int nLow, int nHigh) { return n < nLow ? nLow : (n > nHigh ? nHigh : n); }

} // namespace

// Fields get their start values here, then reset() builds the tip manager and fills the per-case
// arrays. The initializer must set m_pTipManager to null, because reset() deletes it first.
CorvaneProfile::CorvaneProfile()
    : m_bLeftCase(false),
      m_bSceneOver(false),
      m_bSpeechPopupSeen(false),
      m_nPuzzleSeed(0),
      m_nSkipElapsed(0),
      m_nCaseScore(0),
      m_nUnlockedGroup(-1),
      m_pTipManager(nullptr),
      m_bCaseInProgress(false),
      m_nCurrentCase(0),
      m_fCaseTimeLeft(DEFAULT_CASE_TIME),
      m_nCaseStep(0),
      m_nHintsUsed(0),
      m_nHintsGained(0),
      m_nHints(0),
      m_fPlayCarry(0.0f),
      m_nCaseBonus(0),
      m_nPlayCarry(0),
      m_nSuspectsCarry(0),
      m_hMinigameStates(97),
      m_hSceneData(97),
      m_bSmallMagnifier(false),
      m_bMagnifierShown(false),
      m_nPlayStyle(1),
      m_nSkips(1),
      m_nReserved(0),
      m_nTotalScore(0),
      m_bTimedPlay(true),
      m_bTutorialAsked(false),
      m_bTipsEnabled(true),
      m_bAllCasesAnnounced(false)
{
    ORN_TRACE();
    reset();
}

CorvaneProfile::~CorvaneProfile()
{
    ORN_TRACE();
    // The mini-game table holds plain pointers it owns, so they are deleted one by one; the scene
    // records are smart pointers and go with the clear.
    deleteMinigameStates();
    m_hSceneData.clear();
    delete m_pTipManager;
}

// Deletes each state before emptying the table. Clearing the table alone would lose the pointers
// without deleting them.
void CorvaneProfile::deleteMinigameStates()
{
    ORN_TRACE();
    m_hMinigameStates.forEach([](const Orn::String&, MinigameState* const& pState) { delete pState; });
    m_hMinigameStates.clear();
}

// Puts the whole profile back to a new player's state. The fresh tip manager starts with no seen
// tips, best scores start at 0 and best times at each case's default. Any played time under that
// default then counts as a new best.
void CorvaneProfile::reset()
{
    ORN_TRACE();
    delete m_pTipManager;
    m_pTipManager = nullptr;
    m_pTipManager = new CVTipManager();
    resetCaseState();
    m_nTotalScore = 0;
    m_bSpeechPopupSeen = false;
    m_nUnlockedGroup = -1;
    for (int i = 0; i < CASE_COUNT; ++i) {
        m_abCaseAvailable[i] = false;
        m_abRibbonShown[i] = false;
        m_abCaseCompleted[i] = false;
        m_anBestScore[i] = 0;
        m_anBestTime[i] = defaultBestTime(i + 1);
    }
}

// Clears only the case in play. The clock goes back to DEFAULT_CASE_TIME, not to the case's own
// limit, which startCase sets afterwards. The current case number, the case step and the left-case
// flag are not touched.
void CorvaneProfile::resetCaseState()
{
    ORN_TRACE();
    m_bCaseInProgress = false;
    m_nCaseScore = 0;
    m_nHintsUsed = 0;
    m_nHintsGained = 0;
    m_nHints = 0;
    m_fCaseTimeLeft = DEFAULT_CASE_TIME;
    m_lRevealedSuspects.clear();
    m_lRevealedSuspectTexts.clear();
    clearCaseRecords();
}

// Drops the case's per-scene records: skip seconds, bonus, every mini-game state and every scene
// record.
void CorvaneProfile::clearCaseRecords()
{
    ORN_TRACE();
    m_nSkipElapsed = 0;
    m_nCaseBonus = 0;
    deleteMinigameStates();
    m_hSceneData.clear();
}

bool CorvaneProfile::hasMinigameState(const Orn::String& sId)
{
    ORN_TRACE();
    // Ids are lower-cased here and in getMinigameState, so "Lock" and "LOCK" name one state.
    return m_hMinigameStates.hasKey(sId.toLower());
}

// Never returns null. An unknown id gets a new, cleared state, which the table owns from then on.
// The unique_ptr guards it only until the table holds it.
MinigameState* CorvaneProfile::getMinigameState(const Orn::String& sId)
{
    ORN_TRACE();
    const Orn::String sKey = sId.toLower();
    if (m_hMinigameStates.hasKey(sKey))
        return m_hMinigameStates.get(sKey);
    std::unique_ptr<MinigameState> pState(new MinigameState());
    pState->clear();
    m_hMinigameStates.set(sKey, pState.get());
    return pState.release();
}

// True only for 1..CASE_COUNT; 0, which the profile uses for "no current case", is not a case
// number.
bool CorvaneProfile::isCaseNumber(int nCase) { return nCase >= 1 && nCase <= CASE_COUNT; }

// Turns a case number into its index in the per-case arrays: case 1 gives 0, case 16 gives 15. Any
// other number throws FatalErrorException, so callers also use it as a check.
int CorvaneProfile::caseIndex(int nCase)
{
    ORN_TRACE();
    if (!isCaseNumber(nCase))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Case number %d is outside 1..%d", nCase, static_cast<int>(CASE_COUNT)).getBuffer());
    return nCase - 1;
}

// A case's starting best time and the highest one a stored record may hold. Cases up to 6 get 960
// s, up to 12 get 1440 s, up to 15 get 1920 s and any higher number gets 2880 s; for example case
// 13 gives 1920.
int CorvaneProfile::defaultBestTime(int nCase)
{
    if (nCase <= 6)
        return 960;
    if (nCase <= 12)
        return 1440;
    if (nCase <= 15)
        return 1920;
    return 2880;
}

void CorvaneProfile::startCase(int nCase, int nTimeLimitSeconds, int nHints)
{
    ORN_TRACE();
    // Checked before any field changes, so a bad number leaves the profile as it was.
    caseIndex(nCase);
    m_nCurrentCase = nCase;
    m_bLeftCase = false;
    // A case already in progress is resumed: its clock, hints and score are kept, and the limit
    // and hints passed in are ignored.
    if (m_bCaseInProgress)
        return;
    ORN_ASSERT(nTimeLimitSeconds >= 0 && nTimeLimitSeconds <= MAX_TIME_LIMIT);
    ORN_ASSERT(nHints >= 0 && nHints <= MAX_HINTS);
    resetCaseState();
    // resetCaseState has just set the clock to the default, so the case's own limit replaces it
    // here.
    m_fCaseTimeLeft = static_cast<float>(nTimeLimitSeconds);
    m_nHints = nHints;
    m_nCaseScore = 0;
}

// Keeps the higher of the case score and the stored best score, then rebuilds the total from all
// best scores. A time is recorded only when it beats the stored best, and the case state is
// cleared at the end. The case's completed flag is not set here.
void CorvaneProfile::recordCaseCompletion(int nCase, int nTimeLimitSeconds, float fMeasuredSeconds)
{
    ORN_TRACE();
    const int i = caseIndex(nCase);
    if (m_nCaseScore > m_anBestScore[i])
        m_anBestScore[i] = m_nCaseScore;
    long long nTotal = 0;
    for (int nScore : m_anBestScore)
        nTotal += nScore;
    // The total is summed in 64 bits and held to the int range, so sixteen large bests cannot
    // wrap.
    m_nTotalScore = static_cast<int>(nTotal > INT_MAX ? INT_MAX : (nTotal < INT_MIN ? INT_MIN : nTotal));

    // Seconds played, when known; 0 or less (or not a number) is no time.
    const double fPlayed = m_bTimedPlay ? static_cast<double>(nTimeLimitSeconds) - static_cast<double>(m_fCaseTimeLeft)
                                        : static_cast<double>(fMeasuredSeconds);
    // In timed play the played seconds are the limit less the time left; for example limit 960 and
    // 300.5 s left give 659.5, recorded as 659. Untimed play uses the measured seconds. Below 1 s,
    // or a value that is not a number, fails this test, and the upper bound keeps the int
    // conversion in range.
    if (fPlayed >= 1.0 && fPlayed < static_cast<double>(INT_MAX)) {
        const int nPlayed = static_cast<int>(fPlayed);
        if (nPlayed < m_anBestTime[i])
            m_anBestTime[i] = nPlayed;
    }
    resetCaseState();
}

// True only when every one of the CASE_COUNT completed flags is set.
bool CorvaneProfile::allCasesCompleted() const
{
    for (bool bCompleted : m_abCaseCompleted) {
        if (!bCompleted)
            return false;
    }
    return true;
}

CorvaneProfile& currentProfile()
{
    ORN_ASSERT(g_pProfile);
    return *g_pProfile;
}

// False when there is no current player.
bool allCasesCompleted() { return g_pProfile && g_pProfile->allCasesCompleted(); }

// The order of writes is the record format, and persistFrom reads the fields in exactly this
// order. A field added here needs the same place there, and a field added at the end needs a
// version check, as the skip seconds have.
void CorvaneProfile::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    ProfileData::persistTo(os);
    os.writeInt32(static_cast<int>(RECORD_VERSION));
    // The tag says whether an object follows. Its body is written only when writeTag answers true.
    if (ProfileRecordRefs::writeTag(os, m_pTipManager))
        m_pTipManager->persistTo(os);
    os.writeInt32(m_nCaseScore);
    os.writeBool(m_bCaseInProgress);
    os.writeInt32(m_nCurrentCase);
    os.writeFloat(m_fCaseTimeLeft);
    os.writeInt32(m_nCaseStep);
    // A zero byte comes before each list and table; persistFrom reads it and discards it.
    os.writeByte(static_cast<unsigned char>(0));
    m_lRevealedSuspects.persistTo(os);
    os.writeByte(static_cast<unsigned char>(0));
    m_lRevealedSuspectTexts.persistTo(os);
    os.writeByte(static_cast<unsigned char>(0));
    ProfileRecordRefs::writeTableHeader(os, m_hMinigameStates.size());
    m_hMinigameStates.forEach([&os](const Orn::String& sId, MinigameState* const& pState) {
        os.writeString(sId);
        if (ProfileRecordRefs::writeTag(os, pState))
            pState->persistTo(os);
    });
    os.writeByte(static_cast<unsigned char>(0));
    ProfileRecordRefs::writeTableHeader(os, m_hSceneData.size());
    m_hSceneData.forEach([&os](const Orn::String& sScene, const Orn::SmartPtr<CorvaneSceneData>& pData) {
        os.writeString(sScene);
        if (ProfileRecordRefs::writeTag(os, pData.get()))
            pData->persistTo(os);
    });
    os.writeInt32(m_nTotalScore);
    os.writeInt32(m_nUnlockedGroup);
    // Each case's five values are written together, case after case, not array after array.
    for (int i = 0; i < CASE_COUNT; ++i) {
        os.writeBool(m_abCaseAvailable[i]);
        os.writeBool(m_abRibbonShown[i]);
        os.writeBool(m_abCaseCompleted[i]);
        os.writeInt32(m_anBestScore[i]);
        os.writeInt32(m_anBestTime[i]);
    }
    os.writeBool(m_bSmallMagnifier);
    os.writeInt32(m_nPlayStyle);
    os.writeInt32(m_nSkips);
    os.writeInt32(m_nReserved);
    os.writeFloat(m_fPlayCarry);
    os.writeInt32(m_nHintsUsed);
    os.writeInt32(m_nHintsGained);
    os.writeInt32(m_nHints);
    os.writeInt32(m_nCaseBonus);
    os.writeInt32(m_nPlayCarry);
    os.writeInt32(m_nSuspectsCarry);
    os.writeBool(m_bTimedPlay);
    os.writeBool(m_bSpeechPopupSeen);
    os.writeBool(m_bTutorialAsked);
    os.writeBool(m_bTipsEnabled);
    os.writeBool(m_bAllCasesAnnounced);
    // Last, so records older than SKIP_SECONDS_VERSION simply end before it.
    os.writeInt32(m_nSkipElapsed);
}

void CorvaneProfile::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    ProfileData::persistFrom(os);
    int nVersion;
    os.readInt32(nVersion);
    // Older records are refused outright rather than mended; the base profile data has already
    // been read by then.
    if (nVersion < OLDEST_RECORD_VERSION)
        ORN_THROW(Orn::FatalErrorException, "Old version - not loading");

    // Maps the ids of objects read so far in this record to the objects, so a later TAG_KNOWN can
    // be matched to them.
    ProfileRecordRefs refs;
    int nId = 0;
    switch (ProfileRecordRefs::readTag(os, &nId)) {
    case ProfileRecordRefs::TAG_NEW: {
        // The stored tip manager is read into a new object, and the old one is swapped out only
        // after that read returns.
        std::unique_ptr<CVTipManager> pTips(new CVTipManager());
        pTips->persistFrom(os);
        refs.add(nId, ProfileRecordRefs::KIND_TIP_MANAGER, pTips.get());
        delete m_pTipManager;
        m_pTipManager = pTips.release();
        break;
    }
    case ProfileRecordRefs::TAG_KNOWN:
        // Nothing of this profile was read before its tip manager, so this
        // fails; a tip manager is never shared between profiles.
        refs.find(nId, ProfileRecordRefs::KIND_TIP_MANAGER);
        break;
    // Any other tag means no tip manager is stored.
    default:
        // None stored: the player starts with an empty one, as a reset gives.
        delete m_pTipManager;
        m_pTipManager = nullptr;
        m_pTipManager = new CVTipManager();
        break;
    }

    os.readInt32(m_nCaseScore);
    os.readBool(m_bCaseInProgress);
    os.readInt32(m_nCurrentCase);
    os.readFloat(m_fCaseTimeLeft);
    os.readInt32(m_nCaseStep);
    unsigned char bIgnored;
    os.readByte(bIgnored);
    m_lRevealedSuspects.persistFrom(os);
    os.readByte(bIgnored);
    HORecordIO::readStringList(os, m_lRevealedSuspectTexts);
    os.readByte(bIgnored);
    readMinigameStates(os, refs);
    os.readByte(bIgnored);
    readSceneData(os, refs);
    os.readInt32(m_nTotalScore);
    os.readInt32(m_nUnlockedGroup);
    for (int i = 0; i < CASE_COUNT; ++i) {
        os.readBool(m_abCaseAvailable[i]);
        os.readBool(m_abRibbonShown[i]);
        os.readBool(m_abCaseCompleted[i]);
        os.readInt32(m_anBestScore[i]);
        os.readInt32(m_anBestTime[i]);
    }
    os.readBool(m_bSmallMagnifier);
    os.readInt32(m_nPlayStyle);
    os.readInt32(m_nSkips);
    os.readInt32(m_nReserved);
    os.readFloat(m_fPlayCarry);
    os.readInt32(m_nHintsUsed);
    os.readInt32(m_nHintsGained);
    os.readInt32(m_nHints);
    os.readInt32(m_nCaseBonus);
    os.readInt32(m_nPlayCarry);
    os.readInt32(m_nSuspectsCarry);
    os.readBool(m_bTimedPlay);
    os.readBool(m_bSpeechPopupSeen);
    os.readBool(m_bTutorialAsked);
    os.readBool(m_bTipsEnabled);
    os.readBool(m_bAllCasesAnnounced);
    // Records before SKIP_SECONDS_VERSION lack this value, so it starts at 0.
    m_nSkipElapsed = 0;
    if (nVersion >= SKIP_SECONDS_VERSION)
        os.readInt32(m_nSkipElapsed);
    // Runs after every field is read, so values no screen may be handed are mended before use.
    checkStoredValues();
}

// Names the first impossible value, checking per-case bests, then the total, then the score
// ranges, the counts, the time at the scene's start and the reserved value. It returns an empty
// string when everything fits. For example, a best time of 0 for case 3 gives "case 3: best time 0
// s is outside 1..960 s".
Orn::String CorvaneProfile::findImpossibleValue() const
{
    ORN_TRACE();
    long long nSum = 0;
    for (int i = 0; i < CASE_COUNT; ++i) {
        if (m_anBestScore[i] < 0 || m_anBestScore[i] > MAX_CASE_SCORE)
            return Orn::String::format("case %d: best score %d is outside 0..%d", i + 1, m_anBestScore[i],
                static_cast<int>(MAX_CASE_SCORE));
        if (m_anBestTime[i] < 1 || m_anBestTime[i] > defaultBestTime(i + 1))
            return Orn::String::format("case %d: best time %d s is outside 1..%d s", i + 1, m_anBestTime[i],
                defaultBestTime(i + 1));
        nSum += m_anBestScore[i];
    }
    // recordCaseCompletion keeps the total equal to this sum, unless the sum leaves the int range.
    if (m_nTotalScore != nSum)
        return Orn::String::format("total score %d is not the sum of the best scores, %lld", m_nTotalScore, nSum);
    const struct {
        const char* pszWhat;
        int nValue;
        int nLow;
        int nHigh;
    } aRanges[] = {
        { "case score", m_nCaseScore, 0, MAX_CASE_SCORE },
        { "score at the scene's start", m_nPlayCarry, 0, MAX_CASE_SCORE },
        { "case bonus", m_nCaseBonus, -MAX_CASE_SCORE, MAX_CASE_SCORE },
    };
    for (const auto& range : aRanges) {
        if (range.nValue < range.nLow || range.nValue > range.nHigh)
            return Orn::String::format("%s %d is outside %d..%d", range.pszWhat, range.nValue, range.nLow, range.nHigh);
    }
    const struct {
        const char* pszWhat;
        int nValue;
    } aCounts[] = {
        { "hints used", m_nHintsUsed },
        { "hints gained", m_nHintsGained },
        { "suspect moves", m_nSuspectsCarry },
    };
    for (const auto& count : aCounts) {
        if (count.nValue < 0)
            return Orn::String::format("%s %d is below 0", count.pszWhat, count.nValue);
    }
    // The negated comparison catches "not a number" as well as negative times; the second test
    // catches infinity.
    if (!(m_fPlayCarry >= 0.0f) || m_fPlayCarry > FLT_MAX)
        return Orn::String::format("time at the scene's start %g s is not a time", static_cast<double>(m_fPlayCarry));
    if (m_nReserved != 0)
        return Orn::String::format("reserved value %d is not 0", m_nReserved);
    return Orn::String();
}

// Any states held before are deleted first. Each entry is a key followed by a tag and, for a new
// object, its body.
void CorvaneProfile::readMinigameStates(Orn::ObjectStreamer& os, ProfileRecordRefs& refs)
{
    ORN_TRACE();
    deleteMinigameStates();
    const int nCount = ProfileRecordRefs::readTableHeader(os, kMinEntryBytes, "mini-game state count");
    for (int i = 0; i < nCount; ++i) {
        const Orn::String sId = ProfileRecordRefs::readTableKey(os, m_hMinigameStates, "mini-game state");
        int nId = 0;
        std::unique_ptr<MinigameState> pState;
        switch (ProfileRecordRefs::readTag(os, &nId)) {
        case ProfileRecordRefs::TAG_NEW:
            pState.reset(new MinigameState());
            pState->persistFrom(os);
            refs.add(nId, ProfileRecordRefs::KIND_MINIGAME_STATE, pState.get());
            break;
        // A copy rather than the same pointer: the table owns its states, and deleteMinigameStates
        // would otherwise delete one object twice.
        case ProfileRecordRefs::TAG_KNOWN:
            // Each id owns its record: a second id of one record gets a copy.
            pState.reset(new MinigameState(
                *static_cast<MinigameState*>(refs.find(nId, ProfileRecordRefs::KIND_MINIGAME_STATE))));
            break;
        default:
            break; // none: every entry is a live record, so it is dropped
        }
        if (pState)
            m_hMinigameStates.set(sId, pState.release());
    }
}

// Scene records are smart pointers, so an id seen before shares the object already read instead of
// copying it.
void CorvaneProfile::readSceneData(Orn::ObjectStreamer& os, ProfileRecordRefs& refs)
{
    ORN_TRACE();
    m_hSceneData.clear();
    const int nCount = ProfileRecordRefs::readTableHeader(os, kMinEntryBytes, "scene record count");
    for (int i = 0; i < nCount; ++i) {
        const Orn::String sScene = ProfileRecordRefs::readTableKey(os, m_hSceneData, "scene record");
        int nId = 0;
        Orn::SmartPtr<CorvaneSceneData> pData;
        switch (ProfileRecordRefs::readTag(os, &nId)) {
        case ProfileRecordRefs::TAG_NEW:
            pData = new CorvaneSceneData();
            pData->persistFrom(os, refs);
            refs.add(nId, ProfileRecordRefs::KIND_SCENE_DATA, pData.get());
            break;
        case ProfileRecordRefs::TAG_KNOWN:
            pData = static_cast<CorvaneSceneData*>(refs.find(nId, ProfileRecordRefs::KIND_SCENE_DATA));
            break;
        default:
            break; // none: dropped, as above
        }
        if (pData)
            m_hSceneData.set(sScene, pData);
    }
}

// Mends rather than refuses: each value out of range is logged with the profile's name and
// replaced, so the profile still loads.
void CorvaneProfile::checkStoredValues()
{
    ORN_TRACE();
    const char* pszName = m_sName.getBuffer();
    // A value that is not a number is the only float unequal to itself. This test must come before
    // the range check below, which such a value would pass because every comparison with it is
    // false.
    if (m_fCaseTimeLeft != m_fCaseTimeLeft) {
        logPrintf("P: Profile '%s': the case clock is not a number; the case in progress is reset\n", pszName);
        resetCaseState();
    }
    // 0 means no current case; any other number outside 1..CASE_COUNT clears the case state.
    if (m_nCurrentCase != 0 && !isCaseNumber(m_nCurrentCase)) {
        logPrintf("P: Profile '%s': no case %d; the case state is reset\n", pszName, m_nCurrentCase);
        m_nCurrentCase = 0;
        resetCaseState();
    } else if (m_nCurrentCase == 0 && m_bCaseInProgress) {
        logPrintf("P: Profile '%s': a case in progress without a case number is reset\n", pszName);
        resetCaseState();
    }
    if (m_nHints < 0 || m_nHints > MAX_HINTS) {
        logPrintf("P: Profile '%s': %d hints taken as %d\n", pszName, m_nHints, clampInt(m_nHints, 0, MAX_HINTS));
        m_nHints = clampInt(m_nHints, 0, MAX_HINTS);
    }
    // A negative clock becomes 0; for example a clock of 7200 becomes kLastCaseSecond.
    if (m_fCaseTimeLeft < 0.0f || m_fCaseTimeLeft >= CASE_TIME_LIMIT) {
        const float fTime = m_fCaseTimeLeft < 0.0f ? 0.0f : kLastCaseSecond;
        logPrintf("P: Profile '%s': case clock %g s taken as %g s\n", pszName, static_cast<double>(m_fCaseTimeLeft),
            static_cast<double>(fTime));
        m_fCaseTimeLeft = fTime;
    }
    if (m_nPlayStyle < 0 || m_nPlayStyle > 2) {
        logPrintf("P: Profile '%s': play style %d taken as 1\n", pszName, m_nPlayStyle);
        m_nPlayStyle = 1;
    }
    // -1 is the start value; the accepted range is -1..CASE_COUNT.
    if (m_nUnlockedGroup < -1 || m_nUnlockedGroup > CASE_COUNT) {
        logPrintf("P: Profile '%s': unlocked group %d taken as %d\n", pszName, m_nUnlockedGroup,
            clampInt(m_nUnlockedGroup, -1, CASE_COUNT));
        m_nUnlockedGroup = clampInt(m_nUnlockedGroup, -1, CASE_COUNT);
    }
    if (m_nCaseStep < 0) {
        logPrintf("P: Profile '%s': case step %d taken as 0\n", pszName, m_nCaseStep);
        m_nCaseStep = 0;
    }
    if (m_nSkips < 0) {
        logPrintf("P: Profile '%s': %d skips taken as 0\n", pszName, m_nSkips);
        m_nSkips = 0;
    }
    if (m_nSkipElapsed < 0 || m_nSkipElapsed > SKIP_WAIT_SECONDS) {
        const int nSeconds = clampInt(m_nSkipElapsed, 0, SKIP_WAIT_SECONDS);
        logPrintf("P: Profile '%s': skip time %d s taken as %d s\n", pszName, m_nSkipElapsed, nSeconds);
        m_nSkipElapsed = nSeconds;
    }
    // Indices and texts go in pairs; an index below 0 names no suspect.
    Orn::List<int> lIndices;
    Orn::List<Orn::String> lTexts;
    Orn::List<Orn::String>::Iterator itText = m_lRevealedSuspectTexts.begin();
    // Pairs the i-th index with the i-th text and drops pairs with a negative index. For example
    // indices {2, -1, 5} with texts {"a", "b"} become {2, 5} with {"a", ""}: the text "b" goes
    // with -1, and 5 gets an empty text. Texts beyond the last index are dropped.
    for (int nIndex : m_lRevealedSuspects) {
        Orn::String sText;
        if (itText != m_lRevealedSuspectTexts.end()) {
            sText = *itText;
            ++itText;
        }
        if (nIndex < 0)
            continue;
        lIndices.append(nIndex);
        lTexts.append(sText);
    }
    // The lists are replaced only when something was dropped or padded, so any change is logged.
    if (lIndices.size() != m_lRevealedSuspects.size() || lTexts.size() != m_lRevealedSuspectTexts.size()) {
        logPrintf("P: Profile '%s': %d revealed suspects with %d texts taken as %d with as many texts\n", pszName,
            m_lRevealedSuspects.size(), m_lRevealedSuspectTexts.size(), lIndices.size());
        m_lRevealedSuspects = lIndices;
        m_lRevealedSuspectTexts = lTexts;
    }
}
