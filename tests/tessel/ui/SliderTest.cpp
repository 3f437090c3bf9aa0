// Sliders: points along the track to values at both ends and between, the
// drag through the thumb's focus by pointer through the application, and
// the track, thumb and tint drawn for a value.
#include "PointerTestSupport.h"

#include "tessel/ui/widgets/EditBox.h"
#include "tessel/ui/widgets/Slider.h"

#include <climits>
#include <string>

using Orn::SmartPtr;

class SliderTest : public PointerTest {
protected:
    SliderTest()
    {
        addIndexed("trackempty", 'E', 100, 10);
        addIndexed("trackfull", 'F', 100, 10);
        addIndexed("vempty", 'e', 10, 100);
        addIndexed("vfull", 'f', 10, 100);
        addSolid("thumb", 10, 10, Color(255, 255, 255, 255));
        addIndexed("ramp", 'R', 10, 1);
        useTheme("plain.theme", "sliderimages trackempty trackfull thumb\n");
        pushRecordingMode();
    }
    // A picture whose pixel (x, y) is (tag, x, y, 255).
    void addIndexed(const std::string& sName, char cTag, int w, int h)
    {
        std::vector<Color> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(px(cTag, x, y));
        m_factory.addPicture(sName, w, h, true, pixels);
    }
    static Color px(char cTag, int x, int y)
    {
        return Color(static_cast<std::uint8_t>(cTag), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255);
    }
    void useTheme(const char* pszName, const std::string& sText)
    {
        ::addText(m_pTexts, pszName, sText + widgetFontBlock("Theme::Default"));
        m_app.setTheme(pszName);
    }
    // A horizontal slider of the theme at (100, 100), id 30, in the mode.
    SmartPtr<HSlider> addSlider(int nMin, int nMax, int nValue)
    {
        SmartPtr<HSlider> pSlider(new HSlider(30, nMin, nMax, nValue));
        pSlider->setPositionI(100, 100);
        m_pMode->addControl(pSlider);
        return pSlider;
    }
    // The screen x of a track coordinate of a slider at x = 100 with a
    // thumb 10 wide.
    static int trackX(int c) { return 100 + 5 + c; }
};

TEST_F(SliderTest, RangeStartGivesTheMinimumRangeEndTheMaximumAndPointsGoToTheNearestValue)
{
    useTheme("volume.theme", "sliderimages trackempty trackfull thumb\nsliderrange 5 153\n");
    SmartPtr<HSlider> pSlider(new HSlider(30, 0, 255, 100));
    pSlider->setPositionI(100, 100);
    EXPECT_EQ(5, pSlider->getRangeStart());
    EXPECT_EQ(153, pSlider->getRangeEnd());
    const struct {
        int c;
        int nValue;
    } cases[] = { { -40, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 2 }, { 7, 3 }, { 40, 60 }, { 152, 253 }, { 153, 255 },
        { 154, 255 }, { 400, 255 } };
    for (const auto& c : cases) {
        pSlider->setValueFromPoint(Point(static_cast<float>(trackX(c.c)), 0.0f));
        EXPECT_EQ(c.nValue, pSlider->getValue()) << "track coordinate " << c.c;
    }

    // The thumb for 255 lies the whole pixel range further than for 0.
    pSlider->setValue(0);
    const Point atMin = pSlider->getThumb()->getPosition();
    EXPECT_EQ(Point(static_cast<float>(trackX(5)), 105.0f), atMin);
    pSlider->setValue(255);
    EXPECT_EQ(148.0f, pSlider->getThumb()->getPosition().x - atMin.x);

    // Below zero the nearest value is found the same way: a point 0.6 of a
    // step past -10 goes to -9, one 0.4 past it stays at -10.
    SmartPtr<VSlider> pVertical(
        new VSlider(m_app.getImage("vempty"), m_app.getImage("vfull"), m_app.getImage("thumb"), 31, -10, 10, 0));
    pVertical->setPositionI(100, 100);
    pVertical->setPixelRange(0, 100);
    const struct {
        int c;
        int nValue;
    } below[] = { { 0, -10 }, { 2, -10 }, { 3, -9 }, { 7, -9 }, { 8, -8 }, { 50, 0 }, { 97, 9 }, { 98, 10 },
        { 100, 10 } };
    for (const auto& c : below) {
        pVertical->setValueFromPoint(Point(0.0f, static_cast<float>(trackX(c.c))));
        EXPECT_EQ(c.nValue, pVertical->getValue()) << "track coordinate " << c.c;
    }

    // An empty pixel range maps no point.
    pVertical->setPixelRange(20, 20);
    pVertical->setValueFromPoint(Point(0.0f, 300.0f));
    EXPECT_EQ(10, pVertical->getValue());
}

