// The game's panel entry: its look, its reveal flash, its palette strike and
// its record.
#include "corvane2/hud/CVUILabel.h"

#include "corvane2/hud/CVLabelManager.h"

#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCApplyPalette.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCGrowBounce.h"
#include "tessel/graphics/controllers/SCLinearTint.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;

namespace {

// Box the label's font is shrunk to fit, in pixels.
const int kTextWidth = 100;
const int kTextHeight = 40;
// Length of the reveal tint and bounce, the palette run and the strike growth, in seconds.
const float kEffectSeconds = 1.0f;
const float kStrikeDelay = 0.1f;
const char* const kPalette = "label_fade_palette";

SmartPtr<Image> palette() { return GameApp::get()->getImage(kPalette); }

} // namespace

CVUILabel::CVUILabel(bool bRevealed) : m_bRevealed(bRevealed)
{
    sIconImage = "mag_glass_list_active";
    sStrikeImage = "evidence_strikethrough";
    cTextColor = Color(255, 255, 255, 255);
}

CVUILabel::~CVUILabel() {}

void CVUILabel::setEmpty()
{
    ORN_TRACE();
    // Only a compare panel's unrevealed label takes the count-text path; every other case is the
    // base's plain strike.
    CVCompareLabelManager* pCompare = dynamic_cast<CVCompareLabelManager*>(pManager);
    if (m_bRevealed || !pCompare) {
        HOUILabel::setEmpty();
        return;
    }
    // The lines are laid for the text the label shows once its group is
    // done; until it is revealed it stays blank.
    SmartPtr<Font> pFont = pLabel->getFont();
    Orn::String sText = pLabel->getText();
    Orn::String sCount = pCompare->getCountText(this);
    pLabel->setFont(fitFontToText(sFontName.getBuffer(), kTextWidth, kTextHeight, sCount.getBuffer(), nullptr, false));
    pLabel->setText(sCount.getBuffer());
    HOUILabel::setEmpty();
    pLabel->setFont(pFont);
    pLabel->setText(sText.getBuffer());
    // Restoring the blank text needs the hot spot and wrapping worked out again, since the base
    // measured the count text.
    pLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
    pLabel->wrapText();
}

void CVUILabel::refreshText()
{
    ORN_TRACE();
    Orn::String sOld = pLabel->getText();
    Orn::String sNew = pManager->getLabelText(this);
    // An unchanged text returns early, so the font is not fitted again and the reveal cannot
    // trigger twice.
    if (sNew == sOld)
        return;
    // Only the change from blank to some text counts as the reveal; later changes just update the
    // text.
    if (!m_bRevealed && sOld.isEmpty()) {
        m_bRevealed = true;
        pLabel->addController(new SCLinearTint(Color(255, 255, 0, 255), Color(255, 255, 255, 255), kEffectSeconds));
        pLabel->addController(new SCGrowBounce(1.0f, 1.15f, 1.0f, kEffectSeconds));
        CVCompareLabelManager* pCompare = dynamic_cast<CVCompareLabelManager*>(pManager);
        if (pCompare)
            pCompare->onLabelRevealed(this);
    }
    // The font is fitted to the new text each time, so a longer text such as a count gets a
    // smaller font within 100 x 40.
    SmartPtr<Font> pFont =
        fitFontToText(sFontName.getBuffer(), kTextWidth, kTextHeight, sNew.getBuffer(), nullptr, false);
    pFont->setColor(cTextColor);
    pLabel->setFont(pFont);
    pLabel->setText(sNew.getBuffer());
    pLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
    // Clearing the base's prepared flag lets the next layout work from the new text and font.
    bPrepared = false;
}

void CVUILabel::setHighlight()
{
    ORN_TRACE();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCApplyPalette(palette(), kEffectSeconds));
    // After the one-second palette run the manager gets callback 0 with this label as its data.
    pQueue->add(new SCCallback(pManager, 0, this));
    pLabel->addController(pQueue);
    // Ending the pulse puts every sprite back at full size; the strike lines
    // are still to grow from nothing (strikeThrough ran just before), so
    // they keep their scale rather than show whole until they start.
    Orn::List<Point> lLineScales;
    for (SmartPtr<Sprite>& pLine : lStrikeLines)
        lLineScales.append(pLine->getScale());
    setPulse(0);
    for (int i = 0; i < lStrikeLines.size(); ++i)
        lStrikeLines[i]->setScale(lLineScales[i]);
}

void CVUILabel::strikeThrough()
{
    ORN_TRACE();
    prepareLayout();
    const int nLines = pLabel->getLineCount();
    // Stops at whichever runs out first: with 3 text lines and 2 strike sprites only 2 lines grow.
    for (int i = 0; i < nLines && i < lStrikeLines.size(); ++i) {
        SmartPtr<Sprite> pLine = lStrikeLines[i];
        const int nLineWidth = pLine->getImage() ? pLine->getImage()->getWidth() : 0;
        // Scale is the label width over the line picture's width: a label 200 wide with a 50-wide
        // line gives 4.0; a missing or zero-width picture gives 0.
        const float fScale =
            nLineWidth > 0 ? static_cast<float>(pLabel->getWidth()) / static_cast<float>(nLineWidth) : 0.0f;
        pLine->addController(new SCApplyPalette(palette(), kEffectSeconds));
        pLine->setAlpha(1.0f);
        // Set to nothing before the delay, so the line stays hidden for the first 0.1 s instead of
        // showing at full size.
        pLine->setScale(0.0f, 0.0f);
        pLine->addController(
            new SCDelayController(kStrikeDelay, new SCScale(0.0f, fScale, 1.0f, 1.0f, kEffectSeconds)));
    }
}

void CVUILabel::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    HOUILabel::persistTo(os);
    // Written after the base record; persistFrom must read it in the same order.
    os.writeBool(m_bRevealed);
}

void CVUILabel::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    HOUILabel::persistFrom(os);
    os.readBool(m_bRevealed);
}
