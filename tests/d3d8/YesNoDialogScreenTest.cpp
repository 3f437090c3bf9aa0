// A yes-or-no dialog over a screen of sprites on a real X display, drawn
// by the Direct3D 8 driver (over our OpenGL stand-in) and read back from the
// X server: the scene darkened by the dialog's shade, and the framed dialog
// with its question and two buttons in the middle of the window.
#include "BuildPaths.h"
#include "FrameColors.h"
#include "GameAppTestSupport.h"
#include "ThemedScreenApp.h"
#include "WindowReadBack.h"
#include "sdl/PictureFiles.h"

#include "platform/windows/WindowServices.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/dialogs/DlgYesNo.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

const Color kScene(200, 120, 40, 255);
const Color kProp(40, 200, 200, 255);
const Color kCorner(220, 30, 30, 255);
const Color kFace(0, 0, 140, 255);

// The unnamed frame style (the dialog's) with 8-pixel borders, and buttons
// of one face.
const std::string kYesNoTheme =
    std::string("frame ul corner\nframe ur corner\nframe ll corner\nframe lr corner\n"
                "frame top edge_h\nframe bottom edge_h\nframe left edge_v\nframe right edge_v\n"
                "frame back back\n"
                "buttonimage normal face\n")
    + kThemedScreenFonts;

} // namespace

TEST(YesNoDialogScreen, ADialogOverASceneIsShadedFramedAndCentred)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    TempLog log;
    TempFolder folder;
    writeSolidPng(folder, "scene", 800, 600, kScene);
    writeSolidPng(folder, "prop", 60, 60, kProp);
    writeSolidPng(folder, "corner", 8, 8, kCorner);
    writeSolidPng(folder, "edge_h", 16, 8, kEdge);
    writeSolidPng(folder, "edge_v", 8, 16, kEdge);
    writeSolidPng(folder, "back", 16, 16, kBack);
    writeSolidPng(folder, "face", 120, 32, kFace);
    writeFile(folder.file("dialog.theme"), kYesNoTheme);

    ThemedScreenApp app;
    app.startThemed(folder.path(), "dialog.theme");

    // The scene: a backdrop and a prop in the top-left corner.
    GameMode* pScene = new GameMode();
    app.pushMode(pScene);
    pScene->addSprite(new Sprite("scene", 0, 0, 0));
    pScene->addSprite(new Sprite("prop", 20, 20, 1));
    DlgYesNo* pDialog = new DlgYesNo(nullptr, "Close the case file?", 1, 2);
    app.pushMode(pDialog);

    int nPrevious = app.getTicks(), nNext = nPrevious;
    app.frame(&nPrevious, &nNext, false);
    unsigned long window = WindowServices::getWindowHandle();
    ASSERT_NE(window, 0ul);
    WindowReadBack pixels(window, 800, 600);
    ASSERT_TRUE(pixels.ok());
    pixels.savePng(std::string(CASEWICK_TEST_ARTEFACTS) + "/yes-no-dialog.png");

    // The scene under the half-transparent shade: every channel halved.
    const Color kSceneShaded(100, 60, 20, 255);
    EXPECT_TRUE(nearColour(pixels.at(5, 5), kSceneShaded, 1)) << std::hex << pixels.at(5, 5);
    EXPECT_TRUE(nearColour(pixels.at(40, 40), Color(20, 100, 100, 255), 1)) << std::hex << pixels.at(40, 40);
    EXPECT_TRUE(nearColour(pixels.at(795, 595), kSceneShaded, 1)) << std::hex << pixels.at(795, 595);

    // The frame as the window shows it: the corner colour's extent along
    // the middle row and column of the window.
    int nLeft = -1, nRight = -1, nTop = -1, nBottom = -1;
    for (int x = 0; x < 800; ++x) {
        if (pixels.at(x, 300) == rgbOf(kEdge)) {
            if (nLeft < 0)
                nLeft = x;
            nRight = x;
        }
    }
    for (int y = 0; y < 600; ++y) {
        if (pixels.at(400, y) == rgbOf(kEdge)) {
            if (nTop < 0)
                nTop = y;
            nBottom = y;
        }
    }
    ASSERT_GE(nLeft, 0);
    ASSERT_GE(nTop, 0);
    SCOPED_TRACE("frame (" + std::to_string(nLeft) + ", " + std::to_string(nTop) + ") - (" + std::to_string(nRight)
        + ", " + std::to_string(nBottom) + ")");
    // Centred: the same room on either side, give or take the odd pixel.
    EXPECT_LE(std::abs(nLeft - (799 - nRight)), 1);
    EXPECT_LE(std::abs(nTop - (599 - nBottom)), 1);
    EXPECT_GT(nRight - nLeft, 250) << "a dialog, not a sliver";
    // The corners, the table's placement inside the frame, and the shaded
    // scene just outside.
    EXPECT_EQ(rgbOf(kCorner), pixels.at(nLeft, nTop));
    EXPECT_EQ(rgbOf(kCorner), pixels.at(nRight, nBottom));
    int x = 0, y = 0, w = 0, h = 0;
    pDialog->getTable()->getPositionI(&x, &y);
    pDialog->getTable()->getSizeWH(&w, &h);
    EXPECT_EQ(x - 8, nLeft);
    EXPECT_EQ(y - 8, nTop);
    EXPECT_EQ(x + w + 7, nRight);
    EXPECT_EQ(y + h + 7, nBottom);
    EXPECT_TRUE(nearColour(pixels.at(nLeft - 1, 300), kSceneShaded, 1));
    EXPECT_TRUE(nearColour(pixels.at(nRight + 1, 300), kSceneShaded, 1));

    // The question's ink in the upper part, the two faces side by side
    // below it, each with its caption.
    SmartPtr<Label> pQuestion = pDialog->getTitleTable()->getLayerObject(0, 0, 0).dynamicCast<Label>();
    ASSERT_TRUE(pQuestion);
    const Rect question = pQuestion->getBounds();
    EXPECT_GT(pixels.countLight(question.getLeft(), question.getTop(), question.getRight(), question.getBottom()), 60);
    for (int i = 0; i < 2; ++i) {
        SmartPtr<Button> pButton = pDialog->getButtonTable()->getLayerObject(0, i, 0).dynamicCast<Button>();
        const Rect face = pButton->getBounds();
        SCOPED_TRACE(pButton->getText().getBuffer());
        EXPECT_GE(face.getTop(), question.getBottom());
        EXPECT_EQ(rgbOf(kFace), pixels.at(face.getLeft() + 1, face.getTop() + 1));
        EXPECT_EQ(rgbOf(kFace), pixels.at(face.getRight() - 2, face.getBottom() - 2));
        EXPECT_GT(pixels.countLight(face.getLeft(), face.getTop(), face.getRight(), face.getBottom()), 10);
    }
}
