// A group of the trash-can puzzle: its picture in the column of groups to
// find, and the place that picture stands at.
#pragma once

#include "hoframework/scenes/core/HOGroup.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Sprite.h"

// Made by CVTrashcanHo::createGroup for every group of its scene. The
// picture is made when the group enters the column and kept (off the
// screen) after it leaves.
class CVTrashcanHoGroup : public HOGroup {
public:
    CVTrashcanHoGroup() {}
    ~CVTrashcanHoGroup() override {}

    // Where the picture was placed in the column; (0, 0) before.
    Point m_ptHome;
    Orn::SmartPtr<Sprite> m_pPanel;
};
