// TrueType fonts through SDL_ttf with DejaVu Sans (fonts-dejavu-core): the
// factory's prototype cache (hits, misses, least-recently-used eviction),
// styles and size parameters, load failures, measuring, drawing with a
// shadow, UTF-8 wrapping, and SDL_ttf running only while faces exist.
#include "SDLImageEnv.h"
#include "SystemFonts.h"
#include "ThrownMessage.h"
#include "ToVector.h"

#include "orn2/TextUtils.h"
#include "tessel/sdl/text/SDLTTFData.h"
#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/sdl/text/SDLTrueTypeFont.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// Font file name that every test passes as the first argument. It resolves because the fixture
// adds kFontFolder as a resource folder.
const char* const kFont = "DejaVuSans.ttf";

// Builds the argument list that the factory's create and getCacheKey take, keeping the words in
// the given order.
List<String> args(std::initializer_list<const char*> words)
{
    List<String> l;
    for (const char* psz : words)
        l.append(psz);
    return l;
}

} // namespace

// Each test gets a fresh SDLImageEnv and its own factory. The factory's hit and miss counters and
// SDLTTFData's use count are static, so tests compare against values they read first or expect
// zero only once every face is gone.
class TrueTypeFontTest : public ::testing::Test {
protected:
    TrueTypeFontTest()
    {
        // The font folder must be registered before the first create; otherwise kFont would not
        // resolve to a resource path.
        m_env.m_app.addResourceFolder(kFontFolder, false);
        m_pFactory = new SDLTTFFactory();
    }
    // Drops the fixture's reference in the destructor body, before either member is destroyed.
    // Fonts a test still holds keep the factory alive through their origin.
    ~TrueTypeFontTest() override { m_pFactory = nullptr; }

    // Goes through the generic Font factory interface and downcasts, so tests can reach
    // getFaceData and the other SDL_ttf-specific members.
    SmartPtr<SDLTrueTypeFont> create(std::initializer_list<const char*> words)
    {
        return m_pFactory->create(args(words)).dynamicCast<SDLTrueTypeFont>();
    }
    // Returns the cache key as a std::string so it compares directly with entries of getUseOrder.
    std::string key(std::initializer_list<const char*> words)
    {
        return SDLTTFFactory::getCacheKey(args(words)).getBuffer();
    }

    SDLImageEnv m_env;
    SmartPtr<SDLTTFFactory> m_pFactory;
};

TEST_F(TrueTypeFontTest, SameArgumentsHitTheCacheAndGiveClonesOfOneFace)
{
    // The counters are static and accumulate across tests, so only differences from these values
    // are checked.
    const int nHits = SDLTTFFactory::getCacheHits();
    const int nMisses = SDLTTFFactory::getCacheMisses();
    SmartPtr<SDLTrueTypeFont> pFirst = create({ kFont, "14", "Bold" });
    // "bold" versus "Bold" still hits, because the key lower-cases every argument after the path.
    SmartPtr<SDLTrueTypeFont> pSecond = create({ kFont, "14", "bold" });
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(nMisses + 1, SDLTTFFactory::getCacheMisses());
    EXPECT_EQ(nHits + 1, SDLTTFFactory::getCacheHits());
    // Every create hands out its own clone of the cached prototype, while the SDL_ttf face
    // underneath is shared (next line).
    EXPECT_NE(pFirst.get(), pSecond.get());
    EXPECT_EQ(pFirst->getFaceData().get(), pSecond->getFaceData().get());
    pSecond->setColor(Color(255, 0, 0, 255));
    // Colour is per clone: setting red on the second leaves the first at its default white.
    EXPECT_EQ(Color(255, 255, 255, 255), pFirst->getColor());

    // The key: the resource path, then the other arguments, lower-cased.
    EXPECT_EQ(std::string(kFontFolder) + "/dejavusans.ttf::14::bold", key({ kFont, "14", "Bold" }));
    // A word that is no style still tells fonts apart.
    create({ kFont, "14", "bold", "shiny" });
    // The extra word makes a new key, so a new face is opened and counted as a miss.
    EXPECT_EQ(nMisses + 2, SDLTTFFactory::getCacheMisses());
    EXPECT_EQ(TTF_STYLE_BOLD, TTF_GetFontStyle(pFirst->getFaceData()->m_pFace));
    EXPECT_EQ(14, pFirst->getSize());
    EXPECT_STREQ(kFont, pFirst->getName().getBuffer());
}

