// Radio options and their group: the linked mark and label clicked through
// the application, the one-of-many choice a dialog makes with the group,
// and the label as a picture or as text in a font.
#include "PointerTestSupport.h"

#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/RadioButton.h"
#include "tessel/ui/widgets/RadioGroup.h"

using Orn::SmartPtr;

namespace {

const Color kOff(0, 0, 200, 255);
const Color kOn(200, 0, 0, 255);
const Color kFlag(0, 200, 0, 255);

// A dialog that keeps its options one-of-many.
class ChoiceMode : public CallbackMode {
public:
    void onCallback(int nId, void* pData) override
    {
        CallbackMode::onCallback(nId, pData);
        m_group.select(nId);
    }
    RadioGroup m_group;
};

Point centreOf(const SmartPtr<Sprite>& pSprite)
{
    const Rect r = pSprite->getBounds();
    return Point(static_cast<float>(r.getLeft() + r.getRight()) / 2,
        static_cast<float>(r.getTop() + r.getBottom()) / 2);
}

} // namespace

class RadioButtonTest : public PointerTest {
protected:
    RadioButtonTest()
    {
        addSolid("off", 10, 10, kOff);
        addSolid("on", 10, 10, kOn);
        addSolid("flag", 30, 16, kFlag);
        GlyphSheetLayout tall;
        tall.nStripHeight = 15;
        GlyphSheetPicture sheet = drawGlyphSheet(tall);
        m_factory.addPicture("tallglyphs", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
        m_samples.m_names = { "click", "hover" };
        setTheme(std::string("radiobuttonimages off on\nbuttonsound clicked click\nbuttonsound highlighted hover\n")
            + widgetFontBlock("Theme::Default")
            + "font Tall\n{\n  class SimpleFont tallglyphs\n  drawshadow false\n}\n");
        ::addText(m_pTexts, "strings.txt", "OPT_TIMED Timed\n");
        m_app.loadStringTable("strings.txt");
        m_pChoice = new ChoiceMode();
        pushRecordingMode(m_pChoice);
    }
    // An option of the theme's images, placed at (x, y) and put in the group.
    SmartPtr<RadioButton> option(const char* pszKey, int nValue, int x, int y)
    {
        SmartPtr<RadioButton> pOption(new RadioButton(m_pMode, pszKey, nValue));
        pOption->setPositionI(x, y);
        m_pChoice->m_group.append(pOption);
        return pOption;
    }
    void clickOn(const SmartPtr<Sprite>& pSprite)
    {
        const Point p = centreOf(pSprite);
        click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static Color markFace(const SmartPtr<RadioButton>& pOption)
    {
        return pOption->getMark()->getImage()->getColorAt(0, 0);
    }

    ChoiceMode* m_pChoice = nullptr;
};

TEST_F(RadioButtonTest, ClicksOnMarkOrLabelMakeAOneOfManyChoice)
{
    SmartPtr<RadioButton> pTimed = option("OPT_TIMED", 3, 100, 100);
    SmartPtr<RadioButton> pRelaxed = option("Relaxed", 4, 100, 140);
    EXPECT_STREQ("Radio::OPT_TIMED", pTimed->getName().getBuffer());
    EXPECT_STREQ("Timed", pTimed->getText().getBuffer()) << "from the string table";
    EXPECT_STREQ("Relaxed", pRelaxed->getText().getBuffer()) << "the key itself";
    EXPECT_TRUE(m_pMode->hasControl(pTimed->getMark()));
    EXPECT_TRUE(m_pMode->hasControl(pTimed->getLabelButton()));
    EXPECT_LT(pTimed->getMark()->getBounds().getRight(), pTimed->getLabelButton()->getBounds().getLeft() + 1);
    EXPECT_EQ(kOff, markFace(pTimed));
    EXPECT_FALSE(pTimed->isChecked());

    // Hovering plays nothing and changes nothing; the press clicks.
    const Point label = centreOf(pRelaxed->getLabelButton());
    move(static_cast<int>(label.x), static_cast<int>(label.y));
    EXPECT_EQ(kOff, markFace(pRelaxed));
    EXPECT_TRUE(played().empty());
    press();
    release();
    EXPECT_EQ(std::vector<int> { 4 }, m_pMode->m_ids);
    EXPECT_EQ(std::vector<std::string> { "click" }, played());
    EXPECT_TRUE(pRelaxed->isChecked());
    EXPECT_TRUE(pRelaxed->getLabelButton()->isChecked()) << "the label follows";
    EXPECT_EQ(kOn, markFace(pRelaxed));
    EXPECT_FALSE(pTimed->isChecked());

    clickOn(pTimed->getMark());
    EXPECT_EQ((std::vector<int> { 4, 3 }), m_pMode->m_ids);
    EXPECT_TRUE(pTimed->isChecked());
    EXPECT_TRUE(pTimed->getLabelButton()->isChecked());
    EXPECT_FALSE(pRelaxed->isChecked());
    EXPECT_FALSE(pRelaxed->getLabelButton()->isChecked());
    EXPECT_EQ(kOff, markFace(pRelaxed));

    // A press on the chosen option unchecks it; the group checks it again.
    clickOn(pTimed->getLabelButton());
    EXPECT_EQ((std::vector<int> { 4, 3, 3 }), m_pMode->m_ids);
    EXPECT_TRUE(pTimed->isChecked());
    EXPECT_EQ(kOn, markFace(pTimed));
}

TEST_F(RadioButtonTest, TheGroupChecksEveryOptionOfTheValueAndNoOther)
{
    SmartPtr<RadioButton> a = option("a", 1, 0, 0);
    SmartPtr<RadioButton> b = option("b", 2, 0, 40);
    SmartPtr<RadioButton> c = option("c", 2, 0, 80);
    EXPECT_TRUE(m_pChoice->m_group.select(2));
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(c->isChecked());
    EXPECT_TRUE(c->getLabelButton()->isChecked());

    // Checking one option directly leaves the others as they are.
    a->setChecked(true);
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(m_pChoice->m_group.select(9));
    for (const SmartPtr<RadioButton>& p : { a, b, c })
        EXPECT_FALSE(p->isChecked());

    // A new value is the id both parts fire with.
    b->setValue(7);
    EXPECT_EQ(7, b->getValue());
    EXPECT_EQ(7, b->getLabelButton()->getId());
    clickOn(b->getMark());
    EXPECT_EQ(std::vector<int> { 7 }, m_pMode->m_ids);
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(c->isChecked());
}

TEST_F(RadioButtonTest, LabelsArePicturesOrTextInTheLabelFont)
{
    SmartPtr<Image> pOwnOff = m_app.getImage("on");
    SmartPtr<RadioButton> pFlag(new RadioButton(m_pMode, pOwnOff, m_app.getImage("off"), "flag", 5));
    EXPECT_EQ(kOn, markFace(pFlag)) << "the images given";
    SmartPtr<RadioCustomButton> pLabel = pFlag->getLabelButton();
    EXPECT_EQ(kFlag, pLabel->getImage()->getColorAt(0, 0));
    EXPECT_TRUE(pFlag->getText().isEmpty());

    // Text replaces the picture; a new font renders the same text again.
    pFlag->setText("AB");
    SmartPtr<Font> pDefault = m_app.getTheme()->getFont("Theme::Default");
    const int nPad = pDefault->getHeight() / 6;
    EXPECT_EQ(pDefault->getTextWidth("AB") + 2 * nPad, pLabel->getWidth());
    EXPECT_EQ(pDefault->getHeight() + 2 * nPad, pLabel->getHeight());
    SmartPtr<Font> pTall = m_app.getTheme()->getFont("Tall");
    ASSERT_GT(pTall->getHeight(), pDefault->getHeight());
    pFlag->setFont(pTall);
    EXPECT_STREQ("AB", pFlag->getText().getBuffer());
    EXPECT_EQ(pTall->getHeight() + 2 * (pTall->getHeight() / 6), pLabel->getHeight());
    for (int nState = 0; nState < 4; ++nState) {
        pLabel->setState(nState);
        EXPECT_EQ(pTall->getHeight() + 2 * (pTall->getHeight() / 6), pLabel->getHeight()) << "state " << nState;
    }

    // A table layout does not stretch an option.
    pFlag->relayout();
    int w = 0, h = 0;
    pFlag->getSizeWH(&w, &h);
    pFlag->setSizeWH(w + 50, h + 50);
    int w2 = 0, h2 = 0;
    pFlag->getSizeWH(&w2, &h2);
    EXPECT_EQ(w, w2);
    EXPECT_EQ(h, h2);

    // A disabled mark has no picture and is hidden.
    pFlag->getMark()->setEnabled(false);
    EXPECT_FALSE(pFlag->getMark()->isVisible());
}
