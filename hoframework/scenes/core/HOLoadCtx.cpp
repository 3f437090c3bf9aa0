// The scene script's loading context.
#include "hoframework/scenes/core/HOLoadCtx.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/ExpressionParser.h"

HOLoadCtx::HOLoadCtx() : pAction(nullptr), pParser(nullptr), nItemClass(0), hDefaultTags(97) {}

HOLoadCtx::~HOLoadCtx()
{
    ORN_TRACE();
    // A parser still null from the constructor makes this delete do nothing; one made during the
    // reading is freed here.
    delete pParser;
}
