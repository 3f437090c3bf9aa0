// The scene script's loading context.
#include "hoframework/scenes/HOLoadCtx.h"

#include "hoframework/scenes/HOGroup.h"
#include "hoframework/scenes/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/ExpressionParser.h"

HOLoadCtx::HOLoadCtx() : pAction(nullptr), pParser(nullptr), nItemClass(0), hDefaultTags(97) {}

HOLoadCtx::~HOLoadCtx()
{
    ORN_TRACE();
    // The context owns its parser; deleting the null set by the constructor does nothing, so a
    // context that never made one is fine.
    delete pParser;
}
