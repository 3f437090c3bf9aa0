// The compare scene's items: in which copy each is shown, the twins of the
// items both copies show, their pictures by copy and version, and their
// place on their copy.
#include "corvane2/investigation/CompareMode.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

const char* const kTwinSuffix = "_copy";

String halfLetter(bool bUpper) { return bUpper ? "u" : "l"; }

} // namespace

// The n > 0 test keeps a name that is just "_copy" whole. "key_copy" gives "key", and "key" stays
// as it is.
String CompareMode::baseName(const String& sName)
{
    const String sSuffix(kTwinSuffix);
    const int n = sName.length() - sSuffix.length();
    if (n > 0 && sName.right(sSuffix.length()) == sSuffix.getBuffer())
        return sName.left(n);
    return sName;
}

// A shared ".anim" counts for both copies, so an item that has one always gets a twin.
bool CompareMode::hasHalfPicture(SmartPtr<HOItem> pItem, bool bUpper)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    const String& sName = pItem->sName;
    const String h = halfLetter(bUpper);
    return pApp->hasResource((sName + ".anim").getBuffer())
        || pApp->hasResource((sName + "_" + h + ".anim").getBuffer())
        || pApp->hasImage((sName + "_" + h + "_a_f").getBuffer());
}

void CompareMode::processAction(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    const int nClass = pItem->nClass;
    // Other item classes are left entirely to the base.
    if (nClass != HOItem::CLASS_SCENE_ITEM && nClass != HOItem::CLASS_HIDDEN_OBJECT) {
        HiddenObjectBase::processAction(pItem);
        return;
    }
    const bool bUpper = hasHalfPicture(pItem, true);
    const bool bLower = hasHalfPicture(pItem, false);
    // An item that neither copy shows has nothing to click: the script is
    // wrong, and the scene could never be finished.
    if (!bUpper && !bLower)
        ORN_THROW(Orn::FatalErrorException,
            String::format("Item '%s' has a picture in neither half (no '%s_u_a_f' or '%s_l_a_f')",
                pItem->sName.getBuffer(), pItem->sName.getBuffer(), pItem->sName.getBuffer())
                .getBuffer());
    const bool bHidden = nClass == HOItem::CLASS_HIDDEN_OBJECT;
    List<SmartPtr<HOItem>> lSet;
    List<bool> lUpper;
    // An item shown in both copies keeps the upper copy, and a new twin takes the lower.
    if (bUpper && bLower) {
        SmartPtr<HOItem> pTwin = createTwin(pItem);
        lSet.append(pItem);
        lUpper.append(true);
        lSet.append(pTwin);
        lUpper.append(false);
    } else {
        lSet.append(pItem);
        lUpper.append(bUpper);
    }
    for (int i = 0; i < lSet.size(); ++i) {
        if (bHidden)
            setupHiddenObjectHalf(lSet[i], lUpper[i]);
        else
            setupSceneItemHalf(lSet[i], lUpper[i]);
        // Placing comes after setup because placeOnHalf works on the pSprite that setup creates.
        placeOnHalf(lSet[i], lUpper[i]);
    }
}

