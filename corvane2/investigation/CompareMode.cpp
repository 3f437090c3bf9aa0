// The compare scene: its layout, glasses and mirrored pointer, clicks, clue
// counter, tips and the per-frame end check.
#include "corvane2/investigation/CompareMode.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/hud/CVLabelManager.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOUILabel.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/Label.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

// The lower copy stands 283 below the upper one (289 - 6), which equals MIRROR_OFFSET. A point
// moved by that offset therefore lands on the same spot of the other copy.
const Point CompareMode::UPPER_AT(141.0f, 6.0f);
const Point CompareMode::LOWER_AT(141.0f, 289.0f);
const float CompareMode::PICTURE_SCALE = 0.5f;
const Point CompareMode::COUNTER_AT(72.0f, 170.0f);

namespace {

// This is the area passed to installLabelPanel for the label panel.
const Rect kPanelArea(72, 180, 150, 675);
// The box that fitFontToText fits the counter text into.
const int kCounterWidth = 130;
const int kCounterHeight = 20;
// How long the counter's fade takes in showTaskLabels.
const float kCounterFadeSeconds = 0.5f;
// The tutorial tip of the scene stands here, beside the pictures' middle.
const int kTipX = 490;
const int kTipY = 300;

} // namespace

// The script reader tries these words before the scene base's own words.
const ReaderWord<CompareMode> CompareMode::s_aCompareWords[] = {
    { "background", 3, &CompareMode::wordBackground },
};

CompareMode::CompareMode(const char* pszSceneName, const char* pszTitle, const char* pszDescription)
    : HiddenObjectBase(pszSceneName, pszTitle, pszDescription, "GT_COMPARE")
{
    ORN_TRACE();
    announceScene(pszTitle, pszDescription, "sfx_difference_found");
}

// The glasses are raw pointers owned here and are deleted; the smart pointers are only dropped.
CompareMode::~CompareMode()
{
    ORN_TRACE();
    for (MagnifyingGlass* pGlass : m_lMagnifiers)
        delete pGlass;
    m_lMagnifiers.clear();
    m_pMirrorCursor = nullptr;
    m_pClueCounter = nullptr;
    m_lBackgrounds.clear();
}

void CompareMode::onEnter()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // One frame image is shared by both glasses.
    SmartPtr<Image> pFrame = createGlassFrame();
    installLabelPanel(new CVCompareLabelManager(this, "Corvane::EvidenceItemLabel"), kPanelArea);
    // Both glasses must exist before the script runs, because wordBackground gives each background
    // to the glass with the same index, 0 for the upper copy.
    for (int i = 0; i < 2; ++i)
        m_lMagnifiers.append(createGlass(pFrame));

    // The mirrored pointer's picture follows the cursor setting. It stays hidden until
    // updateMagnifier finds the pointer over a copy.
    m_pMirrorCursor = new Sprite(getImage(pApp->isCustomCursorEnabled() ? "cursor_magnifying" : "cursor_system"),
        Point(0.0f, 0.0f), MIRROR_Z);
    addSprite(m_pMirrorCursor);
    m_pMirrorCursor->setVisible(false);
    addSprite(new Sprite(getImage("ui_compare_frame"), Point(0.0f, 0.0f), FRAME_Z));

    m_pClueCounter = new Label("", COUNTER_AT, COUNTER_Z);
    addSprite(m_pClueCounter);

    // According to the header, the scene base reads the script here, which brings wordBackground
    // and processAction. The counter and the glasses are updated afterwards, so they see the items
    // the script made.
    HiddenObjectBase::onEnter();
    updateClueCounter();
    updateMagnifier();

    for (SmartPtr<HOItem>& pItem : takeSlidingItems()) {
        // The strip of the upper copy slides at its top, the other at the
        // lower copy's.
        const bool bUpper = pItem->pSprite && pItem->pSprite->getImage()
            && pItem->pSprite->getImage()->getName() == baseName(pItem->sName) + "_u_a_f";
        startSlidingEffect(pItem, bUpper ? UPPER_AT.y : LOWER_AT.y);
    }
}

