// The saved states of mini-game screens and scenes: their records byte for
// byte, a speech counter shared under two names written once and read back
// as one object, and stored data that is refused instead of trusted.
#include "GameTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/hud/Suspect.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "corvane2/player/CorvaneSpeechCounter.h"
#include "corvane2/player/MinigameState.h"
#include "corvane2/player/ProfileRecordRefs.h"

#include <gtest/gtest.h>

typedef std::vector<std::uint8_t> Bytes;

// The record is a version number, the value, then the numbers list and the texts list, each list
// preceded by a zero byte; the same bytes are expected in both byte orders.
TEST(ProgressRecords, AMinigameStateIsItsVersionValueNumbersAndTexts)
{
    MinigameState state;
    state.m_nValue = 7;
    state.m_lNumbers = Orn::List<int>(1, 2);
    state.m_lTexts = Orn::List<Orn::String>("a");
    // Writing is compared only for little-endian, since the writer's order is not set here;
    // reading is checked in both orders by setting the stream's byte order before persistFrom.
    for (bool bLittle : { true, false }) {
        const Bytes expected =
            RecordBuilder(bLittle).n(1).n(7).byte(0).list(2).n(1).n(2).byte(0).list(1).s("a").m_bytes;
        if (bLittle) {
            EXPECT_EQ(written([&](Orn::ObjectStreamer& os) { state.persistTo(os); }), expected);
        }
        MinigameState back;
        // A leftover entry in the target: the read must replace the texts list, not append to it,
        // or the check below would see two texts.
        back.m_lTexts.append("old");
        readBack(expected, [&](Orn::ObjectStreamer& os) {
            os.getStream()->setByteOrder(bLittle);
            back.persistFrom(os);
        });
        EXPECT_EQ(back.m_nValue, 7);
        EXPECT_EQ(intsOf(back.m_lNumbers), (std::vector<int> { 1, 2 }));
        EXPECT_EQ(textsOf(back.m_lTexts), (std::vector<std::string> { "a" }));
    }
    // clear empties both lists but leaves m_nValue as it was.
    state.clear();
    EXPECT_TRUE(state.m_lNumbers.isEmpty() && state.m_lTexts.isEmpty());
    EXPECT_EQ(state.m_nValue, 7) << "clear keeps the value";
}

TEST(ProgressRecords, ACounterUnderTwoNamesIsWrittenOnceAndReadBackAsOne)
{
    CorvaneSceneData data;
    Orn::SmartPtr<CorvaneSpeechCounter> pCounter(new CorvaneSpeechCounter());
    pCounter->m_lTexts.append("Mr Black");
    pCounter->m_nPending = 2;
    // m_nWaiting is set only to show it is dropped: the read-back copy has 0.
    pCounter->m_nWaiting = 5;
    pCounter->m_bSuspect = true;
    data.m_hSpeeches.set("speech_a", pCounter);
    data.m_hSpeeches.set("speech_b", pCounter);
    data.m_nValue = 9;
    data.bHasData = true;
    data.sBlob = "state";

    // The table writes its keys in its own order, not the order they were set, so the expected
    // bytes follow tableOrder.
    const std::vector<std::string> order = tableOrder({ "speech_a", "speech_b" });
    // The first name writes the counter in full after fresh(0), with its texts, pending count and
    // suspect flag; the second name writes only known(0), a back-reference to that same object.
    const Bytes expected = RecordBuilder(true)
                               .byte(0)
                               .table(2)
                               .s(order[0])
                               .fresh(0)
                               .byte(0)
                               .list(1)
                               .s("Mr Black")
                               .n(2)
                               .b(true)
                               .s(order[1])
                               .known(0)
                               .n(9)
                               .b(true)
                               .s("state")
                               .m_bytes;
    EXPECT_EQ(written([&](Orn::ObjectStreamer& os) { data.persistTo(os); }), expected);

    CorvaneSceneData back;
    // A stale entry that persistFrom must drop: the table afterwards holds exactly the two stored
    // names.
    back.m_hSpeeches.set("stale", pCounter);
    readBack(expected, [&](Orn::ObjectStreamer& os) { back.persistFrom(os); });
    ASSERT_EQ(back.m_hSpeeches.size(), 2);
    Orn::SmartPtr<CorvaneSpeechCounter> pA = back.m_hSpeeches.get("speech_a");
    EXPECT_EQ(pA.get(), back.m_hSpeeches.get("speech_b").get()) << "one counter held by both names";
    // Reading builds a new counter rather than reusing the one that was written.
    EXPECT_NE(pA.get(), pCounter.get());
    EXPECT_EQ(pA->m_nPending, 2);
    EXPECT_EQ(pA->m_nWaiting, 0) << "the run-time count is not stored";
    EXPECT_TRUE(pA->m_bSuspect);
    EXPECT_EQ(back.m_nValue, 9);
    EXPECT_EQ(back.sBlob, Orn::String("state"));
    // Rewriting the read-back record gives the same bytes, so the shared counter is still written
    // once.
    EXPECT_EQ(written([&](Orn::ObjectStreamer& os) { back.persistTo(os); }), expected) << "written again byte for byte";

    // Cleared, the record stays usable and writes an empty table.
    back.clear();
    // After clear, pA is the counter's only holder.
    EXPECT_EQ(pA->getRefCount(), 1) << "the table let go of the counter";
    // clear resets the table, the value and the data flag but keeps the blob text.
    EXPECT_EQ(written([&](Orn::ObjectStreamer& os) { back.persistTo(os); }),
        RecordBuilder(true).byte(0).table(0).n(0).b(false).s("state").m_bytes);
}

