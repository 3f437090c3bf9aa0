// Loading images by name: the ".spec" virtual canvas and the ".subimage"
// view, with their malformed and self-referring fixtures.
#include "GameAppTestSupport.h"
#include "ThrownMessage.h"
#include "fakes/FakeImageEnv.h"

#include "orn2/Exception.h"

#include <gtest/gtest.h>

using Orn::SmartPtr;
using Orn::String;

// Each test gets a fresh fixture: a fake environment whose factory holds two registered pictures,
// to which tests add description files by name before loading.
class ImageLoading : public ::testing::Test {
protected:
    // Registers "wide" (200 x 100, false) and "sheet" (128 x 32, true), each filled by
    // FakeImageEnv::gradient; the expected sizes and offsets in the tests below are derived from
    // these dimensions.
    void SetUp() override
    {
        m_factory.addPicture("wide", 200, 100, false, FakeImageEnv::gradient(200, 100));
        m_factory.addPicture("sheet", 128, 32, true, FakeImageEnv::gradient(128, 32));
    }
    // The loops below call this again with the same name and expect each load to see the newest
    // text, so a later call for a name is what the next load reads.
    void file(const char* pszName, const std::string& sText) { m_env.addText(pszName, sText); }

    TempLog m_log;
    // Pictures load through their description files, as on the platform.
    FakeImageEnv m_env { true };
    // These references point into m_env, so they must be declared after it; members are
    // initialised in declaration order.
    FakeImageFactory& m_factory = m_env.m_factory;
    GameApp& m_app = *m_env.m_pApp;
};

TEST_F(ImageLoading, DescriptionPlacesThePixelsInACanvas)
{
    // Comment and blank lines are skipped. The stored 200 x 100 pixels sit at (120, 45) in an 800
    // x 600 canvas, so the physical bounds are (120, 45, 120 + 200, 45 + 100).
    file("wide.spec", "# trimmed art\n\nvcanvas 800 600 120 45\n");
    SmartPtr<Image> pImage = m_app.getImage("wide");
    EXPECT_EQ(800, pImage->getWidth());
    EXPECT_EQ(600, pImage->getHeight());
    EXPECT_EQ(200, pImage->getPhysicalWidth());
    EXPECT_EQ(100, pImage->getPhysicalHeight());
    EXPECT_EQ(Rect(0, 0, 800, 600), pImage->getBounds());
    EXPECT_EQ(Rect(120, 45, 320, 145), pImage->getPhysicalBounds());
    EXPECT_EQ(String("wide"), pImage->getName());
}

TEST_F(ImageLoading, DescriptionLinesApplyInTurnWithAtoiNumbers)
{
    // Numbers are read like atoi: "640px" gives 640 and "+5" gives 5. Text after the five tokens
    // is ignored, and the second line replaces the first, so the bounds are (5, -3, 5 + 200, -3 +
    // 100).
    file("wide.spec", "vcanvas 10 10 0 0\nvcanvas 640px 480 +5 -3 # last wins\n");
    SmartPtr<Image> pImage = m_app.getImage("wide");
    EXPECT_EQ(640, pImage->getWidth());
    EXPECT_EQ(480, pImage->getHeight());
    EXPECT_EQ(Rect(5, -3, 205, 97), pImage->getPhysicalBounds());
}

TEST_F(ImageLoading, CommentOnlyDescriptionChangesNothing)
{
    // With only comments and blanks, the canvas stays the stored 200 x 100 at offset 0.
    file("wide.spec", "# nothing here\n   \n");
    SmartPtr<Image> pImage = m_app.getImage("wide");
    EXPECT_EQ(200, pImage->getWidth());
    EXPECT_EQ(Rect(0, 0, 200, 100), pImage->getPhysicalBounds());
}

TEST_F(ImageLoading, MalformedDescriptionsAreReported)
{
    struct Case {
        const char* pszSpec;
        const char* pszMessage;
    };
    const Case cases[] = {
        { "vcanvas 800 600 120\n", "Assertion failed : lToks.getLength() == 5" },
        { "canvas 800 600 120 45\n", "Unknown token canvas at wide.spec, line 0" },
        { "# header\ncanvas 800\n", "Unknown token canvas at wide.spec, line 1" },
        { "vcanvas 99999999999 600 0 0\n", "Number 99999999999 out of range at wide.spec, line 0" },
        { "vcanvas 800 600 0 -2147483649\n", "Number -2147483649 out of range at wide.spec, line 0" },
        { "vcanvas -800 600 0 0\n", "Negative size -800 x 600 at wide.spec, line 0" },
        { "vcanvas 800 -1 0 0\n", "Negative size 800 x -1 at wide.spec, line 0" },
        // Within int, but an image's edge arithmetic on it would leave int.
        { "vcanvas 10 10 2147483600 0\n", "Number 2147483600 out of range at wide.spec, line 0" },
        { "vcanvas 10 10 0 -536870913\n", "Number -536870913 out of range at wide.spec, line 0" },
    };
    for (const Case& c : cases) {
        file("wide.spec", c.pszSpec);
        // The load goes straight to the factory rather than through m_app; the streamed spec
        // labels whichever case fails.
        EXPECT_EQ(c.pszMessage, thrownMessage([&] { SmartPtr<Image>(m_factory.loadImage("wide", false)); }))
            << c.pszSpec;
    }
}

