// The bonus puzzle's frame update with 200 drops in flight: every node, every
// drop moved along its pipe (polylines of 40 points, so each position is a
// walk over the segments), the drops' pictures, the clock's digits, and the
// screen's sprite effects. Pictures are the fakes' (no drawing). Prints the
// cost per update and "ratio: N", that cost over a 60 fps frame of 16.7 ms
// (goal: at most 0.05).
#include "BenchSupport.h"
#include "fakes/FakeImageEnv.h"

#include "corvane2/bonus/BMArc.h"
#include "corvane2/bonus/BonusMinigame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const int kDrops = 200;
const int kPipes = 4;
const int kUpdates = 200;
const double kFrameMs = 16.7;

// The screen with its trolley and clock over a network of Y junctions
// joined by long zig-zag pipes, and 200 drops spread along them.
class BonusFrame {
public:
    BonusFrame()
    {
        m_env.video()->setVideoMode(800, 600, 0);
        GameApp* pApp = m_env.m_pApp.get();
        const char* const apszPictures[] = { "final_puzzle_ui_digit_frame", "final_puzzle_button_menu",
            "final_puzzle_trolley", "final_puzzle_trolley_wheel_left", "final_puzzle_trolley_wheel_right", "smoke",
            "final_puzzle_red_label_pos_03_01", "final_puzzle_yellow_label_pos_03_01",
            "final_puzzle_blue_label_pos_03_01", "final_puzzle_drop_red", "final_puzzle_drop_yellow",
            "final_puzzle_drop_blue" };
        for (const char* pszName : apszPictures)
            pApp->addImage(pszName, FakeImageEnv::solid(40, 20, Color(120, 90, 60, 255)), true);
        for (const char* pszPlace : { "01", "02", "03", "04", "05" }) {
            for (const char* pszKind : { "testtube", "graduations" })
                pApp->addImage((std::string("final_puzzle_") + pszKind + "_pos_" + pszPlace).c_str(),
                    FakeImageEnv::solid(40, 20, Color(200, 220, 240, 120)), true);
        }
        for (char c = '0'; c <= '9'; ++c)
            pApp->addImage((std::string("ui_digit_") + c + "_lg_a").c_str(),
                FakeImageEnv::solid(17, 28, Color(250, 180, 60, 255)), true);
        m_env.addText("fp_smoke.anim", "load smoke\nseq default fps 12\nadd smoke\n");
        std::string sScript;
        for (int i = 0; i <= kPipes; ++i)
            sScript += "YJunction n" + std::to_string(i) + "\n";
        for (int i = 0; i < kPipes; ++i) {
            sScript += "Path n" + std::to_string(i) + " down n" + std::to_string(i + 1) + " up\n";
            for (int k = 0; k < 40; ++k)
                sScript += "Point " + std::to_string(k % 2 ? 600 : 200) + " " + std::to_string(100 + 10 * k + i) + "\n";
        }
        sScript += "SnapPosition 200\nSnapPosition 600\n";
        for (int nOffset : { 0, -60, 60, -120, 120 })
            sScript += "TrolleyTube " + std::to_string(nOffset) + "\n";
        m_env.addText("bonusgame.txt", sScript);
        m_pBonus = new BonusMinigame();
        pApp->pushMode(m_pBonus);
        // Spread along the pipes: each pipe is about 16000 pixels, 160 s.
        for (int i = 0; i < kDrops; ++i) {
            BMBubble* pDrop = new BMBubble(i % 3);
            pDrop->setArc(m_pBonus->getPipes()[i % kPipes]);
            pDrop->update(0.2f * static_cast<float>(i));
        }
    }
    ~BonusFrame() { m_env.m_pApp->getTopMode()->endMode(); }

    void update() { m_pBonus->update(1.0f / 60.0f); }
    int inFlight() const { return m_pBonus->getDrops().size(); }

private:
    FakeImageEnv m_env;
    BonusMinigame* m_pBonus;
};

void BM_BonusFrame(benchmark::State& state)
{
    BonusFrame frame;
    for (auto _ : state)
        frame.update();
    state.counters["drops"] = frame.inFlight();
}
BENCHMARK(BM_BonusFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    BonusFrame frame;
    const double fMs = medianMillisecondsPerCall(9, kUpdates, [&] {
        for (int i = 0; i < kUpdates; ++i)
            frame.update();
    });
    std::printf("cost per update: %.4f ms (%d drops in flight; median of 9 runs of %d updates)\n", fMs,
        frame.inFlight(), kUpdates);
    std::printf("ratio: %.4f (cost per update / %.1f ms; goal <= 0.05)\n", fMs / kFrameMs, kFrameMs);
    return 0;
}
