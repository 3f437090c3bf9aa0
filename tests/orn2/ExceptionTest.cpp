// The exception family: class names, messages, copies, assertions and the
// message an uncaught one leaves.
#include "orn2/Exception.h"
#include "orn2/String.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

void failAssertion(int n)
{
    ORN_TRACE();
    // The assertion's message holds the expression text, as the next test checks.
    ORN_ASSERT(n >= 3);
}

template <class E> void expectName(const char* pszName)
{
    try {
        // Thrown by value as E and caught as the base, so getClassName, getMessage, getFile and
        // getLine must each answer for the derived class.
        throw E("file.cpp", 12, "message");
    } catch (const Orn::Exception& e) {
        EXPECT_STREQ(e.getClassName(), pszName);
        EXPECT_STREQ(e.getMessage(), "message");
        EXPECT_STREQ(e.getFile(), "file.cpp");
        EXPECT_EQ(e.getLine(), 12);
    }
}

std::string s_sReported;
// The hook appends the class name it is given, so the final string shows both how many reports ran
// and which name each gave.
void recordReport(const Orn::Exception& e) { s_sReported += e.getClassName(); }

void throwMissingArchive() { ORN_THROW(Orn::FatalErrorException, "Resource file common.dat not found [2]"); }

// Through a pointer, so that the compiler cannot see the throw that ends in
// std::terminate.
void callWithoutThrowing(void (*pfn)()) noexcept { pfn(); }

} // namespace

TEST(Exception, EachClassNamesItself)
{
    expectName<Orn::Exception>("Exception");
    expectName<Orn::AssertFailException>("AssertFailException");
    expectName<Orn::FatalErrorException>("FatalErrorException");
    expectName<Orn::BadStreamFormatException>("BadStreamFormatException");
    expectName<Orn::ResourceException>("ResourceException");
    expectName<Orn::BadStateException>("BadStateException");
    expectName<Orn::FileAccessException>("FileAccessException");
    expectName<Orn::BadParmException>("BadParmException");
}

TEST(Exception, AssertionCarriesTheExpressionText)
{
    EXPECT_NO_THROW(failAssertion(3));
    try {
        failAssertion(1);
        FAIL();
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : n >= 3");
    }
}

TEST(Exception, CopyKeepsMessageFileLineAndSetMessageReplaces)
{
    Orn::FatalErrorException a("a.cpp", 7, "first");
    a.setMessage("second");
    Orn::FatalErrorException b(a);
    EXPECT_STREQ(b.getMessage(), "second");
    EXPECT_STREQ(b.getFile(), "a.cpp");
    EXPECT_EQ(b.getLine(), 7);
    EXPECT_STREQ(b.getClassName(), "FatalErrorException");
}

TEST(Exception, ReportHookSeesTheBaseClassOnlyWhileSet)
{
    s_sReported.clear();
    {
        Orn::FatalErrorException e("f", 1, "m");
    }
    // No hook was set while e was built, so nothing was recorded.
    EXPECT_EQ(s_sReported, "");
    Orn::Exception::setReportHook(recordReport);
    {
        Orn::ResourceException e("f", 1, "m");
    }
    Orn::Exception::setReportHook(nullptr);
    // Exactly one report is expected, and it names the base class "Exception" although a
    // ResourceException was built.
    EXPECT_EQ(s_sReported, "Exception");
}

TEST(Exception, OneReachingTerminatePrintsItsMessage)
{
    TempFolder folder;
    const std::string sErrors = folder.file("stderr.txt");
    int nCode = runInChild([&] {
        int nFile = open(sErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 2 marks a failed redirect, so that the later check of the file does not
        // misread it.
        if (nFile < 0 || dup2(nFile, 2) < 0)
            _exit(2);
        callWithoutThrowing(&throwMissingArchive);
        // Not reached if terminate ends the child, and the nonzero exit status checked below tells
        // the two apart.
        _exit(0);
    });
    EXPECT_NE(nCode, 0);
    const std::string sText = readFile(sErrors);
    // The text is the standard library's terminate message, which prints what() after "what():  ",
    // so the Orn message must come out of what().
    EXPECT_NE(sText.find("what():  Resource file common.dat not found [2]"), std::string::npos) << sText;
    try {
        throwMissingArchive();
    } catch (const std::exception& e) {
        // The Orn exception is caught as std::exception here, so what() returns the plain message.
        EXPECT_STREQ(e.what(), "Resource file common.dat not found [2]");
    }
}
