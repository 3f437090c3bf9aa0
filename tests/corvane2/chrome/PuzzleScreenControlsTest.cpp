// No control of a puzzle screen covers another: the chrome's buttons, the
// HUD's and the puzzle's own stand clear of each other over the demo data's
// art, for every puzzle of the developer launcher (the game's chrome and
// the per-puzzle customisers it uses) and for the per-puzzle customisers
// only the case steps use, started through the game's puzzle factory.
#include "../hoframework/StockPuzzleHarness.h"
#include "DemoPuzzles.h"
#include "fakes/FakeSizedFont.h"

#include "corvane2/chrome/CVPMCPounds.h"
#include "corvane2/chrome/CVPMCTruffles.h"
#include "corvane2/chrome/CVPMCWhackamole.h"
#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/chrome/CVSMM.h"
#include "corvane2/developer/PuzzleMenu.h"
#include "corvane2/developer/PuzzleMenuEntry.h"
#include "corvane2/hud/UIManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Control.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A control as the player sees it: what it shows and where.
struct Shown {
    Orn::SmartPtr<Sprite> pSprite;
    std::string sWhat;
};

std::string describe(Sprite* pSprite)
{
    const Rect r = pSprite->getBounds();
    const std::string sImage =
        pSprite->getImage() ? std::string(pSprite->getImage()->getName().getBuffer()) : std::string("no picture");
    return sImage + " at (" + std::to_string(r.getLeft()) + ", " + std::to_string(r.getTop()) + ")-("
        + std::to_string(r.getRight()) + ", " + std::to_string(r.getBottom()) + ")";
}

// The controls of the screen a player could click: every widget that takes
// clicks (a button, enabled or not: a disabled one takes them again once
// enabled; any other widget while it is one of the screen's controls),
// shown (visible, not wholly transparent, with a picture) and not lying
// wholly under a sprite of its screen that takes clicks above it (as the
// maze's menu bar hides the HUD's suspects button).
std::vector<Shown> clickableControls(GameMode* pScreen)
{
    std::vector<Shown> shown;
    Orn::List<Orn::SmartPtr<Sprite>> lSprites = pScreen->getSprites();
    for (Orn::SmartPtr<Sprite>& pSprite : lSprites) {
        const bool bTakesClicks = dynamic_cast<Button*>(pSprite.get()) || pScreen->hasControl(pSprite);
        if (!dynamic_cast<Control*>(pSprite.get()) || !bTakesClicks || !pSprite->isVisible()
            || pSprite->getAlpha() <= 0.0f || !pSprite->getImage())
            continue;
        const Rect bounds = pSprite->getBounds();
        bool bHidden = false;
        for (Orn::SmartPtr<Sprite>& pAbove : lSprites) {
            if (pAbove != pSprite && !dynamic_cast<Control*>(pAbove.get()) && pScreen->hasControl(pAbove)
                && pAbove->isVisible() && pAbove->getZOrder() > pSprite->getZOrder()
                && pAbove->getBounds().getUnion(bounds) == pAbove->getBounds())
                bHidden = true;
        }
        if (!bHidden)
            shown.push_back({ pSprite, describe(pSprite.get()) });
    }
    return shown;
}

// Whether a point of the screen takes clicks for both sprites.
bool shareAPoint(Sprite* pA, Sprite* pB)
{
    const Rect both = pA->getBounds().intersect(pB->getBounds());
    for (int y = both.getTop(); y < both.getBottom(); ++y)
        for (int x = both.getLeft(); x < both.getRight(); ++x) {
            const Point p(static_cast<float>(x), static_cast<float>(y));
            if (pA->hitTest(p) && pB->hitTest(p))
                return true;
        }
    return false;
}

// The screen's dressing: the chrome's buttons and the HUD's (none on a
// screen that is not a puzzle in the game's chrome).
std::vector<Sprite*> dressing(GameMode* pScreen)
{
    std::vector<Sprite*> parts;
    PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pScreen);
    PuzzleModeCustomizer* pCustomizer = pPuzzle ? pPuzzle->getCustomizer() : nullptr;
    if (!pCustomizer)
        return parts;
    for (const Orn::SmartPtr<Button>& pButton :
        { pCustomizer->getSkipButton(), pCustomizer->getSolveLaterButton(), pCustomizer->getHintButton() })
        parts.push_back(pButton.get());
    if (CVPuzzleModeCustomizer* pChrome = dynamic_cast<CVPuzzleModeCustomizer*>(pCustomizer)) {
        parts.push_back(pChrome->getResetButton().get());
        if (Orn::SmartPtr<UIManager> pHud = pChrome->getUIManager()) {
            for (const Orn::SmartPtr<CustomButton>& pButton : { pHud->getMenuButton(), pHud->getHintButton(),
                     pHud->getSuspectsButton(), pHud->getMagnifyingGlassButton() })
                parts.push_back(pButton.get());
        }
    }
    return parts;
}

