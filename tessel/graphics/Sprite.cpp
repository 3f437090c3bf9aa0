// Sprite: construction, geometry under scale and rotation, the clipped drawn
// image, cloning, hit tests, controllers and the links to the holding screen.
//
// The drawing contract (what a video driver reads, once per frame, for a
// visible sprite with a drawn image): the drawn image with its stored size,
// stored offset, store offset, pending flips and insertion point; the
// position, rotation and scale (an image point (u, v) lands on
// localToScreen(u, v)); opacity = image surface alpha / 255 x sprite alpha,
// clamped to [0, 1]; the tint's red, green and blue / 255 as multipliers;
// draw flags (0x1 colour blending on: blend mode 0 normal, 1 additive; clear:
// no colour written; 0x2 set the mask where alpha > 0; 0x4 clear the mask
// first), the masked flag (drawn only where the mask is set), and the path
// (drawn instead of the image when not empty, rebuilt when its stamp moves).
#include "tessel/graphics/Sprite.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/DrvSpriteData.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/SpriteController.h"

#include <algorithm>

// Every constructor routes through init so all fields start from the same defaults; those taking
// an image set it afterwards, so setImage's visibility rule decides the starting visibility.
Sprite::Sprite() : m_hProperties(97) { init(0.0f, 0.0f, 0); }

Sprite::Sprite(Orn::SmartPtr<Image> pImage, int x, int y, int nZOrder) : m_hProperties(97)
{
    init(static_cast<float>(x), static_cast<float>(y), nZOrder);
    // setImage makes the sprite visible only for a non-null image, so a null image leaves it
    // hidden.
    setImage(pImage);
}

Sprite::Sprite(Orn::SmartPtr<Image> pImage, const Point& p, int nZOrder) : m_hProperties(97)
{
    init(p.x, p.y, nZOrder);
    setImage(pImage);
}

Sprite::Sprite(const char* pszImageName, int x, int y, int nZOrder) : m_hProperties(97)
{
    init(static_cast<float>(x), static_cast<float>(y), nZOrder);
    setImageByName(pszImageName);
}

Sprite::Sprite(const char* pszImageName, const Point& p, int nZOrder) : m_hProperties(97)
{
    init(p.x, p.y, nZOrder);
    setImageByName(pszImageName);
}

Sprite::Sprite(int x, int y, int nZOrder) : m_hProperties(97)
{
    // No image: the sprite counts as visible, but its size, bounds and hit tests all come out
    // empty.
    init(static_cast<float>(x), static_cast<float>(y), nZOrder);
}

Sprite::Sprite(const Point& p, int nZOrder) : m_hProperties(97) { init(p.x, p.y, nZOrder); }

// Defaults are an opaque white tint (no colour change), no rotation, scale 1, colour drawing,
// pixel hit testing and no clip rectangle.
void Sprite::init(float x, float y, int nZOrder)
{
    ORN_TRACE();
    m_pHolder = nullptr;
    m_hTooltip = nullptr;
    m_nZOrder = nZOrder;
    m_bVisible = true;
    m_fX = x;
    m_fY = y;
    m_fAlpha = 1.0f;
    m_fRotation = 0.0f;
    m_color = Color(255, 255, 255, 255);
    m_fScaleX = 1.0f;
    m_fScaleY = 1.0f;
    m_nDrawFlags = SpriteDrawColor;
    m_nBlendMode = 0;
    m_bMasked = false;
    m_bPaused = false;
    // setPath stores a frame count, or 0 without an app, so a stamp of -1 means no path has been
    // set.
    m_nPathStamp = -1;
    m_pClipRect = nullptr;
    m_nHitTestMode = SpriteHitPixel;
    m_pDriverData = nullptr;
}

Sprite::~Sprite()
{
    ORN_TRACE();
    // The sprite owns its driver data (setDriverData deletes what it replaces) and each
    // controller, as removeController also shows.
    delete m_pDriverData;
    m_pDriverData = nullptr;
    m_lPath.clear();
    m_drawRegistration.clear();
    m_controlRegistration.clear();
    m_updateRegistration.clear();
    delete m_pClipRect;
    m_pClipRect = nullptr;
    m_pDrawnImage.release();
    for (SpriteController* pController : m_lControllers)
        delete pController;
    m_lControllers.clear();
    m_pImage.release();
}