bool CompareMode::executeCommand(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The compare words are tried first; anything they do not handle falls through to the base.
    return runScriptWords(s_aCompareWords, *this, pContext, lTokens)
        || HiddenObjectBase::executeCommand(pContext, lTokens, pReader);
}

void CompareMode::wordBackground(List<String>& lTokens)
{
    ORN_TRACE();
    SmartPtr<Image> pImage = getImage(lTokens[1].getBuffer());
    const Point aAt[2] = { UPPER_AT, LOWER_AT };
    for (int i = 0; i < 2; ++i) {
        // Both copies share one image. Z-order 1 keeps the backgrounds under the items at ITEM_Z
        // (11).
        SmartPtr<Sprite> pBackground(new Sprite(pImage, aAt[i], 1));
        addSprite(pBackground);
        pBackground->setScale(PICTURE_SCALE);
        m_lBackgrounds.append(pBackground);
        // This guard still gives the backgrounds to the sprite list even if the glasses do not
        // exist yet.
        if (i < m_lMagnifiers.size())
            addSpriteToMagnifier(pBackground, m_lMagnifiers[i]);
    }
    // The core's hit tests and centring know one background: the upper.
    m_pBackground = m_lBackgrounds[0];
}

// --- Where the pointer is ---

bool CompareMode::isOnUpper(const Point& p) { return m_lBackgrounds.size() > 0 && m_lBackgrounds[0]->hitTestBounds(p); }

bool CompareMode::isOnLower(const Point& p) { return m_lBackgrounds.size() > 1 && m_lBackgrounds[1]->hitTestBounds(p); }

// A sprite whose position is above y 289, the lower copy's top, belongs to the upper copy. For
// example, y 150 gives 0 and y 300 gives 1.
int CompareMode::halfOf(SmartPtr<Sprite> pSprite) const { return pSprite->getPosition().y < LOWER_TOP ? 0 : 1; }

bool CompareMode::isItemAt(SmartPtr<HOItem> pItem, const Point& p)
{
    ORN_TRACE();
    // From the upper copy the other place is 283 lower; from anywhere else it is 283 higher. A
    // click at y 100 on the upper copy also tests y 383.
    const float fOffset = isOnUpper(p) ? static_cast<float>(MIRROR_OFFSET) : -static_cast<float>(MIRROR_OFFSET);
    return HiddenObjectBase::isItemAt(pItem, p) || HiddenObjectBase::isItemAt(pItem, Point(p.x, p.y + fOffset));
}

void CompareMode::updateMagnifier()
{
    ORN_TRACE();
    // Nothing happens until onEnter has made both glasses and the mirrored pointer.
    if (m_lMagnifiers.size() < 2 || !m_pMirrorCursor)
        return;
    const Point p = getApp()->getMousePosition();
    const Point offset(0.0f, static_cast<float>(MIRROR_OFFSET));
    Point aPair[2];
    bool bOver = false;
    // aPair[0] is always on the upper copy and aPair[1] is its counterpart on the lower, matching
    // the glasses' order. The mirrored pointer goes to whichever of the two the real pointer is
    // not on.
    if (isOnUpper(p)) {
        aPair[0] = p;
        aPair[1] = p + offset;
        m_pMirrorCursor->setPosition(aPair[1]);
        bOver = true;
    } else if (isOnLower(p)) {
        aPair[0] = p - offset;
        aPair[1] = p;
        m_pMirrorCursor->setPosition(aPair[0]);
        bOver = true;
    }
    // Over the bars, neither a glass nor the mirrored pointer shows, even when a picture lies
    // beneath.
    if (isOverBars(p))
        bOver = false;
    const bool bShow = bOver && m_bMagnifierActive;
    showMagnifier(bShow);
    // The mirrored pointer stands in for the glasses only while they are off or inactive.
    m_pMirrorCursor->setVisible(bOver && !bShow);
    if (bShow) {
        for (int i = 0; i < 2; ++i)
            m_lMagnifiers[i]->moveWindow(aPair[i]);
    }
}

