// The case journal: a story file laid out lazily into pages (text split at
// page ends, pictures carried over, alignment words), the book's opening,
// page turns both ways, the last spread, closing (also mid-turn and twice),
// and the story files it refuses.
#include "JournalTestSupport.h"
#include "ThrownMessage.h"

#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

// Pages 100 wide (ten characters of Body) and 50 high (five lines of Body),
// the right page's column at x 420.
const char* const kGeometry = "PageWidth 100\nPageHeight 50\nLeftPageStart 100 80\nRightPageStart 420 80\n";

// Seven lines of Body: five fill page 0, two start page 1.
const char* const kStory = "MaxPageNumber 9\n"
                           "Text left Body aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm\n"
                           "Sprite CENTER pic_wide\n"
                           "Sprite right pic_wide\n"
                           "Text Center Body x\n"
                           "Linebreak Body\n"
                           "Text centre Body zz\n";

class JournalTest : public JournalBase {
protected:
    // The journal of story 0 opened over the back screen, up to its first
    // spread shown.
    void open(const std::string& sStory)
    {
        addText("story0.txt", sStory);
        push(new JournalMode(0));
        runFor(800);
    }
    // The page's items as "text@x,y/height" (a picture: "[name]@...").
    std::vector<std::string> page(int nPage)
    {
        std::vector<std::string> result;
        for (const SmartPtr<Sprite>& pItem : m_pJournal->getPage(nPage)) {
            SmartPtr<Label> pLabel = pItem.dynamicCast<Label>();
            std::string s = pLabel
                ? std::string(pLabel->getText().getBuffer()) + " a" + std::to_string(pLabel->getFont()->getAlignment())
                : "[" + std::string(pItem->getImage()->getName().getBuffer()) + "]";
            result.push_back(s + "@" + std::to_string(pItem->getX()) + "," + std::to_string(pItem->getY()));
        }
        return result;
    }
    // A click on the middle of a button's drawn pixels.
    void press(SmartPtr<CustomButton> pButton)
    {
        const Rect r = pButton->getPhysicalBounds();
        click((r.getLeft() + r.getRight()) / 2, (r.getTop() + r.getBottom()) / 2);
    }
    std::vector<float> alphas(int nPage)
    {
        std::vector<float> result;
        for (const SmartPtr<Sprite>& pItem : m_pJournal->getPage(nPage))
            result.push_back(pItem->getAlpha());
        return result;
    }
    std::string counter() { return m_pJournal->getPageLabel()->getText().getBuffer(); }
    // Next, close and previous: "shown+enabled" as two letters each.
    std::string buttons()
    {
        std::string s;
        for (SmartPtr<CustomButton> pButton :
            { m_pJournal->getNextButton(), m_pJournal->getCloseButton(), m_pJournal->getPreviousButton() })
            s += std::string(pButton->isVisible() ? "v" : "-") + (pButton->isEnabled() ? "e " : "- ");
        return s;
    }
    void push(JournalMode* pJournal)
    {
        m_pJournal = pJournal;
        m_pJournalScreen = pJournal;
        app()->pushMode(pJournal);
    }
    // Compared as the screen it was pushed as: a deleted journal is never
    // touched.
    bool journalOnStack()
    {
        for (int i = 0; i < app()->getModeCount(); ++i)
            if (app()->getMode(i) == m_pJournalScreen)
                return true;
        return false;
    }

    JournalMode* m_pJournal = nullptr;
    GameMode* m_pJournalScreen = nullptr;
};

} // namespace

