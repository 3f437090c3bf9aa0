// Button faces from a theme's button styles (caption, face image for the
// state, resizing, the disabled look, both cached) and the styles' sounds.
#include "tessel/ui/theme/Theme.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/Sample.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/theme/ThemeStyles.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Copies the rectangle of the face so that its top-left corner lands at
// (x, y), whatever the face's hot spot.
void copyFacePart(Image* pTarget, Image* pFace, const Rect& part, int x, int y)
{
    pTarget->copyRect(pFace, part, x + pFace->getHotSpotX(), y + pFace->getHotSpotY());
}

// The caption as text: drawn in the state's font (or "Theme::Button") into
// an image of the text's width and twice the font's height. A verbatim
// caption (a name a player typed) too wide for a face that does not resize,
// less the style's padding on either side, is drawn in the largest size of
// that font at which it fits on one line, so that the face keeps its width.
SmartPtr<Image> renderCaption(Theme& theme, ButtonStyle* pStyle, int nState, const char* pszText, bool bVerbatim)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    const String& sFont = pStyle->sFont[nState];
    const char* pszFont = sFont.isEmpty() ? "Theme::Button" : sFont.getBuffer();
    SmartPtr<Font> pFont = theme.getFont(pszFont)->clone();
    const char* pszShown = !bVerbatim && pApp->hasString(pszText) ? pApp->getString(pszText) : pszText;
    const SmartPtr<Image>& pFace = pStyle->pImage[nState] ? pStyle->pImage[nState] : pStyle->pImage[0];
    if (bVerbatim && !pStyle->bResize && pFace) {
        const int nRoom = pFace->getWidth() - 2 * pStyle->nPadding;
        if (nRoom > 0 && pFont->getTextWidth(pszShown) >= nRoom)
            pFont = fitThemeFontToText(theme, pszFont, nRoom, 1, pszShown, nullptr, true);
    }
    const int nWidth = pFont->getTextWidth(pszShown);
    const int nHeight = 2 * pFont->getHeight();
    SmartPtr<Image> pCaption = pApp->createImage(nWidth, nHeight, true);
    if (pStyle->bUseTextColor[nState])
        pFont->setColor(pStyle->cTextColor[nState]);
    pFont->drawTextInRect(pCaption, Rect(0, 0, nWidth, nHeight), pszShown);
    return pCaption;
}

} // namespace

SmartPtr<Image> Theme::getButtonImage(const char* pszText, int nState, int nWidth, const char* pszStyle)
{
    ORN_TRACE();
    return getButtonImage(pszText, nState, nWidth, pszStyle, false);
}

