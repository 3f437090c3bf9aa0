// The image, sample and music caches: names, aliases, placeholders, the
// fatal threshold and the unload rules.
#include "GameAppTestSupport.h"
#include "ResourceTestSupport.h"
#include "fakes/FakeImageEnv.h"
#include "fakes/FakeImageFactory.h"

#include "orn2/Exception.h"
#include "tessel/core/resources/ResCache.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>
#include <set>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// A Sample with a fixed volume of 1 and a setter that ignores its argument, enough for the cache
// to create and hold instances.
class TestSample : public Sample {
public:
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}
};

// Knows the names it was given; counts every load.
class TestSampleLoader : public IResourceLoader<Sample> {
public:
    // The count rises before the name check, so failed attempts are counted too;
    // MissingSampleIsNullAndRetried relies on this to see two loads of an unknown name.
    Sample* load(const char* pszName) override
    {
        ++m_nLoads;
        if (!m_names.count(pszName))
            ORN_THROW(Orn::ResourceException, (std::string("Sample ") + pszName + " not found").c_str());
        return new TestSample();
    }
    // Answers from the same name set without counting a load.
    bool exists(const char* pszName) override { return m_names.count(pszName) != 0; }
    std::set<std::string> m_names;
    int m_nLoads = 0;
};

// Records every text passed to logMissingResource, so tests can count how often a miss is reported
// and read its wording.
class CacheApp : public GameApp {
public:
    void logMissingResource(const char* pszText) override { m_missing.push_back(pszText); }
    std::vector<std::string> m_missing;
};

// Builds nWidth*nHeight pixels of one fully opaque colour, e.g. 12 for 4 by 3; the product is
// formed in size_t rather than int.
std::vector<Color> opaque(int nWidth, int nHeight)
{
    return std::vector<Color>(static_cast<size_t>(nWidth) * nHeight, Color(9, 9, 9, 255));
}

} // namespace

class ResourceCache : public ::testing::Test {
protected:
    // The fake factory and sample loader are fixture members handed to the platform as plain
    // pointers; m_app is declared after them, so it is destroyed first and never outlives what it
    // points at.
    void SetUp() override
    {
        FakePlatform* pPlatform = new FakePlatform(m_pLog);
        pPlatform->installDrivers(new FakeVideoDriver(m_pLog), new FakeAudioDriver(m_pLog));
        pPlatform->m_pImageFactory = &m_factory;
        pPlatform->getFakeAudioDriver()->m_pSampleLoader = &m_samples;
        m_app.setPlatform(pPlatform);
        m_app.setDefaultConfig();
        m_app.init(800, 600, 0, noIcon());
        // The default theme has read the built-in font sheet.
        m_factory.m_nLoads = 0;
        // Every registered picture is 4 by 3 and opaque; these are the names the tests request
        // directly or reach through an alias.
        for (const char* pszName : { "logo", "b", "bg", "one", "two", "three" })
            m_factory.addPicture(pszName, 4, 3, false, opaque(4, 3));
        m_samples.m_names.insert("click");
    }

    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    TempLog m_log;
    FakeImageFactory m_factory;
    TestSampleLoader m_samples;
    CacheApp m_app;
};

// Both spellings fold to the key "logo", so the second request is served from the cache and the
// factory sees a single load.
TEST_F(ResourceCache, ImagesAreCachedByLowerCaseName)
{
    SmartPtr<Image> pA = m_app.getImage("Logo");
    SmartPtr<Image> pB = m_app.getImage("LOGO");
    EXPECT_EQ(pA.get(), pB.get());
    EXPECT_EQ(1, m_factory.m_nLoads); // asked once, for "logo"
    EXPECT_TRUE(m_app.isImageCached("LoGo"));
    // The built-in images are there from start-up.
    EXPECT_TRUE(m_app.isImageCached("greyoverlaypatch"));
    // The built-in greyoverlaypatch carries a surface alpha of 128, and the built-in empty image
    // has an alpha channel.
    EXPECT_EQ(128, m_app.getImage("greyoverlaypatch")->getSurfaceAlpha());
    EXPECT_TRUE(m_app.getImage("empty")->hasAlpha());
}

// The alias line "A B" sends a request for "a" to "b"; only the target is cached, while hasImage
// still answers true for the alias name.
TEST_F(ResourceCache, ImageAliasLoadsAndCachesTheTarget)
{
    Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
    addText(pProvider, "image-alias.txt", "A B\n");
    m_app.addResourceProvider(pProvider, false);
    SmartPtr<Image> pImage = m_app.getImage("a");
    EXPECT_EQ(pImage.get(), m_app.getImage("b").get());
    EXPECT_FALSE(m_app.isImageCached("a"));
    EXPECT_TRUE(m_app.isImageCached("b"));
    EXPECT_TRUE(m_app.hasImage("a"));
    EXPECT_FALSE(m_app.hasImage("nothing"));
}

