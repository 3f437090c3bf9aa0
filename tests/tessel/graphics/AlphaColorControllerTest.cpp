// Fades, breathing, blinking, tints, pulses, palette walks and image swaps,
// frame by frame.
#include "ControllerTestSupport.h"
#include "tessel/graphics/controllers/SCApplyPalette.h"
#include "tessel/graphics/controllers/SCBlink.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearTint.h"
#include "tessel/graphics/controllers/SCPulseColor.h"
#include "tessel/graphics/controllers/SCReplaceImage.h"
#include "tessel/graphics/controllers/SCSinusoidAlpha.h"

namespace {

// Each helper reads one value of the sprite as a float, so stepSprite can record it frame by
// frame; visibility becomes 1 or 0, and the colour readers return channels on the byte scale, so
// expected values below look like 191 or 255.
float visibleOf(Sprite& s) { return s.isVisible() ? 1.0f : 0.0f; }
float redOf(Sprite& s) { return s.getColor().r; }
float greenOf(Sprite& s) { return s.getColor().g; }
float blueOf(Sprite& s) { return s.getColor().b; }
float alphaByteOf(Sprite& s) { return s.getColor().a; }

// Uses ControllerTest's fixture, which supplies bareSprite, alphaOf and m_env with its image
// factory.
class AlphaColorControllerTest : public ControllerTest {};

TEST_F(AlphaColorControllerTest, AbsoluteFadeSetsTheInterpolatedAlpha)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->setAlpha(0.0f);
    // Start alpha 0.25, end 1.0, over 0.5 s, absolute: adding it applies the start value at once,
    // replacing the 0.0 set above; quarter-second steps give 0.25 + 0.75 x 0.5 = 0.625, then 1.0,
    // and 1.0 is held after the end.
    p->addController(new SCLinearFade(0.25f, 1.0f, 0.5f, true));
    EXPECT_FLOAT_EQ(0.25f, p->getAlpha());
    expectTimeline(stepSprite(p, 0.25f, 3, alphaOf), { 0.625f, 1.0f, 1.0f }, 2, 0.0f);
}

TEST_F(AlphaColorControllerTest, RelativeFadeCompoundsItsFactorsOverTheFrames)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->setAlpha(0.5f);
    // Relative mode multiplies the sprite's current alpha by the interpolated factor on every
    // frame, so each frame's result builds on the previous frame's product.
    p->addController(new SCLinearFade(1.0f, 0.5f, 1.0f, false));
    EXPECT_FLOAT_EQ(0.5f, p->getAlpha()); // 0.5 x 1.0
    // 0.5 x 0.75, then that x 0.5: not 0.5 x 0.5.
    expectTimeline(stepSprite(p, 0.5f, 2, alphaOf), { 0.375f, 0.1875f }, 2, 0.0f);
}

TEST_F(AlphaColorControllerTest, SinusoidAlphaBreathesBetweenItsBoundsForEver)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    // Over forty quarter-second samples the expected values are the bounds 0.2 and 1.0 and their
    // midpoint 0.6; the 2e-3 tolerance absorbs the sine's rounding.
    p->addController(new SCSinusoidAlpha(0.2f, 1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(1.0f, p->getAlpha()); // nothing applied at the start
    expectTimeline(stepSprite(p, 0.25f, 40, alphaOf), { 1.0f, 0.6f, 0.2f, 0.6f, 1.0f }, 0, 2e-3f);

    // The two-argument form breathes between 0 and 1; a phase shifts it.
    Orn::SmartPtr<Sprite> q = bareSprite();
    // 1.5707964 is pi/2 as a float; with it the eighth-second samples begin at the midpoint 0.5
    // rather than at a bound.
    q->addController(new SCSinusoidAlpha(2.0f, 1.5707964f));
    expectTimeline(stepSprite(q, 0.125f, 4, alphaOf), { 0.5f, 0.0f, 0.5f, 1.0f }, 0, 2e-3f);
}

TEST_F(AlphaColorControllerTest, BlinkBeginsShownAndEndsVisible)
{
    // Elapsed 0.03, 0.06, ... : shown below 0.1 into each 0.2 s cycle.
    Orn::SmartPtr<Sprite> p = bareSprite();
    // Shown 0.1 s, hidden 0.1 s, for 0.25 s in all: samples at 0.03, 0.06, 0.09 are shown, 0.12 to
    // 0.18 hidden, 0.21 and 0.24 shown, and 0.27 and 0.30 lie past the total, where the sprite is
    // left visible.
    p->addController(new SCBlink(0.1f, 0.1f, 0.25f));
    expectTimeline(stepSprite(p, 0.03f, 10, visibleOf), { 1, 1, 1, 0, 0, 0, 1, 1, 1, 1 }, 9, 0.0f);

    // A total of 0 or less blinks for ever.
    Orn::SmartPtr<Sprite> q = bareSprite();
    q->addController(new SCBlink(0.1f, 0.1f, -1.0f));
    // 400 steps of 0.03 s cover 12 s of endless blinking.
    std::vector<ControllerFrame> frames = stepSprite(q, 0.03f, 400, visibleOf);
    expectTimeline(frames, { 1, 1, 1, 0, 0, 0, 1 }, 0, 0.0f);
    int nHidden = 0;
    for (const ControllerFrame& f : frames)
        nHidden += f.fValue == 0.0f;
    // About half the samples fall in hidden halves; the tolerance of 10 allows for samples landing
    // on either side of a cycle edge as float steps drift.
    EXPECT_NEAR(200, nHidden, 10);
}

TEST_F(AlphaColorControllerTest, BlinkWithACycleOfNoLengthStaysDefined)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    // Both times 0 give a cycle of no length; the test pins the outcome: hidden at 0.06 s, visible
    // at 0.12 s once the 0.1 s total has passed.
    p->addController(new SCBlink(0.0f, 0.0f, 0.1f));
    expectTimeline(stepSprite(p, 0.06f, 2, visibleOf), { 0.0f, 1.0f }, 2, 0.0f);
}

