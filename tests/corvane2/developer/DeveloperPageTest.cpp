// The developer page's note and its keys: the note is made from the page's
// key table, so every key the page takes is in it, the tools' keys only
// with the tools, and every line fits the card.
#include "GameTestSupport.h"

#include "corvane2/developer/DeveloperPage.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DeveloperPageTest : public GameTest {
protected:
    DeveloperPageTest()
    {
        addPicture("developer_page_bg", 800, 600);
        addText("page.theme", "font Theme::Default\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n");
        app()->setTheme("page.theme");
        g_pPM = &m_players;
        g_pProfile = static_cast<CorvaneProfile*>(m_players.createProfile("Ada"));
        app()->pushMode(m_pPage);
        frame();
    }

    // The note the page shows.
    Orn::SmartPtr<Label> note()
    {
        for (Orn::SmartPtr<Sprite>& pSprite : m_pPage->getSprites())
            if (Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>())
                return pLabel;
        return Orn::SmartPtr<Label>();
    }
    // How the note names a key code: "Esc", a digit or an upper-case letter.
    static std::string nameOf(int nKey)
    {
        if (nKey == KeyEscape)
            return "Esc";
        return std::string(1, static_cast<char>(nKey >= 'a' && nKey <= 'z' ? nKey - 'a' + 'A' : nKey));
    }

    CorvaneProfileManager m_players;
    DeveloperPage* m_pPage = new DeveloperPage();
};

} // namespace

TEST_F(DeveloperPageTest, AKeyMissingFromTheNoteDoesNothingAndTheToolsKeysShowOnlyWithTheTools)
{
    ASSERT_TRUE(note());
    const std::string sNote = note()->getText().getBuffer();
    for (const char* pszEntry : { "E: evidence", "Q: statue", "B: bonus", "X: suspects", "N: chrome", "Esc: back" })
        EXPECT_NE(sNote.find(pszEntry), std::string::npos) << pszEntry;
    // Without "--developer": no tools in the note, and their keys are not
    // taken.
    for (const char* pszTool : { "M: ", "G: ", "Y: " })
        EXPECT_EQ(sNote.find(pszTool), std::string::npos) << pszTool;
    // Every key code the note does not name is left alone, whoever plays.
    int nNamed = 0;
    for (int nKey = 1; nKey <= KeyF12; ++nKey) {
        if (nKey < 128 && sNote.find(nameOf(nKey) + ": ") != std::string::npos) {
            ++nNamed;
            continue;
        }
        SCOPED_TRACE(nKey);
        EXPECT_FALSE(m_pPage->onKeyDown(nKey, 0));
        EXPECT_EQ(app()->getTopMode(), m_pPage);
    }
    EXPECT_GT(nNamed, 30);
    // A key that needs a player does nothing without one.
    g_pProfile = nullptr;
    for (int nKey : { 'e', 'X', 'b', '0' })
        EXPECT_FALSE(m_pPage->onKeyDown(nKey, 0)) << static_cast<char>(nKey);
    EXPECT_EQ(app()->getTopMode(), m_pPage);
}

TEST_F(DeveloperPageTest, TheNoteWithTheToolsListsThemAndEveryLineFitsTheCard)
{
    ASSERT_TRUE(note());
    Font* pFont = note()->getFont().get();
    const Orn::String sNote = DeveloperPage::makeNote(pFont, 560, true);
    for (const char* pszTool : { "M: scene menu", "G: generator (log)", "Y: launcher" })
        EXPECT_NE(std::string(sNote.getBuffer()).find(pszTool), std::string::npos) << pszTool;
    const Orn::List<Orn::String> lLines = sNote.split("\n");
    EXPECT_GT(lLines.size(), 1);
    for (const Orn::String& sLine : lLines)
        EXPECT_LE(pFont->getTextWidth(sLine.getBuffer()), 560) << sLine.getBuffer();
    EXPECT_EQ(note()->getText(), DeveloperPage::makeNote(pFont, 560, false));
}
