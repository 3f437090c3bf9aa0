// One named action of a scene: its command lines and the conditions under
// which it applies.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {
class Expression;
}

// Owned by the scene's list of all actions, which deletes every action when
// the scene goes.
class HOAction {
public:
    HOAction();
    // Deletes the condition trees.
    virtual ~HOAction();
    HOAction(const HOAction&) = delete;
    HOAction& operator=(const HOAction&) = delete;

    // The "Do" lines, each a token list.
    Orn::List<Orn::List<Orn::String>> lCommands;
    // Where each line of lCommands stands in its script ("<file> line N"),
    // in the same order, so that a failing command names its line; lines
    // made in code have none.
    Orn::List<Orn::String> lPlaces;
    // The "Condition" lines, parsed; the action applies only when all hold.
    // Owned.
    Orn::List<Orn::Expression*> lConditions;
};
