// Position words for hot spots.
#include "tessel/graphics/Alignment.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/String.h"
#include "tessel/graphics/Image.h"

int parseAlignment(const char* pszSpec, Image* pImage, bool bHorizontal)
{
    ORN_TRACE();
    ORN_ASSERT(pszSpec);
    ORN_ASSERT(pImage);
    Orn::String sWord(pszSpec);
    int nOffset = 0;
    // With no '+', the first '-' starts the offset: in "right-4" it is found at 5, so the offset
    // is -4 and the word becomes "right".
    int nSign = sWord.find('+');
    if (nSign < 0)
        nSign = sWord.find('-');
    if (nSign >= 0) {
        // The sign itself is handed to toInt, so the offset keeps it.
        nOffset = Orn::String::toInt(sWord.getBuffer() + nSign);
        sWord = sWord.left(nSign);
    }
    const int nSize = bHorizontal ? pImage->getWidth() : pImage->getHeight();
    int nBase;
    if (sWord == "contents_center") {
        Rect bounds = pImage->getPhysicalBounds();
        // The left edge of the stored pixels, plus the hot spot, plus half their width: left 2,
        // right 12 and hot spot 3 give 2 + 3 + 5 = 10.
        nBase = bHorizontal ? bounds.getLeft() + pImage->getHotSpotX() + (bounds.getRight() - bounds.getLeft()) / 2
                            : bounds.getTop() + pImage->getHotSpotY() + (bounds.getBottom() - bounds.getTop()) / 2;
    } else if (sWord == "center" || sWord == "middle") {
        nBase = nSize / 2;
    } else if (sWord == "right" || sWord == "bottom") {
        nBase = nSize;
    } else if (sWord == "left" || sWord == "top") {
        nBase = 0;
    } else {
        // A plain number, or any other word, is read by toInt.
        nBase = sWord.toInt();
    }
    return nBase + nOffset;
}
