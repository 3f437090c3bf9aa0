// The scene group record; its persistence is empty in the framework.
#include "hoframework/scenes/core/HOGroup.h"

#include "hoframework/scenes/core/HOItem.h"

HOGroup::HOGroup() : bStarting(false) {}

HOGroup::~HOGroup() {}

void HOGroup::persistTo(Orn::ObjectStreamer&) const {}

void HOGroup::persistFrom(Orn::ObjectStreamer&) {}