TEST_F(JournalTest, AStoryLaysOutLazilyIntoSpreadsThatTurnBothWaysUpToTheLastPage)
{
    open(std::string(kGeometry) + kStory);
    // Opening showed the first spread: page 2 has begun, the rest waits.
    ASSERT_EQ(m_pJournal->getPageCount(), 3);
    EXPECT_EQ(m_pJournal->getQueuedCount(), 3);
    // Five lines (one label) fill page 0; the rest of the paragraph tops
    // page 1, the centred picture fits below it, the next picture does not.
    EXPECT_EQ(page(0), std::vector<std::string> { "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj a1@100,80" });
    EXPECT_EQ(page(1), (std::vector<std::string> { "kkkk llll mmmm a1@420,80", "[pic_wide]@420,100" }));
    EXPECT_EQ(alphas(0), std::vector<float> { 1.0f });
    EXPECT_EQ(alphas(1), (std::vector<float> { 1.0f, 1.0f }));
    EXPECT_EQ(counter(), "1 / 9");
    EXPECT_EQ(buttons(), "ve -- v- ");

    press(m_pJournal->getNextButton());
    EXPECT_TRUE(m_pJournal->isTurning());
    EXPECT_EQ(buttons(), "v- -- v- ") << "every button is off during a turn";
    EXPECT_EQ(counter(), "2 / 9");
    runFor(600);
    // The whole story is laid out now: the right-aligned picture, the
    // centred line, the line break split over the page end, and a line in
    // an alignment word the journal does not know.
    EXPECT_EQ(m_pJournal->getQueuedCount(), 0);
    ASSERT_EQ(m_pJournal->getPageCount(), 4);
    EXPECT_EQ(page(2), (std::vector<std::string> { "[pic_wide]@100,80", "x a36@100,110", " a1@100,120" }));
    EXPECT_EQ(page(3), (std::vector<std::string> { " a1@420,80", "zz a1@420,90" }));
    EXPECT_EQ(m_pJournal->getPage(3).get(1).dynamicCast<Label>()->getFont()->getAlignment(),
        m_pJournal->getPage(3).get(0).dynamicCast<Label>()->getFont()->getAlignment());
    EXPECT_EQ(alphas(0), std::vector<float> { 0.0f });
    EXPECT_EQ(alphas(2), (std::vector<float> { 1.0f, 1.0f, 1.0f }));
    // The last spread: close takes the next button's place.
    EXPECT_EQ(buttons(), "-- ve ve ");
    m_pJournal->onCallback(JournalMode::ID_NEXT, nullptr);
    EXPECT_FALSE(m_pJournal->isTurning()) << "no turn past the last page";

    press(m_pJournal->getPreviousButton());
    runFor(600);
    EXPECT_EQ(m_pJournal->getCurrentPage(), 0);
    EXPECT_EQ(alphas(0), std::vector<float> { 1.0f });
    EXPECT_EQ(alphas(2), (std::vector<float> { 0.0f, 0.0f, 0.0f }));
    EXPECT_EQ(buttons(), "ve -- v- ");
    EXPECT_EQ(counter(), "1 / 9");

    // Forward again, then the close button on the last spread.
    press(m_pJournal->getNextButton());
    runFor(600);
    press(m_pJournal->getCloseButton());
    EXPECT_TRUE(m_pJournal->isClosing());
    runFor(600);
    EXPECT_FALSE(journalOnStack());
}

TEST_F(JournalTest, ABookWithoutParagraphsShowsNoPageAndOffersClose)
{
    open("MaxPageNumber 3\n");
    EXPECT_EQ(m_pJournal->getPageCount(), 0);
    EXPECT_EQ(buttons(), "-- ve v- ");
    EXPECT_EQ(counter(), "1 / 3");
}

TEST_F(JournalTest, ClosingMidTurnOrDuringTheOpeningIsFinalAndASecondRequestIsIgnored)
{
    open(std::string(kGeometry) + kStory);
    press(m_pJournal->getNextButton());
    key(KeyEscape);
    ASSERT_TRUE(m_pJournal->isClosing());
    EXPECT_FALSE(m_pJournal->onKeyDown(KeyEscape, 0)) << "keys are not taken while closing";
    m_pJournal->onCallback(JournalMode::ID_CLOSE, nullptr);
    m_pJournal->onCallback(JournalMode::ID_PREVIOUS, nullptr);
    // The leaf's end never comes: the buttons stay off until the book is gone.
    for (int i = 0; i < 10 && journalOnStack(); ++i) {
        EXPECT_EQ(buttons(), "v- -- v- ");
        runFor(60);
    }
    EXPECT_FALSE(journalOnStack());
    EXPECT_EQ(app()->getTopMode(), top<BackScreen>());

    // A click beside the book while it opens closes it too; a click on it
    // does not.
    addText("story1.txt", std::string(kGeometry) + kStory);
    push(new JournalMode(1));
    click(400, 300);
    EXPECT_FALSE(m_pJournal->isClosing());
    click(20, 300);
    EXPECT_TRUE(m_pJournal->isClosing());
    runFor(800);
    EXPECT_FALSE(journalOnStack());
}

TEST_F(JournalTest, BrokenStoriesFailNamingTheFileAndLine)
{
    const struct {
        const char* pszStory;
        const char* pszMessage;
    } kCases[] = {
        { "PageWidth 100\nText left Body words\n", "PageHeight is not set before the paragraph in story0.txt line 2" },
        { "PageHeight 50\nSprite left pic_wide\n", "PageWidth is not set before the paragraph in story0.txt line 2" },
        { "PageWidth 0\n", "Number 0 out of range (1 to 800) in story0.txt line 1" },
        { "PageWidth 100\nPageHeight 5\nText left Body words\n",
            "PageHeight 5 is lower than one line of the style 'Body' (10 pixels) in story0.txt line 3" },
        { "Text left Body\n", "Script word 'Text' needs at least 3 values (the line has 2) in story0.txt line 1" },
        { "Blink 3\n", "Unknown command 'Blink'" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszStory);
        addText("story0.txt", c.pszStory);
        std::string sMessage = thrownMessage([this] {
            JournalMode* pJournal = new JournalMode(0);
            app()->pushMode(pJournal);
            pJournal->layoutPages(0);
        });
        EXPECT_NE(sMessage.find(c.pszMessage), std::string::npos) << sMessage;
        closeAll();
    }
}