TEST_F(TrueTypeFontTest, CacheEvictsTheLeastRecentlyUsedPrototype)
{
    std::vector<std::string> sizes;
    // Fifteen sizes, 8 to 22, exactly fill the cache, which holds fifteen prototypes (checked
    // below).
    for (int i = 0; i < 15; ++i)
        sizes.push_back(std::to_string(8 + i));
    SmartPtr<SDLTrueTypeFont> pKept = create({ kFont, sizes[0].c_str() });
    for (int i = 1; i < 15; ++i)
        create({ kFont, sizes[i].c_str() });
    // Using the first again makes the second the oldest.
    create({ kFont, sizes[0].c_str() });
    const int nMisses = SDLTTFFactory::getCacheMisses();
    // The cache is full and its order is 9, 10, …, 22, 8, so size 30 evicts size 9 (sizes[1]).
    create({ kFont, "30" });
    List<String> lOrder = m_pFactory->getUseOrder();
    ASSERT_EQ(15, lOrder.size());
    // After the eviction the oldest is size 10 (sizes[2]), size 8 sits second to last at index 13,
    // and 30 is newest.
    EXPECT_EQ(key({ kFont, sizes[2].c_str() }), lOrder.getFirst().getBuffer());
    EXPECT_EQ(key({ kFont, sizes[0].c_str() }), lOrder[13].getBuffer());
    EXPECT_EQ(key({ kFont, "30" }), lOrder.getLast().getBuffer());
    // The evicted one opens its face again; the other is still cached.
    create({ kFont, sizes[1].c_str() });
    // Two misses since the baseline: size 30, then size 9 again, whose re-entry evicts size 10.
    EXPECT_EQ(nMisses + 2, SDLTTFFactory::getCacheMisses());
    create({ kFont, sizes[0].c_str() });
    EXPECT_EQ(nMisses + 2, SDLTTFFactory::getCacheMisses());
    // Fonts handed out keep their face after eviction.
    for (int i = 0; i < 20; ++i)
        create({ kFont, std::to_string(40 + i).c_str() });
    EXPECT_GT(pKept->getTextWidth("still here"), 0);
}

// A theme opens many sizes of few fonts: each file is read once while a
// face of it lives, and let go with the last one.
TEST_F(TrueTypeFontTest, SizesOfOneFontShareTheFilesBytes)
{
    SmartPtr<SDLTrueTypeFont> pSmall = create({ kFont, "10" });
    SmartPtr<SDLTrueTypeFont> pLarge = create({ kFont, "24", "bold" });
    SmartPtr<SDLTrueTypeFont> pOther = create({ "DejaVuSans-Bold.ttf", "10" });
    ASSERT_TRUE(pSmall && pLarge && pOther);
    // Each size opens its own face, but both faces point at one resource holding the file's bytes.
    EXPECT_NE(pSmall->getFaceData().get(), pLarge->getFaceData().get());
    EXPECT_EQ(pSmall->getFaceData()->m_pResource.get(), pLarge->getFaceData()->m_pResource.get());
    EXPECT_NE(pSmall->getFaceData()->m_pResource.get(), pOther->getFaceData()->m_pResource.get());
    // Two distinct files are open: the regular one, shared by the 10 and 24 bold faces, and the
    // bold file.
    EXPECT_EQ(2, m_pFactory->getFileCount());
    EXPECT_GT(pLarge->getTextWidth("Wide"), pSmall->getTextWidth("Wide"));

    // Every face of the first file gone (handed out and cached): its bytes
    // go with the next font made.
    pSmall = nullptr;
    pLarge = nullptr;
    // Fifteen new keys (sizes 11 to 25 of the bold file) fill the fifteen-slot cache and evict all
    // three older prototypes. The regular file's last face goes and its bytes are released; the
    // bold file stays in use.
    for (int i = 0; i < 15; ++i)
        create({ "DejaVuSans-Bold.ttf", std::to_string(11 + i).c_str() });
    EXPECT_EQ(1, m_pFactory->getFileCount());
}

