// A 600-character paragraph drawn the engine's way (a TrueType font from
// the "TrueType" factory, wrapped into a 400-pixel box by Font::drawText,
// each line rendered through SDL_ttf and blended into a label-sized image
// with alpha) against TTF_RenderUTF8_Blended alone on the same lines. The
// font draws without its shadow, so both render each line once. Prints
// "ratio: N", ours / SDL_ttf's (goal: at most 1.2), and the figure with
// the shadow for comparison. The face's glyph tables fill on the first
// draw (one picture asked of SDL_ttf per distinct glyph), timed apart; the
// rounds then draw from them, as every later text in that face does.
#include "BenchSupport.h"
#include "fakes/FakePlatform.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/SDLImageFactory.h"
#include "tessel/sdl/text/SDLTTFData.h"
#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/sdl/text/SDLTrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kBoxWidth = 400;
const int kPointSize = 16;

// 600 characters of prose with a few accented letters.
std::string paragraph()
{
    std::string s = "The inspector crossed the wet cobbles of the harbour square, past the fishmonger's "
                    "shuttered stall and the caf\xC3\xA9 where the night porter still dozed over his "
                    "newspaper. Somewhere behind the warehouses a bell rang twice, then fell silent. "
                    "She counted the windows of the customs house, found the one with the cracked pane, "
                    "and remembered the note in the victim's coat: a time, a name half rubbed away, and "
                    "the word r\xC3\xA9sum\xC3\xA9 underlined three times in green ink. Nothing about it "
                    "made sense yet, but the tide tables on the quay wall told her when the boats had "
                    "left, and the ledger in the harbourmaster's office would say who had paid for the "
                    "berth. She turned up her collar and walked on towards the lamp.";
    s.resize(600, '.');
    return s;
}

// The application, the font and the paragraph's lines, made once.
class BenchText {
public:
    static BenchText& get()
    {
        static BenchText s_text;
        return s_text;
    }

    const std::string& text() const { return m_sText; }
    SDLTrueTypeFont* font() { return m_pFont.get(); }
    const std::vector<std::string>& lines() const { return m_lines; }
    Orn::SmartPtr<Image> target() { return m_pTarget; }

private:
    BenchText()
    {
        disableLogging();
        m_pPlatform = new FakePlatform();
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pPlatform->m_pLog), nullptr);
        m_pPlatform->m_pImageFactory = &m_factory;
        m_app.setPlatform(m_pPlatform);
        m_app.setCacheLoaders();
        m_app.addResourceFolder("/usr/share/fonts/truetype/dejavu", false);
        m_sText = paragraph();

        m_pFactory = new SDLTTFFactory();
        Orn::List<Orn::String> lArgs("DejaVuSans.ttf", Orn::String::format("%d", kPointSize));
        m_pFont = m_pFactory->create(lArgs).dynamicCast<SDLTrueTypeFont>();
        if (!m_pFont)
            std::abort();
        m_pFont->setShadow(false);
        for (const Orn::String& sLine : m_pFont->wrapLines(m_sText.c_str(), kBoxWidth))
            m_lines.push_back(sLine.trim().getBuffer());
        const int nHeight = static_cast<int>(m_lines.size() + 1) * m_pFont->getHeight();
        m_pTarget = new SDLImage(kBoxWidth + 8, nHeight, true, true);
        std::printf("paragraph: %zu characters, %zu lines of at most %d pixels, DejaVu Sans %d\n", m_sText.size(),
            m_lines.size(), kBoxWidth, kPointSize);
    }

    SDLImageFactory m_factory;
    GameApp m_app;
    FakePlatform* m_pPlatform;
    Orn::SmartPtr<SDLTTFFactory> m_pFactory;
    Orn::SmartPtr<SDLTrueTypeFont> m_pFont;
    Orn::SmartPtr<Image> m_pTarget;
    std::string m_sText;
    std::vector<std::string> m_lines;
};

// A label draws into a fresh transparent image; clearing it is not timed.
void clearTarget() { BenchText::get().target()->fill(Color(0, 0, 0, 0)); }

void drawThroughEngine()
{
    BenchText& bench = BenchText::get();
    Rect box(0, 0, kBoxWidth, 1000);
    bench.font()->drawText(bench.target(), box, bench.text().c_str());
    benchmark::DoNotOptimize(box.getBottom());
}

void renderWithSdlTtf()
{
    BenchText& bench = BenchText::get();
    TTF_Font* pFace = bench.font()->getFaceData()->m_pFace;
    const SDL_Color white = { 255, 255, 255, 0 };
    for (const std::string& sLine : bench.lines()) {
        SDL_Surface* pSurf = TTF_RenderUTF8_Blended(pFace, sLine.c_str(), white);
        if (!pSurf)
            std::abort();
        benchmark::DoNotOptimize(pSurf->pixels);
        SDL_FreeSurface(pSurf);
    }
}

void BM_DrawTextThroughEngine(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget();
        state.ResumeTiming();
        drawThroughEngine();
    }
}

void BM_WrapLinesOnly(benchmark::State& state)
{
    BenchText& bench = BenchText::get();
    for (auto _ : state) {
        Orn::List<Orn::String> lLines = bench.font()->wrapLines(bench.text().c_str(), kBoxWidth);
        benchmark::DoNotOptimize(lLines.size());
    }
}
BENCHMARK(BM_WrapLinesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTextThroughEngine)->Unit(benchmark::kMicrosecond);

void BM_TtfRenderUtf8BlendedLines(benchmark::State& state)
{
    for (auto _ : state)
        renderWithSdlTtf();
}
BENCHMARK(BM_TtfRenderUtf8BlendedLines)->Unit(benchmark::kMicrosecond);

// The two taking turns, so load from other processes and clock changes hit
// both alike.
double interleavedRatio(int nRounds)
{
    typedef std::chrono::steady_clock Clock;
    Clock::duration ours {}, ttf {};
    for (int i = 0; i < nRounds; ++i) {
        clearTarget();
        const Clock::time_point t0 = Clock::now();
        drawThroughEngine();
        const Clock::time_point t1 = Clock::now();
        renderWithSdlTtf();
        const Clock::time_point t2 = Clock::now();
        ours += t1 - t0;
        ttf += t2 - t1;
    }
    return std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(ttf).count();
}

} // namespace

int main(int argc, char** argv)
{
    {
        clearTarget();
        const std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
        drawThroughEngine();
        const std::chrono::steady_clock::time_point t1 = std::chrono::steady_clock::now();
        std::printf("first draw, glyph tables filling: %.1f us\n",
            std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    const int nRounds = bench::rounds(200);
    const double fRatio = interleavedRatio(nRounds);
    BenchText::get().font()->setShadow(true);
    const double fShadowed = interleavedRatio(nRounds);
    BenchText::get().font()->setShadow(false);
    std::printf("ratio: %.3f (drawText / TTF_RenderUTF8_Blended of the same lines, interleaved, %d rounds; "
                "goal <= 1.2)\n",
        fRatio, nRounds);
    std::printf("with the shadow on (two renders a line): %.3f\n", fShadowed);
    return 0;
}
