// List::sort: a merge sort that relinks the nodes, and its tie rule (an
// element of the earlier run goes first only when the comparator says so).
#include "orn2/List.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// A key to sort by and a tag that tells equal keys apart.
typedef std::pair<int, int> KeyTag;

bool greaterKey(const KeyTag& a, const KeyTag& b, void* pArg)
{
    if (pArg)
        ++*static_cast<int*>(pArg);
    return a.first > b.first;
}

bool lessKey(const KeyTag& a, const KeyTag& b, void*) { return a.first < b.first; }

Orn::List<KeyTag> listOf(const std::vector<KeyTag>& v)
{
    Orn::List<KeyTag> l;
    for (const KeyTag& e : v)
        l.append(e);
    return l;
}

std::vector<KeyTag> forward(const Orn::List<KeyTag>& l)
{
    std::vector<KeyTag> v;
    for (Orn::ListNode<KeyTag>* p = l.getHead(); p; p = p->m_pNext)
        v.push_back(p->m_value);
    return v;
}

std::vector<KeyTag> backward(const Orn::List<KeyTag>& l)
{
    std::vector<KeyTag> v;
    for (Orn::ListNode<KeyTag>* p = l.getTail(); p; p = p->m_pPrev)
        v.insert(v.begin(), p->m_value);
    return v;
}

} // namespace

TEST(ListSort, EqualKeysComeOutInReverseOrder)
{
    // Sizes around the run boundaries: every sort reverses a block of equals.
    for (int n : { 1, 2, 3, 4, 5, 7, 8, 9, 16, 17 }) {
        std::vector<KeyTag> v;
        for (int i = 0; i < n; ++i)
            v.push_back(KeyTag(7, i));
        Orn::List<KeyTag> l = listOf(v);
        l.sort(&greaterKey, nullptr);
        std::reverse(v.begin(), v.end());
        EXPECT_EQ(forward(l), v) << "n = " << n;
        l.sort(&greaterKey, nullptr);
        std::reverse(v.begin(), v.end());
        EXPECT_EQ(forward(l), v) << "second sort, n = " << n;
    }
}

TEST(ListSort, SortsAndRelinksBothDirections)
{
    std::mt19937 rng(11);
    for (int n : { 0, 1, 2, 6, 31, 64, 100, 257 }) {
        std::vector<KeyTag> v;
        for (int i = 0; i < n; ++i)
            v.push_back(KeyTag(static_cast<int>(rng() % 10), i));
        Orn::List<KeyTag> l = listOf(v);
        int nCalls = 0;
        l.sort(&greaterKey, &nCalls);

        // Descending; within a key the tags are in reverse of the input.
        std::vector<KeyTag> expected = v;
        std::stable_sort(expected.begin(), expected.end(), [](const KeyTag& a, const KeyTag& b) {
            return a.first > b.first || (a.first == b.first && a.second > b.second);
        });
        EXPECT_EQ(forward(l), expected) << "n = " << n;
        EXPECT_EQ(backward(l), expected) << "prev links, n = " << n;
        EXPECT_EQ(l.size(), n);
        if (n > 1) {
            EXPECT_GT(nCalls, 0) << "the argument reaches the comparator";
        }
    }
}

TEST(ListSort, AscendingComparatorAndCursorReset)
{
    Orn::List<KeyTag> l = listOf({ KeyTag(3, 0), KeyTag(1, 1), KeyTag(2, 2), KeyTag(1, 3) });
    EXPECT_EQ(l[2], KeyTag(2, 2));
    EXPECT_EQ(l.getCursorIndex(), 2);
    l.sort(&lessKey, nullptr);
    EXPECT_EQ(l.getCursorIndex(), -1);
    // Equal keys (1) reversed by the tie rule.
    EXPECT_EQ(forward(l), (std::vector<KeyTag> { KeyTag(1, 3), KeyTag(1, 1), KeyTag(2, 2), KeyTag(3, 0) }));
    EXPECT_EQ(l[3], KeyTag(3, 0));
    EXPECT_EQ(l.getLast(), KeyTag(3, 0));
    l.append(KeyTag(0, 4));
    EXPECT_EQ(l.size(), 5);
    EXPECT_EQ(l.getLast(), KeyTag(0, 4));
}
