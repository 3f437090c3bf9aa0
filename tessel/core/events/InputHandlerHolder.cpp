// The input handlers registry.
#include "tessel/core/events/InputHandlerHolder.h"

#include "orn2/CallTrace.h"

InputHandlerHolder::InputHandlerHolder() {}

InputHandlerHolder::~InputHandlerHolder() {}

void InputHandlerHolder::addInputHandler(IInputHandler* p)
{
    ORN_TRACE();
    // Duplicates are kept, so a handler added twice appears twice in the returned copy and needs
    // two removals.
    m_lInputHandlers.append(p);
}

void InputHandlerHolder::removeInputHandler(IInputHandler* p)
{
    ORN_TRACE();
    m_lInputHandlers.remove(p);
}

Orn::List<IInputHandler*> InputHandlerHolder::getInputHandlers()
{
    ORN_TRACE();
    // A copy, so handlers added or removed during a dispatch change only later dispatches.
    return m_lInputHandlers;
}
