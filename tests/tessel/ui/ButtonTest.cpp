// Push and toggle buttons in a mode that records their callbacks: the face
// of each state, the sounds, clicks by pointer through the application,
// enabling and disabling, visibility, and the callback target.
#include "WidgetTestSupport.h"

#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/ToggleButton.h"

using Orn::SmartPtr;

namespace {

const Color kNormal(0, 0, 200, 255);
const Color kPushed(200, 0, 0, 255);
const Color kHighlight(0, 200, 0, 255);
const Color kDisabled(90, 90, 90, 255);

// The mode holding the buttons; it counts the releases that reach it.
class ButtonMode : public CallbackMode {
public:
    bool onMouseUp(int, int, int) override
    {
        ++m_nReleases;
        return true;
    }
    int m_nReleases = 0;
};

} // namespace

class ButtonTest : public WidgetTest {
protected:
    ButtonTest()
    {
        addSolid("n", 40, 10, kNormal);
        addSolid("p", 40, 10, kPushed);
        addSolid("h", 40, 10, kHighlight);
        addSolid("d", 40, 10, kDisabled);
        addSolid("small", 20, 10, kNormal);
        m_samples.m_names = { "click", "hover" };
        setTheme(std::string("buttonimage normal n\nbuttonimage pushed p\nbuttonimage highlight h\n"
                             "buttonimage disabled d\nbuttonsound clicked click\n"
                             "buttonsound highlighted hover\n"
                             "buttonstyle small\nbuttonimage normal small\nresizebuttons true\n")
            + widgetFontBlock("Theme::Button"));
        m_pMode = new ButtonMode();
        m_app.pushMode(m_pMode);
        move(700, 500);
        m_pLog->clear();
    }

    // A button registered with the mode, at (x, y) (its top-left corner).
    template <class B = Button> SmartPtr<B> add(int nId, int x, int y)
    {
        SmartPtr<B> pButton(new B("", nId, x, y, 0, -1));
        m_pMode->addControl(pButton);
        return pButton;
    }
    // What a platform does on a move, a press and a release.
    void move(int x, int y)
    {
        platform().m_nMouseX = x;
        platform().m_nMouseY = y;
        m_app.mouseMove(x, y, true);
    }
    void press(int nButton = 1)
    {
        platform().m_buttonsDown.insert(nButton);
        m_app.mouseDown(nButton, platform().m_nMouseX, platform().m_nMouseY);
    }
    void release(int nButton = 1)
    {
        platform().m_buttonsDown.erase(nButton);
        m_app.mouseUp(nButton, platform().m_nMouseX, platform().m_nMouseY);
    }
    static Color face(const SmartPtr<Button>& pButton) { return pButton->getImage()->getColorAt(0, 0); }

    ButtonMode* m_pMode = nullptr;
};

TEST_F(ButtonTest, AClickShowsEachStatesFacePlaysTheSoundsAndCallsBack)
{
    SmartPtr<Button> pButton = add(7, 100, 100);
    EXPECT_EQ(kNormal, face(pButton));
    EXPECT_EQ(m_pMode, pButton->getTarget()) << "the mode took the report";
    EXPECT_TRUE(pButton->isEnabled());
    EXPECT_FALSE(pButton->isFocusable());

    move(110, 105);
    EXPECT_EQ(ButtonHighlight, pButton->getState());
    EXPECT_EQ(kHighlight, face(pButton));
    EXPECT_EQ(std::vector<std::string> { "hover" }, played());
    press();
    EXPECT_EQ(kPushed, face(pButton));
    EXPECT_FALSE(m_pMode->getFocus()) << "a press never focuses a button";
    EXPECT_TRUE(m_pMode->m_ids.empty());
    release();
    EXPECT_EQ(kHighlight, face(pButton));
    EXPECT_EQ((std::vector<std::string> { "hover", "click" }), played());
    EXPECT_EQ(std::vector<int> { 7 }, m_pMode->m_ids);
    move(300, 300);
    EXPECT_EQ(kNormal, face(pButton));

    // Only the left button clicks; other releases are not taken.
    move(110, 105);
    EXPECT_FALSE(pButton->onMouseDown(4));
    EXPECT_FALSE(pButton->onMouseUp(4));
    EXPECT_EQ(std::vector<int> { 7 }, m_pMode->m_ids);

    // The highlight sound can be switched off.
    move(300, 300);
    pButton->setFlags(ButtonFlagNoHighlightSound);
    m_pLog->clear();
    move(110, 105);
    EXPECT_EQ(kHighlight, face(pButton));
    EXPECT_TRUE(played().empty());
}

