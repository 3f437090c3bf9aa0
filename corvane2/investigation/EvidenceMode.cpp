// The evidence scene: its layout, glass, versioned item pictures, clicks,
// first-time tips and the per-frame end check.
#include "corvane2/investigation/EvidenceMode.h"

#include "corvane2/investigation/SuspectBar.h"
#include "corvane2/shell/CVLabelManager.h"
#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/InfoBar.h"
#include "corvane2/shell/TipData.h"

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
using Orn::String;

const float EvidenceMode::GLASS_ZOOM = 2.0f;
const Point EvidenceMode::PICTURE_AT(141.0f, 3.0f);
const float EvidenceMode::PICTURE_SCALE = 0.5f;

namespace {

const int kCentred = 36;
const int kPanelZ = 1116;
const Rect kPanelArea(72, 160, 150, 500);
const Point kPanelTextOffset(-61.0f, 3.0f);
// The tutorial tip of the scene stands here, on its own background.
const int kTipX = 490;
const int kTipY = 300;

CorvaneProfile& profile()
{
    ORN_ASSERT(g_pProfile);
    return *g_pProfile;
}

Point centreOf(const Rect& r)
{
    return Point((r.getLeft() + r.getRight()) * 0.5f, (r.getTop() + r.getBottom()) * 0.5f);
}

} // namespace

const ReaderWord<EvidenceMode> EvidenceMode::s_aEvidenceWords[] = {
    { "background", 2, &EvidenceMode::wordBackground },
};

EvidenceMode::EvidenceMode(const char* pszSceneName, const char* pszTitle, const char* pszDescription)
    : HiddenObjectBase(pszSceneName, pszTitle, pszDescription, "GT_EVIDENCE"),
      m_pMagnifier(nullptr)
{
    ORN_TRACE();
    // Titles and descriptions come from data: never formats.
    logPrintf("Title = %s\n", pszTitle ? pszTitle : "");
    logPrintf("Desc = %s\n", pszDescription ? pszDescription : "");
    m_pFoundSound = new SoundSample("sfx_object_found");
}

EvidenceMode::~EvidenceMode()
{
    ORN_TRACE();
    delete m_pMagnifier;
    m_pMagnifier = nullptr;
}

void EvidenceMode::onEnter()
{
    ORN_TRACE();
    SmartPtr<Image> pFrame = getImage("cursor_mag_big")->clone(false);
    pFrame->setHotSpot(GLASS_HOT_X, GLASS_HOT_Y);

    CVLabelManager* pLabels = new CVLabelManager(this, "Corvane::EvidenceItemLabel");
    pLabels->setArea(kPanelArea);
    pLabels->setIconOffset(kPanelTextOffset);
    pLabels->setZOrder(kPanelZ);
    delete m_pLabelManager;
    m_pLabelManager = pLabels;

    m_pMagnifier =
        new MagnifyingGlass(this, GLASS_ZOOM, GLASS_RADIUS, GLASS_OUTER, GLASS_BASE_Z, GLASS_FRAME_Z, pFrame);
    m_pMagnifier->setVisible(false);

    HiddenObjectBase::onEnter();
    updateMagnifier();

    List<SmartPtr<HOItem>> lSliding = getItemsWithTag(m_lItems, "slidingeffect");
    if (!lSliding.isEmpty())
        m_bAlwaysUpdateMagnifier = true;
    for (SmartPtr<HOItem>& pItem : lSliding)
        startSlidingEffect(pItem, 0.0f);
}

bool EvidenceMode::executeCommand(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aEvidenceWords, *this, pContext, lTokens)
        || HiddenObjectBase::executeCommand(pContext, lTokens, pReader);
}

void EvidenceMode::wordBackground(List<String>& lTokens)
{
    ORN_TRACE();
    SmartPtr<Sprite> pBackground(new Sprite(getImage(lTokens[1].getBuffer()), PICTURE_AT, 1));
    m_pBackground = addSprite(pBackground);
    pBackground->setScale(PICTURE_SCALE);
    if (m_pMagnifier)
        m_pMagnifier->addSource(pBackground, 1);
}

void EvidenceMode::processAction(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    HiddenObjectBase::processAction(pItem);
    if (pItem->nClass != HOItem::CLASS_SCENE_ITEM && pItem->nClass != HOItem::CLASS_HIDDEN_OBJECT)
        return;
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    if (!pSprite)
        return;
    pSprite->setScale(PICTURE_SCALE);
    const Point centre = m_pBackground ? centreOf(m_pBackground->getBounds()) : Point(400.0f, 300.0f);
    SmartPtr<AnimSprite> pAnim = pSprite.dynamicCast<AnimSprite>();
    if (pAnim) {
        m_bAlwaysUpdateMagnifier = true;
        if (pAnim->getAnimation()) {
            for (SmartPtr<Image>& pImage : pAnim->getAnimation()->getImages())
                pImage->alignHotSpot(kCentred);
        }
        pSprite->setPosition(centre);
    } else if (pSprite->getImage()) {
        pSprite->getImage()->alignHotSpot(kCentred);
        pSprite->setPosition(centre);
        // The item's own effects pivot on its pixels.
        pSprite->setPositionKeepImage(centreOf(pSprite->getPhysicalBounds()), true);
    }
    if (m_pMagnifier && addScopeSprite(pItem))
        m_pMagnifier->addSource(pSprite, pSprite->getZOrder());
}

