// The swap-sort records; their sprites are released with them.
#include "hoframework/puzzles/SwapSortRecords.h"

#include "tessel/graphics/Sprite.h"

SwapSortContainer::~SwapSortContainer() {}

SwapSortItem::~SwapSortItem() {}

SwapSortSubGroup::~SwapSortSubGroup() {}

SwapSortGroup::~SwapSortGroup() {}

SwapSortCtx::~SwapSortCtx() {}
