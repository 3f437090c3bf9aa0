// A screen of widgets on a real X display: a framed label and three buttons
// (normal, highlighted, pushed) from a theme of PNG pictures and TrueType
// fonts (DejaVu Sans), drawn by the Direct3D 8 driver (over our OpenGL
// stand-in) into the SDL window and read back from the X server.
#include "FrameColors.h"
#include "GameAppTestSupport.h"
#include "ThemedScreenApp.h"
#include "WindowReadBack.h"
#include "sdl/PictureFiles.h"

#include "platform/windows/WindowServices.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

const Color kPushed(140, 0, 0, 255);

const std::string kPanelTheme =
    std::string("framestyle Panel\n"
                "frame ul ul\nframe ur ur\nframe ll ll\nframe lr lr\n"
                "frame top edge_h\nframe bottom edge_h\nframe left edge_v\nframe right edge_v\n"
                "frame back back\n"
                "buttonimage normal btn_normal\n"
                "buttonimage highlight btn_highlight\n"
                "buttonimage pushed btn_pushed\n")
    + kThemedScreenFonts;

} // namespace

TEST(WidgetScreen, AFramedLabelAndThreeButtonsShowOnTheWindow)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    TempLog log;
    TempFolder folder;
    writeSolidPng(folder, "ul", 6, 6, kUL, true);
    writeSolidPng(folder, "ur", 6, 6, kUR);
    writeSolidPng(folder, "ll", 6, 6, kLL);
    writeSolidPng(folder, "lr", 6, 6, kLR);
    writeSolidPng(folder, "edge_h", 10, 3, kEdge);
    writeSolidPng(folder, "edge_v", 3, 10, kEdge);
    writeSolidPng(folder, "back", 16, 16, kBack);
    writeSolidPng(folder, "btn_normal", 120, 32, kNormal);
    writeSolidPng(folder, "btn_highlight", 120, 32, kHighlight);
    writeSolidPng(folder, "btn_pushed", 120, 32, kPushed);
    writeFile(folder.file("screen.theme"), kPanelTheme);

    ThemedScreenApp app;
    app.startThemed(folder.path(), "screen.theme");

    GameMode* pScreen = new GameMode();
    app.pushMode(pScreen);
    SmartPtr<Label> pLabel(new Label("Case notes", 100, 80, 1));
    pLabel->setBackgroundFrame(240, 60, "Panel", 0, 0);
    pScreen->addSprite(pLabel);
    SmartPtr<Button> apButtons[3];
    const char* const apszCaptions[3] = { "Map", "Journal", "Hint" };
    for (int i = 0; i < 3; ++i) {
        apButtons[i] = new Button(apszCaptions[i], 100 + i, 100 + 160 * i, 300, 1, -1);
        pScreen->addControl(apButtons[i]);
    }
    // The second is under the pointer, the third under a press.
    apButtons[1]->onMouseEnter();
    apButtons[2]->onMouseDown(1);
    ASSERT_EQ(ButtonNormal, apButtons[0]->getState());
    ASSERT_EQ(ButtonHighlight, apButtons[1]->getState());
    ASSERT_EQ(ButtonPushed, apButtons[2]->getState());

    int nPrevious = app.getTicks(), nNext = nPrevious;
    app.frame(&nPrevious, &nNext, false);

    unsigned long window = WindowServices::getWindowHandle();
    ASSERT_NE(window, 0ul);
    WindowReadBack pixels(window, 800, 600);
    ASSERT_TRUE(pixels.ok());

    // The frame's corners at the label's corners (240 x 60 from (100, 80)).
    for (auto corner : { std::make_pair(100, 80), std::make_pair(105, 85) })
        EXPECT_EQ(rgbOf(kUL), pixels.at(corner.first, corner.second));
    EXPECT_EQ(rgbOf(kUR), pixels.at(339, 80));
    EXPECT_EQ(rgbOf(kUR), pixels.at(334, 85));
    EXPECT_EQ(rgbOf(kLL), pixels.at(100, 139));
    EXPECT_EQ(rgbOf(kLR), pixels.at(339, 139));
    EXPECT_EQ(rgbOf(kLR), pixels.at(334, 134));
    // The sides between them, the screen around it.
    EXPECT_EQ(rgbOf(kEdge), pixels.at(200, 81));
    EXPECT_EQ(rgbOf(kEdge), pixels.at(101, 110));
    EXPECT_EQ(0ul, pixels.at(99, 79));
    EXPECT_EQ(0ul, pixels.at(340, 140));

    // The caption: white text from the padding on, centred vertically on
    // the frame; the background elsewhere inside.
    SmartPtr<Font> pFont = pLabel->getFont();
    const int nPadding = pLabel->getPadding();
    EXPECT_EQ((60 - pFont->getHeight()) / 2, nPadding);
    const Rect text(100 + nPadding, 80 + nPadding, 100 + nPadding + pFont->getTextWidth("Case notes"),
        80 + nPadding + pFont->getHeight());
    EXPECT_GT(pixels.countLight(text.getLeft(), text.getTop(), text.getRight(), text.getBottom()), 60)
        << "the caption's ink";
    EXPECT_EQ(0, pixels.countLight(text.getRight() + 2, 84, 334, 136)) << "nothing right of the caption";
    EXPECT_EQ(rgbOf(kBack), pixels.at(320, 110));

    // The buttons: each state's face with its caption centred on it.
    const Color aFaces[3] = { kNormal, kHighlight, kPushed };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(apszCaptions[i]);
        const int x = 100 + 160 * i;
        EXPECT_EQ(rgbOf(aFaces[i]), pixels.at(x + 1, 301));
        EXPECT_EQ(rgbOf(aFaces[i]), pixels.at(x + 118, 330));
        EXPECT_EQ(0ul, pixels.at(x + 121, 301));
        EXPECT_GT(pixels.countLight(x + 20, 302, x + 100, 330), 20);
        EXPECT_EQ(0, pixels.countLight(x, 300, x + 12, 332));
    }
}
