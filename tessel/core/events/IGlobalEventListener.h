// Interface of anything that wants window and application events (close
// request, exit, focus, video mode changes).
#pragma once

#include "orn2/RefCountedObject.h"

class IGlobalEventListener : public virtual Orn::RefCountedObject {
public:
    ~IGlobalEventListener() override {}

    // True: the request is handled and no one else is asked.
    virtual bool onCloseRequest() { return false; }
    // The application is about to shut down.
    virtual void onExit() {}
    virtual void onFocusGained() {}
    virtual void onFocusLost() {}
    virtual void onVideoModeChanged() {}
    virtual void onVideoModeFailed() {}
};
