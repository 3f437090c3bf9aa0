// Loading pictures into surfaces from a folder and from a ".dat" archive:
// PNG and JPEG, the ".alpha" and ".colorkey" companions, palette pictures,
// damaged and oversized files; and dropping and reloading the pixels.
#include "PictureFiles.h"
#include "SDLImageEnv.h"

#include "orn2/CallTrace.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/sdl/image/DrvSurfaceData.h"
#include "tessel/sdl/image/Surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using Orn::SmartPtr;
using namespace PictureFiles;

namespace {

const std::vector<Color> s_aRgbaPixels = {
    Color(255, 0, 0, 255),
    Color(0, 255, 0, 128),
    Color(0, 0, 255, 0),
    Color(10, 20, 30, 40),
    Color(200, 100, 50, 255),
    Color(1, 2, 3, 4),
};

// Channels of a JPEG pixel come back within a few steps of what was written.
void expectNear(const Color& expected, const Color& actual, int nTolerance)
{
    EXPECT_NEAR(expected.r, actual.r, nTolerance);
    EXPECT_NEAR(expected.g, actual.g, nTolerance);
    EXPECT_NEAR(expected.b, actual.b, nTolerance);
    EXPECT_EQ(expected.a, actual.a);
}

} // namespace

// Each test runs with the files in a folder and again packed in an archive.
class SurfaceLoading : public ::testing::TestWithParam<bool> {
protected:
    void serve() { m_env.serve(GetParam()); }

    SDLImageEnv m_env;
};

INSTANTIATE_TEST_SUITE_P(FromFolderAndArchive, SurfaceLoading, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Archive" : "Folder"; });

TEST_P(SurfaceLoading, PngWithAlphaKeepsItsPixelsInTheAlphaFormat)
{
    m_env.write("title.png", pngOf(3, 2, s_aRgbaPixels, true));
    serve();
    SmartPtr<Surface> pSurface(new Surface("title", true, true));
    EXPECT_EQ(3, pSurface->getWidth());
    EXPECT_EQ(2, pSurface->getHeight());
    EXPECT_TRUE(pSurface->hasAlphaChannel());
    EXPECT_FALSE(pSurface->hasColorKey());
    EXPECT_FALSE(pSurface->isModified());
    EXPECT_EQ(32, pSurface->getFormat()->BitsPerPixel);
    EXPECT_EQ(0xFF000000u, pSurface->getFormat()->Amask);
    EXPECT_EQ(0x000000FFu, pSurface->getFormat()->Rmask);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s_aRgbaPixels[i], pSurface->getPixel(i % 3, i / 3)) << "pixel " << i;
}

TEST_P(SurfaceLoading, OpaqueJpegTakesItsGreyCompanionAsAlpha)
{
    // 16 x 16 in four flat quadrants, so the decoded colours are close to
    // what was written; the companion is a grey PNG (a palette surface once
    // decoded) with a different level per quadrant.
    std::vector<Color> colours, greys;
    const Color aQuadrant[4] = { Color(200, 40, 40, 255), Color(40, 200, 40, 255), Color(40, 40, 200, 255),
        Color(220, 220, 220, 255) };
    const int aLevel[4] = { 0, 64, 128, 255 };
    std::vector<std::uint8_t> greySamples;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int q = (y / 8) * 2 + x / 8;
            colours.push_back(aQuadrant[q]);
            greySamples.push_back(static_cast<std::uint8_t>(aLevel[q]));
        }
    }
    m_env.write("scene.jpg", jpegOf(16, 16, colours, 95));
    m_env.write("scene.alpha.png", png(16, 16, PngGrey, greySamples));
    serve();

    SmartPtr<Surface> pSurface(new Surface("scene", true, true));
    EXPECT_TRUE(pSurface->hasAlphaChannel());
    EXPECT_EQ(32, pSurface->getFormat()->BitsPerPixel);
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        Color expected = aQuadrant[q];
        expected.a = static_cast<std::uint8_t>(aLevel[q]);
        expectNear(expected, pSurface->getPixel((q % 2) * 8 + 3, (q / 2) * 8 + 4), 6);
    }
}

