// The failure of a broken animation script: a named command, line and reason.
#pragma once

#include "orn2/Exception.h"

ORN_DECLARE_EXCEPTION(AnimationParserException);
