// Sliders: an integer value in a range picked by dragging a thumb along a
// track or pressing on the track, horizontal or vertical, drawn from the
// theme's slider images.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/ui/widgets/Control.h"

class Image;
class SliderBase;

// The slider's styles of showing the value on the track.
enum {
    // The full track drawn over the empty one up to the value.
    SliderEmptyFull = 0,
    // The full track tinted with the colour ramp's colour at the value.
    SliderFrontBack = 1
};

// The draggable thumb: a control of its own, one z-step above its slider,
// that hands its pointer input to the slider. It holds the mode's focus
// during a drag, so it hears every move and the release wherever the
// pointer goes.
class SliderThumb : public Control {
public:
    // The slider owns the thumb; the back pointer is not counted.
    SliderThumb(Orn::SmartPtr<Image> pImage, SliderBase* pSlider);
    ~SliderThumb() override;

    // Takes the focus, then the slider's press.
    bool onMouseDown(int nButton) override;
    // Gives the focus back, then the slider's release.
    bool onMouseUp(int nButton) override;
    void onMouseMove(int x, int y) override;

    SliderBase* getSlider() const { return m_pSlider; }
    // The slider going away cuts the link.
    void forgetSlider() { m_pSlider = nullptr; }

private:
    SliderBase* m_pSlider;
};

// Holds the value, the images and the drag. The thumb's centre runs over
// the pixel range along the track (measured from the track's start); the
// drawn track is offset by half the thumb, so the thumb at either end stays
// over the picture. Any press on the track or the thumb (any button) sets
// the value under the pointer (keeping the pointer's offset within the
// thumb when the press is on it) and starts a drag that ends with any
// release. Every change of the value redraws the slider and, while a mode
// holds it, reports the slider's id to its target; the holding mode becomes
// the target when the slider is added to it.
//
// The owner adds the slider to its mode as a control (GameMode::addControl);
// the slider registers its thumb there itself and takes it out again when
// it leaves. The range needs max > min (AssertFailException otherwise).
class SliderBase : public Control {
public:
    SliderBase(Orn::SmartPtr<Image> pEmpty, Orn::SmartPtr<Image> pFull, Orn::SmartPtr<Image> pThumb, int nCallbackId,
        int nMin, int nMax, int nValue);
    // With the theme's slider images (first, second, thumb).
    SliderBase(int nCallbackId, int nMin, int nMax, int nValue);
    ~SliderBase() override;

    void onMouseMove(int x, int y) override;
    bool onMouseDown(int nButton) override;
    bool onMouseUp(int nButton) override;
    // Moving the slider moves the thumb.
    void refreshInHolder() override;
    // The thumb stays one z-step above.
    void setZOrder(int nZOrder) override;
    // Each direction composes its own track.
    void updateAppearance() override = 0;
    // The mode becomes the target; the thumb joins the mode as a control.
    void onAddedToHolder() override;
    // The thumb leaves the mode; the mode stops being the target.
    void onRemovedFromHolder() override;

    // The value nearest to the point along the track, clamped to the
    // range, becomes the value: the range's start gives the minimum, its
    // end the maximum. An empty pixel range maps nothing.
    virtual void setValueFromPoint(const Point& p);
    // Hit testing, the thumb, the theme's scales and style; the direction
    // adds the pixel range.
    virtual void layout();
    // The point's position along the track, relative to the range's origin.
    virtual int getTrackCoordinate(const Point& p) = 0;
    // Puts the thumb over the value.
    virtual void placeThumb() = 0;

    // Not clamped; the same value again does nothing.
    void setValue(int nValue);
    int getValue() const { return m_nValue; }
    int getMin() const { return m_nMin; }
    int getMax() const { return m_nMax; }
    // The owner polls it to know whether a drag is going on.
    bool isDragging() const { return m_bDragging; }
    // Stays in force: only construction lays the slider out.
    void setPixelRange(int nStart, int nEnd);
    int getRangeStart() const { return m_nRangeStart; }
    int getRangeEnd() const { return m_nRangeEnd; }
    // SliderEmptyFull or SliderFrontBack; redraws.
    void setStyle(int nStyle);
    int getStyle() const { return m_nStyle; }
    Orn::SmartPtr<SliderThumb> getThumb() const { return m_pThumb; }

protected:
    // Where the value lies in the range: 0 at the minimum, 1 at the maximum.
    float getFraction() const;
    // max - min, which need not fit an int.
    double valueSpan() const;
    // The thumb's offset along the pixel range for the value.
    int getThumbOffset() const;
    // The offset from the pixel range's start that the value lies at,
    // computed in 64 bits; a value outside the range lies at most two
    // ranges' lengths beyond its start.
    int trackOffsetOf(int nValue) const;
    // Style 1: the ramp's colour at the fraction of its length n becomes
    // the tint (the last pixel at the maximum, never beyond either end).
    void tintFromRamp(bool bVertical);
    // Style 0: a picture of the empty track, one thumb longer, with the full
    // track over it up to the value.
    void composeTrack(bool bVertical);
    // The thumb at (x, y), one z-step above the slider when held, scaled
    // for the value.
    void moveThumb(int x, int y);
    void endDrag();

    int m_nStyle;
    Orn::SmartPtr<Image> m_pColorImage;
    Orn::SmartPtr<Image> m_pFullImage;
    Orn::SmartPtr<Image> m_pEmptyImage;
    Orn::SmartPtr<Image> m_pThumbImage;
    Orn::SmartPtr<SliderThumb> m_pThumb;
    int m_nMin;
    int m_nMax;
    int m_nValue;
    int m_nRangeStart;
    int m_nRangeEnd;
    float m_fScaleMin;
    float m_fScaleMax;
    bool m_bDragging;
    Point m_ptGrab;

private:
    void initSlider(int nCallbackId, int nMin, int nMax, int nValue);
};

// Runs from left to right. Without a range in the theme, the range is the
// full image's width.
class HSlider : public SliderBase {
public:
    HSlider(Orn::SmartPtr<Image> pEmpty, Orn::SmartPtr<Image> pFull, Orn::SmartPtr<Image> pThumb, int nCallbackId,
        int nMin, int nMax, int nValue);
    HSlider(int nCallbackId, int nMin, int nMax, int nValue);
    ~HSlider() override;

    void updateAppearance() override;
    void layout() override;
    int getTrackCoordinate(const Point& p) override;
    void placeThumb() override;
};

// Runs from top to bottom. Without a range in the theme, the range is the
// full image's height.
class VSlider : public SliderBase {
public:
    VSlider(Orn::SmartPtr<Image> pEmpty, Orn::SmartPtr<Image> pFull, Orn::SmartPtr<Image> pThumb, int nCallbackId,
        int nMin, int nMax, int nValue);
    VSlider(int nCallbackId, int nMin, int nMax, int nValue);
    ~VSlider() override;

    void updateAppearance() override;
    void layout() override;
    int getTrackCoordinate(const Point& p) override;
    void placeThumb() override;
};
