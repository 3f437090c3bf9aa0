// One frame of a full scene (an 800 x 600 background, 200 sprites of 64 x 64
// with alpha from one sprite sheet, 50 of them turned or scaled, the cursor
// and the present pass) three ways in the same run: through the Direct3D 8
// driver and our OpenGL stand-in; as a minimal hand-written OpenGL frame of
// the same quads (one vertex array, only the state the picture needs: the
// floor of this OpenGL); and composited with SDL_BlitSurface per-pixel-alpha
// blits (unturned, into memory) for reference. Needs an X display (run it
// with tests/run-on-xvfb.sh). Prints the three frame times and "ratio: N",
// ours / the hand-written frame (goal: at most 1.2, and ours under 8 ms).
#include "BenchSupport.h"
#include "HandWrittenGL.h"
#include "fakes/FakeAudioDriver.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/SDLPlatform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const int kWidth = 800;
const int kHeight = 600;
const int kSprites = 200;
const int kTurned = 50;

// One sprite of the scene, as all three ways draw it.
struct SpriteSetup {
    // Index into the sheet's 32 frames (0 to 31), numbered row by row over its 8 columns.
    int nFrame;
    float x, y;
    float fRotation;
    float fScale;
};

// A colour gradient, red across and green down, with a small pattern in blue. Each of the three
// ways fills its background from this function, so all three show the same picture.
Color backgroundPixel(int x, int y)
{
    return Color(static_cast<uint8_t>(x * 255 / kWidth), static_cast<uint8_t>(y * 255 / kHeight),
        static_cast<uint8_t>((x ^ y) & 0x3F), 255);
}

// 8 x 4 frames of 64 x 64: soft discs of different colours.
Color sheetPixel(int x, int y)
{
    // Frame number from the 64 x 64 cell: x = 130, y = 70 lies in column 2, row 1, so frame 1 * 8
    // + 2 = 10.
    const int nFrame = (y / 64) * 8 + x / 64;
    const float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Opaque out to 25 pixels from the centre, fading linearly to clear at 31, and clear beyond.
    // For example, d = 28 gives 255 * 3 / 6 = 127.
    const int nAlpha = d > 31.0f ? 0 : static_cast<int>(255.0f * std::min(1.0f, (31.0f - d) / 6.0f));
    // Colour varies by frame: red nFrame * 8 runs 0 to 248, green 255 - nFrame * 7 runs 255 down
    // to 38.
    return Color(static_cast<uint8_t>(nFrame * 8), static_cast<uint8_t>(255 - nFrame * 7),
        static_cast<uint8_t>(100 + (x % 64)), static_cast<uint8_t>(nAlpha));
}

// Writes every pixel through fn between lock and unlock, then calls onPixelsChanged before the
// image is handed to a sprite.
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

