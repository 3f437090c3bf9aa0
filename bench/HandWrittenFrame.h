// The floor the game's frame benchmarks measure the driver against: a
// minimal hand-written OpenGL frame (HandWrittenGL.h) of the quads the
// driver draws for a screen's sprites, every picture cut into the same
// tiles as the driver cuts it, each with the same drawn part.
#pragma once

#include "HandWrittenGL.h"

#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/video/SDL3DVideoDriverBase.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

class HandWrittenFrame {
public:
    // Needs the application's window (OpenGL context) open.
    explicit HandWrittenFrame(GameApp* pApp) : m_pApp(pApp), m_gl(pApp) {}

    // The sprites as the driver draws them: the visible ones with a picture,
    // by z-order, then in the order they were added; the cursor last. Every
    // picture is uploaded the first time it comes.
    void collect(const Orn::List<Orn::SmartPtr<Sprite>>& lSprites)
    {
        m_sprites.clear();
        for (const Orn::SmartPtr<Sprite>& pSprite : lSprites)
            if (pSprite->isVisible() && pSprite->getImage())
                m_sprites.push_back(pSprite.get());
        std::stable_sort(m_sprites.begin(), m_sprites.end(),
            [](Sprite* a, Sprite* b) { return a->getZOrder() < b->getZOrder(); });
        if (Sprite* pCursor = m_pApp->getVideoDriver()->getCursorSprite())
            m_sprites.push_back(pCursor);
        for (Sprite* pSprite : m_sprites)
            tilesOf(pSprite->getImage().get());
    }

    // This frame's quads: each collected sprite's tiles at its place, scale
    // and alpha; drawn, presented and finished.
    void draw()
    {
        m_gl.begin();
        for (Sprite* pSprite : m_sprites) {
            Image* pImage = pSprite->getImage().get();
            Point p = pSprite->getPosition();
            const float sx = pSprite->getScaleX(), sy = pSprite->getScaleY();
            const float ox = p.x - pImage->getHotSpotX() * sx, oy = p.y - pImage->getHotSpotY() * sy;
            float fAlpha = std::min(1.0f, std::max(0.0f, pSprite->getAlpha()));
            const uint32_t nColor = 0x00FFFFFFu | (static_cast<uint32_t>(fAlpha * 255.0f) << 24);
            // As the driver: an unscaled sprite draws only its tiles' drawn
            // parts.
            const bool bCut = sx == 1.0f && sy == 1.0f;
            for (const Tile& t : tilesOf(pImage)) {
                const int dx = bCut ? t.dx : 0, dy = bCut ? t.dy : 0, dw = bCut ? t.dw : t.w, dh = bCut ? t.dh : t.h;
                const float x0 = ox + (t.x + dx) * sx, y0 = oy + (t.y + dy) * sy, x1 = x0 + dw * sx, y1 = y0 + dh * sy;
                // Off the screen: not drawn.
                if (x1 <= 0 || y1 <= 0 || x0 >= HandWrittenGL::kWidth || y0 >= HandWrittenGL::kHeight)
                    continue;
                const float u0 = static_cast<float>(dx) / t.tw, v0 = static_cast<float>(dy) / t.th;
                const float u1 = static_cast<float>(dx + dw) / t.tw, v1 = static_cast<float>(dy + dh) / t.th;
                m_gl.quad(t.nTexture, pSprite->getBlendMode() == 1, x0, y0, x1, y1, u0, v0, u1, v1, nColor);
            }
        }
        m_gl.draw();
    }

    // Of the last frame drawn, the present quad included.
    size_t quadCount() const { return m_gl.quadCount(); }

private:
    struct Tile {
        GLuint nTexture;
        int x, y, w, h, tw, th;
        // The drawn part, from the tile's corner.
        int dx, dy, dw, dh;
    };

    static int powerOfTwoAtLeast(int n)
    {
        int p = 1;
        while (p < n)
            p <<= 1;
        return p;
    }

    // The picture in textures of the driver's tile sizes.
    const std::vector<Tile>& tilesOf(Image* pImage)
    {
        auto found = m_tiles.find(pImage);
        if (found != m_tiles.end())
            return found->second;
        std::vector<Tile>& tiles = m_tiles[pImage];
        // The stored pixels (a placed picture keeps only its drawn ones).
        const int w = pImage->getPhysicalWidth(), h = pImage->getPhysicalHeight();
        int nOffsetX = 0, nOffsetY = 0;
        pImage->getPhysicalOffset(&nOffsetX, &nOffsetY);
        const int nTileW = SDL3DVideoDriverBase::getTileSize(w), nTileH = SDL3DVideoDriverBase::getTileSize(h);
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        {
            PixelLock lock(pImage);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    Color c;
                    pImage->getPixel(&c, x, y);
                    uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
                }
        }
        // The driver's drawn parts: of the image's surface, where its pixels
        // start.
        SDLImage* pSDLImage = dynamic_cast<SDLImage*>(pImage);
        int nStoreX = 0, nStoreY = 0;
        pImage->getStoreOffset(&nStoreX, &nStoreY);
        for (int y0 = 0; y0 < h; y0 += nTileH)
            for (int x0 = 0; x0 < w; x0 += nTileW) {
                const int tw = std::min(nTileW, w - x0), th = std::min(nTileH, h - y0);
                Rect drawn(0, 0, tw, th);
                if (pSDLImage && pSDLImage->getSurface()) {
                    const int sx = nStoreX + x0, sy = nStoreY + y0;
                    drawn = SDL3DVideoDriverBase::getDrawnPart(pSDLImage->getSurface().get(),
                        Rect(sx, sy, sx + tw, sy + th));
                    drawn.translate(-sx, -sy);
                }
                if (drawn.isEmpty())
                    continue;
                const int pw = powerOfTwoAtLeast(tw), ph = powerOfTwoAtLeast(th);
                std::vector<uint8_t> tile(static_cast<size_t>(pw) * ph * 4, 0);
                for (int y = 0; y < th; ++y)
                    std::copy_n(&pixels[(static_cast<size_t>(y0 + y) * w + x0) * 4], tw * 4,
                        &tile[static_cast<size_t>(y) * pw * 4]);
                tiles.push_back(
                    { HandWrittenGL::makeTexture(pw, ph, GL_RGBA, tile.data()), nOffsetX + x0, nOffsetY + y0, tw, th,
                        pw, ph, drawn.getLeft(), drawn.getTop(), drawn.getWidth(), drawn.getHeight() });
            }
        return tiles;
    }

    GameApp* m_pApp;
    HandWrittenGL m_gl;
    std::vector<Sprite*> m_sprites;
    std::map<Image*, std::vector<Tile>> m_tiles;
};
