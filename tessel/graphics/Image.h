// The engine's picture: stored pixels placed inside a larger virtual canvas,
// with an insertion point, copy-on-write sharing, lazy mirroring and blits.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/ImageFormat.h"
#include "tessel/graphics/Rect.h"

class ImageFactory;
class Shape;

// Geometry lives here once for every platform; the pixel store and the pixel
// primitives (the pure virtual slots) come from the platform's image class.
// Coordinates are virtual-canvas coordinates unless a name says "pixel" or
// "physical": those are stored-pixel coordinates (virtual minus the stored
// offset). Held through Orn::SmartPtr; main thread only.
class Image : public Orn::RefCountedObject {
public:
    Image();
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Platform: pixels per logical unit of the stored pixels (1.0 unless set).
    virtual void setScale(float fScale) = 0;
    virtual float getScale() = 0;
    // Platform: draws srcRect of src (src's virtual coordinates) blended by
    // src's surface alpha and colour key, with src's insertion point landing
    // on (x, y); clipped with clipBlit.
    virtual void blitRect(Image* pSrc, const Rect& srcRect, int x, int y) = 0;
    virtual void blit(Image* pSrc, int x, int y);
    // Platform: as blitRect, but src's pixels (alpha included) replace ours.
    virtual void copyRect(Image* pSrc, const Rect& srcRect, int x, int y) = 0;
    virtual void copy(Image* pSrc, int x, int y);
    // Platform: every stored pixel becomes the colour.
    virtual void fill(Color color) = 0;
    virtual ImageFormat getFormat() = 0;
    // Platform: a new image with the pixels in that format and this geometry.
    virtual Orn::SmartPtr<Image> convert(const ImageFormat& format) = 0;
    virtual bool hasAlpha() = 0;
    virtual bool hasColorKey() = 0;
    virtual void setColorKey(Color key) = 0;
    virtual void getColorKey(Color* pKey) = 0;
    // Platform: carries out pending changes, then converts to the video
    // driver's alpha (or opaque) format.
    virtual void convertToAlphaFormat() = 0;
    virtual void convertToOpaqueFormat() = 0;
    // Platform: whole-image opacity 0..255.
    virtual void setSurfaceAlpha(int nAlpha) = 0;
    virtual int getSurfaceAlpha() = 0;
    // The platform marks its video copy stale; called after mirroring and
    // after applyMask.
    virtual void onGeometryChanged();
    // Drops the cached collision shape; the platform also marks its video
    // copy stale. Called after the pixel edits.
    virtual void onPixelsChanged();
    // Platform: every getPixel/setPixel is bracketed by lock and unlock.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Platform: stored-pixel coordinates, no range check, no pending flips.
    virtual void getPixel(Color* pColor, int x, int y) = 0;
    virtual void setPixel(int x, int y, Color color) = 0;
    // Platform: the rectangle (sx, sy, w, h) of src alpha-blended onto this
    // image with src's insertion point at (x, y), pixel by pixel with
    // blendPixel, after clipBlit.
    virtual void blendRect(Image* pSrc, int sx, int sy, int w, int h, int x, int y) = 0;
    // Platform: use src's pixel store (counted).
    virtual void sharePixels(Image* pSrc) = 0;
    // Platform: a new store covering the virtual rectangle (x, y, w, h),
    // keeping the pixels where old and new overlap, transparent elsewhere.
    virtual void setDataRect(int x, int y, int w, int h) = 0;
    // Platform: decodes the named resource and sets the geometry.
    virtual void loadFromResource(const char* pszName, bool bTrim, int nFlags) = 0;
    // Platform: shrinks the stored pixels to the box of non-transparent ones.
    virtual void trim() = 0;
    // Platform: a private copy of a shared store.
    virtual void unshare() = 0;
    // Platform: mirror the stored pixels.
    virtual void flipHorizontal() = 0;
    virtual void flipVertical() = 0;

    // The virtual canvas.
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    void getSize(int* pnWidth, int* pnHeight) const;
    // The height when bHeight is set, else the width.
    int getDimension(bool bHeight) const { return bHeight ? m_nHeight : m_nWidth; }
    // The stored pixels.
    int getPhysicalWidth() const { return m_nPhysWidth; }
    int getPhysicalHeight() const { return m_nPhysHeight; }
    void getPhysicalSize(int* pnWidth, int* pnHeight) const;
    Point getPhysicalSizePoint() const
    {
        return Point(static_cast<float>(m_nPhysWidth), static_cast<float>(m_nPhysHeight));
    }
    // Where the stored pixels sit in the virtual canvas.
    void getPhysicalOffset(int* pnX, int* pnY) const;
    Point getPhysicalOffsetPoint() const
    {
        return Point(static_cast<float>(m_nOffsetX), static_cast<float>(m_nOffsetY));
    }
    // For the video driver: where this image's pixels begin in the store it
    // uses, and the mirroring not yet carried out on them.
    void getStoreOffset(int* pnX, int* pnY) const;
    void getPendingFlips(bool* pbHorizontal, bool* pbVertical) const;
    bool isShared() const { return m_bShared; }
    // Stored offset (x, y), canvas w x h; the platform calls it whenever it
    // creates, loads, trims or grows the stored pixels.
    void setVirtualRect(int x, int y, int w, int h);
    // The canvas and the stored pixels relative to the insertion point.
    Rect getBounds() const;
    Rect getPhysicalBounds() const;
    Orn::String getName() const { return m_sName; }
    void setName(const char* pszName) { m_sName = pszName; }

