// Frames as tables of sprites: the frame of a style built from views of its
// part images (sides, corners, the tiled background) with the decorations of
// every part pinned to it, so that a dialog's frame follows its table.
#include "tessel/ui/theme/Theme.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/ThemeStyles.h"

using Orn::SmartPtr;

namespace {

// Every piece sits at the top-left corner of its own cell.
const int kPieceAlign = Font::ALIGN_LEFT | Font::ALIGN_TOP;

// Where each part's decoration hangs on the frame (alignment flags).
const int s_anDecorationFlags[8] = { 4 | 8, 4 | 16, 1 | 32, 2 | 32, 1 | 8, 2 | 8, 1 | 16, 2 | 16 };

// Spelled out so that the assertions read as the checks they make.
inline bool notNULL(const SmartPtr<Image>& p) { return !p.isNull(); }
inline bool isNULL(const SmartPtr<Image>& p) { return p.isNull(); }

SmartPtr<Table> newPieceTable(GameMode* pMode)
{
    SmartPtr<Table> pTable(new Table(pMode));
    pTable->setZOrderSteps(0, 1);
    return pTable;
}

// A view of nLength pixels along the side from nOffset on, whole across.
SmartPtr<Image> cutAlong(const SmartPtr<Image>& pImage, bool bIsY, int nOffset, int nLength)
{
    if (bIsY)
        return pImage->getSubImage(0, nOffset, pImage->getWidth(), nLength, false);
    return pImage->getSubImage(nOffset, 0, nLength, pImage->getHeight(), false);
}

// The size of the part across its side, 0 for a missing part.
int thicknessOf(const SmartPtr<Image>& pPart, bool bIsY)
{
    if (!pPart)
        return 0;
    return bIsY ? pPart->getWidth() : pPart->getHeight();
}

// Two opposite thicknesses that together exceed the frame's size give up
// the excess, the first one half of it (truncated).
void shareExcess(int* pnFirst, int* pnSecond, int nSize)
{
    const int nExcess = *pnFirst + *pnSecond - nSize;
    if (nExcess <= 0)
        return;
    *pnFirst -= nExcess / 2;
    *pnSecond -= nExcess - nExcess / 2;
}

} // namespace

SmartPtr<Image> Theme::cropToThickness(SmartPtr<Image> pImage, int nThickness, bool bIsY, bool bKeepStart)
{
    ORN_TRACE();
    ORN_ASSERT(pImage);
    const int nAcross = pImage->getDimension(!bIsY);
    if (nAcross <= nThickness)
        return pImage;
    const int nStart = bKeepStart ? 0 : nAcross - nThickness;
    if (bIsY)
        return pImage->getSubImage(nStart, 0, nThickness, pImage->getHeight(), false);
    return pImage->getSubImage(0, nStart, pImage->getWidth(), nThickness, false);
}

