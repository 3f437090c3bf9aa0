// The parts a Table is made of: its cells, the layers of objects stacked in
// a cell, and the sprites pinned to the table's box.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/IVisualObject.h"
#include "tessel/graphics/Sprite.h"

// One object of a cell with its alignment flags (1 left, 2 right, 4
// centred, 8 top, 16 bottom, 32 middle; left and top when unset, 2 beats 4
// and 16 beats 32). The object is null once the table has detached it.
class CellLayer : public Orn::RefCountedObject {
public:
    CellLayer(Orn::SmartPtr<IVisualObject> pObject, int nFlags) : m_pObject(pObject), m_nFlags(nFlags) {}

    Orn::SmartPtr<IVisualObject> m_pObject;
    int m_nFlags;
};

// Cell flags.
enum {
    // The cell does not make the columns it covers stretchable.
    CellFixedWidth = 0x1,
    // A sprite in the cell is placed by its image's top-left corner instead
    // of its hot spot.
    CellHotSpot = 0x2
};

// A cell covering m_nSpan columns (at least 1); its size is the table's to
// compute when it measures.
class Cell : public Orn::RefCountedObject {
public:
    explicit Cell(int nSpan) : m_nSpan(nSpan), m_nWidth(0), m_nHeight(0), m_nFlags(0) {}

    // Bottom layer first.
    Orn::List<Orn::SmartPtr<CellLayer>> m_lLayers;
    int m_nSpan;
    int m_nWidth;
    int m_nHeight;
    int m_nFlags;
};

// A sprite pinned to an anchor of the table's box (alignment flags as for
// layers), m_nZOffset above the table; m_pAnimSprite is the same sprite when
// it is animated, else null. Owned by the table's list.
struct AttachedSprite {
    Orn::SmartPtr<Sprite> m_pSprite;
    Orn::SmartPtr<AnimSprite> m_pAnimSprite;
    int m_nFlags;
    int m_nZOffset;
};
