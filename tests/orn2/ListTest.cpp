// List: cursor walks, range errors, removal, iteration, ownership, copies.
#include "orn2/Exception.h"
#include "orn2/List.h"
#include "orn2/String.h"

#include <gtest/gtest.h>

using Orn::List;
using Orn::String;

namespace {
// Builds the list 0, 1, ..., n-1.
List<int> numbers(int n)
{
    List<int> l;
    for (int i = 0; i < n; ++i)
        l.append(i);
    return l;
}
// Counts live instances through a static counter, so a test can see whether a list destroyed its
// elements.
struct Tracked {
    static int s_nAlive;
    Tracked() { ++s_nAlive; }
    ~Tracked() { --s_nAlive; }
};
int Tracked::s_nAlive = 0;
} // namespace

TEST(List, CursorServesForwardReadsAndResetsOnChange)
{
    List<int> l = numbers(10);
    // An indexed read leaves the cursor on that index, so a later read further on walks forward
    // from there.
    EXPECT_EQ(l[3], 3);
    EXPECT_EQ(l.getCursorIndex(), 3);
    EXPECT_EQ(l[5], 5); // forward from the cursor
    EXPECT_EQ(l.getCursorIndex(), 5);
    EXPECT_EQ(l[2], 2); // before the cursor: from the head
    EXPECT_EQ(l.getCursorIndex(), 2);
    // Any change to the list drops the cursor to -1, and the next read starts from the head.
    l.append(10);
    EXPECT_EQ(l.getCursorIndex(), -1);
    EXPECT_EQ(l[4], 4);
    l.removeAt(0);
    EXPECT_EQ(l.getCursorIndex(), -1);
    // Removing index 0 shifts every element down, so index 0 now holds 1.
    EXPECT_EQ(l[0], 1);
    EXPECT_EQ(l.getLast(), 10);
    l.prepend(-1);
    l.insertAt(2, 99);
    EXPECT_EQ(l[0], -1);
    EXPECT_EQ(l[2], 99);
    // Traced: the 10 numbers, plus 10, minus 0, plus -1 and 99, give 12.
    EXPECT_EQ(l.size(), 12);
}

TEST(List, IndexOutOfRangeThrowsWithIndexAndCount)
{
    List<int> l = numbers(3);
    // Valid indices are 0 to 2, so -1, the count 3 and 100 all throw, and each message names the
    // index and the count.
    for (int n : { -1, 3, 100 }) {
        try {
            l.get(n);
            FAIL() << n;
        } catch (const Orn::FatalErrorException& e) {
            EXPECT_EQ(String(e.getMessage()), String::format("List index out of range : %d (have 3)", n));
        }
    }
    // A failed removeAt leaves the list unchanged.
    EXPECT_THROW(l.removeAt(3), Orn::FatalErrorException);
    EXPECT_EQ(l.size(), 3);
    List<int> empty;
    EXPECT_THROW(empty.getLast(), Orn::FatalErrorException);
}

TEST(List, SearchRemoveAndJoin)
{
    List<String> l(String("a"), String("b"), String("c"));
    EXPECT_EQ(l.join("-"), "a-b-c");
    // An empty list joins to an empty string, with no separator.
    EXPECT_EQ(List<String>().join("-"), "");
    EXPECT_EQ(l.indexOf("b"), 1);
    EXPECT_TRUE(l.contains("c"));
    EXPECT_EQ(l.indexOf("z"), -1);
    // Removing a value that is absent does nothing.
    l.remove("z");
    EXPECT_EQ(l.size(), 3);
    l.remove("b");
    EXPECT_EQ(l.join(","), "a,c");

    // The copy holds its own elements, so changing one of them leaves the original alone.
    List<String> copy(l);
    copy[0] += "x";
    EXPECT_EQ(l[0], "a");
    EXPECT_EQ(copy[0], "ax");
    // Appending the list to itself doubles it only once: "ac" becomes "acac".
    l.appendAll(l);
    EXPECT_EQ(l.join(""), "acac");
}

TEST(List, BuiltInIterationSurvivesRemoval)
{
    List<int> l = numbers(5);
    int nSum = 0;
    // removeCurrent moves on to the next element by itself, so next is called only when an element
    // is kept; traced, 1 and 3 are removed and 0, 2 and 4 are summed.
    for (l.first(); !l.atEnd();) {
        if (l.current() % 2 == 1)
            l.removeCurrent();
        else {
            nSum += l.current();
            l.next();
        }
    }
    EXPECT_EQ(nSum, 0 + 2 + 4);
    EXPECT_EQ(l.size(), 3);

    List<int> m = numbers(3);
    m.first();
    m.next();
    EXPECT_EQ(m.removeCurrent(), 1);
    // removeCurrent returns the removed value and leaves the cursor on the element after it.
    EXPECT_EQ(m.current(), 2);
    EXPECT_EQ(m.removeCurrent(), 2);
    // Removing the last element leaves the iteration at its end.
    EXPECT_TRUE(m.atEnd());
}

TEST(List, ClearLeavesPointeesAndDeleteAllDeletesThem)
{
    // The counter is static and outlives each test, so it is reset first.
    Tracked::s_nAlive = 0;
    Tracked a, b;
    List<Tracked*> borrowed(&a, &b);
    // clear only drops the pointers; a and b live on the stack and must not be deleted.
    borrowed.clear();
    EXPECT_EQ(Tracked::s_nAlive, 2);

    List<Tracked*> owned;
    owned.append(new Tracked);
    owned.append(new Tracked);
    EXPECT_EQ(Tracked::s_nAlive, 4);
    // deleteAll deletes each pointee and empties the list, which leaves only the two stack objects
    // alive.
    owned.deleteAll();
    EXPECT_EQ(Tracked::s_nAlive, 2);
    EXPECT_TRUE(owned.isEmpty());
}
