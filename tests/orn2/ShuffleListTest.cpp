// shuffleList: 2n moves of a drawn element to the end, reproducible from the
// generator's seed; an empty list is left alone.
#include "orn2/Random.h"

#include "ToVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ShuffleList, MovesDrawnElementsToTheEndTwiceCountTimes)
{
    Orn::List<int> l;
    std::vector<int> model;
    for (int i = 0; i < 6; ++i) {
        l.append(i);
        model.push_back(i);
    }
    Orn::Random r;
    r.seed(42);
    Orn::shuffleList(r, l);

    // The same draws applied to a plain model of the list.
    Orn::Random ref;
    ref.seed(42);
    for (int i = 0; i < 12; ++i) {
        int nIndex = ref.range(0, 5);
        int n = model[nIndex];
        model.erase(model.begin() + nIndex);
        model.push_back(n);
    }
    EXPECT_EQ(toVector(l), model);
    // The generator advanced by exactly 2n draws.
    EXPECT_EQ(r.next(), ref.next());
}

TEST(ShuffleList, KeepsTheElementsAndLeavesEmptyListsAlone)
{
    Orn::List<int> empty;
    Orn::shuffleList(empty);
    EXPECT_TRUE(empty.isEmpty());

    Orn::List<int> l;
    for (int i = 0; i < 20; ++i)
        l.append(i);
    Orn::shuffleList(l);
    std::vector<int> v = toVector(l);
    std::sort(v.begin(), v.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(v[i], i);

    Orn::List<int> one(5);
    Orn::shuffleList(one);
    EXPECT_EQ(toVector(one), std::vector<int> { 5 });
}