TEST_P(SurfaceLoading, CompanionIsAppliedWithoutTheDisplayFormatToo)
{
    // An RGB companion: its red becomes the alpha; the picture is converted
    // to the alpha format although the display format was not asked for.
    const std::vector<Color> picture(4, Color(10, 20, 30, 255));
    const std::vector<Color> alpha = { Color(0, 9, 9, 255), Color(50, 9, 9, 255), Color(100, 9, 9, 255),
        Color(250, 9, 9, 255) };
    m_env.write("pic.png", pngOf(2, 2, picture, false));
    m_env.write("pic.alpha.png", pngOf(2, 2, alpha, false));
    // A companion with an alpha channel gives its alpha instead.
    m_env.write("pic2.png", pngOf(2, 2, picture, false));
    const std::vector<Color> alpha2 = { Color(255, 0, 0, 7), Color(255, 0, 0, 77), Color(255, 0, 0, 177),
        Color(255, 0, 0, 255) };
    m_env.write("pic2.alpha.png", pngOf(2, 2, alpha2, true));
    serve();
    SmartPtr<Surface> pSurface(new Surface("pic", false, true));
    ASSERT_TRUE(pSurface->hasAlphaChannel());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Color(10, 20, 30, alpha[i].r), pSurface->getPixel(i % 2, i / 2)) << "pixel " << i;
    SmartPtr<Surface> pSurface2(new Surface("pic2", false, true));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(alpha2[i].a, pSurface2->getPixel(i % 2, i / 2).a) << "pixel " << i;
}

TEST_P(SurfaceLoading, CompanionIsLookedForOnlyWhenAskedAndNotForAlphaNames)
{
    const std::vector<Color> picture(4, Color(10, 20, 30, 255));
    m_env.write("pic.png", pngOf(2, 2, picture, false));
    m_env.write("pic.alpha.png", pngOf(2, 2, std::vector<Color>(4, Color(0, 0, 0, 255)), false));
    m_env.write("pic.alpha.alpha.png", std::string("not a picture"));
    serve();
    SmartPtr<Surface> pOpaque(new Surface("pic", true, false));
    EXPECT_FALSE(pOpaque->hasAlphaChannel());
    EXPECT_EQ(24, pOpaque->getFormat()->BitsPerPixel);
    // "pic.alpha" is itself a companion: its own companion is never read.
    SmartPtr<Surface> pCompanion(new Surface("pic.alpha", true, true));
    EXPECT_FALSE(pCompanion->hasAlphaChannel());
}

TEST_P(SurfaceLoading, CompanionOfAnotherSizeIsRefused)
{
    m_env.write("pic.png", pngOf(3, 2, std::vector<Color>(6, Color(1, 2, 3, 255)), false));
    m_env.write("pic.alpha.png", pngOf(2, 2, std::vector<Color>(4, Color(0, 0, 0, 255)), false));
    m_env.write("big.png", pngOf(1, 1, std::vector<Color>(1, Color(1, 2, 3, 255)), false));
    m_env.write("big.alpha.jpg", jpegOf(8, 8, std::vector<Color>(64, Color(9, 9, 9, 255)), 80));
    serve();
    const std::string sSmaller = failureOf([] { Surface("pic", true, true); });
    EXPECT_NE(std::string::npos, sSmaller.find("ResourceException: Surface::applyAlpha : alpha picture ")) << sSmaller;
    EXPECT_NE(std::string::npos, sSmaller.find("is 2 x 2 pixels, but pic is 3 x 2")) << sSmaller;
    const std::string sLarger = failureOf([] { Surface("big", true, true); });
    EXPECT_NE(std::string::npos, sLarger.find("is 8 x 8 pixels, but big is 1 x 1")) << sLarger;
}

TEST_P(SurfaceLoading, ColorKeyMarkerMakesTheBottomLeftPixelTheKey)
{
    std::vector<Color> pixels = gradientPixels(4, 3, false);
    pixels[2 * 4] = Color(255, 0, 255, 255);
    m_env.write("title.png", pngOf(4, 3, pixels, false));
    m_env.write("title.colorkey", "");
    serve();
    SmartPtr<Surface> pSurface(new Surface("title", true, true));
    EXPECT_TRUE(pSurface->hasColorKey());
    EXPECT_EQ(Color(255, 0, 255, 255), pSurface->getColorKey());
    // The key keeps the decoded format: no display-format conversion.
    EXPECT_FALSE(pSurface->hasAlphaChannel());
    EXPECT_EQ(24, pSurface->getFormat()->BitsPerPixel);
    EXPECT_NE(0u, pSurface->getSDLSurface()->flags & SDL_SRCCOLORKEY);
}

