// A sprite whose picture is the current frame of a Flash movie, played by
// the Flash Player control in a container of its own. Where the control is
// not installed (on this system, always) the sprite exists without a movie:
// no image, empty answers, not playing.
#pragma once

#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Sprite.h"

class CFlashWnd;

// Main thread only; the owner calls update every frame.
class FlashSprite : public Sprite {
public:
    // At (x, y) with z-order nZOrder and no image; the control is created
    // with the movie (a transparent one in a layered pop-up, else as a
    // child of the game's window). Without the control the sprite keeps no
    // container.
    FlashSprite(const char* pszMovieName, int x, int y, int nZOrder, bool bTransparent);
    ~FlashSprite() override;

    // With a control: a pending resize is carried out, the current frame
    // becomes the image, and a frame number lower than the last one counts
    // a loop. dt is not used.
    virtual void update(float dt);
    // Shows the first frame at once.
    void onAddedToHolder() override;

    // false, nothing, 0 or empty without a control.
    bool isPlaying();
    void play();
    void stop();
    void rewind();
    void gotoFrame(int nFrame);
    // True when the movie's current label is then the one asked for.
    bool gotoLabel(const char* pszLabel);
    int getCurrentFrame();
    int getTotalFrames();
    Orn::String getCurrentLabel();
    // The movie's frame size; (0, 0) without a control.
    Point getMovieSize();
    // The container's size is the movie size x fScale from the next
    // update on (the sprite's own scale setters stay as they are).
    using Sprite::setScale;
    void setScale(float fScale);
    int getLoopCount() const { return m_nLoopCount; }
    bool hasControl() const { return m_ppFlashWnd != nullptr; }

    // Whether the Flash Player control can be had at all.
    static bool isFlashAvailable();

private:
    // A cell holding the container; null when the control was not created.
    CFlashWnd** m_ppFlashWnd;
    bool m_bResizePending;
    float m_fMovieScale;
    int m_nLastFrame;
    int m_nLoopCount;
};
