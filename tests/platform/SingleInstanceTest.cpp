// One game per window class: the lock file's name made safe from any class
// name, and the lock held by one process at a time with the window it
// recorded.
#include "ChildProcess.h"
#include "TempFolder.h"

#include "platform/windows/SingleInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

TEST(SingleInstance, LockFileNameKeepsOnlySafeCharactersAndItsLength)
{
    const struct {
        const char* pszClass;
        const char* pszFile;
    } kCases[] = {
        { "Casewick", "Casewick.lock" },
        { "my-game_2", "my-game_2.lock" },
        { "../../etc/passwd", "______etc_passwd.lock" },
        { "a b\tc", "a_b_c.lock" },
        { "caf\xc3\xa9", "caf__.lock" },
        { "", "_.lock" },
    };
    for (const auto& c : kCases)
        EXPECT_EQ(std::string(SingleInstance::lockFileName(c.pszClass).getBuffer()), c.pszFile) << c.pszClass;
    EXPECT_EQ(SingleInstance::lockFileName(std::string(300, 'w').c_str()).length(),
        static_cast<int>(SingleInstance::MaxNameLength) + 5);
}

TEST(SingleInstance, ASecondHolderIsRefusedAndLearnsTheRecordedWindow)
{
    TempFolder folder;
    ASSERT_TRUE(SingleInstance::acquire(folder.path().c_str(), "Casewick", nullptr));
    SingleInstance::publishWindow(4242);
    // Another process (the lock is per open file, so a child stands in for
    // a second start).
    int nCode = runInChild([&] {
        unsigned long nWindow = 0;
        bool bGot = SingleInstance::acquire(folder.path().c_str(), "Casewick", &nWindow);
        bool bOther = SingleInstance::acquire(folder.path().c_str(), "Other", nullptr);
        return (!bGot && nWindow == 4242 && bOther) ? 0 : 1;
    });
    EXPECT_EQ(nCode, 0);
    // Once released, the next start takes it and finds no stale window.
    SingleInstance::release();
    EXPECT_EQ(runInChild([&] {
        unsigned long nWindow = 1;
        return SingleInstance::acquire(folder.path().c_str(), "Casewick", &nWindow) ? 0 : 1;
    }),
        0);
}