TEST_F(TrueTypeFontTest, FontsCarryTheirOriginAndTheSizeIsParameterZero)
{
    SmartPtr<SDLTrueTypeFont> pFont = create({ kFont, "12", "italic" });
    EXPECT_EQ(m_pFactory.get(), pFont->getOriginFactory().get());
    EXPECT_EQ((std::vector<std::string> { kFont, "12", "italic" }), toVector(pFont->getOriginArgs()));
    pFont->setExtraAttribute(7);
    SmartPtr<SDLTrueTypeFont> pClone = pFont->clone().dynamicCast<SDLTrueTypeFont>();
    EXPECT_EQ(7, pClone->getExtraAttribute());
    EXPECT_EQ(m_pFactory.get(), pClone->getOriginFactory().get());

    List<String> lArgs = pFont->getOriginArgs();
    // Parameter 0 is the size argument. Index 1 holds "italic", which is not an integer, so -1
    // comes back.
    EXPECT_EQ(12, m_pFactory->getIntParam(lArgs, 0));
    EXPECT_EQ(-1, m_pFactory->getIntParam(lArgs, 1));
    // setIntParam rewrites the list in place and returns true. For the non-integer index 1 it
    // returns false and leaves the list unchanged, as the next check shows.
    EXPECT_TRUE(m_pFactory->setIntParam(lArgs, 0, 9));
    EXPECT_FALSE(m_pFactory->setIntParam(lArgs, 1, 9));
    EXPECT_EQ((std::vector<std::string> { kFont, "9", "italic" }), toVector(lArgs));
    SmartPtr<Font> pSmaller = m_pFactory->create(lArgs);
    EXPECT_EQ(9, pSmaller->getSize());
    EXPECT_LT(pSmaller->getHeight(), pFont->getHeight());
    EXPECT_EQ(TTF_STYLE_ITALIC, TTF_GetFontStyle(pFont->getFaceData()->m_pFace));
    EXPECT_EQ(TTF_STYLE_NORMAL, TTF_GetFontStyle(create({ kFont, "12" })->getFaceData()->m_pFace));
}

TEST_F(TrueTypeFontTest, BadArgumentsAndFilesFailClearly)
{
    TempFolder folder;
    writeFile(folder.file("notes.ttf"), "these are notes, not a font\n");
    m_env.m_app.addResourceFolder(folder.path().c_str(), false);
    const int nMisses = SDLTTFFactory::getCacheMisses();
    // The size is read as the second argument, so a lone name fails with the list's range error
    // before any file is opened.
    EXPECT_EQ("List index out of range : 1 (have 1)", thrownMessage([&] { create({ kFont }); }));
    // find returning 0 means the message starts with this prefix; SDL_ttf's own reason follows the
    // colon.
    EXPECT_EQ(0u, thrownMessage<Orn::FatalErrorException>([&] {
        create({ "notes.ttf", "12" });
    }).find("Can't open TrueType font 'notes.ttf' at size 12 : "));
    EXPECT_NE("", thrownMessage<Orn::ResourceException>([&] { create({ "missing.ttf", "12" }); }));
    // Failed loads leave no entry in the cache order.
    EXPECT_TRUE(m_pFactory->getUseOrder().isEmpty());
    // Each counted a miss; none left a face open.
    EXPECT_EQ(nMisses + 3, SDLTTFFactory::getCacheMisses());
    EXPECT_EQ(0, SDLTTFData::getUseCount());
}

TEST_F(TrueTypeFontTest, SdlTtfRunsWhileAnyFaceExists)
{
    EXPECT_EQ(0, SDLTTFData::getUseCount());
    SmartPtr<SDLTrueTypeFont> pFont = create({ kFont, "10" });
    SmartPtr<SDLTrueTypeFont> pOther = create({ kFont, "11" });
    // One face per distinct key: each prototype and its clones share it.
    EXPECT_EQ(2, SDLTTFData::getUseCount());
    EXPECT_TRUE(TTF_WasInit());
    // The cached prototype keeps its face; the fonts keep their factory.
    pOther = nullptr;
    m_pFactory = nullptr;
    // Both faces survive: pFont keeps the factory, whose cache still holds both prototypes,
    // including the one pOther was cloned from.
    EXPECT_EQ(2, SDLTTFData::getUseCount());
    EXPECT_TRUE(TTF_WasInit());
    pFont = nullptr;
    // Dropping the last font releases the factory and its cache. The last face closing shuts
    // SDL_ttf down.
    EXPECT_EQ(0, SDLTTFData::getUseCount());
    EXPECT_FALSE(TTF_WasInit());
}

