// Sliders and their thumb: the value from a point, the drag through the
// thumb's focus, the track's drawing in both directions and styles.
#include "tessel/ui/widgets/Slider.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/ui/theme/Theme.h"

#include <cmath>

using Orn::SmartPtr;

// ---- SliderThumb

SliderThumb::SliderThumb(SmartPtr<Image> pImage, SliderBase* pSlider) : Control(0, 0, 0, true), m_pSlider(pSlider)
{
    ORN_TRACE();
    setImage(pImage);
}

SliderThumb::~SliderThumb() {}

bool SliderThumb::onMouseDown(int nButton)
{
    ORN_TRACE();
    // The thumb turns focusable for the press so it can take the focus; the release or endDrag
    // turns it back.
    setFocusable(true);
    setFocus();
    // With its slider gone, the press is still consumed.
    if (!m_pSlider)
        return true;
    return m_pSlider->onMouseDown(nButton);
}

bool SliderThumb::onMouseUp(int nButton)
{
    ORN_TRACE();
    // Focusable only from a press to its release: a stray release must not
    // take the focus away from another control.
    if (isFocusable())
        setFocusable(false);
    if (m_pSlider)
        m_pSlider->onMouseUp(nButton);
    return true;
}

void SliderThumb::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // Moves reaching the thumb drive the slider's drag, the same as moves over the track.
    if (m_pSlider)
        m_pSlider->onMouseMove(x, y);
}

// ---- SliderBase

SliderBase::SliderBase(SmartPtr<Image> pEmpty, SmartPtr<Image> pFull, SmartPtr<Image> pThumb, int nCallbackId, int nMin,
    int nMax, int nValue)
    : Control(0, 0, 0, true),
      m_pFullImage(pFull),
      m_pEmptyImage(pEmpty),
      m_pThumbImage(pThumb)
{
    ORN_TRACE();
    initSlider(nCallbackId, nMin, nMax, nValue);
}

SliderBase::SliderBase(int nCallbackId, int nMin, int nMax, int nValue) : Control(0, 0, 0, true)
{
    ORN_TRACE();
    GameApp::require()->requireTheme()->getSliderImages(&m_pEmptyImage, &m_pFullImage, &m_pThumbImage);
    initSlider(nCallbackId, nMin, nMax, nValue);
}

void SliderBase::initSlider(int nCallbackId, int nMin, int nMax, int nValue)
{
    ORN_TRACE();
    // The drawing and the thumb divide by the range's width.
    ORN_ASSERT(nMax > nMin);
    ORN_ASSERT(m_pEmptyImage && m_pFullImage && m_pThumbImage);
    m_nStyle = SliderEmptyFull;
    m_nMin = nMin;
    m_nMax = nMax;
    m_nValue = nValue;
    // The pixel range stays empty until the direction's layout sets it; an empty range makes
    // setValueFromPoint ignore points.
    m_nRangeStart = 0;
    m_nRangeEnd = 0;
    // Scale 1 until layout reads the theme's thumb scale.
    m_fScaleMin = 1.0f;
    m_fScaleMax = 1.0f;
    m_bDragging = false;
    // Only the id is set now; the target becomes the holding mode when the slider is added to one.
    setCallback(nullptr, nCallbackId, nullptr);
}

SliderBase::~SliderBase()
{
    ORN_TRACE();
    // The thumb is a separate control that may outlive the slider, so its back pointer is cleared.
    if (m_pThumb)
        m_pThumb->forgetSlider();
}

void SliderBase::layout()
{
    ORN_TRACE();
    setHitTestMode(SpriteHitDataRect);
    SmartPtr<Theme> pTheme = GameApp::require()->requireTheme();
    pTheme->getSliderScale(&m_fScaleMin, &m_fScaleMax);
    // A centred hot spot makes the points placeThumb computes the thumb's centre.
    m_pThumbImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    // A second layout replaces the thumb; the old one is detached so it no longer calls into this
    // slider.
    if (m_pThumb)
        m_pThumb->forgetSlider();
    m_pThumb = new SliderThumb(m_pThumbImage, this);
    const int nStyle = pTheme->getSliderStyle();
    if (nStyle == SliderFrontBack)
        m_pColorImage = GameApp::require()->getImage(pTheme->getSliderStyleImage().getBuffer());
    // setStyle draws at once; from a derived constructor the range is still empty here, and the
    // derived layout draws again after setting it.
    setStyle(nStyle);
}