// At the default warning level a missing picture throws; only the first 43 characters, up to and
// including the opening bracket, are compared. The miss is logged once before the throw and
// nothing is cached.
TEST_F(ResourceCache, MissingImageIsFatalAboveLevelFive)
{
    try {
        m_app.getImage("Nothing");
        FAIL() << "expected a FatalErrorException";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_EQ(0, strncmp(e.getMessage(), "[image] Nothing (No picture named nothing [", 43)) << e.getMessage();
    }
    ASSERT_EQ(1u, m_app.m_missing.size());
    EXPECT_EQ(0u, m_app.m_missing[0].find("[image] Nothing ("));
    EXPECT_FALSE(m_app.isImageCached("nothing"));
}

// At warning level 5 a placeholder replaces the missing picture: the text width plus 10 by the
// font height plus 10, a 5 pixel margin on each side, so a 50 pixel wide name gives a 60 pixel
// wide image. The border is white and the inside matches the name rendered at (5,5) on a fresh
// image.
TEST_F(ResourceCache, MissingImageGivesAFramedPlaceholderAtLevelFive)
{
    m_app.setWarningLevel(5);
    SmartPtr<Image> pFirst = m_app.getImage("Missing");
    ASSERT_TRUE(pFirst);
    // The name in the theme's system font, 5 pixels in from a white frame.
    SmartPtr<Font> pFont = m_app.getTheme()->getFont("System::DefaultFont");
    const int w = pFont->getTextWidth("Missing") + 10;
    const int h = pFont->getHeight() + 10;
    EXPECT_EQ(w, pFirst->getWidth());
    EXPECT_EQ(h, pFirst->getHeight());
    const Color white(255, 255, 255, 255);
    for (int x = 0; x < w; ++x) {
        ASSERT_EQ(white, pFirst->getColorAt(x, 0));
        ASSERT_EQ(white, pFirst->getColorAt(x, h - 1));
    }
    for (int y = 0; y < h; ++y) {
        ASSERT_EQ(white, pFirst->getColorAt(0, y));
        ASSERT_EQ(white, pFirst->getColorAt(w - 1, y));
    }
    SmartPtr<Image> pText = m_app.createImage(w, h, false);
    pFont->renderText(pText, 5, 5, "Missing");
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            ASSERT_EQ(pText->getColorAt(x, y), pFirst->getColorAt(x, y)) << x << "," << y;
    // Three rows into the text, this pixel must be white, so the glyph ink is white as well as the
    // frame.
    EXPECT_EQ(white, pFirst->getColorAt(5, 8)) << "the top of the M";
    // Cached under the key every request looks up: the picture is reported
    // missing once, whatever the spelling.
    EXPECT_EQ(pFirst.get(), m_app.getImage("Missing").get());
    EXPECT_EQ(pFirst.get(), m_app.getImage("MISSING").get());
    EXPECT_TRUE(m_app.isImageCached("missing"));
    EXPECT_EQ(1u, m_app.m_missing.size());
}

// Under FakeImageEnv, with no theme, the placeholder is a fixed 100 by 25 box: the corner (99,24)
// belongs to the white frame and the centre (50,12) is black.
TEST(ResourceCacheWithoutTheme, MissingImageIsAPlainFramedBox)
{
    FakeImageEnv env;
    env.m_pApp->setWarningLevel(5);
    SmartPtr<Image> pImage = env.m_pApp->getImage("Missing");
    EXPECT_EQ(100, pImage->getWidth());
    EXPECT_EQ(25, pImage->getHeight());
    EXPECT_EQ(Color(255, 255, 255, 255), pImage->getColorAt(99, 24));
    EXPECT_EQ(Color(0, 0, 0, 255), pImage->getColorAt(50, 12));
}

TEST_F(ResourceCache, ImageWithTrimUsesTheCacheKeyOfEveryImageOperation)
{
    // A mixed-case name is loaded once, for the lower-cased name, and found
    // again by either getter.
    SmartPtr<Image> pIcon = m_app.getImageWithTrim("Logo", false);
    EXPECT_EQ(pIcon.get(), m_app.getImageWithTrim("Logo", false).get());
    EXPECT_EQ(pIcon.get(), m_app.getImageWithTrim("LOGO", true).get());
    EXPECT_EQ(pIcon.get(), m_app.getImage("logo").get());
    EXPECT_EQ(1, m_factory.m_nLoads);
    EXPECT_TRUE(m_app.isImageCached("logo"));
    // Through the alias table too, as getImage does.
    Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
    addText(pProvider, "image-alias.txt", "Picture BG\n");
    m_app.addResourceProvider(pProvider, false);
    // "PICTURE" resolves through the alias to "bg", which costs the second factory load and is
    // cached under the target name only; an unknown name throws.
    SmartPtr<Image> pBg = m_app.getImageWithTrim("PICTURE", false);
    EXPECT_EQ(pBg.get(), m_app.getImage("bg").get());
    EXPECT_FALSE(m_app.isImageCached("picture"));
    EXPECT_EQ(2, m_factory.m_nLoads);
    EXPECT_THROW(m_app.getImageWithTrim("Nothing", false), Orn::Exception);
}

