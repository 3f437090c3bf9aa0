// One frame of a full scene (an 800 x 600 background, 200 sprites of 64 x 64
// with alpha from one sprite sheet, 50 of them turned or scaled, the cursor
// and the present pass) three ways in the same run: through the Direct3D 8
// driver and our OpenGL stand-in; as a minimal hand-written OpenGL frame of
// the same quads (one vertex array, only the state the picture needs: the
// floor of this OpenGL); and composited with SDL_BlitSurface per-pixel-alpha
// blits (unturned, into memory) for reference. Needs an X display (run it
// with tests/run-on-xvfb.sh). Prints the three frame times and "ratio: N",
// ours / the hand-written frame (goal: at most 1.2, and ours under 8 ms).
#define GL_GLEXT_PROTOTYPES 1
#include "fakes/FakeAudioDriver.h"

#include "platform/d3d8/D3D8GL.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/SDLPlatform.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kWidth = 800;
const int kHeight = 600;
const int kSprites = 200;
const int kTurned = 50;

// One sprite of the scene, as all three ways draw it.
struct SpriteSetup {
    int nFrame;
    float x, y;
    float fRotation;
    float fScale;
};

Color backgroundPixel(int x, int y)
{
    return Color(static_cast<uint8_t>(x * 255 / kWidth), static_cast<uint8_t>(y * 255 / kHeight),
        static_cast<uint8_t>((x ^ y) & 0x3F), 255);
}

// 8 x 4 frames of 64 x 64: soft discs of different colours.
Color sheetPixel(int x, int y)
{
    const int nFrame = (y / 64) * 8 + x / 64;
    const float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    const int nAlpha = d > 31.0f ? 0 : static_cast<int>(255.0f * std::min(1.0f, (31.0f - d) / 6.0f));
    return Color(static_cast<uint8_t>(nFrame * 8), static_cast<uint8_t>(255 - nFrame * 7),
        static_cast<uint8_t>(100 + (x % 64)), static_cast<uint8_t>(nAlpha));
}

Orn::SmartPtr<SDLImage> makeImage(int w, int h, bool bAlpha, Color (*fn)(int, int))
{
    Orn::SmartPtr<SDLImage> pImage(new SDLImage(w, h, bAlpha, true));
    pImage->lock();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pImage->setPixel(x, y, fn(x, y));
    pImage->unlock();
    pImage->onPixelsChanged();
    return pImage;
}

class BenchApp : public GameApp {
public:
    BenchApp()
    {
        m_pPlatformSDL = new SDLPlatform();
        m_pVideo = new D3D8VideoDriver();
        m_pPlatformSDL->setVideoDriver(m_pVideo);
        m_pPlatformSDL->setAudioDriver(new FakeAudioDriver());
        setPlatform(m_pPlatformSDL);
    }
    SDLPlatform* m_pPlatformSDL;
    D3D8VideoDriver* m_pVideo;
};

// The scene through the engine, and what the other two ways need of it.
class Scene {
public:
    static Scene& get()
    {
        static Scene* s_pScene = new Scene();
        return *s_pScene;
    }

