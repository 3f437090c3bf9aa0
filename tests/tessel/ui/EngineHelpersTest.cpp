// Position words, the timing log and the image-cache switch scope.
#include "GameAppTestSupport.h"
#include "fakes/FakeImageEnv.h"

#include "tessel/graphics/Alignment.h"
#include "tessel/ui/dialogs/ClockLog.h"
#include "tessel/ui/widgets/DisableImageCache.h"

#include <gtest/gtest.h>

TEST(Alignment, WordsAndOffsets)
{
    TempLog log;
    FakeImageEnv env;
    // 50 x 30 canvas; the stored 20 x 10 pixels sit at (10, 4); hot spot (2, 3).
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(20, 10, Color(1, 1, 1, 255));
    // The 50 x 30 canvas sets the plain words: right and bottom give 50 horizontally and 30
    // vertically. The stored 20 x 10 pixels at (10, 4) set contents_center: 10 + 20 / 2 = 20
    // across, 4 + 10 / 2 = 9 down.
    pImage->placeInCanvas(10, 4, 50, 30);
    pImage->setHotSpot(2, 3);
    struct Case {
        const char* pszSpec;
        bool bHorizontal;
        int nExpected;
    };
    // An offset is added to its word, so center+3 gives 25 + 3 = 28. Words must match exactly:
    // Center, like the empty spec, gives 0.
    const Case cases[] = {
        { "left", true, 0 },
        { "top", false, 0 },
        { "center", true, 25 },
        { "middle", false, 15 },
        { "center+3", true, 28 },
        { "right", true, 50 },
        { "right", false, 30 },
        { "bottom", true, 50 },
        { "right+2", false, 32 },
        { "right-4", true, 46 },
        { "-8", true, -8 },
        { "17", false, 17 },
        { "", true, 0 },
        { "Center", true, 0 },
        { "contents_center", true, 20 },
        { "contents_center", false, 9 },
        { "contents_center+1", true, 21 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, parseAlignment(c.pszSpec, pImage.get(), c.bHorizontal))
            << c.pszSpec << " " << c.bHorizontal;
}

TEST(ClockLog, WritesStepAndTotal)
{
    TempLog log;
    resetClock();
    logClock("start");
    std::string sText = log.text();
    // "%5.2lf" seconds: the step and the total since resetClock.
    size_t nAt = sText.find("CLOCK : start : ");
    ASSERT_NE(std::string::npos, nAt) << sText;
    // "CLOCK : start : " is 16 characters and the step is 5 wide, so the total's " [acc " starts
    // 21 characters in.
    EXPECT_EQ(std::string(" [acc "), sText.substr(nAt + 21, 6)) << sText;
}

TEST(DisableImageCacheScope, RestoresThePreviousState)
{
    TempLog log;
    FakeImageEnv env;
    {
        DisableImageCache off;
        // The return value is read as the state before the call: false shows the scope turned the
        // cache off.
        EXPECT_FALSE(env.m_pApp->setImageCacheEnabled(false));
        {
            // Ending this nested scope restores the off state it found, so the next check still
            // sees false.
            DisableImageCache inner;
        }
        EXPECT_FALSE(env.m_pApp->setImageCacheEnabled(false));
    }
    EXPECT_TRUE(env.m_pApp->setImageCacheEnabled(true));
}
