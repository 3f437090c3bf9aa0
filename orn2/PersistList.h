// The persistent format of Orn::List: 0x14, the element count as LEB128,
// then every element by the element rules; the old 01 "tsL" form is read.
#pragma once

#include "orn2/List.h"
#include "orn2/ObjectStreamer.h"

#include <climits>

namespace Orn {

template <class T> void List<T>::persistTo(ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeByte(static_cast<unsigned char>(0x14));
    os.writeVarInt(m_nCount);
    for (Node* p = m_pHead; p; p = p->m_pNext)
        Orn::persistTo(os, p->m_value);
}

// Elements come back in the order they were written. A failure leaves the
// list with the elements read so far.
template <class T> void List<T>::persistFrom(ObjectStreamer& os)
{
    ORN_TRACE();
    clear();
    unsigned char b;
    os.readByte(b);
    unsigned int nCount;
    if (b == 0x01) {
        unsigned char abTag[3];
        os.readByte(abTag[0]);
        os.readByte(abTag[1]);
        os.readByte(abTag[2]);
        if (abTag[0] != 0x74 || abTag[1] != 0x73 || abTag[2] != 0x4C)
            ORN_THROW(BadStreamFormatException, "List::persistFrom : bad stream format\n");
        int nOldCount;
        os.readInt32(nOldCount);
        if (nOldCount < 0)
            ORN_THROW(BadStreamFormatException,
                String::format("List::persistFrom : bad element count %d\n", nOldCount).getBuffer());
        nCount = static_cast<unsigned int>(nOldCount);
    } else {
        if ((b & 0x0F) != 4)
            ORN_THROW(BadStreamFormatException, "List::persistFrom : bad stream format\n");
        if ((b >> 4) != 1)
            ORN_THROW(BadStreamFormatException, "List::persistFrom : unknown format version\n");
        nCount = os.readVarInt();
        if (nCount > static_cast<unsigned int>(INT_MAX))
            ORN_THROW(BadStreamFormatException,
                String::format("List::persistFrom : bad element count %u\n", nCount).getBuffer());
    }
    // Every element takes at least one byte, and reads past the end of the
    // data throw, so a count larger than the data stops there.
    for (unsigned int i = 0; i < nCount; ++i) {
        T value = T();
        Orn::persistFrom(os, value);
        append(value);
    }
}

} // namespace Orn
