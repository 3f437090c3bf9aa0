// The start-up screen: a sequence of logos on black, each skippable (still
// pictures that fade in, hold and fade out, and videos); it arms the
// application's quit confirmation when it closes.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/VideoSprite.h"

// One logo of the sequence. The speeds and the hold time serve pictures only.
struct SSLogoInfo {
    enum { TYPE_IMAGE = 0, TYPE_FLASH = 1, TYPE_VIDEO = 2 };

    SSLogoInfo() : nType(TYPE_IMAGE), fFadeInSpeed(0.0f), fHoldTime(0.0f), fFadeOutSpeed(0.0f) {}
    virtual ~SSLogoInfo() {}

    // Picture resource name, or video or movie file name.
    Orn::String sName;
    int nType;
    // Alpha units per second: 256 / the fade time.
    float fFadeInSpeed;
    // Seconds at full alpha.
    float fHoldTime;
    float fFadeOutSpeed;
    // Music started with a picture logo; "" for none.
    Orn::String sMusic;
};

// Made, filled and pushed by the game's start-up, over its main menu; it
// closes itself in the first frame that finds no logo left. The mouse
// cursor stays hidden while it is the top screen. Main thread only.
class SplashScreen : public GameMode {
public:
    // What the screen is doing with the current logo.
    enum { PHASE_FADE_IN = 0, PHASE_HOLD = 1, PHASE_FADE_OUT = 2, PHASE_FLASH = 3, PHASE_VIDEO = 4 };

    // An empty sequence.
    SplashScreen();
    // Frees the logo records still queued and the current one.
    ~SplashScreen() override;

    // A picture that fades in and out over 0.5 s each and holds for the
    // given seconds; pszMusic may be null.
    void addImage(const char* pszName, float fHoldTime, const char* pszMusic);
    // A picture with its own fade times (seconds; below 0.0001 raised to
    // 0.0001, so a fade of 0 takes one frame).
    void addLogo(const char* pszName, float fFadeIn, float fHoldTime, float fFadeOut, const char* pszMusic);
    // ".ogv" gives a video and ".flv" a Flash movie; the last four
    // characters are compared exactly, and any other ending throws
    // FatalErrorException "Unsupported file extension: %s\n" with them.
    void addVideo(const char* pszName);
    // The current logo leaves the screen at once; the next one starts in
    // the next frame. Nothing without a current logo.
    void skipLogo();

    // Hides the cursor and covers the screen with black tiles.
    void onEnter() override;
    // Only arms the application's quit confirmation (the sprites stay until
    // the screen is deleted).
    void onClose() override;
    // Stops every sound and hides the cursor again.
    void onActivate() override;
    // Return, Escape and Space skip the logo; never consumed.
    bool onKeyUp(int nKey, int nModifiers) override;
    // Any button skips the logo; consumed.
    bool onMouseUp(int nButton, int x, int y) override;
    // Starts the next logo when none is showing (or closes the screen when
    // none is left), then advances the current one.
    void onUpdate(float dt) override;

    // Where the sequence stands, for tests and subclasses.
    int getPhase() const { return m_nPhase; }
    float getAlpha() const { return m_fAlpha; }
    Orn::SmartPtr<Sprite> getCurrentSprite() const { return m_pCurrentSprite; }
    const SSLogoInfo* getCurrentLogo() const { return m_pCurrentLogo; }
    int getQueuedLogoCount() const { return m_lLogos.size(); }
    const Orn::List<Orn::SmartPtr<Sprite>>& getBackdrop() const { return m_lBackdrop; }

private:
    void appendLogo(SSLogoInfo* pLogo);
    // Takes the next logo off the queue and puts it on the screen.
    void startNextLogo();
    void startImage();
    void startVideo();
    // The picture logo's copy gets the current alpha.
    void applyAlpha();
    // Drops the video: its sound stops with it.
    void releaseVideo();

    // Owned; in the order added.
    Orn::List<SSLogoInfo*> m_lLogos;
    // Owned; replaced when the next logo starts.
    SSLogoInfo* m_pCurrentLogo;
    // Null between logos.
    Orn::SmartPtr<Sprite> m_pCurrentSprite;
    Orn::List<Orn::SmartPtr<Sprite>> m_lBackdrop;
    Orn::SmartPtr<VideoSprite> m_pVideoSprite;
    int m_nPhase;
    float m_fHoldRemaining;
    // 0..255.
    float m_fAlpha;
};
