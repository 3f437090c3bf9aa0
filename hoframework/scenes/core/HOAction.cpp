// The scene action record and the condition trees it owns.
#include "hoframework/scenes/core/HOAction.h"

#include "orn2/CallTrace.h"
#include "orn2/Expression.h"

HOAction::HOAction() {}

HOAction::~HOAction()
{
    ORN_TRACE();
    for (Orn::Expression* pCondition : lConditions)
        Orn::Expression::deleteTree(pCondition);
    lConditions.clear();
}
