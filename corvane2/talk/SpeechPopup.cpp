// The speech pop-up: its entries and pages, the rows of portraits and lines,
// the button, the opening bounce, its HUD and what its menu asks for.
#include "corvane2/talk/SpeechPopup.h"

#include "corvane2/common/IPlayMode.h"
#include "corvane2/common/ISuspectBar.h"
#include "corvane2/common/PopupParts.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "corvane2/dialogs/CVGameOptionsDialog.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/hud/UIManager.h"
#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCGrowBounce.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCWhenDone.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <algorithm>

using Orn::SmartPtr;

namespace {

// The window's top-left corner; the rows and the button are placed from it.
const int kWindowX = 170;
const int kWindowY = 58;
// The rows' portrait places, from (kWindowX, 0).
const int kPortraitX[SpeechPopup::MAX_PAGE_ENTRIES] = { 27, 559, 27 };
// Rows 0 and 2 place their portraits on the left at x 170 + 27 = 197. Row 1 places its portrait on
// the right at 170 + 559 = 729 and shows it mirrored.
const int kPortraitY[SpeechPopup::MAX_PAGE_ENTRIES] = { 100, 225, 342 };
// The lines' column and the bottom of the page's budget.
const int kTextWidth = 380;
// Each row's top is kPageBottom - r, where r is the budget still left, so rows run downward as r
// shrinks.
const int kPageBottom = 450;
// A page ends once no more than this is left of its budget.
const int kLeastRoom = 110;
// The spacer's height is taken from the budget only between rows, never after a page's last row.
const int kSpacerHeight = 30;
const int kSpacerCentreX = 295;
// The button's centre, from the window's corner.
const int kButtonCentreX = 290;
const int kButtonCentreY = 424;
const int kHeaderCentreX = 469;
const int kHeaderY = -7;
const int kFontMaxSize = 18;
const float kRowFadeSeconds = 0.2f;
const float kBounceSeconds = 0.5f;

const int kWindowZ = 0;
const int kRowZ = 1;
const int kTextZ = 4;
const int kOverlayZ = 5;
const int kHeaderZ = 6;
const int kButtonZ = 7;
const int kShadeZ = -1;
const int kMaskZ = 0;

// The text split at every separator, empty entries kept, so that the
// entries are the author's as written.
Orn::List<Orn::String> splitKeepingEmpty(const Orn::String& sText, char cSeparator)
{
    // For example, "a%%b" gives "a", "", "b", and a trailing "%" gives an empty last entry. An
    // empty text gives one empty entry.
    Orn::List<Orn::String> lParts;
    int nStart = 0;
    // Each later search starts just past the previous separator.
    for (int nAt = sText.find(cSeparator); nAt >= 0; nAt = sText.find(cSeparator, nStart)) {
        lParts.append(Orn::String(sText.getBuffer() + nStart, nAt - nStart));
        nStart = nAt + 1;
    }
    // The tail after the last separator is always appended, so a text with no "%" becomes a single
    // entry.
    lParts.append(Orn::String(sText.getBuffer() + nStart));
    return lParts;
}

} // namespace

SpeechPopup::SpeechPopup(const char* pszText, const char* pszPortrait)
    : m_pAnchor(479.0f, 293.0f),
      m_bOpenSoundPending(true),
      m_pSuspectBar(nullptr)
{
    ORN_TRACE();
    setText(pszText);
    if (pszPortrait && *pszPortrait) {
        // A single header portrait is centred on x 469. A 200-wide portrait starts at 369.
        const int w = getImage(pszPortrait)->getWidth();
        addHeaderPortrait(pszPortrait, kHeaderCentreX - w / 2);
    }
}

SpeechPopup::SpeechPopup(const char* pszText, const Orn::List<Orn::String>& lPortraits)
    : m_pAnchor(479.0f, 293.0f),
      m_bOpenSoundPending(true),
      m_pSuspectBar(nullptr)
{
    ORN_TRACE();
    setText(pszText);
    // Several portraits stand side by side, centred as a group. Widths 100 and 120 give 220 in
    // total, so they start at 359 and 459.
    int nTotal = 0;
    for (const Orn::String& sName : lPortraits)
        nTotal += getImage(sName.getBuffer())->getWidth();
    int x = kHeaderCentreX - nTotal / 2;
    for (const Orn::String& sName : lPortraits) {
        addHeaderPortrait(sName.getBuffer(), x);
        x += getImage(sName.getBuffer())->getWidth();
    }
}

