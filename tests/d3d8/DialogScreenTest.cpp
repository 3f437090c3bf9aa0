// A dialog on a real X display: a table framed in a theme style, holding a
// label over two buttons, laid out, centred on the screen and drawn by the
// Direct3D 8 driver (over our OpenGL stand-in). The window is read back from
// the X server, written as a PNG beside the build for a look by eye, and
// checked at the frame's corners and sides and at the buttons.
#include "BuildPaths.h"
#include "FrameColors.h"
#include "GameAppTestSupport.h"
#include "ThemedScreenApp.h"
#include "WindowReadBack.h"
#include "sdl/PictureFiles.h"

#include "platform/windows/WindowServices.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/Theme.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

const std::string kDialogTheme =
    std::string("framestyle Dialog\n"
                "frame ul ul\nframe ur ur\nframe ll ll\nframe lr lr\n"
                "frame top edge_h\nframe bottom edge_h\nframe left edge_v\nframe right edge_v\n"
                "frame back back\n"
                "buttonimage normal btn_normal\n"
                "buttonimage highlight btn_highlight\n")
    + kThemedScreenFonts;

} // namespace

TEST(DialogScreen, AFramedTableWithALabelAndTwoButtonsShowsOnTheWindow)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    TempLog log;
    TempFolder folder;
    writeSolidPng(folder, "ul", 8, 8, kUL, true);
    writeSolidPng(folder, "ur", 8, 8, kUR);
    writeSolidPng(folder, "ll", 8, 8, kLL);
    writeSolidPng(folder, "lr", 8, 8, kLR);
    writeSolidPng(folder, "edge_h", 16, 8, kEdge);
    writeSolidPng(folder, "edge_v", 8, 16, kEdge);
    writeSolidPng(folder, "back", 16, 16, kBack);
    writeSolidPng(folder, "btn_normal", 120, 32, kNormal);
    writeSolidPng(folder, "btn_highlight", 120, 32, kHighlight);
    writeFile(folder.file("dialog.theme"), kDialogTheme);

    ThemedScreenApp app;
    app.startThemed(folder.path(), "dialog.theme");

    GameMode* pScreen = new GameMode();
    app.pushMode(pScreen);
    SmartPtr<Label> pLabel(new Label("Close the case file?"));
    SmartPtr<Button> pYes(new Button("Yes", 1));
    SmartPtr<Button> pNo(new Button("No", 2));
    pScreen->addControl(pYes);
    pScreen->addControl(pNo);

    // As a dialog builds its table: the question over the buttons, framed,
    // laid out, centred on the screen and laid out again.
    SmartPtr<Table> pTable(new Table(pScreen));
    pTable->setFrameStyle("Dialog");
    pTable->setFramePadding(12, 12, 12, 12);
    pTable->addCell(2);
    pTable->addLayer(pLabel, 4 | 32);
    pTable->addRow();
    pTable->addCell(1);
    pTable->addLayer(pYes, 4 | 32);
    pTable->addCell(1);
    pTable->addLayer(pNo, 4 | 32);
    pTable->setSpacing(16);
    int w = 0, h = 0;
    pTable->getSizeWH(&w, &h);
    pTable->setPositionI((800 - w) / 2, (600 - h) / 2);
    pTable->setVisible(true);
    pTable->relayout();
    // The pointer comes to rest on "No" (added at the origin, "Yes" was
    // under it until now). The X server's pointer goes there too, so that a
    // motion it reports late in the frame below (on a loaded machine) puts
    // the pointer nowhere else.
    int nNoX = 0, nNoY = 0;
    pNo->getPositionI(&nNoX, &nNoY);
    SDL_WarpMouse(static_cast<Uint16>(nNoX + 10), static_cast<Uint16>(nNoY + 10));
    app.mouseMove(nNoX + 10, nNoY + 10, true);
    ASSERT_EQ(ButtonNormal, pYes->getState());
    ASSERT_EQ(ButtonHighlight, pNo->getState());

    int nPrevious = app.getTicks(), nNext = nPrevious;
    app.frame(&nPrevious, &nNext, false);

    unsigned long window = WindowServices::getWindowHandle();
    ASSERT_NE(window, 0ul);
    WindowReadBack pixels(window, 800, 600);
    ASSERT_TRUE(pixels.ok());
    pixels.savePng(std::string(CASEWICK_TEST_ARTEFACTS) + "/dialog.png");

    // The frame: 8-pixel borders and 12 of padding around the content.
    const int x0 = (800 - w) / 2 - 20;
    const int y0 = (600 - h) / 2 - 20;
    const int x1 = x0 + w + 40 - 1;
    const int y1 = y0 + h + 40 - 1;
    SCOPED_TRACE("frame (" + std::to_string(x0) + ", " + std::to_string(y0) + ") - (" + std::to_string(x1) + ", "
        + std::to_string(y1) + ")");
    EXPECT_EQ(rgbOf(kUL), pixels.at(x0, y0));
    EXPECT_EQ(rgbOf(kUL), pixels.at(x0 + 7, y0 + 7));
    EXPECT_EQ(rgbOf(kUR), pixels.at(x1, y0));
    EXPECT_EQ(rgbOf(kUR), pixels.at(x1 - 7, y0 + 7));
    EXPECT_EQ(rgbOf(kLL), pixels.at(x0, y1));
    EXPECT_EQ(rgbOf(kLR), pixels.at(x1, y1));
    EXPECT_EQ(rgbOf(kLR), pixels.at(x1 - 7, y1 - 7));
    for (int x : { x0 + 8, (x0 + x1) / 2, x1 - 8 }) {
        EXPECT_EQ(rgbOf(kEdge), pixels.at(x, y0 + 3)) << x;
        EXPECT_EQ(rgbOf(kEdge), pixels.at(x, y1 - 3)) << x;
    }
    for (int y : { y0 + 8, (y0 + y1) / 2, y1 - 8 }) {
        EXPECT_EQ(rgbOf(kEdge), pixels.at(x0 + 3, y)) << y;
        EXPECT_EQ(rgbOf(kEdge), pixels.at(x1 - 3, y)) << y;
    }
    // The background in the padding, the screen around the frame.
    EXPECT_EQ(rgbOf(kBack), pixels.at(x0 + 10, y0 + 10));
    EXPECT_EQ(rgbOf(kBack), pixels.at(x1 - 10, y1 - 10));
    EXPECT_EQ(0ul, pixels.at(x0 - 1, y0 - 1));
    EXPECT_EQ(0ul, pixels.at(x1 + 1, y1 + 1));

    // The question's ink within its label.
    int lx = 0, ly = 0;
    pLabel->getPositionI(&lx, &ly);
    EXPECT_GT(pixels.countLight(lx, ly, lx + pLabel->getWidth(), ly + pLabel->getHeight()), 60);

    // The buttons side by side under it, each face with its caption.
    int yx = 0, yy = 0, nx = 0, ny = 0;
    pYes->getPositionI(&yx, &yy);
    pNo->getPositionI(&nx, &ny);
    EXPECT_EQ(yy, ny);
    EXPECT_GE(nx, yx + 120 + 16);
    EXPECT_GT(yy, ly + pLabel->getHeight() - 1);
    const struct {
        int x, y;
        Color face;
    } aButtons[2] = { { yx, yy, kNormal }, { nx, ny, kHighlight } };
    for (const auto& b : aButtons) {
        SCOPED_TRACE("button at " + std::to_string(b.x) + ", " + std::to_string(b.y));
        EXPECT_EQ(rgbOf(b.face), pixels.at(b.x + 1, b.y + 1));
        EXPECT_EQ(rgbOf(b.face), pixels.at(b.x + 118, b.y + 30));
        EXPECT_EQ(rgbOf(kBack), pixels.at(b.x - 2, b.y + 16));
        EXPECT_GT(pixels.countLight(b.x + 10, b.y + 2, b.x + 110, b.y + 30), 20);
    }

    pTable->clear();
}