SmartPtr<HOItem> CompareMode::createTwin(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    const String& sName = pItem->sName;
    const String sTwinName = sName + kTwinSuffix;
    // A script item already named "<name>_copy" would clash with the twin, so the check comes
    // before anything is added.
    if (m_hItems.hasKey(sTwinName))
        ORN_THROW(Orn::FatalErrorException,
            String::format("Duplicate item '%s': the name is kept for the lower picture's copy of '%s'",
                sTwinName.getBuffer(), sName.getBuffer())
                .getBuffer());
    SmartPtr<HOItem> pTwin = createItem();
    pTwin->sName = sTwinName;
    pTwin->nClass = pItem->nClass;
    pTwin->nState = pItem->nState;
    pTwin->nLayer = pItem->nLayer;
    // The twin shares the group pointer but is never put in the group's own list.
    pTwin->pGroup = pItem->pGroup;
    pTwin->hTags = pItem->hTags;
    pTwin->bEnabled = pItem->bEnabled;
    pTwin->nResultState = pItem->nResultState;
    pTwin->nResumeState = pItem->nResumeState;
    pTwin->nSavedResultState = pItem->nSavedResultState;
    pTwin->nSelectedOffsetX = pItem->nSelectedOffsetX;
    pTwin->nSelectedOffsetY = pItem->nSelectedOffsetY;
    // Only the item itself tells its clue.
    if (pTwin->hTags.hasKey("speech"))
        pTwin->hTags.remove("speech");
    // Not in the group's list: the group counts each difference once.
    m_lItems.append(pTwin);
    m_hItems.set(sTwinName, pTwin);

    // A click on the item finds both.
    const String sClick = sName + ":click";
    HOAction* pAction = nullptr;
    // An existing click action gains "find <twin>". Without one, a new action is made that first
    // finds the item itself and then finds the twin.
    if (hasAction(sClick)) {
        // The first action stored under the lower-cased key is used.
        pAction = m_hActions.get(sClick.toLower())[0];
    } else {
        pAction = addGlobalAction(sClick);
        pItem->lActions.append(pAction);
        pAction->lCommands.append(List<String>(String("find")));
    }
    List<String> lFindTwin;
    lFindTwin.append("find");
    lFindTwin.append(sTwinName);
    pAction->lCommands.append(lFindTwin);

    // A click on the twin is a click on the item.
    HOAction* pTwinAction = addGlobalAction(sTwinName + ":click");
    pTwin->lActions.append(pTwinAction);
    List<String> lClick;
    lClick.append("click");
    lClick.append(sName);
    pTwinAction->lCommands.append(lClick);
    return pTwin;
}

void CompareMode::enableItem(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    HiddenObjectBase::enableItem(pItem);
    // Only an item that has a twin enables a second item.
    const String sTwin = pItem ? pItem->sName + kTwinSuffix : String();
    if (pItem && m_hItems.hasKey(sTwin))
        HiddenObjectBase::enableItem(m_hItems.get(sTwin));
}

void CompareMode::chooseFindList()
{
    ORN_TRACE();
    HiddenObjectBase::chooseFindList();
    // A pool draws whole groups from their lists, which hold no twins, and
    // leaves every candidate it did not draw as a decoy: the twins among
    // them. Each twin takes its item's place in the game instead.
    for (int i = 0; i < m_lItems.size(); ++i) {
        SmartPtr<HOItem> pItem = m_lItems[i];
        const String sTwin = pItem->sName + kTwinSuffix;
        // Items without a twin, including the twins themselves, and items the base did not place
        // are skipped.
        if (!m_hItems.hasKey(sTwin) || !m_hPlacedItems.hasKey(pItem->sName))
            continue;
        SmartPtr<HOItem> pTwin = m_hItems.get(sTwin);
        // A twin that was not placed has its animation played here, so it appears with its item.
        if (!m_hPlacedItems.hasKey(sTwin))
            playItemAnimation(pTwin);
        // A hidden item hides its twin; otherwise the twin copies the item's state.
        if (pItem->nState == HOItem::STATE_HIDDEN) {
            if (pTwin->nState != HOItem::STATE_HIDDEN)
                setItemShown(pTwin, false);
        } else {
            pTwin->nState = pItem->nState;
        }
    }
}

String& CompareMode::makeHalfImageName(String& sOut, const String& sName, int nType, bool bUpper)
{
    ORN_TRACE();
    static const char* const s_apszSuffix[] = { "_f", "_p", "_hs" };
    // According to the header, IMAGE_SELECTED to IMAGE_HIT_MASK are types 0 to 2, which index
    // s_apszSuffix.
    if (nType < IMAGE_SELECTED || nType > IMAGE_HIT_MASK)
        ORN_THROW(Orn::FatalErrorException, String::format("Unknown ImageType %d", nType).getBuffer());
    GameApp* pApp = getApp();
    const String h = halfLetter(bUpper);
    // The version is clamped to 0..2; for example, 5 becomes 2, which is 'c'.
    const int nVariant = m_nVariant < 0 ? 0 : (m_nVariant > 2 ? 2 : m_nVariant);
    const char cWanted = static_cast<char>('a' + nVariant);
    // Only the f picture of a version tells whether the version exists.
    char cUsed = 'a';
    // The search goes down from the wanted letter and never checks 'a', which is the fallback. For
    // example, if 'c' is wanted and only the 'a' and 'b' f pictures exist, 'b' is used and a
    // warning is given.
    for (char c = cWanted; c > 'a'; --c) {
        if (pApp->hasImage((sName + "_" + h + "_" + String(&c, 1) + "_f").getBuffer())) {
            cUsed = c;
            break;
        }
    }
    if (cUsed != cWanted)
        pApp->runtimeWarning(0xF000, "Asset '%s' is missing version '%c'; using version '%c' instead",
            sName.getBuffer(), cWanted, cUsed);
    // For example, "key" on the upper copy with version 'b' and type 1 gives "key_u_b_p".
    sOut = sName + "_" + h + "_" + String(&cUsed, 1) + s_apszSuffix[nType];
    return sOut;
}

