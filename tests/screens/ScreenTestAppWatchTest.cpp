// A screen test keeps pointers to screens that a frame may end and delete.
// Its watch of a screen must tell that screen from a later one that the
// allocator happens to place at the same address.
#include "ScreenTestApp.h"

#include <cstddef>
#include <new>

namespace {

// Every screen of this kind is made in the same storage, one at a time, so
// a second one always stands where the first one was.
class SameAddressMode : public GameMode {
public:
    static void* operator new(std::size_t nSize)
    {
        EXPECT_LE(nSize, sizeof(s_storage));
        EXPECT_FALSE(s_bInUse) << "one at a time";
        s_bInUse = true;
        return s_storage;
    }
    static void operator delete(void* /*p*/) { s_bInUse = false; }
    static bool s_bInUse;

private:
    alignas(std::max_align_t) static unsigned char s_storage[4096];
};
bool SameAddressMode::s_bInUse = false;
alignas(std::max_align_t) unsigned char SameAddressMode::s_storage[4096];

} // namespace

TEST(ScreenTestAppWatch, AScreenThatEndedStaysClosedWhenALaterOneTakesItsAddress)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ScreenTestApp app;
    app.start();
    app.pushMode(new GameMode());

    GameMode* pFirst = new SameAddressMode();
    app.pushMode(pFirst);
    const ScreenTestApp::ModeWatch first = app.watch(pFirst);
    app.step();
    EXPECT_TRUE(app.isOpen(first));

    // The frame after its end deletes it; the next screen takes its place.
    pFirst->endMode();
    app.step();
    EXPECT_FALSE(SameAddressMode::s_bInUse);
    EXPECT_FALSE(app.isOpen(first));
    GameMode* pSecond = new SameAddressMode();
    ASSERT_EQ(pSecond, pFirst);
    app.pushMode(pSecond);
    const ScreenTestApp::ModeWatch second = app.watch(pSecond);
    app.step();
    EXPECT_FALSE(app.isOpen(first)) << "the first screen's watch took the second for it";
    EXPECT_TRUE(app.isOpen(second));
    EXPECT_FALSE(app.stepUntilWhileOpen(
        first, [] { return true; }, 1));

    // A screen ended between frames leaves the stack at once.
    pSecond->endMode();
    EXPECT_FALSE(app.isOpen(second));
    app.step();
    EXPECT_FALSE(SameAddressMode::s_bInUse);
}
