// Drops the cached pictures that building a dialog loaded and nobody kept:
// made at the start of the build, it does its work when it goes out of
// scope at the end.
#pragma once

#include "orn2/Hash.h"
#include "orn2/String.h"

// Needs the application for its whole life. Pictures that were cached
// before it was made, and pictures somebody still holds, stay.
class CleanupTempImages {
public:
    // Takes a copy of the names in the application's picture cache.
    CleanupTempImages();
    // Every cached picture that nobody else holds and whose name is not in
    // the copy leaves the cache.
    ~CleanupTempImages();
    CleanupTempImages(const CleanupTempImages&) = delete;
    CleanupTempImages& operator=(const CleanupTempImages&) = delete;

private:
    // The names as keys; the values are not used.
    Orn::Hash<Orn::String, bool> m_hCachedBefore;
};