SmartPtr<Table> Theme::createFrameSideTable(GameMode* pMode, bool bIsY, int nLength, int nThickness, int nLCorner,
    int nLSide, int nMid, int nRSide, int nRCorner, const char* pszStyle)
{
    ORN_TRACE();
    FrameStyle* pStyle = getFrameStyle(pszStyle);
    SmartPtr<Table> pTable = newPieceTable(pMode);
    // Every piece keeps the frame's outer edge.
    const bool bKeepStart = nLCorner == FrameStyle::PartUL;
    auto addPiece = [&](const SmartPtr<Image>& pPiece) {
        if (bIsY)
            pTable->addRow();
        else
            pTable->addCell(1);
        pTable->addLayer(SmartPtr<Sprite>(new Sprite(pPiece, 0, 0, 0)), kPieceAlign);
    };

    ORN_ASSERT(notNULL(pStyle->lFramePart[nLCorner]));
    ORN_ASSERT(notNULL(pStyle->lFramePart[nRCorner]));
    ORN_ASSERT(isNULL(pStyle->lFramePart[nLSide]) == isNULL(pStyle->lFramePart[nRSide]));
    ORN_ASSERT(pStyle->bFrameFixed[nLSide] == pStyle->bFrameFixed[nRSide]);
    if (pStyle->bFrameFixed[nLSide])
        ORN_ASSERT(pStyle->bFrameFixed[nMid] || isNULL(pStyle->lFramePart[nMid]));

    const SmartPtr<Image> pLCorner = pStyle->lFramePart[nLCorner];
    const SmartPtr<Image> pRCorner = pStyle->lFramePart[nRCorner];
    const SmartPtr<Image> pMid = pStyle->lFramePart[nMid];
    const SmartPtr<Image> pLSide = pStyle->lFramePart[nLSide];
    const SmartPtr<Image> pRSide = pStyle->lFramePart[nRSide];
    int nAvailable = nLength - pLCorner->getDimension(bIsY) - pRCorner->getDimension(bIsY);
    if (nAvailable < 0)
        nAvailable = 0;

    // The corners belong to the top and bottom sides.
    if (!bIsY)
        addPiece(cropToThickness(pLCorner, nThickness, bIsY, bKeepStart));
    if (!pLSide) {
        ORN_ASSERT(notNULL(pMid));
        const int nMidSize = pMid->getDimension(bIsY);
        ORN_ASSERT(nMidSize > 0);
        const SmartPtr<Image> pCropped = cropToThickness(pMid, nThickness, bIsY, bKeepStart);
        const int nWhole = nAvailable / nMidSize;
        for (int i = 0; i < nWhole; ++i)
            addPiece(pCropped);
        const int nRest = nAvailable - nWhole * nMidSize;
        if (nRest != 0)
            addPiece(cutAlong(pCropped, bIsY, 0, nRest));
    } else {
        // Side pieces run from the corners to the middle piece, which sits
        // whole in the centre; the first half ends with a whole piece.
        if (pMid)
            nAvailable -= pMid->getDimension(bIsY);
        if (nAvailable < 0)
            nAvailable = 0;
        const int nHalf = nAvailable / 2;
        const int nSide1 = pLSide->getDimension(bIsY);
        const int nSide2 = pRSide->getDimension(bIsY);
        ORN_ASSERT(nSide1 > 0 && nSide2 > 0);
        const int nPart = nHalf % nSide1;
        if (nPart != 0)
            addPiece(cutAlong(pLSide, bIsY, nSide1 - nPart - 1, nPart));
        for (int i = 0; i < nHalf / nSide1; ++i)
            addPiece(pLSide);
        if (pMid)
            addPiece(cropToThickness(pMid, nThickness, bIsY, bKeepStart));
        int nRest = nAvailable - nHalf;
        while (nRest >= nSide2) {
            addPiece(pRSide);
            nRest -= nSide2;
        }
        if (nRest != 0)
            addPiece(cutAlong(pRSide, bIsY, 0, nRest));
    }
    if (!bIsY)
        addPiece(cropToThickness(pRCorner, nThickness, bIsY, bKeepStart));
    return pTable;
}

