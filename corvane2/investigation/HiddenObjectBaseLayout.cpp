// The game's hidden-object scene, the pieces its derived screens build
// alike: the title lines, the glasses and their frame, the label panel, the
// cursor under a glass, where found items fly, item sprites centred on a
// picture, the sliding items and the first-time tips.
#include "corvane2/investigation/HiddenObjectBase.h"

#include "corvane2/hud/CVLabelManager.h"
#include "corvane2/hud/InfoBar.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/hud/UIManager.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/TipData.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOUILabel.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/ui/widgets/Label.h"

using Orn::List;
using Orn::SmartPtr;

// The zoom createGlass passes to each new MagnifyingGlass.
const float HiddenObjectBase::GLASS_ZOOM = 2.0f;

namespace {

// Z-order that installLabelPanel gives the label panel.
const int kPanelZ = 1116;
// Handed to the panel as its icon offset.
const Point kPanelTextOffset(-61.0f, 3.0f);

} // namespace

Point HiddenObjectBase::centreOf(const Rect& r)
{
    // Midpoint of the rectangle's edges: for left 10, top 20, right 30 and bottom 60 it gives (20,
    // 40).
    return Point((r.getLeft() + r.getRight()) * 0.5f, (r.getTop() + r.getBottom()) * 0.5f);
}

void HiddenObjectBase::announceScene(const char* pszTitle, const char* pszDescription, const char* pszFoundSound)
{
    ORN_TRACE();
    // A null title or description is logged as an empty string rather than passed to the format.
    logPrintf("Title = %s\n", pszTitle ? pszTitle : "");
    logPrintf("Desc = %s\n", pszDescription ? pszDescription : "");
    m_pFoundSound = new SoundSample(pszFoundSound);
}

SmartPtr<Image> HiddenObjectBase::createGlassFrame()
{
    ORN_TRACE();
    // The hot spot is set on the image that clone returns, not on the one getImage returned.
    SmartPtr<Image> pFrame = getImage("cursor_mag_big")->clone(false);
    pFrame->setHotSpot(GLASS_HOT_X, GLASS_HOT_Y);
    return pFrame;
}

MagnifyingGlass* HiddenObjectBase::createGlass(SmartPtr<Image> pFrame)
{
    ORN_TRACE();
    MagnifyingGlass* pGlass =
        new MagnifyingGlass(this, GLASS_ZOOM, GLASS_RADIUS, GLASS_OUTER, GLASS_BASE_Z, GLASS_FRAME_Z, pFrame);
    // Each new glass starts hidden.
    pGlass->setVisible(false);
    return pGlass;
}

void HiddenObjectBase::installLabelPanel(CVLabelManager* pLabels, const Rect& area)
{
    ORN_TRACE();
    // The panel is set up before it replaces the current one; the old manager is deleted here, so
    // the scene owns whichever panel was installed last.
    pLabels->setArea(area);
    pLabels->setIconOffset(kPanelTextOffset);
    pLabels->setZOrder(kPanelZ);
    delete m_pLabelManager;
    m_pLabelManager = pLabels;
}

bool HiddenObjectBase::isOverBars(const Point& p) const
{
    ORN_TRACE();
    // Either bar may be null; a missing bar counts as not hit, and a point over either bar counts.
    return (m_pSuspectBar && m_pSuspectBar->hitTest(p)) || (m_pInfoBar && m_pInfoBar->hitTest(p));
}

void HiddenObjectBase::showCursorUnderGlass(bool bGlassShown)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // Only when this scene is the app's top mode does it touch the cursor; otherwise both cases
    // are skipped.
    if (pApp->getTopMode() != static_cast<GameMode*>(this))
        return;
    // With the glass up the cursor is hidden; with it down the cursor comes back only when no item
    // is selected, so a held item leaves the cursor as it was.
    if (bGlassShown)
        pApp->showCursor(false);
    else if (!getSelectedItem())
        pApp->showCursor(true);
}

Point HiddenObjectBase::labelTargetOf(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // An item whose group has no label flies where the base sends it.
    if (m_pLabelManager && pItem && pItem->pGroup) {
        // The label is looked up by the item's group name, and the item flies to that label's
        // position.
        SmartPtr<HOUILabel> pLabel = m_pLabelManager->findLabel(pItem->pGroup->sName);
        if (pLabel && pLabel->pLabel)
            return pLabel->pLabel->getPosition();
    }
    // The qualified call runs this class's own getFoundTarget even if a subclass overrides it.
    return HiddenObjectBase::getFoundTarget(pItem);
}

void HiddenObjectBase::showHintEffectOver(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // An item without a sprite shows no hint effect.
    if (pItem->pSprite)
        m_pUI->showHintEffect(pItem->pSprite->getPosition());
}

bool HiddenObjectBase::centreItemSprite(SmartPtr<Sprite> pSprite, const Point& centre)
{
    ORN_TRACE();
    // For an animated sprite every image of its animation is centred, not just the one on screen.
    SmartPtr<AnimSprite> pAnim = pSprite.dynamicCast<AnimSprite>();
    if (pAnim) {
        if (pAnim->getAnimation()) {
            for (SmartPtr<Image>& pImage : pAnim->getAnimation()->getImages())
                pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
        }
        pSprite->setPosition(centre);
        // True marks the animated case; a plain sprite gives false, and so does one without an
        // image.
        return true;
    }
    // A plain sprite with no image is left untouched.
    if (pSprite->getImage()) {
        pSprite->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
        pSprite->setPosition(centre);
        // The item's own effects pivot on its pixels.
        pSprite->setPositionKeepImage(centreOf(pSprite->getPhysicalBounds()), true);
    }
    return false;
}

List<SmartPtr<HOItem>> HiddenObjectBase::takeSlidingItems()
{
    ORN_TRACE();
    // If any item carries the slidingeffect tag the magnifier flag is raised; this method never
    // lowers it.
    List<SmartPtr<HOItem>> lSliding = getItemsWithTag(m_lItems, "slidingeffect");
    if (!lSliding.isEmpty())
        m_bAlwaysUpdateMagnifier = true;
    return lSliding;
}

void HiddenObjectBase::updateSceneTips(bool bAfterHelpWait, const char* pszTutorialTip, int nTipX, int nTipY)
{
    ORN_TRACE();
    // Needs a loaded profile; a profile without a tip manager shows no tips at all.
    ORN_ASSERT(g_pProfile);
    CorvaneProfile& player = *g_pProfile;
    CVTipManager* pTips = player.m_pTipManager;
    if (!pTips)
        return;
    // The evidence dialog is due once the EvidenceMode tip and the speech popup have both been
    // seen; with bAfterHelpWait the help timer must also have run out, so a call just after
    // another tip restarted it shows nothing.
    const bool bDialogDue =
        pTips->wasShown("EvidenceMode") && player.m_bSpeechPopupSeen && (!bAfterHelpWait || m_pHelpTimer->isExpired());
    // Showing the dialog restarts the help timer, which later tips that wait on it compare
    // against.
    if (pTips->tryShowTip(bDialogDue, "EvidenceDialog", nullptr))
        m_pHelpTimer->restart();
    // The tutorial tip is offered at the given point, as a tutorial query, on each call until the
    // tip manager marks it shown.
    if (!pTips->wasShown(pszTutorialTip)) {
        TipData* pData = new TipData();
        pData->m_nX = nTipX;
        pData->m_nY = nTipY;
        pData->m_bTutorialQuery = true;
        // The data is freed here only when the tip is refused; when it is shown it is not freed
        // here.
        if (!pTips->tryShowTip(true, pszTutorialTip, pData))
            delete pData;
    }
}
