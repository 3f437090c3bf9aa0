// The pixel hit mask of an image as a quadtree of square cells, and the
// pixel-accurate collision test of two sprites built on it.
#pragma once

#include "orn2/BitArray.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/Rect.h"

class Image;
class Sprite;

// Built once from an image's stored pixels (images cache theirs, see
// Image::getCollisionShape) and shared through Orn::SmartPtr; keeps no
// reference to the image afterwards. Levels run from 1 (the root, the whole
// image) to the depth; each node is empty, mixed (has children) or solid.
// Main thread only.
class Shape : public Orn::RefCountedObject {
public:
    enum { NODE_EMPTY = 0, NODE_MIXED = 1, NODE_SOLID = 2 };

    // fAlphaThreshold 0..1: a pixel whose alpha is at most that share of 255
    // is transparent. A leaf cell is solid when more than nCellSize^2 *
    // fSolidFraction of its pixels are not transparent. A cell size below 1
    // raises FatalErrorException.
    Shape(const Orn::SmartPtr<Image>& pImage, int nCellSize, float fAlphaThreshold, float fSolidFraction);
    ~Shape() override;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    // Whether a solid part of this shape, placed by pOwn (position, insertion
    // point, scale, rotation), touches a solid part of pOther placed by
    // pOtherSprite. Stops at the first touching pair.
    bool collidesWith(Orn::SmartPtr<Sprite> pOwn, Shape* pOther, Orn::SmartPtr<Sprite> pOtherSprite);
    // The same test without stopping: for every touching pair of solid
    // nodes, the overlap of their axis-aligned screen boxes (boxes that only
    // touch give a rectangle of no width or height on the shared edge).
    Orn::List<Rect> getOverlapRects(Orn::SmartPtr<Sprite> pOwn, Shape* pOther, Orn::SmartPtr<Sprite> pOtherSprite);
    // Every solid node's square in stored-pixel coordinates, depth first in
    // child order. Squares at the right or bottom edge are not clipped to
    // the pixels.
    Orn::List<Rect> getSolidRects();

    int getNodeState(int nNode) const
    {
        if (m_baMixed.get(nNode))
            return NODE_MIXED;
        return m_baSolid.get(nNode) ? NODE_SOLID : NODE_EMPTY;
    }
    // The stored pixels a node covers: its square clipped to the pixel data.
    Rect getNodeRect(int cx, int cy, int nLevel) const;
    // The first of the four children (top-left, top-right, bottom-left,
    // bottom-right) of a node at that level.
    int getChildIndex(int nNode, int nLevel) const;
    int getDepth() const { return m_nDepth; }
    int getCellSize() const { return m_nCellSize; }
    int getAlphaThreshold() const { return m_nAlphaThreshold; }
    int getSolidCount() const { return m_nSolidCount; }

private:
    // The index of the first node of level k + 1: 1 + 4 + ... + 4^(k-1).
    static int levelOffset(int k);
    int buildNode(int cx, int cy, int nNode, int nLevel);
    // How one sprite places its shape, and the two boxes' frames for the
    // overlap test: worked out once per test, so the walk over node pairs
    // needs no trigonometry (defined in Shape.cpp).
    struct Placement;
    struct PairTest;
    struct PlacedNode;
    // Sets the node's screen box from where it sits in this shape's tree.
    void placeNode(const Placement& place, PlacedNode* pNode) const;
    // A node's candidates for the next level of the pair walk: itself when
    // solid, else its children that are not empty, placed. Returns how many.
    int expandNode(const Placement& place, const PlacedNode& node, PlacedNode* pOut) const;
    // The pair test of a (this shape's, not empty) and b (the other's):
    // true when solid parts of the two touch; appends the overlap of every
    // touching solid pair to m_lRects.
    bool testNodes(const PlacedNode& a, const PlacedNode& b);
    // Holds the sprites and the other shape for one pair walk from the roots.
    bool testRoots(const Orn::SmartPtr<Sprite>& pOwn, Shape* pOther, const Orn::SmartPtr<Sprite>& pOtherSprite,
        bool bStopAtFirstHit);
    void collectSolidRects(int cx, int cy, int nNode, int nLevel);

    int m_nCellSize;
    int m_nDepth;
    // The stored pixels' size.
    int m_nWidth;
    int m_nHeight;
    Orn::BitArray m_baSolid;
    Orn::BitArray m_baMixed;
    // Only while building.
    Orn::SmartPtr<Image> m_pImage;
    int m_nAlphaThreshold;
    int m_nSolidCount;
    bool m_bStopAtFirstHit;
    // Filled by the last test or listing.
    Orn::List<Rect> m_lRects;
    // Only during a test.
    const PairTest* m_pPair;
    Shape* m_pOther;
    Orn::SmartPtr<Sprite> m_pSpriteA;
    Orn::SmartPtr<Sprite> m_pSpriteB;
};
