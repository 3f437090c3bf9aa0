// The foundation's lists as std::vector, so that a test compares a whole
// list at once and gtest prints both sides when they differ.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

#include <string>
#include <vector>

// The entries in list order.
template <class T> std::vector<T> toVector(const Orn::List<T>& l)
{
    std::vector<T> v;
    for (const T& value : l)
        v.push_back(value);
    return v;
}

// Strings as std::string.
std::vector<std::string> toVector(const Orn::List<Orn::String>& l);