void SliderBase::setValue(int nValue)
{
    ORN_TRACE();
    if (nValue == m_nValue)
        return;
    m_nValue = nValue;
    updateAppearance();
    // Before the slider is in a holder, no report is fired.
    if (getHolder())
        fire();
}

void SliderBase::setPixelRange(int nStart, int nEnd)
{
    ORN_TRACE();
    m_nRangeStart = nStart;
    m_nRangeEnd = nEnd;
    updateAppearance();
}

void SliderBase::setStyle(int nStyle)
{
    ORN_TRACE();
    m_nStyle = nStyle;
    updateAppearance();
}

void SliderBase::setValueFromPoint(const Point& p)
{
    ORN_TRACE();
    // Worked example: pixel range 0..200 and values 0..10 give S 200 and R 10; c 95 gives t = 10 +
    // 95 = 105, u = 1050, floor(5.25) = 5; c 110, midway between the positions of 5 and 6, gives u
    // = 1200 and value 6.
    const int c = getTrackCoordinate(p);
    // In doubles: a range up to the whole of int (its span does not fit an
    // int) keeps every step.
    const double S = static_cast<double>(m_nRangeEnd) - m_nRangeStart;
    if (S == 0.0)
        return;
    const double R = valueSpan();
    // Half a value step in pixels is added, so the point goes to the
    // nearest value's position.
    const double t = S / (2.0 * R) + (static_cast<double>(c) - m_nRangeStart);
    const double u = R * t;
    // The step index is rounded down before the minimum is added, so that
    // ranges below 0 round the same way as those above.
    double fIndex = std::floor(u / S);
    // Points before or past the track clamp to the minimum or the maximum.
    if (fIndex < 0.0)
        fIndex = 0.0;
    if (fIndex > R)
        fIndex = R;
    // The index is at most R, so the sum stays between the minimum and the maximum and fits an
    // int.
    setValue(static_cast<int>(m_nMin + static_cast<long long>(fIndex)));
}

double SliderBase::valueSpan() const { return static_cast<double>(m_nMax) - m_nMin; }

float SliderBase::getFraction() const
{
    // 0 at the minimum and 1 at the maximum; for example, value 5 in 0..10 gives 0.5.
    return static_cast<float>((static_cast<double>(m_nValue) - m_nMin) / valueSpan());
}

int SliderBase::getThumbOffset() const { return m_nRangeStart + trackOffsetOf(m_nValue); }

int SliderBase::trackOffsetOf(int nValue) const
{
    // A value outside the range lies outside the track, at most a track's
    // length beyond its ends.
    const long long S = static_cast<long long>(m_nRangeEnd) - m_nRangeStart;
    // This is done in long long so that value times pixel span cannot overflow; value 5 in 0..10
    // over 200 pixels gives 100, and value 25 gives 500, cut to 400.
    long long nOffset = (static_cast<long long>(nValue) - m_nMin) * S / (static_cast<long long>(m_nMax) - m_nMin);
    // A reversed range has a negative span; the limit is taken from its size.
    const long long nLimit = S < 0 ? -2 * S : 2 * S;
    if (nOffset > nLimit)
        nOffset = nLimit;
    if (nOffset < -nLimit)
        nOffset = -nLimit;
    return static_cast<int>(nOffset);
}

void SliderBase::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // The grab offset keeps the same point of the thumb under the pointer while it moves.
    if (m_bDragging)
        setValueFromPoint(Point(static_cast<float>(x), static_cast<float>(y)) - m_ptGrab);
}

bool SliderBase::onMouseDown(int /*nButton*/)
{
    ORN_TRACE();
    m_bDragging = true;
    const Point m = GameApp::require()->getMousePosition();
    // A press on the thumb keeps its offset from the thumb's position, so the thumb does not jump;
    // a press elsewhere on the track moves the thumb to the point.
    if (m_pThumb && m_pThumb->hitTestBounds(m))
        m_ptGrab = m - m_pThumb->getPosition();
    else
        m_ptGrab = Point(0.0f, 0.0f);
    // The value can change and be reported before the thumb takes the focus.
    setValueFromPoint(m - m_ptGrab);
    // The report may have taken the slider out of its mode.
    if (m_pThumb && m_pThumb->getHolder()) {
        m_pThumb->setFocusable(true);
        m_pThumb->setFocus();
    }
    return true;
}