TEST_F(TrueTypeFontTest, MeasuringTakesTheWidestLine)
{
    SmartPtr<SDLTrueTypeFont> pFont = create({ kFont, "16" });
    const int nShort = pFont->getTextWidth("ab");
    const int nLong = pFont->getTextWidth("abcdef");
    EXPECT_GT(nLong, nShort);
    EXPECT_GT(nShort, 0);
    // A multi-line text is as wide as its widest line, in either order. A trailing newline adds an
    // empty line of width zero.
    EXPECT_EQ(nLong, pFont->getTextWidth("ab\nabcdef"));
    EXPECT_EQ(nLong, pFont->getTextWidth("abcdef\nab"));
    EXPECT_EQ(nLong, pFont->getTextWidth("abcdef\n"));
    EXPECT_EQ(0, pFont->getTextWidth(""));
    EXPECT_GT(pFont->getTextWidth("\xC3\xA9t\xC3\xA9"), pFont->getTextWidth("t"));
    EXPECT_TRUE(pFont->hasGlyph('\x80'));
    // Line height comes straight from SDL_ttf's height for the face.
    EXPECT_EQ(TTF_FontHeight(pFont->getFaceData()->m_pFace), pFont->getHeight());
}

TEST_F(TrueTypeFontTest, RenderDrawsTheShadowThenTheText)
{
    SmartPtr<SDLTrueTypeFont> pFont = create({ kFont, "20" });
    pFont->setColor(Color(255, 0, 0, 255));
    pFont->setShadowColor(Color(0, 0, 255, 10));
    pFont->setShadowOffset(3);
    SmartPtr<SDLImage> pTarget(new SDLImage(80, 40, true, true));
    pFont->renderText(pTarget, 2, 2, "Il");
    int nRed = 0, nBlue = 0;
    // Opaque, strongly red pixels are the text and opaque, strongly blue ones the shadow. The
    // shadow colour has alpha 10, so opaque blue only appears if that alpha is not applied.
    for (const Color& c : storedPixels(pTarget.get())) {
        if (c.a > 200 && c.r > 200 && c.b < 50)
            ++nRed;
        if (c.a > 200 && c.b > 200 && c.r < 50)
            ++nBlue;
    }
    EXPECT_GT(nRed, 20);
    EXPECT_GT(nBlue, 5) << "the shadow shows beside the text, its colour's alpha dropped";

    SmartPtr<SDLImage> pPlain(new SDLImage(80, 40, true, true));
    pFont->setShadow(false);
    pFont->renderText(pPlain, 2, 2, "Il");
    for (const Color& c : storedPixels(pPlain.get()))
        ASSERT_FALSE(c.a > 0 && c.b > c.r) << "no shadow";
    // An empty string must not throw; nothing is checked on the target.
    pFont->renderText(pPlain, 2, 2, "");
}