TEST_F(SliderTest, PressesSetTheValueAndTheThumbsFocusCarriesTheDrag)
{
    SmartPtr<HSlider> pSlider = addSlider(0, 100, 0);
    SmartPtr<SliderThumb> pThumb = pSlider->getThumb();
    EXPECT_EQ(m_pMode, pSlider->getTarget());
    EXPECT_TRUE(m_pMode->hasControl(pThumb));
    EXPECT_EQ(pSlider->getZOrder() + 1, pThumb->getZOrder());
    EXPECT_FALSE(pThumb->isFocusable());

    // A press on the track away from the thumb: the value under the pointer.
    move(trackX(30), 105);
    press();
    EXPECT_EQ(30, pSlider->getValue());
    EXPECT_TRUE(pSlider->isDragging());
    EXPECT_TRUE(pThumb->hasFocus());
    EXPECT_EQ(Point(static_cast<float>(trackX(30)), 105.0f), pThumb->getPosition());
    // The focused thumb hears moves anywhere.
    move(trackX(55), 300);
    EXPECT_EQ(55, pSlider->getValue());
    move(trackX(400), 300);
    EXPECT_EQ(100, pSlider->getValue()) << "past the end: the maximum";
    move(0, 0);
    EXPECT_EQ(0, pSlider->getValue()) << "past the start: the minimum";
    move(trackX(50), 300);
    release();
    EXPECT_FALSE(pSlider->isDragging());
    EXPECT_FALSE(m_pMode->getFocus());
    EXPECT_FALSE(pThumb->isFocusable());
    move(trackX(70), 105);
    EXPECT_EQ(50, pSlider->getValue()) << "no drag after the release";
    EXPECT_EQ((std::vector<int> { 30, 30, 30, 30, 30 }), m_pMode->m_ids) << "one report per change";

    // A press on the thumb keeps the pointer's offset within it.
    move(trackX(50) + 3, 105);
    ASSERT_EQ(pThumb.get(), m_pMode->getHover().get());
    press();
    EXPECT_EQ(50, pSlider->getValue());
    EXPECT_EQ(5u, m_pMode->m_ids.size()) << "the same value is no change";
    move(trackX(60) + 3, 105);
    EXPECT_EQ(60, pSlider->getValue());
    release();
    EXPECT_FALSE(pSlider->isDragging());

    // Any button presses and drags.
    move(trackX(20), 105);
    press(4);
    EXPECT_EQ(20, pSlider->getValue());
    EXPECT_TRUE(pSlider->isDragging());
    release(4);
    EXPECT_FALSE(pSlider->isDragging());
}

TEST_F(SliderTest, AReleaseWithoutADragLeavesTheFocusAlone)
{
    SmartPtr<HSlider> pSlider = addSlider(0, 100, 0);
    SmartPtr<EditBox> pBox(new EditBox(100, 200, 0, 50, true));
    m_pMode->addControl(pBox);
    click(105, 205);
    ASSERT_TRUE(pBox->hasFocus());
    move(trackX(40), 105);
    release();
    EXPECT_TRUE(pBox->hasFocus());
    move(pSlider->getThumb()->getPosition().x, 105);
    release();
    EXPECT_TRUE(pBox->hasFocus());
    // A drag takes it.
    press();
    EXPECT_TRUE(pSlider->getThumb()->hasFocus());
}

TEST_F(SliderTest, TheTrackShowsTheFullImageUpToTheValue)
{
    SmartPtr<HSlider> pSlider = addSlider(0, 100, 30);
    SmartPtr<Image> pTrack = pSlider->getImage();
    ASSERT_EQ(110, pTrack->getWidth()) << "one thumb longer";
    ASSERT_EQ(10, pTrack->getHeight());
    EXPECT_EQ(0, pTrack->getColorAt(4, 5).a) << "half a thumb of room";
    EXPECT_EQ(px('F', 29, 9), pTrack->getColorAt(5 + 29, 9));
    EXPECT_EQ(px('E', 30, 0), pTrack->getColorAt(5 + 30, 0));
    EXPECT_EQ(px('E', 99, 0), pTrack->getColorAt(5 + 99, 0));
    EXPECT_EQ(0, pTrack->getColorAt(105, 5).a);

    // The same value neither redraws nor reports.
    pSlider->setValue(30);
    EXPECT_EQ(pTrack.get(), pSlider->getImage().get());
    EXPECT_TRUE(m_pMode->m_ids.empty());
    // A value is stored as given; the track is filled as far as it goes.
    pSlider->setValue(150);
    EXPECT_EQ(150, pSlider->getValue());
    EXPECT_EQ(px('F', 99, 0), pSlider->getImage()->getColorAt(5 + 99, 0));
    EXPECT_EQ(std::vector<int> { 30 }, m_pMode->m_ids);
    pSlider->setValue(-20);
    EXPECT_EQ(px('E', 0, 0), pSlider->getImage()->getColorAt(5, 0));

    // Vertical: the same down the track.
    SmartPtr<VSlider> pVertical(
        new VSlider(m_app.getImage("vempty"), m_app.getImage("vfull"), m_app.getImage("thumb"), 31, 0, 100, 70));
    pVertical->setPositionI(300, 100);
    SmartPtr<Image> pColumn = pVertical->getImage();
    ASSERT_EQ(10, pColumn->getWidth());
    ASSERT_EQ(110, pColumn->getHeight());
    EXPECT_EQ(px('f', 3, 69), pColumn->getColorAt(3, 5 + 69));
    EXPECT_EQ(px('e', 3, 70), pColumn->getColorAt(3, 5 + 70));
    EXPECT_EQ(Point(305.0f, static_cast<float>(100 + 70 + 5)), pVertical->getThumb()->getPosition());

    // The thumb follows the slider; leaving the mode takes it along.
    pSlider->setValue(50);
    pSlider->setPositionI(200, 150);
    EXPECT_EQ(Point(200.0f + 5 + 50, 155.0f), pSlider->getThumb()->getPosition());
    pSlider->setZOrder(7);
    EXPECT_EQ(8, pSlider->getThumb()->getZOrder());
    m_pMode->removeSprite(pSlider);
    EXPECT_FALSE(m_pMode->hasSprite(pSlider->getThumb()));
    EXPECT_FALSE(pSlider->getTarget());
}