char EvidenceMode::versionLetter(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    const char cWanted = static_cast<char>('a' + (m_nVariant < 0 ? 0 : (m_nVariant > 2 ? 2 : m_nVariant)));
    char cUsed = 'a';
    for (char c = cWanted; c > 'a'; --c) {
        if (pApp->hasImage((pItem->sName + "_" + String(&c, 1) + "_f").getBuffer())) {
            cUsed = c;
            break;
        }
    }
    if (cUsed != cWanted)
        // Once per text: an item asks for each of its three pictures.
        pApp->runtimeWarning(0xF000, "Asset '%s' is missing version '%c'; using version '%c' instead",
            pItem->sName.getBuffer(), cWanted, cUsed);
    return cUsed;
}

String EvidenceMode::createImageByType(SmartPtr<HOItem> pItem, int nType)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    if (pItem->nClass == HOItem::CLASS_HIDDEN_OBJECT) {
        static const char* const s_apszSuffix[] = { "_f", "_p", "_hs" };
        if (nType < IMAGE_SELECTED || nType > IMAGE_HIT_MASK)
            ORN_THROW(Orn::FatalErrorException, String::format("Unknown ImageType %d", nType).getBuffer());
        const char c = versionLetter(pItem);
        return pItem->sName + "_" + String(&c, 1) + s_apszSuffix[nType];
    }
    GameApp* pApp = getApp();
    const char* pszSuffix =
        nType == IMAGE_SCENE ? "_p" : (nType == IMAGE_SELECTED ? "_f" : (nType == IMAGE_HIT_MASK ? "_hs" : nullptr));
    if (pszSuffix) {
        const String sName = pItem->sName + pszSuffix;
        if (pApp->hasImage(sName.getBuffer()))
            return sName;
    }
    return HiddenObjectBase::createImageByType(pItem, nType);
}

void EvidenceMode::animateItemAway(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    if (pItem->pSprite)
        m_pUI->showHintEffect(pItem->pSprite->getPosition());
}

void EvidenceMode::updateMagnifier()
{
    ORN_TRACE();
    if (!m_pMagnifier)
        return;
    const Point p = getApp()->getMousePosition();
    const bool bOver = m_pBackground && m_pBackground->hitTestBounds(p) && !(m_pSuspectBar && m_pSuspectBar->hitTest(p))
        && !(m_pInfoBar && m_pInfoBar->hitTest(p));
    const bool bShow = bOver && m_bMagnifierActive;
    showMagnifier(bShow);
    if (bShow)
        m_pMagnifier->moveWindow(p);
}

void EvidenceMode::showMagnifier(bool bShow)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    if (pApp->getTopMode() == static_cast<GameMode*>(this)) {
        if (bShow)
            pApp->showCursor(false);
        else if (!getSelectedItem())
            pApp->showCursor(true);
    }
    if (m_pMagnifier)
        m_pMagnifier->setVisible(bShow);
    setFuzzyPick(bShow);
}

Point EvidenceMode::getFoundTarget(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // An item whose group has no label flies where the base sends it.
    if (m_pLabelManager && pItem && pItem->pGroup) {
        SmartPtr<HOUILabel> pLabel = m_pLabelManager->findLabel(pItem->pGroup->sName);
        if (pLabel && pLabel->pLabel)
            return pLabel->pLabel->getPosition();
    }
    return HiddenObjectBase::getFoundTarget(pItem);
}

void EvidenceMode::onEffectSprite(SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (m_pMagnifier && pSprite)
        m_pMagnifier->addSource(pSprite, pSprite->getZOrder());
}

void EvidenceMode::onItemRemoved(SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (m_pMagnifier && pSprite)
        m_pMagnifier->removeSource(pSprite);
}

bool EvidenceMode::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (m_pBackground && m_pBackground->hitTestBounds(Point(static_cast<float>(x), static_cast<float>(y))))
        return HiddenObjectBase::onMouseUp(nButton, x, y);
    closePopups();
    return true;
}

void EvidenceMode::onUpdate(float dt)
{
    ORN_TRACE();
    HiddenObjectBase::onUpdate(dt);
    if (getApp()->getTopMode() == static_cast<GameMode*>(this)) {
        CorvaneProfile& player = profile();
        CVTipManager* pTips = player.m_pTipManager;
        if (pTips) {
            const bool bDialogDue =
                pTips->wasShown("EvidenceMode") && player.m_bSpeechPopupSeen && m_pHelpTimer->isExpired();
            if (pTips->tryShowTip(bDialogDue, "EvidenceDialog", nullptr))
                m_pHelpTimer->restart();
            if (!pTips->wasShown("EvidenceMode")) {
                TipData* pData = new TipData();
                pData->m_nX = kTipX;
                pData->m_nY = kTipY;
                pData->m_bTutorialQuery = true;
                if (!pTips->tryShowTip(true, "EvidenceMode", pData))
                    delete pData;
            }
        }
    }
    checkSceneState();
}