    Scene()
    {
        disableLogging();
        m_app.setDefaultConfig();
        m_app.init(kWidth, kHeight, 0, Orn::SmartPtr<Image>());
        m_pMode = new GameMode();
        m_app.pushMode(m_pMode);
        m_pBackground = makeImage(kWidth, kHeight, false, backgroundPixel);
        m_pSheet = makeImage(512, 256, true, sheetPixel);
        m_pMode->addSprite(Orn::SmartPtr<Sprite>(new Sprite(Orn::SmartPtr<Image>(m_pBackground.get()), 0, 0, 0)));
        unsigned nSeed = 7;
        auto next = [&nSeed](int n) {
            nSeed = nSeed * 1103515245u + 12345u;
            return static_cast<int>((nSeed >> 16) % static_cast<unsigned>(n));
        };
        for (int i = 0; i < 32; ++i)
            m_lFrames.push_back(m_pSheet->getSubImage((i % 8) * 64, (i / 8) * 64, 64, 64, false));
        for (int i = 0; i < kSprites; ++i) {
            SpriteSetup setup { next(32), static_cast<float>(next(kWidth - 64)), static_cast<float>(next(kHeight - 64)),
                0.0f, 1.0f };
            if (i < kTurned / 2)
                setup.fRotation = static_cast<float>(next(360));
            else if (i < kTurned)
                setup.fScale = 0.5f + static_cast<float>(next(100)) / 100.0f;
            m_setups.push_back(setup);
            Orn::SmartPtr<Sprite> pSprite(new Sprite(m_lFrames[static_cast<size_t>(setup.nFrame)], 0, 0, 1));
            pSprite->setPositionF(setup.x, setup.y);
            pSprite->setRotation(setup.fRotation);
            pSprite->setScale(setup.fScale);
            m_pMode->addSprite(pSprite);
        }
        m_pCursor = makeImage(32, 32, true,
            [](int x, int y) { return Color(255, 255, 255, static_cast<uint8_t>(x + y < 32 ? 255 : 0)); });
        m_app.setCursorImage(Orn::SmartPtr<Image>(m_pCursor.get()));
        m_app.setCustomCursor(true);
        m_app.showCursor(true);
        m_app.setMousePosition(400, 300);
        // Two frames of the main loop: textures are uploaded, and the frame
        // count moves past the mode's texture reset.
        for (int i = 0; i < 2; ++i) {
            int nPrevious = 0, nNext = 0;
            m_app.frame(&nPrevious, &nNext, false);
        }
        buildGL();
        buildSDL();
    }

    void drawOurs()
    {
        m_app.getVideoDriver()->drawFrame();
        glFinish();
    }

    // --- The hand-written OpenGL frame ---

    struct Vertex {
        float x, y;
        uint32_t color;
        float u, v;
    };
    struct Run {
        GLuint nTexture;
        int nFirst, nCount;
    };

