// The player profile: a new player's start, the stored record byte for byte
// against hand-built blobs in both byte orders, old and damaged records that
// cost only their own player, stored values mended before a screen sees
// them, the case state and the best values of a completed case, and saves of
// ten players killed half way.
#include "ChildProcess.h"
#include "GameTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "corvane2/player/CorvaneSpeechCounter.h"
#include "corvane2/player/MinigameState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

typedef std::vector<std::string> Names;

// Everything a stored profile holds, as the test writes it by hand.
struct Stored {
    std::string sName = "Anna";
    int nVersion = 6;
    Names tips = { "selectcase", "help_getpipe" };
    int nCaseScore = 1234;
    bool bInProgress = true;
    int nCurrentCase = 3;
    float fTimeLeft = 1500.5f;
    int nCaseStep = 4;
    std::vector<int> suspects = { 1, 3 };
    Names suspectTexts = { "SUSP_A", "SUSP_B" };
    // A mini-game state "suspects" and a scene record "c03_s01" whose two
    // speeches share one counter.
    bool bRecords = true;
    // The sum of the best scores below, as the game keeps it.
    int nTotalScore = 13600;
    int nUnlockedGroup = 2;
    bool bSmallMagnifier = true;
    int nPlayStyle = 2;
    int nSkips = 3;
    float fPlayCarry = 2.5f;
    int nHintsUsed = 1;
    int nHintsGained = 2;
    int nHints = 5;
    int nCaseBonus = 300;
    int nPlayCarry = 11;
    int nSuspectsCarry = 12;
    bool bTimedPlay = false;
    bool bSpeechPopupSeen = true;
    bool bTutorialAsked = true;
    bool bTipsEnabled = false;
    bool bAllCasesAnnounced = true;
    // Case n: best score n * 100, best time 900 - n.
    std::vector<int> bestScores = perCase([](int nCase) { return nCase * 100; });
    // With the values 1 to 16, the best scores come to 100 × (1 + … + 16) = 100 × 136 = 13600, the
    // stored total. Case 16's best time is 900 - 16 = 884, which the round-trip test reads back.
    std::vector<int> bestTimes = perCase([](int nCase) { return 900 - nCase; });
    // The reserved value is written between the skips and the time at the scene's start. Any value
    // but 0 makes the whole record damaged, as the value test shows with 7.
    int nReserved = 0;
    // Seconds the skip timer of the puzzle the case was left in had run;
    // a version 5 record ends before them.
    int nSkipSeconds = 27;

    // Calls fn for cases 1 to 16 in turn, so entry nCase - 1 holds case nCase. The per-case loop
    // in appendProfile indexes the vector that way.
    static std::vector<int> perCase(const std::function<int(int)>& fn)
    {
        std::vector<int> values;
        for (int nCase = 1; nCase <= 16; ++nCase)
            values.push_back(fn(nCase));
        return values;
    }
};

// Case n: available up to case 4, ribbon and completed up to case 2.
void appendProfile(RecordBuilder& r, const Stored& s, int& nId)
{
    // Before the profile's own bytes come its name and a 0 byte, which the big-endian build in the
    // byte damage test writes by hand before each persistTo. The name again and the version
    // follow. The damage test finds each record by this name, 0 byte, name pattern.
    r.s(s.sName).byte(0).s(s.sName).n(s.nVersion);
    // The tip manager is a fresh object that takes the next id. nId runs across the whole blob, so
    // the first profile's tip manager is id 0. The damaged record in the damage test refers to
    // that id with known(0).
    r.fresh(nId++).byte(1).byte(0).list(static_cast<int>(s.tips.size()));
    for (const std::string& sTip : s.tips)
        r.s(sTip);
    // The case state in stored order: score, whether a case is in progress, the case number, the
    // time left and the step.
    r.n(s.nCaseScore).b(s.bInProgress).n(s.nCurrentCase).f(s.fTimeLeft).n(s.nCaseStep);
    r.byte(0).list(static_cast<int>(s.suspects.size()));
    for (int n : s.suspects)
        r.n(n);
    r.byte(0).list(static_cast<int>(s.suspectTexts.size()));
    for (const std::string& sText : s.suspectTexts)
        r.s(sText);
    // The mini-game table holds one state, "suspects", as a fresh object. It has the numbers 513
    // and 9 and the texts "Grey" and "state". The round-trip test reads the numbers back through a
    // lookup in upper case.
    if (s.bRecords) {
        r.byte(0)
            .table(1)
            .s("suspects")
            .fresh(nId++)
            .n(1)
            .n(0)
            .byte(0)
            .list(2)
            .n(513)
            .n(9)
            .byte(0)
            .list(2)
            .s("Grey")
            .s("state");
        // The speech keys go in the order tableOrder gives. The hand-built blob must equal what a
        // save writes byte for byte, so the key order has to line up too.
        const Names order = tableOrder({ "speech_a", "speech_b" });
        // Both ids are taken before any bytes are written, because the counter is written once as
        // fresh and then referred to as known. That sharing is why the round-trip test finds
        // speech_a and speech_b pointing at one object.
        const int nScene = nId++;
        const int nCounter = nId++;
        r.byte(0).table(1).s("c03_s01").fresh(nScene).byte(0).table(2);
        r.s(order[0]).fresh(nCounter).byte(0).list(1).s("Mr Black").n(2).b(true);
        r.s(order[1]).known(nCounter);
        // The scene's own values follow its speech table. The text "blob" is read back as sBlob.
        r.n(9).b(true).s("blob");
    } else {
        // Without records, the mini-game table and the scene table are both written empty.
        r.byte(0).table(0).byte(0).table(0);
    }
    // The total is not worked out here. Test cases can store a total that does not match the best
    // scores, and the value test relies on that.
    r.n(s.nTotalScore).n(s.nUnlockedGroup);
    // Each case writes three flags and two ints: available, ribbon and completed, then the best
    // score and the best time. With 1-byte flags and 4-byte ints that is 16 × 11 = 176 bytes, the
    // 176 in the size test.
    for (int nCase = 1; nCase <= 16; ++nCase)
        r.b(nCase <= 4).b(nCase <= 2).b(nCase <= 2).n(s.bestScores[nCase - 1]).n(s.bestTimes[nCase - 1]);
    r.b(s.bSmallMagnifier).n(s.nPlayStyle).n(s.nSkips).n(s.nReserved).f(s.fPlayCarry);
    r.n(s.nHintsUsed).n(s.nHintsGained).n(s.nHints).n(s.nCaseBonus).n(s.nPlayCarry).n(s.nSuspectsCarry);
    r.b(s.bTimedPlay).b(s.bSpeechPopupSeen).b(s.bTutorialAsked).b(s.bTipsEnabled).b(s.bAllCasesAnnounced);
    // A version 5 record ends here. Versions 6 and above add the seconds the skip timer had run.
    if (s.nVersion >= 6)
        r.n(s.nSkipSeconds);
}

