// A group of the grouped hidden-object puzzle: one item, and the silhouette
// picture that shows it until it is found.
#pragma once

#include "hoframework/scenes/core/HOGroup.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/Sprite.h"

// Made by PuzzleCVHO::createGroup for every group of its scene; the
// silhouette is null until the group's item is declared.
class CVPzHoGroup : public HOGroup {
public:
    CVPzHoGroup() {}
    ~CVPzHoGroup() override {}

    Orn::SmartPtr<Sprite> m_pSilhouette;
};