Point Sprite::getSize()
{
    ORN_TRACE();
    int w, h;
    getSizeWH(&w, &h);
    return Point(static_cast<float>(w), static_cast<float>(h));
}

void Sprite::getSizeWH(int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    // Reports the whole image's size, not the clipped drawn part; a hidden sprite or one without
    // an image reports 0 x 0. Either pointer may be null to skip it.
    bool bShown = m_bVisible && m_pImage;
    if (pnWidth)
        *pnWidth = bShown ? m_pImage->getWidth() : 0;
    if (pnHeight)
        *pnHeight = bShown ? m_pImage->getHeight() : 0;
}

// The size follows the image; these setters have no effect.
void Sprite::setSize(const Point& /*size*/) {}

void Sprite::setSizeWH(int /*nWidth*/, int /*nHeight*/) {}

int Sprite::getWidth() { return m_bVisible && m_pImage ? m_pImage->getWidth() : 0; }

int Sprite::getHeight() { return m_bVisible && m_pImage ? m_pImage->getHeight() : 0; }

Point Sprite::getPosition() { return Point(m_fX, m_fY); }

void Sprite::setPosition(const Point& p) { setPositionKeepImage(p, false); }

int Sprite::getZOrder() { return m_nZOrder; }

void Sprite::setZOrder(int nZOrder)
{
    ORN_TRACE();
    bool bChanged = nZOrder != m_nZOrder;
    m_nZOrder = nZOrder;
    // The holder resorts only when the order really changed and the sprite is held.
    if (bChanged && m_pHolder)
        m_pHolder->resortSprite(Orn::SmartPtr<Sprite>(this));
}

bool Sprite::isVisible() { return m_bVisible; }

void Sprite::setVisible(bool bVisible)
{
    ORN_TRACE();
    m_bVisible = bVisible;
    updateHolderRegistration();
    // Hiding also drops a clipped sprite's drawn image, because updateClippedImage measures
    // getPhysicalBounds, which is empty while hidden; showing it again rebuilds the part.
    updateClippedImage();
}

void Sprite::setClipRect(const Rect& rect)
{
    ORN_TRACE();
    // A null clip pointer means no clipping; the rectangle is allocated on first use.
    if (!m_pClipRect)
        m_pClipRect = new Rect();
    *m_pClipRect = rect;
    updateClippedImage();
}

void Sprite::clearClipRect()
{
    ORN_TRACE();
    delete m_pClipRect;
    m_pClipRect = nullptr;
    updateClippedImage();
}

Point Sprite::getPositionAligned(int nFlags)
{
    ORN_TRACE();
    if (nFlags == 0)
        return getPosition();
    // 0x40 picks the stored-pixel bounds. On each axis the first flag in order wins (0x1 left, 0x2
    // right, 0x4 centre; 0x8 top, 0x10 bottom, 0x20 middle), defaulting to left and top. Example:
    // flags 0x2 | 0x20 with bounds (10, 20, 50, 60) give (50, 40). A hidden sprite gives (0, 0).
    Rect r = (nFlags & 0x40) ? getPhysicalBounds() : getBounds();
    int x = r.getLeft();
    if (nFlags & 0x1)
        x = r.getLeft();
    else if (nFlags & 0x2)
        x = r.getRight();
    else if (nFlags & 0x4)
        x = (r.getLeft() + r.getRight()) / 2;
    int y = r.getTop();
    if (nFlags & 0x8)
        y = r.getTop();
    else if (nFlags & 0x10)
        y = r.getBottom();
    else if (nFlags & 0x20)
        y = (r.getTop() + r.getBottom()) / 2;
    return Point(static_cast<float>(x), static_cast<float>(y));
}

void Sprite::setPositionKeepImage(const Point& p, bool bKeepImage)
{
    ORN_TRACE();
    // With bKeepImage, the image point now under p becomes the insertion point, and the sprite
    // then moves to p, so the pixels stay where they were on screen. The hot spot is changed on
    // m_pImage itself.
    if (bKeepImage && m_pImage) {
        // On a clipped sprite the local point is one of the clipped part (or,
        // when the clip leaves nothing, one relative to the insertion point);
        // shifted by the part's offset it becomes one of the whole image,
        // whose insertion point is the one that moves.
        Point local = screenToLocal(p);
        Orn::SmartPtr<Image> pDrawn = getDrawnImage();
        if (pDrawn != m_pImage)
            local += m_pImage->getHotSpot() - (pDrawn ? pDrawn->getHotSpot() : Point(0.0f, 0.0f));
        m_pImage->setHotSpot(local);
    }
    // The hook runs before the fields change, so an override still sees the old position through
    // getPosition.
    onPositionChanging(static_cast<int>(p.x), static_cast<int>(p.y));
    m_fX = p.x;
    m_fY = p.y;
    // The clip rectangle is in screen coordinates, so a move can change the drawn part and the
    // tooltip area.
    refreshInHolder();
}

