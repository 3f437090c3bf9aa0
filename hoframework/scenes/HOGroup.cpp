// The scene group record; its persistence is empty in the framework.
#include "hoframework/scenes/HOGroup.h"

#include "hoframework/scenes/HOItem.h"

HOGroup::HOGroup() : bStarting(false) {}

HOGroup::~HOGroup() {}

void HOGroup::persistTo(Orn::ObjectStreamer&) const {}

void HOGroup::persistFrom(Orn::ObjectStreamer&) {}
