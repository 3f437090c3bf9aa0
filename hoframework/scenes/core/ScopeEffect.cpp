// The scope effect: the window's shape, its sources, and building the piece
// sprites that show the sources enlarged through the window.
#include "hoframework/scenes/core/ScopeEffect.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

// The first build always makes pieces, because m_bBuilt starts false; the window has no rectangles
// until buildShape, so a build before it makes none.
ScopeEffect::ScopeEffect(GameMode* pOwner, int nBaseZ)
    : m_pOwner(pOwner),
      m_nBaseZ(nBaseZ),
      m_bVisible(true),
      m_ptSource(0.0f, 0.0f),
      m_ptView(0.0f, 0.0f),
      m_fZoom(1.0f),
      m_bHoldBuild(false),
      m_fBuiltZoom(0.0f),
      m_bBuilt(false),
      m_nWanted(0),
      m_nRebuilds(0)
{
    ORN_TRACE();
    // Every build, the destructor and the piece bookkeeping use the owner without checking it
    // again.
    ORN_ASSERT(pOwner);
}

ScopeEffect::~ScopeEffect()
{
    ORN_TRACE();
    // Only the pieces leave the owner; the source sprites are the caller's and stay where they
    // are.
    m_pOwner->removeSprites(m_lPieces);
    m_lPieces.clear();
    m_lPieceSpecs.clear();
}

void ScopeEffect::buildShape(int nRadius, int nMargin)
{
    ORN_TRACE();
    // r is the disc the strips must cover, R the outer circle no rectangle may leave; the bounds
    // are the square of half-side R.
    int r = nRadius;
    int R = nRadius + nMargin;
    m_lRects.clear();
    m_rcBounds.set(-R, -R, R, R, false);
    // The central square is inscribed in the outer circle. For radius 100 and margin 20: R = 120,
    // d = int(120 / 1.4142135) = 84, and its corner (84, 84) lies about 118.8 from the centre.
    int d = static_cast<int>(R / 1.4142135);
    m_lRects.append(Rect(-d, -d, d, d));
    // Strips of the disc's four sides, out from the central square: each as
    // high as the disc at its inner edge, as wide as the outer circle allows.
    while (d < r) {
        // t is half the strip's height: the disc's half-chord at the strip's inner edge. For r =
        // 100, d = 84 it gives int(sqrt(2944)) = 54.
        int t =
            static_cast<int>(static_cast<float>(std::sqrt(static_cast<double>(r) * r - static_cast<double>(d) * d)));
        // b is how far out a strip of half-height t can reach before its far corner leaves the
        // outer circle. Here it is int(sqrt(14400 - 2916)) = 107.
        double u = static_cast<double>(R) * R - static_cast<double>(t) * t;
        // The clamp keeps the root's argument positive, so b is at least 1.
        if (u < 1.0)
            u = 1.0;
        int b = static_cast<int>(std::sqrt(u));
        // The step is the smaller of "reach the disc's edge" and "stay in the outer circle". Here
        // min(16, 23) = 16 gives e = 100, so a single ring of four strips ends the loop and the
        // shape has 5 rectangles.
        int nStep = r - d < b - d ? r - d : b - d;
        // At least one pixel per step, so the loop always advances even when b is not past d.
        if (nStep <= 1)
            nStep = 1;
        int e = d + nStep;
        m_lRects.append(Rect(d, -t, e, t));
        m_lRects.append(Rect(-e, -t, -d, t));
        m_lRects.append(Rect(-t, d, t, e));
        m_lRects.append(Rect(-t, -e, t, -d));
        if (e >= r)
            break;
        d = e;
    }
    // The shape changed, so the next build cannot be skipped. buildShape itself does not build;
    // the pieces change at the next build.
    forgetBuild();
}

void ScopeEffect::setZoom(float fZoom)
{
    ORN_TRACE();
    m_fZoom = fZoom;
    // The zoom change is seen against m_fBuiltZoom, so setting the same zoom again only refreshes
    // the colours.
    buildSprites();
}

void ScopeEffect::addSource(Orn::SmartPtr<Sprite> pSprite, int nZOffset)
{
    ORN_TRACE();
    ORN_ASSERT(pSprite);
    // m_lSources and m_lSourceZ stay the same length and in the same order; collectPieces walks
    // them in step.
    m_lSources.append(pSprite);
    m_lSourceZ.append(nZOffset);
    // The built looks would no longer line up one for one with the sources, which the comparison
    // in buildSprites relies on.
    forgetBuild();
    buildSprites();
}