SmartPtr<Table> Theme::createFrameTable(GameMode* pMode, int nWidth, int nHeight, const char* pszStyle)
{
    ORN_TRACE();
    FrameStyle* pStyle = getFrameStyle(pszStyle);
    int W = nWidth;
    int H = nHeight;
    fitFrameSize(&W, &H, pszStyle);
    SmartPtr<Table> pOuter = newPieceTable(pMode);

    SmartPtr<Table> apSides[4];
    if (pStyle->bHasBorderParts) {
        int nTop = thicknessOf(pStyle->lFramePart[FrameStyle::PartTop], false);
        int nBottom = thicknessOf(pStyle->lFramePart[FrameStyle::PartBottom], false);
        int nLeft = thicknessOf(pStyle->lFramePart[FrameStyle::PartLeft], true);
        int nRight = thicknessOf(pStyle->lFramePart[FrameStyle::PartRight], true);
        shareExcess(&nTop, &nBottom, H);
        shareExcess(&nLeft, &nRight, W);
        const int anThickness[4] = { nTop, nBottom, nLeft, nRight };
        for (int i = 0; i < 4; ++i) {
            const FrameStyle::Side& side = FrameStyle::s_aSides[i];
            apSides[i] = createFrameSideTable(pMode, side.bIsY, side.bIsY ? H : W, anThickness[i], side.nLCorner,
                side.nLSide, side.nMid, side.nRSide, side.nRCorner, pszStyle);
        }
    } else {
        // A background alone fills the whole frame.
        for (SmartPtr<Table>& pSide : apSides)
            pSide = newPieceTable(pMode);
    }

    int nInnerW = W - apSides[FrameStyle::SideLeft]->getWidth() - apSides[FrameStyle::SideRight]->getWidth();
    int nInnerH = H - apSides[FrameStyle::SideTop]->getHeight() - apSides[FrameStyle::SideBottom]->getHeight();
    nInnerW = nInnerW > 0 ? nInnerW : 0;
    nInnerH = nInnerH > 0 ? nInnerH : 0;

    // The background: whole tiles, the row cut at the right edge, and a
    // last row cut at the bottom (none when the tiles fit exactly).
    SmartPtr<Table> pCentre = newPieceTable(pMode);
    const SmartPtr<Image> pBack = pStyle->lFramePart[FrameStyle::PartBack];
    if (pBack && pBack->getWidth() > 0 && pBack->getHeight() > 0) {
        const int nBackW = pBack->getWidth();
        const int nBackH = pBack->getHeight();
        const int nRestW = nInnerW % nBackW;
        const int nRestH = nInnerH % nBackH;
        auto addRowOfPieces = [&](int nPieceH) {
            pCentre->addRow();
            const SmartPtr<Image> pWhole = nPieceH == nBackH ? pBack : pBack->getSubImage(0, 0, nBackW, nPieceH, false);
            for (int i = 0; i < nInnerW / nBackW; ++i) {
                pCentre->addCell(1);
                pCentre->addLayer(SmartPtr<Sprite>(new Sprite(pWhole, 0, 0, 0)), kPieceAlign);
            }
            if (nRestW != 0) {
                pCentre->addCell(1);
                pCentre->addLayer(
                    SmartPtr<Sprite>(new Sprite(pBack->getSubImage(0, 0, nRestW, nPieceH, false), 0, 0, 0)),
                    kPieceAlign);
            }
        };
        for (int i = 0; i < nInnerH / nBackH; ++i)
            addRowOfPieces(nBackH);
        if (nRestH != 0)
            addRowOfPieces(nRestH);
    }

    pOuter->addRow();
    pOuter->addCell(3);
    pOuter->addLayer(apSides[FrameStyle::SideTop], kPieceAlign);
    pOuter->addRow();
    pOuter->addCell(1);
    pOuter->addLayer(apSides[FrameStyle::SideLeft], kPieceAlign);
    pOuter->addCell(1);
    pOuter->addLayer(pCentre, kPieceAlign);
    pOuter->addCell(1);
    pOuter->addLayer(apSides[FrameStyle::SideRight], kPieceAlign);
    pOuter->addRow();
    pOuter->addCell(3);
    pOuter->addLayer(apSides[FrameStyle::SideBottom], kPieceAlign);

    // One decoration per part: the first, from a random start and round the
    // list, that fits the frame or ignores its size.
    for (int nPart = FrameStyle::PartTop; nPart <= FrameStyle::PartLR; ++nPart) {
        const Orn::List<Decoration*>& lDecorations = pStyle->lDecorations[nPart];
        const int nCount = lDecorations.size();
        if (nCount == 0)
            continue;
        const int nStart = m_rnd.range(0, nCount - 1);
        SmartPtr<Image> pChosen;
        for (int i = 0; i < nCount && !pChosen; ++i) {
            const Decoration* pDecoration = lDecorations[(nStart + i) % nCount];
            const SmartPtr<Image>& pImage = pDecoration->pImage;
            if (pDecoration->bIgnoreSize || (pImage->getWidth() <= W && pImage->getHeight() <= H))
                pChosen = pImage;
        }
        if (!pChosen)
            continue;
        SmartPtr<Sprite> pSprite(new Sprite(pChosen, 0, 0, 0));
        if (pMode)
            pMode->addSprite(pSprite);
        pOuter->attachSprite(pSprite, s_anDecorationFlags[nPart], 1);
    }
    return pOuter;
}
