// The z-ordered layer structure a screen keeps its sprites in, and the record
// each sprite carries of its place in one such structure.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"

class Sprite;

// All sprites of a layer share one z-order; a layer holds one reference on
// each and keeps them in insertion order (the last inserted drawn on top).
typedef Orn::List<Orn::SmartPtr<Sprite>> SpriteLayer;
// Layers by strictly increasing z-order; never holds an empty layer.
typedef Orn::List<SpriteLayer*> SpriteLayerList;

// Where a sprite sits in one layer list: its layer's node in the list and
// its own node in the layer, so removal needs no search. Both null while the
// sprite is not in that list. Written only by the holder.
struct SpriteRegistration {
    SpriteRegistration() : m_pLayerNode(nullptr), m_pEntryNode(nullptr) {}

    bool isSet() const { return m_pLayerNode != nullptr; }
    void clear()
    {
        m_pLayerNode = nullptr;
        m_pEntryNode = nullptr;
    }

    Orn::ListNode<SpriteLayer*>* m_pLayerNode;
    Orn::ListNode<Orn::SmartPtr<Sprite>>* m_pEntryNode;
};