// Each pair of the screen's clickable controls that take clicks at a same
// point, one a line, of the pairs with a part of the dressing: the
// puzzle's own pieces may lie on each other (cards on a table), the
// dressing covers nothing and nothing covers it.
std::string overlaps(GameMode* pScreen)
{
    std::string sFound;
    const std::vector<Shown> controls = clickableControls(pScreen);
    const std::vector<Sprite*> parts = dressing(pScreen);
    auto isDressing = [&parts](const Shown& c) {
        return std::find(parts.begin(), parts.end(), c.pSprite.get()) != parts.end();
    };
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if ((isDressing(controls[i]) || isDressing(controls[j]))
                && shareAPoint(controls[i].pSprite.get(), controls[j].pSprite.get()))
                sFound += controls[i].sWhat + " and " + controls[j].sWhat + "\n";
    return sFound;
}

class PuzzleScreenControls : public ::testing::Test {
protected:
    PuzzleScreenControls()
    {
        // A player: the HUD and the skip button come with one.
        g_pProfile = &m_player;
        // The status line's fonts.
        Theme::registerFontFactory("TrueType", m_pTrueType.get());
        demopuzzles::addDemoData(m_env);
        // The HUD's tooltips have a button style of their own.
        m_env.addText("controls.theme",
            std::string(PuzzleEnv::kButtonTheme) + "buttonstyle TooltipRight\nbuttonimage normal btn\n");
        m_env.app()->setTheme("controls.theme");
    }
    ~PuzzleScreenControls() override
    {
        g_pProfile = nullptr;
        Theme::unregisterFontFactory("TrueType");
    }

    // The puzzle screens on the stack above pBelow (a wrapper's own puzzles
    // stand above it), the top one first.
    std::vector<GameMode*> screensAbove(GameMode* pBelow)
    {
        std::vector<GameMode*> screens;
        GameApp* pApp = m_env.app();
        for (int i = 0; i < pApp->getModeCount() && pApp->getMode(i) != pBelow; ++i)
            screens.push_back(pApp->getMode(i));
        return screens;
    }
    // The overlaps on each screen above pBelow, once the puzzle has read
    // its script and the chrome has laid its buttons out.
    std::string overlapsAbove(GameMode* pBelow)
    {
        m_env.runFor(200);
        std::string sFound;
        for (GameMode* pScreen : screensAbove(pBelow))
            sFound += overlaps(pScreen);
        return sFound;
    }
    // Closes the screens above pBelow.
    void closeAbove(GameMode* pBelow)
    {
        for (GameMode* pScreen : screensAbove(pBelow))
            pScreen->endMode();
        m_env.runFor(1);
    }

    CorvaneProfile m_player;
    Orn::SmartPtr<SizedFontFactory> m_pTrueType { new SizedFontFactory() };
    PuzzleEnv m_env;
};

// Every puzzle of the launcher, then the customisers no launcher row uses
// on the case steps' puzzles.
TEST_F(PuzzleScreenControls, NoControlOfAPuzzleScreenCoversAnother)
{
    PuzzleMenu* pMenu = new PuzzleMenu();
    m_env.app()->pushMode(pMenu);
    m_env.runFor(1);
    int nChecked = 0;
    for (const PuzzleMenuEntry& entry : g_aPuzzleMenuEntries) {
        const PuzzleMenu::Row* pRow = PuzzleMenu::findRow(entry.m_nId);
        ASSERT_TRUE(pRow);
        if (!pRow->bNamedAfterScript)
            continue; // the script generator shows no puzzle
        SCOPED_TRACE(entry.m_sLabel.getBuffer());
        pMenu->onCallback(entry.m_nId, nullptr);
        ASSERT_NE(m_env.app()->getTopMode(), static_cast<GameMode*>(pMenu));
        EXPECT_EQ(overlapsAbove(pMenu), "");
        closeAbove(pMenu);
        ++nChecked;
    }
    EXPECT_EQ(nChecked, 55);
    pMenu->endMode();
    m_env.runFor(1);

    CVSMM manager(m_env.m_pOwner);
    m_env.m_pOwner->m_pManager = &manager;
    const struct {
        const char* pszKind;
        const char* pszScript;
        const std::type_info& customizer;
    } kCases[] = {
        { "removepairs%truffles", "c09_truffles.txt", typeid(CVPMCTruffles) },
        { "oddoneout%pounds", "c14_s01_pounds.txt", typeid(CVPMCPounds) },
        { "whackamole%whackamole", "c11_s02_whack_a_mole.txt", typeid(CVPMCWhackamole) },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszKind);
        PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(
            manager.startMode(c.pszKind, "c01", Orn::List<Orn::String>(Orn::String(c.pszScript))));
        ASSERT_TRUE(pPuzzle && pPuzzle->getCustomizer());
        EXPECT_EQ(typeid(*pPuzzle->getCustomizer()), c.customizer);
        EXPECT_EQ(overlapsAbove(m_env.m_pOwner), "");
        closeAbove(m_env.m_pOwner);
    }
}

} // namespace