TEST(ProgressRecords, ASuspectRecordIsNameRevealedFlagAndText)
{
    Suspect suspect("Ms Grey");
    suspect.m_bRevealed = true;
    suspect.m_sRevealText = "SUSP_GREY";
    // Three fields in order: name, revealed flag, reveal text.
    const Bytes expected = RecordBuilder(true).s("Ms Grey").b(true).s("SUSP_GREY").m_bytes;
    EXPECT_EQ(written([&](Orn::ObjectStreamer& os) { suspect.persistTo(os); }), expected);
    Suspect back;
    readBack(expected, [&](Orn::ObjectStreamer& os) { back.persistFrom(os); });
    EXPECT_EQ(back.m_sName, Orn::String("Ms Grey"));
    EXPECT_TRUE(back.m_bRevealed);
    EXPECT_EQ(back.m_sRevealText, Orn::String("SUSP_GREY"));
}

// What stored data cannot make a scene record do: refer to an object not
// read before or of another kind, refer to itself, hide a record behind a
// name stored twice, or claim more entries than it has bytes for.
TEST(ProgressRecords, ASceneRecordRefusesWhatItCannotTrust)
{
    // The body of an empty counter: zero byte, empty texts list, pending 0, flag false.
    auto counter = [](RecordBuilder& r) { r.byte(0).list(0).n(0).b(false); };
    struct Case {
        const char* pszName;
        Bytes bytes;
        const char* pszMessage;
    };
    // Each case is a short, hand-made record whose read must throw the given message.
    const Case cases[] = {
        { "a back-reference to nothing read",
            RecordBuilder(true).byte(0).table(1).s("a").known(4).n(0).b(false).s("").m_bytes, "AlreadyLoaded failed" },
        { "a name stored twice",
            RecordBuilder(true).byte(0).table(2).s("a").fresh(0).then(counter).s("a").fresh(1).then(counter).m_bytes,
            "Saved record: the speech 'a' is stored twice" },
        { "more entries than bytes", RecordBuilder(true).byte(0).byte(0x13).byte(0x7F).s("a").m_bytes,
            "Saved record: speech count 127 does not fit in the 3 bytes left" },
        { "an unknown pointer tag", RecordBuilder(true).byte(0).table(1).s("a").byte(7).n(0).m_bytes,
            "Saved record: pointer record with the tag 7" },
    };
    // Each case reads into a fresh record, so one failed read leaves nothing behind for the next.
    for (const Case& c : cases) {
        CorvaneSceneData data;
        EXPECT_EQ(thrownMessage([&] { readBack(c.bytes, [&](Orn::ObjectStreamer& os) { data.persistFrom(os); }); }),
            c.pszMessage)
            << c.pszName;
    }

    // Within a profile, a counter's id may name a record of another kind.
    ProfileRecordRefs refs;
    int nOther = 0;
    // Id 3 is registered as a mini-game state, so a known(3) counter reference read through these
    // refs is refused by kind.
    refs.add(3, ProfileRecordRefs::KIND_MINIGAME_STATE, &nOther);
    CorvaneSceneData data;
    EXPECT_EQ(thrownMessage([&] {
        readBack(RecordBuilder(true).byte(0).table(1).s("a").known(3).m_bytes,
            [&](Orn::ObjectStreamer& os) { data.persistFrom(os, refs); });
    }),
        "AlreadyLoaded failed: object 3 is a mini-game state, not a speech counter");
}
