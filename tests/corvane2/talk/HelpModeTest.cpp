// The instructions pop-up: which text a topic and variant show, the board,
// text and OK button where the play screens expect them, the sounds, the
// OK button closing it over a screen that stays drawn, and a long text set
// smaller rather than overflowing its box.
#include "GameTestSupport.h"

#include "corvane2/talk/HelpMode.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

namespace {

class Help : public GameTest {
protected:
    Help()
    {
        addPicture("ui_instructions_bg", 360, 500);
        addButtonFaces("opt_btn_ok_", 61, 30);
        m_samples.m_names.insert("sfx_pop_up_open");
        m_samples.m_names.insert("sfx_pop_up_close");
        addStrings("HT_Evidence Find the items on the list\n"
                   "HT_EvidenceCompare Find what differs\n");
        app()->pushMode(m_pScreen);
    }

    HelpMode* open(const char* pszTopic, const char* pszVariant)
    {
        app()->pushMode(new HelpMode(pszTopic, pszVariant));
        frame();
        return top<HelpMode>();
    }
    Orn::SmartPtr<Label> textOf(HelpMode* pHelp)
    {
        for (Orn::SmartPtr<Sprite>& pSprite : pHelp->getSprites()) {
            Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
            if (pLabel)
                return pLabel;
        }
        ADD_FAILURE() << "no text";
        return Orn::SmartPtr<Label>();
    }
    int timesPlayed(const std::string& sName) { return m_pLog->count("audio.playSample(" + sName + ",0,-1)"); }

    BackScreen* m_pScreen = new BackScreen();
};

} // namespace

TEST_F(Help, ShowsTheVariantsTextWhenItHasOneElseTheTopics)
{
    const struct {
        const char* pszTopic;
        const char* pszVariant;
        const char* pszText;
    } kCases[] = {
        { "Evidence", "", "Find the items on the list" },
        { "Evidence", "Compare", "Find what differs" },
        { "Evidence", "Suspects", "Find the items on the list" },
        // Neither key has a text: the string table's answer, the key.
        { "Unwritten", "Variant", "HT_Unwritten" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pszTopic) + "/" + c.pszVariant);
        HelpMode* pHelp = open(c.pszTopic, c.pszVariant);
        ASSERT_TRUE(pHelp);
        EXPECT_EQ(std::string(pHelp->getText().getBuffer()), c.pszText);
        EXPECT_EQ(labelsOf(pHelp), std::vector<std::string> { c.pszText });
        pHelp->onCallback(HelpMode::CB_OK, nullptr);
        frame();
    }
}

TEST_F(Help, StandsCentredOverTheScreenBelowAndOkClosesIt)
{
    HelpMode* pHelp = open("Evidence", "");
    ASSERT_TRUE(pHelp);
    EXPECT_TRUE(pHelp->hasFlag(GameMode::MF_SEE_THROUGH));
    EXPECT_EQ(timesPlayed("sfx_pop_up_open"), 1);

    // The board centred on (480, 300); the OK button centred on x 480
    // (61 / 2 rounds down) at y 420; the text centred on (475, 300).
    Orn::SmartPtr<Sprite> pBoard;
    for (Orn::SmartPtr<Sprite>& pSprite : pHelp->getSprites()) {
        if (pSprite->getImage() && pSprite->getImage()->getName() == "ui_instructions_bg")
            pBoard = pSprite;
    }
    ASSERT_TRUE(pBoard);
    const Rect board = pBoard->getBounds();
    EXPECT_EQ(board.getLeft(), 300);
    EXPECT_EQ(board.getTop(), 50);
    std::vector<Orn::SmartPtr<Button>> buttons = buttonsOf(pHelp);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->getBounds().getLeft(), 450);
    EXPECT_EQ(buttons[0]->getBounds().getTop(), 420);
    const Rect text = textOf(pHelp)->getBounds();
    EXPECT_NEAR((text.getLeft() + text.getRight()) / 2, 475, 1);
    EXPECT_NEAR((text.getTop() + text.getBottom()) / 2, 300, 1);

    // Keys do nothing; OK closes it with its sound.
    key(KeyEscape);
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), pHelp);
    clickOn(buttons[0].get());
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_EQ(timesPlayed("sfx_pop_up_close"), 1);
}

TEST_F(Help, ALongTextIsSetSmallerToStayInsideItsBox)
{
    // The exact font measures every character as wide as its size.
    std::string sLong;
    for (int i = 0; i < 120; ++i)
        sLong += "word ";
    addStrings("HT_Short Tap\nHT_Long " + sLong + "\n");
    const struct {
        const char* pszTopic;
        int nMinSize;
        int nMaxSize;
    } kCases[] = { { "Short", 21, 21 }, { "Long", 5, 20 } };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszTopic);
        HelpMode* pHelp = open(c.pszTopic, "");
        ASSERT_TRUE(pHelp);
        Orn::SmartPtr<Font> pFont = textOf(pHelp)->getFont();
        EXPECT_GE(pFont->getSize(), c.nMinSize);
        EXPECT_LE(pFont->getSize(), c.nMaxSize);
        EXPECT_EQ(pFont->getColor(), Color(255, 255, 255, 255));
        EXPECT_EQ(pFont->getOriginArgs().get(0), Orn::String("garamondpremrpro-smbd.otf"));
        // However long, the text ends above the OK button.
        const Rect text = textOf(pHelp)->getBounds();
        EXPECT_LE(text.getRight() - text.getLeft(), 300);
        EXPECT_LT(text.getBottom(), buttonsOf(pHelp).at(0)->getBounds().getTop());
        pHelp->onCallback(HelpMode::CB_OK, nullptr);
        frame();
    }
}
