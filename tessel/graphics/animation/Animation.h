// The animation model: named frame sequences (fps, loop flag, frames of an
// image with a repeat count), each level carrying inherited text properties.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/animation/PropHolder.h"

class Image;

// One frame: an image shown for repeat frame periods (1 / fps each). Its
// parent is the sequence that holds it.
class FrameData : public PropHolder {
public:
    explicit FrameData(const Orn::SmartPtr<Image>& pImage);
    ~FrameData() override;

    const Orn::SmartPtr<Image>& getImage() const { return m_pImage; }
    int getRepeat() const { return m_nRepeat; }
    void setRepeat(int nRepeat) { m_nRepeat = nRepeat; }

private:
    Orn::SmartPtr<Image> m_pImage;
    int m_nRepeat;
};

// Frames in play order with their rate and loop flag; owns its frames.
class Sequence : public PropHolder {
public:
    Sequence(float fFps, bool bLoop);
    ~Sequence() override;

    float getFps() const { return m_fFps; }
    void setFps(float fFps) { m_fFps = fFps; }
    bool getLoop() const { return m_bLoop; }
    void setLoop(bool bLoop) { m_bLoop = bLoop; }
    Orn::List<Orn::SmartPtr<FrameData>>& getFrames() { return m_lFrames; }
    const Orn::List<Orn::SmartPtr<FrameData>>& getFrames() const { return m_lFrames; }

private:
    float m_fFps;
    bool m_bLoop;
    Orn::List<Orn::SmartPtr<FrameData>> m_lFrames;
};

// Filled once by the script loader, then only read (by animated sprites,
// particles and the script writer). Every call that names a sequence, except
// hasSequence, getFrameCount, hasFrame and addFrame, requires it to exist and
// throws the hash's "Hash key not found" otherwise; a bad frame index throws
// the list's "List index out of range".
class Animation : public PropHolder {
public:
    // An fps of 0 takes the application's frame rate.
    explicit Animation(float fFps);
    ~Animation() override;

    const Orn::String& getName() const { return m_sName; }
    void setName(const char* pszName) { m_sName = pszName; }
    float getFps() const { return m_fFps; }
    // Affects only sequences created afterwards.
    void setFps(float fFps) { m_fFps = fFps; }

    // The sequence need not exist.
    void setDefaultSequence(const char* pszName) { m_sDefaultSequence = pszName; }
    // When none was set, fixes the first name in key order as the default
    // (a list failure when there is no sequence at all).
    Orn::String getDefaultSequence();

    // An fps of 0 takes the animation's fps; replaces a sequence of that name.
    void addSequence(const char* pszName, bool bLoop, float fFps);
    // A second name for the same sequence object; FatalErrorException when
    // the name is taken.
    void addSequenceAlias(const char* pszName, const Orn::SmartPtr<Sequence>& pSequence);
    bool hasSequence(const char* pszName) const;
    Orn::SmartPtr<Sequence> getSequence(const char* pszName) const;
    // Aliases included, in key order.
    Orn::List<Orn::String> getSequenceNames() const;
    bool isEmpty() const;

    float getSequenceFps(const char* pszName) const;
    void setSequenceFps(const char* pszName, float fFps);
    bool getSequenceLoop(const char* pszName) const;
    void setSequenceLoop(const char* pszName, bool bLoop);

    // Creates a missing sequence (loop off, the animation's fps); returns
    // the new frame's index.
    int addFrame(const char* pszSequence, const Orn::SmartPtr<Image>& pImage, int nRepeat);
    // 0 for a sequence that does not exist.
    int getFrameCount(const char* pszSequence) const;
    bool hasFrame(const char* pszSequence, int nIndex) const;
    Orn::SmartPtr<FrameData> getFrame(const char* pszSequence, int nIndex) const;
    Orn::SmartPtr<Image> getFrameImage(const char* pszSequence, int nIndex) const;
    int getFrameRepeat(const char* pszSequence, int nIndex) const;

    // A negative index addresses the sequence itself.
    void setFrameProp(const char* pszSequence, int nIndex, const char* pszName, const char* pszValue);
    // Through the frame, so sequence and animation properties are inherited.
    bool hasFrameProp(const char* pszSequence, int nIndex, const char* pszName) const;
    Orn::String getFrameProp(const char* pszSequence, int nIndex, const char* pszName) const;

    // Every distinct image of any frame once, in order of first use
    // (sequences in key order, frames in play order).
    Orn::List<Orn::SmartPtr<Image>> getImages() const;

private:
    Orn::String m_sDefaultSequence;
    Orn::String m_sName;
    float m_fFps;
    Orn::Hash<Orn::String, Orn::SmartPtr<Sequence>> m_hSequences;
};
