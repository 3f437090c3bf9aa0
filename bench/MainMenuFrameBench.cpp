// One animated frame of the game's main menu with the demo data (the street's
// layers, the three fogs in motion, the lamp's additive glow, a couple or a
// carriage passing, the buttons, the player's name and the cursor), drawn
// through the Direct3D 8 driver and our OpenGL stand-in, against the floor
// of FrameBench's kind: a minimal hand-written OpenGL frame of the same quads
// (every picture cut into the same tiles as the driver cuts it, one vertex
// array, only the state the picture needs). Needs an X display (run it with
// tests/run-on-xvfb.sh). Prints both frame times and "ratio: N", ours / the
// hand-written frame (goal: at most 1.3).
#define GL_GLEXT_PROTOTYPES 1
#include "TempFolder.h"

#include "corvane2/shell/CVCreateProfileDialog.h"
#include "corvane2/shell/CorvaneApp.h"
#include "corvane2/shell/MainMenu.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "platform/d3d8/D3D8GL.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/video/SDL3DVideoDriverBase.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

const int kWidth = 800;
const int kHeight = 600;

int powerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// The game at its main menu, and the hand-written frame of the same sprites.
class Menu {
public:
    static Menu& get()
    {
        static Menu* s_pMenu = new Menu();
        return *s_pMenu;
    }

    Menu() : m_cwd(CORVANE2_DATA_DIR)
    {
        setConfigFilePath(m_folder.file("corvane2.dat").c_str());
        openLog(m_folder.file("corvane2.log").c_str());
        disableLogging();
        m_pApp = new CorvaneApp();
        Orn::List<Orn::String> lArgs;
        lArgs.append("--windowed");
        m_pApp->setArgs(lArgs);
        m_pApp->onStartup();
        // Past the splash screen; a player for the first run's card.
        m_pApp->getTopMode()->endMode();
        frame();
        if (dynamic_cast<CVCreateProfileDialog*>(m_pApp->getTopMode())) {
            g_pPM->createProfile("Bench");
            m_pApp->getTopMode()->endMode();
            frame();
        }
        m_pMenu = dynamic_cast<MainMenu*>(m_pApp->getTopMode());
        if (!m_pMenu) {
            std::fprintf(stderr, "MainMenuFrameBench: the main menu is not on top\n");
            std::exit(1);
        }
        // A street event on its way, the fogs moved on.
        m_pMenu->update(6.0f);
        for (int i = 0; i < 120; ++i)
            m_pMenu->update(1.0f / 60.0f);
        m_pApp->setMousePosition(700, 150);
        frame();
        frame();
        buildGL();
    }

    void frame()
    {
        int nPrevious = m_pApp->getTicks(), nNext = nPrevious;
        m_pApp->frame(&nPrevious, &nNext, false);
    }

    // The menu's animation goes on between the frames, untimed.
    void animate() { m_pMenu->update(1.0f / 60.0f); }

    void drawOurs()
    {
        m_pApp->getVideoDriver()->drawFrame();
        glFinish();
    }

    // --- The hand-written OpenGL frame ---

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

    // Each picture of the menu's sprites (and the cursor) in textures of the
    // driver's tile sizes.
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

    void buildGL()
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
        // Every picture the frame shows, uploaded ahead.
        collect();
    }

    // The sprites as the driver draws them: by z-order, then in the order
    // they were added; the cursor last.
    void collect()
    {
        m_sprites.clear();
        for (Orn::SmartPtr<Sprite>& pSprite : m_pMenu->getSprites())
            if (pSprite->isVisible() && pSprite->getImage())
                m_sprites.push_back(pSprite.get());
        std::stable_sort(m_sprites.begin(), m_sprites.end(),
            [](Sprite* a, Sprite* b) { return a->getZOrder() < b->getZOrder(); });
        if (Sprite* pCursor = m_pApp->getVideoDriver()->getCursorSprite())
            m_sprites.push_back(pCursor);
        for (Sprite* pSprite : m_sprites)
            tilesOf(pSprite->getImage().get());
    }

    void addRun(GLuint nTexture, bool bAdditive, int nFirst)
    {
        const int nCount = static_cast<int>(m_vertices.size()) - nFirst;
        if (!m_runs.empty() && m_runs.back().nTexture == nTexture && m_runs.back().bAdditive == bAdditive)
            m_runs.back().nCount += nCount;
        else
            m_runs.push_back({ nTexture, bAdditive, nFirst, nCount });
    }

    void drawHandWritten()
    {
        // This frame's quads: each sprite's tiles at its place, scale and
        // alpha.
        m_vertices.clear();
        m_runs.clear();
        for (Sprite* pSprite : m_sprites) {
            Image* pImage = pSprite->getImage().get();
            Point p = pSprite->getPosition();
            const float sx = pSprite->getScaleX(), sy = pSprite->getScaleY();
            const float ox = p.x - pImage->getHotSpotX() * sx, oy = p.y - pImage->getHotSpotY() * sy;
            const uint32_t nColor = 0x00FFFFFFu | (static_cast<uint32_t>(pSprite->getAlpha() * 255.0f) << 24);
            for (const Tile& t : tilesOf(pImage)) {
                const int nFirst = static_cast<int>(m_vertices.size());
                const float x0 = ox + t.x * sx, y0 = oy + t.y * sy, x1 = x0 + t.w * sx, y1 = y0 + t.h * sy;
                // Off the screen (the fogs' other half): not drawn.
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

    size_t quadCount() const { return m_vertices.size() / 6; }

    TempFolder m_folder;
    WorkingFolder m_cwd;
    CorvaneApp* m_pApp = nullptr;
    MainMenu* m_pMenu = nullptr;
    std::vector<Sprite*> m_sprites;
    std::map<Image*, std::vector<Tile>> m_tiles;
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    GLuint m_nTarget = 0, m_nFramebuffer = 0;
};

void BM_MainMenuFrameThroughDriver(benchmark::State& state)
{
    Menu& menu = Menu::get();
    const long nDraws = D3D8GetGLDrawCount();
    for (auto _ : state) {
        state.PauseTiming();
        menu.animate();
        state.ResumeTiming();
        menu.drawOurs();
    }
    state.counters["GL draws/frame"] =
        benchmark::Counter(static_cast<double>(D3D8GetGLDrawCount() - nDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainMenuFrameThroughDriver)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameHandWrittenGL(benchmark::State& state)
{
    Menu& menu = Menu::get();
    for (auto _ : state) {
        state.PauseTiming();
        menu.animate();
        state.ResumeTiming();
        menu.drawHandWritten();
    }
    state.counters["quads/frame"] = static_cast<double>(menu.quadCount());
}
BENCHMARK(BM_MainMenuFrameHandWrittenGL)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "MainMenuFrameBench needs an X display: run it with tests/run-on-xvfb.sh\n");
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Taking turns, so load from other processes hits both alike; medians.
    Menu& menu = Menu::get();
    typedef std::chrono::steady_clock Clock;
    std::vector<double> ours, gl;
    for (int i = 0; i < 200; ++i) {
        menu.animate();
        Clock::time_point t0 = Clock::now();
        menu.drawOurs();
        ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        menu.drawHandWritten();
        gl.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double fOurs = median(ours), fGL = median(gl);
    std::printf("main menu frame through the driver: %.3f ms\n", fOurs);
    std::printf("hand-written OpenGL frame of the same %zu quads: %.3f ms\n", menu.quadCount(), fGL);
    std::printf("ratio: %.3f (driver / hand-written, medians of 200 interleaved frames; goal <= 1.3)\n", fOurs / fGL);
    return 0;
}