void ScopeEffect::removeSource(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    int nIndex = m_lSources.indexOf(pSprite);
    if (nIndex < 0)
        return;
    m_lSources.removeAt(nIndex);
    m_lSourceZ.removeAt(nIndex);
    forgetBuild();
    buildSprites();
}

void ScopeEffect::moveWindow(const Point& p)
{
    ORN_TRACE();
    bool bHold = m_bHoldBuild;
    // Both calls are virtual and each would build on its own; holding them gives one build for the
    // new place. The old hold value is restored, so a caller that already holds keeps holding.
    m_bHoldBuild = true;
    setViewPoint(p);
    moveTo(p);
    m_bHoldBuild = bHold;
    buildSprites();
}

void ScopeEffect::moveTo(const Point& p)
{
    ORN_TRACE();
    m_ptSource = p;
    buildSprites();
}

void ScopeEffect::setViewPoint(const Point& p)
{
    ORN_TRACE();
    m_ptView = p;
    buildSprites();
}

bool ScopeEffect::isVisible() { return m_bVisible; }

void ScopeEffect::setVisible(bool bVisible)
{
    ORN_TRACE();
    m_bVisible = bVisible;
    // No build here: showing again shows the pieces of the last build until something triggers
    // one.
    for (Orn::SmartPtr<Sprite>& pPiece : m_lPieces)
        pPiece->setVisible(bVisible);
}

bool ScopeEffect::SourceLook::operator==(const SourceLook& o) const
{
    // The rotation is compared too, so turning a source forces a rebuild even though the piece
    // geometry does not use it.
    return m_pImage == o.m_pImage && m_pDrawnImage == o.m_pDrawnImage && m_ptPosition == o.m_ptPosition
        && m_fScaleX == o.m_fScaleX && m_fScaleY == o.m_fScaleY && m_fRotation == o.m_fRotation
        && m_ptHotSpot == o.m_ptHotSpot && m_rcPixels == o.m_rcPixels && m_bShown == o.m_bShown;
}

ScopeEffect::SourceLook ScopeEffect::lookOf(Sprite* pSprite, GameMode* pOwner)
{
    ORN_TRACE();
    SourceLook look;
    look.m_pImage = pSprite->getImage();
    look.m_pDrawnImage = pSprite->getDrawnImage();
    look.m_ptPosition = pSprite->getPosition();
    look.m_fScaleX = pSprite->getScaleX();
    look.m_fScaleY = pSprite->getScaleY();
    look.m_fRotation = pSprite->getRotation();
    // Without an image the hot spot and pixel rectangle keep their default values, and m_bShown is
    // false.
    if (look.m_pImage) {
        look.m_ptHotSpot = look.m_pImage->getHotSpot();
        look.m_rcPixels = look.m_pImage->getPhysicalBounds();
    }
    // A source counts as shown only with an image, visible, and held by the owner at this moment.
    look.m_bShown = look.m_pImage && pSprite->isVisible() && pOwner->hasSprite(Orn::SmartPtr<Sprite>(pSprite));
    return look;
}

void ScopeEffect::buildSprites()
{
    ORN_TRACE();
    // While hidden or held, nothing changes, not even opacity and tint.
    if (!m_bVisible || m_bHoldBuild)
        return;
    bool bSame = m_bBuilt && m_ptBuiltSource == m_ptSource && m_ptBuiltView == m_ptView && m_fBuiltZoom == m_fZoom;
    if (bSame) {
        // The built looks were stored with the same sources in the same order, so this walk stays
        // in step with m_lSources.
        Orn::ListNode<SourceLook>* pBuilt = m_lBuiltLooks.getHead();
        for (Orn::SmartPtr<Sprite>& pSource : m_lSources) {
            if (!(lookOf(pSource.get(), m_pOwner) == pBuilt->m_value)) {
                bSame = false;
                break;
            }
            pBuilt = pBuilt->m_pNext;
        }
    }
    if (bSame) {
        // Nothing the pieces show has changed; only opacity and tint can differ from the sources.
        refreshPieceColors();
        return;
    }
    // Each look is taken once and serves both the piece collection and the record of what was
    // built.
    Orn::List<SourceLook> lLooks;
    for (Orn::SmartPtr<Sprite>& pSource : m_lSources)
        lLooks.append(lookOf(pSource.get(), m_pOwner));
    collectPieces(lLooks);
    applyPieces();
    m_lBuiltLooks = lLooks;
    m_ptBuiltSource = m_ptSource;
    m_ptBuiltView = m_ptView;
    m_fBuiltZoom = m_fZoom;
    m_bBuilt = true;
    ++m_nRebuilds;
}

