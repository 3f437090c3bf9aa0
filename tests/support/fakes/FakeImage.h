// An in-memory platform image over RGBA pixels: a counted pixel store that
// sub-images share, strict bounds and lock checks, and counters of the
// change notifications, so tests see exactly what Image asks of a platform.
#pragma once

#include "orn2/Exception.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/Image.h"

#include <functional>
#include <string>
#include <vector>

// The pixels several images can share (copy on write is Image's business).
class FakePixelStore : public Orn::RefCountedObject {
public:
    // Pixels are stored row by row, nWidth × nHeight of them, each set to fill; the size_t cast
    // makes the product in size_t, not int.
    FakePixelStore(int nWidth, int nHeight, Color fill)
        : m_nWidth(nWidth),
          m_nHeight(nHeight),
          m_pixels(static_cast<size_t>(nWidth) * nHeight, fill)
    {
    }
    Color& at(int x, int y)
    {
        // Every access is bounds-checked against the whole store, so an image that reads outside
        // its own rectangle but inside the store is not caught here.
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
            ORN_THROW(Orn::AssertFailException, "FakePixelStore: pixel outside the store");
        return m_pixels[static_cast<size_t>(y) * m_nWidth + x];
    }

    int m_nWidth;
    int m_nHeight;
    std::vector<Color> m_pixels;
};

// Each image sees the m_nPhysWidth × m_nPhysHeight rectangle at m_nStoreX, m_nStoreY of its store,
// and every pixel access in this class adds that offset.
class FakeImage : public Image {
public:
    // Without pixels (all geometry 0), as the factory's createEmpty makes it.
    FakeImage() {}
    // w x h pixels of one colour; bAlpha gives the image an alpha channel.
    FakeImage(int nWidth, int nHeight, bool bAlpha, Color fill) : m_bAlpha(bAlpha)
    {
        adopt(new FakePixelStore(nWidth, nHeight, fill));
    }
    FakeImage(int nWidth, int nHeight, bool bAlpha, const std::vector<Color>& pixels)
    {
        loadPixels(nWidth, nHeight, bAlpha, pixels);
    }

    // Replaces the pixels by a new private store (row by row, top first).
    void loadPixels(int nWidth, int nHeight, bool bAlpha, const std::vector<Color>& pixels)
    {
        // For example, a 3 × 2 image needs exactly six colours; any other count throws before
        // anything is changed.
        if (pixels.size() != static_cast<size_t>(nWidth) * nHeight)
            ORN_THROW(Orn::AssertFailException, "FakeImage: pixel count does not match the size");
        FakePixelStore* pStore = new FakePixelStore(nWidth, nHeight, Color(0, 0, 0, 0));
        // The blank store is made first and then overwritten, so the store's own width and height
        // stay those given.
        pStore->m_pixels = pixels;
        m_bAlpha = bAlpha;
        adopt(pStore);
    }

    // Test helpers: stored pixels as the platform holds them (no flips).
    Color storedAt(int x, int y) { return m_pStore->at(m_nStoreX + x, m_nStoreY + y); }
    // A raw pointer; the store stays owned by m_pStore and by any image sharing it.
    FakePixelStore* getStore() const { return m_pStore.get(); }
    // Makes the stored pixels a trimmed part of a larger canvas.
    void placeInCanvas(int x, int y, int nWidth, int nHeight) { setVirtualRect(x, y, nWidth, nHeight); }

