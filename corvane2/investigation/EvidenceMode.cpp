// The evidence scene: its layout, glass, versioned item pictures, clicks,
// first-time tips and the per-frame end check.
#include "corvane2/investigation/EvidenceMode.h"

#include "corvane2/hud/CVLabelManager.h"

#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

// The background sprite is placed at PICTURE_AT, and PICTURE_SCALE is applied to it and to each
// scene item and hidden object sprite that processAction handles.
const Point EvidenceMode::PICTURE_AT(141.0f, 3.0f);
const float EvidenceMode::PICTURE_SCALE = 0.5f;

namespace {

const Rect kPanelArea(72, 160, 150, 500);
// The tutorial tip of the scene stands here, on its own background.
const int kTipX = 490;
const int kTipY = 300;

} // namespace

// Only "background" is added here; executeCommand tries this table before the scene base's words,
// and wordBackground takes the image name from the second token.
const ReaderWord<EvidenceMode> EvidenceMode::s_aEvidenceWords[] = {
    { "background", 2, &EvidenceMode::wordBackground },
};

EvidenceMode::EvidenceMode(const char* pszSceneName, const char* pszTitle, const char* pszDescription)
    : HiddenObjectBase(pszSceneName, pszTitle, pszDescription, "GT_EVIDENCE"),
      m_pMagnifier(nullptr)
{
    ORN_TRACE();
    announceScene(pszTitle, pszDescription, "sfx_object_found");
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
    // The glass is made before HiddenObjectBase::onEnter, which loads the script: wordBackground
    // and processAction add sprites to the glass only when m_pMagnifier exists, so making it later
    // would leave the picture and items out of the glass.
    SmartPtr<Image> pFrame = createGlassFrame();
    installLabelPanel(new CVLabelManager(this, "Corvane::EvidenceItemLabel"), kPanelArea);
    m_pMagnifier = createGlass(pFrame);

    HiddenObjectBase::onEnter();
    // Places or hides the glass for the pointer's current position once the script has set up the
    // background.
    updateMagnifier();

    for (SmartPtr<HOItem>& pItem : takeSlidingItems())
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
    // The scale is set after the sprite is added; the sprite joins the glass only when onEnter has
    // already made it.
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
    // Items of any other class keep only the base's set-up and are neither scaled nor given to the
    // glass.
    if (pItem->nClass != HOItem::CLASS_SCENE_ITEM && pItem->nClass != HOItem::CLASS_HIDDEN_OBJECT)
        return;
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    if (!pSprite)
        return;
    pSprite->setScale(PICTURE_SCALE);
    // Items are centred on the picture's bounds; before a background word has run, (400, 300) is
    // used instead.
    const Point centre = m_pBackground ? centreOf(m_pBackground->getBounds()) : Point(400.0f, 300.0f);
    // An animated item changes under the glass by itself.
    if (centreItemSprite(pSprite, centre))
        m_bAlwaysUpdateMagnifier = true;
    if (m_pMagnifier && addScopeSprite(pItem))
        m_pMagnifier->addSource(pSprite, pSprite->getZOrder());
}

char EvidenceMode::versionLetter(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // The variant is clamped to 0..2 and mapped to 'a'..'c'; for example, variant 2 wants 'c' and
    // a negative one wants 'a'.
    const char cWanted = static_cast<char>('a' + (m_nVariant < 0 ? 0 : (m_nVariant > 2 ? 2 : m_nVariant)));
    char cUsed = 'a';
    // Tries the wanted letter and each lower one down to 'b', judging only by the "_f" picture;
    // 'a' is taken without a check. With 'c' wanted and only "<name>_b_f" present, 'b' is used;
    // with neither, 'a'.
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
        // Out-of-range types are fatal for hidden objects; nType then indexes the suffix table
        // directly, so its order must follow the type values from IMAGE_SELECTED to
        // IMAGE_HIT_MASK.
        if (nType < IMAGE_SELECTED || nType > IMAGE_HIT_MASK)
            ORN_THROW(Orn::FatalErrorException, String::format("Unknown ImageType %d", nType).getBuffer());
        const char c = versionLetter(pItem);
        // For an item "lamp" with letter 'b', the hit mask comes out as "lamp_b_hs".
        return pItem->sName + "_" + String(&c, 1) + s_apszSuffix[nType];
    }
    GameApp* pApp = getApp();
    // Other classes use unversioned names and fall through to the base class's naming when the
    // type has no suffix here or the image does not exist.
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
    showHintEffectOver(pItem);
}

void EvidenceMode::updateMagnifier()
{
    ORN_TRACE();
    if (!m_pMagnifier)
        return;
    const Point p = getApp()->getMousePosition();
    // The glass shows only when the pointer is inside the picture's bounds, not over the bars, and
    // the glass is switched on; with no background it stays hidden.
    const bool bOver = m_pBackground && m_pBackground->hitTestBounds(p) && !isOverBars(p);
    const bool bShow = bOver && m_bMagnifierActive;
    showMagnifier(bShow);
    if (bShow)
        m_pMagnifier->moveWindow(p);
}

void EvidenceMode::showMagnifier(bool bShow)
{
    ORN_TRACE();
    // Cursor, glass visibility and fuzzy picking change together, so picking is loose exactly
    // while the glass is up.
    showCursorUnderGlass(bShow);
    if (m_pMagnifier)
        m_pMagnifier->setVisible(bShow);
    setFuzzyPick(bShow);
}

Point EvidenceMode::getFoundTarget(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    return labelTargetOf(pItem);
}

void EvidenceMode::onEffectSprite(SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Effect sprites join the glass at their own z-order, so effects are seen magnified too.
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
    // Clicks outside the picture skip the base's handling, including its busy check; closePopups
    // checks busy itself, and returning true marks the click as taken.
    if (m_pBackground && m_pBackground->hitTestBounds(Point(static_cast<float>(x), static_cast<float>(y))))
        return HiddenObjectBase::onMouseUp(nButton, x, y);
    closePopups();
    return true;
}

void EvidenceMode::onUpdate(float dt)
{
    ORN_TRACE();
    HiddenObjectBase::onUpdate(dt);
    // The dialog tip waits for the hint-help timer here.
    if (getApp()->getTopMode() == static_cast<GameMode*>(this))
        updateSceneTips(true, "EvidenceMode", kTipX, kTipY);
    checkSceneState();
}
