// The widget base: focus through the holding mode, the enabled state, and a
// new theme reaching every control of every mode.
#include "WidgetTestSupport.h"

#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Control.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;

namespace {

// A focusable control with a picture, that counts how often it rebuilt.
class Box : public Control {
public:
    explicit Box(bool bEnabled) : Control(10, 10, 0, bEnabled)
    {
        setImage(m_pImage = GameApp::get()->createImage(20, 20, false));
    }
    void updateAppearance() override { ++m_nUpdates; }
    SmartPtr<Image> m_pImage;
    int m_nUpdates = 0;
};

} // namespace

class ControlTest : public WidgetTest {
protected:
    ControlTest()
    {
        m_pMode = new CallbackMode();
        m_app.pushMode(m_pMode);
    }
    CallbackMode* m_pMode = nullptr;
};

TEST_F(ControlTest, PressesFocusOnlyEnabledFocusableControlsWithLeftOrRight)
{
    SmartPtr<Box> pBox(new Box(true));
    EXPECT_FALSE(pBox->hasFocus()) << "in no mode";
    EXPECT_FALSE(pBox->isFocusable());
    m_pMode->addControl(pBox);
    EXPECT_FALSE(pBox->onMouseDown(1)) << "not focusable";
    pBox->setFocusable(true);
    for (int nButton : { 2, 8, 16 }) {
        EXPECT_FALSE(pBox->onMouseDown(nButton));
        EXPECT_FALSE(pBox->hasFocus());
    }
    EXPECT_TRUE(pBox->onMouseDown(4));
    EXPECT_TRUE(pBox->hasFocus());
    EXPECT_EQ(pBox.get(), m_pMode->getFocus().get());

    // Disabling or refusing the focus gives it up.
    pBox->setEnabled(false);
    EXPECT_FALSE(m_pMode->getFocus());
    EXPECT_FALSE(pBox->onMouseDown(1)) << "disabled";
    pBox->setEnabled(true);
    pBox->setFocus();
    pBox->setFocusable(false);
    EXPECT_FALSE(m_pMode->getFocus());
    pBox->setFocus();
    pBox->releaseFocus();
    EXPECT_FALSE(pBox->hasFocus());

    // The plain control has no look to rebuild.
    Control plain(0, 0, 0, true);
    plain.applyTheme();
    EXPECT_TRUE(plain.getImage().isNull());
    EXPECT_FALSE(plain.getTarget());
}

TEST_F(ControlTest, ANewThemeReachesEveryControlOfEveryMode)
{
    addSolid("n", 30, 10, Color(0, 0, 200, 255));
    addSolid("m", 30, 10, Color(0, 200, 0, 255));
    setTheme("buttonimage normal n\n");
    SmartPtr<Box> pBox(new Box(true));
    SmartPtr<Button> pButton(new Button("", 1));
    SmartPtr<Label> pLabel(new Label("AB"));
    m_pMode->addSprite(pBox);
    m_pMode->addControl(pButton);
    CallbackMode* pTop = new CallbackMode();
    m_app.pushMode(pTop);
    pTop->addSprite(pLabel);
    SmartPtr<Image> pOldPicture = pLabel->getImage();
    EXPECT_EQ(Color(0, 0, 200, 255), pButton->getImage()->getColorAt(0, 0));

    ::addText(m_pTexts, "second.theme", "buttonimage normal m\n");
    m_app.setTheme("second.theme");
    EXPECT_EQ(1, pBox->m_nUpdates);
    // The face is the new theme's (its name holds the theme's).
    EXPECT_EQ(Color(0, 200, 0, 255), pButton->getImage()->getColorAt(0, 0));
    EXPECT_TRUE(
        m_app.isImageCached(Orn::String::format("second.theme::Btn::::_-1_%d", pButton->getState()).getBuffer()));
    EXPECT_NE(pOldPicture.get(), pLabel->getImage().get());
    EXPECT_FALSE(pLabel->isAppearancePending());
}
