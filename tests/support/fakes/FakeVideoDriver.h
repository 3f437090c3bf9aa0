// A recording video driver: keeps the state it is told and answers from it,
// with no window. Tests preset the public fields to steer its answers.
#pragma once

#include "fakes/FakeCallLog.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <algorithm>
#include <vector>

// Each call is written as text to the shared call log, and the state it is given is kept so the
// getters answer from it; drawFrame walks the application's modes and copies what it reads of each
// drawn sprite into m_drawn, which tests inspect after a frame.
class FakeVideoDriver : public IVideoDriver {
public:
    explicit FakeVideoDriver(FakeCallLogPtr pLog = std::make_shared<FakeCallLog>()) : m_pLog(pLog)
    {
        // Opaque pixels are 24-bit with red in the low byte, green in the next and blue in the
        // third; the alpha format adds the top byte as the alpha mask, cast to fit the int field.
        m_opaqueFormat = ImageFormat { 24, 0, 0x000000FF, 0x0000FF00, 0x00FF0000 };
        m_alphaFormat = ImageFormat { 32, static_cast<int>(0xFF000000u), 0x000000FF, 0x0000FF00, 0x00FF0000 };
    }
    ~FakeVideoDriver() override { m_pLog->add("~FakeVideoDriver()"); }

    void setScale(float fScale) override
    {
        m_pLog->add("video.setScale(%g)", fScale);
        IVideoDriver::setScale(fScale);
    }
    void init(const Orn::SmartPtr<Image>& pIcon) override
    {
        // Only the raw pointer is kept; the log notes just whether an icon came with the call.
        m_pIcon = pIcon.get();
        m_pLog->add("video.init(%s)", pIcon.get() ? "icon" : "null");
    }
    void shutdown() override { m_pLog->add("video.shutdown()"); }
    const char* getName() override { return "Fake video"; }
    bool is3D() override { return m_b3D; }
    void checkDeviceLost() override { m_pLog->add("video.checkDeviceLost()"); }
    void onFocusLost() override { m_pLog->add("video.onFocusLost()"); }
    bool setVideoMode(int nWidth, int nHeight, int nFlags) override
    {
        m_pLog->add("video.setVideoMode(%d,%d,0x%X)", nWidth, nHeight, static_cast<unsigned>(nFlags));
        // The request is logged before this check, so a refused mode still appears in the log
        // while size, fullscreen and depth keep their old values.
        if (!m_bVideoModeResult)
            return false;
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        // For example, setVideoMode(640, 480, VideoFlagFullscreen) leaves width 640, height 480
        // and isFullscreen true.
        m_bFullscreen = (nFlags & VideoFlagFullscreen) != 0;
        m_nBitDepth = depthFromFlags(nFlags);
        return true;
    }
    bool isFullscreen() override { return m_bFullscreen; }
    void setFullscreen(bool bFullscreen) override
    {
        m_pLog->add("video.setFullscreen(%d)", bFullscreen ? 1 : 0);
        // With m_bFullscreenSwitchWorks false the request is logged but isFullscreen keeps its
        // previous answer.
        if (m_bFullscreenSwitchWorks)
            m_bFullscreen = bFullscreen;
    }
    int getBitDepth() override { return m_nBitDepth; }
    void setBitDepth(int nBits) override
    {
        m_pLog->add("video.setBitDepth(%d)", nBits);
        m_nBitDepth = nBits;
    }
    ImageFormat getOpaqueFormat() override { return m_opaqueFormat; }
    ImageFormat getAlphaFormat() override { return m_alphaFormat; }
    void setWindowTitle(const char* pszTitle) override
    {
        // A null title is stored and logged as an empty string.
        m_sTitle = pszTitle ? pszTitle : "";
        m_pLog->add("video.setWindowTitle(%s)", m_sTitle.c_str());
    }
    void iconify() override { m_pLog->add("video.iconify()"); }
    // What the driver reads of one sprite under the drawing contract.
    struct DrawnSprite {
        Sprite* pSprite;
        Image* pImage;
        int nPhysWidth, nPhysHeight, nOffsetX, nOffsetY, nStoreX, nStoreY, nHotX, nHotY;
        bool bHFlip, bVFlip;
        float fX, fY, fRotation, fScaleX, fScaleY;
        bool bScaled;
        // Image surface alpha / 255 x sprite alpha, clamped to [0, 1].
        float fOpacity;
        // The tint's red, green and blue / 255.
        float fTintR, fTintG, fTintB;
        int nDrawFlags, nBlendMode;
        bool bMasked;
        int nPathPoints, nPathStamp;
        // Where the first stored pixel lands.
        Point topLeftOnScreen;
    };