SpeechPopup::~SpeechPopup() {}

void SpeechPopup::addHeaderPortrait(const char* pszName, int x)
{
    ORN_TRACE();
    SmartPtr<Image> pImage = getImage(pszName)->clone(false);
    pImage->alignHotSpot(Image::HOT_SPOT_LEFT | Image::HOT_SPOT_TOP);
    // The portraits are clones aligned top-left, so (x, -7) is each portrait's top-left corner.
    m_lPortraits.append(addSprite(new Sprite(pImage, x, kHeaderY, kHeaderZ)));
}

void SpeechPopup::setText(const char* pszText)
{
    ORN_TRACE();
    // The entries are consumed by showNextPage, and there is always at least one.
    m_lPages = splitKeepingEmpty(pszText ? pszText : "", '%');
    addFlags(MF_SEE_THROUGH);
    // setText resets the anchor, the suspect bar and the open sound. This means setSuspectBar must
    // be called after setText, or the bar is dropped.
    m_pAnchor = Point(479.0f, 293.0f);
    m_pSuspectBar = nullptr;
    m_bOpenSoundPending = true;
}

void SpeechPopup::setSuspectBar(ISuspectBar* pSuspectBar)
{
    ORN_TRACE();
    m_pSuspectBar = pSuspectBar;
    // The bar is attached to the pop-up while it is open. onClose hands it back to the screen
    // below.
    if (m_pSuspectBar)
        m_pSuspectBar->attach(this);
}

void SpeechPopup::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("popup_window", kWindowX, kWindowY, kWindowZ));
    addSprite(new Sprite("ui_dialogue_bg_overlay", kWindowX, kWindowY, kOverlayZ));
    // The first page is shown before the bounce, so its rows are among the sprites that bounce.
    showNextPage();
    getApp()->showCursor(true);

    // The suspect bar, borrowed from the screen below, stands still.
    Orn::List<SmartPtr<Sprite>> lBouncing;
    // Only the sprites present at this moment bounce. The button, shade, mask and HUD are added
    // afterwards, so they do not.
    for (SmartPtr<Sprite>& pSprite : getSprites()) {
        if (!m_pSuspectBar || !m_pSuspectBar->ownsSprite(pSprite.get()))
            lBouncing.append(pSprite);
    }
    growBounceSprites(lBouncing, m_pAnchor, 0.5f, 1.0f, 1.0f, kBounceSeconds);

    // If the first page took every entry, the button already reads OK.
    addButton(m_lPages.isEmpty() ? "ui_ok" : "ui_next");
    fadeInAfterOpening(*m_pButton);

    // An 80 x 60 image scaled ten times covers 800 x 600 at half alpha, under the window.
    SmartPtr<Sprite> pShade(new Sprite(createImage(80, 60, 0), 140, -43, kShadeZ));
    pShade->setScale(10.0f);
    pShade->setAlpha(0.5f);
    addSprite(pShade);
    addSprite(new Sprite("mask_dialogs_puzzle", 0, 0, kMaskZ));
    // The HUD exists only from here on, so onUpdate checks it for null. The hint, glass and
    // suspects buttons are disabled; only the menu and suspects callbacks are handled in
    // onCallback.
    m_pHud = new UIManager(this);
    m_pHud->createHintButton();
    m_pHud->setHintEnabled(false);
    m_pHud->setMagnifyingGlass(true);
    m_pHud->setMagnifyingGlassEnabled(false);
    m_pHud->getSuspectsButton()->setEnabled(false);
}

void SpeechPopup::addButton(const char* pszBaseName)
{
    ORN_TRACE();
    // The name is remembered so that onCallback swaps the next button for OK only once.
    m_sButtonName = pszBaseName;
    m_pButton = new CustomButton(ID_NEXT, pszBaseName);
    addControl(m_pButton.get());
    m_pButton->setZOrder(kButtonZ);
    placeButton();
}

