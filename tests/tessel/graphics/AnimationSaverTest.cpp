// The animation script writer: the text it writes, its steps, the PNG bytes
// of frame images, and the round trip: loaded script -> saved script and
// images -> the same animation.
#include "TempFolder.h"
#include "fakes/FakeImageEnv.h"
#include "fakes/PngTestDecoder.h"
#include "fakes/ScriptedAnimationLoader.h"
#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/ResourceFileCompiler.h"
#include "tessel/graphics/animation/AnimationSaver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// Keeps the script and the images instead of adding archive entries.
class RecordingSaver : public AnimationSaver {
public:
    // Each entry maps a blob name handed to storeImage to the bytes writeImage made for it. A
    // second store under the same name replaces the first. Tests count the entries and feed them
    // back to a loader.
    std::map<std::string, std::string> m_images;
    std::string m_sScript;
    std::string m_sScriptName;
    // This counts storeScript calls. The fixture expects exactly one per save, which proves the
    // script is written once, after every image.
    int m_nScriptsStored = 0;

protected:
    // The image is encoded into memory with the same static writeImage that encode uses, so the
    // kept bytes match what a test can decode with decodeTestPng.
    void storeImage(Image* pImage, const char* pszBlobName) override
    {
        Orn::SmartPtr<Orn::MemStream> pBytes = new Orn::MemStream();
        writeImage(pImage, pBytes.get());
        m_images[pszBlobName] = std::string(reinterpret_cast<const char*>(pBytes->getData()), pBytes->getSize());
    }
    // The name and the whole stream buffer are copied, so the text stays readable after the saver
    // lets go of the stream.
    void storeScript(Orn::MemStream* pText, const char* pszName) override
    {
        ++m_nScriptsStored;
        m_sScriptName = pszName;
        m_sScript = std::string(reinterpret_cast<const char*>(pText->getData()), pText->getSize());
    }
};

// This returns exactly the bytes writeImage puts into a fresh memory stream. The tests decode them
// to check the PNG header flags and pixels without any archive.
std::string encode(Image* pImage)
{
    Orn::SmartPtr<Orn::MemStream> pOut = new Orn::MemStream();
    AnimationSaver::writeImage(pImage, pOut.get());
    return std::string(reinterpret_cast<const char*>(pOut->getData()), pOut->getSize());
}

// Width and height are checked with ASSERT first, so the pixel loop never reads past the decoded
// buffer. The pixel at (x, y) starts at byte 4 * (y * width + x), in RGBA order. For example, in a
// 3-wide image the pixel (1, 1) starts at byte 16.
void expectSameCanvas(Image* pImage, const DecodedPng& png)
{
    ASSERT_EQ(pImage->getWidth(), png.m_nWidth);
    ASSERT_EQ(pImage->getHeight(), png.m_nHeight);
    for (int y = 0; y < png.m_nHeight; ++y) {
        for (int x = 0; x < png.m_nWidth; ++x) {
            const std::uint8_t* px = &png.m_rgba[4 * (y * png.m_nWidth + x)];
            EXPECT_EQ(pImage->getColorAt(x, y), Color(px[0], px[1], px[2], px[3])) << x << "," << y;
        }
    }
}

// An image built with alpha must come out as a PNG with an alpha channel. One built with the false
// flag must come out without one. Either way every pixel must match getColorAt.
TEST(AnimSaverImages, AlphaAndOpaqueImagesDecodeToTheirPixels)
{
    FakeImageEnv env;
    Orn::SmartPtr<Image> pAlpha = FakeImageEnv::pixels(3, 2,
        { Color(1, 2, 3, 4), Color(250, 0, 7, 255), Color(0, 0, 0, 0), Color(9, 8, 7, 128), Color(255, 255, 255, 255),
            Color(40, 50, 60, 70) });
    DecodedPng png = decodeTestPng(encode(pAlpha.get()));
    EXPECT_TRUE(png.m_bAlpha);
    expectSameCanvas(pAlpha.get(), png);

    Orn::SmartPtr<Image> pOpaque =
        FakeImageEnv::pixels(2, 1, { Color(10, 20, 30, 255), Color(200, 100, 0, 255) }, false);
    png = decodeTestPng(encode(pOpaque.get()));
    EXPECT_FALSE(png.m_bAlpha);
    expectSameCanvas(pOpaque.get(), png);

    // Pending mirroring is part of what the image shows.
    pAlpha->hflip();
    // The expected colours come from getColorAt on the flipped image, so the encoder must write
    // the mirrored pixels and not the stored order.
    expectSameCanvas(pAlpha.get(), decodeTestPng(encode(pAlpha.get())));
}

