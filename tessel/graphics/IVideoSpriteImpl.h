// The platform's video player behind a video sprite: opens a video file and
// turns the elapsed time into frame images.
#pragma once

#include "orn2/SmartPtr.h"

class Image;

class IVideoSpriteImpl {
public:
    virtual ~IVideoSpriteImpl() {}

    virtual bool open(const char* pszPath) = 0;
    // Advances by seconds; a new frame image when one is due, else null.
    virtual Orn::SmartPtr<Image> update(float fSeconds) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isFinished() = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
    // Factor 0..1 for the video's own sound.
    virtual void setVolume(float fVolume) = 0;
    // Exclusive: the video's sound replaces the mixer's output.
    virtual void setAudioExclusive(bool bExclusive) = 0;
    virtual bool isAudioExclusive() = 0;
    // The playing clock in seconds.
    virtual float getTime() = 0;
    // Forward only.
    virtual void seek(float fSeconds) = 0;
};
