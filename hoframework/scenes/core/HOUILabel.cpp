// A label of the scene's panel: its sprites, text, colour and pulse, the
// crossing out, and its record.
#include "hoframework/scenes/core/HOUILabel.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "hoframework/scenes/core/LabelManager.h"
#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearTint.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/graphics/controllers/SCSinusoidScale.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// The text is wrapped at this width; the strike lines and the tint last
// half a second, the lines start a tenth of a second late.
const int TEXT_WIDTH = 100;
const float EFFECT_SECONDS = 0.5f;
const float STRIKE_DELAY_SECONDS = 0.1f;
const float STRIKE_ALPHA = 0.75f;
const float FINISHED_ALPHA = 0.25f;

// Scans every controller with dynamic_cast and stops at the first of type T; setPulse uses it so
// that a second pulse is never stacked.
template <class T> bool hasControllerOf(Orn::SmartPtr<Sprite> pSprite)
{
    for (int i = 0; i < pSprite->getControllerCount(); ++i) {
        if (dynamic_cast<T*>(pSprite->getController(i)))
            return true;
    }
    return false;
}

// The image of that name when the application has it, else "empty".
Orn::SmartPtr<Image> imageOrEmpty(const Orn::String& sName)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (!sName.isEmpty() && pApp->hasImage(sName.getBuffer()))
        return pApp->getImage(sName.getBuffer());
    return pApp->getImage("empty");
}

} // namespace

// Starts listed, in opaque black, with no pulse and no manager; setManager must come before
// createLabel, because refreshText asks the manager for the text.
HOUILabel::HOUILabel()
    : nState(STATE_LISTED),
      cTextColor(0, 0, 0, 255),
      nZOrder(0),
      nPulse(0),
      bPrepared(false),
      pManager(nullptr)
{
}

HOUILabel::~HOUILabel()
{
    ORN_TRACE();
    lStrikeLines.clear();
    pIcon.release();
    pLabel.release();
}

// Order matters: refreshText needs pLabel, setEmpty needs the wrapped text to count strike lines,
// and setColor and setPulse then reach the label and those lines.
void HOUILabel::createLabel()
{
    ORN_TRACE();
    ptPosition = Point(0.0f, 0.0f);
    // Created with empty text, so refreshText fits a font whenever the manager gives any non-empty
    // text.
    pLabel = new Label("", 0, 0, nZOrder, TEXT_WIDTH, true);
    pLabel->setFontByName(sFontName.getBuffer());
    pLabel->setAlignment(Font::ALIGN_LEFT);
    refreshText();
    setEmpty();
    // A copy: centring the hot spot leaves the shared picture as it is.
    Orn::SmartPtr<Image> pIconImage = imageOrEmpty(sIconImage)->clone(false);
    pIconImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    pIcon = new Sprite(pIconImage, 0, 0, nZOrder);
    setColor(cTextColor, true);
    setPulse(nPulse);
}

void HOUILabel::setEmpty()
{
    ORN_TRACE();
    pLabel->wrapText();
    int nLines = pLabel->getLineCount();
    // One image is shared by every strike line.
    Orn::SmartPtr<Image> pLine = imageOrEmpty(sStrikeImage);
    lStrikeLines.clear();
    // One sprite more than there are wrapped lines: two lines give three sprites, each transparent
    // until strikeThrough shows it.
    for (int i = 0; i <= nLines; ++i) {
        Orn::SmartPtr<Sprite> pSprite(new Sprite(pLine, 0, 0, nZOrder + 1));
        pSprite->setAlpha(0.0f);
        lStrikeLines.append(pSprite);
    }
}

void HOUILabel::setColor(Color color, bool bImmediate)
{
    ORN_TRACE();
    // The label is put in front of a copy of the strike lines, so one loop handles them all
    // without changing lStrikeLines.
    Orn::List<Orn::SmartPtr<Sprite>> lSprites(lStrikeLines);
    lSprites.prepend(pLabel);
    for (Orn::SmartPtr<Sprite>& pSprite : lSprites) {
        // A tint still running is removed so that two tints never act on the sprite at once.
        pSprite->removeControllersOf<SCLinearTint>();
        if (bImmediate)
            pSprite->setColor(color);
        else
            pSprite->addController(new SCLinearTint(pSprite->getColor(), color, EFFECT_SECONDS));
    }
    // Stored even while a tint is running, so refreshText gives a new font the target colour.
    cTextColor = color;
}