// The 2x2 pixels sit inside a 4x5 canvas. The asserts show they cover x 1..2 and y 2..3, so (1,2)
// and (2,3) are coloured while the corners (0,0) and (3,4) stay fully transparent.
TEST(AnimSaverImages, CanvasOutsideTheStoredPixelsIsTransparent)
{
    FakeImageEnv env;
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(2, 2, Color(5, 6, 7, 255));
    pImage->setVirtualRect(1, 2, 4, 5);
    DecodedPng png = decodeTestPng(encode(pImage.get()));
    ASSERT_EQ(4, png.m_nWidth);
    ASSERT_EQ(5, png.m_nHeight);
    // The canvas is 4 wide, so the index is 4 * (y * 4 + x). For example, (2,3) starts at byte 56.
    auto at = [&](int x, int y) {
        return Color(png.m_rgba[4 * (y * 4 + x)], png.m_rgba[4 * (y * 4 + x) + 1], png.m_rgba[4 * (y * 4 + x) + 2],
            png.m_rgba[4 * (y * 4 + x) + 3]);
    };
    EXPECT_EQ(Color(0, 0, 0, 0), at(0, 0));
    EXPECT_EQ(Color(5, 6, 7, 255), at(1, 2));
    EXPECT_EQ(Color(5, 6, 7, 255), at(2, 3));
    EXPECT_EQ(Color(0, 0, 0, 0), at(3, 4));
}

// A frame without an alpha channel shows its trimmed margins and its
// colour-keyed pixels as transparent; saved as RGB they came back black or in
// the key colour.
TEST(AnimSaverImages, ImagesWithoutAlphaKeepTheirTransparency)
{
    FakeImageEnv env;
    auto rgba = [](const DecodedPng& png, int x, int y) {
        const std::uint8_t* px = &png.m_rgba[4 * (y * png.m_nWidth + x)];
        return Color(px[0], px[1], px[2], px[3]);
    };
    // This opaque 2x1 image gets the 4x3 canvas with its pixels at (1,1) and (2,1). The margin
    // must come out with alpha 0, which forces an alpha channel into the PNG.
    Orn::SmartPtr<Image> pTrimmed = FakeImageEnv::solid(2, 1, Color(5, 6, 7, 255), false);
    pTrimmed->setVirtualRect(1, 1, 4, 3);
    DecodedPng png = decodeTestPng(encode(pTrimmed.get()));
    EXPECT_TRUE(png.m_bAlpha);
    ASSERT_EQ(4, png.m_nWidth);
    EXPECT_EQ(0, rgba(png, 0, 0).a);
    EXPECT_EQ(Color(5, 6, 7, 255), rgba(png, 1, 1));
    EXPECT_EQ(Color(5, 6, 7, 255), rgba(png, 2, 1));
    EXPECT_EQ(0, rgba(png, 3, 2).a);

    // The first pixel equals the key set below. It must be written with alpha 0 while the other
    // pixel keeps its colour.
    Orn::SmartPtr<Image> pKeyed =
        FakeImageEnv::pixels(2, 1, { Color(255, 0, 255, 255), Color(10, 20, 30, 255) }, false);
    pKeyed->setColorKey(Color(255, 0, 255, 255));
    png = decodeTestPng(encode(pKeyed.get()));
    EXPECT_TRUE(png.m_bAlpha);
    EXPECT_EQ(0, rgba(png, 0, 0).a);
    EXPECT_EQ(Color(10, 20, 30, 255), rgba(png, 1, 0));

    // A key no pixel has leaves an opaque image opaque.
    pKeyed->setColorKey(Color(1, 1, 1, 255));
    // Pixel 0 is also changed away from magenta, so no pixel matches either key and no alpha
    // channel is needed.
    pKeyed->setColorAt(0, 0, Color(2, 2, 2, 255));
    EXPECT_FALSE(decodeTestPng(encode(pKeyed.get())).m_bAlpha);
}

// The fixture fixes the application frame rate at 60, so default fps values are known.
class AnimSaver : public ::testing::Test {
protected:
    AnimSaver() { m_env.m_pApp->setFrameRate(60); }

