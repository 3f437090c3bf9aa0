// A demo puzzle that a letter of the developer page opens, as the program
// tests list them: the tests of such demos go through a table of these.
#pragma once

#include "WindowReadBack.h"

#include <functional>

struct DeveloperPageDemo {
    // The X key name that opens it, and its name in the screenshots.
    const char* pszKey;
    const char* pszName;
    // Its screen, once no tip shades it.
    std::function<bool(const WindowReadBack&)> shows;
};
