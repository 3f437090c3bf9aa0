// The puzzle hint pop-up: its text and picture found from the hint id, its
// layout at the puzzle chrome's place, the parts that do not bounce, the
// input it keeps from the puzzle, and its OK button.
#include "GameTestSupport.h"

#include "corvane2/player/TipData.h"
#include "corvane2/talk/PuzzleHint.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

namespace {

// The puzzle under the hint: counts what reaches it.
class PuzzleScreen : public GameMode {
public:
    bool onMouseMove(int, int) override
    {
        ++m_nEvents;
        return false;
    }
    bool onMouseUp(int, int, int) override
    {
        ++m_nEvents;
        return true;
    }
    bool onKeyDown(int, int) override
    {
        ++m_nEvents;
        return true;
    }
    int m_nEvents = 0;
};

class PuzzleHints : public GameTest {
protected:
    PuzzleHints()
    {
        addPicture("ui_hint_bg", 400, 300);
        addPicture("ui_hint_magnifyglass", 90, 90);
        addPicture("case3_safe_2_hint", 120, 100);
        addPicture("mask_dialogs_puzzle", 800, 600);
        addButtonFaces("opt_btn_ok_", 60, 30);
        m_samples.m_names.insert("sfx_tip");
        addStrings("HINT_PUZZLE_Case3::Safe%2 Turn the dial to the year on the clock\n");
        app()->pushMode(m_pPuzzle);
    }
    // The sprite showing the picture of that name, or null.
    static Orn::SmartPtr<Sprite> spriteOf(GameMode* pMode, const char* pszImage)
    {
        for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites()) {
            if (pSprite->getImage() && pSprite->getImage()->getName() == pszImage)
                return pSprite;
        }
        return Orn::SmartPtr<Sprite>();
    }

    PuzzleScreen* m_pPuzzle = new PuzzleScreen();
};

} // namespace

TEST_F(PuzzleHints, PictureNamesComeFromTheHintId)
{
    EXPECT_EQ(std::string(PuzzleHint::pictureNameFor("Case3::Safe%2").getBuffer()), "case3_safe_2_hint");
    EXPECT_EQ(std::string(PuzzleHint::pictureNameFor("Gears").getBuffer()), "gears_hint");
    EXPECT_EQ(std::string(PuzzleHint::pictureNameFor("a::b::c%%").getBuffer()), "a_b_c___hint");
}

TEST_F(PuzzleHints, TheHintStandsAtTheChromesPlaceWithItsPictureAndTakesEveryInput)
{
    PuzzleHint* pHint = new PuzzleHint("Case3::Safe%2", 290, 300);
    app()->pushMode(pHint);
    EXPECT_EQ(std::string(pHint->getText().getBuffer()), "Turn the dial to the year on the clock");
    EXPECT_EQ(pHint->getFlags() & 0x15, 0x15) << "live, see-through, input-through";
    EXPECT_TRUE(m_pLog->has("audio.playSample(sfx_tip,0,-1)"));
    runFor(1000);

    // Every picture centred on its point, the bounce settled.
    const struct {
        const char* pszImage;
        int x, y;
    } pictures[] = {
        { "ui_hint_bg", 290, 300 },
        { "ui_hint_magnifyglass", 537, 227 },
        { "case3_safe_2_hint", 662, 326 },
    };
    for (const auto& p : pictures) {
        Orn::SmartPtr<Sprite> pSprite = spriteOf(pHint, p.pszImage);
        ASSERT_TRUE(pSprite) << p.pszImage;
        // Within a pixel: the settled bounce leaves the scale a hair off 1.
        EXPECT_NEAR(pSprite->getBounds().getCenter().x, static_cast<float>(p.x), 1.0f) << p.pszImage;
        EXPECT_NEAR(pSprite->getBounds().getCenter().y, static_cast<float>(p.y), 1.0f) << p.pszImage;
    }
    // The text bounces in with the note, and settles as the pictures do.
    for (Orn::SmartPtr<Sprite>& pSprite : pHint->getSprites()) {
        if (pSprite.dynamicCast<Label>()) {
            EXPECT_NEAR(pSprite->getBounds().getLeft(), 150, 1);
            EXPECT_NEAR(pSprite->getBounds().getTop(), 236, 1);
        }
    }
    std::vector<Orn::SmartPtr<Button>> buttons = buttonsOf(pHint);
    ASSERT_EQ(buttons.size(), 1u) << "OK, whatever the record's own flag";
    EXPECT_EQ(buttons[0]->getBounds().getTopLeft(), Point(217.0f, 428.0f));
    EXPECT_EQ(buttons[0]->getAlpha(), 1.0f);
    // The shade and the mask lie under the note and do not bounce.
    Orn::SmartPtr<Sprite> pMask = spriteOf(pHint, "mask_dialogs_puzzle");
    ASSERT_TRUE(pMask);
    EXPECT_EQ(pMask->getZOrder(), -1);
    EXPECT_EQ(pMask->getBounds().getTopLeft(), Point(0.0f, 0.0f));

    // Pointer moves, clicks and keys stay with the hint.
    const int nEvents = m_pPuzzle->m_nEvents;
    click(50, 50);
    key('a');
    EXPECT_EQ(m_pPuzzle->m_nEvents, nEvents);
    EXPECT_EQ(top<PuzzleHint>(), pHint);

    clickOn(buttons[0].get());
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pPuzzle);
}

TEST_F(PuzzleHints, AHintWithoutTextOrPictureShowsItsKeyAndNoPicture)
{
    PuzzleHint* pHint = new PuzzleHint("Gears", 290, 300);
    app()->pushMode(pHint);
    EXPECT_EQ(std::string(pHint->getText().getBuffer()), "HINT_PUZZLE_Gears");
    EXPECT_FALSE(spriteOf(pHint, "gears_hint"));
    // The frame, the ornament, the shade and the mask; and the text.
    int nPictures = 0;
    for (Orn::SmartPtr<Sprite>& pSprite : pHint->getSprites())
        nPictures += pSprite.dynamicCast<Label>() || pSprite.dynamicCast<Button>() ? 0 : 1;
    EXPECT_EQ(nPictures, 4);
    EXPECT_EQ(labelsOf(pHint).size(), 1u);
}