TEST_F(ButtonTest, OnlyAReleaseThatFollowsAPressOnTheButtonClicks)
{
    // Something dragged from elsewhere and let go over the button: the
    // button stays as it is, and the release goes on to the mode that took
    // the press.
    SmartPtr<Button> pButton = add(3, 100, 100);
    press();
    move(110, 105);
    EXPECT_EQ(kNormal, face(pButton)) << "not pushed by a press made elsewhere";
    release();
    EXPECT_TRUE(m_pMode->m_ids.empty());
    EXPECT_EQ(1, m_pMode->m_nReleases);
    EXPECT_TRUE(played().empty());

    // Pressed on the button, moved off and back, released there: a click.
    move(300, 300);
    move(110, 105);
    m_pLog->clear();
    press();
    move(300, 300);
    EXPECT_EQ(kNormal, face(pButton));
    move(110, 105);
    EXPECT_EQ(kPushed, face(pButton)) << "back over the button it was pressed on";
    release();
    EXPECT_EQ(std::vector<int> { 3 }, m_pMode->m_ids);
    EXPECT_EQ(1, m_pMode->m_nReleases) << "the click's release stays with the button";
    EXPECT_EQ(std::vector<std::string> { "click" }, played());

    // Pressed on the button and let go elsewhere; then pressed elsewhere
    // and let go over the button: neither clicks.
    press();
    move(300, 300);
    release();
    EXPECT_EQ(2, m_pMode->m_nReleases);
    press();
    move(110, 105);
    release();
    EXPECT_EQ(std::vector<int> { 3 }, m_pMode->m_ids);
    EXPECT_EQ(3, m_pMode->m_nReleases);
}

TEST_F(ButtonTest, DisabledButtonsLeaveTheControlListAndIgnoreInput)
{
    SmartPtr<Button> pButton = add(5, 100, 100);
    move(110, 105);
    ASSERT_EQ(pButton.get(), m_pMode->getHover().get());
    pButton->setEnabled(false);
    EXPECT_FALSE(m_pMode->hasControl(pButton));
    EXPECT_FALSE(m_pMode->getHover());
    EXPECT_EQ(ButtonDisabled, pButton->getState());
    EXPECT_EQ(kDisabled, face(pButton));
    press();
    release();
    move(111, 106);
    EXPECT_TRUE(m_pMode->m_ids.empty());
    EXPECT_EQ(kDisabled, face(pButton));

    // The same value again only rebuilds the face.
    pButton->setEnabled(false);
    EXPECT_EQ(kDisabled, face(pButton));
    pButton->setEnabled(true);
    EXPECT_TRUE(m_pMode->hasControl(pButton));
    EXPECT_EQ(ButtonNormal, pButton->getState());
    EXPECT_EQ(kNormal, face(pButton));
    move(300, 300);
    move(110, 105);
    press();
    release();
    EXPECT_EQ(std::vector<int> { 5 }, m_pMode->m_ids);
}

TEST_F(ButtonTest, FacesFollowTextStyleSizeAndVisibility)
{
    SmartPtr<Button> pButton = add(1, 100, 100);
    pButton->setText("AB");
    // Styles are stored in lower case.
    pButton->setStyle("SMALL");
    EXPECT_EQ("small", std::string(pButton->getStyle().getBuffer()));
    const int nCaption = m_app.getTheme()->getFont("Theme::Button")->getTextWidth("AB");
    EXPECT_EQ(nCaption + 40, pButton->getWidth()) << "the caption and its padding";
    pButton->setSizeWH(64, 3);
    EXPECT_EQ(64, pButton->getFaceWidth());
    EXPECT_EQ(64, pButton->getWidth());
    EXPECT_EQ(10, pButton->getHeight());

    // Hidden: style and state wait; a new text shows the button again.
    pButton->setStyle("");
    pButton->setVisible(false);
    Image* pHiddenFace = pButton->getImage().get();
    pButton->setState(ButtonPushed);
    pButton->setStyle("small");
    EXPECT_EQ(pHiddenFace, pButton->getImage().get());
    EXPECT_FALSE(pButton->isVisible());
    pButton->setText("Go");
    EXPECT_TRUE(pButton->isVisible());
    EXPECT_EQ("Go", std::string(pButton->getText().getBuffer()));
    EXPECT_EQ(64, pButton->getWidth());

    // Put under the pointer while hidden and shown there: entered at once.
    pButton->setStyle("");
    pButton->setVisible(false);
    pButton->setPositionI(400, 400);
    move(110, 105);
    pButton->setPositionI(100, 100);
    m_pLog->clear();
    pButton->setVisible(true);
    EXPECT_EQ(kHighlight, face(pButton));
    EXPECT_EQ(std::vector<std::string> { "hover" }, played());
    // Hiding it is leaving it.
    pButton->setVisible(false);
    EXPECT_EQ(ButtonNormal, pButton->getState());
}

