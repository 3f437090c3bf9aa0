// Interface through which anything reports an event to its owner: a button
// press, a timer running out, an effect finishing.
#pragma once

class ICallbackTarget {
public:
    virtual ~ICallbackTarget() {}

    // Each target gives its own meaning to the ids it receives; data is
    // passed through from the trigger unchanged.
    virtual void onCallback(int /*nId*/, void* /*pData*/) {}
};
