// The animation model: sequences, aliases, frames and inherited properties.
#include "tessel/graphics/animation/Animation.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"

FrameData::FrameData(const Orn::SmartPtr<Image>& pImage) : m_pImage(pImage), m_nRepeat(1) {}

FrameData::~FrameData() {}

Sequence::Sequence(float fFps, bool bLoop) : m_fFps(fFps), m_bLoop(bLoop) {}

Sequence::~Sequence() {}

Animation::Animation(float fFps) : m_fFps(fFps), m_hSequences(97)
{
    ORN_TRACE();
    // Only an exact 0 is replaced, and the application's frame rate is read once here, so later
    // changes to it do not reach this animation.
    if (m_fFps == 0.0f) {
        GameApp* pApp = GameApp::get();
        ORN_ASSERT(pApp);
        m_fFps = static_cast<float>(pApp->getFrameRate());
    }
}

Animation::~Animation() {}

Orn::String Animation::getDefaultSequence()
{
    ORN_TRACE();
    // The chosen name is stored, so sequences added afterwards cannot change which one is the
    // default.
    if (m_sDefaultSequence.isEmpty())
        m_sDefaultSequence = m_hSequences.getKeys()[0];
    return m_sDefaultSequence;
}

void Animation::addSequence(const char* pszName, bool bLoop, float fFps)
{
    ORN_TRACE();
    // The fallback fps is read at creation: with the animation at 30 and 0 passed, the sequence
    // gets 30 and keeps it after a later setFps(15).
    Orn::SmartPtr<Sequence> pSequence = new Sequence(fFps == 0.0f ? m_fFps : fFps, bLoop);
    // Parenting to the animation lets the sequence inherit the animation's properties.
    pSequence->setParent(this);
    // An existing entry of that name is replaced; an alias made earlier still holds the old
    // sequence object.
    m_hSequences.set(pszName, pSequence);
}

void Animation::addSequenceAlias(const char* pszName, const Orn::SmartPtr<Sequence>& pSequence)
{
    ORN_TRACE();
    if (m_hSequences.hasKey(pszName))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s already has seq %s", m_sName.getBuffer(), pszName).getBuffer());
    // Both names share one object, so frames added through either name appear under both.
    m_hSequences.set(pszName, pSequence);
}

bool Animation::hasSequence(const char* pszName) const
{
    ORN_TRACE();
    return m_hSequences.hasKey(pszName);
}

Orn::SmartPtr<Sequence> Animation::getSequence(const char* pszName) const
{
    ORN_TRACE();
    return m_hSequences.get(pszName);
}

Orn::List<Orn::String> Animation::getSequenceNames() const
{
    ORN_TRACE();
    return m_hSequences.getKeys();
}

bool Animation::isEmpty() const
{
    ORN_TRACE();
    return m_hSequences.isEmpty();
}

float Animation::getSequenceFps(const char* pszName) const
{
    ORN_TRACE();
    return m_hSequences.get(pszName)->getFps();
}

void Animation::setSequenceFps(const char* pszName, float fFps)
{
    ORN_TRACE();
    m_hSequences.get(pszName)->setFps(fFps);
}

bool Animation::getSequenceLoop(const char* pszName) const
{
    ORN_TRACE();
    return m_hSequences.get(pszName)->getLoop();
}

void Animation::setSequenceLoop(const char* pszName, bool bLoop)
{
    ORN_TRACE();
    m_hSequences.get(pszName)->setLoop(bLoop);
}

int Animation::addFrame(const char* pszSequence, const Orn::SmartPtr<Image>& pImage, int nRepeat)
{
    ORN_TRACE();
    if (!m_hSequences.hasKey(pszSequence))
        addSequence(pszSequence, false, m_fFps);
    Orn::SmartPtr<Sequence> pSequence = m_hSequences.get(pszSequence);
    Orn::SmartPtr<FrameData> pFrame = new FrameData(pImage);
    pFrame->setRepeat(nRepeat);
    // Frame, then sequence, then animation is the chain along which frame properties are
    // inherited.
    pFrame->setParent(pSequence.get());
    pSequence->getFrames().append(pFrame);
    // The appended frame is last: a sequence that had two frames returns 2.
    return pSequence->getFrames().getLength() - 1;
}

int Animation::getFrameCount(const char* pszSequence) const
{
    ORN_TRACE();
    if (!m_hSequences.hasKey(pszSequence))
        return 0;
    return m_hSequences.get(pszSequence)->getFrames().getLength();
}

bool Animation::hasFrame(const char* pszSequence, int nIndex) const
{
    ORN_TRACE();
    // Because getFrameCount answers 0 for an unknown sequence, this never throws; any index is
    // then out of range.
    return nIndex >= 0 && nIndex < getFrameCount(pszSequence);
}

Orn::SmartPtr<FrameData> Animation::getFrame(const char* pszSequence, int nIndex) const
{
    ORN_TRACE();
    // The list's index check happens here, and getFrameImage, getFrameRepeat and the property
    // reads all go through this call.
    return m_hSequences.get(pszSequence)->getFrames()[nIndex];
}

Orn::SmartPtr<Image> Animation::getFrameImage(const char* pszSequence, int nIndex) const
{
    ORN_TRACE();
    return getFrame(pszSequence, nIndex)->getImage();
}

int Animation::getFrameRepeat(const char* pszSequence, int nIndex) const
{
    ORN_TRACE();
    return getFrame(pszSequence, nIndex)->getRepeat();
}

void Animation::setFrameProp(const char* pszSequence, int nIndex, const char* pszName, const char* pszValue)
{
    ORN_TRACE();
    // The loader passes −1 while the current sequence has no frames yet, which lands the property
    // on the sequence.
    if (nIndex < 0)
        getSequence(pszSequence)->setProp(pszName, pszValue);
    else
        getFrame(pszSequence, nIndex)->setProp(pszName, pszValue);
}

bool Animation::hasFrameProp(const char* pszSequence, int nIndex, const char* pszName) const
{
    ORN_TRACE();
    return getFrame(pszSequence, nIndex)->hasProp(pszName);
}

Orn::String Animation::getFrameProp(const char* pszSequence, int nIndex, const char* pszName) const
{
    ORN_TRACE();
    return getFrame(pszSequence, nIndex)->getProp(pszName);
}

Orn::List<Orn::SmartPtr<Image>> Animation::getImages() const
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<Image>> lImages;
    Orn::Hash<Orn::SmartPtr<Image>, bool> hSeen(97);
    for (const Orn::String& sName : m_hSequences.getKeys()) {
        for (const Orn::SmartPtr<FrameData>& pFrame : m_hSequences.get(sName)->getFrames()) {
            // hSeen keeps an image reached through several frames, or through an alias that
            // revisits a whole sequence, from being listed twice.
            if (hSeen.hasKey(pFrame->getImage()))
                continue;
            hSeen.set(pFrame->getImage(), true);
            lImages.append(pFrame->getImage());
        }
    }
    return lImages;
}