void CompareMode::setupHiddenObjectHalf(SmartPtr<HOItem> pItem, bool bUpper)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    const String sName = baseName(pItem->sName);
    String sImage;
    // The clone is what gets its hot spot centred.
    pItem->pSelectedImage =
        getImage(makeHalfImageName(sImage, sName, IMAGE_SELECTED, bUpper).getBuffer())->clone(false);
    pItem->pSelectedImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    SmartPtr<Image> pPicture;
    // Without a scene picture, the sprite shows a clone of the selected picture.
    if (pApp->hasImage(makeHalfImageName(sImage, sName, IMAGE_SCENE, bUpper).getBuffer()))
        pPicture = getImage(sImage.getBuffer())->clone(false);
    else
        pPicture = pItem->pSelectedImage->clone(false);
    pPicture->alignHotSpot(Image::HOT_SPOT_CENTER);
    pItem->pSprite = new Sprite(pPicture, Point(0.0f, 0.0f), ITEM_Z);
    // Dropping the animated sprite leaves the plain sprite as the item's only picture.
    pItem->pAnimSprite.release();
    // Each group of a "fixed" item is recorded once.
    if (pItem->hTags.hasKey("fixed") && pItem->pGroup && !m_lFixedGroups.contains(pItem->pGroup))
        m_lFixedGroups.append(pItem->pGroup);
    // A twin has only its "click" line: it gets a "find" of its own too.
    if (!hasCommandWord(pItem, "find")) {
        HOAction* pAction = addGlobalAction(pItem->sName + ":click");
        pItem->lActions.append(pAction);
        pAction->lCommands.append(List<String>(String("find")));
    }
}

void CompareMode::setupSceneItemHalf(SmartPtr<HOItem> pItem, bool bUpper)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    const String sName = baseName(pItem->sName);
    const String h = halfLetter(bUpper);
    String sAnimation = sName + ".anim";
    // The shared ".anim" is preferred over the copy's own "_u.anim" or "_l.anim".
    if (!pApp->hasResource(sAnimation.getBuffer())) {
        sAnimation = sName + "_" + h + ".anim";
        if (!pApp->hasResource(sAnimation.getBuffer()))
            sAnimation = String();
    }
    if (!sAnimation.isEmpty()) {
        pItem->pAnimSprite = new AnimSprite(sAnimation.getBuffer(), Point(0.0f, 0.0f), ITEM_Z);
        pItem->pSprite = pItem->pAnimSprite;
        // An animated item asks for the glass to be updated continually.
        m_bAlwaysUpdateMagnifier = true;
        return;
    }
    // Without an animation, the copy's version-a f picture serves as both the selected and the
    // shown picture.
    SmartPtr<Image> pImage = getImage((sName + "_" + h + "_a_f").getBuffer());
    pItem->pSelectedImage = pImage->clone(false);
    pItem->pSelectedImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    SmartPtr<Image> pPicture = pImage->clone(false);
    pPicture->alignHotSpot(Image::HOT_SPOT_CENTER);
    pItem->pSprite = new Sprite(pPicture, Point(0.0f, 0.0f), ITEM_Z);
    pItem->pAnimSprite.release();
}

void CompareMode::placeOnHalf(SmartPtr<HOItem> pItem, bool bUpper)
{
    ORN_TRACE();
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    if (!pSprite)
        return;
    const int nHalf = bUpper ? 0 : 1;
    pSprite->setScale(PICTURE_SCALE);
    const Point centre =
        nHalf < m_lBackgrounds.size() ? centreOf(m_lBackgrounds[nHalf]->getBounds()) : (bUpper ? UPPER_AT : LOWER_AT);
    centreItemSprite(pSprite, centre);
    // The sprite enters the glass only when addScopeSprite accepts the item.
    if (nHalf < m_lMagnifiers.size() && addScopeSprite(pItem))
        addSpriteToMagnifier(pSprite, m_lMagnifiers[nHalf]);
}