    // Each call makes a fresh RecordingSaver. After a second save, m_pSaver only holds that second
    // save's output, so callers must copy anything they need first. The call also checks that one
    // script was stored under the requested name.
    std::string save(const Orn::SmartPtr<Animation>& pAnim, const char* pszName = "walk.anim")
    {
        m_pSaver = new RecordingSaver();
        // No archive is passed; the RecordingSaver overrides keep the script and images in memory
        // instead.
        m_pSaver->save(pAnim, nullptr, pszName);
        EXPECT_EQ(1, m_pSaver->m_nScriptsStored);
        EXPECT_EQ(pszName, m_pSaver->m_sScriptName);
        return m_pSaver->m_sScript;
    }

    FakeImageEnv m_env;
    Orn::SmartPtr<RecordingSaver> m_pSaver;
};

// The expected text shows how the saver lays out its output. Rates are printed with two decimals,
// and each distinct image gets a load line at its first use, named after the script. The hotspot
// (3,-2) comes as an inspos line before that frame's add. The repeat clause appears only for a
// count other than 1, and a frame property follows its add line. The third frame reuses pA, so it
// writes only an add line and two images are stored.
TEST_F(AnimSaver, WritesHeadSequencesFramesAndProperties)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(60.0f);
    pAnim->setDefaultSequence("walk");
    pAnim->setProp("speed", "3");
    pAnim->addSequence("walk", true, 12.0f);
    Orn::SmartPtr<Image> pA = FakeImageEnv::solid(2, 2, Color());
    Orn::SmartPtr<Image> pB = FakeImageEnv::solid(2, 2, Color());
    pB->setHotSpot(3, -2);
    pAnim->addFrame("walk", pA, 1);
    pAnim->addFrame("walk", pB, 2);
    pAnim->addFrame("walk", pA, 1);
    pAnim->setFrameProp("walk", 2, "step", "left");
    EXPECT_EQ("fps 60.00\n"
              "default walk\n"
              "prop speed 3\n"
              "seq walk loop fps 12.00\n"
              "load walk.anim_0_0.bbb\n"
              "add walk.anim_0_0.bbb\n"
              "load walk.anim_0_1.bbb\n"
              "inspos 3 -2 walk.anim_0_1.bbb\n"
              "add walk.anim_0_1.bbb repeat 2\n"
              "add walk.anim_0_0.bbb\n"
              "prop step left\n",
        save(pAnim));
    EXPECT_EQ(2u, m_pSaver->m_images.size());
}

// Two sequences are driven one step at a time. The loop checks before every step that no script
// has been stored yet, so the script arrives only with the final step.
TEST_F(AnimSaver, StepsWriteOneFrameEachAndTheEntryComesWithTheLastStep)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(8.0f);
    pAnim->addSequence("idle", false, 8.0f);
    pAnim->setFrameProp("idle", -1, "kind", "rest");
    pAnim->addFrame("idle", FakeImageEnv::solid(1, 1, Color()), 1);
    pAnim->addSequence("empty", false, 2.5f);
    Orn::SmartPtr<RecordingSaver> pSaver = new RecordingSaver();
    pSaver->begin(pAnim, nullptr, "x");
    std::vector<int> lines;
    while (!pSaver->isFinished()) {
        EXPECT_EQ(0, pSaver->m_nScriptsStored);
        lines.push_back(pSaver->step());
    }
    EXPECT_EQ(1, pSaver->m_nScriptsStored);
    std::string sText = pSaver->m_sScript;
    // Finding the text at position 0 means the script starts with it. Here fps is padded to width
    // 5 (" 8.00").
    EXPECT_EQ(0u, sText.find("fps  8.00\ndefault "));
    // The idle sequence runs at the animation's own 8 fps and does not loop, so its header line
    // has no clause. The empty sequence's 2.50 differs, so its fps is written.
    EXPECT_NE(std::string::npos, sText.find("seq idle\nprop kind rest\nload x_"));
    EXPECT_NE(std::string::npos, sText.find("seq empty fps  2.50\n"));
    // A sequence of n frames takes n + 1 steps, one without frames a single step.
    bool bIdleFirst = pAnim->getSequenceNames()[0] == "idle";
    EXPECT_EQ(bIdleFirst ? (std::vector<int> { 4, 0, 1 }) : (std::vector<int> { 1, 4, 0 }), lines);
}

// Starting on an animation with no sequences fails when the default sequence is looked up. Once a
// default name is set, begin finishes at once and stores no script at all.
TEST_F(AnimSaver, AnimationWithoutSequences)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(60.0f);
    Orn::SmartPtr<RecordingSaver> pSaver = new RecordingSaver();
    try {
        pSaver->begin(pAnim, nullptr, "x");
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ("List index out of range : 0 (have 0)", e.getMessage());
    }
    pAnim->setDefaultSequence("none");
    pSaver->begin(pAnim, nullptr, "x");
    EXPECT_TRUE(pSaver->isFinished());
    EXPECT_EQ(0, pSaver->m_nScriptsStored);
}