void HOUILabel::setPulse(int nMode)
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<Sprite>> lSprites(lStrikeLines);
    lSprites.prepend(pLabel);
    for (Orn::SmartPtr<Sprite>& pSprite : lSprites) {
        // Mode 0 stops the pulse and restores scale 1; mode 1 adds a pulse only when none is
        // present; any other mode changes nothing.
        if (nMode == 0) {
            pSprite->removeControllersOf<SCSinusoidScale>();
            pSprite->setScale(1.0f);
        } else if (nMode == 1 && !hasControllerOf<SCSinusoidScale>(pSprite)) {
            pSprite->addController(new SCSinusoidScale(0.9f, 1.1f, 1.0f, 0.0f));
        }
    }
}

void HOUILabel::refreshText()
{
    ORN_TRACE();
    Orn::String sNew = pManager->getLabelText(this);
    // Unchanged text returns early, keeping the fitted font and the prepared layout.
    if (sNew == pLabel->getText().getBuffer())
        return;
    // The theme font shrunk until the wrapped text fits 30 pixels; a new
    // font of the label's own.
    Orn::SmartPtr<Font> pFont = fitFontToText(sFontName.getBuffer(), TEXT_WIDTH, 30, sNew.getBuffer(), nullptr, false);
    pFont->setColor(cTextColor);
    pLabel->setFont(pFont);
    pLabel->setText(sNew.getBuffer());
    pLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
    // The new text needs a new wrap, which prepareLayout redoes on its next call.
    bPrepared = false;
}

void HOUILabel::setManager(LabelManager* pNewManager) { pManager = pNewManager; }

LabelManager* HOUILabel::getManager() { return pManager; }

void HOUILabel::setFinishing() { nState = STATE_FINISHING; }

void HOUILabel::setHighlight()
{
    ORN_TRACE();
    pLabel->refreshAppearance();
    // The hot spot is reset to the corner before the text is rewrapped, then centred again for the
    // new layout.
    if (pLabel->getImage())
        pLabel->getImage()->setHotSpot(0, 0);
    pLabel->wrapText();
    pLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
    // The queue holds a delayed fade from 1 to FINISHED_ALPHA, then a call back to the manager
    // with 0 and this label.
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelayController(EFFECT_SECONDS, new SCLinearFade(1.0f, FINISHED_ALPHA, EFFECT_SECONDS, true)));
    pQueue->add(new SCCallback(pManager, 0, this));
    pLabel->addController(pQueue);
    // The pulse is stopped before the tint, so the finished label rests at scale 1 while it turns
    // to the manager's highlight colour over half a second.
    setPulse(0);
    setColor(pManager->getColor("highlight"), false);
}

void HOUILabel::strikeThrough()
{
    ORN_TRACE();
    // Makes sure the line count matches the current text before any strike line is shown.
    prepareLayout();
    int nLines = pLabel->getLineCount();
    // Bounded by both counts, so text that now wraps to more lines than setEmpty made sprites for
    // strikes only as many lines as there are sprites.
    for (int i = 0; i < nLines && i < lStrikeLines.size(); ++i) {
        Orn::SmartPtr<Sprite> pLine = lStrikeLines[i];
        int nLineWidth = pLine->getImage() ? pLine->getImage()->getWidth() : 0;
        // The strike image is stretched to the label's width: an 80-pixel label over a 40-pixel
        // line image gives 2, and an image of zero width gives 0.
        float fRatio = nLineWidth > 0 ? static_cast<float>(pLabel->getWidth()) / static_cast<float>(nLineWidth) : 0.0f;
        pLine->setAlpha(STRIKE_ALPHA);
        pLine->setScale(0.0f);
        pLine->addController(
            new SCDelayController(STRIKE_DELAY_SECONDS, new SCScale(0.0f, fRatio, 1.0f, 1.0f, EFFECT_SECONDS)));
    }
}

void HOUILabel::prepareLayout()
{
    ORN_TRACE();
    // Cached until refreshText changes the text.
    if (bPrepared)
        return;
    pLabel->wrapText();
    pLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
    bPrepared = true;
}

void HOUILabel::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeString(sKey);
    // Only the key, state and text make up the record; the sprites, font and colour are not part
    // of it.
    os.writeInt32(nState);
    os.writeString(sText);
}

void HOUILabel::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    sKey = HORecordIO::readString(os);
    os.readInt32(nState);
    sText = HORecordIO::readString(os);
}

void HOUILabel::finish()
{
    ORN_TRACE();
    // The state is set first, then the lines strike through, and setHighlight starts the fade, the
    // callback and the colour change.
    setFinishing();
    strikeThrough();
    setHighlight();
}

Orn::List<Orn::SmartPtr<Sprite>> HOUILabel::getSprites() const
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<Sprite>> lSprites;
    // A null label or icon, as before createLabel, is left out; the strike lines always follow.
    if (pLabel)
        lSprites.append(pLabel);
    if (pIcon)
        lSprites.append(pIcon);
    lSprites.appendAll(lStrikeLines);
    return lSprites;
}