void Sprite::setPositionKeepImageF(float x, float y, bool bKeepImage) { setPositionKeepImage(Point(x, y), bKeepImage); }

void Sprite::setPositionKeepImageI(int x, int y, bool bKeepImage)
{
    setPositionKeepImage(Point(static_cast<float>(x), static_cast<float>(y)), bKeepImage);
}

void Sprite::setAlpha(float fAlpha) { m_fAlpha = fAlpha; }

bool Sprite::hitTest(const Point& p)
{
    ORN_TRACE();
    switch (m_nHitTestMode) {
    case SpriteHitDataRect:
        return hitTestDataRect(p);
    case SpriteHitBounds:
        return hitTestBounds(p);
    default:
        // Any mode other than the two above tests pixels with alpha threshold 0.
        return hitTestPixel(p, 0);
    }
}

void Sprite::setHitTestMode(int nMode) { m_nHitTestMode = nMode; }

int Sprite::getHitTestMode() { return m_nHitTestMode; }

int Sprite::getX() { return static_cast<int>(m_fX); }

int Sprite::getY() { return static_cast<int>(m_fY); }

Rect Sprite::transformBounds(const Rect& local)
{
    ORN_TRACE();
    Point topLeft = local.getTopLeft();
    Point bottomRight = local.getBottomRight();
    // Example: local (-16, -16, 16, 16) with scale (-2, 1) gives a = (32, -16) and b = (-32, 16),
    // reordered to (-32, -16) and (32, 16).
    if (isScaled()) {
        // A negative factor mirrors the sprite and swaps the two edges of
        // that axis; the box is the same either way, but the rotated box
        // needs its corners in order.
        Point a(topLeft.x * m_fScaleX, topLeft.y * m_fScaleY);
        Point b(bottomRight.x * m_fScaleX, bottomRight.y * m_fScaleY);
        topLeft = Point(std::min(a.x, b.x), std::min(a.y, b.y));
        bottomRight = Point(std::max(a.x, b.x), std::max(a.y, b.y));
    }
    float fAngle = normalizeAngle(m_fRotation);
    // Compared after normalizeAngle, so a rotation that it maps to 0 skips the rotated box.
    if (fAngle != 0.0f) {
        Point outTopLeft, outBottomRight;
        getRotatedBounds(topLeft, bottomRight, fAngle, outTopLeft, outBottomRight);
        topLeft = outTopLeft;
        bottomRight = outBottomRight;
    }
    Point position = getPosition();
    Rect r;
    // Rect::set truncates the float corners toward zero after the position is added.
    r.set(topLeft + position, bottomRight + position, true);
    return r;
}

Rect Sprite::getBounds()
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pDrawn = getDrawnImage();
    if (!m_bVisible || !pDrawn)
        return Rect();
    // Measures the drawn image, so a clipped sprite reports only its visible part.
    return transformBounds(pDrawn->getBounds());
}

Rect Sprite::getPhysicalBounds()
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pDrawn = getDrawnImage();
    if (!m_bVisible || !pDrawn)
        return Rect();
    return transformBounds(pDrawn->getPhysicalBounds());
}

void Sprite::addController(SpriteController* pController)
{
    ORN_TRACE();
    ORN_ASSERT(pController);
    m_lControllers.append(pController);
    // Registers for updates only when held and not yet registered. onStart runs after the append,
    // so the controller is already listed during its own start.
    if (m_pHolder && !m_updateRegistration.isSet())
        m_pHolder->registerUpdate(Orn::SmartPtr<Sprite>(this));
    pController->onStart(Orn::SmartPtr<Sprite>(this));
}

void Sprite::removeController(SpriteController* pController)
{
    ORN_TRACE();
    // Only the first matching entry is removed and deleted; a pointer that is not found is not
    // deleted.
    for (Orn::ListNode<SpriteController*>* p = m_lControllers.getHead(); p; p = p->m_pNext) {
        if (p->m_value == pController) {
            m_lControllers.removeNode(p);
            delete pController;
            return;
        }
    }
}

