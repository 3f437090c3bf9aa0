// The floor the game's frame benchmarks measure the driver against: a
// minimal hand-written OpenGL frame of the quads the driver draws for a
// screen's sprites (every picture cut into the same tiles as the driver cuts
// it, one vertex array, only the state the picture needs), drawn into a
// render texture and presented as the driver does.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include "platform/d3d8/D3D8GL.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/video/SDL3DVideoDriverBase.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

class HandWrittenFrame {
public:
    static const int kWidth = 800;
    static const int kHeight = 600;

    // The render texture the frame is drawn into; needs the application's
    // window (OpenGL context) open.
    explicit HandWrittenFrame(GameApp* pApp) : m_pApp(pApp)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glGenTextures(1, &m_nTarget);
        glBindTexture(GL_TEXTURE_2D, m_nTarget);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 1024, 1024, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_nFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_nTarget, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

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
        m_vertices.clear();
        m_runs.clear();
        for (Sprite* pSprite : m_sprites) {
            Image* pImage = pSprite->getImage().get();
            Point p = pSprite->getPosition();
            const float sx = pSprite->getScaleX(), sy = pSprite->getScaleY();
            const float ox = p.x - pImage->getHotSpotX() * sx, oy = p.y - pImage->getHotSpotY() * sy;
            float fAlpha = std::min(1.0f, std::max(0.0f, pSprite->getAlpha()));
            const uint32_t nColor = 0x00FFFFFFu | (static_cast<uint32_t>(fAlpha * 255.0f) << 24);
            for (const Tile& t : tilesOf(pImage)) {
                const int nFirst = static_cast<int>(m_vertices.size());
                const float x0 = ox + t.x * sx, y0 = oy + t.y * sy, x1 = x0 + t.w * sx, y1 = y0 + t.h * sy;
                // Off the screen: not drawn.
                if (x1 <= 0 || y1 <= 0 || x0 >= kWidth || y0 >= kHeight)
                    continue;
                const float u1 = static_cast<float>(t.w) / t.tw, v1 = static_cast<float>(t.h) / t.th;
                Vertex a { x0, y0, nColor, 0, 0 }, b { x1, y0, nColor, u1, 0 }, d { x0, y1, nColor, 0, v1 },
                    e { x1, y1, nColor, u1, v1 };
                m_vertices.insert(m_vertices.end(), { a, b, d, b, e, d });
                addRun(t.nTexture, pSprite->getBlendMode() == 1, nFirst);
            }
        }
        const int nPresentFirst = static_cast<int>(m_vertices.size());
        const float fW = kWidth, fH = kHeight;
        Vertex a { 0, 0, 0xFFFFFFFFu, 0, 1 }, b { fW, 0, 0xFFFFFFFFu, fW / 1024.0f, 1 },
            d { 0, fH, 0xFFFFFFFFu, 0, 1 - fH / 1024.0f }, e { fW, fH, 0xFFFFFFFFu, fW / 1024.0f, 1 - fH / 1024.0f };
        m_vertices.insert(m_vertices.end(), { a, b, d, b, e, d });

        glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
        glViewport(0, 1024 - kHeight, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        const uint8_t* pBase = reinterpret_cast<const uint8_t*>(m_vertices.data());
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), pBase);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), pBase + 8);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), pBase + 12);
        for (const Run& run : m_runs) {
            glBlendFunc(GL_SRC_ALPHA, run.bAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glBindTexture(GL_TEXTURE_2D, run.nTexture);
            glDrawArrays(GL_TRIANGLES, run.nFirst, run.nCount);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, m_nTarget);
        glDrawArrays(GL_TRIANGLES, nPresentFirst, 6);
        SDL_GL_SwapBuffers();
        glFinish();
        // The driver's device sends its state again next time.
        D3D8InvalidateGLState(static_cast<D3D8VideoDriver*>(m_pApp->getVideoDriver())->getDevice());
    }

    // Of the last frame drawn, the present quad included.
    size_t quadCount() const { return m_vertices.size() / 6; }

private:
    struct Vertex {
        float x, y;
        uint32_t color;
        float u, v;
    };
    struct Tile {
        GLuint nTexture;
        int x, y, w, h, tw, th;
    };
    struct Run {
        GLuint nTexture;
        bool bAdditive;
        int nFirst, nCount;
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
        for (int y0 = 0; y0 < h; y0 += nTileH)
            for (int x0 = 0; x0 < w; x0 += nTileW) {
                const int tw = std::min(nTileW, w - x0), th = std::min(nTileH, h - y0);
                const int pw = powerOfTwoAtLeast(tw), ph = powerOfTwoAtLeast(th);
                std::vector<uint8_t> tile(static_cast<size_t>(pw) * ph * 4, 0);
                for (int y = 0; y < th; ++y)
                    std::copy_n(&pixels[(static_cast<size_t>(y0 + y) * w + x0) * 4], tw * 4,
                        &tile[static_cast<size_t>(y) * pw * 4]);
                GLuint n = 0;
                glGenTextures(1, &n);
                glBindTexture(GL_TEXTURE_2D, n);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, tile.data());
                tiles.push_back({ n, nOffsetX + x0, nOffsetY + y0, tw, th, pw, ph });
            }
        return tiles;
    }

    void addRun(GLuint nTexture, bool bAdditive, int nFirst)
    {
        const int nCount = static_cast<int>(m_vertices.size()) - nFirst;
        if (!m_runs.empty() && m_runs.back().nTexture == nTexture && m_runs.back().bAdditive == bAdditive)
            m_runs.back().nCount += nCount;
        else
            m_runs.push_back({ nTexture, bAdditive, nFirst, nCount });
    }

    GameApp* m_pApp;
    std::vector<Sprite*> m_sprites;
    std::map<Image*, std::vector<Tile>> m_tiles;
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    GLuint m_nTarget = 0, m_nFramebuffer = 0;
};
