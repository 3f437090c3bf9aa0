// The call-trace stack: balance under exceptions, notes, snapshots, overflow.
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Orn::CallTrace;
using Orn::CallTraceSnapshot;

namespace {

// This is the depth seen by the deepest recursive call, read after the recursion has unwound.
int innermostLevel = 0;

void level3()
{
    ORN_TRACE();
    ORN_THROW(Orn::FatalErrorException, "deep failure");
}
void level2()
{
    ORN_TRACE();
    level3();
}
void level1()
{
    ORN_TRACE();
    level2();
}

std::string decode(const char* pszEntry)
{
    char sz[1024];
    // The 1024-byte buffer bounds the decoded text. Callers skip the '$' marker before passing an
    // entry.
    Orn::decodeTraceText(pszEntry, sz, sizeof(sz));
    return sz;
}

void recurse(int n)
{
    ORN_TRACE();
    innermostLevel = CallTrace::getDepth();
    if (n > 0)
        recurse(n - 1);
}

} // namespace

TEST(CallTrace, FramesBalancedAfterExceptionThroughThreeLevels)
{
    int nBefore = CallTrace::getDepth();
    try {
        level1();
        // Reached only if level1 returns normally.
        FAIL() << "no exception";
    } catch (const Orn::Exception& e) {
        // The three ORN_TRACE frames are already popped during unwinding, yet the snapshot taken
        // at the throw still holds them.
        EXPECT_EQ(CallTrace::getDepth(), nBefore);
        // The snapshot has the raiser innermost, not the exception's constructor.
        const CallTraceSnapshot& trace = e.getTrace();
        ASSERT_EQ(trace.getCount(), nBefore + 3);
        const char* pszInner = trace.getEntryText(trace.getCount() - 1);
        // Entries pushed by ORN_TRACE carry the '$' mark of encoded text, so the name is read only
        // after decoding.
        ASSERT_EQ(pszInner[0], '$');
        EXPECT_NE(decode(pszInner + 1).find("level3"), std::string::npos);
        EXPECT_NE(decode(trace.getEntryText(trace.getCount() - 3) + 1).find("level1"), std::string::npos);
        EXPECT_NE(std::strstr(trace.getSourceFile(trace.getCount() - 1), "CallTraceTest.cpp"), nullptr);
    }
}

TEST(CallTrace, EncodedTextsAreScrambledAndPlainTextsAreNot)
{
    // With the last argument false the text is stored as given. With true it is stored behind a
    // '$' mark, still as given, and the caller supplies the encoded text.
    CallTrace::push("CaseMap::onCallback", __FILE__, 10, false);
    CallTrace::push("ab", __FILE__, 11, true);
    // The snapshot is taken while both frames are pushed, so the pops that follow do not change
    // it.
    CallTraceSnapshot snap;
    CallTrace::pop();
    CallTrace::pop();
    int n = snap.getCount();
    EXPECT_STREQ(snap.getEntryText(n - 2), "CaseMap::onCallback");
    EXPECT_STREQ(snap.getEntryText(n - 1), "$ab");
    // An index at or past the count gives an empty text rather than failing.
    EXPECT_STREQ(snap.getEntryText(n), "");
    EXPECT_STREQ(snap.getEntryText(n + 100), "");

    // The build's scramble really hides the text and decodes back.
    static constexpr auto enc = Orn::TraceText::encode("GameApp::init");
    EXPECT_STRNE(enc.m_szText, "GameApp::init");
    EXPECT_EQ(decode(enc.m_szText), "GameApp::init");
}

TEST(CallTrace, NotesAreBoundedAndCopiedBySnapshots)
{
    CallTrace::push("f", __FILE__, 1, false);
    std::string sLong(300, 'x');
    CallTrace::setNote(sLong.c_str());
    CallTraceSnapshot snap;
    // The 300-character note is cut to 255.
    EXPECT_EQ(std::strlen(snap.getNote(snap.getCount() - 1)), 255u);

    CallTrace::setNote("[");
    CallTrace::appendNote("name");
    CallTrace::appendNote("]");
    CallTraceSnapshot snap2;
    EXPECT_STREQ(snap2.getNote(snap2.getCount() - 1), "[name]");
    CallTrace::appendNote(sLong.c_str());
    CallTraceSnapshot snap3;
    // Appending past the bound is cut to 255 as well.
    EXPECT_EQ(std::strlen(snap3.getNote(snap3.getCount() - 1)), 255u);
    // Later changes of the live note leave the earlier copy alone.
    EXPECT_STREQ(snap2.getNote(snap2.getCount() - 1), "[name]");
    CallTraceSnapshot copy(snap2);
    EXPECT_STREQ(copy.getNote(copy.getCount() - 1), "[name]");
    CallTrace::pop();

    // A new frame starts with an empty note.
    CallTrace::push("g", __FILE__, 2, false);
    CallTraceSnapshot snap4;
    EXPECT_STREQ(snap4.getNote(snap4.getCount() - 1), "");
    CallTrace::pop();
}

TEST(CallTrace, DepthPastTheLimitIsCountedButNotStored)
{
    int nBefore = CallTrace::getDepth();
    // MaxFrames+100 gives MaxFrames+101 nested calls, counting the call with n=0.
    recurse(CallTrace::MaxFrames + 100);
    EXPECT_EQ(innermostLevel, nBefore + CallTrace::MaxFrames + 101);
    EXPECT_EQ(CallTrace::getDepth(), nBefore);

    for (int i = 0; i < CallTrace::MaxFrames + 10; ++i)
        CallTrace::push("x", __FILE__, i, false);
    // The note is set on a frame beyond the stored ones; only the capped count is checked
    // afterwards.
    CallTrace::setNote("beyond the end");
    CallTraceSnapshot snap;
    EXPECT_EQ(snap.getCount(), CallTrace::MaxFrames);
    for (int i = 0; i < CallTrace::MaxFrames + 10; ++i)
        CallTrace::pop();
    EXPECT_EQ(CallTrace::getDepth(), nBefore);
}
