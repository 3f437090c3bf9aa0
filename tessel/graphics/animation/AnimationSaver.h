// Writes an Animation back as animation script text, one entry of a ".dat"
// archive being compiled, with each frame image stored as an entry of its own.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Animation;
class Image;
class PropHolder;

namespace Orn {
class MemStream;
class ResourceFileCompiler;
class Stream;
} // namespace Orn

// The script starts with the animation's fps, default sequence and
// properties; then every sequence name (aliases written out in full under
// each name) with its flags, properties and frames. The first time an image
// is met it is stored under a blob name ("<name>_<seq>_<frame>.bbb", PNG
// bytes) and the script loads it ("load", plus "inspos" for its hot spot)
// before the "add" that uses it, so the loader reads the entry back into the
// same animation. One step writes one frame, so saving can be spread out.
class AnimationSaver : public Orn::RefCountedObject {
public:
    AnimationSaver();
    ~AnimationSaver() override;

    // begin, then step until finished.
    void save(const Orn::SmartPtr<Animation>& pAnimation, const Orn::SmartPtr<Orn::ResourceFileCompiler>& pArchive,
        const char* pszName);
    // Writes the head; the archive entry is added by the step that closes
    // the last sequence (never, for an animation without sequences).
    void begin(const Orn::SmartPtr<Animation>& pAnimation, const Orn::SmartPtr<Orn::ResourceFileCompiler>& pArchive,
        const char* pszName);
    // Writes the next sequence header and frame, or closes a sequence;
    // returns the number of lines written.
    int step();
    bool isFinished() const { return m_lPendingSequences.isEmpty(); }

    // "prop NAME VALUE" for each of the holder's own properties, in key
    // order; returns the number of lines.
    static int writeProps(const Orn::SmartPtr<PropHolder>& pHolder, const Orn::SmartPtr<Orn::MemStream>& pText);
    // The bytes a frame image is stored as: a PNG of the whole canvas as it
    // shows: RGBA when the image has alpha or any of it is transparent
    // (outside the stored pixels, or colour-keyed), else RGB. The hot spot is not
    // part of it (the script sets it).
    static void writeImage(Image* pImage, Orn::Stream* pOut);

protected:
    // Where the output goes: the archive by default; tests may keep it.
    virtual void storeImage(Image* pImage, const char* pszBlobName);
    virtual void storeScript(Orn::MemStream* pText, const char* pszName);

private:
    AnimationSaver(const AnimationSaver&) = delete;
    AnimationSaver& operator=(const AnimationSaver&) = delete;

    Orn::SmartPtr<Animation> m_pAnimation;
    Orn::SmartPtr<Orn::ResourceFileCompiler> m_pArchive;
    Orn::SmartPtr<Orn::MemStream> m_pText;
    Orn::String m_sName;
    Orn::Hash<const void*, Orn::String> m_hImageNames;
    Orn::List<Orn::String> m_lPendingSequences;
    int m_nSequenceCounter;
    int m_nFrameIndex;
};
