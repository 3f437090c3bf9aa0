// The animation script writer: head, sequence blocks, frames and their images.
#include "tessel/graphics/animation/AnimationSaver.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/MemStream.h"
#include "orn2/Stream.h"
#include "orn2/ResourceFileCompiler.h"
#include "orn2/ScopeGuard.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PngWriter.h"
#include "tessel/graphics/animation/Animation.h"

#include <cstdlib>

// A frame index of -1 means the next step starts a sequence with its header.
AnimationSaver::AnimationSaver() : m_hImageNames(97), m_nSequenceCounter(0), m_nFrameIndex(-1) {}

AnimationSaver::~AnimationSaver() {}

void AnimationSaver::save(const Orn::SmartPtr<Animation>& pAnimation,
    const Orn::SmartPtr<Orn::ResourceFileCompiler>& pArchive, const char* pszName)
{
    ORN_TRACE();
    begin(pAnimation, pArchive, pszName);
    while (!isFinished())
        step();
}

// Clears the image names and the sequence counter, so one saver can write several animations in
// turn. Every sequence name is queued. The fps is printed with two decimals, so 25 is written as
// "25.00".
void AnimationSaver::begin(const Orn::SmartPtr<Animation>& pAnimation,
    const Orn::SmartPtr<Orn::ResourceFileCompiler>& pArchive, const char* pszName)
{
    ORN_TRACE();
    m_sName = pszName;
    m_pAnimation = pAnimation;
    m_pArchive = pArchive;
    m_pText = new Orn::MemStream();
    m_pText->writeText(Orn::String::format("fps %5.2lf\n", static_cast<double>(m_pAnimation->getFps())).getBuffer());
    m_pText->writeText(Orn::String::format("default %s\n", m_pAnimation->getDefaultSequence().getBuffer()).getBuffer());
    writeProps(m_pAnimation, m_pText);
    m_hImageNames.clear();
    m_lPendingSequences = m_pAnimation->getSequenceNames();
    m_nFrameIndex = -1;
    m_nSequenceCounter = 0;
}

// Each call works on the first pending sequence. A sequence of n frames takes n+1 calls: the first
// also writes the header and properties, and the last writes nothing but drops the sequence. A
// sequence without frames is headed and closed in a single call. The call that drops the last
// sequence stores the script.
int AnimationSaver::step()
{
    ORN_TRACE();
    ORN_ASSERT(!isFinished());
    Orn::String sSequence = m_lPendingSequences[0];
    const char* pszSequence = sSequence.getBuffer();
    int nLines = 0;
    if (m_nFrameIndex == -1) {
        Orn::String sHeader = Orn::String::format("seq %s", pszSequence);
        if (m_pAnimation->getSequenceLoop(pszSequence))
            sHeader += " loop";
        double fFps = m_pAnimation->getSequenceFps(pszSequence);
        // A per-sequence fps is written only when it differs from the animation's fps.
        if (fFps != static_cast<double>(m_pAnimation->getFps()))
            sHeader += Orn::String::format(" fps %5.2lf", fFps);
        sHeader += "\n";
        m_pText->writeText(sHeader.getBuffer());
        nLines += 1 + writeProps(m_pAnimation->getSequence(pszSequence), m_pText);
        m_nFrameIndex = 0;
    }
    if (m_nFrameIndex < m_pAnimation->getFrameCount(pszSequence)) {
        Orn::SmartPtr<FrameData> pFrame = m_pAnimation->getFrame(pszSequence, m_nFrameIndex);
        Image* pImage = pFrame->getImage().get();
        if (!pImage)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("AnimationSaver : frame %d of seq %s in %s has no image", m_nFrameIndex,
                    pszSequence, m_sName.getBuffer())
                    .getBuffer());
        // Images are keyed by pointer, so a later frame showing the same image object gets only an
        // "add" line. The blob name carries the sequence counter and the frame index in hex. For
        // an animation named "walk", the third sequence (counter 2) and frame 10 give
        // "walk_2_A.bbb".
        if (!m_hImageNames.hasKey(pImage)) {
            // First use of this image: store it and load it in the script.
            Orn::String sBlob = Orn::String::format("%s_%d_%X.bbb", m_sName.getBuffer(), m_nSequenceCounter,
                static_cast<unsigned int>(m_nFrameIndex));
            m_hImageNames.set(pImage, sBlob);
            storeImage(pImage, sBlob.getBuffer());
            m_pText->writeText(Orn::String::format("load %s\n", sBlob.getBuffer()).getBuffer());
            ++nLines;
            // A hot spot of 0,0 adds no "inspos" line.
            if (pImage->getHotSpotX() != 0 || pImage->getHotSpotY() != 0) {
                m_pText->writeText(Orn::String::format("inspos %d %d %s\n", pImage->getHotSpotX(),
                    pImage->getHotSpotY(), sBlob.getBuffer())
                                       .getBuffer());
                ++nLines;
            }
        }
        Orn::String sLine = Orn::String::format("add %s", m_hImageNames.get(pImage).getBuffer());
        // A repeat of 1 is left out of the line.
        if (pFrame->getRepeat() != 1)
            sLine += Orn::String::format(" repeat %d", pFrame->getRepeat());
        sLine += "\n";
        m_pText->writeText(sLine.getBuffer());
        nLines += 1 + writeProps(pFrame, m_pText);
        ++m_nFrameIndex;
        return nLines;
    }
    m_lPendingSequences.removeFirst();
    m_nFrameIndex = -1;
    ++m_nSequenceCounter;
    if (m_lPendingSequences.isEmpty())
        storeScript(m_pText.get(), m_sName.getBuffer());
    return nLines;
}