SmartPtr<Image> Theme::getButtonImage(const char* pszText, int nState, int nWidth, const char* pszStyle, bool bVerbatim)
{
    ORN_TRACE();
    const char* pszStyleName = pszStyle ? pszStyle : "";
    if (!hasButtonStyle(pszStyleName))
        ORN_THROW(Orn::FatalErrorException, String::format("Unknown button style '%s'", pszStyleName).getBuffer());
    ORN_ASSERT(nState >= 0 && nState < ButtonStyle::StateCount);
    ButtonStyle* pStyle = getButtonStyle(pszStyleName);
    GameApp* pApp = GameApp::require();
    const String sText(pszText ? pszText : "");

    // The caption key: the text lower-cased, or its translation.
    String sCaptionKey = sText.toLower();
    if (!bVerbatim && pApp->hasString(sCaptionKey.getBuffer()))
        sCaptionKey = pApp->getString(sCaptionKey.getBuffer());
    // A style that does not resize shares one face among all widths. A
    // verbatim caption's faces are cached apart from those of the same
    // text looked up.
    const int nWidthUsed = pStyle->bResize ? nWidth : -1;
    const String sFaceName = String::format("%s::%s::%s::%s_%d_%d", m_sName.getBuffer(), bVerbatim ? "BtnV" : "Btn",
        pszStyleName, sText.getBuffer(), nWidthUsed, nState);
    if (pApp->isImageCached(sFaceName.getBuffer()))
        return pApp->getImage(sFaceName.getBuffer());

    const String sCaptionName = "Txt::" + sFaceName;
    SmartPtr<Image> pCaption;
    if (pApp->isImageCached(sCaptionName.getBuffer())) {
        pCaption = pApp->getImage(sCaptionName.getBuffer());
    } else {
        const String sPicture = m_sTextPrefix + sCaptionKey;
        SmartPtr<Image> pSource;
        if (!bVerbatim && pApp->hasImage(sPicture.getBuffer()))
            pSource = pApp->getImage(sPicture.getBuffer());
        else if (!bVerbatim && !sText.isEmpty() && pApp->hasImage(sText.getBuffer()))
            pSource = pApp->getImage(sText.getBuffer());
        else
            pSource = renderCaption(*this, pStyle, nState, sText.getBuffer(), bVerbatim);
        // A copy centred on its middle; the picture keeps its own hot spot.
        pCaption = pSource->clone(false);
        pCaption->setHotSpot(pCaption->getWidth() / 2, pCaption->getHeight() / 2);
        pApp->addImage(sCaptionName.getBuffer(), pCaption, false);
    }

    // This face's own copy, so that fading it leaves the cached caption.
    pCaption = pCaption->clone(false);
    if (nState == 3) {
        if (pCaption->hasAlpha())
            pCaption->multiplyAlpha(128);
        else
            pCaption->setSurfaceAlpha(128);
    }

    SmartPtr<Image> pFaceImage = pStyle->pImage[nState];
    if (!pFaceImage)
        pFaceImage = pStyle->pImage[0];
    if (!pFaceImage)
        ORN_THROW(Orn::FatalErrorException,
            String::format("Button style '%s' of %s has no face image (\"buttonimage normal\")", pszStyleName,
                m_sName.getBuffer())
                .getBuffer());
    Image* pFace = pFaceImage.get();
    const int nFaceW = pFace->getWidth();
    const int nFaceH = pFace->getHeight();

    SmartPtr<Image> pResult;
    if (pStyle->bResize) {
        // The middle of the face between the caps is tiled across, so the
        // caps must leave some of it.
        ORN_ASSERT(pStyle->nCapLeft >= 0 && pStyle->nCapLeft <= nFaceW);
        ORN_ASSERT(pStyle->nCapRight >= 0 && pStyle->nCapRight <= nFaceW);
        const int nCaps = pStyle->nCapLeft + pStyle->nCapRight;
        const int nMid = nFaceW - nCaps;
        ORN_ASSERT(nMid > 0);
        int w = nWidth != -1 ? nWidth : pCaption->getWidth() + 2 * pStyle->nPadding;
        if (pStyle->bTileCenter) {
            int n = (w - nCaps) / nMid + ((w - nCaps) % nMid != 0 ? 1 : 0);
            if ((n - 1) * nMid >= pCaption->getWidth())
                --n;
            w = n * nMid + nCaps;
        }
        pResult = pApp->createImage(w, nFaceH, pFace->hasAlpha());
        const Rect middle(pStyle->nCapLeft, 0, nFaceW - pStyle->nCapRight, nFaceH);
        for (int x = pStyle->nCapLeft; x < w - pStyle->nCapRight; x += nMid)
            copyFacePart(pResult.get(), pFace, middle, x, 0);
        copyFacePart(pResult.get(), pFace, Rect(0, 0, pStyle->nCapLeft, nFaceH), 0, 0);
        // The right cap is taken from one column further left, so the face's
        // last column falls past the edge: the art of the themes is drawn
        // for exactly this placement.
        copyFacePart(pResult.get(), pFace, Rect(nFaceW - pStyle->nCapRight - 1, 0, nFaceW, nFaceH),
            w - pStyle->nCapRight, 0);
    } else {
        const int w = nFaceW > pCaption->getWidth() ? nFaceW : pCaption->getWidth();
        pResult = pApp->createImage(w, nFaceH, pFace->hasAlpha());
        copyFacePart(pResult.get(), pFace, Rect(0, 0, nFaceW, nFaceH), (w - nFaceW) / 2, 0);
    }

    // The caption's hot spot is its centre, so it lands centred, moved by
    // the state's offset.
    pResult->drawImage(pCaption.get(), pResult->getWidth() / 2 + pStyle->nTextOffsetX[nState],
        pResult->getHeight() / 2 + pStyle->nTextOffsetY[nState]);
    pApp->addImage(sFaceName.getBuffer(), pResult, false);
    return pResult;
}

void Theme::playButtonSound(const char* pszEvent, const char* pszStyle)
{
    ORN_TRACE();
    ButtonStyle* pStyle = getButtonStyle(pszStyle);
    const Orn::List<SmartPtr<Sample>>* pSounds = nullptr;
    if (pStyle->hHasSound.hasKey(pszEvent) && pStyle->hHasSound.get(pszEvent)) {
        pSounds = &pStyle->hSounds[pszEvent];
    } else if (m_hBtnStyle.hasKey(String())) {
        ButtonStyle* pDefault = m_hBtnStyle.get(String());
        if (pDefault->hSounds.hasKey(pszEvent))
            pSounds = &pDefault->hSounds[pszEvent];
    }
    if (!pSounds || pSounds->isEmpty())
        return;
    GameApp::require()->playSample(Orn::pickRandom(*pSounds), false, -1);
}

void Theme::playClickSound(const char* pszStyle)
{
    ORN_TRACE();
    playButtonSound("clicked", pszStyle);
}

void Theme::playHighlightSound(const char* pszStyle)
{
    ORN_TRACE();
    playButtonSound("highlighted", pszStyle);
}

void Theme::setButtonTextColor(Color color, int nState, const char* pszStyle)
{
    ORN_TRACE();
    ButtonStyle* pStyle = getButtonStyle(pszStyle);
    for (int i = 0; i < ButtonStyle::StateCount; ++i) {
        if (nState == i || nState == ButtonStyle::StateCount) {
            pStyle->cTextColor[i] = color;
            pStyle->bUseTextColor[i] = true;
        }
    }
}

void Theme::setButtonTextOffset(int x, int y, int nState, const char* pszStyle)
{
    ORN_TRACE();
    ButtonStyle* pStyle = getButtonStyle(pszStyle);
    for (int i = 0; i < ButtonStyle::StateCount; ++i) {
        if (nState == i || nState == ButtonStyle::StateCount) {
            pStyle->nTextOffsetX[i] = x;
            pStyle->nTextOffsetY[i] = y;
        }
    }
}
