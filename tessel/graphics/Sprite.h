// Everything the engine puts on the screen: a picture at a position with an
// insertion point, z-order, scale, rotation, tint, opacity and clipping.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/app/SpriteLayer.h"
#include "tessel/core/app/Tooltip.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/IVisualObject.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"

class DrvSpriteData;
class GameMode;
class SpriteController;

// Draw flags: which parts of the drawing a sprite does (see the drawing
// contract in Sprite.cpp).
enum {
    SpriteDrawColor = 0x1,     // colour blending on
    SpriteDrawWriteMask = 0x2, // the sprite's pixels with alpha > 0 set the mask
    SpriteDrawClearMask = 0x4  // the mask is cleared before the sprite is drawn
};

// Hit-test modes.
enum {
    SpriteHitPixel = 0,    // alpha above 0 under the point
    SpriteHitDataRect = 1, // inside the stored pixels
    SpriteHitBounds = 2    // inside the whole virtual image
};

// Held through Orn::SmartPtr and dies with its last reference. Angles are
// degrees, clockwise on the screen; float-to-int conversions truncate.
// Registration records and holder are written only by the holding screen.
// Main thread only.
class Sprite : public IVisualObject {
public:
    Sprite();
    Sprite(Orn::SmartPtr<Image> pImage, int x, int y, int nZOrder);
    Sprite(Orn::SmartPtr<Image> pImage, const Point& p, int nZOrder);
    // The image comes from the application's image cache.
    Sprite(const char* pszImageName, int x, int y, int nZOrder);
    Sprite(const char* pszImageName, const Point& p, int nZOrder);
    Sprite(int x, int y, int nZOrder);
    Sprite(const Point& p, int nZOrder);
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The image's (virtual, unscaled) size; 0 x 0 when hidden or imageless.
    Point getSize() override;
    void getSizeWH(int* pnWidth, int* pnHeight) override;
    // A plain sprite keeps its image's size; resizable kinds override these.
    void setSize(const Point& size) override;
    void setSizeWH(int nWidth, int nHeight) override;
    int getWidth() override;
    int getHeight() override;
    Point getPosition() override;
    void setPosition(const Point& p) override;
    int getZOrder() override;
    // A change re-sorts the sprite in its holder.
    void setZOrder(int nZOrder) override;
    bool isVisible() override;
    void setVisible(bool bVisible) override;
    void setClipRect(const Rect& rect) override;
    void clearClipRect() override;
    // A point of the bounds (flags 0x1 left, 0x2 right, 0x4 centre, 0x8 top,
    // 0x10 bottom, 0x20 centre; 0x40 of the stored pixels); 0: the position.
    // Right and bottom are the exclusive edges.
    virtual Point getPositionAligned(int nFlags);
    // The position setter all others rest on. With bKeepImage the image
    // stays put on the screen and its insertion point moves to p instead;
    // the insertion point belongs to the image, so every sprite sharing it
    // sees the change.
    virtual void setPositionKeepImage(const Point& p, bool bKeepImage);
    virtual void setPositionKeepImageF(float x, float y, bool bKeepImage);
    virtual void setPositionKeepImageI(int x, int y, bool bKeepImage);
    // Stored as given; the drawing clamps the opacity to [0, 1].
    virtual void setAlpha(float fAlpha);
    // Mode 0 pixel test, 1 stored pixels, 2 whole image; any other: 0.
    // Visibility is not consulted.
    virtual bool hitTest(const Point& p);
    virtual void setHitTestMode(int nMode);
    virtual int getHitTestMode();
    virtual int getX();
    virtual int getY();
    // Screen boxes of the drawn image (whole, or its stored pixels) under
    // scale and rotation; empty when hidden or nothing is drawn.
    virtual Rect getBounds();
    virtual Rect getPhysicalBounds();
    // The sprite owns its controllers and destroys them when they finish,
    // are removed or the sprite dies.
    virtual void addController(SpriteController* pController);
    virtual void removeController(SpriteController* pController);
    virtual void updateControllers(float dt);
    virtual void finishControllers();
    virtual int getControllerCount();
    virtual SpriteController* getController(int nIndex);
    // Deletes every controller at once, without running it to its end: the
    // sprite keeps whatever the effects had made of it so far.
    void removeAllControllers();
    // Deletes every controller of class T (or derived from it) the same way.
    template <class T> void removeControllersOf()
    {
        for (int i = 0; i < getControllerCount();) {
            SpriteController* pController = getController(i);
            if (dynamic_cast<T*>(pController))
                removeController(pController);
            else
                ++i;
        }
    }
    virtual void clearPath();
    virtual bool isPaused();
    virtual void pause();
    virtual void resume();
    // Input hooks: nothing here; true answers consume the event.
    virtual void onMouseEnter();
    virtual void onMouseLeave();
    virtual void onMouseMove(int x, int y);
    virtual bool onMouseDown(int nButton);
    virtual bool onMouseUp(int nButton);
    virtual void onFocusGained();
    virtual void onFocusLost();
    virtual bool onKeyDown(int nKey, int nModifiers);
    virtual bool onKeyUp(int nKey, int nModifiers);
    virtual bool onChar(int nChar);
    // Before a new position is stored.
    virtual void onPositionChanging(int x, int y);
    // After a move: the drawn image and the holder's records catch up.
    virtual void refreshInHolder();
    virtual void onAddedToHolder();
    // Has the holder drop the sprite's tooltip, then forgets both.
    virtual void onRemovedFromHolder();
    // Brings the holder's records of the sprite (its tooltip's area and
    // whether it is enabled) in line with its visibility and bounds.
    virtual void updateHolderRegistration();

