// Frames from a theme's frame styles: the layout of each side for a requested
// size, the natural frame size, the frame composed into one cached image, and
// the check a style passes when its theme file is loaded.
#include "tessel/ui/theme/Theme.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/theme/ThemeStyles.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// The back part, by the name the style checks' messages give it.
const int PartBack = FrameStyle::PartBack;

// Spelled out so that the assertions read as the checks they make.
inline bool notNULL(const SmartPtr<Image>& p) { return !p.isNull(); }
inline bool isNULL(const SmartPtr<Image>& p) { return p.isNull(); }

// The layout of the four sides for one request.
struct FrameLayout {
    int anSize[4];
    int anSidePieces[4];
    int anMidPieces[4];
};

// Puts the piece's top-left corner at (x, y), whatever its hot spot: with its
// alpha when it has an alpha channel, else drawn as a plain picture.
void placePiece(Image* pTarget, Image* pPiece, int x, int y)
{
    const int nX = x + pPiece->getHotSpotX();
    const int nY = y + pPiece->getHotSpotY();
    if (pPiece->hasAlpha())
        pTarget->copy(pPiece, nX, nY);
    else
        pTarget->drawImage(pPiece, nX, nY);
}

} // namespace

void Theme::layoutFrameSide(FrameStyle* pStyle, bool bIsY, int nLCorner, int nLSide, int nMid, int nRSide, int nRCorner,
    int nRequested, int* pnSize, int* pnSidePieces, int* pnMidPieces)
{
    ORN_TRACE();
    ORN_ASSERT(pStyle);
    ORN_ASSERT(notNULL(pStyle->lFramePart[nLCorner]));
    ORN_ASSERT(notNULL(pStyle->lFramePart[nRCorner]));
    const int nCorners =
        pStyle->lFramePart[nLCorner]->getDimension(bIsY) + pStyle->lFramePart[nRCorner]->getDimension(bIsY);
    Image* pMid = pStyle->lFramePart[nMid].get();
    const bool bFixed = pStyle->bFrameFixed[nMid] || pStyle->bFrameFixed[nLSide] || pStyle->bFrameFixed[nRSide];

    if (!bFixed) {
        // The middle is repeated over the whole stretch, the last piece
        // running under the far corner.
        ORN_ASSERT(notNULL(pStyle->lFramePart[nMid]));
        const int nMidSize = pMid->getDimension(bIsY);
        ORN_ASSERT(nMidSize > 0);
        const int nPieces = (nRequested - nCorners) / nMidSize + 1;
        *pnMidPieces = nPieces > 0 ? nPieces : 0;
        *pnSidePieces = 0;
        *pnSize = nRequested;
        return;
    }

    ORN_ASSERT(isNULL(pStyle->lFramePart[nLSide]) == isNULL(pStyle->lFramePart[nRSide]));
    ORN_ASSERT(pStyle->bFrameFixed[nLSide] == pStyle->bFrameFixed[nRSide]);
    if (pStyle->bFrameFixed[nLSide])
        ORN_ASSERT(pStyle->bFrameFixed[nMid] || isNULL(pStyle->lFramePart[nMid]));
    int lSide1Size[2] = { 0, 0 };
    int lSide2Size[2] = { 0, 0 };
    Image* pLSide = pStyle->lFramePart[nLSide].get();
    if (pLSide) {
        lSide1Size[0] = pLSide->getWidth();
        lSide1Size[1] = pLSide->getHeight();
        lSide2Size[0] = pStyle->lFramePart[nRSide]->getWidth();
        lSide2Size[1] = pStyle->lFramePart[nRSide]->getHeight();
    }
    ORN_ASSERT(lSide1Size[bIsY] == lSide2Size[bIsY]);
    // Pieces that are added again and again must advance, or the loop
    // below would never end.
    if (pLSide) {
        ORN_ASSERT(lSide1Size[bIsY] > 0);
    } else {
        ORN_ASSERT(notNULL(pStyle->lFramePart[nMid]));
        ORN_ASSERT(pMid->getDimension(bIsY) > 0);
    }

    int nLength = nCorners;
    int nMidPieces = 0;
    int nSidePieces = 0;
    while (nLength < nRequested) {
        if (!pLSide || (nMidPieces == 0 && pMid)) {
            nLength += pMid->getDimension(bIsY);
            ++nMidPieces;
        } else {
            nLength += 2 * lSide1Size[bIsY];
            nSidePieces += 2;
        }
    }
    *pnSize = nLength;
    *pnSidePieces = nSidePieces;
    *pnMidPieces = nMidPieces;
}

