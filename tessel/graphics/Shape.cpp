// Building an image's quadtree hit mask and testing two placed masks
// against each other, node pair by node pair.
#include "tessel/graphics/Shape.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/graphics/Sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The axis-aligned box around a placed node, as whole pixels (each edge
// truncated toward zero); a turned node's box encloses its turned square.
Rect boxPixels(const Point& centre, const Point& size, float fDegrees)
{
    Point half = getRotatedSize(size, fDegrees) * 0.5f;
    return Rect(static_cast<int>(centre.x - half.x), static_cast<int>(centre.y - half.y),
        static_cast<int>(centre.x + half.x), static_cast<int>(centre.y + half.y));
}

// Where the boxes around two touching nodes overlap. The nodes touch, so
// their boxes meet at least along an edge; when rounding the edges to
// pixels leaves them apart, the rectangle shrinks to no width (or height)
// rather than turning inside out.
Rect overlapOfBoxes(const Rect& a, const Rect& b)
{
    int nLeft = std::max(a.getLeft(), b.getLeft());
    int nTop = std::max(a.getTop(), b.getTop());
    int nRight = std::max(nLeft, std::min(a.getRight(), b.getRight()));
    int nBottom = std::max(nTop, std::min(a.getBottom(), b.getBottom()));
    return Rect(nLeft, nTop, nRight, nBottom);
}

} // namespace

int Shape::levelOffset(int k) { return static_cast<int>(((1LL << (2 * k)) - 1) / 3); }

Shape::Shape(const Orn::SmartPtr<Image>& pImage, int nCellSize, float fAlphaThreshold, float fSolidFraction)
    : m_nCellSize(nCellSize),
      m_nDepth(1),
      m_nWidth(0),
      m_nHeight(0),
      m_nAlphaThreshold(static_cast<int>(fAlphaThreshold * 255.0f)),
      m_nSolidCount(static_cast<int>(static_cast<float>(nCellSize) * (static_cast<float>(nCellSize) * fSolidFraction))),
      m_bStopAtFirstHit(true),
      m_pPair(nullptr),
      m_pOther(nullptr)
{
    ORN_TRACE();
    ORN_ASSERT(pImage);
    if (nCellSize < 1)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Collision shape cell size must be at least 1 pixel, not %d", nCellSize).getBuffer());
    m_pImage = pImage;
    m_nWidth = pImage->getPhysicalWidth();
    m_nHeight = pImage->getPhysicalHeight();
    int nCells = std::max((m_nWidth + nCellSize - 1) / nCellSize, (m_nHeight + nCellSize - 1) / nCellSize);
    for (int nSpan = 1; nSpan < nCells; nSpan *= 2)
        ++m_nDepth;
    // Two bits per node; a picture too large for its cell size would need
    // more nodes than can be counted.
    if (m_nDepth > 15)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Collision shape of '%s' (%d x %d pixels) needs a larger cell size than %d",
                pImage->getName().getBuffer(), m_nWidth, m_nHeight, nCellSize)
                .getBuffer());
    m_baSolid.resize(levelOffset(m_nDepth) + 1);
    m_baMixed.resize(levelOffset(m_nDepth) + 1);
    {
        PixelLock lock(pImage.get());
        buildNode(0, 0, 0, 1);
    }
    m_pImage.release();
}

Shape::~Shape() {}

Rect Shape::getNodeRect(int cx, int cy, int nLevel) const
{
    ORN_TRACE();
    int nSide = m_nCellSize << (m_nDepth - nLevel);
    int nLeft = cx * m_nCellSize;
    int nTop = cy * m_nCellSize;
    return Rect(nLeft, nTop, std::min(m_nWidth, nLeft + nSide), std::min(m_nHeight, nTop + nSide));
}

int Shape::getChildIndex(int nNode, int nLevel) const
{
    return levelOffset(nLevel) + (nNode - levelOffset(nLevel - 1)) * 4;
}

