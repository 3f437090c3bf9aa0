// Fuzz target: any text as an animation script, with the scripts it
// includes ("--- name" lines start them, see FuzzSupport.h). Image names
// give tiny in-memory pictures (a name starting "x" is missing). Loading
// ends in an animation or a clear error; a loaded animation has an image
// behind every frame, and its sequences then play on an animated sprite for
// a few simulated seconds without hanging.
#include "FuzzSupport.h"

#include "fakes/FakeImageEnv.h"
#include "fakes/ScriptedAnimationLoader.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/animation/Animation.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A few pixels whose size and colour follow from the name.
Orn::SmartPtr<Image> pictureFor(const std::string& sName)
{
    if (!sName.empty() && (sName[0] == 'x' || sName[0] == 'X'))
        return Orn::SmartPtr<Image>();
    unsigned nSum = 0;
    for (unsigned char c : sName)
        nSum = nSum * 31 + c;
    Orn::SmartPtr<Image> pImage =
        FakeImageEnv::solid(1 + static_cast<int>(nSum % 5), 1 + static_cast<int>(sName.size() % 4),
            Color(static_cast<unsigned char>(nSum), static_cast<unsigned char>(nSum >> 8), 9,
                static_cast<unsigned char>(nSum >> 16)));
    pImage->setName(sName.c_str());
    // Some come with an insertion point, as cached pictures with a ".spec" may.
    if (nSum % 3 == 0)
        pImage->setHotSpot(1, 1);
    return pImage;
}

// Plays the sprite's own first sequence and then (a bounded number of) the
// named ones at 60 frames a second, each for fSeconds, then one long step.
void playFor(const Orn::SmartPtr<Animation>& pAnimation, float fSeconds)
{
    Orn::SmartPtr<AnimSprite> pSprite = new AnimSprite(pAnimation, 0, 0, 0);
    Orn::List<Orn::String> lNames = pAnimation->getSequenceNames();
    for (int nSeq = -1; nSeq < lNames.size() && nSeq < 16; ++nSeq) {
        if (nSeq >= 0)
            pSprite->play(lNames.get(nSeq).getBuffer(), 0.0f, -1);
        for (int i = 0; i < static_cast<int>(fSeconds * 60.0f); ++i) {
            pSprite->advance(1.0f / 60.0f);
            if (pSprite->isPlaying() && pSprite->getFrameImage().isNull())
                std::abort();
        }
        pSprite->advance(fSeconds * 100.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    FakeImageEnv env;
    env.m_pApp->setFrameRate(60);
    Orn::SmartPtr<ScriptedAnimationLoader> pLoader = new ScriptedAnimationLoader();
    for (const auto& file : fuzz::splitFiles(pData, nSize, "a.anim"))
        pLoader->m_scripts[file.first] = file.second;
    pLoader->m_imageSource = pictureFor;
    Orn::List<Orn::String> lParams;
    lParams.append("walk");
    lParams.append("left");
    pLoader->setParams(lParams);
    try {
        Orn::SmartPtr<Animation> pAnimation = pLoader->load("a.anim");
        if (pAnimation.isNull())
            std::abort();
        for (const Orn::String& sName : pAnimation->getSequenceNames()) {
            int nFrames = pAnimation->getFrameCount(sName.getBuffer());
            for (int i = 0; i < nFrames; ++i) {
                if (pAnimation->getFrameImage(sName.getBuffer(), i).isNull())
                    std::abort();
            }
        }
        playFor(pAnimation, 3.0f);
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    return 0;
}
