// The spot-the-differences puzzle in a real window with the Direct3D 8
// driver drawing its own cursor: read back from the X server, the second
// cursor (a copy of the driver's cursor picture) stands in the other half
// of the picture, follows the pointer across, and goes when the pointer
// leaves the picture.
#include "ScreenTestApp.h"

#include "hoframework/puzzles/PuzzleDifferences.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "tessel/core/drivers/IVideoDriver.h"

namespace {

const Color kLeftHalf(40, 90, 40, 255);
const Color kRightHalf(40, 40, 110, 255);
const Color kCursor(255, 0, 255, 255);
const Color kDesk(90, 60, 30, 255);

// The cursor picture's 16 x 16 pixels from the pointer down and right
// are the cursor's colour.
bool cursorAt(const WindowReadBack& pixels, int x, int y)
{
    return nearColour(pixels.at(x + 4, y + 4), kCursor, 2) && nearColour(pixels.at(x + 12, y + 12), kCursor, 2);
}

} // namespace

TEST(DifferencesWindow, TheSecondCursorShowsThePointerInTheOtherHalf)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ScreenTestApp app;
    // A 600 x 300 picture at (100, 150): halves of two colours, 300 apart.
    std::vector<Color> picture;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 600; ++x)
            picture.push_back(x < 300 ? kLeftHalf : kRightHalf);
    app.writeResource("diff_bg.png", PictureFiles::pngOf(600, 300, picture, false));
    app.writePicture("pointer", 16, 16, kCursor);
    app.writePicture("mark", 12, 12, Color(255, 0, 0, 255));
    // One difference, a mark in the top-left corner, away from every point
    // looked at.
    app.writeResource("diff.txt",
        "Offset 100 150\nBackground diff_bg\nMarker mark\nEnableSecondCursor\nNoUImarkers\nDiff mark\n");
    app.writeResource("strings.txt", "PZHint Hint\nPZSkip Skip\nPZSolveLater Later\n");
    app.start();
    app.loadStringTable("strings.txt");
    app.setCursorImage(app.getImage("pointer"));
    app.setCustomCursor(true);
    ASSERT_TRUE(app.getVideoDriver()->isCustomCursor());
    ASSERT_NE(app.getVideoDriver()->getCursorSprite(), nullptr);

    GameMode* pBase = new GameMode();
    app.pushMode(pBase);
    PuzzleDifferences* pPuzzle = new PuzzleDifferences("Differences", Orn::List<Orn::String>(Orn::String("diff.txt")));
    pPuzzle->setCustomizer(new PuzzleModeCustomizer(nullptr, pPuzzle));
    app.pushMode(pPuzzle);
    const ScreenTestApp::ModeWatch open = app.watch(pPuzzle);
    ASSERT_EQ(pPuzzle->getPictureArea(), Rect(100, 150, 700, 450));
    ASSERT_EQ(pPuzzle->getHalfWidth(), 300);
    Orn::SmartPtr<Sprite> pSecond = pPuzzle->getSecondCursor();

    // The pointer over the left half: the driver draws it, and the second
    // cursor stands 300 pixels to the right.
    app.setMousePosition(200, 250);
    ASSERT_TRUE(app.stepUntil([&] { return pSecond->getImage() && pSecond->getPosition() == Point(500, 250); }));
    app.step();
    WindowReadBack left = app.readBack("differences-second-cursor.png");
    ASSERT_TRUE(left.ok());
    EXPECT_TRUE(cursorAt(left, 200, 250)) << std::hex << left.at(204, 254);
    EXPECT_TRUE(cursorAt(left, 500, 250)) << std::hex << left.at(504, 254);
    EXPECT_TRUE(nearColour(left.at(350, 250), kLeftHalf, 2)) << std::hex << left.at(350, 250);
    EXPECT_TRUE(nearColour(left.at(520, 270), kRightHalf, 2)) << std::hex << left.at(520, 270);

    // Over the right half it mirrors to the left.
    app.setMousePosition(600, 400);
    ASSERT_TRUE(app.stepUntil([&] { return pSecond->getPosition() == Point(300, 400); }));
    app.step();
    WindowReadBack right = app.readBack("differences-second-cursor-right.png");
    ASSERT_TRUE(right.ok());
    EXPECT_TRUE(cursorAt(right, 600, 400));
    EXPECT_TRUE(cursorAt(right, 300, 400)) << std::hex << right.at(304, 404);
    EXPECT_FALSE(cursorAt(right, 500, 250)) << "gone from where it was";

    // Off the picture only the driver's cursor shows.
    app.setMousePosition(750, 500);
    ASSERT_TRUE(app.stepUntil([&] { return !pSecond->getImage(); }));
    app.step();
    WindowReadBack outside = app.readBack("differences-second-cursor-outside.png");
    ASSERT_TRUE(outside.ok());
    EXPECT_TRUE(cursorAt(outside, 750, 500));
    EXPECT_FALSE(cursorAt(outside, 450, 500));
    EXPECT_FALSE(cursorAt(outside, 300, 400));

    ASSERT_TRUE(app.isOpen(open));
    pPuzzle->endMode();
    app.step();
    EXPECT_EQ(app.getTopMode(), pBase);
}
