// The Linux answers to the Windows system queries, and the engine's system
// services built on them.
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowsSystemServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Only the "Linux " prefix of the detail is checked, so the kernel release text after it may take
// any form, while a major version of 0 fails.
TEST(SystemInfo, VersionComesFromTheKernelRelease)
{
    OsVersionInfo info;
    ASSERT_TRUE(SystemInfo::getVersion(&info));
    EXPECT_GT(info.nMajor, 0);
    EXPECT_GE(info.nMinor, 0);
    EXPECT_EQ(std::strncmp(info.szDetail, "Linux ", 6), 0) << info.szDetail;
}

TEST(SystemInfo, MemoryIsPlausible)
{
    MemoryStatus status;
    ASSERT_TRUE(SystemInfo::getMemoryStatus(&status));
    // 16ull << 20 is 16 MiB (16 × 1,048,576 bytes), a floor any test machine clears; available
    // memory must then lie between 1 byte and the total.
    EXPECT_GT(status.nTotalPhys, 16ull << 20);
    EXPECT_GT(status.nAvailPhys, 0u);
    EXPECT_LE(status.nAvailPhys, status.nTotalPhys);
}

TEST(SystemInfo, EnvironmentVariableFollowsTheBufferContract)
{
    setenv("SYSINFO_TEST_VAR", "abcdef", 1);
    unsetenv("SYSINFO_TEST_ABSENT");
    char szBuffer[8];
    // With room to spare, the result is the value's length without its terminator: 6 for "abcdef"
    // in an 8-byte buffer.
    EXPECT_EQ(SystemInfo::getEnvironmentVariable("SYSINFO_TEST_VAR", szBuffer, sizeof szBuffer), 6);
    EXPECT_STREQ(szBuffer, "abcdef");
    // Too small: the size needed, terminator included, and an empty buffer.
    EXPECT_EQ(SystemInfo::getEnvironmentVariable("SYSINFO_TEST_VAR", szBuffer, 6), 7);
    EXPECT_STREQ(szBuffer, "");
    // An absent variable gives 0 and an empty buffer.
    EXPECT_EQ(SystemInfo::getEnvironmentVariable("SYSINFO_TEST_ABSENT", szBuffer, sizeof szBuffer), 0);
    EXPECT_STREQ(szBuffer, "");
}

TEST(WindowsSystemServices, ReadsEnvironmentValuesOfAnyLength)
{
    WindowsSystemServices services;
    // At 3000 characters, the value is far longer than the 8-byte buffers above, and it must still
    // come back whole.
    std::string sLong(3000, 'v');
    setenv("SYSINFO_TEST_LONG", sLong.c_str(), 1);
    setenv("SYSINFO_TEST_VAR", "short", 1);
    unsetenv("SYSINFO_TEST_ABSENT");
    Orn::String sValue;
    ASSERT_TRUE(services.getEnvironmentVariable("SYSINFO_TEST_LONG", &sValue));
    EXPECT_EQ(std::string(sValue.getBuffer()), sLong);
    ASSERT_TRUE(services.getEnvironmentVariable("SYSINFO_TEST_VAR", &sValue));
    EXPECT_STREQ(sValue.getBuffer(), "short");
    // The absent variable returns false and empties sValue, which still held "short" from the call
    // before.
    EXPECT_FALSE(services.getEnvironmentVariable("SYSINFO_TEST_ABSENT", &sValue));
    EXPECT_STREQ(sValue.getBuffer(), "");
}

TEST(WindowsSystemServices, GivesVersionAndMemoryInTheEnginesUnits)
{
    WindowsSystemServices services;
    // Starting at -1, a call that reports success but writes nothing fails the check that the
    // major version is above 0.
    int nMajor = -1, nMinor = -1;
    Orn::String sDetail;
    ASSERT_TRUE(services.getOsVersion(&nMajor, &nMinor, &sDetail));
    EXPECT_GT(nMajor, 0);
    unsigned long long nAvailable = 0, nTotal = 0;
    ASSERT_TRUE(services.getPhysicalMemory(&nAvailable, &nTotal));
    EXPECT_GT(nTotal, 0u);
}

} // namespace