bool SliderBase::onMouseUp(int /*nButton*/)
{
    ORN_TRACE();
    endDrag();
    return true;
}

void SliderBase::endDrag()
{
    ORN_TRACE();
    // The thumb is focusable only during a drag, while it holds the focus.
    if (m_pThumb && m_pThumb->isFocusable())
        m_pThumb->setFocusable(false);
    m_bDragging = false;
    m_ptGrab = Point(0.0f, 0.0f);
}

void SliderBase::refreshInHolder()
{
    ORN_TRACE();
    Control::refreshInHolder();
    // The thumb is a separate control, so it follows the slider by being placed again.
    placeThumb();
}

void SliderBase::setZOrder(int nZOrder)
{
    ORN_TRACE();
    Control::setZOrder(nZOrder);
    if (m_pThumb && m_pThumb->getHolder())
        m_pThumb->setZOrder(nZOrder + 1);
}

void SliderBase::onAddedToHolder()
{
    ORN_TRACE();
    Control::onAddedToHolder();
    setTarget(getHolder());
    if (m_pThumb) {
        // The thumb joins the same holder as a control of its own, then takes its place.
        getHolder()->addControl(m_pThumb);
        placeThumb();
    }
}

void SliderBase::onRemovedFromHolder()
{
    ORN_TRACE();
    if (GameMode* pHolder = getHolder()) {
        if (m_pThumb)
            pHolder->removeSprite(m_pThumb);
        // A target the owner set to something else is kept.
        if (getTarget() == static_cast<ICallbackTarget*>(pHolder))
            setTarget(nullptr);
    }
    // Drag state is dropped so that a slider added again does not resume an old drag.
    m_bDragging = false;
    m_ptGrab = Point(0.0f, 0.0f);
    Control::onRemovedFromHolder();
}

void SliderBase::composeTrack(bool bVertical)
{
    ORN_TRACE();
    // Example: an empty image 200 by 10 with a thumb 20 wide gives a track 220 by 10, the empty
    // image drawn at x 10, leaving half a thumb at each end.
    const int T = m_pThumbImage->getDimension(bVertical);
    const int h = T / 2;
    const int w = m_pEmptyImage->getWidth() + (bVertical ? 0 : T);
    const int ht = m_pEmptyImage->getHeight() + (bVertical ? T : 0);
    SmartPtr<Image> pTrack = GameApp::require()->createImage(w, ht, true);
    const int x = bVertical ? 0 : h;
    const int y = bVertical ? h : 0;
    pTrack->copy(m_pEmptyImage.get(), x, y);
    // The full image covers the track up to the value's offset; value 5 in 0..10 over 0..200 fills
    // 100 pixels.
    const int nFill = m_nRangeStart + trackOffsetOf(m_nValue);
    Rect full;
    if (bVertical)
        full.set(0, 0, m_pFullImage->getWidth(), nFill, true);
    else
        full.set(0, 0, nFill, m_pFullImage->getHeight(), true);
    pTrack->copyRect(m_pFullImage.get(), full, x, y);
    setImage(pTrack);
}

void SliderBase::tintFromRamp(bool bVertical)
{
    ORN_TRACE();
    // In this style the track is the full image, tinted by the value.
    setImage(m_pFullImage);
    // Without a ramp the track keeps its tint.
    if (!m_pColorImage)
        return;
    const int n = m_pColorImage->getDimension(bVertical);
    const float fPos = static_cast<float>(n) * getFraction();
    // Example: a ramp 64 pixels long at fraction 0.5 samples 32; at fraction 1, 64 is clamped to
    // 63.
    const int nPos = fPos <= 0.0f ? 0 : fPos < static_cast<float>(n - 1) ? static_cast<int>(fPos) : n - 1;
    setColor(bVertical ? m_pColorImage->getColorAt(0, nPos) : m_pColorImage->getColorAt(nPos, 0));
}

void SliderBase::moveThumb(int x, int y)
{
    ORN_TRACE();
    m_pThumb->setPositionI(x, y);
    // A thumb not yet in a holder keeps its z-order; onAddedToHolder places it again later.
    if (m_pThumb->getHolder())
        m_pThumb->setZOrder(getZOrder() + 1);
    // Example: theme scales 0.8 and 1.2 at fraction 0.5 give 1.0.
    m_pThumb->setScale(m_fScaleMin + (m_fScaleMax - m_fScaleMin) * getFraction());
}

