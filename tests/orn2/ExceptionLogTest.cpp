// The exception log: the report every exception writes while a log is set,
// and how the log holds its stream.
#include "orn2/Exception.h"
#include "orn2/ExceptionLog.h"
#include "orn2/MemStream.h"
#include "StreamTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using Orn::MemStream;
using Orn::SmartPtr;

namespace {
class ExceptionLog : public ::testing::Test {
protected:
    void TearDown() override { Orn::setExceptionLog(nullptr); }
};

std::string textOf(MemStream& ms) { return std::string(reinterpret_cast<const char*>(ms.getData()), ms.getSize()); }

// Counts its deletions; every write fails with FileAccessException.
class BrokenLog : public Orn::Stream {
public:
    explicit BrokenLog(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~BrokenLog() override { ++*m_pnDeleted; }
    int read(int, void*) override { return 0; }
    int write(int, const void*) override { ORN_THROW(Orn::FileAccessException, "disk full"); }
    int tell() override { return 0; }
    void seek(int) override {}
    int getSize() override { return 0; }
    bool canAccess(int nMode) override { return nMode == 2; }

private:
    int* m_pnDeleted;
};
} // namespace

TEST_F(ExceptionLog, EveryExceptionReportsAsTheBaseClass)
{
    SmartPtr<MemStream> pLog(new MemStream());
    Orn::setExceptionLog(pLog);
    Orn::FatalErrorException e("Case.cpp", 12, "Unknown color");
    EXPECT_STREQ(e.getClassName(), "FatalErrorException");
    EXPECT_EQ(textOf(*pLog),
        "---------------------\n"
        "Exception in file Case.cpp, line 12 : \n"
        "Unknown color\n"
        "---------------------\n");

    // Without a log nothing is written anywhere.
    Orn::setExceptionLog(nullptr);
    int nSize = pLog->getSize();
    Orn::BadParmException quiet("Case.cpp", 13, "quiet");
    EXPECT_EQ(pLog->getSize(), nSize);
    EXPECT_TRUE(Orn::getExceptionLog().isNull());
}

TEST_F(ExceptionLog, HoldsOneReferenceToItsStream)
{
    SmartPtr<MemStream> pLog(new MemStream());
    Orn::setExceptionLog(pLog);
    EXPECT_EQ(pLog->getRefCount(), 2);
    Orn::setExceptionLog(pLog); // the same stream again changes nothing
    EXPECT_EQ(pLog->getRefCount(), 2);
    {
        SmartPtr<Orn::Stream> pGot = Orn::getExceptionLog();
        EXPECT_TRUE(pGot.equals(pLog.get()));
        EXPECT_EQ(pLog->getRefCount(), 3);
    }
    int nDeleted = 0;
    Orn::setExceptionLog(new BrokenLog(&nDeleted));
    EXPECT_EQ(pLog->getRefCount(), 1);
    Orn::setExceptionLog(nullptr);
    EXPECT_EQ(nDeleted, 1);
}

// A log whose write fails raises that failure once, without reporting the
// failure to itself again and again.
TEST_F(ExceptionLog, AFailingLogDoesNotRecurse)
{
    int nDeleted = 0;
    Orn::setExceptionLog(new BrokenLog(&nDeleted));
    try {
        ORN_THROW(Orn::FatalErrorException, "first");
    } catch (const Orn::Exception& e) {
        EXPECT_STREQ(e.getClassName(), "FileAccessException");
        EXPECT_STREQ(e.getMessage(), "disk full");
    }
    // Released here, while the counter it writes to still exists.
    Orn::setExceptionLog(nullptr);
    EXPECT_EQ(nDeleted, 1);
}