// The setting's text for the profiles in that byte order.
std::string blobOf(const std::vector<Stored>& profiles, bool bLittle)
{
    // bLittle picks the byte order of every number the builder writes. The text is the escaped
    // form the setting holds.
    RecordBuilder r(bLittle);
    // The profile count comes first, ahead of all records.
    r.n(static_cast<int>(profiles.size()));
    // One id counter for all profiles. Ids in one record can refer to objects of an earlier one,
    // which the damage test uses.
    int nId = 0;
    for (const Stored& s : profiles)
        appendProfile(r, s, nId);
    return r.text();
}

class ProfileTest : public GameTest {
protected:
    // Writes the text under the key load reads, so a following load sees exactly these bytes.
    void store(const std::string& sText) { app()->setConfig(ProfileManager::SETTING_KEY, sText.c_str()); }
    // Reads back the text the last save left under the profile key.
    std::string stored() { return setting(ProfileManager::SETTING_KEY); }
    // The test log collects the profile messages and the "S: Message box" lines the damage tests
    // count.
    std::string log() { return readFile(m_temp.file("test.log")); }
    CorvaneProfile& profile(CorvaneProfileManager& manager, const char* pszName)
    {
        // The tests look players up as "anna" while the stored name is "Anna", so this lookup
        // finds players whatever their letter case.
        return *manager.getGameProfile(pszName);
    }
};

} // namespace

TEST_F(ProfileTest, ANewPlayerStartsAtTheBeginning)
{
    CorvaneProfile p;
    for (int nCase = 1; nCase <= 16; ++nCase) {
        // A new player's best time is each case's time limit. Cases 1 to 6 get 960 s, 7 to 12 get
        // 1440 s, 13 to 15 get 1920 s and case 16 gets 2880 s. For example, case 12 gets 1440 and
        // case 13 gets 1920. The value test uses the same limits as the upper bound of a stored
        // best time.
        const int nExpected = nCase <= 6 ? 960 : nCase <= 12 ? 1440 : nCase <= 15 ? 1920 : 2880;
        EXPECT_EQ(p.m_anBestTime[nCase - 1], nExpected) << "case " << nCase;
        EXPECT_FALSE(p.m_abCaseCompleted[nCase - 1] || p.m_abCaseAvailable[nCase - 1] || p.m_abRibbonShown[nCase - 1]);
    }
    // -1 marks that no group of cases is unlocked yet.
    EXPECT_EQ(p.m_nUnlockedGroup, -1);
    EXPECT_EQ(p.m_nSkips, 1);
    EXPECT_EQ(p.m_nPlayStyle, 1);
    EXPECT_TRUE(p.m_bTimedPlay);
    EXPECT_TRUE(p.m_bTipsEnabled);
    EXPECT_EQ(p.m_fCaseTimeLeft, 3600.0f);
    ASSERT_NE(p.m_pTipManager, nullptr);
    EXPECT_TRUE(p.m_pTipManager->getShownKeys().isEmpty());

    // After the name: 4 + the tip manager (its pointer record 5 and its own
    // 4) + 17 + four empty embedded records of 3 + 8 + 176 + 1 + 12 + 4 + 24
    // + 5 + 4 bytes.
    p.setName("Anna");
    // written collects the bytes one persistTo call puts out through a streamer.
    const std::vector<std::uint8_t> bytes = written([&](Orn::ObjectStreamer& os) { p.persistTo(os); });
    const size_t nHeaderAndName = 1 + 2 + 4;
    // The terms follow appendProfile's order. They are: version 4, tip manager 9, case state 17,
    // the two lists and two tables 12, total score and group 8, the cases 176, magnifier 1, three
    // ints 12, one float 4, six ints 24, five flags 5 and skip seconds 4. A field added to
    // persistTo changes this sum.
    EXPECT_EQ(bytes.size() - nHeaderAndName, 4u + 9u + 17u + 12u + 8u + 176u + 1u + 12u + 4u + 24u + 5u + 4u);
}

