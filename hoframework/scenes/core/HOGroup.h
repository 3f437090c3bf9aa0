// A named group of scene items: one line of the find list shown to the player.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}
class HOAction;
class HOItem;

// Held through Orn::SmartPtr. Items and their group refer to each other;
// the scene breaks that cycle when it is destroyed.
class HOGroup : public Orn::RefCountedObject {
public:
    HOGroup();
    ~HOGroup() override;
    HOGroup(const HOGroup&) = delete;
    HOGroup& operator=(const HOGroup&) = delete;

    // The scene's saved state calls these once per group; the framework's
    // group saves nothing, a scene subclass's group record may.
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    virtual void persistFrom(Orn::ObjectStreamer& os);

    // As written in the script, or "(Group %d)" for an unnamed group.
    Orn::String sName;
    // From the string tables.
    Orn::String sDisplayText;
    // Shown while several items of the group remain.
    Orn::String sPluralText;
    bool bStarting;
    // Not owned: the scene owns every action.
    Orn::List<HOAction*> lActions;
    // In script order.
    Orn::List<Orn::SmartPtr<HOItem>> lItems;
};