TEST_F(ImageLoading, SubImageSharesTheSheet)
{
    // The four numbers are x, y, width and height on the sheet, so icon (0, 0) is sheet (64, 0)
    // and icon (31, 31) is sheet (95, 31).
    file("icon.subimage", "sheet 64 0 32 32");
    SmartPtr<Image> pIcon = m_app.getImage("icon");
    SmartPtr<Image> pSheet = m_app.getImage("sheet");
    EXPECT_EQ(32, pIcon->getWidth());
    EXPECT_EQ(32, pIcon->getHeight());
    EXPECT_EQ(pSheet->getColorAt(64, 0), pIcon->getColorAt(0, 0));
    EXPECT_EQ(pSheet->getColorAt(95, 31), pIcon->getColorAt(31, 31));
    // Equal stores show the view holds no pixels of its own before the write below.
    EXPECT_EQ(static_cast<FakeImage*>(pSheet.get())->getStore(), static_cast<FakeImage*>(pIcon.get())->getStore());
    // Writing gives the view its own pixels; the sheet stays as it was.
    Color before = pSheet->getColorAt(64, 0);
    pIcon->setColorAt(0, 0, Color(1, 2, 3, 255));
    EXPECT_EQ(before, pSheet->getColorAt(64, 0));
    EXPECT_EQ(Color(1, 2, 3, 255), pIcon->getColorAt(0, 0));
}

TEST_F(ImageLoading, SubImageWithDescriptionTakesTheDescribedCanvas)
{
    file("icon.subimage", "sheet 0 0 16 16\n");
    // The spec applies on top of the view: the 16 x 16 cut is placed at (12, 12) of a 40 x 40
    // canvas, giving physical bounds (12, 12, 28, 28).
    file("icon.spec", "vcanvas 40 40 12 12\n");
    SmartPtr<Image> pIcon = m_app.getImage("icon");
    EXPECT_EQ(40, pIcon->getWidth());
    EXPECT_EQ(Rect(12, 12, 28, 28), pIcon->getPhysicalBounds());
}

TEST_F(ImageLoading, MalformedSubImagesAreReported)
{
    struct Case {
        const char* pszSubImage;
        const char* pszMessage;
    };
    // The first line has three numbers, so reading the fourth token asks for index 4 of a 4-token
    // list.
    const Case cases[] = {
        { "sheet 64 0 32", "List index out of range : 4 (have 4)" },
        { "sheet 0 0 -5 4", "Negative size -5 x 4 at icon.subimage, line 0" },
        { "sheet 0 0 4 4294967296", "Number 4294967296 out of range at icon.subimage, line 0" },
        { "sheet 536870913 0 1 1", "Number 536870913 out of range at icon.subimage, line 0" },
        { "sheet 0 0 -536870912 4", "Negative size -536870912 x 4 at icon.subimage, line 0" },
    };
    for (const Case& c : cases) {
        file("icon.subimage", c.pszSubImage);
        EXPECT_EQ(c.pszMessage, thrownMessage([&] { SmartPtr<Image>(m_factory.loadImage("icon", false)); }))
            << c.pszSubImage;
    }
}

TEST_F(ImageLoading, SubImageCyclesEndInAnError)
{
    file("selfie.subimage", "selfie 0 0 1 1");
    // The cycle expected for "ping" arises only if "PONG" resolves to pong.subimage, which refers
    // back to ping.
    file("ping.subimage", "PONG 0 0 1 1");
    file("pong.subimage", "ping 0 0 1 1");
    for (const char* pszName : { "selfie", "ping" }) {
        std::string sMessage = thrownMessage([&] { m_app.getImage(pszName); });
        // The message must start with "[image] <name> (", hence find() == 0 rather than just
        // found.
        EXPECT_EQ(0u, sMessage.find(std::string("[image] ") + pszName + " (")) << sMessage;
        EXPECT_NE(std::string::npos, sMessage.find("(a sub-image cycle)")) << sMessage;
    }
    // With placeholders allowed the cycle still ends, in a placeholder.
    m_app.setWarningLevel(0);
    EXPECT_EQ(1, m_app.getImage("selfie")->getWidth());
    EXPECT_TRUE(m_app.isImageCached("selfie"));
}