TEST_F(TrueTypeFontTest, AccentedTextWrapsIntoTheBox)
{
    SmartPtr<SDLTrueTypeFont> pFont = create({ kFont, "14" });
    const char* pszText = "\xC3\x87"
                          "a a \xC3\xA9t\xC3\xA9 d\xC3\xA9j\xC3\xA0 tr\xC3\xA8s \xC3\xA9l\xC3\xA9gant, "
                          "na\xC3\xAFve \xC3\xBC"
                          "berlanger-Wortschatz";
    // The box is as wide as a two-word phrase, so the text needs several lines.
    const int nWidth = pFont->getTextWidth("d\xC3\xA9j\xC3\xA0 tr\xC3\xA8s");
    List<String> lLines = pFont->wrapLines(pszText, nWidth);
    EXPECT_GE(lLines.size(), 4);
    String sJoined;
    for (const String& sLine : lLines) {
        sJoined += sLine;
        // Only a word longer than the box may overflow it.
        if (sLine.trim().split(" ").size() > 1) {
            EXPECT_LE(pFont->getTextWidth(sLine.getBuffer()), nWidth) << sLine.getBuffer();
        }
    }
    // Wrapping only splits the text: the lines joined again give back every byte, spaces included.
    EXPECT_STREQ(pszText, sJoined.getBuffer());
    EXPECT_STREQ("\xC3\xBC"
                 "berlanger-Wortschatz",
        lLines.getLast().trim().getBuffer());

    // The same lines as measuring every longer text in turn would give.
    for (int nBox = 40; nBox < 400; nBox += 23) {
        List<String> lFound = pFont->wrapLines(pszText, nBox);
        String sCur;
        std::vector<std::string> greedy;
        // Space-separated runs, with a newline as a separator too. The greedy fill appends runs
        // while the measured line fits, and otherwise starts a new line with the run that
        // overflowed.
        List<String> lTokens = String(pszText).splitRuns(List<String>(String(" ")), "\n");
        for (auto* pNode = lTokens.getHead(); pNode; pNode = pNode->m_pNext) {
            String sCandidate = sCur + pNode->m_value;
            if (pFont->getTextWidth(sCandidate.getBuffer()) > nBox) {
                if (!sCur.isEmpty())
                    greedy.push_back(sCur.getBuffer());
                sCur = pNode->m_value;
            } else {
                sCur = sCandidate;
            }
            // The last run flushes whatever line is being built.
            if (!pNode->m_pNext) {
                greedy.push_back(sCur.getBuffer());
            }
        }
        EXPECT_EQ(greedy, toVector(lFound)) << "box " << nBox;
    }

    SmartPtr<SDLImage> pTarget(new SDLImage(nWidth + 40, 200, true, true));
    Rect box(0, 0, nWidth, 200);
    pFont->drawText(pTarget, box, pszText);
    // drawText writes back into box: from top 0 its bottom lands at the number of lines times the
    // line height.
    EXPECT_EQ(lLines.size() * pFont->getHeight(), box.getBottom());
}

// Texts SDL_ttf gives no picture for: those of no width draw nothing, and a
// line wider than one picture can be is drawn cut to the widest part that
// fits, with a log line; neither ends the program.
TEST_F(TrueTypeFontTest, TextOfNoWidthDrawsNothingAndAnOverlongLineIsCut)
{
    SmartPtr<SDLTrueTypeFont> pFont = create({ kFont, "14" });
    // A lone zero-width space, a lone byte-order mark, bytes past U+10FFFF.
    for (const char* pszText : { "\xE2\x80\x8B", "\xEF\xBB\xBF", "\xF4\x90\x80\x80" }) {
        for (bool bAlpha : { true, false }) {
            SmartPtr<SDLImage> pTarget(new SDLImage(40, 30, bAlpha, true));
            // Pixels are captured first, so "draws nothing" means the target is left byte for byte
            // the same.
            const std::vector<Color> before = storedPixels(pTarget.get());
            // failureOf returns "<no exception>" when the call throws nothing.
            EXPECT_EQ("<no exception>", failureOf([&] { pFont->renderText(pTarget, 2, 2, pszText); })) << pszText;
            EXPECT_EQ(before, storedPixels(pTarget.get())) << pszText;
        }
    }

    // 1500 capital W at 14 points: a line far wider than 16383 pixels.
    const std::string sLong(1500, 'W');
    // Guards the premise: if this font drew W narrower, the line would not be overlong and the cut
    // would go untested.
    ASSERT_GT(pFont->getTextWidth(sLong.c_str()), 16383);
    SmartPtr<SDLImage> pTarget(new SDLImage(200, 30, false, true));
    pFont->setColor(Color(255, 255, 255, 255));
    EXPECT_EQ("<no exception>", failureOf([&] { pFont->renderText(pTarget, 0, 0, sLong.c_str()); }));
    int nLit = 0;
    for (const Color& c : storedPixels(pTarget.get()))
        nLit += c.r > 128;
    EXPECT_GT(nLit, 100) << "the line's start is drawn";
    // The cut is reported through the application log, which the environment captures.
    EXPECT_NE(std::string::npos, m_env.m_log.text().find("S: Text line of ")) << m_env.m_log.text();
}