// The real SDL platform and the Direct3D 8 driver with a fake audio driver. The raw pointers are
// kept so the driver stays reachable after the platform is set.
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
    // Built on the first call and shared by the three benchmarks and main, so the app, its
    // textures and the GL objects are made once per process.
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
        // A seeded linear congruential generator, so every run lays out the same scene. (nSeed >>
        // 16) % n gives 0 to n - 1.
        unsigned nSeed = 7;
        auto next = [&nSeed](int n) {
            nSeed = nSeed * 1103515245u + 12345u;
            return static_cast<int>((nSeed >> 16) % static_cast<unsigned>(n));
        };
        // Frame i is cut from column i % 8 and row i / 8, matching sheetPixel's numbering.
        for (int i = 0; i < 32; ++i)
            m_lFrames.push_back(m_pSheet->getSubImage((i % 8) * 64, (i / 8) * 64, 64, 64, false));
        for (int i = 0; i < kSprites; ++i) {
            // Positions stop 64 short of each edge (x up to 735, y up to 535), so every sprite
            // lies wholly on screen.
            SpriteSetup setup { next(32), static_cast<float>(next(kWidth - 64)), static_cast<float>(next(kHeight - 64)),
                0.0f, 1.0f };
            // Sprites 0 to 24 get a rotation of 0 to 359 degrees, sprites 25 to 49 a scale of 0.50
            // to 1.49, and the remaining 150 neither.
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

    // glFinish waits for the GL work to complete, so a timed call includes the GPU's work and not
    // only its submission.
    void drawOurs()
    {
        m_app.getVideoDriver()->drawFrame();
        glFinish();
    }

    // --- The hand-written OpenGL frame ---

    struct Tile {
        GLuint nTexture;
        int x, y, w, h, tw, th;
    };

    // Builds the same picture as GL textures for the hand-written frame.
    void buildGL()
    {
        m_pGL.reset(new HandWrittenGL(&m_app));
        // The background in the same tiles as the driver cuts it: 256 x 64
        // texels and smaller.
        for (int y0 = 0; y0 < kHeight; y0 += 64) {
            // Tiles are 256 x 64 except at the right and bottom edges. The last column starts at
            // 768 (w = 32) and the last row at 576 (h = 24), giving 4 x 10 = 40 tiles.
            for (int x0 = 0; x0 < kWidth; x0 += 256) {
                int w = std::min(256, kWidth - x0), h = std::min(64, kHeight - y0);
                // Rounded up to powers of two, so a 32 x 24 tile sits in a 32 x 32 texture. The
                // rest stays zero and is never sampled, since the texture coordinates stop at w /
                // tw and h / th.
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
                m_tiles.push_back({ HandWrittenGL::makeTexture(tw, th, GL_RGB, pixels.data()), x0, y0, w, h, tw, th });
            }
        }
        // The sheet as one RGBA texture, 4 bytes per texel, in the same layout as sheetPixel.
        std::vector<uint8_t> sheet(512 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) {
                Color c = sheetPixel(x, y);
                uint8_t* p = &sheet[(static_cast<size_t>(y) * 512 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        m_nSheet = HandWrittenGL::makeTexture(512, 256, GL_RGBA, sheet.data());
        std::vector<uint8_t> cursor(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = &cursor[(static_cast<size_t>(y) * 32 + x) * 4];
                // The same triangle as the engine's cursor image: opaque white where x + y < 32.
                p[0] = p[1] = p[2] = 255, p[3] = x + y < 32 ? 255 : 0;
            }
        m_nCursor = HandWrittenGL::makeTexture(32, 32, GL_RGBA, cursor.data());
    }

    void drawHandWritten()
    {
        // The vertices of this frame's quads, grouped by texture as drawn.
        m_pGL->begin();
        // Each tile is drawn unturned at scale 1, at its place in the background.
        for (const Tile& t : m_tiles)
            m_pGL->turnedQuad(t.nTexture, 0, 0, static_cast<float>(t.w), static_cast<float>(t.h), 0, 0,
                static_cast<float>(t.w) / t.tw, static_cast<float>(t.h) / t.th, 0, 1, static_cast<float>(t.x),
                static_cast<float>(t.y));
        for (const SpriteSetup& setup : m_setups) {
            // Texture coordinates of the frame's cell. A cell spans 64 / 512 = 0.125 of the width
            // and 64 / 256 = 0.25 of the height. For example, frame 10 gives u = 0.25, v = 0.25.
            float u = static_cast<float>((setup.nFrame % 8) * 64) / 512.0f;
            float v = static_cast<float>((setup.nFrame / 8) * 64) / 256.0f;
            m_pGL->turnedQuad(m_nSheet, 0, 0, 64, 64, u, v, u + 0.125f, v + 0.25f, setup.fRotation, setup.fScale,
                setup.x, setup.y);
        }
        // At 400, 300, where the engine's pointer was placed.
        m_pGL->turnedQuad(m_nCursor, 0, 0, 32, 32, 0, 0, 1, 1, 0, 1, 400, 300);
        m_pGL->draw();
    }

    // --- SDL's blits ---

    void buildSDL()
    {
        // Target and background have no alpha mask, so the background blit is a plain copy. Sheet
        // and cursor carry SDL_SRCALPHA and an alpha mask, so their blits blend per pixel.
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
                // pitch is in bytes, so pitch / 4 is the row length in 32-bit pixels.
                static_cast<Uint32*>(pSurf->pixels)[y * pSurf->pitch / 4 + x] =
                    SDL_MapRGBA(pSurf->format, c.r, c.g, c.b, c.a);
            }
        SDL_UnlockSurface(pSurf);
    }

    void drawSDL()
    {
        SDL_BlitSurface(m_pSDLBackground, nullptr, m_pSDLTarget, nullptr);
        for (const SpriteSetup& setup : m_setups) {
            // Only the frame's cell and position are used. Rotation and scale are ignored, so this
            // reference draws every sprite unturned.
            SDL_Rect from = { static_cast<Sint16>((setup.nFrame % 8) * 64),
                static_cast<Sint16>((setup.nFrame / 8) * 64), 64, 64 };
            // SDL_BlitSurface takes only x and y from the destination rectangle. Coordinates below
            // 800 fit in Sint16.
            SDL_Rect to = { static_cast<Sint16>(setup.x), static_cast<Sint16>(setup.y), 0, 0 };
            SDL_BlitSurface(m_pSDLSheet, &from, m_pSDLTarget, &to);
        }
        SDL_Rect cursor = { 400, 300, 0, 0 };
        SDL_BlitSurface(m_pSDLCursor, nullptr, m_pSDLTarget, &cursor);
        // Keeps the compiler from treating the composited pixels as unused and dropping the blits.
        benchmark::DoNotOptimize(m_pSDLTarget->pixels);
    }

    BenchApp m_app;
    GameMode* m_pMode;
    Orn::SmartPtr<SDLImage> m_pBackground;
    Orn::SmartPtr<SDLImage> m_pSheet;
    Orn::SmartPtr<SDLImage> m_pCursor;
    std::vector<Orn::SmartPtr<Image>> m_lFrames;
    std::vector<SpriteSetup> m_setups;
    std::unique_ptr<HandWrittenGL> m_pGL;
    std::vector<Tile> m_tiles;
    GLuint m_nSheet = 0, m_nCursor = 0;
    SDL_Surface* m_pSDLTarget = nullptr;
    SDL_Surface* m_pSDLBackground = nullptr;
    SDL_Surface* m_pSDLSheet = nullptr;
    SDL_Surface* m_pSDLCursor = nullptr;
};

void BM_FrameThroughDriver(benchmark::State& state)
{
    Scene& scene = Scene::get();
    // The driver's GL draw count before the loop. The difference after it, averaged over
    // iterations, is the number of GL draws per frame.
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
    // Without a display the benchmarks are not run at all, since the scene needs a window.
    if (!bench::hasDisplay("FrameBench") || !bench::runBenchmarks(argc, argv))
        return 1;

    // The three taking turns, so load from other processes hits all alike;
    // medians of the frame times.
    Scene& scene = Scene::get();
    // 200 interleaved frames, or 1 in the tests' brief run.
    const int nFrames = bench::rounds(200);
    std::vector<double> ours, gl, sdl;
    for (int i = 0; i < nFrames; ++i) {
        ours.push_back(millisecondsOf([&scene] { scene.drawOurs(); }));
        gl.push_back(millisecondsOf([&scene] { scene.drawHandWritten(); }));
        sdl.push_back(millisecondsOf([&scene] { scene.drawSDL(); }));
    }
    // Medians rather than means, so an occasional slow frame from other load does not move the
    // result.
    const double fOurs = median(ours), fGL = median(gl), fSDL = median(sdl);
    std::printf("frame through the driver (with present): %.2f ms (goal < 8 ms)\n", fOurs);
    std::printf("hand-written OpenGL frame (with present): %.2f ms\n", fGL);
    std::printf("SDL_BlitSurface composition (unturned, into memory, no present): %.2f ms\n", fSDL);
    // Only ours over the hand-written frame counts toward the goal. The SDL time is printed for
    // reference.
    std::printf("ratio: %.3f (driver / hand-written OpenGL, medians of %d interleaved frames; goal <= 1.2)\n",
        fOurs / fGL, nFrames);
    return 0;
}