void Sprite::updateControllers(float dt)
{
    ORN_TRACE();
    if (m_bPaused)
        return;
    // A controller may take the sprite out of its screen, which can drop the
    // last other reference; this one keeps it alive for the walk.
    Orn::SmartPtr<Sprite> pSelf(this);
    // The index advances only when a controller stays, because a removal shifts the rest down.
    // With [A, B, C] where B reports done, B is removed at i = 1 and C, now at index 1, is updated
    // next.
    int i = 0;
    while (i < m_lControllers.size()) {
        SpriteController* pController = m_lControllers.get(i);
        if (pController->update(dt, pSelf)) {
            m_lControllers.remove(pController);
            delete pController;
        } else {
            ++i;
        }
    }
}

void Sprite::finishControllers()
{
    ORN_TRACE();
    // Unlike updateControllers, this runs even while paused; controllers whose finish returns
    // false stay in the list.
    Orn::SmartPtr<Sprite> pSelf(this);
    int i = 0;
    while (i < m_lControllers.size()) {
        SpriteController* pController = m_lControllers.get(i);
        if (pController->finish(pSelf)) {
            m_lControllers.remove(pController);
            delete pController;
        } else {
            ++i;
        }
    }
}

int Sprite::getControllerCount() { return m_lControllers.size(); }

SpriteController* Sprite::getController(int nIndex) { return m_lControllers.get(nIndex); }

void Sprite::removeAllControllers()
{
    ORN_TRACE();
    // Deletes each controller without calling finish.
    while (!m_lControllers.isEmpty())
        delete m_lControllers.removeAt(0);
}

void Sprite::clearPath() { m_lPath.clear(); }

bool Sprite::isPaused() { return m_bPaused; }

void Sprite::pause() { m_bPaused = true; }

void Sprite::resume() { m_bPaused = false; }

void Sprite::onMouseEnter() {}

void Sprite::onMouseLeave() {}

void Sprite::onMouseMove(int /*x*/, int /*y*/) {}

bool Sprite::onMouseDown(int /*nButton*/) { return false; }

bool Sprite::onMouseUp(int /*nButton*/) { return false; }

void Sprite::onFocusGained() {}

void Sprite::onFocusLost() {}

bool Sprite::onKeyDown(int /*nKey*/, int /*nModifiers*/) { return false; }

bool Sprite::onKeyUp(int /*nKey*/, int /*nModifiers*/) { return false; }

bool Sprite::onChar(int /*nChar*/) { return false; }

void Sprite::onPositionChanging(int /*x*/, int /*y*/) {}

void Sprite::refreshInHolder()
{
    ORN_TRACE();
    // Without a clip the drawn image is simply the image, so only clipped sprites need rebuilding.
    if (m_pClipRect)
        updateClippedImage();
    updateHolderRegistration();
}

void Sprite::onAddedToHolder() {}

void Sprite::onRemovedFromHolder()
{
    ORN_TRACE();
    // The handle belongs to the holder, so it is released there before the holder pointer is
    // cleared.
    if (m_hTooltip && m_pHolder)
        m_pHolder->removeTooltip(m_hTooltip);
    m_hTooltip = nullptr;
    m_pHolder = nullptr;
}

void Sprite::updateHolderRegistration()
{
    ORN_TRACE();
    if (!m_hTooltip || !m_pHolder)
        return;
    // The tooltip is enabled only while the sprite is visible, and its area follows the
    // stored-pixel bounds.
    m_pHolder->setTooltipEnabled(m_hTooltip, isVisible());
    m_pHolder->setTooltipArea(m_hTooltip, getPhysicalBounds());
}

void Sprite::setTooltip(const char* pszText, const Point& position)
{
    ORN_TRACE();
    ORN_ASSERT(m_pHolder);
    // An existing tooltip is updated in place; it is fixed unless position equals
    // tooltipFollowsPointer().
    if (m_hTooltip) {
        m_pHolder->setTooltipPosition(m_hTooltip, position);
        m_pHolder->setTooltipFixed(m_hTooltip, position != tooltipFollowsPointer());
        m_pHolder->setTooltipText(m_hTooltip, pszText);
    } else {
        m_hTooltip = m_pHolder->addTooltip(getPhysicalBounds(), pszText, position);
    }
}