void SpeechPopup::placeButton()
{
    ORN_TRACE();
    // The button is centred on (170 + 290, 58 + 424) = (460, 482). A 100 x 40 button sits at (410,
    // 462).
    m_pButton->setPosition(Point(static_cast<float>(kWindowX + kButtonCentreX - m_pButton->getWidth() / 2),
        static_cast<float>(kWindowY + kButtonCentreY - m_pButton->getHeight() / 2)));
}

Orn::String SpeechPopup::lineFontFileFor(const Orn::String& sLanguage)
{
    ORN_TRACE();
    // Russian, German and French lines use "garamond.ttf". Every other language uses
    // "oldstyle.TTF".
    if (sLanguage == "ru" || sLanguage == "de" || sLanguage == "fr")
        return "garamond.ttf";
    return "oldstyle.TTF";
}

SmartPtr<Label> SpeechPopup::createTextLabel(const char* pszText, int nHeight)
{
    ORN_TRACE();
    // The font is chosen for the 380-wide column and for the height r still left on the page, up
    // to size 18.
    SmartPtr<Font> pFont = makeTrueTypeFontForHeight(pszText, Rect(0, 0, kTextWidth, nHeight), kFontMaxSize,
        lineFontFileFor(getApp()->getCurrentLanguage()).getBuffer());
    pFont->setColor(Color(76, 47, 3, 255));
    SmartPtr<Label> pLabel(new Label(pszText, 0, 0, kTextZ));
    pLabel->setWidth(kTextWidth, true);
    addSprite(pLabel.get());
    // The label is listed with the page so that clearPage fades it out with the rest of the page.
    m_lPageSprites.append(pLabel.get());
    pLabel->setFont(pFont);
    pLabel->wrapText();
    return pLabel;
}

void SpeechPopup::showNextPage()
{
    ORN_TRACE();
    // Once no entries are left, the next press closes the pop-up instead of showing a page.
    if (m_lPages.isEmpty()) {
        closeOnce();
        return;
    }
    // A page holds at most three entries, and fewer if the budget runs out first.
    const int n = std::min(m_lPages.size(), static_cast<int>(MAX_PAGE_ENTRIES));
    int r = PAGE_BUDGET;
    // The old page starts fading before the new rows are listed, so only the old rows fade.
    clearPage();
    for (int i = 0; i < n; ++i) {
        // The entry is removed even if this row ends the page, because it is shown on this page.
        const Orn::String sEntry = m_lPages.removeFirst();
        const int nBar = sEntry.find('|');
        // An entry without a speaker (no "|", or "|" first) has no portrait:
        // its text is shown as it stands.
        const bool bSpeaker = nBar > 0;
        const Orn::String sLine = bSpeaker ? sEntry.mid(nBar + 1).trim() : sEntry.trim();
        // The second row of a page is the right-hand one.
        const bool bRight = (i % 2) == 1;
        int nPortraitX = kWindowX + kPortraitX[i];
        int nPortraitWidth = 0;
        if (bSpeaker) {
            // The portrait is the speaker's name plus "PU": "Inspector | Hello" uses
            // "InspectorPU".
            const Orn::String sPortrait = sEntry.left(nBar).trim() + "PU";
            SmartPtr<Sprite> pPortrait(
                new Sprite(getImage(sPortrait.getBuffer())->clone(false), nPortraitX, kPortraitY[i], kRowZ));
            if (bRight)
                pPortrait->setScale(-1.0f, 1.0f);
            pPortrait->addController(new SCLinearFade(0.0f, 1.0f, kRowFadeSeconds, true));
            addSprite(pPortrait);
            m_lPageSprites.append(pPortrait);
            // The place and width are read back from the sprite, as it reports them after
            // mirroring.
            nPortraitX = pPortrait->getX();
            nPortraitWidth = pPortrait->getWidth();
        }

        SmartPtr<Label> pLine = createTextLabel(sLine.getBuffer(), r);
        // A right-hand row with its portrait at x 729, 100 wide, and a 380-wide line gives 729 -
        // 100 - 380 + 10 = 259. A left-hand row starts right after its portrait. A row with no
        // speaker has width 0 and starts at the portrait place.
        const int x = bRight ? nPortraitX - nPortraitWidth - pLine->getWidth() + 10 : nPortraitX + nPortraitWidth;
        pLine->setPositionI(x, kPageBottom - r);
        // A short line still uses MIN_ROW_HEIGHT of the budget.
        r -= std::max(pLine->getHeight(), static_cast<int>(MIN_ROW_HEIGHT));
        // The page ends when 110 or less is left, or after the third row, so no spacer follows the
        // last row.
        if (r <= kLeastRoom || i >= MAX_PAGE_ENTRIES - 1)
            break;

        SmartPtr<Image> pSpacer = getImage("speech_dialogue_spacer")->clone(false);
        SmartPtr<Sprite> pSpacerSprite(
            new Sprite(pSpacer, kWindowX + kSpacerCentreX - pSpacer->getWidth() / 2, kPageBottom - r, kRowZ));
        addSprite(pSpacerSprite);
        m_lPageSprites.append(pSpacerSprite);
        r -= kSpacerHeight;
    }
}