    // The image; setting it shows the sprite exactly when it is not null.
    // A control makes its picture only before it is next drawn or measured:
    // until then the image is the one it had (none, for a new one).
    Orn::SmartPtr<Image> getImage() const { return m_pImage; }
    // Makes a picture that waits for the next frame now (a control's look),
    // so that getImage gives what will be drawn; nothing for a plain sprite,
    // whose image is always set at once.
    virtual void refreshAppearance();
    void setImage(Orn::SmartPtr<Image> pImage);
    // Through the application's image cache; a failed lookup throws and
    // leaves the sprite unchanged.
    void setImageByName(const char* pszName);
    // What is actually drawn: the image, its clipped part, or null.
    Orn::SmartPtr<Image> getDrawnImage() const { return m_pClipRect ? m_pDrawnImage : m_pImage; }
    bool isClipped() const { return m_pDrawnImage != m_pImage; }
    bool hasClipRect() const { return m_pClipRect != nullptr; }
    Rect getClipRect() const;
    // Recomputes the drawn image from the image, the clip rectangle and the
    // screen placement.
    void updateClippedImage();

    float getRotation() const { return m_fRotation; }
    void setRotation(float fDegrees) { m_fRotation = fDegrees; }
    void rotateBy(float fDegrees) { m_fRotation += fDegrees; }
    float getAlpha() const { return m_fAlpha; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    void getScale(float* pfX, float* pfY) const;
    Point getScale() const { return Point(m_fScaleX, m_fScaleY); }
    bool isScaled() const { return m_fScaleX != 1.0f || m_fScaleY != 1.0f; }
    void setScale(float fX, float fY);
    void setScale(float fScale);
    void setScale(const Point& scale);
    // The tint; the drawing multiplies by its red, green and blue.
    Color getColor() const { return m_color; }
    void setColor(Color color) { m_color = color; }

    int getDrawFlags() const { return m_nDrawFlags; }
    void setDrawFlags(int nFlags) { m_nDrawFlags = nFlags; }
    // 0 normal alpha blending, 1 additive.
    int getBlendMode() const { return m_nBlendMode; }
    void setBlendMode(int nMode) { m_nBlendMode = nMode; }
    // Drawn only where the mask is set.
    bool isMasked() const { return m_bMasked; }
    void setMasked(bool bMasked) { m_bMasked = bMasked; }

    // Outline points, relative to the position; when present the driver
    // draws them instead of the image. Setting stamps the current frame.
    void setPath(const Orn::List<Point>& lPoints);
    const Orn::List<Point>& getPath() const { return m_lPath; }
    int getPathStamp() const { return m_nPathStamp; }

    // Named pointer-sized values; never freed by the sprite. A missing name
    // raises FatalErrorException.
    void setProperty(const char* pszName, void* pValue);
    void* getProperty(const char* pszName);
    bool removeProperty(const char* pszName);

    // The image point under a screen point, and back. Both use the drawn
    // image, so on a clipped sprite they answer for the clipped part.
    Point screenToLocal(const Point& p);
    Point localToScreen(const Point& p);

    // A new plain sprite showing the same thing; properties, controllers,
    // pause state and holder are not copied.
    Orn::SmartPtr<Sprite> clone();

    // Screen-point tests against the drawn image.
    bool hitTestBounds(const Point& p);
    bool hitTestBounds(int x, int y);
    bool hitTestDataRect(const Point& p);
    bool hitTestPixel(const Point& p, int nAlphaThreshold);

    // --- Sprite against sprite (SpriteCollision.cpp) ---
    // Both sprites need an image; with either missing the answer is false.
    // The drawn images' whole boxes, or their stored pixels' boxes, placed
    // by position, insertion point, scale and rotation, overlap.
    bool overlaps(Orn::SmartPtr<Sprite> pOther);
    bool overlapsPhysical(Orn::SmartPtr<Sprite> pOther);
    // The images' hit masks (cells of nCellSize pixels; a pixel counts when
    // its alpha is above nAlphaThreshold, 0..255) touch. Each image builds
    // its mask once and keeps it while these values stay the same.
    bool collidesWith(Orn::SmartPtr<Sprite> pOther, int nAlphaThreshold, int nCellSize);
    // --- end of sprite against sprite ---

    // The holder, not counted; set when a screen adds the sprite.
    void setHolder(GameMode* pHolder);
    GameMode* getHolder() const { return m_pHolder; }
    // Forgets the holder and its tooltip record without any hook: for a
    // holder that lets all its sprites go at once (closing or going away).
    void forgetHolder()
    {
        m_pHolder = nullptr;
        m_hTooltip = nullptr;
    }
    SpriteRegistration& getDrawRegistration() { return m_drawRegistration; }
    SpriteRegistration& getControlRegistration() { return m_controlRegistration; }
    SpriteRegistration& getUpdateRegistration() { return m_updateRegistration; }

    // --- Tooltip over the sprite's stored pixels (the holder keeps the
    // record; see GameMode's tooltips). All three need a holder, else
    // AssertFailException. ---

    // The first call makes the tooltip (area: the physical bounds); later
    // ones set its position (fixed unless tooltipFollowsPointer()) and text.
    void setTooltip(const char* pszText, const Point& position);
    // Needs a tooltip.
    void setTooltipStyle(const char* pszStyle);
    // Nothing without a tooltip.
    void removeTooltip();
    // The holder's record; null without a tooltip.
    TooltipHandle getTooltip() const { return m_hTooltip; }

    // The video driver's record; the sprite deletes it (and one it replaces).
    DrvSpriteData* getDriverData() const { return m_pDriverData; }
    void setDriverData(DrvSpriteData* pData);

private:
    void init(float x, float y, int nZOrder);
    // The screen box of a rectangle relative to the insertion point.
    Rect transformBounds(const Rect& local);

    SpriteRegistration m_drawRegistration;
    SpriteRegistration m_controlRegistration;
    SpriteRegistration m_updateRegistration;
    GameMode* m_pHolder;
    TooltipHandle m_hTooltip;
    Orn::Hash<Orn::String, void*> m_hProperties;
    Orn::SmartPtr<Image> m_pImage;
    int m_nZOrder;
    bool m_bVisible;
    float m_fX;
    float m_fY;
    float m_fAlpha;
    float m_fRotation;
    Color m_color;
    float m_fScaleX;
    float m_fScaleY;
    int m_nDrawFlags;
    int m_nBlendMode;
    bool m_bMasked;
    Orn::List<SpriteController*> m_lControllers;
    bool m_bPaused;
    Orn::List<Point> m_lPath;
    int m_nPathStamp;
    Rect* m_pClipRect;
    Orn::SmartPtr<Image> m_pDrawnImage;
    int m_nHitTestMode;
    DrvSpriteData* m_pDriverData;
};