// Either byte order loads; the save writes the streamer's order, byte for
// byte what the hand-built blob holds, a version above 6 written as 6. A
// version 5 record, from before the skip seconds were kept, loads with none.
TEST_F(ProfileTest, StoredProfilesRoundTripByteForByteInEitherByteOrder)
{
    Stored cid;
    cid.sName = "Cid";
    cid.nVersion = 5;
    // Cid is stored as version 5, so no skip seconds follow. The save writes version 6 with 0 skip
    // seconds.
    Stored cidAsWritten = cid;
    cidAsWritten.nVersion = 6;
    cidAsWritten.nSkipSeconds = 0;
    Stored bob;
    bob.sName = "Bob";
    // Bob is stored as version 7; the save writes him back as version 6. As a version above 5, his
    // record still carries the 27 skip seconds.
    bob.nVersion = 7;
    bob.tips = {};
    bob.bRecords = false;
    bob.bInProgress = false;
    bob.nCurrentCase = 0;
    bob.bTipsEnabled = true;
    Stored bobAsWritten = bob;
    bobAsWritten.nVersion = 6;
    // The expected text is built once, in little-endian order, and compared in both passes. A
    // big-endian store is saved back in the same order as a little-endian one.
    const std::string sExpected = blobOf({ Stored(), bobAsWritten, cidAsWritten }, true);

    for (bool bLittle : { true, false }) {
        SCOPED_TRACE(bLittle ? "little-endian" : "big-endian");
        store(blobOf({ Stored(), bob, cid }, bLittle));
        CorvaneProfileManager manager;
        manager.load();
        ASSERT_EQ(manager.getProfileCount(), 3);
        // An empty backup key means no record was found damaged.
        EXPECT_TRUE(manager.getBackupKey().isEmpty());
        CorvaneProfile& anna = profile(manager, "anna");
        EXPECT_EQ(textsOf(anna.m_pTipManager->getShownKeys()), (Names { "selectcase", "help_getpipe" }));
        EXPECT_EQ(anna.m_nCurrentCase, 3);
        EXPECT_EQ(anna.m_fCaseTimeLeft, 1500.5f);
        EXPECT_EQ(intsOf(anna.m_lRevealedSuspects), (std::vector<int> { 1, 3 }));
        // Case 16's stored best time, 900 - 16 = 884.
        EXPECT_EQ(anna.m_anBestTime[15], 884);
        EXPECT_FALSE(anna.m_bTipsEnabled);
        // Stored as "suspects" and found as "SUSPECTS": mini-game lookups ignore letter case.
        ASSERT_TRUE(anna.hasMinigameState("SUSPECTS"));
        EXPECT_EQ(intsOf(anna.getMinigameState("suspects")->m_lNumbers), (std::vector<int> { 513, 9 }));
        Orn::SmartPtr<CorvaneSceneData> pScene = anna.m_hSceneData.get("c03_s01");
        // Both speeches point at one counter object because appendProfile wrote the second as a
        // reference to the first.
        EXPECT_EQ(pScene->m_hSpeeches.get("speech_a").get(), pScene->m_hSpeeches.get("speech_b").get());
        EXPECT_EQ(pScene->sBlob, Orn::String("blob"));
        EXPECT_EQ(anna.m_nSkipElapsed, 27);
        EXPECT_TRUE(profile(manager, "bob").m_pTipManager->getShownKeys().isEmpty());
        // Bob's record is version 7, so it holds skip seconds, and his 27 survive.
        EXPECT_EQ(profile(manager, "bob").m_nSkipElapsed, 27);
        // Cid's version 5 record has no skip seconds, so he loads with 0.
        EXPECT_EQ(profile(manager, "cid").m_nSkipElapsed, 0);
        EXPECT_EQ(profile(manager, "cid").m_nCaseStep, 4);
        manager.save();
        EXPECT_EQ(stored(), sExpected);
    }
}

// One mechanism for damaged profiles, the framework's: the profile that
// cannot be read is skipped, the others load, the stored text is kept under
// the backup setting and the player is told once.
TEST_F(ProfileTest, AnOldOrDamagedProfileCostsOnlyItsOwnPlayer)
{
    struct Case {
        const char* pszName;
        std::function<void(Stored&)> fnDamage;
        std::function<void(RecordBuilder&)> fnRaw;
        const char* pszLogged;
    };
    // The first case damages Bob through his stored values. The second writes Bob's bytes raw and
    // stops them after a reference to an object of Anna's record. Cid follows in both cases and
    // must still load.
    const Case cases[] = {
        { "version 4", [](Stored& s) { s.nVersion = 4; }, nullptr, "FatalErrorException: Old version - not loading" },
        { "a tip manager that refers to another player's", nullptr,
            [](RecordBuilder& r) {
                // Bob's record up to his tip manager, which names Anna's id 0.
                r.s("Bob").byte(0).s("Bob").n(5).known(0);
            },
            "FatalErrorException: AlreadyLoaded failed" },
    };
    int nTold = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        app()->clearConfig();
        RecordBuilder r(true);
        // The count says three profiles in both cases, although Bob's record cannot be read.
        r.n(3);
        int nId = 0;
        // Anna comes first, so her tip manager takes id 0, the id the raw case refers to.
        appendProfile(r, Stored(), nId);
        if (c.fnDamage) {
            Stored bob;
            bob.sName = "Bob";
            c.fnDamage(bob);
            appendProfile(r, bob, nId);
        } else {
            // The raw case does not move nId. Cid's ids go on from where Anna's ended.
            c.fnRaw(r);
        }
        Stored cid;
        cid.sName = "Cid";
        appendProfile(r, cid, nId);
        const std::string sText = r.text();
        store(sText);
        {
            CorvaneProfileManager manager;
            manager.load();
            // Only the two readable players are there, listed by their names in lower case.
            EXPECT_EQ(manager.getProfileNames().join(",").getBuffer(), std::string("anna,cid"));
            // The backup setting keeps the stored text exactly as it was, with Bob's bytes still
            // in it.
            EXPECT_EQ(setting(ProfileManager::BACKUP_KEY), sText);
            EXPECT_NE(log().find(c.pszLogged), std::string::npos) << log();
            ++nTold;
            // A second load of the same text in the same manager. The message count at the end
            // allows one box per case, so this load must not tell the player again.
            manager.load();
        }
        // The exit save keeps both players and the backup.
        CorvaneProfileManager again;
        again.load();
        // The text saved as the first manager went holds the two readable players and reads back
        // with no damage.
        EXPECT_EQ(again.getProfileCount(), 2);
        EXPECT_TRUE(again.getBackupKey().isEmpty());
        // That save does not overwrite the backup: the settings still hold the damaged text under
        // the backup key.
        EXPECT_EQ(fileTable().get(ProfileManager::BACKUP_KEY), Orn::String(sText.c_str()));
    }
    size_t nMessages = 0;
    const std::string sLog = log();
    // Counts every "S: Message box" line in the log. Each case adds exactly one.
    for (size_t nAt = sLog.find("S: Message box"); nAt != std::string::npos; nAt = sLog.find("S: Message box", nAt + 1))
        ++nMessages;
    EXPECT_EQ(nMessages, static_cast<size_t>(nTold)) << "told once per damaged text";
}

