/*
 * Checks that the hash container compiles and returns a stored value.
 */
#include "orn2/Hash.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { Orn::Hash<Orn::String,int> h; h.set("a",1); EXPECT_EQ(h.get("a"),1); }