TEST_P(SurfaceLoading, ColorKeyMarkerNameDropsOnlyAPictureExtension)
{
    // Found as "a.jpeg" (asked for by full name), as a bare "b" and as
    // "cd.png": the markers are "a", "b" and "cd" + ".colorkey".
    const std::vector<Color> pixels = { Color(0, 0, 0, 255), Color(9, 9, 9, 255), Color(7, 7, 7, 255),
        Color(9, 9, 9, 255) };
    m_env.write("a.jpeg", jpegOf(2, 2, std::vector<Color>(4, Color(0, 0, 0, 255)), 90));
    m_env.write("a.colorkey", "");
    m_env.write("b", pngOf(2, 2, pixels, false));
    m_env.write("b.colorkey", "");
    m_env.write("cd.png", pngOf(2, 2, pixels, false));
    m_env.write("cd.colorkey", "");
    m_env.write("e", pngOf(2, 2, pixels, false));
    m_env.write(".colorkey", "");
    serve();
    EXPECT_TRUE(SmartPtr<Surface>(new Surface("a.jpeg", false, false))->hasColorKey());
    SmartPtr<Surface> pBare(new Surface("b", false, false));
    EXPECT_TRUE(pBare->hasColorKey());
    EXPECT_EQ(Color(7, 7, 7, 255), pBare->getColorKey());
    EXPECT_TRUE(SmartPtr<Surface>(new Surface("cd", false, false))->hasColorKey());
    // A one-letter bare name keeps its letter: "e.colorkey", which is absent.
    EXPECT_FALSE(SmartPtr<Surface>(new Surface("e", false, false))->hasColorKey());
}

TEST_P(SurfaceLoading, PalettePictureStaysAPaletteUntilDisplayFormat)
{
    const std::vector<Color> palette = { Color(255, 0, 0, 255), Color(0, 255, 0, 255), Color(0, 0, 255, 255) };
    m_env.write("pal.png", png(3, 1, PngPalette, { 2, 1, 0 }, palette));
    const std::vector<Color> keyed = { Color(255, 0, 0, 255), Color(0, 255, 0, 0) };
    m_env.write("keyed.png", png(2, 1, PngPalette, { 0, 1 }, keyed));
    serve();
    SmartPtr<Surface> pSurface(new Surface("pal", false, false));
    EXPECT_TRUE(pSurface->hasPalette());
    EXPECT_EQ(8, pSurface->getFormat()->BitsPerPixel);
    EXPECT_EQ(Color(0, 0, 255, 255), pSurface->getPixel(0, 0));
    EXPECT_EQ(Color(255, 0, 0, 255), pSurface->getPixel(2, 0));

    // What the video driver does with palette surfaces.
    pSurface->setFactor(2.0f);
    SmartPtr<Surface> pDisplay = pSurface->displayFormat();
    EXPECT_FALSE(pDisplay->hasPalette());
    EXPECT_EQ(24, pDisplay->getFormat()->BitsPerPixel);
    EXPECT_TRUE(pDisplay->isModified());
    EXPECT_EQ(2.0f, pDisplay->getFactor());
    EXPECT_EQ(Color(0, 0, 255, 255), pDisplay->getPixel(0, 0));
    EXPECT_EQ(Color(0, 255, 0, 255), pDisplay->getPixel(1, 0));

    // A palette with a transparent entry decodes colour-keyed; its display
    // copy is in the alpha format with the keyed pixels transparent.
    SmartPtr<Surface> pKeyed(new Surface("keyed", true, false));
    EXPECT_TRUE(pKeyed->hasColorKey());
    SmartPtr<Surface> pKeyedDisplay = pKeyed->displayFormat();
    EXPECT_TRUE(pKeyedDisplay->hasAlphaChannel());
    EXPECT_TRUE(pKeyedDisplay->hasColorKey());
    EXPECT_EQ(255, pKeyedDisplay->getPixel(0, 0).a);
    EXPECT_EQ(0, pKeyedDisplay->getPixel(1, 0).a);
}