TEST_F(AlphaColorControllerTest, LinearTintBlendsChannelsAndEndsOnTheWholeEndColour)
{
    struct Case {
        const char* pszName;
        float (*channel)(Sprite&);
        std::vector<float> values;
    };
    // 255 -> 0 over 1 s in quarters: 191.25, 127.5, 63.75 truncated.
    const Case cases[] = {
        { "red stays", redOf, { 255, 255, 255, 255 } },
        { "green falls", greenOf, { 191, 127, 63, 0 } },
        { "blue falls", blueOf, { 191, 127, 63, 0 } },
        { "alpha 255 on the way, the end colour's at the end", alphaByteOf, { 255, 255, 255, 128 } },
    };
    // Each case builds its own sprite and controller, so all four channels are read from identical
    // runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::SmartPtr<Sprite> p = bareSprite();
        p->addController(new SCLinearTint(Color(255, 255, 255, 200), Color(255, 0, 0, 128), 1.0f));
        // Adding the controller applies the start colour, alpha 200 included; the later frames
        // read alpha 255 on the way and only the last frame carries the end colour's 128.
        EXPECT_EQ(Color(255, 255, 255, 200), p->getColor()); // the whole start colour
        expectTimeline(stepSprite(p, 0.25f, 4, c.channel), c.values, 4, 0.0f);
    }
}

