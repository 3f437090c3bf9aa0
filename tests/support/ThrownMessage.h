// The tests' one way to read what a call throws.
#pragma once

#include "orn2/Exception.h"

#include <string>

// The message of the E that fn throws; "" when it throws nothing. Any other
// exception passes on and fails the test.
template <class E = Orn::Exception, class F> std::string thrownMessage(F&& fn)
{
    try {
        fn();
    } catch (const E& e) {
        return e.getMessage();
    }
    return std::string();
}
