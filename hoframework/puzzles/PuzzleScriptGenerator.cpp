// The jigsaw script generator: reading the numbered pieces, their masks,
// which pieces touch, and the script lines written to the log.
#include "hoframework/puzzles/PuzzleScriptGenerator.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PixelLock.h"

using Orn::SmartPtr;
using Orn::String;

// The 2 is the fewest tokens a line takes: the word itself and the base name.
const ReaderWord<PuzzleScriptGenerator> PuzzleScriptGenerator::s_aWords[] = {
    { "jigsaw", 2, &PuzzleScriptGenerator::wordJigsaw },
};

PuzzleScriptGenerator::PuzzleScriptGenerator(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs)
{
    ORN_TRACE();
}

PuzzleScriptGenerator::~PuzzleScriptGenerator() { ORN_TRACE(); }

void PuzzleScriptGenerator::hook() {}

void PuzzleScriptGenerator::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // The script is read only after the base has entered, and each JigSaw line generates while it
    // is being read, so the whole output reaches the log during this call.
    readPuzzleScript();
}

bool PuzzleScriptGenerator::onMouseDown(int /*nButton*/, int /*x*/, int /*y*/) { return true; }

bool PuzzleScriptGenerator::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The generator's own word is tried first; any other line falls through to the common puzzle
    // words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleScriptGenerator::wordJigsaw(ScriptReaderContext* /*pContext*/, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Token 1 is the base name, the format string that generate checks before using it.
    generate(getString(lTokens, 1, true));
}

void PuzzleScriptGenerator::generate(const String& sBaseName)
{
    ORN_TRACE();
    // The base name is a format from the script: it is used as one only
    // with exactly the one number it asks for.
    if (Orn::countIntegerConversions(sBaseName.getBuffer()) != 1)
        ORN_THROW(Orn::FatalErrorException,
            (String("JigSaw base name '") + sBaseName + "' must hold one %d for the piece number (and no other %) in "
                + getLocation())
                .getBuffer());
    logPrintf("%s", (String("JIGSAW Script Generator: ") + sBaseName + " \n\n").getBuffer());

    GameApp* pApp = getApp();
    Orn::List<SmartPtr<JigSawPiece>> lPieces;
    // Numbers run 1, 2, 3, ... until the first one with no picture: with pictures 1, 2 and 4, only
    // 1 and 2 are read and 4 is never seen.
    for (int n = 1;; ++n) {
        const String sName = String::format(sBaseName.getBuffer(), n);
        if (!pApp->hasImage(sName.getBuffer()))
            break;
        SmartPtr<JigSawPiece> pPiece(new JigSawPiece());
        pPiece->m_pImage = pApp->getImage(sName.getBuffer());
        lPieces.append(pPiece);
    }
    if (lPieces.isEmpty()) {
        logPrintf("Input files not found\n");
        ORN_THROW(Orn::FatalErrorException,
            (String("JigSaw finds no picture '") + String::format(sBaseName.getBuffer(), 1) + "' for piece 1 in "
                + getLocation())
                .getBuffer());
    }

    // The first picture's canvas sets every mask's size and row length, which masksOverlap relies
    // on when it indexes both masks with one row length.
    const int nWidth = lPieces.getHead()->m_value->m_pImage->getWidth();
    const int nHeight = lPieces.getHead()->m_value->m_pImage->getHeight();
    for (SmartPtr<JigSawPiece>& pPiece : lPieces)
        buildMask(*pPiece, nWidth, nHeight);

    int i = 0;
    // Each pair is tested once, the later piece k against the earlier i, and both record the
    // other; lower indices are appended in earlier outer passes, so every neighbour list comes out
    // ascending, e.g. with 0–2 and 1–2 overlapping, piece 2 lists 0, then 1.
    for (auto* pNode = lPieces.getHead(); pNode; pNode = pNode->m_pNext, ++i) {
        int k = i + 1;
        for (auto* pOther = pNode->m_pNext; pOther; pOther = pOther->m_pNext, ++k) {
            if (masksOverlap(*pNode->m_value, *pOther->m_value)) {
                pNode->m_value->m_lNeighbours.append(k);
                pOther->m_value->m_lNeighbours.append(i);
            }
        }
    }

    for (SmartPtr<JigSawPiece>& pPiece : lPieces) {
        logPrintf("ItemPiece %s\n", pPiece->m_pImage->getName().getBuffer());
        for (int nNeighbour : pPiece->m_lNeighbours)
            logPrintf("CanSnap\t\t%d\n", nNeighbour);
        logPrintf("\n");
    }
}

void PuzzleScriptGenerator::buildMask(JigSawPiece& piece, int nWidth, int nHeight)
{
    ORN_TRACE();
    Image* pImage = piece.m_pImage.get();
    int nLeft = 0, nTop = 0;
    // The physical offset and size give the rectangle of the stored pixels inside the picture's
    // canvas.
    pImage->getPhysicalOffset(&nLeft, &nTop);
    const int nRight = nLeft + pImage->getPhysicalWidth();
    const int nBottom = nTop + pImage->getPhysicalHeight();
    piece.m_mask.resize(nWidth * nHeight);
    piece.m_nRowLength = nWidth;

    // Only points strictly inside the stored pixels' rectangle can be set.
    const int x0 = nLeft + 1 > 0 ? nLeft + 1 : 0;
    const int y0 = nTop + 1 > 0 ? nTop + 1 : 0;
    const int x1 = nRight < nWidth ? nRight : nWidth;
    const int y1 = nBottom < nHeight ? nBottom : nHeight;
    // The bounds start inverted, so a piece with no set pixel leaves max not above min and gets
    // the empty rectangle below.
    int nMinX = x1, nMinY = y1, nMaxX = x0, nMaxY = y0;
    PixelLock lock(pImage);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // A point beyond the picture's own canvas counts as set.
            const bool bSet = x >= pImage->getWidth() || y >= pImage->getHeight()
                || !pImage->isPixelTransparent(x - nLeft, y - nTop, 0);
            if (!bSet)
                continue;
            // Bit y * W + x: with W = 800, pixel (3, 2) is bit 1603; each set pixel also widens
            // the bounds, their maximum kept one past it.
            piece.m_mask.set(y * nWidth + x, true);
            nMinX = x < nMinX ? x : nMinX;
            nMinY = y < nMinY ? y : nMinY;
            nMaxX = x + 1 > nMaxX ? x + 1 : nMaxX;
            nMaxY = y + 1 > nMaxY ? y + 1 : nMaxY;
        }
    }
    // Right and bottom are one past the last set column and row, so a single set pixel at (5, 7)
    // gives Rect(5, 7, 6, 8).
    piece.m_setBounds = nMaxX > nMinX ? Rect(nMinX, nMinY, nMaxX, nMaxY) : Rect(0, 0, 0, 0);
}

bool PuzzleScriptGenerator::masksOverlap(const JigSawPiece& a, const JigSawPiece& b)
{
    ORN_TRACE();
    // Set bits can only meet where the boxes of both pieces' set bits do.
    const Rect area = a.m_setBounds.intersect(b.m_setBounds);
    // Both masks share this row length because generate builds them all with the first picture's
    // width.
    const int nRow = a.m_nRowLength;
    for (int y = area.getTop(); y < area.getBottom(); ++y) {
        for (int x = area.getLeft(); x < area.getRight(); ++x) {
            if (a.m_mask.get(y * nRow + x) && b.m_mask.get(y * nRow + x))
                return true;
        }
    }
    return false;
}