void ScopeEffect::collectPieces(const Orn::List<SourceLook>& lLooks)
{
    ORN_TRACE();
    // m_lWanted is reused: existing entries are overwritten and new ones are appended only when it
    // is too short. Entries past m_nWanted are left from earlier builds and are ignored.
    m_nWanted = 0;
    Orn::ListNode<PieceSpec>* pSlot = m_lWanted.getHead();
    Orn::ListNode<int>* pZ = m_lSourceZ.getHead();
    Orn::ListNode<SourceLook>* pLook = lLooks.getHead();
    for (Orn::ListNode<Orn::SmartPtr<Sprite>>* pNode = m_lSources.getHead(); pNode;
         pNode = pNode->m_pNext, pZ = pZ->m_pNext, pLook = pLook->m_pNext) {
        const SourceLook& look = pLook->m_value;
        float sx = look.m_fScaleX;
        float sy = look.m_fScaleY;
        float zx = sx * m_fZoom;
        float zy = sy * m_fZoom;
        // A source that is not on the screen, or squeezed to nothing, shows nothing.
        if (!look.m_bShown || zx == 0.0f || zy == 0.0f)
            continue;
        Sprite* pSource = pNode->m_value.get();
        // The window's scene point in the source's local coordinates, truncated to whole pixels.
        Point p = pSource->screenToLocal(m_ptSource);
        int px = static_cast<int>(p.x);
        int py = static_cast<int>(p.y);

        // The window in the image's canvas, against the image's pixels.
        Rect extent(static_cast<int>(m_rcBounds.getLeft() / sx), static_cast<int>(m_rcBounds.getTop() / sy),
            static_cast<int>(m_rcBounds.getRight() / sx), static_cast<int>(m_rcBounds.getBottom() / sy), true);
        extent.translate(px, py);
        Rect area = look.m_rcPixels;
        area.translate(static_cast<int>(look.m_ptHotSpot.x), static_cast<int>(look.m_ptHotSpot.y));
        // Touching edges count as no overlap; such a source gives no pieces at all.
        if (extent.getLeft() >= area.getRight() || extent.getRight() <= area.getLeft()
            || extent.getTop() >= area.getBottom() || extent.getBottom() <= area.getTop())
            continue;

        int nZOrder = m_nBaseZ + pZ->m_value;
        for (const Rect& q : m_lRects) {
            // This is the canvas rectangle that covers q once scaled by the zoom, right inclusive.
            // For q = 84..100 and zx = 2: floor(42) = 42 and ceil(101 / 2) - 1 = 50, so 9 pixels
            // drawn 18 wide, covering all 17.
            Rect source(static_cast<int>(std::floor(q.getLeft() / zx)), static_cast<int>(std::floor(q.getTop() / zy)),
                static_cast<int>(std::ceil((q.getRight() + 1) / zx)) - 1,
                static_cast<int>(std::ceil((q.getBottom() + 1) / zy)) - 1, true);
            source.translate(px, py);
            // The sub-image keeps only what lies on the image's pixels: a
            // rectangle with nothing there makes no piece.
            if (source.getWidth() <= 0 || source.getHeight() <= 0 || !source.intersects(area))
                continue;
            PieceSpec piece;
            piece.m_pSource = pSource;
            piece.m_pSourceImage = look.m_pImage;
            piece.m_rcSource = source;
            // Pieces are placed in screen terms: the rectangle's corner relative to the drawn
            // window centre.
            piece.m_ptPosition = Point(static_cast<float>(q.getLeft()), static_cast<float>(q.getTop())) + m_ptView;
            piece.m_nZOrder = nZOrder;
            piece.m_fScaleX = zx;
            piece.m_fScaleY = zy;
            if (pSlot) {
                pSlot->m_value = piece;
                pSlot = pSlot->m_pNext;
            } else {
                m_lWanted.append(piece);
            }
            ++m_nWanted;
        }
    }
}