void SpeechPopup::clearPage()
{
    ORN_TRACE();
    for (SmartPtr<Sprite>& pSprite : m_lPageSprites) {
        // Each sprite fades from 1 to 0 over 0.2 seconds and is removed once the fade is done.
        pSprite->addController(new SCLinearFade(1.0f, 0.0f, kRowFadeSeconds, true));
        pSprite->addController(new SCWhenDone(new SCRemove()));
    }
    // The list is emptied at once, so the next page's sprites are tracked apart from the ones
    // still fading.
    m_lPageSprites.clear();
}

void SpeechPopup::closeOnce()
{
    ORN_TRACE();
    // The pop-up ends only while it is on the stack and on top. Repeated presses, or a close asked
    // for while a menu is above, do nothing.
    if (getState() == MS_ON_STACK && getApp()->getTopMode() == this)
        endMode();
}

void SpeechPopup::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    switch (nId) {
    case ID_NEXT:
        showNextPage();
        // The last page is on the screen: the button says OK now.
        if (m_lPages.isEmpty() && getState() == MS_ON_STACK && m_sButtonName != "ui_ok") {
            removeSprite(m_pButton.get());
            addButton("ui_ok");
            // The pointer's position is sent again so that the new button learns where the pointer
            // already is.
            pApp->resendMousePosition();
        }
        break;
    case UIManager::ID_MENU:
        // The menu opens over the pop-up, with the pop-up as its owner.
        pApp->pushMode(new CVInGameMenu(this, "", 0));
        break;
    case UIManager::ID_SUSPECTS:
        if (m_pSuspectBar)
            m_pSuspectBar->toggle();
        break;
    case InGameMenu::ID_OPTIONS:
        pApp->pushMode(new CVGameOptionsDialog());
        break;
    case CVInGameMenu::ID_SAVE: {
        // Only a play screen knows what saving its place means; over a
        // puzzle or any other screen the menu's own save is all there is.
        GameMode* pBelow = pApp->getModeCount() > 1 ? pApp->getMode(1) : nullptr;
        // The cast is null both when there is no screen below and when the screen below is not a
        // play screen.
        if (dynamic_cast<IPlayMode*>(pBelow))
            pBelow->onCallback(CVInGameMenu::ID_SAVE, nullptr);
        break;
    }
    default:
        break;
    }
}

void SpeechPopup::onUpdate(float dt)
{
    ORN_TRACE();
    // The open sound plays on the first update after each setText, not in onEnter.
    if (m_bOpenSoundPending) {
        m_bOpenSoundPending = false;
        getApp()->playSample(getSample("sfx_speech_popup_open"), false, -1);
    }
    if (m_pHud)
        m_pHud->updateSoundTimer(dt);
}

void SpeechPopup::onActivate()
{
    ORN_TRACE();
    // The cursor is shown again when a screen above, such as the menu or the options, closes.
    getApp()->showCursor(true);
}

void SpeechPopup::onClose()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    if (m_pSuspectBar) {
        // The bar is hidden and handed back to the screen below, undoing the attach made in
        // setSuspectBar.
        m_pSuspectBar->hideIfShown();
        if (pApp->getModeCount() > 1)
            m_pSuspectBar->attach(pApp->getMode(1));
    }
    pApp->playSample(getSample("sfx_speech_popup_close"), false, -1);
    GameMode::onClose();
}

void SpeechPopup::onClosed()
{
    ORN_TRACE();
    // fire() runs only once the pop-up has fully closed, after onClose has handed the bar back.
    fire();
}