// addFrame with a null image still creates sequence "s". The save must fail with a message naming
// the frame index, the sequence and the script name.
TEST_F(AnimSaver, FrameWithoutImageIsRefused)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(60.0f);
    pAnim->addFrame("s", nullptr, 1);
    try {
        save(pAnim);
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ("AnimationSaver : frame 0 of seq s in walk.anim has no image", e.getMessage());
    }
}

// The images are compared on size, hotspot, alpha flag and every pixel. The size is asserted first
// so the pixel loop stays inside both images.
void expectSameImage(Image* pA, Image* pB, const std::string& sWhere)
{
    ASSERT_EQ(pA->getWidth(), pB->getWidth()) << sWhere;
    ASSERT_EQ(pA->getHeight(), pB->getHeight()) << sWhere;
    EXPECT_EQ(pA->getHotSpotX(), pB->getHotSpotX()) << sWhere;
    EXPECT_EQ(pA->getHotSpotY(), pB->getHotSpotY()) << sWhere;
    EXPECT_EQ(pA->hasAlpha(), pB->hasAlpha()) << sWhere;
    for (int y = 0; y < pA->getHeight(); ++y)
        for (int x = 0; x < pA->getWidth(); ++x)
            EXPECT_EQ(pA->getColorAt(x, y), pB->getColorAt(x, y)) << sWhere << " at " << x << "," << y;
}

// Only the names pA holds itself are compared by value. Extra names in pB show up only as a count
// mismatch.
void expectSameProps(const PropHolder* pA, const PropHolder* pB, const std::string& sWhere)
{
    Orn::List<Orn::String> lNames = pA->getPropNames();
    EXPECT_EQ(lNames.getLength(), pB->getPropNames().getLength()) << sWhere;
    for (const Orn::String& sName : lNames)
        EXPECT_EQ(pA->getProp(sName.getBuffer()), pB->getProp(sName.getBuffer())) << sWhere << " " << sName.getBuffer();
}

// Same rates, defaults, names, flags, properties, frames and pictures.
void expectSameAnimation(const Orn::SmartPtr<Animation>& pA, const Orn::SmartPtr<Animation>& pB)
{
    EXPECT_EQ(pA->getFps(), pB->getFps());
    EXPECT_EQ(pA->getDefaultSequence(), pB->getDefaultSequence());
    expectSameProps(pA.get(), pB.get(), "animation");
    // The names are joined with commas and compared, so both the set and the order of sequence
    // names, aliases included, must match.
    Orn::List<Orn::String> lNames = pA->getSequenceNames();
    ASSERT_EQ(lNames.join(","), pB->getSequenceNames().join(","));
    for (const Orn::String& sName : lNames) {
        const char* psz = sName.getBuffer();
        EXPECT_EQ(pA->getSequenceFps(psz), pB->getSequenceFps(psz)) << psz;
        EXPECT_EQ(pA->getSequenceLoop(psz), pB->getSequenceLoop(psz)) << psz;
        expectSameProps(pA->getSequence(psz).get(), pB->getSequence(psz).get(), psz);
        ASSERT_EQ(pA->getFrameCount(psz), pB->getFrameCount(psz)) << psz;
        for (int i = 0; i < pA->getFrameCount(psz); ++i) {
            std::string sWhere = std::string(psz) + "#" + std::to_string(i);
            EXPECT_EQ(pA->getFrameRepeat(psz, i), pB->getFrameRepeat(psz, i)) << sWhere;
            expectSameProps(pA->getFrame(psz, i).get(), pB->getFrame(psz, i).get(), sWhere);
            expectSameImage(pA->getFrameImage(psz, i).get(), pB->getFrameImage(psz, i).get(), sWhere);
        }
    }
    // The number of distinct images must match, so the round trip must not duplicate shared
    // images.
    EXPECT_EQ(pA->getImages().getLength(), pB->getImages().getLength());
}

