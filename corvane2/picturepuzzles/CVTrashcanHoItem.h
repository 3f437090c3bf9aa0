// An item of the trash-can puzzle: whether its group is one of those that
// may be found now.
#pragma once

#include "hoframework/scenes/core/HOItem.h"

// Made by CVTrashcanHo::createItem for every item of its scene; active from
// the moment its group enters the column of groups to find.
class CVTrashcanHoItem : public HOItem {
public:
    CVTrashcanHoItem() : m_bActive(false) {}
    ~CVTrashcanHoItem() override {}

    bool m_bActive;
};