void CompareMode::showMagnifier(bool bShow)
{
    ORN_TRACE();
    showCursorUnderGlass(bShow);
    for (MagnifyingGlass* pGlass : m_lMagnifiers)
        pGlass->setVisible(bShow);
    // Fuzzy picking is on exactly while the glasses show.
    setFuzzyPick(bShow);
}

void CompareMode::addSpriteToMagnifier(SmartPtr<Sprite> pSprite, MagnifyingGlass* pGlass)
{
    ORN_TRACE();
    if (pGlass && pSprite)
        pGlass->addSource(pSprite, pSprite->getZOrder());
}

void CompareMode::removeSpriteFromMagnifier(SmartPtr<Sprite> pSprite, MagnifyingGlass* pGlass)
{
    ORN_TRACE();
    if (pGlass && pSprite)
        pGlass->removeSource(pSprite);
}

void CompareMode::onEffectSprite(SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // This runs only once both glasses exist. halfOf picks the glass from the sprite's y.
    if (pSprite && m_lMagnifiers.size() == 2)
        addSpriteToMagnifier(pSprite, m_lMagnifiers[halfOf(pSprite)]);
}

void CompareMode::onItemRemoved(SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (pSprite && m_lMagnifiers.size() == 2)
        removeSpriteFromMagnifier(pSprite, m_lMagnifiers[halfOf(pSprite)]);
}

// --- Clicks, cursor and labels ---

bool CompareMode::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    // Clicks beside both copies never reach the base; they close the popups and are reported as
    // handled.
    if (isOnUpper(p) || isOnLower(p))
        return HiddenObjectBase::onMouseUp(nButton, x, y);
    closePopups();
    return true;
}

void CompareMode::setMirrorImage(const char* pszImage)
{
    ORN_TRACE();
    if (m_pMirrorCursor)
        m_pMirrorCursor->setImage(getImage(pszImage));
}

void CompareMode::chooseCursor(bool bBusy)
{
    ORN_TRACE();
    // The busy state is kept so that onActivate, onDeactivate and onClose can pick the mirrored
    // pointer's picture.
    m_bBusy = bBusy;
    // With the system cursor, the mirrored pointer's picture is left as it is.
    if (getApp()->isCustomCursorEnabled())
        setMirrorImage(bBusy ? "cursor_hourglass" : "cursor_magnifying");
    HiddenObjectBase::chooseCursor(bBusy);
}

void CompareMode::onActivate()
{
    ORN_TRACE();
    if (getApp()->isCustomCursorEnabled())
        setMirrorImage(m_bBusy ? "cursor_hourglass" : "cursor_magnifying");
    else
        setMirrorImage("cursor_system");
    if (m_pMirrorCursor)
        m_pMirrorCursor->setVisible(true);
    HiddenObjectBase::onActivate();
    // Shown only where the pointer is over a picture.
    updateMagnifier();
}

void CompareMode::onDeactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    // Leaving while busy puts the magnifying picture back without changing m_bBusy, so onActivate
    // can restore the hourglass.
    if (getApp()->isCustomCursorEnabled() && m_bBusy)
        setMirrorImage("cursor_magnifying");
    if (m_pMirrorCursor)
        m_pMirrorCursor->setVisible(false);
    HiddenObjectBase::onDeactivate(pNewTop);
}

void CompareMode::onClose()
{
    ORN_TRACE();
    if (getApp()->isCustomCursorEnabled() && m_bBusy)
        setMirrorImage("cursor_magnifying");
    HiddenObjectBase::onClose();
}