namespace {

// The four sides laid out for the requested size; *pnWidth and *pnHeight
// become the natural size. The two sides of each direction must agree.
void layoutFrame(Theme& theme, FrameStyle* pStyle, int* pnWidth, int* pnHeight, FrameLayout* pLayout)
{
    ORN_TRACE();
    for (int i = 0; i < 4; ++i) {
        const FrameStyle::Side& side = FrameStyle::s_aSides[i];
        theme.layoutFrameSide(pStyle, side.bIsY, side.nLCorner, side.nLSide, side.nMid, side.nRSide, side.nRCorner,
            side.bIsY ? *pnHeight : *pnWidth, &pLayout->anSize[i], &pLayout->anSidePieces[i], &pLayout->anMidPieces[i]);
    }
    const int nTopW = pLayout->anSize[FrameStyle::SideTop];
    const int nBotW = pLayout->anSize[FrameStyle::SideBottom];
    const int nLeftH = pLayout->anSize[FrameStyle::SideLeft];
    const int nRightH = pLayout->anSize[FrameStyle::SideRight];
    ORN_ASSERT(nTopW == nBotW);
    ORN_ASSERT(nLeftH == nRightH);
    *pnWidth = nTopW;
    *pnHeight = nLeftH;
}

// nCount pieces of the part, each one of its variants picked at random,
// from the position along the side on; returns the position after them.
int drawSidePieces(Image* pTarget, FrameStyle* pStyle, int nPart, int nCount, bool bIsY, int nAlong, int nAcross)
{
    for (int i = 0; i < nCount; ++i) {
        SmartPtr<Image> pPiece = Orn::pickRandom(pStyle->lFrameVariants[nPart]);
        if (bIsY)
            placePiece(pTarget, pPiece.get(), nAcross, nAlong);
        else
            placePiece(pTarget, pPiece.get(), nAlong, nAcross);
        nAlong += pPiece->getDimension(bIsY);
    }
    return nAlong;
}

void drawSide(Image* pTarget, FrameStyle* pStyle, const FrameLayout& layout, int nSide, int nAcross)
{
    ORN_TRACE();
    const FrameStyle::Side& side = FrameStyle::s_aSides[nSide];
    int nAlong = pStyle->lFramePart[side.nLCorner]->getDimension(side.bIsY);
    const int nHalf = layout.anSidePieces[nSide] / 2;
    nAlong = drawSidePieces(pTarget, pStyle, side.nLSide, nHalf, side.bIsY, nAlong, nAcross);
    nAlong = drawSidePieces(pTarget, pStyle, side.nMid, layout.anMidPieces[nSide], side.bIsY, nAlong, nAcross);
    drawSidePieces(pTarget, pStyle, side.nRSide, nHalf, side.bIsY, nAlong, nAcross);
}

} // namespace

void Theme::fitFrameSize(int* pnWidth, int* pnHeight, const char* pszStyle)
{
    ORN_TRACE();
    FrameStyle* pStyle = getFrameStyle(pszStyle);
    // A background alone takes any size.
    if (!pStyle->bHasBorderParts)
        return;
    FrameLayout layout;
    layoutFrame(*this, pStyle, pnWidth, pnHeight, &layout);
}