    // The insertion point: the point that lands on a sprite's position and
    // on the destination point of every blit.
    void getHotSpot(int* pnX, int* pnY) const;
    int getHotSpotX() const { return m_nHotX; }
    int getHotSpotY() const { return m_nHotY; }
    Point getHotSpot() const { return Point(static_cast<float>(m_nHotX), static_cast<float>(m_nHotY)); }
    void setHotSpot(int x, int y);
    // Floats truncate toward zero.
    void setHotSpot(const Point& p);
    // From the alignment flags below (the bits of a font's alignment):
    // right and bottom are the last pixel; with HOT_SPOT_OF_PIXELS the
    // stored pixels are aligned instead of the whole canvas.
    enum {
        HOT_SPOT_LEFT = 0x1,
        HOT_SPOT_RIGHT = 0x2,
        HOT_SPOT_HCENTER = 0x4,
        HOT_SPOT_TOP = 0x8,
        HOT_SPOT_BOTTOM = 0x10,
        HOT_SPOT_VCENTER = 0x20,
        HOT_SPOT_CENTER = HOT_SPOT_HCENTER | HOT_SPOT_VCENTER,
        HOT_SPOT_OF_PIXELS = 0x40
    };
    void alignHotSpot(int nFlags);

    // Mirror the image; the pixels follow lazily in applyPending (or never,
    // when the image is only drawn: the driver mirrors texture coordinates).
    // The cached hit mask is dropped at once.
    void hflip();
    void vflip();
    // Copies a shared store, then carries out pending flips. Every pixel
    // edit, blit and conversion runs it first.
    void applyPending();
    void unshareIfNeeded();

    // A new image showing the rectangle of this canvas; without bCopy it
    // shares the pixel store until either side writes.
    Orn::SmartPtr<Image> getSubImage(int x, int y, int w, int h, bool bCopy);
    Orn::SmartPtr<Image> getSubImage(const Rect& rect, bool bCopy);
    // The whole image, with the same insertion point, name and collision shape.
    Orn::SmartPtr<Image> clone(bool bCopy);
    // Makes this empty image a view of the rectangle (x, y, w, h) of src.
    void initSubImage(Image* pSrc, int x, int y, int w, int h);
    // Surface alpha, colour key, insertion point, stored offset, canvas size.
    void copyGeometryFrom(Image* pSrc);
    void copyKeyAndAlphaFrom(Image* pSrc);

    // Transparency tests. Reads honour pending flips: a mirrored image
    // answers for the mirrored pixels even before they are carried out.
    // Outside the stored pixels everything is transparent.
    bool isTransparent(int x, int y, int nAlphaThreshold);
    bool isTransparent(const Point& p, int nAlphaThreshold);
    // Stored-pixel coordinates; the caller locks. Alpha <= threshold, or
    // equal to the colour key; an image with neither is opaque.
    bool isPixelTransparent(int x, int y, int nAlphaThreshold);
    // A whole stored row or column transparent; they lock themselves.
    bool isRowTransparent(int y, int nAlphaThreshold);
    bool isColumnTransparent(int x, int nAlphaThreshold);
    // Stored pixels [x0, x1) of row y (or [y0, y1) of column x) fully
    // transparent: alpha exactly 0, or the colour key. The caller locks.
    bool isRowSpanClear(int y, int x0, int x1);
    bool isColumnSpanClear(int x, int y0, int y1);
    // Opaque black outside the stored pixels.
    Color getColorAt(int x, int y);
    // Outside the stored pixels nothing happens. A shared store is copied
    // and pending flips are carried out first, so no other image changes;
    // the cached hit mask is dropped.
    void setColorAt(int x, int y, Color color);

    // Pixel edits over the stored pixels. Channels: 0 red, 1 green, 2 blue.
    void remapChannels(int i, int j, int k);
    // Each colour channel times c's channel >> 8; alpha kept.
    void multiplyColor(Color c);
    // alpha * factor >> 8, at most 255, on pixels that are not fully
    // transparent; 255 leaves the image alone, a negative factor acts as 0.
    void multiplyAlpha(int nFactor);
    // The mask's alpha (or red, without alpha) becomes our alpha (mode 0) or
    // scales it (mode 1, >> 8). Walks only the stored pixels both images
    // have, so a trimmed image or a smaller mask is never overrun. Drops the
    // cached hit mask.
    void applyMask(Image* pMask, int nMode);
    // A new opaque image of the stored size whose pixels are (a, a, a, 255).
    Orn::SmartPtr<Image> alphaToGrey();

