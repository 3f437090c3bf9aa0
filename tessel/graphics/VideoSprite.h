// A sprite that shows a video: the platform's video player decodes it, and
// each new frame becomes the sprite's image.
#pragma once

#include "tessel/graphics/Sprite.h"

class IVideoSpriteImpl;

// The splash screen and the video cut-scenes place one like any sprite and
// call update every frame until isFinished. Its sound volume follows the
// game's sound-effect volume. Main thread only.
class VideoSprite : public Sprite {
public:
    // Opens the video through the platform's player and starts it, its
    // sound replacing everything else the mixer plays, at full volume. A
    // video that cannot be found goes to GameApp::logMissingResource and
    // the sprite never plays; a broken file throws the player's
    // FatalErrorException. Needs the application and its platform.
    explicit VideoSprite(const char* pszPath);
    ~VideoSprite() override;

    // The video's frame size, known from the start.
    int getWidth() override;
    int getHeight() override;

    // A finished video stays finished.
    void play();
    // Stops the video (and its sound) until play; replaces the sprite's
    // controller pause.
    void pause() override;
    bool isPlaying() const { return m_bPlaying; }
    bool isFinished() const { return m_bFinished; }
    // 0..1, scaled further by the game's sound volume / 255.
    void setVolume(float fVolume);
    float getVolume() const { return m_fVolume; }
    // With true the video's sound replaces the mixer's output; with false
    // it mixes with music and effects.
    void setAudioExclusive(bool bExclusive);
    bool isAudioExclusive();
    // The playing clock in seconds; seeking goes forward only.
    float getTime();
    void seek(float fSeconds);
    // The platform's player (null when the platform made none).
    IVideoSpriteImpl* getPlayer() const { return m_pPlayer; }

    // While playing: the game's sound volume reaches the player, the player
    // advances, and a new frame becomes the image; the player's end sets
    // the finished flag (the last call's frame is not shown).
    virtual void update(float fSeconds);

private:
    IVideoSpriteImpl* m_pPlayer;
    bool m_bPlaying;
    bool m_bFinished;
    float m_fVolume;
};