SmartPtr<Image> Theme::buildFrameImage(int nWidth, int nHeight, const char* pszStyle)
{
    ORN_TRACE();
    FrameStyle* pStyle = getFrameStyle(pszStyle);
    ORN_ASSERT(notNULL(pStyle->lFramePart[PartBack]));
    Image* pBack = pStyle->lFramePart[PartBack].get();
    ORN_ASSERT(pBack->getWidth() > 0 && pBack->getHeight() > 0);
    GameApp* pApp = GameApp::require();

    FrameLayout layout;
    int w = nWidth;
    int h = nHeight;
    if (pStyle->bHasBorderParts)
        layoutFrame(*this, pStyle, &w, &h, &layout);

    const String sKey = String::format("Frm::%s::%dx%d", pszStyle ? pszStyle : "", w, h);
    if (m_bCacheFrames && pApp->isImageCached(sKey.getBuffer()))
        return pApp->getImage(sKey.getBuffer());

    SmartPtr<Image> pFrame = pApp->createImage(w, h, pStyle->bHasAlpha);
    for (int y = 0; y < h; y += pBack->getHeight()) {
        for (int x = 0; x < w; x += pBack->getWidth())
            placePiece(pFrame.get(), pBack, x, y);
    }

    if (pStyle->bHasBorderParts) {
        Image* pUR = pStyle->lFramePart[FrameStyle::PartUR].get();
        Image* pLL = pStyle->lFramePart[FrameStyle::PartLL].get();
        const int nRightX = w - pUR->getWidth();
        const int nBottomY = h - pLL->getHeight();
        drawSide(pFrame.get(), pStyle, layout, FrameStyle::SideTop, 0);
        drawSide(pFrame.get(), pStyle, layout, FrameStyle::SideBottom, nBottomY);
        drawSide(pFrame.get(), pStyle, layout, FrameStyle::SideLeft, 0);
        drawSide(pFrame.get(), pStyle, layout, FrameStyle::SideRight, nRightX);
        const struct {
            int nPart;
            int x;
            int y;
        } aCorners[4] = { { FrameStyle::PartUL, 0, 0 }, { FrameStyle::PartUR, nRightX, 0 },
            { FrameStyle::PartLL, 0, nBottomY }, { FrameStyle::PartLR, nRightX, nBottomY } };
        for (const auto& corner : aCorners) {
            Image* pCorner = pStyle->lFramePart[corner.nPart].get();
            pFrame->copy(pCorner, corner.x + pCorner->getHotSpotX(), corner.y + pCorner->getHotSpotY());
        }

        // One decoration per corner: the first, from a random start and
        // round the list, that fits the frame or ignores its size.
        for (int nPart = FrameStyle::PartUL; nPart <= FrameStyle::PartLR; ++nPart) {
            const Orn::List<Decoration*>& lDecorations = pStyle->lDecorations[nPart];
            const int nCount = lDecorations.size();
            if (nCount == 0)
                continue;
            const int nStart = m_rnd.range(0, nCount - 1);
            Image* pChosen = nullptr;
            for (int i = 0; i < nCount && !pChosen; ++i) {
                const Decoration* pDecoration = lDecorations[(nStart + i) % nCount];
                Image* pImage = pDecoration->pImage.get();
                if (pDecoration->bIgnoreSize || (pImage->getWidth() <= w && pImage->getHeight() <= h))
                    pChosen = pImage;
            }
            if (!pChosen)
                continue;
            const bool bRight = nPart == FrameStyle::PartUR || nPart == FrameStyle::PartLR;
            const bool bBottom = nPart == FrameStyle::PartLL || nPart == FrameStyle::PartLR;
            const int x = bRight ? w - pChosen->getWidth() : 0;
            const int y = bBottom ? h - pChosen->getHeight() : 0;
            pFrame->drawImage(pChosen, x + pChosen->getHotSpotX(), y + pChosen->getHotSpotY());
        }
    }

    if (m_bCacheFrames)
        pApp->addImage(sKey.getBuffer(), pFrame, false);
    return pFrame;
}

Rect Theme::getFrameBorders(const char* pszStyle)
{
    ORN_TRACE();
    return getFrameStyle(pszStyle)->rBorder;
}

SmartPtr<Image> Theme::getFrameBack(const char* pszStyle)
{
    ORN_TRACE();
    return getFrameStyle(pszStyle)->lFramePart[PartBack];
}

bool Theme::hasFrameBorderParts(const char* pszStyle)
{
    ORN_TRACE();
    return getFrameStyle(pszStyle)->bHasBorderParts;
}

bool Theme::isFrameBackOnly(const char* pszStyle)
{
    ORN_TRACE();
    FrameStyle* pStyle = getFrameStyle(pszStyle);
    return !pStyle->bHasBorderParts && notNULL(pStyle->lFramePart[PartBack]);
}

void Theme::checkFrameStyle(const String& sName, FrameStyle* pStyle)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(String::format("%s: frame style '%s'", m_sName.getBuffer(), sName.getBuffer()).getBuffer());
    bool bEmpty = true;
    for (const SmartPtr<Image>& pPart : pStyle->lFramePart) {
        if (pPart.isNull())
            continue;
        bEmpty = false;
        ORN_ASSERT(pPart->getWidth() > 0 && pPart->getHeight() > 0);
    }
    if (bEmpty)
        return;
    ORN_ASSERT(notNULL(pStyle->lFramePart[PartBack]));
    if (!pStyle->bHasBorderParts)
        return;
    // The checks of a layout are those of any request; the smallest one
    // makes no pieces.
    for (const FrameStyle::Side& side : FrameStyle::s_aSides) {
        int nSize = 0, nSidePieces = 0, nMidPieces = 0;
        layoutFrameSide(pStyle, side.bIsY, side.nLCorner, side.nLSide, side.nMid, side.nRSide, side.nRCorner, 0, &nSize,
            &nSidePieces, &nMidPieces);
    }
}