// Writes only the holder's own properties, so values inherited from a parent are not written again
// under the child.
int AnimationSaver::writeProps(const Orn::SmartPtr<PropHolder>& pHolder, const Orn::SmartPtr<Orn::MemStream>& pText)
{
    ORN_TRACE();
    int nLines = 0;
    for (const Orn::String& sName : pHolder->getPropNames()) {
        pText->writeText(
            Orn::String::format("prop %s %s\n", sName.getBuffer(), pHolder->getProp(sName.getBuffer()).getBuffer())
                .getBuffer());
        ++nLines;
    }
    return nLines;
}

// Encodes the image into memory and adds a reader over those bytes to the archive under the blob
// name.
void AnimationSaver::storeImage(Image* pImage, const char* pszBlobName)
{
    ORN_TRACE();
    ORN_ASSERT(m_pArchive);
    Orn::SmartPtr<Orn::MemStream> pBytes = new Orn::MemStream();
    writeImage(pImage, pBytes.get());
    Orn::SmartPtr<Orn::MemStream> pReader = pBytes->makeReader();
    m_pArchive->addEntry(pReader.get(), pszBlobName);
}

// Width and height are the whole canvas. Pixels are stored only in the physical rectangle (offset
// plus physical size); everything outside it is written as transparent black.
void AnimationSaver::writeImage(Image* pImage, Orn::Stream* pOut)
{
    ORN_TRACE();
    ORN_ASSERT(pImage && pOut);
    int nWidth = pImage->getWidth();
    int nHeight = pImage->getHeight();
    if (nWidth <= 0 || nHeight <= 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("AnimationSaver : image %s has no pixels", pImage->getName().getBuffer()).getBuffer());
    // What the frame shows, as RGBA: the canvas around trimmed pixels and
    // colour-keyed pixels are transparent whether or not the image has an
    // alpha channel. An image without alpha in which nothing is transparent
    // is written as RGB.
    size_t nSize = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4;
    unsigned char* pPixels = static_cast<unsigned char*>(malloc(nSize));
    if (!pPixels)
        ORN_THROW(Orn::FatalErrorException, "AnimationSaver : out of memory for an image");
    // The guard frees the buffer on every exit, including the throws below.
    Orn::ScopeGuard freePixels([&] { free(pPixels); });
    const bool bAlpha = pImage->hasAlpha();
    const bool bKeyed = !bAlpha && pImage->hasColorKey();
    int nStoreX, nStoreY;
    pImage->getPhysicalOffset(&nStoreX, &nStoreY);
    int nStoreRight = nStoreX + pImage->getPhysicalWidth();
    int nStoreBottom = nStoreY + pImage->getPhysicalHeight();
    // Starting from bAlpha means an image with an alpha channel is always written as RGBA, even
    // when every pixel is opaque.
    bool bTransparent = bAlpha;
    unsigned char* p = pPixels;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            bool bStored = x >= nStoreX && x < nStoreRight && y >= nStoreY && y < nStoreBottom;
            Color c = bStored ? pImage->getColorAt(x, y) : Color(0, 0, 0, 0);
            // Without an alpha channel, the alpha comes from the colour key: 0 for keyed pixels,
            // 255 for the rest.
            if (bStored && !bAlpha)
                c.a = bKeyed && pImage->isTransparent(x, y, 0) ? 0 : 255;
            bTransparent = bTransparent || c.a != 255;
            *p++ = c.r;
            *p++ = c.g;
            *p++ = c.b;
            *p++ = c.a;
        }
    }
    int nChannels = 4;
    if (!bTransparent) {
        // Packed in place: each pixel moves to an earlier or the same place.
        nChannels = 3;
        // Pixel k moves from byte 4k to byte 3k, never beyond its source, so no copy overwrites
        // bytes not yet read. For k = 2, bytes 8 to 10 go to 6 to 8.
        for (size_t i = 0, j = 0; i < nSize; i += 4, j += 3) {
            pPixels[j] = pPixels[i];
            pPixels[j + 1] = pPixels[i + 1];
            pPixels[j + 2] = pPixels[i + 2];
        }
    }
    int nPngSize = 0;
    unsigned char* pPng = encodePng(pPixels, nWidth, nHeight, nChannels, &nPngSize);
    Orn::ScopeGuard freePng([&] { free(pPng); });
    // A short write throws.
    int nWritten = pOut->write(nPngSize, pPng);
    if (nWritten != nPngSize)
        ORN_THROW(Orn::FatalErrorException, "AnimationSaver : cannot write an image");
}

// Adds a reader over the whole script text to the archive under the animation's name.
void AnimationSaver::storeScript(Orn::MemStream* pText, const char* pszName)
{
    ORN_TRACE();
    ORN_ASSERT(m_pArchive);
    Orn::SmartPtr<Orn::MemStream> pReader = pText->makeReader();
    m_pArchive->addEntry(pReader.get(), pszName);
}
