// The screen tests' application counts game time in frames: a frame that
// the machine is slow to reach (a busy machine, a sanitizer build) still
// moves the screens on by one frame interval, so a test's number of frames
// means the same game time wherever it runs.
#include "ScreenTestApp.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

// Keeps the time step of every update it gets.
class StepRecorder : public GameMode {
public:
    void onUpdate(float dt) override { m_steps.push_back(dt); }
    std::vector<float> m_steps;
};

} // namespace

TEST(ScreenTestAppClock, EveryFrameIsOneFrameIntervalOfGameTimeHoweverLateItComes)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ScreenTestApp app;
    app.start();
    StepRecorder* pRecorder = new StepRecorder();
    app.pushMode(pRecorder);
    app.step();
    pRecorder->m_steps.clear();
    const int nStart = app.getTicks();
    const int nInterval = 1000 / app.getFrameRate();
    // Frames late by far more than their interval, as on a loaded machine,
    // and frames on time.
    for (int nLateMs : { 80, 0, 120, 0, 0, 50 }) {
        std::this_thread::sleep_for(std::chrono::milliseconds(nLateMs));
        app.step();
    }
    ASSERT_EQ(pRecorder->m_steps.size(), 6u);
    for (float dt : pRecorder->m_steps)
        EXPECT_FLOAT_EQ(dt, nInterval / 1000.0f);
    EXPECT_EQ(app.getTicks() - nStart, 6 * nInterval);
}
