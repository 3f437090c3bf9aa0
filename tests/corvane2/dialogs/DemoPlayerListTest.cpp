// The player list's rows with the demo theme's real fonts and pictures: a
// name as long as the new-player card takes stands whole on the chosen
// row, clear of the row's red bookmark.
#include "DemoThemeEnv.h"

#include "corvane2/dialogs/CVCreateProfileDialog.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "tessel/ui/theme/ThemeStyles.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/EditBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#ifdef CASEWICK_DEMO_DATA

namespace {

// What the new-player card's name field keeps of the typed text: the card
// as the game opens it on the first run, the text typed into its field a
// character at a time.
std::string takenByTheCard(DemoThemeEnv& env, const std::string& sTyped)
{
    CorvaneProfileManager manager;
    CVCreateProfileDialog* pCard = new CVCreateProfileDialog(&manager, nullptr);
    env.m_app.pushMode(pCard);
    env.nextFrame();
    for (char c : sTyped)
        pCard->getEditBox()->onChar(static_cast<unsigned char>(c));
    const std::string sTaken = pCard->getEditBox()->getText().getBuffer();
    // Closed and deleted by the frame, before its player store goes.
    pCard->endMode();
    for (int i = 0; i < 100 && env.m_app.getModeCount() > 0; ++i)
        env.nextFrame();
    EXPECT_EQ(env.m_app.getModeCount(), 0);
    return sTaken;
}

// The bookmark's red, on the chosen row's face.
bool isRibbon(Color c) { return c.a > 128 && c.r > 130 && c.g < 80 && c.b < 80; }

} // namespace

// Typed to the field's end: wide letters, and the marks that the list's
// type draws widest beside the card's.
TEST(DemoPlayerList, TheLongestNameTheCardTakesStandsWholeRightOfTheChosenRowsRibbon)
{
    DemoThemeEnv env;
    const char* const kStyle = "PlayerListboxItem";
    ButtonStyle* pStyle = env.m_pTheme->getButtonStyle(kStyle);
    Orn::SmartPtr<Image> pFace = pStyle->pImage[ButtonPushed];
    ASSERT_TRUE(pFace);
    const int nWidth = pFace->getWidth(), nHeight = pFace->getHeight();
    int nRibbonRight = -1;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if (isRibbon(DemoThemeEnv::pixel(pFace.get(), x, y)))
                nRibbonRight = std::max(nRibbonRight, x);
    ASSERT_GE(nRibbonRight, 0) << "the chosen row has its ribbon";

    for (const char* pszTyped : { "WWWWWWWWWMMM@WWWWWWWWW", "'''''\"\"\"\"\"\"%%%%%%%%%%%%%%", "!!!!!!!!!!%%%%%%%%%%%%",
             "|ttttttttt+@@@@@@@@@@@", "Wilhelmina Worthwoods" }) {
        const std::string sName = takenByTheCard(env, pszTyped);
        SCOPED_TRACE(sName);
        ASSERT_GE(sName.size(), 12u);
        // The chosen row as the list shows it, against its bare face: the
        // columns that differ are the name's.
        Orn::SmartPtr<Image> pRow = env.m_pTheme->getButtonImage(sName.c_str(), ButtonPushed, -1, kStyle, true);
        ASSERT_EQ(pRow->getWidth(), nWidth) << "the name widened the row";
        int nLeft = nWidth, nRight = -1;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                if (!(DemoThemeEnv::pixel(pRow.get(), x, y) == DemoThemeEnv::pixel(pFace.get(), x, y))) {
                    nLeft = std::min(nLeft, x);
                    nRight = std::max(nRight, x);
                }
        ASSERT_GE(nRight, 0);
        EXPECT_GE(nLeft, nRibbonRight + 4) << "the ribbon ends at x " << nRibbonRight;
        EXPECT_LE(nRight, nWidth - 4);
    }
}

#endif