TEST_F(ButtonTest, TheModeIsTheTargetOnlyWhileItHoldsTheButton)
{
    SmartPtr<Button> pOwn(new Button("", 11));
    CallbackMode other;
    pOwn->setTarget(&other);
    m_pMode->addControl(pOwn);
    EXPECT_EQ(&other, pOwn->getTarget()) << "a target set before stays";

    SmartPtr<Button> pButton = add(12, 100, 100);
    m_pMode->removeSprite(pButton);
    EXPECT_FALSE(pButton->getTarget());
    EXPECT_EQ(12, pButton->getId());
    EXPECT_FALSE(pButton->fire());
    m_pMode->removeSprite(pOwn);
    EXPECT_EQ(&other, pOwn->getTarget());
}

TEST_F(ButtonTest, ToggleButtonsFlipOnThePress)
{
    SmartPtr<ToggleButton> pToggle = add<ToggleButton>(9, 100, 100);
    move(110, 105);
    EXPECT_EQ(kHighlight, face(pToggle));
    press();
    EXPECT_TRUE(pToggle->isChecked());
    EXPECT_EQ(kPushed, face(pToggle));
    EXPECT_EQ(std::vector<int> { 9 }, m_pMode->m_ids);
    release();
    EXPECT_EQ(kPushed, face(pToggle)) << "the release does nothing";
    // Checked: hovering keeps the pushed face.
    move(300, 300);
    move(110, 105);
    EXPECT_EQ(kPushed, face(pToggle));
    press();
    release();
    EXPECT_FALSE(pToggle->isChecked());
    EXPECT_EQ((std::vector<int> { 9, 9 }), m_pMode->m_ids);
    EXPECT_EQ((std::vector<std::string> { "hover", "click", "click" }), played());
    EXPECT_FALSE(pToggle->onMouseDown(4));
    EXPECT_TRUE(pToggle->onMouseUp(4));

    // Enabling a checked toggle shows the normal face until it is set again.
    pToggle->setChecked(true);
    pToggle->setEnabled(false);
    EXPECT_EQ(kDisabled, face(pToggle));
    pToggle->setChecked(true);
    EXPECT_EQ(ButtonDisabled, pToggle->getState());
    pToggle->setEnabled(true);
    EXPECT_TRUE(pToggle->isChecked());
    EXPECT_EQ(kNormal, face(pToggle));
    pToggle->setChecked(true);
    EXPECT_EQ(kPushed, face(pToggle));

    // Outside a mode a press flips the check but reports nothing.
    SmartPtr<ToggleButton> pLoose(new ToggleButton("", 4));
    pLoose->setTarget(m_pMode);
    EXPECT_TRUE(pLoose->onMouseDown(1));
    EXPECT_TRUE(pLoose->isChecked());
    EXPECT_EQ((std::vector<int> { 9, 9 }), m_pMode->m_ids);
}

TEST(ButtonWithoutTheme, HasNoFaceAndIsHidden)
{
    TempLog log;
    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    TestApp app(pLog);
    SmartPtr<Button> pButton(new Button("Go", 1));
    EXPECT_TRUE(pButton->isVisible()) << "no face is built at construction";
    pButton->updateAppearance();
    EXPECT_FALSE(pButton->isVisible());
    EXPECT_TRUE(pButton->getImage().isNull());
}