int Shape::buildNode(int cx, int cy, int nNode, int nLevel)
{
    ORN_TRACE();
    int px = cx * m_nCellSize;
    int py = cy * m_nCellSize;
    if (px >= m_nWidth || py >= m_nHeight)
        return NODE_EMPTY;
    if (nLevel < m_nDepth) {
        int nHalf = 1 << (m_nDepth - nLevel - 1);
        int nChild = getChildIndex(nNode, nLevel);
        int anStates[4] = {
            buildNode(cx, cy, nChild, nLevel + 1),
            buildNode(cx + nHalf, cy, nChild + 1, nLevel + 1),
            buildNode(cx, cy + nHalf, nChild + 2, nLevel + 1),
            buildNode(cx + nHalf, cy + nHalf, nChild + 3, nLevel + 1),
        };
        if (std::all_of(anStates, anStates + 4, [](int n) { return n == NODE_SOLID; })) {
            m_baSolid.set(nNode, true);
            return NODE_SOLID;
        }
        if (std::all_of(anStates, anStates + 4, [](int n) { return n == NODE_EMPTY; }))
            return NODE_EMPTY;
        m_baMixed.set(nNode, true);
        return NODE_MIXED;
    }
    // A leaf: one cell, clipped to the pixel data; the scan stops as soon
    // as the cell is known to be solid.
    int nRight = std::min(m_nWidth, px + m_nCellSize);
    int nBottom = std::min(m_nHeight, py + m_nCellSize);
    int nOpaque = 0;
    for (int y = py; y < nBottom; ++y) {
        for (int x = px; x < nRight; ++x) {
            if (!m_pImage->isPixelTransparent(x, y, m_nAlphaThreshold) && ++nOpaque > m_nSolidCount) {
                m_baSolid.set(nNode, true);
                return NODE_SOLID;
            }
        }
    }
    return NODE_EMPTY;
}

// A sprite's placement of its image's pixels: a node centre c (stored-pixel
// coordinates) lands on position + R((c + offset) * scale), with the
// offset carrying the pixels from the stored-pixel origin to the insertion
// point. This is Sprite::localToScreen of the image point the centre is, for
// the whole image also when the sprite draws only a clipped part of it.
struct Shape::Placement {
    Point offset;
    float fScaleX;
    float fScaleY;
    bool bTurned;
    float fCos;
    float fSin;
    Point position;

    explicit Placement(Sprite* pSprite)
    {
        Orn::SmartPtr<Image> pImage = pSprite->getImage();
        offset = pImage->getPhysicalOffsetPoint() - pImage->getHotSpot();
        fScaleX = pSprite->getScaleX();
        fScaleY = pSprite->getScaleY();
        float fDegrees = pSprite->getRotation();
        bTurned = fDegrees != 0.0f;
        float a = degToRad(fDegrees);
        fCos = bTurned ? std::cos(a) : 1.0f;
        fSin = bTurned ? std::sin(a) : 0.0f;
        position = pSprite->getPosition();
    }
};

namespace {

// One half of the separating-axis test of two turned boxes, seen from the
// own box, with the angles' trigonometry done beforehand; the same sums as
// boxOverlapsInFrame.
struct BoxFrame {
    // Turns a centre difference into the own box's frame (by -own angle).
    bool bTurned;
    float fCos;
    float fSin;
    // The other box's half extents in that frame: |cos| and |sin| of the
    // angle between the boxes (getRotatedSize's folded quadrant formulas).
    float fAbsCos;
    float fAbsSin;

    BoxFrame(float fOwnDegrees, float fOtherDegrees)
    {
        float fTurn = -fOwnDegrees;
        bTurned = fTurn != 0.0f;
        float a = degToRad(fTurn);
        fCos = bTurned ? std::cos(a) : 1.0f;
        fSin = bTurned ? std::sin(a) : 0.0f;
        float fBetween = normalizeAngle(fOtherDegrees - fOwnDegrees);
        float b = degToRad(fBetween);
        fAbsCos = fBetween != 0.0f ? std::fabs(std::cos(b)) : 1.0f;
        fAbsSin = fBetween != 0.0f ? std::fabs(std::sin(b)) : 0.0f;
    }