    void setScale(float fScale) override { m_fScale = fScale; }
    float getScale() override { return m_fScale; }
    void blitRect(Image* pSrc, const Rect& srcRect, int x, int y) override
    {
        ++m_nBlits;
        transfer(pSrc, srcRect, x, y, false);
    }
    void copyRect(Image* pSrc, const Rect& srcRect, int x, int y) override
    {
        ++m_nCopies;
        transfer(pSrc, srcRect, x, y, true);
    }
    // Like the real platform: writes its own rectangle of a shared store.
    void fill(Color color) override
    {
        // Only this image's rectangle is written, but other images on the same store see the
        // change.
        for (int y = 0; y < m_nPhysHeight; ++y)
            for (int x = 0; x < m_nPhysWidth; ++x)
                m_pStore->at(m_nStoreX + x, m_nStoreY + y) = color;
        onPixelsChanged();
    }
    ImageFormat getFormat() override
    {
        // The alpha mask is the top byte and the colour masks the three lower bytes; the 24-bit
        // form has no alpha mask, which convert reads as no alpha channel.
        if (m_bAlpha)
            return ImageFormat { 32, static_cast<int>(0xFF000000u), 0x000000FF, 0x0000FF00, 0x00FF0000 };
        return ImageFormat { 24, 0, 0x000000FF, 0x0000FF00, 0x00FF0000 };
    }
    Orn::SmartPtr<Image> convert(const ImageFormat& format) override
    {
        applyPending();
        // The copy gets a private store of this image's physical size; whether it has alpha
        // follows from the format's alpha mask alone.
        FakeImage* pNew = new FakeImage(m_nPhysWidth, m_nPhysHeight, format.m_nAlphaMask != 0, Color());
        for (int y = 0; y < m_nPhysHeight; ++y)
            for (int x = 0; x < m_nPhysWidth; ++x)
                pNew->m_pStore->at(x, y) = m_pStore->at(m_nStoreX + x, m_nStoreY + y);
        Orn::SmartPtr<Image> p(pNew);
        // The geometry is copied after the pixels, replacing the plain 0, 0, width, height that
        // the constructor set.
        pNew->copyGeometryFrom(this);
        return p;
    }
    bool hasAlpha() override { return m_bAlpha; }
    bool hasColorKey() override { return m_bColorKey; }
    void setColorKey(Color key) override
    {
        m_bColorKey = true;
        m_colorKey = key;
    }
    void getColorKey(Color* pKey) override { *pKey = m_colorKey; }
    // Only the flag and the counters change; the stored colours stay as they were.
    void convertToAlphaFormat() override
    {
        applyPending();
        m_bAlpha = true;
        ++m_nFormatConversions;
        onPixelsChanged();
    }
    void convertToOpaqueFormat() override
    {
        applyPending();
        m_bAlpha = false;
        ++m_nFormatConversions;
        onPixelsChanged();
    }
    void setSurfaceAlpha(int nAlpha) override { m_nSurfaceAlpha = nAlpha; }
    int getSurfaceAlpha() override { return m_nSurfaceAlpha; }
    void onGeometryChanged() override
    {
        ++m_nGeometryChanges;
        Image::onGeometryChanged();
    }
    void onPixelsChanged() override
    {
        ++m_nPixelChanges;
        Image::onPixelsChanged();
    }
    void lock() override
    {
        // Locks nest: the depth goes back down with each unlock, while m_nLocks counts every lock
        // ever taken.
        ++m_nLockDepth;
        ++m_nLocks;
    }
    void unlock() override
    {
        // An unlock with no lock left throws instead of letting the depth go negative.
        if (m_nLockDepth <= 0)
            ORN_THROW(Orn::AssertFailException, "FakeImage: unlock without lock");
        --m_nLockDepth;
    }
    // Strict: only inside this image's own stored pixels, only while locked.
    void getPixel(Color* pColor, int x, int y) override
    {
        checkAccess(x, y);
        *pColor = m_pStore->at(m_nStoreX + x, m_nStoreY + y);
    }
    void setPixel(int x, int y, Color color) override
    {
        checkAccess(x, y);
        m_pStore->at(m_nStoreX + x, m_nStoreY + y) = color;
    }
    void blendRect(Image* pSrc, int sx, int sy, int w, int h, int x, int y) override
    {
        ++m_nBlends;
        // The hot spot is subtracted, so x, y name where the source's hot spot lands: hot spot 3,
        // 2 drawn at 10, 10 starts at 7, 8.
        x -= pSrc->getHotSpotX();
        y -= pSrc->getHotSpotY();
        // clipBlit narrows both rectangles to what fits; when nothing is left, nothing is locked
        // or counted as a pixel change.
        if (!clipBlit(pSrc, &sx, &sy, &w, &h, &x, &y))
            return;
        // getPixel and setPixel throw outside a lock, so both images are locked; the depth count
        // lets pSrc be this image too.
        lock();
        pSrc->lock();
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                Color s, d;
                pSrc->getPixel(&s, sx + i, sy + j);
                // A fully transparent source pixel leaves the destination untouched; any other
                // goes through Image::blendPixel.
                if (s.a == 0)
                    continue;
                getPixel(&d, x + i, y + j);
                setPixel(x + i, y + j, Image::blendPixel(d, s));
            }
        }
        pSrc->unlock();
        unlock();
        onPixelsChanged();
    }
    // The pixel format belongs to the store, so it comes along.
    void sharePixels(Image* pSrc) override
    {
        // Both images now hold the same counted store, so writes through either show in the other
        // until one of them calls unshare.
        m_pStore = asFake(pSrc)->m_pStore;
        m_bAlpha = asFake(pSrc)->m_bAlpha;
    }
    void setDataRect(int x, int y, int w, int h) override
    {
        ++m_nDataRectChanges;
        FakePixelStore* pNew = new FakePixelStore(w, h, Color(0, 0, 0, 0));
        for (int j = 0; j < m_nPhysHeight; ++j) {
            for (int i = 0; i < m_nPhysWidth; ++i) {
                // A stored pixel i, j sits at i + m_nOffsetX, j + m_nOffsetY of the canvas, and
                // the new store starts at x, y; with offset 2, 1 and a new rect at 3, 3, pixel 1,
                // 2 lands at 0, 0.
                int nx = i + m_nOffsetX - x;
                int ny = j + m_nOffsetY - y;
                // Pixels outside the new rectangle are dropped, and new space outside the old one
                // stays transparent.
                if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                    pNew->at(nx, ny) = m_pStore->at(m_nStoreX + i, m_nStoreY + j);
            }
        }
        // adopt resets the virtual rectangle to the new store's size, so the canvas size is kept
        // here and put back together with the new data offset.
        int nWidth = m_nWidth;
        int nHeight = m_nHeight;
        adopt(pNew);
        setVirtualRect(x, y, nWidth, nHeight);
    }
    // Asks the loader the test installed (see FakeImageFactory).
    void loadFromResource(const char* pszName, bool bTrim, int /*nFlags*/) override
    {
        // Both no installed loader and a loader that returns false give the same ResourceException
        // naming the picture.
        if (!m_fnLoader || !m_fnLoader(this, pszName))
            ORN_THROW(Orn::ResourceException, (std::string("No picture named ") + pszName).c_str());
        if (bTrim)
            trim();
    }
    void trim() override
    {
        int nTop = 0, nBottom = m_nPhysHeight - 1, nLeft = 0, nRight = m_nPhysWidth - 1;
        while (nTop <= nBottom && isRowTransparent(nTop, 0))
            ++nTop;
        // A picture with no opaque row becomes an empty 0 × 0 data rectangle.
        if (nTop > nBottom) {
            setDataRect(0, 0, 0, 0);
            return;
        }
        // These loops need no bounds checks: row nTop has ink, so each scan stops at it or before
        // it.
        while (isRowTransparent(nBottom, 0))
            --nBottom;
        while (isColumnTransparent(nLeft, 0))
            ++nLeft;
        while (isColumnTransparent(nRight, 0))
            --nRight;
        // With ink only in rows 2 to 4 and columns 1 to 3, this is setDataRect(1, 2, 3, 3).
        setDataRect(nLeft, nTop, nRight - nLeft + 1, nBottom - nTop + 1);
    }
    void unshare() override
    {
        ++m_nUnshares;
        // The copy holds only this image's rectangle and starts at 0, 0 of the new store, which is
        // why the offsets are reset.
        FakePixelStore* pNew = new FakePixelStore(m_nPhysWidth, m_nPhysHeight, Color(0, 0, 0, 0));
        for (int y = 0; y < m_nPhysHeight; ++y)
            for (int x = 0; x < m_nPhysWidth; ++x)
                pNew->at(x, y) = m_pStore->at(m_nStoreX + x, m_nStoreY + y);
        m_pStore = pNew;
        m_nStoreX = m_nStoreY = 0;
    }
    void flipHorizontal() override
    {
        // Only half the width is walked, swapping mirrored pairs; the middle column of an odd
        // width stays put.
        for (int y = 0; y < m_nPhysHeight; ++y)
            for (int x = 0; x < m_nPhysWidth / 2; ++x)
                std::swap(m_pStore->at(m_nStoreX + x, m_nStoreY + y),
                    m_pStore->at(m_nStoreX + m_nPhysWidth - 1 - x, m_nStoreY + y));
        onPixelsChanged();
    }
    void flipVertical() override
    {
        for (int y = 0; y < m_nPhysHeight / 2; ++y)
            for (int x = 0; x < m_nPhysWidth; ++x)
                std::swap(m_pStore->at(m_nStoreX + x, m_nStoreY + y),
                    m_pStore->at(m_nStoreX + x, m_nStoreY + m_nPhysHeight - 1 - y));
        onPixelsChanged();
    }

    // Loads a named picture into the image; false when the name is unknown.
    std::function<bool(FakeImage*, const char*)> m_fnLoader;
    bool m_bAlpha = false;
    bool m_bColorKey = false;
    Color m_colorKey;
    int m_nSurfaceAlpha = 255;
    float m_fScale = 1.0f;
    int m_nLockDepth = 0;
    int m_nLocks = 0;
    int m_nBlits = 0;
    int m_nCopies = 0;
    int m_nBlends = 0;
    int m_nUnshares = 0;
    int m_nDataRectChanges = 0;
    int m_nFormatConversions = 0;
    int m_nGeometryChanges = 0;
    int m_nPixelChanges = 0;