// A loader that reads a saved script and decodes the stored pictures.
Orn::SmartPtr<Animation> reload(const std::string& sName, const std::string& sText,
    std::function<std::string(const std::string&)> imageBytes)
{
    // The loader gets the script text plus an image source that decodes stored PNG bytes into a
    // FakeImage. Its pixels are rebuilt row by row from groups of four RGBA bytes.
    Orn::SmartPtr<ScriptedAnimationLoader> pLoader = new ScriptedAnimationLoader();
    pLoader->m_scripts[sName] = sText;
    pLoader->m_imageSource = [imageBytes](const std::string& sBlob) {
        DecodedPng png = decodeTestPng(imageBytes(sBlob));
        std::vector<Color> pixels;
        for (size_t i = 0; i < png.m_rgba.size(); i += 4)
            pixels.push_back(Color(png.m_rgba[i], png.m_rgba[i + 1], png.m_rgba[i + 2], png.m_rgba[i + 3]));
        return Orn::SmartPtr<Image>(new FakeImage(png.m_nWidth, png.m_nHeight, png.m_bAlpha, pixels));
    };
    return pLoader->load(sName.c_str());
}

// The hero script covers an alpha image and an opaque one, and a hotspot. It also has a clone
// mirrored with a "center" hotspot, a looping sequence with properties at every level, repeat,
// alias, reverse, a sequence-wide frameprop, an empty sequence and a default. This gives three
// distinct images: a, b and c.
Orn::SmartPtr<Animation> loadHero()
{
    Orn::SmartPtr<ScriptedAnimationLoader> pLoader = new ScriptedAnimationLoader();
    pLoader->m_images["a"] = FakeImageEnv::pixels(3, 2,
        { Color(1, 2, 3, 255), Color(250, 0, 7, 255), Color(0, 0, 0, 0), Color(9, 8, 7, 128), Color(255, 255, 255, 255),
            Color(40, 50, 60, 70) });
    pLoader->m_images["b"] = FakeImageEnv::pixels(2, 2,
        { Color(10, 20, 30, 255), Color(200, 100, 0, 255), Color(1, 1, 1, 255), Color(7, 7, 7, 255) }, false);
    pLoader->m_scripts["hero.anim"] = "fps 24\n"
                                      "prop kind hero\n"
                                      "load a\nload b\n"
                                      "inspos 1 2 a\n"
                                      "clone a c\nhflip c\ninspos -4 center c\n"
                                      "seq idle loop\n"
                                      "prop speed 3\n"
                                      "add a\nprop step 1\n"
                                      "add b repeat 3\n"
                                      "add c\n"
                                      "alias rest\n"
                                      "seq run fps 12.5\n"
                                      "add c reverse repeat 2\n"
                                      "frameprop -1 tag x\n"
                                      "seq empty\n"
                                      "prop hollow yes\n"
                                      "default run\n";
    return pLoader->load("hero.anim");
}

TEST_F(AnimSaver, LoadedAnimationSavedAndLoadedAgainIsTheSame)
{
    Orn::SmartPtr<Animation> pFirst = loadHero();
    std::string sText = save(pFirst, "hero.anim");
    // The images are copied now because the second save below replaces m_pSaver.
    std::map<std::string, std::string> images = m_pSaver->m_images;
    EXPECT_EQ(3u, images.size());
    Orn::SmartPtr<Animation> pSecond =
        reload("hero.anim", sText, [images](const std::string& s) { return images.at(s); });
    expectSameAnimation(pFirst, pSecond);
    // And the second animation writes the same script.
    EXPECT_EQ(sText, save(pSecond, "hero.anim"));
}

// The saver writes into a real archive file. The four entries are the three images plus the
// script. The entries are read back as "hero.anim", although the script was saved as "Hero.anim".
TEST_F(AnimSaver, SavedIntoAnArchiveReadsBackAsTheSameAnimation)
{
    TempFolder folder;
    std::string sPath = folder.file("hero.dat");
    Orn::SmartPtr<Animation> pFirst = loadHero();
    {
        Orn::SmartPtr<Orn::ResourceFileCompiler> pArchive =
            new Orn::ResourceFileCompiler(new Orn::File(sPath.c_str(), Orn::File::MODE_WRITE));
        pArchive->begin();
        Orn::SmartPtr<AnimationSaver> pSaver = new AnimationSaver();
        pSaver->save(pFirst, pArchive, "Hero.anim");
        pArchive->finish();
    }
    auto pFile = std::make_shared<Orn::ResourceFile>(sPath.c_str());
    EXPECT_EQ(4, pFile->listNames().getLength());
    // The entry lambda serves both the script text and the image blobs, copying each resource's
    // data into a string.
    auto entry = [pFile](const std::string& sName) {
        Orn::SmartPtr<Orn::Resource> pRes = pFile->getResource(sName.c_str());
        return std::string(static_cast<const char*>(pRes->getData()), pRes->getSize());
    };
    expectSameAnimation(pFirst, reload("hero.anim", entry("hero.anim"), entry));
}

} // namespace