    // d: the other centre minus the own one; halves of both sizes.
    bool overlaps(const Point& d, const Point& hOther, const Point& hOwn) const
    {
        Point local = bTurned ? Point(d.x * fCos - d.y * fSin, d.x * fSin + d.y * fCos) : d;
        Point e(hOther.x * fAbsCos + hOther.y * fAbsSin, hOther.x * fAbsSin + hOther.y * fAbsCos);
        Point lo = local - e;
        Point hi = local + e;
        return !(lo.x > hOwn.x || lo.y > hOwn.y || hi.x < -hOwn.x || hi.y < -hOwn.y);
    }
};

} // namespace

// Everything one test keeps fixed: both placements and both frames.
struct Shape::PairTest {
    Placement placeA;
    Placement placeB;
    float fDegreesA;
    float fDegreesB;
    BoxFrame frameA;
    BoxFrame frameB;

    PairTest(Sprite* pA, Sprite* pB)
        : placeA(pA),
          placeB(pB),
          fDegreesA(pA->getRotation()),
          fDegreesB(pB->getRotation()),
          frameA(fDegreesA, fDegreesB),
          frameB(fDegreesB, fDegreesA)
    {
    }

    // boxesOverlap of the two placed boxes: the circle test, then the axes
    // of both boxes.
    bool overlaps(const Point& centreA, const Point& sizeA, const Point& centreB, const Point& sizeB) const
    {
        Point hA = sizeA * 0.5f;
        Point hB = sizeB * 0.5f;
        float fReach = (std::max(hA.x, hA.y) + std::max(hB.x, hB.y)) * 1.4142135f;
        if ((centreB - centreA).lengthSquared() > fReach * fReach)
            return false;
        return frameA.overlaps(centreB - centreA, hB, hA) && frameB.overlaps(centreA - centreB, hA, hB);
    }
};

// A node of one side of a test, where it sits in its tree (top-left cell,
// index, level), its state and its screen box.
struct Shape::PlacedNode {
    int cx;
    int cy;
    int nNode;
    int nLevel;
    int nState;
    Point centre;
    Point size;
};

void Shape::placeNode(const Placement& place, PlacedNode* pNode) const
{
    int nSide = m_nCellSize << (m_nDepth - pNode->nLevel);
    int nLeft = pNode->cx * m_nCellSize;
    int nTop = pNode->cy * m_nCellSize;
    int nRight = std::min(m_nWidth, nLeft + nSide);
    int nBottom = std::min(m_nHeight, nTop + nSide);
    // Rect::getCenter: whole pixels.
    Point q(static_cast<float>((nLeft + nRight) / 2) + place.offset.x,
        static_cast<float>((nTop + nBottom) / 2) + place.offset.y);
    q.x *= place.fScaleX;
    q.y *= place.fScaleY;
    if (place.bTurned)
        q = Point(q.x * place.fCos - q.y * place.fSin, q.x * place.fSin + q.y * place.fCos);
    pNode->centre = q + place.position;
    // A mirrored sprite (negative scale) covers the same extent.
    pNode->size = Point(std::fabs((nRight - nLeft) * place.fScaleX), std::fabs((nBottom - nTop) * place.fScaleY));
}

int Shape::expandNode(const Placement& place, const PlacedNode& node, PlacedNode* pOut) const
{
    // A solid node stands for itself.
    if (node.nState == NODE_SOLID) {
        pOut[0] = node;
        return 1;
    }
    int nHalf = 1 << (m_nDepth - node.nLevel - 1);
    int nChild = getChildIndex(node.nNode, node.nLevel);
    const int anDX[4] = { 0, nHalf, 0, nHalf };
    const int anDY[4] = { 0, 0, nHalf, nHalf };
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        // Empty children can touch nothing; they are left out at once.
        int nState = getNodeState(nChild + i);
        if (nState == NODE_EMPTY)
            continue;
        PlacedNode& child = pOut[n++];
        child.cx = node.cx + anDX[i];
        child.cy = node.cy + anDY[i];
        child.nNode = nChild + i;
        child.nLevel = node.nLevel + 1;
        child.nState = nState;
        placeNode(place, &child);
    }
    return n;
}

