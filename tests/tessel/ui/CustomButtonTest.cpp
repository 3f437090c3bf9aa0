// Picture buttons: the image names found from a base name, the face of each
// state by pointer through the application, and faces that are missing.
#include "PointerTestSupport.h"
#include "ThrownMessage.h"

#include "tessel/ui/widgets/CustomButton.h"

using Orn::SmartPtr;

namespace {

// Each picture is one colour, told apart by its red value.
Color colorNumber(int n) { return Color(static_cast<std::uint8_t>(10 + n), 0, 0, 255); }

} // namespace

class CustomButtonTest : public PointerTest {
protected:
    CustomButtonTest()
    {
        m_samples.m_names = { "click", "hover" };
        setTheme("buttonsound clicked click\nbuttonsound highlighted hover\n");
        pushRecordingMode();
    }
    // Pictures 20 x 10 under the names, numbered in order.
    void addPictures(const std::vector<std::string>& names)
    {
        for (const std::string& sName : names)
            addSolid(sName, 20, 10, colorNumber(m_nPictures++));
    }
    // The red value of the face, as the picture's number; -1 without a face.
    static int faceNumber(Button* pButton)
    {
        SmartPtr<Image> pFace = pButton->getImage();
        return pFace ? pFace->getColorAt(0, 0).r - 10 : -1;
    }
    template <class B> SmartPtr<B> addAt(B* pButton, int x, int y)
    {
        SmartPtr<B> p(pButton);
        p->setPositionI(x, y);
        m_pMode->addControl(p);
        return p;
    }

    int m_nPictures = 0;
};

TEST_F(CustomButtonTest, BaseNamesTryEachWordWithTheSeparatorFirst)
{
    struct Case {
        const char* pszBase;
        std::vector<std::string> known;
        std::vector<std::string> expected; // normal, pushed, highlight, disabled
    };
    const Case cases[] = {
        { "a", { "a", "a_pressed" }, { "a", "a_pressed", "a", "a" } },
        { "b", { "bup", "b_down" }, { "bup", "b_down", "bup", "bup" } },
        // The form with "_" wins for one word; an earlier word wins over it.
        { "c", { "c_", "c", "cdn", "c_down" }, { "c_", "cdn", "c_", "c_" } },
        { "d", { "d_normal", "d_o", "dhigh", "dgrey", "d_gray" }, { "d_normal", "d_normal", "d_o", "dgrey" } },
        // Without a normal picture the base name is asked for.
        { "e", { "e_pushed", "e_highlight", "e_disabled" }, { "e", "e_pushed", "e_highlight", "e_disabled" } },
        { "f", {}, { "f", "f", "f", "f" } },
    };
    for (const Case& c : cases) {
        addPictures(c.known);
        Orn::String asNames[4];
        CustomButton::findImageNames(c.pszBase, asNames);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.expected[static_cast<size_t>(i)], asNames[i].getBuffer()) << c.pszBase << " state " << i;
    }

    // Toggles only append the four words; what is missing is the normal name.
    addPictures({ "tnormal", "tpushed", "t_highlight" });
    Orn::String asNames[4];
    CustomToggleButton::findImageNames("t", asNames);
    EXPECT_STREQ("tnormal", asNames[0].getBuffer());
    EXPECT_STREQ("tpushed", asNames[1].getBuffer());
    EXPECT_STREQ("tnormal", asNames[2].getBuffer());
    EXPECT_STREQ("tnormal", asNames[3].getBuffer());
    CustomToggleButton::findImageNames("nothing", asNames);
    for (const Orn::String& s : asNames)
        EXPECT_STREQ("nothingnormal", s.getBuffer()) << "used even when missing";
}

TEST_F(CustomButtonTest, APushButtonShowsTheImageOfEachStateAndClicks)
{
    addPictures({ "ok", "ok_dn", "ok_o", "ok_grey" });
    SmartPtr<CustomButton> pButton = addAt(new CustomButton(5, "ok"), 100, 100);
    EXPECT_EQ(0, faceNumber(pButton.get()));
    EXPECT_EQ(20, pButton->getWidth());
    EXPECT_TRUE(pButton->getText().isEmpty());

    move(105, 105);
    EXPECT_EQ(2, faceNumber(pButton.get()));
    press();
    EXPECT_EQ(1, faceNumber(pButton.get()));
    release();
    EXPECT_EQ(2, faceNumber(pButton.get()));
    EXPECT_EQ(std::vector<int> { 5 }, m_pMode->m_ids);
    EXPECT_EQ((std::vector<std::string> { "hover", "click" }), played()) << "the default style's sounds";
    pButton->setEnabled(false);
    EXPECT_EQ(3, faceNumber(pButton.get()));

    // Only a normal picture: it is every face.
    addPictures({ "plain" });
    SmartPtr<CustomButton> pPlain = addAt(new CustomButton(6, "plain"), 200, 100);
    move(205, 105);
    press();
    EXPECT_EQ(4, faceNumber(pPlain.get()));
    release();
    EXPECT_EQ(4, faceNumber(pPlain.get()));
    EXPECT_EQ((std::vector<int> { 5, 6 }), m_pMode->m_ids);
}

TEST_F(CustomButtonTest, AToggleShowsThePushedImageWhileChecked)
{
    addPictures({ "snormal", "spushed" });
    SmartPtr<CustomToggleButton> pToggle = addAt(new CustomToggleButton(8, "s"), 100, 100);
    move(105, 105);
    EXPECT_EQ(0, faceNumber(pToggle.get())) << "hovered unchecked: the highlight face is the normal picture";
    press();
    EXPECT_TRUE(pToggle->isChecked());
    EXPECT_EQ(1, faceNumber(pToggle.get()));
    release();
    move(300, 300);
    EXPECT_EQ(1, faceNumber(pToggle.get()));
    move(105, 105);
    press();
    EXPECT_FALSE(pToggle->isChecked());
    EXPECT_EQ(0, faceNumber(pToggle.get()));
    EXPECT_EQ((std::vector<int> { 8, 8 }), m_pMode->m_ids);
}

TEST_F(CustomButtonTest, MissingFacesHideOrShowThePlaceholder)
{
    addPictures({ "n", "p", "h" });
    SmartPtr<CustomButton> pButton = addAt(new CustomButton(1, "n", "p", "h", "n"), 100, 100);
    EXPECT_EQ(0, faceNumber(pButton.get()));
    pButton->setImages(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(pButton->isVisible());
    EXPECT_FALSE(pButton->getImage());

    // Null for one state only: hidden in that state.
    SmartPtr<Image> pNormal = m_app.getImage("n");
    pButton->setImages(pNormal, nullptr, pNormal, pNormal);
    EXPECT_TRUE(pButton->isVisible());
    move(105, 105);
    press();
    EXPECT_FALSE(pButton->isVisible());

    // A base name with no picture at all: the missing picture is reported
    // under the base name; fatal at the default warning level, else shown
    // as the application's placeholder.
    const std::string sThrown =
        thrownMessage<Orn::FatalErrorException>([] { SmartPtr<CustomButton> p(new CustomButton(2, "absent")); });
    EXPECT_EQ(0u, sThrown.find("[image] absent")) << sThrown;
    m_app.setWarningLevel(5);
    m_app.m_missing.clear();
    SmartPtr<CustomButton> pMissing(new CustomButton(2, "absent"));
    ASSERT_EQ(1u, m_app.m_missing.size()) << "reported once";
    EXPECT_EQ(0u, m_app.m_missing[0].find("[image] absent")) << m_app.m_missing[0];
    EXPECT_TRUE(pMissing->isVisible());
}
