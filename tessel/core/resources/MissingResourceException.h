// What the application's picture and sound caches throw for one they cannot
// load when the warning level makes that fatal: a FatalErrorException to
// every catcher and report, and one a script reader can tell from its other
// failures, to name the line that asked for the resource.
#pragma once

#include "orn2/Exception.h"

class MissingResourceException : public Orn::FatalErrorException {
public:
    MissingResourceException(const char* pszFile, int nLine, const char* pszMessage)
        : Orn::FatalErrorException(pszFile, nLine, pszMessage)
    {
    }
    MissingResourceException(const MissingResourceException& other) : Orn::FatalErrorException(other) {}
    ~MissingResourceException() override {}
};
