// A sprite that shows the frames of an animation: one sequence at a time,
// stepped by its owner with the elapsed time.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/animation/Animation.h"

class ParticleAnimator;

// It does not advance by itself: whoever owns it (the animation controller,
// a particle, a screen) calls advance once per frame. A frame lasts the
// frame time times its repeat count; several frames may pass in one advance
// and only the last is shown. The "changed", "finished", "skipped" and
// "previous frame" answers describe only the most recent advance.
class AnimSprite : public Sprite {
public:
    // Each builds a sprite without an image, then setAnimation.
    AnimSprite(Orn::SmartPtr<Animation> pAnimation, int x, int y, int nZOrder);
    AnimSprite(Orn::SmartPtr<Animation> pAnimation, const Point& p, int nZOrder);
    // The animation comes from the application's animation cache.
    AnimSprite(const char* pszAnimationName, const Point& p, int nZOrder);
    ~AnimSprite() override;

    // Stops and resets the frame, the loop flag and the per-advance answers;
    // a non-null animation is stored and its default sequence played at the
    // sequence's own rate and loop flag. An animation without sequences
    // leaves the sprite hidden and stopped.
    void setAnimation(Orn::SmartPtr<Animation> pAnimation);
    // Plays a sequence from frame 0. fps 0 takes the sequence's own rate; a
    // negative fps is minus the whole sequence's duration in seconds. loop
    // -1 takes the sequence's own flag, else non-zero loops. A sequence
    // without frames (or missing) hides the sprite and stops it.
    void play(const char* pszSequence, float fFps, int nLoop);
    // The current frame stays shown.
    void stop() { m_bPlaying = false; }
    // Plays on (when there is a frame time), showing the current frame
    // again with its full duration.
    void start();
    // Shows that frame; a positive fTimeLeft replaces its full duration.
    void setFrame(int nIndex, float fTimeLeft);
    // Steps the frames by dt seconds; true when the shown frame is new (or
    // the sequence has just started) or a sequence that does not loop ended.
    // An invisible sprite does not advance. A looping step longer than the
    // whole loop skips the whole loops; a loop whose frames all last 0
    // passes once per call and comes back to the frame it left.
    bool advance(float dt);
    // Shows the current frame (when the sequence has it) with its full
    // duration left.
    void applyFrame();

    Orn::SmartPtr<Animation> getAnimation() const { return m_pAnimation; }
    Orn::String getSequenceName() const { return m_sSequence; }
    int getFrame() const { return m_nFrame; }
    float getTimeLeft() const { return m_fTimeLeft; }
    float getFrameTime() const { return m_fFrameTime; }
    bool isPlaying() const { return m_bPlaying; }
    bool isLooping() const { return m_bLoop; }
    bool hasFrameChanged() const { return m_bFrameChanged; }
    bool hasFinished() const { return m_bFinished; }
    bool hasSkippedFrames() const { return m_bSkippedFrames; }
    int getPreviousFrame() const { return m_nPreviousFrame; }

    // Of that sequence, or of the current one for null; 0 when missing.
    int getFrameCount(const char* pszSequence = nullptr) const;
    // The frame time times the current frame's repeat count.
    float getFrameDuration() const;
    Orn::SmartPtr<Image> getFrameImage() const;
    // Frame properties inherit from the sequence and the animation.
    bool hasFrameProperty(const char* pszKey) const;
    // The empty text when the frame lacks it.
    Orn::String getFrameProperty(const char* pszKey) const;
    // At the current frame or the nearest earlier one that has it; the
    // empty text when none from here back to frame 0 has it.
    Orn::String findFrameProperty(const char* pszKey) const;

    // Plays animation particles with animated sprites; the application
    // installs it for the particle system.
    static ParticleAnimator* getParticleAnimator();

private:
    void init(Orn::SmartPtr<Animation> pAnimation);
    // The current frame exists in the current sequence.
    bool hasCurrentFrame() const;

    Orn::SmartPtr<Animation> m_pAnimation;
    float m_fFrameTime;
    float m_fTimeLeft;
    int m_nFrame;
    Orn::String m_sSequence;
    bool m_bPlaying;
    bool m_bLoop;
    bool m_bSkippedFrames;
    int m_nPreviousFrame;
    bool m_bFrameChanged;
    bool m_bFinished;
};