// unloadUnusedResources drops only entries that nobody else holds and that were not added with
// keep set to true: "kept" survives by its flag, "one" because pHeld holds it. unloadImage refuses
// while a reference is held and accepts any case once it is released.
TEST_F(ResourceCache, UnloadDropsOnlyUnusedImages)
{
    m_app.addImage("Kept", m_app.createImage(2, 2, false), true);
    SmartPtr<Image> pHeld = m_app.getImage("one");
    m_app.getImage("two");
    m_app.unloadUnusedResources();
    EXPECT_TRUE(m_app.isImageCached("kept"));
    EXPECT_TRUE(m_app.isImageCached("one"));
    EXPECT_FALSE(m_app.isImageCached("two"));
    EXPECT_FALSE(m_app.unloadImage("one"));
    pHeld = nullptr;
    EXPECT_TRUE(m_app.unloadImage("ONE"));
    EXPECT_FALSE(m_app.isImageCached("one"));
    EXPECT_TRUE(m_app.isImageCached("greyoverlaypatch"));
}

TEST_F(ResourceCache, UnloadImagesExceptKeepsASnapshot)
{
    m_app.getImage("one");
    // The snapshot holds every name cached so far, the built-ins and "one", so only the images
    // loaded after it are dropped.
    List<String> lSnapshot = m_app.getCachedImageNames();
    m_app.getImage("two");
    m_app.getImage("three");
    m_app.unloadImagesExcept(lSnapshot);
    EXPECT_TRUE(m_app.isImageCached("one"));
    EXPECT_FALSE(m_app.isImageCached("two"));
    EXPECT_FALSE(m_app.isImageCached("three"));
    // A keep name missing from the cache stops the matching: later unused images go.
    List<String> lKeep(String("not-cached"), String("one"));
    // Here "one" is listed after a name the cache lacks, so it is unloaded even though it is in
    // the list.
    m_app.unloadImagesExcept(lKeep);
    EXPECT_FALSE(m_app.isImageCached("one"));
    EXPECT_TRUE(m_app.isImageCached("empty")); // kept entries survive anything
    m_app.getImage("two");
    // An empty keep list removes every unused image that was not added as kept.
    m_app.unloadImagesExcept(List<String>());
    EXPECT_FALSE(m_app.isImageCached("two"));
}

// With caching off, each request loads a new object, but an entry cached before is still served.
// setImageCacheEnabled returns the previous state: true when disabling, false when enabling again.
TEST_F(ResourceCache, DisabledCacheLoadsEveryTime)
{
    SmartPtr<Image> pCached = m_app.getImage("bg");
    EXPECT_TRUE(m_app.setImageCacheEnabled(false));
    SmartPtr<Image> pA = m_app.getImage("logo");
    SmartPtr<Image> pB = m_app.getImage("logo");
    EXPECT_NE(pA.get(), pB.get());
    EXPECT_EQ(pCached.get(), m_app.getImage("bg").get());
    EXPECT_FALSE(m_app.setImageCacheEnabled(true));
}

// A failed sample load is not cached as a null entry: each request reaches the loader again and is
// logged again. At warning level 100 the same miss throws instead of returning null.
TEST_F(ResourceCache, MissingSampleIsNullAndRetried)
{
    m_app.setWarningLevel(5);
    EXPECT_FALSE(m_app.getSample("boom"));
    EXPECT_FALSE(m_app.getSample("boom"));
    EXPECT_EQ(2, m_samples.m_nLoads);
    ASSERT_EQ(2u, m_app.m_missing.size());
    EXPECT_EQ("[sample] boom", m_app.m_missing[0]); // "not found" carries no detail
    SmartPtr<Sample> pClick = m_app.getSample("click");
    EXPECT_EQ(pClick.get(), m_app.getSample("click").get());
    EXPECT_TRUE(m_app.hasSample("click"));
    EXPECT_FALSE(m_app.hasSample("boom"));
    pClick = nullptr;
    EXPECT_TRUE(m_app.unloadSample("click"));
    m_app.setWarningLevel(100);
    EXPECT_THROW(m_app.getSample("boom"), Orn::FatalErrorException);
}

// unloadIfUnused asserts on a null entry rather than treating it as unused; a name the cache lacks
// just returns false.
TEST(ResCacheTest, NullEntryFailsTheUnusedCheck)
{
    ResCache<Sample> cache;
    cache.add("x", SmartPtr<Sample>(), false);
    try {
        cache.unloadIfUnused("x");
        FAIL();
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ("Assertion failed : nRef >= 2", e.getMessage());
    }
    EXPECT_FALSE(cache.unloadIfUnused("absent"));
}

// Adding a second item under "x" replaces the entry, while the kept item stays referenced by the
// keep list, giving a count of 2. unloadUnused then drops the unkept replacement, and no name is
// left listed.
TEST(ResCacheTest, KeptItemOutlivesItsReplacement)
{
    ResCache<Sample> cache;
    SmartPtr<Sample> pKept = new TestSample();
    cache.add("x", pKept, true);
    cache.add("x", new TestSample(), false);
    EXPECT_EQ(2, pKept->getRefCount()); // ours and the keep list
    cache.unloadUnused();
    EXPECT_TRUE(cache.getNames().isEmpty());
}