void Sprite::setTooltipStyle(const char* pszStyle)
{
    ORN_TRACE();
    ORN_ASSERT(m_pHolder);
    ORN_ASSERT(m_hTooltip);
    m_pHolder->setTooltipStyle(m_hTooltip, pszStyle);
}

void Sprite::removeTooltip()
{
    ORN_TRACE();
    if (!m_hTooltip)
        return;
    ORN_ASSERT(m_pHolder);
    // The member is cleared before the holder call, so the sprite no longer refers to the handle
    // while it is being removed.
    TooltipHandle hTooltip = m_hTooltip;
    m_hTooltip = nullptr;
    m_pHolder->removeTooltip(hTooltip);
}

void Sprite::setImage(Orn::SmartPtr<Image> pImage)
{
    ORN_TRACE();
    m_pImage = pImage;
    setVisible(m_pImage != nullptr);
    updateClippedImage();
}

void Sprite::refreshAppearance() {}

void Sprite::setImageByName(const char* pszName)
{
    ORN_TRACE();
    setImage(Image::getCached(pszName));
}

Rect Sprite::getClipRect() const { return m_pClipRect ? *m_pClipRect : Rect(); }

void Sprite::updateClippedImage()
{
    ORN_TRACE();
    if (!m_pClipRect) {
        m_pDrawnImage = m_pImage;
        return;
    }
    // Set to the whole image first, since getPhysicalBounds and screenToLocal below measure the
    // drawn image. The cases are: no clip gives the whole image, a clip that misses (or a hidden
    // sprite) gives none, a clip covering everything gives the whole image, and anything else
    // gives a sub-image.
    m_pDrawnImage = m_pImage;
    Rect whole = getPhysicalBounds();
    Rect r = whole.intersect(*m_pClipRect);
    if (r.isEmpty()) {
        m_pDrawnImage.release();
        return;
    }
    if (r == whole)
        return;
    // The last column and row may be only partly covered; one more pixel
    // keeps them.
    Point topLeft = screenToLocal(r.getTopLeft());
    // Example at scale 1, no rotation, position (0, 0), hot spot (0, 0): the screen overlap (10,
    // 10, 20, 20) maps to local (10, 10) and (21, 21), an 11 x 11 part.
    Point bottomRight = screenToLocal(r.getBottomRight()) + Point(1.0f, 1.0f);
    Rect local;
    local.set(topLeft, bottomRight, true);
    m_pDrawnImage = m_pImage->getSubImage(local, false);
    // The part's insertion point is shifted by its top-left corner so it lands where it sat in the
    // whole image: hot spot (5, 5) with local left and top 10 gives (-5, -5).
    m_pDrawnImage->setHotSpot(m_pImage->getHotSpotX() - local.getLeft(), m_pImage->getHotSpotY() - local.getTop());
}

void Sprite::getScale(float* pfX, float* pfY) const
{
    if (pfX)
        *pfX = m_fScaleX;
    if (pfY)
        *pfY = m_fScaleY;
}

void Sprite::setScale(float fX, float fY)
{
    ORN_TRACE();
    m_fScaleX = fX;
    m_fScaleY = fY;
    // The drawn part depends on scale because the clip is in screen coordinates.
    if (m_pClipRect)
        updateClippedImage();
}

void Sprite::setScale(float fScale) { setScale(fScale, fScale); }

void Sprite::setScale(const Point& scale) { setScale(scale.x, scale.y); }

void Sprite::setPath(const Orn::List<Point>& lPoints)
{
    ORN_TRACE();
    m_lPath = lPoints;
    GameApp* pApp = GameApp::get();
    // The new stamp tells the driver to rebuild the path.
    m_nPathStamp = pApp ? pApp->getFrameCount() : 0;
}

void Sprite::setProperty(const char* pszName, void* pValue)
{
    ORN_TRACE();
    m_hProperties.set(Orn::String(pszName), pValue);
}

void* Sprite::getProperty(const char* pszName)
{
    ORN_TRACE();
    return m_hProperties.get(Orn::String(pszName));
}

bool Sprite::removeProperty(const char* pszName)
{
    ORN_TRACE();
    Orn::String sName(pszName);
    // Returns false and leaves the table untouched when the name is absent.
    if (!m_hProperties.hasKey(sName))
        return false;
    m_hProperties.remove(sName);
    return true;
}

