// One frame of the demo case's statue while its skip bar fills, against the
// same frame once the bar is full (its timer run out, the skip button
// usable, the fill gone): a frame of the game's loop, the puzzle's update
// (the chrome's skip bar with it) and the draw through the Direct3D 8
// driver and our OpenGL stand-in, in the game with its demo data
// (GameFrameBench.h). Needs an X display (run it with
// tests/run-on-xvfb.sh). Prints both frame times and "ratio: N", filling /
// full (goal: at most 1.1).
#include "GameFrameBench.h"

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/puzzles/PuzzleArms.h"
#include "tessel/core/events/Timer.h"

#include <cstdio>

namespace {

const float kFrameSeconds = 1.0f / 60.0f;

// The game's chrome, its skip bar put filling or full by the benchmark.
class SkipChrome : public CVPuzzleModeCustomizer {
public:
    using CVPuzzleModeCustomizer::CVPuzzleModeCustomizer;

    // Filling, fSeconds into the wait: the timer runs, the button waits
    // disabled at half alpha.
    void fill(float fSeconds)
    {
        if (!m_pSkipTimer) {
            m_pSkipTimer = new Timer(SKIP_SECONDS, Timer::Clamp);
            m_pSkipButton->setEnabled(false);
            m_pSkipButton->setAlpha(0.5f);
        }
        m_pSkipTimer->setElapsed(fSeconds);
    }
    // Full: as once the timer has run out and the fill has faded.
    void full()
    {
        m_pSkipTimer.release();
        m_pSkipButton->setEnabled(true);
        m_pSkipButton->setAlpha(1.0f);
        m_pSkipFill->setAlpha(0.0f);
    }
};

// The game with the statue of the demo case on top of a plain screen, as
// the case map opens it, without its tip.
class Statue : public GameFrame {
public:
    Statue() : GameFrame("SkipFillFrameBench")
    {
        if (!g_pProfile || g_pProfile->m_nSkips < 1)
            fail("the main menu has no player with a skip");
        // An opaque screen under the puzzle, so that only the statue is
        // drawn.
        GameMode* pOwner = new GameMode();
        m_pApp->pushMode(pOwner);
        const Orn::List<Orn::String> lArgs(Orn::String("c03_s01_arms.txt"));
        m_pStatue = new PuzzleArms("kalistatue", lArgs);
        m_pChrome = new SkipChrome(pOwner, m_pStatue);
        m_pStatue->setCustomizer(m_pChrome);
        m_pChrome->setCreationArgs("kalistatue", "c01_statue", lArgs);
        m_pStatue->setName("kalistatue::c01_statue");
        m_pApp->pushMode(m_pStatue);
        frame();
        if (m_pApp->getTopMode() != m_pStatue || !m_pChrome->getSkipTimer() || !m_pChrome->getSkipFill())
            fail("the statue is not on top with its skip bar filling");
        watch(m_pStatue);
    }

    // One frame of the game's loop with the bar filling (the wait going on
    // from the last filling frame by a sixtieth of a second, round again
    // before its end) or full; its milliseconds.
    double frameMs(bool bFilling)
    {
        if (bFilling)
            m_pChrome->fill(m_fFilled);
        else
            m_pChrome->full();
        const double fMs = millisecondsOf([this] {
            frame();
            glFinish();
        });
        if (bFilling) {
            m_fFilled += kFrameSeconds;
            if (m_fFilled > CVPuzzleModeCustomizer::SKIP_SECONDS - 1.0f)
                m_fFilled = 0.0f;
        }
        return fMs;
    }

    void printOurs(double fMs) override { std::printf("statue frame with the skip bar filling: %.3f ms\n", fMs); }

protected:
    void step() override { m_pStatue->update(kFrameSeconds); }

private:
    PuzzleArms* m_pStatue = nullptr;
    SkipChrome* m_pChrome = nullptr;
    // Seconds into the wait of the next filling frame.
    float m_fFilled = 0.0f;
};

} // namespace

int main(int argc, char** argv)
{
    return runFramePairBench<Statue>(argc, argv, "SkipFillFrameBench", "BM_StatueFrameSkipFilling",
        "BM_StatueFrameSkipFull", 300, [](Statue& statue, double fFilling, double fFull, int nFrames) {
            statue.printOurs(fFilling);
            std::printf("statue frame with the skip bar full: %.3f ms\n", fFull);
            std::printf("ratio: %.3f (filling / full, medians of %d interleaved frames; goal <= 1.1)\n",
                fFilling / fFull, nFrames);
        });
}