TEST_F(AlphaColorControllerTest, PulseColorSwingsAroundTheStartColour)
{
    struct Case {
        const char* pszName;
        float (*channel)(Sprite&);
        std::vector<float> values;
    };
    // Elapsed 0.1 s steps; c = start + diff sin(3 e), truncated: e = 0.1
    // to 0.5 rise to just below the end colour.
    const Case cases[] = {
        { "red stays", redOf, { 255, 255, 255 } },
        { "green", greenOf, { 155, 161, 165, 168, 169 } },
        { "alpha byte", alphaByteOf, { 255, 255 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::SmartPtr<Sprite> p = bareSprite();
        // Green = 150 + 20 sin(3e), truncated: e = 0.1 gives 155.9 -> 155, e = 0.2 gives 161.3 ->
        // 161, e = 0.5 gives 169.95 -> 169; the alpha byte reads 255 though the colours carry 7
        // and 9.
        p->addController(new SCPulseColor(Color(255, 150, 150, 7), Color(255, 170, 170, 9), 3.0f));
        std::vector<ControllerFrame> frames = stepSprite(p, 0.1f, 30, c.channel);
        expectTimeline(frames, c.values, 0, 0.0f);
    }
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCPulseColor(Color(255, 150, 150, 255), Color(255, 170, 170, 255), 3.0f));
    std::vector<ControllerFrame> frames = stepSprite(p, 0.1f, 30, greenOf);
    // Starting the low at 255 and the high at 0 lets the first recorded value replace both.
    float fLow = 255, fHigh = 0;
    for (const ControllerFrame& f : frames) {
        fLow = std::min(fLow, f.fValue);
        fHigh = std::max(fHigh, f.fValue);
    }
    // 130 is 150 - 20, where sin(3e) comes near -1; 169 comes from truncating values just below
    // 170.
    EXPECT_EQ(130.0f, fLow);
    EXPECT_EQ(169.0f, fHigh);
    // sin(3.3) is about -0.158, giving 150 - 3.15 = 146.85, truncated to 146.
    EXPECT_EQ(146.0f, frames[10].fValue); // e = 1.1: sin(3.3) just below zero
    EXPECT_EQ(130.0f, frames[15].fValue); // e = 1.6: sin(4.8) about -1

    // Beyond a byte the channel keeps only its low 8 bits.
    Orn::SmartPtr<Sprite> q = bareSprite();
    q->addController(new SCPulseColor(Color(10, 0, 0, 255), Color(30, 0, 0, 255), 3.0f));
    // Elapsed pi/2 makes 3e about 4.712, where sin is about -1; the zero-length update then
    // applies that phase without moving time.
    q->getController(0)->getTimer()->setElapsed(1.5707964f);
    q->updateControllers(0.0f); // sin(4.71) about -1: 10 - 20 = -10
    // -10 keeps its low 8 bits, 246.
    EXPECT_EQ(246, q->getColor().r);
}

TEST_F(AlphaColorControllerTest, PaletteWalksRowZeroLeftToRight)
{
    std::vector<Color> row;
    for (int i = 0; i < 5; ++i)
        row.push_back(Color(static_cast<std::uint8_t>(10 * i), 0, 0, 255));
    // Palette row reds 0, 10, 20, 30, 40 at pixels 0 to 4.
    Orn::SmartPtr<FakeImage> pPalette(new FakeImage(5, 1, true, row));
    Orn::SmartPtr<Sprite> p = bareSprite();
    // Traced: at 0.375 s, (int)(0.375 x 4) = 1 gives red 10; at 0.875 s, (int)(3.5) = 3 gives 30;
    // only the full second reaches pixel 4.
    p->addController(new SCApplyPalette(pPalette, 1.0f));
    // Pixel (int)(p x 4): 0 below a quarter second, 2 at half, 4 at the end.
    expectTimeline(stepSprite(p, 0.125f, 8, redOf), { 0, 10, 10, 20, 20, 30, 30, 40 }, 8, 0.0f);

    // A one-pixel palette holds its only colour throughout.
    Orn::SmartPtr<Sprite> q = bareSprite();
    // With a single pixel every progress maps to pixel 0.
    q->addController(new SCApplyPalette(FakeImageEnv::solid(1, 1, Color(9, 8, 7, 255)), 1.0f));
    q->updateControllers(0.5f);
    EXPECT_EQ(Color(9, 8, 7, 255), q->getColor());
}

TEST_F(AlphaColorControllerTest, ReplaceImageSwapsThePictureInItsFirstUpdate)
{
    Orn::SmartPtr<FakeImage> pOld = FakeImageEnv::solid(4, 4, Color(1, 1, 1, 255));
    Orn::SmartPtr<FakeImage> pNew = FakeImageEnv::solid(6, 6, Color(2, 2, 2, 255));
    Orn::SmartPtr<Sprite> p(new Sprite(pOld, 0, 0, 0));
    SCReplaceImage* pSwap = new SCReplaceImage(pNew);
    // A controller built from an image holds it before being attached.
    EXPECT_EQ(pNew.get(), pSwap->getImage().get());
    p->addController(pSwap);
    EXPECT_EQ(pOld.get(), p->getImage().get());
    p->updateControllers(0.1f);
    EXPECT_EQ(pNew.get(), p->getImage().get()); // that very object
    // The controller removes itself once it has swapped the picture.
    EXPECT_EQ(0, p->getControllerCount());

    m_env.m_factory.addPicture("door", 3, 2, true, std::vector<Color>(6, Color(5, 5, 5, 255)));
    SCReplaceImage* pByName = new SCReplaceImage("door");
    EXPECT_FALSE(pByName->getImage());
    p->addController(pByName);
    // m_nLoads counts factory loads, so zero here shows the name is not resolved when the
    // controller is built or attached.
    EXPECT_EQ(0, m_env.m_factory.m_nLoads); // loaded only when it acts
    p->updateControllers(0.1f);
    ASSERT_TRUE(p->getImage());
    EXPECT_EQ(3, p->getImage()->getWidth());
    EXPECT_EQ(1, m_env.m_factory.m_nLoads);

    // A name no resource has fails as the sprite's own setter does.
    p->addController(new SCReplaceImage("no_such_picture"));
    // The missing picture makes the update throw, and the sprite keeps the 3-wide door from
    // before.
    EXPECT_ANY_THROW(p->updateControllers(0.1f));
    EXPECT_EQ(3, p->getImage()->getWidth());
}

} // namespace
