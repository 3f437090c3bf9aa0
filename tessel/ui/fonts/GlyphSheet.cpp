// Glyph sheets: finding the marked rows and the glyph runs within them.
#include "tessel/ui/fonts/GlyphSheet.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/String.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"

#include <cstring>

namespace {

// A column of the image (virtual x) without any non-transparent pixel;
// columns outside the stored pixels are.
bool isColumnClear(Image* pImage, int x)
{
    int nOffsetX = 0;
    int nOffsetY = 0;
    // The offset turns the virtual column into a column of the stored pixels; for example with a
    // physical offset of 3, x = 2 gives px = -1, which lies outside the stored pixels and so
    // counts as clear.
    pImage->getPhysicalOffset(&nOffsetX, &nOffsetY);
    const int px = x - nOffsetX;
    if (px < 0 || px >= pImage->getPhysicalWidth())
        return true;
    return pImage->isColumnTransparent(px, 0);
}

// The first row of the image holding a non-transparent pixel; 0 when none.
int firstInkedRow(Image* pImage)
{
    int nOffsetX = 0;
    int nOffsetY = 0;
    pImage->getPhysicalOffset(&nOffsetX, &nOffsetY);
    // Only stored rows are scanned; the offset is added back so the result is in the image's own
    // coordinates, e.g. offset 2 and first inked stored row 4 give 6.
    for (int py = 0; py < pImage->getPhysicalHeight(); ++py) {
        if (!pImage->isRowTransparent(py, 0))
            return py + nOffsetY;
    }
    return 0;
}

// Never returns, so the marker searches in parseGlyphSheet need no value after a failed check; the
// message carries the sheet's name, which marker was missing and the row index.
[[noreturn]] void throwMalformed(Image* pSheet, const char* pszWhat, int nRow)
{
    ORN_THROW(Orn::FatalErrorException,
        Orn::String::format("Glyph sheet '%s': %s of row %d not found in column 0 (a sheet has %d marked rows)",
            pSheet->getName().getBuffer(), pszWhat, nRow, static_cast<int>(GlyphSheetRows))
            .getBuffer());
}

} // namespace

Orn::SmartPtr<ImagePtrArrayWrapper> parseGlyphSheet(Orn::SmartPtr<Image> pSheet, int* pnSpacing, int* pnSpaceWidth,
    int* pnHeight)
{
    ORN_TRACE();
    ORN_ASSERT(pSheet);
    Orn::SmartPtr<ImagePtrArrayWrapper> pTable(new ImagePtrArrayWrapper());
    const int nSheetHeight = pSheet->getHeight();
    const int nSheetWidth = pSheet->getWidth();
    // The gap totals run across all rows, so the space width is the mean over the whole sheet, not
    // over one row.
    int nGapSum = 0;
    int nGapCount = 0;
    // Starting at -1 makes the first search begin at row 0; after each row y is that row's lower
    // marker, so the next search starts just below it and never reuses a lower marker as the next
    // upper one.
    int y = -1;

    for (int r = 0; r < GlyphSheetRows; ++r) {
        // The upper marker: the next non-transparent pixel of column 0.
        ++y;
        while (y < nSheetHeight && pSheet->isTransparent(0, y, 0))
            ++y;
        if (y >= nSheetHeight)
            throwMalformed(pSheet.get(), "the upper marker", r);
        const int nTop = y + 1;
        // The lower marker: the first non-transparent pixel below it.
        int nEnd = nTop;
        // An inked pixel right below the upper marker is itself the lower marker: nEnd stays nTop
        // and the strip has height 0.
        if (pSheet->isTransparent(0, nTop, 0)) {
            while (nEnd < nSheetHeight && pSheet->isTransparent(0, nEnd, 0))
                ++nEnd;
            if (nEnd >= nSheetHeight)
                throwMalformed(pSheet.get(), "the lower marker", r);
        }
        // The strip lies strictly between the two markers: upper marker at 10 and lower at 25 give
        // nTop 11 and a height of 14 (rows 11 to 24).
        const int nStripHeight = nEnd - y - 1;
        Orn::SmartPtr<Image> pStrip = pSheet->getSubImage(0, nTop, nSheetWidth, nStripHeight, false);

        // The k-th run of inked columns in the strip becomes the glyph of the k-th character of
        // this string.
        const char* pszRow = getGlyphSheetRow(r);
        const int nChars = static_cast<int>(std::strlen(pszRow));
        const int nWidth = pStrip->getWidth();
        int x = 0;
        int k = 0;
        // An Orn::Exception from an image call inside the row is logged with k, the index reached,
        // and parsing goes on with the next row; the marker searches lie outside this block, so
        // their failures still end the whole parse.
        try {
            // A run of inked columns that starts at the strip's left edge is skipped and never
            // becomes a glyph.
            while (x < nWidth && !isColumnClear(pStrip.get(), x))
                ++x;
            int nPrevEnd = x;
            int nAscent = 0;
            for (k = 0; k < nChars; ++k) {
                // Taken as unsigned so that Latin-1 codes above 127 index the table at 128 to 255
                // and not at negative slots.
                const unsigned char c = static_cast<unsigned char>(pszRow[k]);
                while (x < nWidth && isColumnClear(pStrip.get(), x))
                    ++x;
                if (x >= nWidth)
                    break;
                // The first glyph of a row adds no gap; a glyph that ended at 12 followed by one
                // starting at 15 adds 3.
                if (k > 0) {
                    nGapSum += x - nPrevEnd;
                    ++nGapCount;
                }
                int e = x + 1;
                while (e < nWidth && !isColumnClear(pStrip.get(), e))
                    ++e;
                // A run that reaches the right edge has no clear column after it; it is dropped
                // together with the rest of the row.
                if (e >= nWidth)
                    break;
                Orn::SmartPtr<Image> pGlyph = pStrip->getSubImage(x, 0, e - x, nStripHeight, false);
                // The first glyph of each row fixes the ascent that every glyph in that row takes
                // as its hot-spot y.
                if (k == 0)
                    nAscent = firstInkedRow(pGlyph.get());
                // The first glyph of row 0 is measured for its ascent but is never stored in the
                // table.
                if (r != 0 || k != 0) {
                    pGlyph->setHotSpot(0, nAscent);
                    (*pTable)[c] = pGlyph;
                }
                x = e;
                nPrevEnd = e;
            }
        } catch (const Orn::Exception& e) {
            // A fault inside one row costs only that row.
            logPrintf("G: WARNING: Loading font : line %d has %d chars, expecting %d (%s)\n", r, k, nChars,
                e.getMessage());
        }
        y = nEnd;
    }

    // The font's metrics come next. Gaps of 3, 4 and 5 give a space width of 12 / 3 = 4, by
    // integer division. The height is the A's own height, which is its row's strip height, plus 5.
    Image* pA = pTable->getGlyph('A');
    if (!pA)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Glyph sheet '%s' has no 'A' glyph", pSheet->getName().getBuffer()).getBuffer());
    *pnSpacing = 1;
    *pnSpaceWidth = nGapCount ? nGapSum / nGapCount : 6;
    *pnHeight = pA->getHeight() + 5;
    return pTable;
}
