// An ordered registry of input handlers; the application and every screen hold one.
#pragma once

#include "orn2/List.h"
#include "tessel/core/events/IInputHandler.h"

// Entries are raw pointers: the holder takes no reference and deletes
// nothing, so whoever registers an object keeps it alive while registered.
// Dispatchers walk the copy that getInputHandlers returns, so an entry removed
// during a dispatch is still called in that dispatch.
class InputHandlerHolder {
public:
    InputHandlerHolder();
    virtual ~InputHandlerHolder();

    // Appends; no check for null or for an entry already present.
    virtual void addInputHandler(IInputHandler* p);
    // Removes the first equal entry only; an absent pointer changes nothing.
    virtual void removeInputHandler(IInputHandler* p);
    // A copy of the registry in registration order.
    virtual Orn::List<IInputHandler*> getInputHandlers();

private:
    Orn::List<IInputHandler*> m_lInputHandlers;
};