private:
    static FakeImage* asFake(Image* p)
    {
        FakeImage* pFake = dynamic_cast<FakeImage*>(p);
        // Transfers and sharing read the other image's store and flags directly, so any other
        // Image subclass is refused by throwing.
        if (!pFake)
            ORN_THROW(Orn::AssertFailException, "FakeImage: the other image is not a FakeImage");
        return pFake;
    }
    void adopt(FakePixelStore* pStore)
    {
        m_pStore = pStore;
        m_nStoreX = m_nStoreY = 0;
        m_nPhysWidth = pStore->m_nWidth;
        m_nPhysHeight = pStore->m_nHeight;
        // The image starts showing the whole new store, with no canvas offset.
        setVirtualRect(0, 0, pStore->m_nWidth, pStore->m_nHeight);
    }
    void checkAccess(int x, int y)
    {
        if (m_nLockDepth <= 0)
            ORN_THROW(Orn::AssertFailException, "FakeImage: pixel access without lock");
        // Coordinates are relative to this image's stored rectangle, not to the virtual canvas,
        // and must lie inside it.
        if (x < 0 || y < 0 || x >= m_nPhysWidth || y >= m_nPhysHeight)
            ORN_THROW(Orn::AssertFailException, "FakeImage: pixel outside the stored pixels");
    }
    // The blits of the platform, as SDL 1.2 does them: a colour-keyed pixel
    // is skipped; a source with per-pixel or surface alpha blends and keeps
    // the destination's alpha; an opaque source writes opaque pixels. The
    // copy replaces pixels, alpha included.
    void transfer(Image* pSrcImage, const Rect& srcRect, int x, int y, bool bCopy)
    {
        FakeImage* pSrc = asFake(pSrcImage);
        x -= pSrc->getHotSpotX();
        y -= pSrc->getHotSpotY();
        int sx = srcRect.getLeft(), sy = srcRect.getTop(), w = srcRect.getWidth(), h = srcRect.getHeight();
        if (!clipBlit(pSrc, &sx, &sy, &w, &h, &x, &y))
            return;
        lock();
        pSrc->lock();
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                Color s, d;
                pSrc->getPixel(&s, sx + i, sy + j);
                getPixel(&d, x + i, y + j);
                if (!bCopy) {
                    // Only a blit skips colour-keyed pixels; a copy writes them like any other.
                    if (pSrc->m_bColorKey && s == pSrc->m_colorKey)
                        continue;
                    // An opaque source with full surface alpha writes its colour with alpha forced
                    // to 255.
                    if (!pSrc->m_bAlpha && pSrc->m_nSurfaceAlpha == 255) {
                        setPixel(x + i, y + j, Color(s.r, s.g, s.b, 255));
                        continue;
                    }
                    // For example, per-pixel alpha 128 and surface alpha 255 give a = 128; red 255
                    // over red 0 then becomes 255 × 128 / 255 = 128, and the destination's alpha
                    // is kept.
                    int a = (pSrc->m_bAlpha ? s.a : 255) * pSrc->m_nSurfaceAlpha / 255;
                    s = Color(static_cast<std::uint8_t>((s.r * a + d.r * (255 - a)) / 255),
                        static_cast<std::uint8_t>((s.g * a + d.g * (255 - a)) / 255),
                        static_cast<std::uint8_t>((s.b * a + d.b * (255 - a)) / 255), d.a);
                }
                // On a copy this is the source pixel unchanged, alpha included.
                setPixel(x + i, y + j, s);
            }
        }
        pSrc->unlock();
        unlock();
        onPixelsChanged();
    }

    // The store is counted, so it lives as long as any image still holds it.
    Orn::SmartPtr<FakePixelStore> m_pStore;
};