    // Draws src with its insertion point on (x, y): blended pixel by pixel
    // when both images have alpha, else with the platform's blit.
    void drawImage(Image* pSrc, int x, int y);
    void drawImageRect(Image* pSrc, const Rect& srcRect, int x, int y);
    // The clipping shared by the platform's blits; (x, y) already has src's
    // insertion point subtracted. Clips the source to its stored pixels and
    // the target to this canvas, grows our stored pixels to take the
    // drawing, and converts all six values to stored-pixel coordinates.
    // False when nothing is left to draw.
    bool clipBlit(Image* pSrc, int* pnSrcX, int* pnSrcY, int* pnWidth, int* pnHeight, int* pnX, int* pnY);
    // The alpha-blend rule of blendRect for one pixel pair (see Image.cpp).
    static Color blendPixel(const Color& dst, const Color& src);

    // The cached hit mask and the parameters it was built for; the shape
    // class builds and stores it, this image only keeps and drops it.
    Orn::SmartPtr<Orn::RefCountedObject> findCollisionShape(int nCellSize, int nAlphaThreshold, float fSolidity) const;
    void storeCollisionShape(const Orn::SmartPtr<Orn::RefCountedObject>& pShape, int nCellSize, int nAlphaThreshold,
        float fSolidity);
    void dropCollisionShape();
    // The hit mask for these values: the cached one when it was built for
    // exactly them, else a new one (threshold 0..255, solidity 0..1) that
    // replaces the cache. Defined with the shape (ImageCollisionShape.cpp).
    Orn::SmartPtr<Shape> getCollisionShape(int nCellSize, int nAlphaThreshold, float fSolidity);

    // The platform's image factory, through the application; throws when
    // no platform or factory is installed yet.
    static ImageFactory* getFactory();
    // The application's cached image of that resource name; throws
    // FatalErrorException when the application does not exist yet.
    static Orn::SmartPtr<Image> getCached(const char* pszName);

    // --- Loading by resource name (ImageLoading.cpp) ---

    // Fills this empty image from the resources: the ".subimage" view when
    // one exists, else the decoded picture; then the ".spec" canvas when one
    // exists, else a trim when asked for and auto-trim is on. A sub-image
    // chain that leads back to an image being loaded throws.
    void load(const char* pszName, bool bTrim, int nFlags);
    // "vcanvas width height x y" lines; the last one wins. Numbers beyond
    // +-2^29 (which the image's edge arithmetic could not hold) and negative
    // sizes throw FatalErrorException.
    void loadDescription(const char* pszResourceName);
    // "source x y width height": a view of that rectangle of the source
    // image (through the image cache), sharing its pixels; numbers as above.
    void loadSubImageFile(const char* pszResourceName);
    // Process-wide, off at start.
    static void setAutoTrim(bool bOn) { s_bAutoTrim = bOn; }
    static bool isAutoTrim() { return s_bAutoTrim; }

protected:
    // A stored pixel read with pending flips honoured.
    void readPixel(Color* pColor, int x, int y);

    int m_nPhysWidth;
    int m_nPhysHeight;
    int m_nHotX;
    int m_nHotY;
    int m_nStoreX;
    int m_nStoreY;
    int m_nOffsetX;
    int m_nOffsetY;
    int m_nWidth;
    int m_nHeight;
    bool m_bShared;
    bool m_bPendingHFlip;
    bool m_bPendingVFlip;
    Orn::SmartPtr<Orn::RefCountedObject> m_pCollisionShape;
    int m_nShapeCellSize;
    int m_nShapeAlphaThreshold;
    float m_fShapeSolidity;
    Orn::String m_sName;

private:
    // Every stored pixel, pending flips carried out first: fnChange(Color&)
    // changes the colour and answers whether to write it back. The pixels
    // count as changed afterwards.
    template <class Change> void changePixels(Change fnChange);
    // One axis of hflip or vflip: the pending flag toggles, the hot spot and
    // the stored pixels' offset are mirrored within the size.
    void mirrorPending(bool& bPending, int& nHot, int& nOffset, int nSize, int nPhysSize);
    // nCount stored pixels from (x, y) on in steps of (dx, dy): each
    // transparent by isPixelTransparent, or each clear as the span tests
    // ask. The caller locks.
    bool isLineTransparent(int x, int y, int dx, int dy, int nCount, int nAlphaThreshold);
    bool isSpanClear(int x, int y, int dx, int dy, int nCount);

    static bool s_bAutoTrim;
};