void ScopeEffect::applyPieces()
{
    ORN_TRACE();
    // Within one z-order the owner draws its sprites in the order they were
    // added, so pieces that keep their z-order keep their drawing order; when
    // a reused piece has to change its z-order, every piece is added again
    // in build order.
    bool bReorder = false;
    Orn::ListNode<PieceSpec>* pWant = m_lWanted.getHead();
    Orn::ListNode<Orn::SmartPtr<Sprite>>* pPiece = m_lPieces.getHead();
    for (int k = 0; k < m_nWanted && pPiece; ++k, pWant = pWant->m_pNext, pPiece = pPiece->m_pNext) {
        // Only pieces that will be reused are checked; new pieces get their z-order when they are
        // created.
        if (pPiece->m_value->getZOrder() != pWant->m_value.m_nZOrder) {
            bReorder = true;
            break;
        }
    }
    if (bReorder)
        m_pOwner->removeSprites(m_lPieces);

    pWant = m_lWanted.getHead();
    pPiece = m_lPieces.getHead();
    Orn::ListNode<PieceSpec>* pHave = m_lPieceSpecs.getHead();
    // pPiece and pHave walk m_lPieces and m_lPieceSpecs in step; the first branch reuses, and the
    // second takes over once the existing pieces run out.
    for (int k = 0; k < m_nWanted; ++k, pWant = pWant->m_pNext) {
        const PieceSpec& want = pWant->m_value;
        if (pPiece) {
            Sprite* pSprite = pPiece->m_value.get();
            PieceSpec& have = pHave->m_value;
            // A new sub-image is made only when the piece now shows another image or another part
            // of it.
            if (have.m_pSourceImage != want.m_pSourceImage || have.m_rcSource != want.m_rcSource)
                pSprite->setImage(want.m_pSourceImage->getSubImage(want.m_rcSource, false));
            if (!pSprite->isVisible())
                pSprite->setVisible(true);
            if (pSprite->getPosition() != want.m_ptPosition)
                pSprite->setPosition(want.m_ptPosition);
            pSprite->setScale(want.m_fScaleX, want.m_fScaleY);
            if (bReorder) {
                pSprite->setZOrder(want.m_nZOrder);
                // Re-added after every piece was removed, in build order, so the drawing order
                // inside a z-order follows sources and then rectangles.
                m_pOwner->addSprite(pPiece->m_value);
            }
            // Opacity and tint follow the source at every build, not only when the geometry
            // changes.
            pSprite->setAlpha(want.m_pSource->getAlpha());
            pSprite->setColor(want.m_pSource->getColor());
            have = want;
            pPiece = pPiece->m_pNext;
            pHave = pHave->m_pNext;
        } else {
            Orn::SmartPtr<Sprite> pNew(new Sprite(want.m_pSourceImage->getSubImage(want.m_rcSource, false),
                want.m_ptPosition, want.m_nZOrder));
            pNew->setScale(want.m_fScaleX, want.m_fScaleY);
            pNew->setAlpha(want.m_pSource->getAlpha());
            pNew->setColor(want.m_pSource->getColor());
            // The owner's returned handle is kept, and its spec is appended alongside, so the two
            // lists stay parallel.
            m_lPieces.append(m_pOwner->addSprite(pNew));
            m_lPieceSpecs.append(want);
        }
    }
    // Pieces this view does not need.
    while (pPiece) {
        // The next nodes are read before removal, because removeNode unlinks the current ones.
        Orn::ListNode<Orn::SmartPtr<Sprite>>* pNext = pPiece->m_pNext;
        Orn::ListNode<PieceSpec>* pNextSpec = pHave->m_pNext;
        m_pOwner->removeSprite(pPiece->m_value);
        m_lPieces.removeNode(pPiece);
        m_lPieceSpecs.removeNode(pHave);
        pPiece = pNext;
        pHave = pNextSpec;
    }
    // The scratch keeps its entries for the next build, but not the images.
    for (Orn::ListNode<PieceSpec>* p = m_lWanted.getHead(); p; p = p->m_pNext)
        p->m_value.m_pSourceImage.release();
}

void ScopeEffect::refreshPieceColors()
{
    ORN_TRACE();
    Orn::ListNode<PieceSpec>* pHave = m_lPieceSpecs.getHead();
    // This relies on m_lPieceSpecs matching m_lPieces one for one, as applyPieces leaves them.
    for (Orn::SmartPtr<Sprite>& pPiece : m_lPieces) {
        pPiece->setAlpha(pHave->m_value.m_pSource->getAlpha());
        pPiece->setColor(pHave->m_value.m_pSource->getColor());
        pHave = pHave->m_pNext;
    }
}

void ScopeEffect::forgetBuild()
{
    // The pieces stay on screen; only the record is dropped, so the next build remakes them.
    m_bBuilt = false;
    m_lBuiltLooks.clear();
}