Point CompareMode::getFoundTarget(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // The header describes this as the label of the item's group, falling back to the base's
    // point.
    return labelTargetOf(pItem);
}

void CompareMode::animateItemAway(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    showHintEffectOver(pItem);
}

void CompareMode::showTaskLabels(bool bShow)
{
    ORN_TRACE();
    // A repeated call in the same state returns at once, so it neither restarts the fade nor
    // updates the base again.
    if (bShow == m_bLabelsShown)
        return;
    HiddenObjectBase::showTaskLabels(bShow);
    if (!m_pClueCounter)
        return;
    // Running controllers are removed before a new fade starts or the counter is hidden, so the
    // two never overlap.
    m_pClueCounter->clearPath();
    if (bShow)
        m_pClueCounter->addController(new SCLinearFade(0.25f, 1.0f, kCounterFadeSeconds, true));
    else
        m_pClueCounter->setAlpha(0.0f);
}

void CompareMode::updateClueCounter()
{
    ORN_TRACE();
    if (!m_pClueCounter || !m_pLabelManager)
        return;
    // For example, take two labels: one a group of 3 items with 1 left, and one with no group.
    // Then nLeft is 2 and nTotal is 4, so the text shows 2 found of 4.
    int nLeft = 0;
    int nTotal = 0;
    for (SmartPtr<HOUILabel>& pLabel : m_pLabelManager->getLabels()) {
        SmartPtr<HOGroup> pGroup = m_pLabelManager->findGroup(pLabel->sKey);
        if (pGroup) {
            nLeft += getRemainingCount(pGroup);
            nTotal += pGroup->lItems.size();
        } else {
            ++nLeft;
            ++nTotal;
        }
    }
    // Both texts are a translator's: the format is checked before it is
    // filled, and a bad one shows as it stands.
    const String sText =
        nLeft > 0 ? getFormattedString("CLUES_FOUND_FMT", nTotal - nLeft, nTotal) : getString("NO_CLUES_LEFT_FMT");
    m_pClueCounter->setText(sText.getBuffer());
    SmartPtr<Font> pFont =
        fitFontToText("Corvane::LeftClues", kCounterWidth, kCounterHeight, sText.getBuffer(), nullptr, false);
    pFont->setAlignment(Font::ALIGN_HCENTER);
    m_pClueCounter->setFont(pFont);
    // Centred on its point. A label makes a new picture whenever it changes
    // (so a hot spot set on the picture would not last): the label itself
    // is placed by its size instead.
    m_pClueCounter->updateAppearance();
    if (SmartPtr<Image> pImage = m_pClueCounter->getImage()) {
        const float w = static_cast<float>(pImage->getWidth());
        const float h = static_cast<float>(pImage->getHeight());
        // A 100 x 20 picture lands at (22, 160), which puts its middle on (72, 170).
        m_pClueCounter->setPosition(Point(COUNTER_AT.x - w * 0.5f, COUNTER_AT.y - h * 0.5f));
    }
}

// --- Each frame ---

void CompareMode::onUpdate(float dt)
{
    ORN_TRACE();
    HiddenObjectBase::onUpdate(dt);
    GameApp* pApp = getApp();
    // The tips and the mirrored pointer's spin and alpha update only while this scene is the top
    // mode; checkSceneState runs on every frame.
    if (pApp->getTopMode() == static_cast<GameMode*>(this)) {
        // The dialog tip does not wait for the hint-help timer here.
        updateSceneTips(false, "CompareMode", kTipX, kTipY);
        // The mirrored pointer copies the pointer's spin and shake.
        IVideoDriver* pVideo = pApp->getVideoDriver();
        Sprite* pCursor = pVideo ? pVideo->getCursorSprite() : nullptr;
        if (pCursor && m_pMirrorCursor) {
            m_pMirrorCursor->setRotation(pCursor->getRotation());
            m_pMirrorCursor->setAlpha(pCursor->getAlpha());
        }
    }
    checkSceneState();
}
