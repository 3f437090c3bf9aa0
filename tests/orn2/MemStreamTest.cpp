// Memory streams: growth steps, read-only views and positioning.
#include "orn2/Exception.h"
#include "orn2/MemStream.h"
#include "StreamTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

using Orn::MemStream;

TEST(MemStream, GrowthSteps)
{
    MemStream ms;
    Bytes block(40000, 7);
    ms.write(10, block.data());
    // A first small write gets a capacity of 32768.
    EXPECT_EQ(ms.getCapacity(), 32768);
    ms.write(32758, block.data()); // ends exactly at the capacity: grows
    EXPECT_EQ(ms.getCapacity(), 57345);
    // Only 32768 bytes are held, so the growth came from reaching the capacity, not from passing
    // it.
    EXPECT_EQ(ms.getSize(), 32768);

    MemStream big;
    big.write(40000, block.data());
    // A first write larger than that step gets exactly its own size as capacity.
    EXPECT_EQ(big.getCapacity(), 40000);

    MemStream bytewise;
    unsigned char b = 1;
    for (int i = 0; i < 57346; ++i)
        bytewise.write(1, &b);
    // 57346 single bytes are one more than the 57345 step holds, so the capacity moves on to the
    // step after it.
    EXPECT_EQ(bytewise.getCapacity(), 100354);
}

TEST(MemStream, ViewsReadAndRefuseWrites)
{
    const Bytes four = { 1, 2, 3, 4 };
    MemStream view(four.data(), 4);
    unsigned char ab[10];
    // A view over a caller's buffer reads up to the buffer's end and then returns 0, and writes to
    // it store 0 bytes.
    EXPECT_EQ(view.read(10, ab), 4);
    EXPECT_EQ(view.read(10, ab), 0);
    EXPECT_EQ(view.write(1, ab), 0);
    EXPECT_TRUE(view.canAccess(1));
    EXPECT_FALSE(view.canAccess(2));
    EXPECT_FALSE(view.canAccess(3));

    MemStream ms;
    EXPECT_TRUE(ms.canAccess(2));
    EXPECT_FALSE(ms.canAccess(1));
    // A new stream has no buffer until its first write, and a reader made from it is empty.
    EXPECT_EQ(ms.getData(), nullptr);
    std::unique_ptr<MemStream> pEmptyReader(ms.makeReader());
    EXPECT_EQ(pEmptyReader->getSize(), 0);

    ms.write(4, four.data());
    std::unique_ptr<MemStream> pReader(ms.makeReader());
    EXPECT_EQ(pReader->read(10, ab), 4);
    EXPECT_EQ(Bytes(ab, ab + 4), four);
    // The writable stream itself can be read too.
    ms.seek(1);
    EXPECT_EQ(ms.read(10, ab), 3);
}

TEST(MemStream, SeekRejectsPositionsOutsideTheData)
{
    const Bytes four = { 1, 2, 3, 4 };
    MemStream view(four.data(), 4);
    // seek accepts every position from 0 through the size, including the end itself.
    view.seek(4);
    EXPECT_EQ(view.tell(), 4);
    EXPECT_THROW(view.seek(-1), Orn::BadParmException);
    EXPECT_THROW(view.seek(5), Orn::BadParmException);
    // A rejected seek leaves the position where it was.
    EXPECT_EQ(view.tell(), 4);

    MemStream ms;
    ms.write(4, four.data());
    ms.seek(2);
    ms.write(4, four.data()); // overwrite two bytes and extend
    EXPECT_EQ(bytesOf(ms), (Bytes { 1, 2, 1, 2, 3, 4 }));
    // After the overwrite the data is 6 bytes long, so 7 lies past the end.
    EXPECT_THROW(ms.seek(7), Orn::BadParmException);
}