bool Shape::testNodes(const PlacedNode& a, const PlacedNode& b)
{
    ORN_TRACE();
    if (!m_pPair->overlaps(a.centre, a.size, b.centre, b.size))
        return false;
    if (a.nState == NODE_SOLID && b.nState == NODE_SOLID) {
        m_lRects.append(overlapOfBoxes(boxPixels(a.centre, a.size, m_pPair->fDegreesA),
            boxPixels(b.centre, b.size, m_pPair->fDegreesB)));
        return true;
    }
    // Every pair of the two sides' candidates, this side's in the outer loop.
    PlacedNode aA[4], aB[4];
    int nA = expandNode(m_pPair->placeA, a, aA);
    int nB = m_pOther->expandNode(m_pPair->placeB, b, aB);
    bool bHit = false;
    for (int i = 0; i < nA; ++i) {
        for (int j = 0; j < nB; ++j) {
            if (testNodes(aA[i], aB[j])) {
                bHit = true;
                if (m_bStopAtFirstHit)
                    return true;
            }
        }
    }
    return bHit;
}

bool Shape::testRoots(const Orn::SmartPtr<Sprite>& pOwn, Shape* pOther, const Orn::SmartPtr<Sprite>& pOtherSprite,
    bool bStopAtFirstHit)
{
    ORN_TRACE();
    ORN_ASSERT(pOwn && pOther && pOtherSprite);
    ORN_ASSERT(pOwn->getImage() && pOtherSprite->getImage());
    PairTest pair(pOwn.get(), pOtherSprite.get());
    m_pSpriteA = pOwn;
    m_pSpriteB = pOtherSprite;
    m_pOther = pOther;
    m_pPair = &pair;
    m_bStopAtFirstHit = bStopAtFirstHit;
    m_lRects.clear();
    // The walk's context lives only for this test, whichever way it ends.
    Orn::ScopeGuard forgetPair([&] {
        m_pSpriteA.release();
        m_pSpriteB.release();
        m_pOther = nullptr;
        m_pPair = nullptr;
    });
    bool bHit = false;
    PlacedNode rootA = { 0, 0, 0, 1, getNodeState(0), Point(), Point() };
    PlacedNode rootB = { 0, 0, 0, 1, pOther->getNodeState(0), Point(), Point() };
    if (rootA.nState != NODE_EMPTY && rootB.nState != NODE_EMPTY) {
        placeNode(pair.placeA, &rootA);
        pOther->placeNode(pair.placeB, &rootB);
        bHit = testNodes(rootA, rootB);
    }
    return bHit;
}

bool Shape::collidesWith(Orn::SmartPtr<Sprite> pOwn, Shape* pOther, Orn::SmartPtr<Sprite> pOtherSprite)
{
    ORN_TRACE();
    return testRoots(pOwn, pOther, pOtherSprite, true);
}

Orn::List<Rect> Shape::getOverlapRects(Orn::SmartPtr<Sprite> pOwn, Shape* pOther, Orn::SmartPtr<Sprite> pOtherSprite)
{
    ORN_TRACE();
    testRoots(pOwn, pOther, pOtherSprite, false);
    return m_lRects;
}

void Shape::collectSolidRects(int cx, int cy, int nNode, int nLevel)
{
    ORN_TRACE();
    int nState = getNodeState(nNode);
    int nSpan = 1 << (m_nDepth - nLevel);
    if (nState == NODE_SOLID) {
        m_lRects.append(
            Rect(cx * m_nCellSize, cy * m_nCellSize, (cx + nSpan) * m_nCellSize, (cy + nSpan) * m_nCellSize));
        return;
    }
    if (nState == NODE_EMPTY)
        return;
    int nHalf = nSpan / 2;
    int nChild = getChildIndex(nNode, nLevel);
    collectSolidRects(cx, cy, nChild, nLevel + 1);
    collectSolidRects(cx + nHalf, cy, nChild + 1, nLevel + 1);
    collectSolidRects(cx, cy + nHalf, nChild + 2, nLevel + 1);
    collectSolidRects(cx + nHalf, cy + nHalf, nChild + 3, nLevel + 1);
}

Orn::List<Rect> Shape::getSolidRects()
{
    ORN_TRACE();
    m_lRects.clear();
    collectSolidRects(0, 0, 0, 1);
    return m_lRects;
}