Point Sprite::screenToLocal(const Point& p)
{
    ORN_TRACE();
    // Undoes localToScreen in reverse order. Example: position (100, 50), scale 2, no rotation,
    // image scale 1, hot spot (8, 8): screen (110, 60) becomes (10, 10), then (5, 5), then (13,
    // 13).
    Point q = p - getPosition();
    if (m_fRotation != 0.0f)
        q = rotatePoint(q, -m_fRotation);
    q.x /= m_fScaleX;
    q.y /= m_fScaleY;
    Orn::SmartPtr<Image> pDrawn = getDrawnImage();
    if (pDrawn) {
        q *= pDrawn->getScale();
        q += pDrawn->getHotSpot();
    }
    return q;
}

Point Sprite::localToScreen(const Point& p)
{
    ORN_TRACE();
    Point q = p;
    Orn::SmartPtr<Image> pDrawn = getDrawnImage();
    // The same example forward: (13, 13) minus (8, 8) is (5, 5), doubled to (10, 10), plus (100,
    // 50) gives (110, 60).
    if (pDrawn)
        q -= pDrawn->getHotSpot();
    q.x *= m_fScaleX;
    q.y *= m_fScaleY;
    if (m_fRotation != 0.0f)
        q = rotatePoint(q, m_fRotation);
    return q + getPosition();
}

Orn::SmartPtr<Sprite> Sprite::clone()
{
    ORN_TRACE();
    // Controllers, tooltip, properties, holder, pause state and driver data are not copied; the
    // clone shares the same image object.
    Orn::SmartPtr<Sprite> pClone(new Sprite(getImage(), getPosition(), getZOrder()));
    pClone->setRotation(m_fRotation);
    pClone->setColor(m_color);
    pClone->setScale(getScale());
    pClone->setAlpha(m_fAlpha);
    if (m_pClipRect)
        pClone->setClipRect(*m_pClipRect);
    // Visibility is applied after the clip so the drawn part is rebuilt with the source's
    // visibility; a hidden source gives a hidden clone.
    pClone->setVisible(isVisible());
    pClone->setBlendMode(m_nBlendMode);
    pClone->setDrawFlags(m_nDrawFlags);
    pClone->setMasked(m_bMasked);
    pClone->setHitTestMode(getHitTestMode());
    pClone->setPath(m_lPath);
    return pClone;
}

bool Sprite::hitTestBounds(const Point& p)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pDrawn = getDrawnImage();
    if (!pDrawn)
        return false;
    Point l = screenToLocal(p);
    // The local point already includes the hot spot, so the drawn image spans 0..width and
    // 0..height.
    return l.x >= 0.0f && l.x < pDrawn->getWidth() && l.y >= 0.0f && l.y < pDrawn->getHeight();
}

bool Sprite::hitTestBounds(int x, int y) { return hitTestBounds(Point(static_cast<float>(x), static_cast<float>(y))); }

bool Sprite::hitTestDataRect(const Point& p)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pDrawn = getDrawnImage();
    if (!pDrawn)
        return false;
    Point l = screenToLocal(p);
    Point offset = pDrawn->getPhysicalOffsetPoint();
    Point size = pDrawn->getPhysicalSizePoint();
    // Only the stored pixel area counts, placed at the drawn image's stored offset.
    return offset.x <= l.x && l.x < offset.x + size.x && offset.y <= l.y && l.y < offset.y + size.y;
}

bool Sprite::hitTestPixel(const Point& p, int nAlphaThreshold)
{
    ORN_TRACE();
    // The data rectangle test first keeps the transparency query within the stored pixels;
    // coordinates truncate toward zero.
    if (!hitTestDataRect(p))
        return false;
    Point l = screenToLocal(p);
    return !getDrawnImage()->isTransparent(static_cast<int>(l.x), static_cast<int>(l.y), nAlphaThreshold);
}

void Sprite::setHolder(GameMode* pHolder)
{
    ORN_TRACE();
    // The holder is not owned. The hook runs after the pointer is set, so overrides can use it.
    m_pHolder = pHolder;
    onAddedToHolder();
}

void Sprite::setDriverData(DrvSpriteData* pData)
{
    ORN_TRACE();
    // Passing the current pointer again does not free it; passing null frees the old data.
    if (pData != m_pDriverData)
        delete m_pDriverData;
    m_pDriverData = pData;
}