    // Like the real drivers: the modes from the lowest drawn one up to the
    // top, each live and drawn mode's layers in order, the cursor last.
    void drawFrame() override
    {
        ++m_nFramesDrawn;
        m_pLog->add("video.drawFrame()");
        // Cleared at the start of each frame, so m_drawn holds only this frame's sprites; without
        // an application the frame is still counted and logged but left empty.
        m_drawn.clear();
        GameApp* pApp = GameApp::get();
        if (!pApp)
            return;
        // Index 0 is the topmost mode, so counting down paints it last; a lowest index below 0
        // draws nothing.
        for (int i = pApp->getLowestDrawnMode(); i >= 0; --i)
            drawMode(pApp->getMode(i));
    }
    void drawMode(GameMode* pMode)
    {
        if (!pMode->isLive() || !pMode->isDrawn())
            return;
        // The clear only reaches the log, in order among the other calls; it does not touch
        // m_drawn.
        if (pMode->hasFlag(GameMode::MF_CLEAR_FIRST))
            clear(Color(0, 0, 0, 255));
        for (SpriteLayer* pLayer : pMode->getDrawLayers())
            for (Orn::SmartPtr<Sprite>& pSprite : *pLayer)
                drawSprite(pSprite.get());
    }
    // Records a visible sprite with a drawn image; skips the others.
    void drawSprite(Sprite* pSprite)
    {
        // The drawn image is fetched before the visibility test; a hidden sprite or one without an
        // image leaves no entry.
        Orn::SmartPtr<Image> pImage = pSprite->getDrawnImage();
        if (!pSprite->isVisible() || !pImage)
            return;
        DrawnSprite d;
        d.pSprite = pSprite;
        d.pImage = pImage.get();
        pImage->getPhysicalSize(&d.nPhysWidth, &d.nPhysHeight);
        pImage->getPhysicalOffset(&d.nOffsetX, &d.nOffsetY);
        pImage->getStoreOffset(&d.nStoreX, &d.nStoreY);
        pImage->getHotSpot(&d.nHotX, &d.nHotY);
        pImage->getPendingFlips(&d.bHFlip, &d.bVFlip);
        pSprite->getPositionF(&d.fX, &d.fY);
        d.fRotation = pSprite->getRotation();
        pSprite->getScale(&d.fScaleX, &d.fScaleY);
        d.bScaled = pSprite->isScaled();
        // For example, surface alpha 128 and sprite alpha 0.5 give 128 / 255 x 0.5, about 0.25;
        // surface alpha 255 with sprite alpha 2 clamps to 1.
        d.fOpacity = std::min(1.0f, std::max(0.0f, pImage->getSurfaceAlpha() / 255.0f * pSprite->getAlpha()));
        Color tint = pSprite->getColor();
        d.fTintR = tint.r / 255.0f;
        d.fTintG = tint.g / 255.0f;
        d.fTintB = tint.b / 255.0f;
        d.nDrawFlags = pSprite->getDrawFlags();
        d.nBlendMode = pSprite->getBlendMode();
        d.bMasked = pSprite->isMasked();
        d.nPathPoints = pSprite->getPath().size();
        d.nPathStamp = pSprite->getPathStamp();
        // The image's physical offset is taken through the sprite's local-to-screen mapping, so
        // position, scale and rotation all bear on it.
        d.topLeftOnScreen = pSprite->localToScreen(pImage->getPhysicalOffsetPoint());
        m_drawn.push_back(d);
    }
    void present() override { m_pLog->add("video.present()"); }
    void clear(Color c) override { m_pLog->add("video.clear(%d,%d,%d,%d)", c.r, c.g, c.b, c.a); }
    void clearScreen(Color c) override { m_pLog->add("video.clearScreen(%d,%d,%d,%d)", c.r, c.g, c.b, c.a); }
    int getWidth() override { return m_nWidth; }
    int getHeight() override { return m_nHeight; }
    void getSize(int* pnWidth, int* pnHeight) override
    {
        if (pnWidth)
            *pnWidth = m_nWidth;
        if (pnHeight)
            *pnHeight = m_nHeight;
    }
    void setCursorImage(const Orn::SmartPtr<Image>& pImage) override
    {
        m_pCursorImage = pImage.get();
        m_pLog->add("video.setCursorImage(%s)", pImage.get() ? "image" : "null");
    }
    // Returns m_pCursorSprite as it stands; the driver never sets it, so it is null unless a test
    // assigns one.
    Sprite* getCursorSprite() override { return m_pCursorSprite; }
    void showCursor(bool bShow) override
    {
        m_pLog->add("video.showCursor(%d)", bShow ? 1 : 0);
        m_bCursorShown = bShow;
    }
    bool isCursorShown() override { return m_bCursorShown; }
    void setCustomCursor(bool bCustom) override
    {
        m_pLog->add("video.setCustomCursor(%d)", bCustom ? 1 : 0);
        // The request is always logged, but the cursor stays plain when m_bCustomCursorWorks is
        // false.
        m_bCustomCursor = bCustom && m_bCustomCursorWorks;
    }
    bool isCustomCursor() override { return m_bCustomCursor; }
    void setViewOrigin(int x, int y) override { m_pLog->add("video.setViewOrigin(%d,%d)", x, y); }
    void preloadImage(Image* /*pImage*/) override { m_pLog->add("video.preloadImage()"); }

    FakeCallLogPtr m_pLog;
    // Answers and remembered state.
    bool m_bVideoModeResult = true;
    bool m_bFullscreenSwitchWorks = true;
    bool m_bCustomCursorWorks = true;
    bool m_b3D = true;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bFullscreen = false;
    int m_nBitDepth = 0;
    bool m_bCursorShown = false;
    bool m_bCustomCursor = false;
    // Counts every drawFrame call, including those made with no application.
    int m_nFramesDrawn = 0;
    // The sprites drawn since the last frame began, in drawing order.
    std::vector<DrawnSprite> m_drawn;
    std::string m_sTitle;
    ImageFormat m_opaqueFormat;
    ImageFormat m_alphaFormat;
    // Not owned; the fake never touches what they point to.
    Image* m_pIcon = nullptr;
    Image* m_pCursorImage = nullptr;
    Sprite* m_pCursorSprite = nullptr;
};