// Values no play can leave in a profile make its record damaged: the player
// is not loaded (and cannot rank above honest ones on the high scores), the
// players around it are, and the stored text is kept.
TEST_F(ProfileTest, APlayerWithValuesNoPlayGivesIsADamagedRecord)
{
    struct Case {
        const char* pszName;
        std::function<void(Stored&)> fnDamage;
        const char* pszLogged;
    };
    const Case cases[] = {
        { "a total of 1,651,469,410", [](Stored& s) { s.nTotalScore = 1651469410; },
            "total score 1651469410 is not the sum of the best scores, 13600" },
        { "a total below the sum of the best scores", [](Stored& s) { s.nTotalScore = 13500; },
            "total score 13500 is not the sum of the best scores, 13600" },
        { "a best score of millions, the total its sum",
            [](Stored& s) {
                // Case 5's best score changes from 500 to 200000000. The total is adjusted to the
                // new sum so the sum check passes and the range check is what fails.
                s.bestScores[4] = 200000000;
                s.nTotalScore = 13600 - 500 + 200000000;
            },
            "case 5: best score 200000000 is outside 0..1000000" },
        { "a best score below 0, the total its sum",
            [](Stored& s) {
                s.bestScores[4] = -500;
                // Case 5's best score changes from 500 to -500. The sum becomes 13600 - 500 - 500
                // = 12600, which is 13600 - 1000.
                s.nTotalScore = 13600 - 1000;
            },
            "case 5: best score -500 is outside 0..1000000" },
        { "a best time of 0 s", [](Stored& s) { s.bestTimes[0] = 0; }, "case 1: best time 0 s is outside 1..960 s" },
        { "a best time above the case's own", [](Stored& s) { s.bestTimes[15] = 2881; },
            "case 16: best time 2881 s is outside 1..2880 s" },
        { "a case score below 0", [](Stored& s) { s.nCaseScore = -1; }, "case score -1 is outside 0..1000000" },
        { "a case score of millions", [](Stored& s) { s.nCaseScore = 5000000; },
            "case score 5000000 is outside 0..1000000" },
        { "a scene's starting score below 0", [](Stored& s) { s.nPlayCarry = -11; },
            "score at the scene's start -11 is outside 0..1000000" },
        { "a case bonus of millions", [](Stored& s) { s.nCaseBonus = -3000000; },
            "case bonus -3000000 is outside -1000000..1000000" },
        { "hints used below 0", [](Stored& s) { s.nHintsUsed = -4; }, "hints used -4 is below 0" },
        { "hints gained below 0", [](Stored& s) { s.nHintsGained = -1; }, "hints gained -1 is below 0" },
        { "suspect moves below 0", [](Stored& s) { s.nSuspectsCarry = -12; }, "suspect moves -12 is below 0" },
        { "a scene's time not a number", [](Stored& s) { s.fPlayCarry = std::numeric_limits<float>::quiet_NaN(); },
            "time at the scene's start nan s is not a time" },
        { "a scene's time below 0", [](Stored& s) { s.fPlayCarry = -2.5f; },
            "time at the scene's start -2.5 s is not a time" },
        { "a reserved value", [](Stored& s) { s.nReserved = 7; }, "reserved value 7 is not 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        app()->clearConfig();
        Stored bob;
        bob.sName = "Bob";
        c.fnDamage(bob);
        Stored cid;
        cid.sName = "Cid";
        const std::string sText = blobOf({ Stored(), bob, cid }, true);
        store(sText);
        // Only log text written after this point is searched, so an earlier case's message cannot
        // satisfy this one.
        const size_t nLogBefore = log().size();
        CorvaneProfileManager manager;
        manager.load();
        EXPECT_EQ(manager.getProfileNames().join(",").getBuffer(), std::string("anna,cid"));
        EXPECT_EQ(setting(ProfileManager::BACKUP_KEY), sText);
        // Records are counted from 1, so Bob, the second record, is "profile 2".
        EXPECT_NE(log().find(std::string("P: Stored profile 2 ('Bob') skipped: ") + c.pszLogged, nLogBefore),
            std::string::npos)
            << log().substr(nLogBefore);
    }
    // What play gives loads as it is.
    store(blobOf({ Stored() }, true));
    CorvaneProfileManager manager;
    manager.load();
    EXPECT_EQ(manager.getProfileCount(), 1);
    EXPECT_TRUE(manager.getBackupKey().isEmpty());
}

// Three players as play leaves them, stored in either byte order; each byte
// of the stored data in turn cut off, inverted, set to 0, to 1 (the first
// byte of the streamer's old header) and to 0x7F: every player whose bytes
// are whole loads as it was stored, whatever the damage did to the header,
// the count or the record before it, a damaged player that loads keeps its
// total score, and a player not loaded leaves the stored text kept.
TEST_F(ProfileTest, NoDamageToOneByteOfTheStoredDataLosesAnIntactPlayer)
{
    std::string sText;
    std::vector<std::vector<std::uint8_t>> records;
    std::vector<int> totals;
    const std::vector<std::string> names = { "Anna", "Bob", "Cid" };
    {
        CorvaneProfileManager manager;
        CorvaneProfile& anna = *static_cast<CorvaneProfile*>(manager.createProfile("Anna"));
        anna.m_pTipManager->setShown("SelectCase", true);
        // The arguments are the case, its time limit and the hints. The completion test shows the
        // last two becoming the time left and the hint count.
        anna.startCase(3, 1500, 5);
        anna.m_bCaseInProgress = true;
        anna.m_nCaseStep = 4;
        anna.m_nCaseScore = 700;
        anna.m_nHintsUsed = 2;
        anna.m_lRevealedSuspects.append(1);
        anna.m_lRevealedSuspectTexts.append("SUSP_A");
        MinigameState* pState = anna.getMinigameState("suspects");
        pState->m_lNumbers.append(513);
        pState->m_lTexts.append("Grey");
        Orn::SmartPtr<CorvaneSceneData> pScene(new CorvaneSceneData());
        pScene->bHasData = true;
        pScene->sBlob = "scene state";
        anna.m_hSceneData.set("c03_s01", pScene);
        CorvaneProfile& bob = *static_cast<CorvaneProfile*>(manager.createProfile("Bob"));
        for (int nCase : { 1, 2 }) {
            bob.startCase(nCase, 960, 3);
            bob.m_bCaseInProgress = true;
            // Bob completes cases 1 and 2 with scores 4321 and 4642, so his total is made of best
            // scores that are not 0.
            bob.m_nCaseScore = 4000 + nCase * 321;
            bob.m_fCaseTimeLeft = 500.0f;
            // Completing the case resets the case state. The completed flag is set by hand after
            // it.
            bob.recordCaseCompletion(nCase, 960);
            bob.m_abCaseCompleted[nCase - 1] = true;
        }
        manager.createProfile("Cid");
        manager.save();
        sText = stored();
        for (const std::string& sName : names) {
            const CorvaneProfile& p = *manager.getGameProfile(sName.c_str());
            // Each player's own bytes and total are kept. Later, every load after damage is
            // compared against them.
            records.push_back(written([&](Orn::ObjectStreamer& os) { p.persistTo(os); }));
            totals.push_back(p.m_nTotalScore);
        }
    }
    // The setting holds escaped text; this gives back the raw bytes the damage is done to.
    std::unique_ptr<Orn::MemStream> pBytes(Orn::unescapeBinary(sText.c_str()));
    const std::vector<std::uint8_t> little(pBytes->getData(), pBytes->getData() + pBytes->getSize());
    // The same players as another machine's order stores them.
    std::vector<std::uint8_t> big;
    {
        // The players are reloaded and written out again as a manager would: a count, then per
        // player its name, a 0 byte and its persistTo bytes. This time the order is big-endian.
        CorvaneProfileManager manager;
        manager.load();
        Orn::MemStream out;
        out.setByteOrder(false);
        {
            Orn::ObjectStreamer os(&out, false);
            os.writeInt32(3);
            for (const std::string& sName : names) {
                os.writeString(sName.c_str());
                os.writeByte(static_cast<unsigned char>(0));
                manager.getGameProfile(sName.c_str())->persistTo(os);
            }
        }
        big.assign(out.getData(), out.getData() + out.getSize());
    }

    // One manager serves every load. Each load must fully replace what the one before left.
    CorvaneProfileManager manager;
    std::vector<std::string> faults;
    int nLoads = 0;
    // Loads the damaged bytes; the players of bIntact must be there as they
    // were stored.
    auto load = [&](const std::vector<std::uint8_t>& damaged, const std::vector<bool>& bIntact,
                    const std::string& sWhat) {
        app()->clearConfig();
        // The damaged bytes are escaped back into setting text, the form load reads.
        const std::string sDamaged = Orn::escapeBinary(damaged.data(), static_cast<int>(damaged.size())).getBuffer();
        store(sDamaged);
        manager.load();
        ++nLoads;
        for (size_t i = 0; i < names.size(); ++i) {
            // A damaged player that loads ranks where it did.
            if (manager.hasProfile(names[i].c_str())
                && manager.getGameProfile(names[i].c_str())->m_nTotalScore != totals[i])
                faults.push_back(sWhat + ": " + names[i] + " has another total score");
            if (!bIntact[i])
                continue;
            if (!manager.hasProfile(names[i].c_str())) {
                faults.push_back(sWhat + ": " + names[i] + " is lost");
                continue;
            }
            const CorvaneProfile& p = *manager.getGameProfile(names[i].c_str());
            // An intact player must write exactly the bytes it wrote before the damage.
            if (written([&](Orn::ObjectStreamer& os) { p.persistTo(os); }) != records[i])
                faults.push_back(sWhat + ": " + names[i] + " is changed");
        }
        // Whenever a player is missing, the backup must hold exactly the damaged text that was
        // loaded.
        if (manager.getProfileCount() < 3 && setting(ProfileManager::BACKUP_KEY) != sDamaged)
            faults.push_back(sWhat + ": a player is not loaded and the stored text is not kept");
    };
    for (const std::vector<std::uint8_t>* pBlob : { &little, static_cast<const std::vector<std::uint8_t>*>(&big) }) {
        const std::vector<std::uint8_t>& bytes = *pBlob;
        const std::string sOrder = pBlob == &little ? "little-endian, " : "big-endian, ";
        // Where each record starts: its name, the byte 0 and its name again.
        const std::string sAll(bytes.begin(), bytes.end());
        std::vector<size_t> starts;
        for (const std::string& sName : names) {
            // Each record is found by the name as the streamer writes a string, twice, around a 0
            // byte: the manager's copy and the one that opens persistTo's bytes.
            const std::string sMark = std::string("\x12") + static_cast<char>(sName.size()) + sName;
            starts.push_back(sAll.find(sMark + std::string(1, '\0') + sMark));
            ASSERT_NE(starts.back(), std::string::npos);
        }
        // The end of the data is added as a last start, so starts[i + 1] closes every record, the
        // last one included.
        starts.push_back(bytes.size());
        for (size_t nAt = 0; nAt < bytes.size(); ++nAt) {
            // The players whose bytes all lie before the cut, and those
            // whose bytes do not hold nAt.
            std::vector<bool> bBefore;
            std::vector<bool> bApart;
            for (size_t i = 0; i < names.size(); ++i) {
                // A cut keeps a player only when the whole record lies before it. For example, a
                // cut at starts[1] must keep Anna and may lose Bob and Cid.
                bBefore.push_back(starts[i + 1] <= nAt);
                // Changing one byte must spare every player whose record does not contain that
                // byte.
                bApart.push_back(nAt < starts[i] || nAt >= starts[i + 1]);
            }
            // Cuts run from 1 byte up to one short of the whole. A cut at 0 is skipped.
            if (nAt > 0)
                load(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(nAt)), bBefore,
                    sOrder + "cut at " + std::to_string(nAt));
            // Four new values for each byte. Where a value equals the byte already there, the data
            // is unchanged and every player must load.
            for (int nValue : { bytes[nAt] ^ 0xFF, 0, 1, 0x7F }) {
                std::vector<std::uint8_t> damaged = bytes;
                damaged[nAt] = static_cast<std::uint8_t>(nValue);
                load(damaged, bApart, sOrder + "byte " + std::to_string(nAt) + " set to " + std::to_string(nValue));
            }
        }
    }
    // Each byte gives four loads, plus one cut for every byte but the first, in each byte order.
    // More than 9000 loads means each blob has more than about 900 bytes.
    EXPECT_GT(nLoads, 9000);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

// Stored values a screen would use as an index or a picture number are
// mended on reading; nothing else of the profile changes.
TEST_F(ProfileTest, StoredValuesThatWouldMisguideAScreenAreMended)
{
    struct Case {
        const char* pszName;
        std::function<void(Stored&)> fnStore;
        std::function<void(const CorvaneProfile&)> fnCheck;
    };
    // A reset case state clears the running case, but the case results stay: Anna's best score of
    // 100 for case 1 remains.
    auto caseReset = [](const CorvaneProfile& p) {
        EXPECT_FALSE(p.m_bCaseInProgress);
        EXPECT_EQ(p.m_nCaseScore, 0);
        EXPECT_EQ(p.m_fCaseTimeLeft, 3600.0f);
        EXPECT_TRUE(p.m_hSceneData.isEmpty() && p.m_hMinigameStates.isEmpty() && p.m_lRevealedSuspects.isEmpty());
        EXPECT_EQ(p.m_anBestScore[0], 100) << "the case results stay";
    };
    const Case cases[] = {
        { "case 17 in progress", [](Stored& s) { s.nCurrentCase = 17; },
            [&](const CorvaneProfile& p) {
                // A case number outside 1..16 becomes 0, and the rest of the case state is reset
                // with it.
                EXPECT_EQ(p.m_nCurrentCase, 0);
                caseReset(p);
            } },
        { "case -2", [](Stored& s) { s.nCurrentCase = -2; }, [&](const CorvaneProfile& p) { caseReset(p); } },
        { "a case in progress without a number", [](Stored& s) { s.nCurrentCase = 0; },
            [&](const CorvaneProfile& p) { caseReset(p); } },
        { "a clock that is not a number", [](Stored& s) { s.fTimeLeft = std::numeric_limits<float>::quiet_NaN(); },
            [&](const CorvaneProfile& p) { caseReset(p); } },
        { "150 hints", [](Stored& s) { s.nHints = 150; }, [](const CorvaneProfile& p) { EXPECT_EQ(p.m_nHints, 99); } },
        { "-3 hints", [](Stored& s) { s.nHints = -3; }, [](const CorvaneProfile& p) { EXPECT_EQ(p.m_nHints, 0); } },
        { "7000 s left", [](Stored& s) { s.fTimeLeft = 7000.0f; },
            [](const CorvaneProfile& p) { EXPECT_EQ(p.m_fCaseTimeLeft, 5999.0f); } },
        { "-1 s left", [](Stored& s) { s.fTimeLeft = -1.0f; },
            [](const CorvaneProfile& p) { EXPECT_EQ(p.m_fCaseTimeLeft, 0.0f); } },
        { "play style 5", [](Stored& s) { s.nPlayStyle = 5; },
            [](const CorvaneProfile& p) { EXPECT_EQ(p.m_nPlayStyle, 1); } },
        { "group 40", [](Stored& s) { s.nUnlockedGroup = 40; },
            [](const CorvaneProfile& p) { EXPECT_EQ(p.m_nUnlockedGroup, 16); } },
        { "a skip time of 75 s", [](Stored& s) { s.nSkipSeconds = 75; },
            [](const CorvaneProfile& p) { EXPECT_EQ(p.m_nSkipElapsed, 60); } },
        { "a skip time of -4 s", [](Stored& s) { s.nSkipSeconds = -4; },
            [](const CorvaneProfile& p) { EXPECT_EQ(p.m_nSkipElapsed, 0); } },
        { "suspects without texts and below 0",
            [](Stored& s) {
                // The -1 is dropped, leaving 2 and 4. The one text stays first, and an empty text
                // is added so the texts match the kept suspects in number.
                s.suspects = { 2, -1, 4 };
                s.suspectTexts = { "SUSP_A" };
            },
            [](const CorvaneProfile& p) {
                EXPECT_EQ(intsOf(p.m_lRevealedSuspects), (std::vector<int> { 2, 4 }));
                EXPECT_EQ(textsOf(p.m_lRevealedSuspectTexts), (Names { "SUSP_A", "" }));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Stored s;
        c.fnStore(s);
        store(blobOf({ s }, true));
        CorvaneProfileManager manager;
        manager.load();
        ASSERT_EQ(manager.getProfileCount(), 1);
        c.fnCheck(profile(manager, "anna"));
        // Mended values do not count as damage, so the record is not backed up.
        EXPECT_TRUE(manager.getBackupKey().isEmpty()) << "mended, not damaged";
    }
    EXPECT_NE(log().find("P: Profile 'Anna': no case 17; the case state is reset"), std::string::npos);
    EXPECT_EQ(thrownMessage([] { CorvaneProfile::caseIndex(17); }), "Case number 17 is outside 1..16");
    // Case numbers map to indices counted from 0: case 16 is index 15.
    EXPECT_EQ(CorvaneProfile::caseIndex(16), 15);
}

TEST_F(ProfileTest, MinigameStatesAreFoundInAnyLetterCaseAndTheCaseStateResetsAlone)
{
    CorvaneProfile p;
    EXPECT_FALSE(p.hasMinigameState("SuspectsMode"));
    // A lookup that misses creates the state, so the next check finds it.
    MinigameState* pState = p.getMinigameState("SuspectsMode");
    EXPECT_TRUE(p.hasMinigameState("suspectsmode"));
    EXPECT_EQ(p.getMinigameState("SUSPECTSMODE"), pState);
    // Three spellings, one entry.
    EXPECT_EQ(p.m_hMinigameStates.size(), 1);

    p.m_hSceneData.set("c01_s01", new CorvaneSceneData());
    p.m_anBestScore[2] = 700;
    p.m_abCaseCompleted[2] = true;
    p.m_nTotalScore = 700;
    p.m_nUnlockedGroup = 1;
    p.m_nPlayStyle = 2;
    p.m_pTipManager->setShown("SelectCase", true);
    // The pointer is kept to show that the reset keeps the same tip manager object, with its shown
    // tips.
    CVTipManager* pTips = p.m_pTipManager;
    p.m_bCaseInProgress = true;
    p.m_nCaseScore = 50;
    p.m_nHints = 3;
    p.resetCaseState();
    EXPECT_TRUE(p.m_hMinigameStates.isEmpty() && p.m_hSceneData.isEmpty());
    EXPECT_FALSE(p.m_bCaseInProgress);
    // The case score and the hints both go back to 0. Neither can be negative here, so their sum
    // is 0 only if both are.
    EXPECT_EQ(p.m_nCaseScore + p.m_nHints, 0);
    EXPECT_EQ(p.m_anBestScore[2], 700);
    EXPECT_TRUE(p.m_abCaseCompleted[2]);
    EXPECT_EQ(p.m_nTotalScore, 700);
    EXPECT_EQ(p.m_nUnlockedGroup, 1);
    EXPECT_EQ(p.m_nPlayStyle, 2);
    EXPECT_EQ(p.m_pTipManager, pTips);
    EXPECT_TRUE(pTips->wasShown("selectcase"));
}

// The best values of a completed case. Relaxed play never runs the clock,
// so its time left says nothing about the time played: only a time the
// caller measured counts there, never 0 s.
TEST_F(ProfileTest, ACompletedCaseKeepsTheBestScoreAndTheShortestTimePlayed)
{
    struct Case {
        const char* pszName;
        bool bTimed;
        int nScore;
        float fTimeLeft;
        float fMeasured;
        int nBestScore;
        int nBestTime;
        int nTotal;
    };
    // Case 2 starts with best score 500 and best time 700; case 5 has 100.
    const Case cases[] = {
        { "timed, faster and better", true, 800, 600.0f, -1.0f, 800, 360, 900 },
        { "timed, slower and worse", true, 300, 100.0f, -1.0f, 500, 700, 600 },
        { "timed, the time played cut to whole seconds", true, 500, 260.5f, -1.0f, 500, 699, 600 },
        { "relaxed, the clock standing at the limit", false, 600, 960.0f, -1.0f, 600, 700, 700 },
        { "relaxed, with a measured time", false, 600, 960.0f, 412.7f, 600, 412, 700 },
        { "relaxed, a measured time of 0", false, 600, 960.0f, 0.0f, 600, 700, 700 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CorvaneProfile p;
        p.m_anBestScore[1] = 500;
        p.m_anBestTime[1] = 700;
        p.m_anBestScore[4] = 100;
        p.m_bTimedPlay = c.bTimed;
        // startCase sets the hints and the clock from its arguments. Marking the case as in
        // progress is done by hand after it.
        p.startCase(2, 960, 3);
        EXPECT_EQ(p.m_nHints, 3);
        EXPECT_EQ(p.m_fCaseTimeLeft, 960.0f);
        p.m_bCaseInProgress = true;
        p.m_nCaseScore = c.nScore;
        p.m_fCaseTimeLeft = c.fTimeLeft;
        // The total is worked out again as the sum of the best scores, so case 5's 100 always
        // counts in it.
        p.recordCaseCompletion(2, 960, c.fMeasured);
        EXPECT_EQ(p.m_anBestScore[1], c.nBestScore);
        EXPECT_EQ(p.m_anBestTime[1], c.nBestTime);
        EXPECT_EQ(p.m_nTotalScore, c.nTotal);
        EXPECT_FALSE(p.m_bCaseInProgress) << "the case state is reset";
    }
    // A case in progress is continued, not restarted.
    CorvaneProfile p;
    p.startCase(4, 960, 3);
    p.m_bCaseInProgress = true;
    p.m_nHints = 1;
    p.m_bLeftCase = true;
    // Starting the case already in progress keeps its hints at 1 rather than the 3 passed, and
    // clears the left-case flag.
    p.startCase(4, 960, 3);
    EXPECT_EQ(p.m_nHints, 1);
    EXPECT_FALSE(p.m_bLeftCase);
    EXPECT_EQ(thrownMessage([&] { p.startCase(0, 960, 3); }), "Case number 0 is outside 1..16");
}

TEST_F(ProfileTest, AllCasesCompletedNeedsEverySixteenth)
{
    CorvaneProfile p;
    // allCasesCompleted reads the current player through g_pProfile.
    g_pProfile = &p;
    for (bool& b : p.m_abCaseCompleted)
        b = true;
    EXPECT_TRUE(allCasesCompleted());
    // Each case in turn is left incomplete while the other fifteen are complete. Every one of them
    // must be needed.
    for (int i = 0; i < 16; ++i) {
        p.m_abCaseCompleted[i] = false;
        EXPECT_FALSE(allCasesCompleted()) << "case " << i + 1;
        p.m_abCaseCompleted[i] = true;
    }
    // With no current player, the answer is false.
    g_pProfile = nullptr;
    EXPECT_FALSE(allCasesCompleted()) << "no current player";
}

// Twenty times a child saves ten players in a loop and is killed at a
// random moment; the settings file always reads back with all of them.
TEST_F(ProfileTest, KilledWhileSavingTenPlayersLeavesEveryOneReadable)
{
    {
        CorvaneProfileManager manager;
        for (int i = 0; i < 10; ++i) {
            CorvaneProfile* p =
                static_cast<CorvaneProfile*>(manager.createProfile(("player " + std::to_string(i)).c_str()));
            for (int nScene = 0; nScene < 12; ++nScene) {
                Orn::SmartPtr<CorvaneSceneData> pData(new CorvaneSceneData());
                pData->sBlob = Orn::String(std::string(300, 'x').c_str());
                p->m_hSceneData.set(Orn::String::format("c01_s%02d", nScene), pData);
            }
        }
    }
    // A fixed seed picks the same kill moments on every run.
    std::mt19937 random(46);
    int nSaved = 0;
    for (int nRound = 0; nRound < 20; ++nRound) {
        EXPECT_TRUE(killWhileWorking(random,
            [](const std::function<void()>& saved) {
                closeLog();
                CorvaneProfileManager manager;
                manager.load();
                // The loop never ends on its own. n % 10 takes each player in turn, and the step n
                // is always above 0, so a player whose step reached the file shows a save that got
                // through.
                for (int n = 1;; ++n) {
                    manager.getGameProfile(("player " + std::to_string(n % 10)).c_str())->m_nCaseStep = n;
                    manager.save();
                    // Tells the parent that a save has finished. The test expects at least one per
                    // round.
                    saved();
                }
            }))
            << "round " << nRound << ": the child saved once";
        // The settings are read back from the file the child left, not from memory.
        app()->readConfig(configPath().c_str());
        ASSERT_EQ(app()->getConfigStatus(), SettingsFile::STATUS_READ) << "round " << nRound;
        CorvaneProfileManager manager;
        manager.load();
        ASSERT_EQ(manager.getProfileCount(), 10) << "round " << nRound;
        EXPECT_TRUE(manager.getBackupKey().isEmpty()) << "round " << nRound;
        for (int i = 0; i < 10; ++i) {
            CorvaneProfile* p = manager.getGameProfile(("player " + std::to_string(i)).c_str());
            EXPECT_EQ(p->m_hSceneData.size(), 12);
            // Counts players whose changed step made it into the file. The sum over all rounds
            // must be above 0.
            nSaved += p->m_nCaseStep > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(nSaved, 0) << "the children saved";
    // No round may leave a settings file that reads as broken.
    EXPECT_EQ(log().find("Bad config"), std::string::npos);
}
