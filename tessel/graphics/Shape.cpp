// Building an image's quadtree hit mask and testing two placed masks
// against each other, node pair by node pair.
#include "tessel/graphics/Shape.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/graphics/Sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A node and where it sits: its top-left cell and its level.
struct NodeRef {
    int cx;
    int cy;
    int nNode;
    int nLevel;
};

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
    : m_nCellSize(nCellSize)
    , m_nDepth(1)
    , m_nWidth(0)
    , m_nHeight(0)
    , m_nAlphaThreshold(static_cast<int>(fAlphaThreshold * 255.0f))
    , m_nSolidCount(static_cast<int>(static_cast<float>(nCellSize) * (static_cast<float>(nCellSize) * fSolidFraction)))
    , m_bStopAtFirstHit(true)
    , m_pOther(nullptr)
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

int Shape::getNodeState(int nNode) const
{
    if (m_baMixed.get(nNode))
        return NODE_MIXED;
    return m_baSolid.get(nNode) ? NODE_SOLID : NODE_EMPTY;
}

Rect Shape::getNodeRect(int cx, int cy, int nLevel) const
{
    ORN_TRACE();
    int nSide = m_nCellSize << (m_nDepth - nLevel);
    int nLeft = cx * m_nCellSize;
    int nTop = cy * m_nCellSize;
    return Rect(nLeft, nTop, std::min(m_nWidth, nLeft + nSide), std::min(m_nHeight, nTop + nSide));
}

int Shape::getChildIndex(int nNode, int nLevel) const { return levelOffset(nLevel) + (nNode - levelOffset(nLevel - 1)) * 4; }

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

void Shape::getNodeBox(const Orn::SmartPtr<Sprite>& pSprite, int cx, int cy, int nLevel, Point* pCentre,
    Point* pSize) const
{
    ORN_TRACE();
    Rect r = getNodeRect(cx, cy, nLevel);
    Orn::SmartPtr<Image> pImage = pSprite->getImage();
    Point local = r.getCenter() + pImage->getPhysicalOffsetPoint();
    // The mask is of the whole image, while the sprite converts points of
    // what it draws: on a clipped sprite that is a part with an insertion
    // point of its own (or nothing at all), so the point is moved into it.
    Orn::SmartPtr<Image> pDrawn = pSprite->getDrawnImage();
    if (pDrawn != pImage)
        local += (pDrawn ? pDrawn->getHotSpot() : Point(0.0f, 0.0f)) - pImage->getHotSpot();
    *pCentre = pSprite->localToScreen(local);
    // A mirrored sprite (negative scale) covers the same extent.
    *pSize = Point(std::fabs(r.getWidth() * pSprite->getScaleX()), std::fabs(r.getHeight() * pSprite->getScaleY()));
}

bool Shape::testNodes(int cxA, int cyA, int nNodeA, int nLevelA, int cxB, int cyB, int nNodeB, int nLevelB)
{
    ORN_TRACE();
    int nStateA = getNodeState(nNodeA);
    int nStateB = m_pOther->getNodeState(nNodeB);
    if (nStateA == NODE_EMPTY || nStateB == NODE_EMPTY)
        return false;
    Point centreA, sizeA, centreB, sizeB;
    getNodeBox(m_pSpriteA, cxA, cyA, nLevelA, &centreA, &sizeA);
    m_pOther->getNodeBox(m_pSpriteB, cxB, cyB, nLevelB, &centreB, &sizeB);
    if (!boxesOverlap(centreA, sizeA, m_pSpriteA->getRotation(), centreB, sizeB, m_pSpriteB->getRotation()))
        return false;
    if (nStateA == NODE_SOLID && nStateB == NODE_SOLID) {
        m_lRects.append(overlapOfBoxes(boxPixels(centreA, sizeA, m_pSpriteA->getRotation()),
            boxPixels(centreB, sizeB, m_pSpriteB->getRotation())));
        return true;
    }

    // Split each mixed side into its children; a solid side stands for itself.
    auto candidates = [](const Shape* pShape, int cx, int cy, int nNode, int nLevel, int nState, NodeRef* pOut) {
        if (nState == NODE_SOLID) {
            pOut[0] = NodeRef { cx, cy, nNode, nLevel };
            return 1;
        }
        int nHalf = 1 << (pShape->m_nDepth - nLevel - 1);
        int nChild = pShape->getChildIndex(nNode, nLevel);
        pOut[0] = NodeRef { cx, cy, nChild, nLevel + 1 };
        pOut[1] = NodeRef { cx + nHalf, cy, nChild + 1, nLevel + 1 };
        pOut[2] = NodeRef { cx, cy + nHalf, nChild + 2, nLevel + 1 };
        pOut[3] = NodeRef { cx + nHalf, cy + nHalf, nChild + 3, nLevel + 1 };
        return 4;
    };
    NodeRef aA[4], aB[4];
    int nA = candidates(this, cxA, cyA, nNodeA, nLevelA, nStateA, aA);
    int nB = candidates(m_pOther, cxB, cyB, nNodeB, nLevelB, nStateB, aB);
    bool bHit = false;
    for (int i = 0; i < nA; ++i) {
        for (int j = 0; j < nB; ++j) {
            if (testNodes(aA[i].cx, aA[i].cy, aA[i].nNode, aA[i].nLevel, aB[j].cx, aB[j].cy, aB[j].nNode, aB[j].nLevel)) {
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
    m_pSpriteA = pOwn;
    m_pSpriteB = pOtherSprite;
    m_pOther = pOther;
    m_bStopAtFirstHit = bStopAtFirstHit;
    m_lRects.clear();
    bool bHit = false;
    try {
        bHit = testNodes(0, 0, 0, 1, 0, 0, 0, 1);
    } catch (...) {
        m_pSpriteA.release();
        m_pSpriteB.release();
        m_pOther = nullptr;
        throw;
    }
    m_pSpriteA.release();
    m_pSpriteB.release();
    m_pOther = nullptr;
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
        m_lRects.append(Rect(cx * m_nCellSize, cy * m_nCellSize, (cx + nSpan) * m_nCellSize, (cy + nSpan) * m_nCellSize));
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