// ---- HSlider

HSlider::HSlider(SmartPtr<Image> pEmpty, SmartPtr<Image> pFull, SmartPtr<Image> pThumb, int nCallbackId, int nMin,
    int nMax, int nValue)
    : SliderBase(pEmpty, pFull, pThumb, nCallbackId, nMin, nMax, nValue)
{
    ORN_TRACE();
    // The qualified call runs this class's layout, which then sets the horizontal range.
    HSlider::layout();
}

HSlider::HSlider(int nCallbackId, int nMin, int nMax, int nValue) : SliderBase(nCallbackId, nMin, nMax, nValue)
{
    ORN_TRACE();
    HSlider::layout();
}

HSlider::~HSlider() {}

void HSlider::layout()
{
    ORN_TRACE();
    SliderBase::layout();
    if (!GameApp::require()->requireTheme()->getSliderRange(&m_nRangeStart, &m_nRangeEnd)) {
        m_nRangeStart = 0;
        // Without a theme range, the track is the full image's whole width.
        m_nRangeEnd = m_pFullImage->getWidth();
    }
    updateAppearance();
}

int HSlider::getTrackCoordinate(const Point& p)
{
    ORN_TRACE();
    // The x is taken from the slider's x, less the half-thumb margin composeTrack leaves before
    // the track.
    return static_cast<int>(p.x - static_cast<float>(getX()) - static_cast<float>(m_pThumbImage->getWidth() / 2));
}

void HSlider::updateAppearance()
{
    ORN_TRACE();
    if (m_nStyle == SliderFrontBack)
        tintFromRamp(false);
    else
        composeTrack(false);
    placeThumb();
}

void HSlider::placeThumb()
{
    ORN_TRACE();
    if (!m_pThumb)
        return;
    SmartPtr<Image> pTrack = getImage();
    // Example: offset 100, slider x 50 and a thumb 20 wide give x 160, the margin plus the offset
    // past it.
    const int x = getThumbOffset() + getX() + m_pThumbImage->getWidth() / 2;
    const int y = getY() + (pTrack ? pTrack->getHeight() : 0) / 2;
    moveThumb(x, y);
}

// ---- VSlider

VSlider::VSlider(SmartPtr<Image> pEmpty, SmartPtr<Image> pFull, SmartPtr<Image> pThumb, int nCallbackId, int nMin,
    int nMax, int nValue)
    : SliderBase(pEmpty, pFull, pThumb, nCallbackId, nMin, nMax, nValue)
{
    ORN_TRACE();
    VSlider::layout();
}

VSlider::VSlider(int nCallbackId, int nMin, int nMax, int nValue) : SliderBase(nCallbackId, nMin, nMax, nValue)
{
    ORN_TRACE();
    VSlider::layout();
}

VSlider::~VSlider() {}

void VSlider::layout()
{
    ORN_TRACE();
    SliderBase::layout();
    if (!GameApp::require()->requireTheme()->getSliderRange(&m_nRangeStart, &m_nRangeEnd)) {
        m_nRangeStart = 0;
        // Without a theme range, the track is the full image's whole height.
        m_nRangeEnd = m_pFullImage->getHeight();
    }
    updateAppearance();
}

int VSlider::getTrackCoordinate(const Point& p)
{
    ORN_TRACE();
    return static_cast<int>(p.y - static_cast<float>(getY()) - static_cast<float>(m_pThumbImage->getHeight() / 2));
}

void VSlider::updateAppearance()
{
    ORN_TRACE();
    if (m_nStyle == SliderFrontBack)
        tintFromRamp(true);
    else
        composeTrack(true);
    placeThumb();
}

void VSlider::placeThumb()
{
    ORN_TRACE();
    if (!m_pThumb)
        return;
    SmartPtr<Image> pTrack = getImage();
    // The thumb is centred across the track's width, and its y is placed along the track as
    // HSlider places x.
    const int x = getX() + (pTrack ? pTrack->getWidth() : 0) / 2;
    const int y = getThumbOffset() + getY() + m_pThumbImage->getHeight() / 2;
    moveThumb(x, y);
}