TEST_F(SliderTest, ThemeScalesTheThumbAndTintsTheFrontBackTrack)
{
    useTheme("ramp.theme",
        "sliderimages trackempty trackfull thumb\nsliderscale 0.5 1.5\nsliderstyle frontback ramp\n");
    SmartPtr<HSlider> pSlider = addSlider(0, 100, 0);
    EXPECT_EQ(SliderFrontBack, pSlider->getStyle());
    EXPECT_EQ(m_app.getImage("trackfull").get(), pSlider->getImage().get());
    EXPECT_EQ(0.5f, pSlider->getThumb()->getScaleX());
    EXPECT_EQ(px('R', 0, 0), pSlider->getColor());
    pSlider->setValue(50);
    EXPECT_EQ(1.0f, pSlider->getThumb()->getScaleX());
    EXPECT_EQ(px('R', 5, 0), pSlider->getColor());
    pSlider->setValue(100);
    EXPECT_EQ(1.5f, pSlider->getThumb()->getScaleY());
    EXPECT_EQ(px('R', 9, 0), pSlider->getColor()) << "the ramp's last pixel, never beyond";
    pSlider->setValue(89);
    EXPECT_EQ(px('R', 8, 0), pSlider->getColor());
    pSlider->setValue(91);
    EXPECT_EQ(px('R', 9, 0), pSlider->getColor());
}

TEST_F(SliderTest, AnEmptyValueRangeIsRefused)
{
    EXPECT_THROW(HSlider(1, 5, 5, 5), Orn::AssertFailException);
    EXPECT_THROW(VSlider(1, 5, 4, 5), Orn::AssertFailException);
}

// Ranges whose span does not fit an int (or whose span times the track's
// pixels does not): the ends of the track give the ends of the range, its
// middle the middle value, and the thumb and the full track follow.
TEST_F(SliderTest, WideValueRangesMapPointsAndValuesWithoutOverflowing)
{
    const struct {
        int nMin;
        int nMax;
        int nMiddle;
    } ranges[] = { { 0, 100000000, 50000000 }, { -2000000000, 2000000000, 0 }, { INT_MIN, INT_MAX, 0 } };
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.nMin) + ".." + std::to_string(r.nMax));
        SmartPtr<HSlider> pSlider = addSlider(r.nMin, r.nMax, r.nMin);
        ASSERT_EQ(0, pSlider->getRangeStart());
        ASSERT_EQ(100, pSlider->getRangeEnd());
        pSlider->setValueFromPoint(Point(static_cast<float>(trackX(100)), 0.0f));
        EXPECT_EQ(r.nMax, pSlider->getValue());
        pSlider->setValueFromPoint(Point(static_cast<float>(trackX(0)), 0.0f));
        EXPECT_EQ(r.nMin, pSlider->getValue());
        pSlider->setValueFromPoint(Point(static_cast<float>(trackX(50)), 0.0f));
        EXPECT_EQ(r.nMiddle, pSlider->getValue());
        EXPECT_EQ(static_cast<float>(trackX(50)), pSlider->getThumb()->getPosition().x);
        EXPECT_EQ(px('F', 49, 0), pSlider->getImage()->getColorAt(5 + 49, 0));
        EXPECT_EQ(px('E', 50, 0), pSlider->getImage()->getColorAt(5 + 50, 0));
        pSlider->setValue(r.nMax);
        EXPECT_EQ(static_cast<float>(trackX(100)), pSlider->getThumb()->getPosition().x);
        EXPECT_EQ(px('F', 99, 0), pSlider->getImage()->getColorAt(5 + 99, 0));
        m_pMode->removeSprite(pSlider);
    }
}
