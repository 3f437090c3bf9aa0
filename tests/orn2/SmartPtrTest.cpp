// Reference counting: counts, deletion at zero, shared counts through interfaces.
#include "orn2/List.h"
#include "orn2/SmartPtr.h"

#include <gtest/gtest.h>

namespace {

int s_nDeleted = 0;

class Counted : public Orn::RefCountedObject {
public:
    ~Counted() override { ++s_nDeleted; }
};

class IFirst : public virtual Orn::RefCountedObject {};
class ISecond : public virtual Orn::RefCountedObject {};
class Both : public IFirst, public ISecond {
public:
    ~Both() override { ++s_nDeleted; }
};

} // namespace

TEST(SmartPtr, CountsAndDeletesAtZero)
{
    s_nDeleted = 0;
    Counted* p = new Counted;
    // A freshly made object starts at count zero; the first SmartPtr raises it to one.
    EXPECT_EQ(p->getRefCount(), 0);
    {
        Orn::SmartPtr<Counted> a(p);
        EXPECT_EQ(p->getRefCount(), 1);
        Orn::SmartPtr<Counted> b(a);
        EXPECT_EQ(p->getRefCount(), 2);
        // Assigning a pointer to the object it already holds, or assigning a pointer to itself,
        // must neither add nor drop a reference.
        b = a; // same object: unchanged
        a = a;
        EXPECT_EQ(p->getRefCount(), 2);
        b = nullptr;
        EXPECT_EQ(p->getRefCount(), 1);
        EXPECT_TRUE(b.isNull());
        EXPECT_TRUE(a.equals(p));
        Orn::SmartPtr<Counted> c;
        a.assignTo(c);
        EXPECT_EQ(p->getRefCount(), 2);
    }
    // Leaving the block releases a and c, so the count reaches zero and the object is deleted
    // exactly once.
    EXPECT_EQ(s_nDeleted, 1);

    Orn::SmartPtr<Counted> d(new Counted);
    d = new Counted; // releasing the last holder deletes the old object
    EXPECT_EQ(s_nDeleted, 2);
}

TEST(SmartPtr, InterfacesShareOneVirtualCount)
{
    s_nDeleted = 0;
    // IFirst and ISecond both inherit RefCountedObject virtually, so Both has one count that every
    // interface pointer shares. Here a, b, back and base make four holders.
    Both* p = new Both;
    {
        Orn::SmartPtr<IFirst> a(p);
        Orn::SmartPtr<ISecond> b(p);
        EXPECT_EQ(p->getRefCount(), 2);
        Orn::SmartPtr<Both> back = a.dynamicCast<Both>();
        EXPECT_EQ(back.get(), p);
        EXPECT_TRUE(a.dynamicCast<ISecond>().equals(static_cast<ISecond*>(p)));
        Orn::SmartPtr<Orn::RefCountedObject> base = back;
        EXPECT_EQ(p->getRefCount(), 4);
    }
    EXPECT_EQ(s_nDeleted, 1);
}

TEST(SmartPtr, RemovingFromAListReleases)
{
    s_nDeleted = 0;
    Orn::List<Orn::SmartPtr<Counted>> list;
    list.append(new Counted);
    list.append(new Counted);
    Orn::SmartPtr<Counted> keep = list[1];
    list.removeAt(0);
    EXPECT_EQ(s_nDeleted, 1);
    list.clear();
    EXPECT_EQ(s_nDeleted, 1);
    // removeAt(0) dropped the only holder of the first object, while keep still holds the second.
    // So clearing the list deletes nothing and leaves keep as the sole holder.
    EXPECT_EQ(keep->getRefCount(), 1);
}
