// The puzzle hint pop-up: its text and picture names, its frame, ornament,
// picture, text and button, and the shade and mask over the puzzle.
#include "corvane2/talk/PuzzleHint.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "corvane2/player/TipData.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;

namespace {

const char* const kFontFile = "garamondpremrpro-smbd.otf";
const int kFontMaxSize = 23;
const int kTextWidth = 270;
const int kTextHeight = 144;

} // namespace

PuzzleHint::PuzzleHint(const char* pszHintId, int x, int y)
    : TipMode("", nullptr),
      m_sPicture(pictureNameFor(pszHintId))
{
    ORN_TRACE();
    m_sText = getString((Orn::String("HINT_PUZZLE_") + pszHintId).getBuffer());
    TipData* pData = new TipData();
    pData->m_nX = x;
    pData->m_nY = y;
    setTipData(pData);
}

PuzzleHint::~PuzzleHint() {}

Orn::String PuzzleHint::pictureNameFor(const char* pszHintId)
{
    ORN_TRACE();
    Orn::String sName = Orn::String(pszHintId) + "_hint";
    return sName.replaceAll("::", "_").replaceAll("%", "_").toLower();
}

void PuzzleHint::onEnter()
{
    ORN_TRACE();
    const int x = m_pTipData->m_nX;
    const int y = m_pTipData->m_nY;
    addCentredPicture(*this, "ui_hint_bg", x, y, 0);
    addCentredPicture(*this, "ui_hint_magnifyglass", x + 247, y - 73, 1);
    // The picture belongs to the hint; a hint without one shows none.
    if (getApp()->hasImage(m_sPicture.getBuffer()))
        addCentredPicture(*this, m_sPicture.getBuffer(), x + 372, y + 26, 0);

    Orn::String sWrapped;
    SmartPtr<Font> pFont = makeTrueTypeFontForBox(m_sText.getBuffer(), Rect(0, 0, kTextWidth, kTextHeight),
        kFontMaxSize, kFontFile, &sWrapped);
    pFont->setColor(Color(255, 255, 255, 255));
    SmartPtr<Label> pText(new Label(sWrapped.getBuffer(), x - 140, y - 64, 4));
    addSprite(pText.get());
    pText->setFont(pFont);
    pText->setLineCount(10);

    playOpenEffect();

    // The OK button always shows, whatever the placement record says.
    SmartPtr<CustomButton> pOk(
        new CustomButton(CB_OK, "opt_btn_ok_normal", "opt_btn_ok_pressed", "opt_btn_ok_high", "opt_btn_ok_normal"));
    pOk->setZOrder(5);
    addControl(pOk.get());
    pOk->setPositionI(x - 73, y + 128);
    fadeInAfterOpening(*pOk);

    // The shade dims the play area, the mask the case screen's frame.
    SmartPtr<Sprite> pShade(new Sprite(createImage(80, 60, 0), 140, -43, -2));
    pShade->setScale(10.0f);
    pShade->setAlpha(0.5f);
    addSprite(pShade);
    SmartPtr<Sprite> pMask = addSprite(new Sprite("mask_dialogs_puzzle", 0, 0, -1));
    pMask->addController(new SCLinearFade(0.0f, 1.0f, 0.25f, true));
}

bool PuzzleHint::onMouseMove(int /*x*/, int /*y*/) { return true; }