    void buildGL()
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The background in the same tiles as the driver cuts it: 256 x 64
        // texels and smaller.
        for (int y0 = 0; y0 < kHeight; y0 += 64) {
            for (int x0 = 0; x0 < kWidth; x0 += 256) {
                int w = std::min(256, kWidth - x0), h = std::min(64, kHeight - y0);
                int tw = 1, th = 1;
                while (tw < w)
                    tw <<= 1;
                while (th < h)
                    th <<= 1;
                std::vector<uint8_t> pixels(static_cast<size_t>(tw) * th * 3, 0);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        Color c = backgroundPixel(x0 + x, y0 + y);
                        uint8_t* p = &pixels[(static_cast<size_t>(y) * tw + x) * 3];
                        p[0] = c.r, p[1] = c.g, p[2] = c.b;
                    }
                m_tiles.push_back({ makeTexture(tw, th, GL_RGB, pixels.data()), x0, y0, w, h, tw, th });
            }
        }
        std::vector<uint8_t> sheet(512 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) {
                Color c = sheetPixel(x, y);
                uint8_t* p = &sheet[(static_cast<size_t>(y) * 512 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        m_nSheet = makeTexture(512, 256, GL_RGBA, sheet.data());
        std::vector<uint8_t> cursor(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = &cursor[(static_cast<size_t>(y) * 32 + x) * 4];
                p[0] = p[1] = p[2] = 255, p[3] = x + y < 32 ? 255 : 0;
            }
        m_nCursor = makeTexture(32, 32, GL_RGBA, cursor.data());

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

    struct Tile {
        GLuint nTexture;
        int x, y, w, h, tw, th;
    };

    static GLuint makeTexture(int w, int h, GLenum format, const void* pPixels)
    {
        GLuint n = 0;
        glGenTextures(1, &n);
        glBindTexture(GL_TEXTURE_2D, n);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RGB ? GL_RGB8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
            pPixels);
        return n;
    }

    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, float fRotation,
        float fScale, float px, float py, uint32_t nColor)
    {
        const float c = std::cos(fRotation * 3.14159265f / 180.0f) * fScale;
        const float s = std::sin(fRotation * 3.14159265f / 180.0f) * fScale;
        auto at = [&](float x, float y, float u, float v) {
            return Vertex { x * c - y * s + px, x * s + y * c + py, nColor, u, v };
        };
        Vertex a = at(x0, y0, u0, v0), b = at(x1, y0, u1, v0), d = at(x0, y1, u0, v1), e = at(x1, y1, u1, v1);
        m_vertices.insert(m_vertices.end(), { a, b, d, b, e, d });
    }

    void addRun(GLuint nTexture, int nFirst)
    {
        const int nCount = static_cast<int>(m_vertices.size()) - nFirst;
        if (!m_runs.empty() && m_runs.back().nTexture == nTexture)
            m_runs.back().nCount += nCount;
        else
            m_runs.push_back({ nTexture, nFirst, nCount });
    }

    void drawHandWritten()
    {
        // The vertices of this frame's quads, grouped by texture as drawn.
        m_vertices.clear();
        m_runs.clear();
        for (const Tile& t : m_tiles) {
            int nFirst = static_cast<int>(m_vertices.size());
            quad(0, 0, static_cast<float>(t.w), static_cast<float>(t.h), 0, 0, static_cast<float>(t.w) / t.tw,
                static_cast<float>(t.h) / t.th, 0, 1, static_cast<float>(t.x), static_cast<float>(t.y), 0xFFFFFFFFu);
            addRun(t.nTexture, nFirst);
        }
        for (const SpriteSetup& setup : m_setups) {
            int nFirst = static_cast<int>(m_vertices.size());
            float u = static_cast<float>((setup.nFrame % 8) * 64) / 512.0f;
            float v = static_cast<float>((setup.nFrame / 8) * 64) / 256.0f;
            quad(0, 0, 64, 64, u, v, u + 0.125f, v + 0.25f, setup.fRotation, setup.fScale, setup.x, setup.y,
                0xFFFFFFFFu);
            addRun(m_nSheet, nFirst);
        }
        int nFirst = static_cast<int>(m_vertices.size());
        quad(0, 0, 32, 32, 0, 0, 1, 1, 0, 1, 400, 300, 0xFFFFFFFFu);
        addRun(m_nCursor, nFirst);
        nFirst = static_cast<int>(m_vertices.size());
        // The picture from the render texture (bottom row first).
        quad(0, 0, kWidth, kHeight, 0, 1, kWidth / 1024.0f, 1 - kHeight / 1024.0f, 0, 1, 0, 0, 0xFFFFFFFFu);
        const int nPresentFirst = nFirst;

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
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        const uint8_t* pBase = reinterpret_cast<const uint8_t*>(m_vertices.data());
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), pBase);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), pBase + 8);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), pBase + 12);
        for (const Run& run : m_runs) {
            glBindTexture(GL_TEXTURE_2D, run.nTexture);
            glDrawArrays(GL_TRIANGLES, run.nFirst, run.nCount);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, m_nTarget);
        glDrawArrays(GL_TRIANGLES, nPresentFirst, 6);
        SDL_GL_SwapBuffers();
        glFinish();
        // The driver's device sends its state again next time.
        D3D8InvalidateGLState(m_app.m_pVideo->getDevice());
    }

    // --- SDL's blits ---

    void buildSDL()
    {
        m_pSDLTarget = SDL_CreateRGBSurface(0, kWidth, kHeight, 32, 0xFF, 0xFF00, 0xFF0000, 0);
        m_pSDLBackground = SDL_CreateRGBSurface(0, kWidth, kHeight, 32, 0xFF, 0xFF00, 0xFF0000, 0);
        m_pSDLSheet = SDL_CreateRGBSurface(SDL_SRCALPHA, 512, 256, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
        m_pSDLCursor = SDL_CreateRGBSurface(SDL_SRCALPHA, 32, 32, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
        fill(m_pSDLBackground, backgroundPixel);
        fill(m_pSDLSheet, sheetPixel);
        fill(m_pSDLCursor,
            [](int x, int y) { return Color(255, 255, 255, static_cast<uint8_t>(x + y < 32 ? 255 : 0)); });
    }

    static void fill(SDL_Surface* pSurf, Color (*fn)(int, int))
    {
        SDL_LockSurface(pSurf);
        for (int y = 0; y < pSurf->h; ++y)
            for (int x = 0; x < pSurf->w; ++x) {
                Color c = fn(x, y);
                static_cast<Uint32*>(pSurf->pixels)[y * pSurf->pitch / 4 + x] =
                    SDL_MapRGBA(pSurf->format, c.r, c.g, c.b, c.a);
            }
        SDL_UnlockSurface(pSurf);
    }

    void drawSDL()
    {
        SDL_BlitSurface(m_pSDLBackground, nullptr, m_pSDLTarget, nullptr);
        for (const SpriteSetup& setup : m_setups) {
            SDL_Rect from = { static_cast<Sint16>((setup.nFrame % 8) * 64),
                static_cast<Sint16>((setup.nFrame / 8) * 64), 64, 64 };
            SDL_Rect to = { static_cast<Sint16>(setup.x), static_cast<Sint16>(setup.y), 0, 0 };
            SDL_BlitSurface(m_pSDLSheet, &from, m_pSDLTarget, &to);
        }
        SDL_Rect cursor = { 400, 300, 0, 0 };
        SDL_BlitSurface(m_pSDLCursor, nullptr, m_pSDLTarget, &cursor);
        benchmark::DoNotOptimize(m_pSDLTarget->pixels);
    }

    BenchApp m_app;
    GameMode* m_pMode;
    Orn::SmartPtr<SDLImage> m_pBackground;
    Orn::SmartPtr<SDLImage> m_pSheet;
    Orn::SmartPtr<SDLImage> m_pCursor;
    std::vector<Orn::SmartPtr<Image>> m_lFrames;
    std::vector<SpriteSetup> m_setups;
    std::vector<Tile> m_tiles;
    GLuint m_nSheet = 0, m_nCursor = 0, m_nTarget = 0, m_nFramebuffer = 0;
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    SDL_Surface* m_pSDLTarget = nullptr;
    SDL_Surface* m_pSDLBackground = nullptr;
    SDL_Surface* m_pSDLSheet = nullptr;
    SDL_Surface* m_pSDLCursor = nullptr;
};

void BM_FrameThroughDriver(benchmark::State& state)
{
    Scene& scene = Scene::get();
    const long nDraws = D3D8GetGLDrawCount();
    for (auto _ : state)
        scene.drawOurs();
    state.counters["GL draws/frame"] =
        benchmark::Counter(static_cast<double>(D3D8GetGLDrawCount() - nDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameThroughDriver)->Unit(benchmark::kMillisecond);

void BM_FrameHandWrittenGL(benchmark::State& state)
{
    Scene& scene = Scene::get();
    for (auto _ : state)
        scene.drawHandWritten();
}
BENCHMARK(BM_FrameHandWrittenGL)->Unit(benchmark::kMillisecond);

void BM_FrameSDLBlits(benchmark::State& state)
{
    Scene& scene = Scene::get();
    for (auto _ : state)
        scene.drawSDL();
}
BENCHMARK(BM_FrameSDLBlits)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "FrameBench needs an X display: run it with tests/run-on-xvfb.sh\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The three taking turns, so load from other processes hits all alike;
    // medians of the frame times.
    Scene& scene = Scene::get();
    typedef std::chrono::steady_clock Clock;
    std::vector<double> ours, gl, sdl;
    for (int i = 0; i < 200; ++i) {
        Clock::time_point t0 = Clock::now();
        scene.drawOurs();
        Clock::time_point t1 = Clock::now();
        scene.drawHandWritten();
        Clock::time_point t2 = Clock::now();
        scene.drawSDL();
        Clock::time_point t3 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        gl.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        sdl.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double fOurs = median(ours), fGL = median(gl), fSDL = median(sdl);
    std::printf("frame through the driver (with present): %.2f ms (goal < 8 ms)\n", fOurs);
    std::printf("hand-written OpenGL frame (with present): %.2f ms\n", fGL);
    std::printf("SDL_BlitSurface composition (unturned, into memory, no present): %.2f ms\n", fSDL);
    std::printf("ratio: %.3f (driver / hand-written OpenGL, medians of 200 interleaved frames; goal <= 1.2)\n",
        fOurs / fGL);
    return 0;
}