TEST_P(SurfaceLoading, BrokenFilesFailWithTheirErrors)
{
    const std::string sPng = pngOf(4, 4, gradientPixels(4, 4, true), true);
    m_env.write("cut.png", sPng.substr(0, sPng.size() / 2));
    m_env.write("huge.png", pngHeader(100000, 100000, PngRgba) + pngChunk("IEND", ""));
    m_env.write("text.png", std::string("just some text, not a picture"));
    m_env.write("stub.png", sPng.substr(0, 20));
    // Cut inside an ancillary chunk: SDL_image would feed the decoder the
    // same bytes for ever.
    const std::string sLooping = pngHeader(4, 2, PngPalette) + pngChunk("PLTE", std::string(6, '\x10')) + be32(201)
        + "tRNS" + std::string(10, '\xff');
    m_env.write("looping.png", sLooping);
    serve();
    const struct {
        const char* pszName;
        const char* pszMessage;
    } cases[] = {
        { "cut", "ResourceException: Surface::loadFromResource : Can't load " },
        { "cut", "[PNG file cut short: a chunk or the IEND chunk is missing]" },
        { "looping", "[PNG file cut short: a chunk or the IEND chunk is missing]" },
        { "huge", "[PNG picture of 100000 x 100000 pixels; pictures have 1 to 8192 pixels a side]" },
        { "text", "[not a PNG, JPEG or TGA picture]" },
        { "stub", "[PNG header cut short or damaged]" },
        { "missing", "BadParmException: Surface::loadFromFiles : resource missing not found" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string sError = failureOf([&] { Surface(c.pszName, true, true); });
        EXPECT_NE(std::string::npos, sError.find(c.pszMessage)) << sError;
    }
    // The path names the file that failed.
    EXPECT_NE(std::string::npos, failureOf([] { Surface("cut", true, true); }).find("cut.png ["));
}

TEST_P(SurfaceLoading, ReleasedPixelsComeBackWithColorKeyAndAlpha)
{
    const std::vector<Color> pixels = gradientPixels(3, 3, false);
    m_env.write("pic.png", pngOf(3, 3, pixels, false));
    serve();
    SmartPtr<Surface> pSurface(new Surface("pic", true, true));
    pSurface->setColorKey(pixels[4]);
    pSurface->setAlpha(100);
    pSurface->releasePixels();
    EXPECT_FALSE(pSurface->hasPixels());
    // Format, key and alpha are answered without the pixels.
    EXPECT_EQ(24, pSurface->getFormat()->BitsPerPixel);
    EXPECT_TRUE(pSurface->hasColorKey());
    EXPECT_EQ(pixels[4], pSurface->getColorKey());
    EXPECT_EQ(100, pSurface->getAlpha());

    // A pixel read reloads them.
    EXPECT_EQ(pixels[7], pSurface->getPixel(1, 2));
    EXPECT_TRUE(pSurface->hasPixels());
    SDL_Surface* pSurf = pSurface->getSDLSurface();
    EXPECT_NE(0u, pSurf->flags & SDL_SRCCOLORKEY);
    EXPECT_NE(0u, pSurf->flags & SDL_SRCALPHA);
    EXPECT_EQ(100, pSurf->format->alpha);
    EXPECT_EQ(pixels[4], pSurface->getColorKey());
    EXPECT_FALSE(pSurface->isModified());

    // A key set while released holds for the reloaded pixels too.
    pSurface->releasePixels();
    pSurface->setColorKey(pixels[0]);
    EXPECT_EQ(pixels[0], pSurface->getColorKey());
    pSurf = pSurface->getSDLSurface();
    Uint8 r, g, b;
    SDL_GetRGB(pSurf->format->colorkey, pSurf->format, &r, &g, &b);
    EXPECT_EQ(pixels[0], Color(r, g, b, 255));
}

TEST_P(SurfaceLoading, CompanionAndMarkerAreReappliedOnReload)
{
    std::vector<Color> pixels = gradientPixels(2, 2, false);
    m_env.write("pic.png", pngOf(2, 2, pixels, false));
    m_env.write("pic.alpha.png",
        pngOf(2, 2, { Color(0, 0, 0, 255), Color(80, 0, 0, 255), Color(160, 0, 0, 255), Color(240, 0, 0, 255) },
            false));
    serve();
    SmartPtr<Surface> pSurface(new Surface("pic", true, true));
    pSurface->releasePixels();
    ASSERT_FALSE(pSurface->hasPixels());
    EXPECT_EQ(160, pSurface->getPixel(0, 1).a);
    EXPECT_TRUE(pSurface->hasAlphaChannel());
}

TEST_P(SurfaceLoading, ChangedOrBuiltSurfacesAreNeverReleased)
{
    m_env.write("pic.png", pngOf(2, 2, gradientPixels(2, 2, false), false));
    serve();
    SmartPtr<Surface> pSurface(new Surface("pic", true, true));
    DrvSurfaceData* pData = new DrvSurfaceData();
    pSurface->setDriverData(pData);
    m_env.nextFrame();
    m_env.nextFrame();
    pSurface->markChanged();
    EXPECT_EQ(2, pData->getChangedStamp());
    pSurface->releasePixels();
    EXPECT_TRUE(pSurface->hasPixels());

    SmartPtr<Surface> pBuilt(new Surface(SDL_CreateRGBSurface(0, 2, 2, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u)));
    EXPECT_TRUE(pBuilt->isModified());
    pBuilt->releasePixels();
    EXPECT_TRUE(pBuilt->hasPixels());
    // Nothing to reload a built surface from.
    pBuilt->freePixels();
    EXPECT_EQ("AssertFailException: Assertion failed : m_bOwnSurface && m_sResourcePrefix != \"\"",
        failureOf([&] { pBuilt->getSDLSurface(); }));
}

TEST_P(SurfaceLoading, FailingCompanionIsNamedInTheCallTraceNote)
{
    const std::string sCompanion = pngOf(2, 2, gradientPixels(2, 2, false), false);
    m_env.write("pic.png", pngOf(2, 2, gradientPixels(2, 2, false), false));
    m_env.write("pic.alpha.png", sCompanion.substr(0, sCompanion.size() - 20));
    serve();
    try {
        Surface("pic", true, true);
        FAIL() << "no exception";
    } catch (const Orn::Exception& e) {
        // The notes a crash report prints with the trace.
        std::string sNotes;
        for (int i = 0; i < e.getTrace().getCount(); ++i)
            sNotes += std::string(e.getTrace().getNote(i)) + "|";
        EXPECT_NE(std::string::npos, sNotes.find("; ")) << sNotes;
        EXPECT_NE(std::string::npos, sNotes.find("pic.alpha.png")) << sNotes;
        EXPECT_NE(std::string::npos, std::string(e.getMessage()).find("pic.alpha.png [")) << e.getMessage();
    }
}

// Not served through files: the resource arrives in memory.
TEST(SurfaceFromMemory, DecodesStraightFromAResource)
{
    SDLImageEnv env;
    Orn::MemoryResourceProvider* pMemory = new Orn::MemoryResourceProvider();
    env.m_app.addResourceProvider(pMemory, false);
    const std::string sPng = pngOf(2, 1, { Color(1, 2, 3, 4), Color(5, 6, 7, 8) }, true);
    addText(pMemory, "mem.png", sPng);
    SmartPtr<Surface> pSurface(new Surface("mem", false, false));
    EXPECT_EQ(Color(5, 6, 7, 8), pSurface->getPixel(1, 0));
    EXPECT_EQ(Orn::String("mem"), pSurface->getResourcePrefix());
}

// A picture file replaced while its pixels were released, by one of another
// size or format, is not read by the old geometry: the reload is refused
// with the file's name, and the surface stays released until the file is
// as it was.
TEST(SurfaceReload, FileOfAnotherSizeOrFormatIsRefused)
{
    SDLImageEnv env;
    const std::string sOriginal = pngOf(4, 4, gradientPixels(4, 4, false), false);
    env.write("pic.png", sOriginal);
    env.serve(false);
    SmartPtr<Image> pImage(env.m_factory.load("pic"));
    SmartPtr<Surface> pSurface = dynamic_cast<SDLImage*>(pImage.get())->getSurface();
    const struct {
        const char* pszChange;
        std::string sFile;
    } cases[] = {
        { "smaller", pngOf(2, 2, gradientPixels(2, 2, false), false) },
        { "wider", pngOf(8, 4, gradientPixels(8, 4, false), false) },
        { "with alpha", pngOf(4, 4, gradientPixels(4, 4, true), true) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszChange);
        pSurface->releasePixels();
        ASSERT_FALSE(pSurface->hasPixels());
        writeFile(env.m_folder.file("pic.png"), c.sFile);
        const std::string sError = failureOf([&] { storedPixel(pImage.get(), 3, 3); });
        EXPECT_EQ(0u,
            sError.find("ResourceException: Surface::getSDLSurface : picture pic changed since it was loaded"))
            << sError;
        EXPECT_FALSE(pSurface->hasPixels());
        EXPECT_EQ(4, pSurface->getWidth());
        EXPECT_EQ(24, pSurface->getFormat()->BitsPerPixel);

        writeFile(env.m_folder.file("pic.png"), sOriginal);
        EXPECT_EQ(gradientPixels(4, 4, false)[15], storedPixel(pImage.get(), 3, 3));
    }
}
