// The pointer tests the scene's assertions are written with, so that a failed
// assertion reads as the check it makes ("Assertion failed : notNULL(pItem)").
#pragma once

#include "orn2/SmartPtr.h"

template <class T> bool isNULL(const Orn::SmartPtr<T>& p) { return !p; }
template <class T> bool notNULL(const Orn::SmartPtr<T>& p) { return static_cast<bool>(p); }
