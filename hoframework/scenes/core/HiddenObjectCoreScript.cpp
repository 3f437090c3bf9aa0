// The scene script: the scene's words (background, magnifying glass, pool,
// groups, items, classes, actions with their command lines and conditions,
// tags, animations), reading a script and setting every item up afterwards.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOLoadCtx.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "hoframework/scenes/core/SceneAssertions.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Expression.h"
#include "orn2/ExpressionParser.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"

#include <memory>

namespace {

// Item pictures and sprites are drawn from this z-order up (plus the layer).
const int ITEM_Z_ORDER = 11;
// Places, offsets, radii and layers a script may give, either way: far past
// any screen, and with the offsets and z-orders added to them still an int.
const int MAX_PLACE = SCRIPT_MAX_PIXELS;
// The magnifying glass's zoom: what it shows is its size divided by it.
const float MIN_ZOOM = 0.01f;
const float MAX_ZOOM = 100.0f;

// A copy of a cached picture, so that moving its hot spot leaves the cache's
// picture alone.
Orn::SmartPtr<Image> copyOfImage(const Orn::String& sName)
{
    ORN_TRACE();
    // getImage returns the shared cached picture; the clone is what callers change with setHotSpot
    // or alignHotSpot, so other users of that name keep the cached hot spot.
    return GameApp::get()->getImage(sName.getBuffer())->clone(false);
}

// Used before optional pictures are fetched, so a missing scene picture or hit mask leads to a
// fallback rather than a getImage call.
bool imageExists(const Orn::String& sName)
{
    ORN_TRACE();
    return GameApp::get()->hasImage(sName.getBuffer());
}

} // namespace

// In the order in which they are tried.
const ReaderWord<HiddenObjectCore, HOLoadCtx> HiddenObjectCore::s_aSceneWords[] = {
    { "background", 2, &HiddenObjectCore::wordBackground },
    { "centeredbackground", 2, &HiddenObjectCore::wordCenteredBackground },
    { "offsettedbackground", 4, &HiddenObjectCore::wordOffsettedBackground },
    { "magglass", 9, &HiddenObjectCore::wordMagGlass },
    { "pool", 2, &HiddenObjectCore::wordPool },
    { "grouppool", 2, &HiddenObjectCore::wordGroupPool },
    { "global", 1, &HiddenObjectCore::wordGlobal },
    { "group", 1, &HiddenObjectCore::wordGroup },
    { "endgroup", 1, &HiddenObjectCore::wordEndGroup },
    { "item", 2, &HiddenObjectCore::wordItem },
    { "class", 2, &HiddenObjectCore::wordClass },
    { "action", 2, &HiddenObjectCore::wordAction },
    { "do", 2, &HiddenObjectCore::wordDo },
    { "condition", 1, &HiddenObjectCore::wordCondition },
    { "layer", 2, &HiddenObjectCore::wordLayer },
    { "starting", 2, &HiddenObjectCore::wordStarting },
    { "hintable", 2, &HiddenObjectCore::wordHintable },
    { "tag", 2, &HiddenObjectCore::wordTag },
    { "plural", 2, &HiddenObjectCore::wordPlural },
    { "animation", 2, &HiddenObjectCore::wordAnimation },
    { "selectedoffset", 3, &HiddenObjectCore::wordSelectedOffset },
};

// Scene words are tried first, in table order. Only a line that none of them handles goes to the
// base ScriptReader.
bool HiddenObjectCore::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // A scene word read without the scene's loading context (a script read
    // other than by loadScene) fails naming the word and the line.
    return runScriptWords(s_aSceneWords, *this, pContext, lTokens)
        || ScriptReader::executeCommand(pContext, lTokens, pReader);
}

// --- The words ---

void HiddenObjectCore::wordBackground(HOLoadCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The cached picture is used as it is, with no copy, because its hot spot is never moved here.
    // The sprite sits at (0, 0) on z-order 1.
    Orn::SmartPtr<Image> pImage = GameApp::get()->getImage(getString(lTokens, -1, false).getBuffer());
    placeBackground(new Sprite(pImage, 0, 0, 1));
}

void HiddenObjectCore::wordCenteredBackground(HOLoadCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The hot spot is centred on a copy, and the sprite goes at half the screen size. On a
    // 1024x768 screen the picture's middle lands at (512, 384).
    Orn::SmartPtr<Image> pImage = copyOfImage(getString(lTokens, -1, true));
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    GameApp* pApp = GameApp::get();
    placeBackground(new Sprite(pImage, pApp->getScreenWidth() / 2, pApp->getScreenHeight() / 2, 1));
}

void HiddenObjectCore::wordOffsettedBackground(HOLoadCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = copyOfImage(getString(lTokens, -1, true));
    // x and y are where the centred hot spot goes, so (0, 0) puts the picture's middle on the
    // screen's corner.
    int x = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    int y = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    placeBackground(new Sprite(pImage, x, y, 1));
}

// The sprite becomes m_pBackground, which the scene-item animation and backgroundCentre placement
// read later. A later background line replaces it.
void HiddenObjectCore::placeBackground(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    m_pBackground = addSprite(pSprite);
    setScopeSprites(m_pBackground);
}

// The frame image comes first, then its hot spot, the zoom, the two radii and the two z-orders,
// eight arguments in all.
void HiddenObjectCore::wordMagGlass(HOLoadCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pFrame = copyOfImage(getString(lTokens, -1, true));
    int nHotX = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    int nHotY = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    pFrame->setHotSpot(nHotX, nHotY);
    float fZoom = getFloatInRange(lTokens, -1, MIN_ZOOM, MAX_ZOOM);
    int nRadius = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    int nOuterRadius = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    int nBaseZ = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    int nFrameZ = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    // Each magglass line appends another effect, and any magglass line turns the scope effects on.
    m_lScopeEffects.append(new MagnifyingGlass(this, fZoom, nRadius, nOuterRadius, nBaseZ, nFrameZ, pFrame));
    m_bScopeEffectsOn = true;
}

void HiddenObjectCore::wordPool(HOLoadCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // loadScene sets the size to -1 before reading, so a script with no pool line leaves -1. The
    // last pool or grouppool line decides both the size and m_bGroupPool.
    m_nPoolSize = getInt(lTokens, -1);
    m_bGroupPool = false;
}

void HiddenObjectCore::wordGroupPool(HOLoadCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_nPoolSize = getInt(lTokens, -1);
    m_bGroupPool = true;
}

void HiddenObjectCore::wordGlobal(HOLoadCtx* pCtx, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // One Global per scene. The group and its item are built together, so both must still be
    // unset.
    if (m_pGlobalGroup)
        ORN_THROW(Orn::FatalErrorException, "A second Global");
    ORN_ASSERT(isNULL(m_pGlobalItem));
    // The global group never starts, and its single item has class CLASS_GLOBAL, for which
    // processAction builds no picture.
    Orn::SmartPtr<HOGroup> pGroup = createGroup();
    pGroup->sName = "$Global";
    pGroup->sDisplayText = "$Global";
    pGroup->sPluralText = "$Global";
    pGroup->bStarting = false;
    m_pGlobalGroup = pGroup;
    Orn::SmartPtr<HOItem> pItem = createItem();
    pItem->nLayer = 0;
    pItem->pGroup = pGroup;
    pItem->sName = "$GlobalItem";
    pItem->nClass = HOItem::CLASS_GLOBAL;
    pItem->nState = HOItem::STATE_READY;
    m_pGlobalItem = pItem;
    pGroup->lItems.append(pItem);
    m_lItems.append(pItem);
    m_hItems.set(pItem->sName, pItem);
    m_lGroups.append(pGroup);
    // The following "Action" lines define the global actions.
    pCtx->pGroup = pGroup;
    pCtx->pItem = pItem;
    pCtx->nItemClass = HOItem::CLASS_GLOBAL;
    pCtx->pAction = nullptr;
}

void HiddenObjectCore::wordGroup(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<HOGroup> pGroup = createGroup();
    // The group name is the rest of the line. An unnamed group gets the number of groups already
    // listed, any global group included, so one after two others becomes "(Group 2)".
    Orn::String sName = lTokens.size() > 1 ? getRestOfLine(lTokens, 1) : Orn::String();
    if (sName.isEmpty())
        sName = Orn::String::format("(Group %d)", m_lGroups.size());
    pGroup->sName = sName;
    m_lGroups.append(pGroup);
    // The shown name is the localised string looked up with the group name as its key.
    pGroup->sDisplayText = GameApp::get()->getString(sName.getBuffer());
    // The label panel puts the count in place of "$N$".
    pGroup->sPluralText = pGroup->sDisplayText + " x$N$";
    // Groups start by default, and a later Class or Starting line may change this. Clearing pItem,
    // the class and the default tags keeps one group's settings from carrying into the next.
    pGroup->bStarting = true;
    pCtx->pGroup = pGroup;
    pCtx->pItem.release();
    pCtx->pAction = nullptr;
    pCtx->nItemClass = HOItem::CLASS_HIDDEN_OBJECT;
    pCtx->hDefaultTags.clear();
}

// Class and default tags are left as they are. The next Group resets them, and until then an Item
// line fails for lack of a group.
void HiddenObjectCore::wordEndGroup(HOLoadCtx* pCtx, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    pCtx->pItem.release();
    pCtx->pGroup.release();
    pCtx->pAction = nullptr;
}

void HiddenObjectCore::wordItem(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // An item belongs to the group now open.
    requireEarlierScriptLine(lTokens, notNULL(pCtx->pGroup), "a Group line");
    // Saved scenes know items by name alone: a second item of a name could
    // never be told apart from the first.
    Orn::String sName = lTokens[1].toLower();
    if (m_hItems.hasKey(sName))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Duplicate item '%s' in %s", sName.getBuffer(), getLocation().getBuffer()).getBuffer());
    Orn::SmartPtr<HOItem> pItem = createItem();
    pCtx->pItem = pItem;
    pItem->nLayer = 0;
    pItem->pGroup = pCtx->pGroup;
    // The class comes from the context: hidden object after Group, or whatever an earlier Class
    // line of this group chose.
    pItem->nClass = pCtx->nItemClass;
    pItem->nState = HOItem::STATE_READY;
    // Hidden objects start hintable, and "Hintable false" removes the tag.
    if (pItem->nClass == HOItem::CLASS_HIDDEN_OBJECT)
        pItem->hTags.set("hintable", "");
    pItem->sName = getString(lTokens, -1, true);
    pCtx->pGroup->lItems.append(pItem);
    pCtx->pAction = nullptr;
    // Default tags are copied after the built-in "hintable" tag and before the item's own Tag
    // lines. A default may therefore overwrite the built-in tag, and the item's lines override
    // both.
    pCtx->hDefaultTags.forEach(
        [&pItem](const Orn::String& sTag, const Orn::String& sValue) { pItem->hTags.set(sTag, sValue); });
    m_lItems.append(pItem);
    m_hItems.set(pItem->sName, pItem);
}

void HiddenObjectCore::wordClass(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Class must come after Group and before the group's first Item, because Item sets pItem. It
    // affects only items read after it.
    if (!pCtx->pGroup || pCtx->pItem)
        ORN_THROW(Orn::FatalErrorException, "'Class' must be used in Group scope");
    Orn::String sClass = getString(lTokens, -1, false);
    Orn::String sLower = sClass.toLower();
    // Class names are matched case-insensitively. An inventory class also marks the group as not
    // starting, while the other two mark it starting, overwriting any earlier Starting line.
    if (sLower == "inventory") {
        pCtx->nItemClass = HOItem::CLASS_INVENTORY;
        pCtx->pGroup->bStarting = false;
    } else if (sLower == "sceneitem") {
        pCtx->nItemClass = HOItem::CLASS_SCENE_ITEM;
        pCtx->pGroup->bStarting = true;
    } else if (sLower == "hiddenobject") {
        pCtx->nItemClass = HOItem::CLASS_HIDDEN_OBJECT;
        pCtx->pGroup->bStarting = true;
    } else {
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Unsupported Item Class: ") + sClass).getBuffer());
    }
}

void HiddenObjectCore::wordAction(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // An item's or a group's action is filed under its owner's name.
    Orn::String sPrefix;
    // With neither an item nor a group open, for example after EndGroup, the names carry no prefix
    // and the action is attached to nothing.
    if (pCtx->pItem)
        sPrefix = pCtx->pItem->sName + ":";
    else if (pCtx->pGroup)
        sPrefix = pCtx->pGroup->sName + ":";
    pCtx->pAction = nullptr;
    // Every name on the line refers to one HOAction. "Action click use" on item key creates
    // "key:click" and maps "key:use" to the same action. That action is then appended to the
    // owner's lActions once per name.
    for (int i = 1; i < lTokens.size(); ++i) {
        Orn::String sName = sPrefix + lTokens[i].toLower();
        if (!pCtx->pAction)
            pCtx->pAction = addGlobalAction(sName);
        else
            setAction(sName, pCtx->pAction);
        if (pCtx->pItem) {
            pCtx->pItem->lActions.append(pCtx->pAction);
            // A click on a scene item with an action of its own is no miss.
            if (pCtx->pItem->nClass == HOItem::CLASS_SCENE_ITEM)
                pCtx->pItem->hTags.set("notpenalty", "");
        } else if (pCtx->pGroup) {
            pCtx->pGroup->lActions.append(pCtx->pAction);
        }
    }
}

void HiddenObjectCore::wordDo(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    if (!pCtx->pAction)
        ORN_THROW(Orn::FatalErrorException, "'Do' must be used in Action scope");
    // The command is stored without its "do" word. lCommands and lPlaces grow together, so index i
    // of each describes the same line.
    Orn::List<Orn::String> lLine(lTokens);
    lLine.removeFirst();
    pCtx->pAction->lCommands.append(lLine);
    pCtx->pAction->lPlaces.append(getLocation());
}

void HiddenObjectCore::wordCondition(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A Condition line with no text after the word adds nothing. Otherwise each line adds one
    // parsed tree to the current action.
    requireEarlierScriptLine(lTokens, pCtx->pAction != nullptr, "an Action line");
    if (lTokens.size() < 2)
        return;
    Orn::String sText = getRestOfLine(lTokens, 1);
    ORN_ASSERT(pCtx->pParser);
    Orn::Expression* pTree = pCtx->pParser->parseText(sText);
    // A parse failure ends loading, with the text and the parser's error in the message.
    if (!pTree)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Invalid condition '%s' : %s", sText.getBuffer(), pCtx->pParser->getError().getBuffer())
                .getBuffer());
    pCtx->pAction->lConditions.append(pTree);
}

void HiddenObjectCore::wordLayer(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, notNULL(pCtx->pItem), "an Item line");
    // The layer is a later addition to the item's z-order, so it shares the bounded range.
    pCtx->pItem->nLayer = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
}

void HiddenObjectCore::wordStarting(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Starting always sets the whole group: the open group if there is one, otherwise the item's
    // group. A Class line read later overwrites the value.
    requireEarlierScriptLine(lTokens, notNULL(pCtx->pGroup) || notNULL(pCtx->pItem), "a Group or Item line");
    Orn::String sValue = getString(lTokens, -1, true);
    bool bStarting;
    if (sValue == "true")
        bStarting = true;
    else if (sValue == "false")
        bStarting = false;
    else
        ORN_THROW(Orn::FatalErrorException, "In valid argument for \"Starting\", should be \"true\" or \"false\"");
    Orn::SmartPtr<HOGroup> pGroup = pCtx->pGroup ? pCtx->pGroup : pCtx->pItem->pGroup;
    ORN_ASSERT(pGroup);
    pGroup->bStarting = bStarting;
}

void HiddenObjectCore::wordHintable(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, notNULL(pCtx->pItem), "an Item line");
    // Only "true" and "false" are accepted. "true" sets the tag with an empty value.
    Orn::String sValue = getString(lTokens, -1, true);
    if (sValue == "true")
        pCtx->pItem->hTags.set("hintable", "");
    else if (sValue == "false")
        removeItemTag(pCtx->pItem, "hintable");
    else
        ORN_THROW(Orn::FatalErrorException, "In valid argument for \"Hintable\", should be \"true\" or \"false\"");
}

void HiddenObjectCore::wordTag(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The value is optional and empty when absent. Inside an item, the tag goes on that item, the
    // global item included. Otherwise it goes into the defaults copied to the group's later items.
    Orn::String sTag = getString(lTokens, -1, true);
    Orn::String sValue = lTokens.size() > 2 ? getString(lTokens, -1, true) : Orn::String();
    if (pCtx->pItem)
        pCtx->pItem->hTags.set(sTag, sValue);
    else
        pCtx->hDefaultTags.set(sTag, sValue);
}

void HiddenObjectCore::wordPlural(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, notNULL(pCtx->pGroup), "a Group line");
    // This replaces the "<name> x$N$" default with the localised rest of the line.
    pCtx->pGroup->sPluralText = GameApp::get()->getString(getRestOfLine(lTokens, 1).getBuffer());
}

void HiddenObjectCore::wordAnimation(HOLoadCtx*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, false);
    // The sprite is added to the scene at the origin on z-order 2. An optional third token sets
    // the z-order one above its value, so 5 gives 6.
    Orn::SmartPtr<AnimSprite> pSprite(new AnimSprite(sName.getBuffer(), Point(0.0f, 0.0f), 2));
    addSprite(pSprite);
    if (lTokens.size() > 2)
        pSprite->setZOrder(getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE) + 1);
    // Each Animation line's sprite is kept in m_lAnimations and set playing "default" as soon as
    // it is read.
    pSprite->addController(new SCPlayAnimation(false, false));
    m_lAnimations.append(pSprite);
    pSprite->play("default", 0.0f, -1);
}

void HiddenObjectCore::wordSelectedOffset(HOLoadCtx* pCtx, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // SelectedOffset needs an item opened by an Item line, the global item included.
    if (!pCtx->pItem)
        ORN_THROW(Orn::FatalErrorException, "SelectedOffset defined outside Item scope");
    pCtx->pItem->nSelectedOffsetX = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
    pCtx->pItem->nSelectedOffsetY = getIntInRange(lTokens, -1, -MAX_PLACE, MAX_PLACE);
}

// --- Reading a scene and setting its items up ---

void HiddenObjectCore::loadScene(const char* pszScript)
{
    ORN_TRACE();
    m_nPoolSize = -1;
    {
        // The context lives only while the script is read. unique_ptr deletes it even if
        // readScript throws, and item setup never sees it.
        std::unique_ptr<HOLoadCtx> pContext(createLoadContext());
        readScript(pszScript, pContext.get());
    }
    // The loop walks a copy taken after reading, in script order, so changes to m_lItems during
    // setup do not affect it. The global item passes through as a no-op.
    Orn::List<Orn::SmartPtr<HOItem>> lItems(m_lItems);
    for (Orn::SmartPtr<HOItem>& pItem : lItems)
        processAction(pItem);
}

void HiddenObjectCore::processAction(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    switch (pItem->nClass) {
    case HOItem::CLASS_INVENTORY:
        // Inventory items get no scene sprite, only a centred copy of the picture named exactly as
        // the item, which must exist.
        pItem->pAnimSprite.release();
        pItem->pSelectedImage = copyOfImage(pItem->sName);
        pItem->pSelectedImage->alignHotSpot(Image::HOT_SPOT_CENTER);
        break;
    case HOItem::CLASS_HIDDEN_OBJECT: {
        // The selection picture is required. The scene picture is optional and falls back to a
        // clone of the selection picture, so centring the sprite's image leaves pSelectedImage
        // alone.
        pItem->pSelectedImage = copyOfImage(createImageByType(pItem, IMAGE_SELECTED));
        pItem->pSelectedImage->alignHotSpot(Image::HOT_SPOT_CENTER);
        Orn::String sScene = createImageByType(pItem, IMAGE_SCENE);
        Orn::SmartPtr<Image> pPicture = imageExists(sScene) ? copyOfImage(sScene) : pItem->pSelectedImage->clone(false);
        pItem->pSprite = new Sprite(pPicture, 0, 0, ITEM_Z_ORDER);
        pItem->pAnimSprite.release();
        Orn::String sMask = createImageByType(pItem, IMAGE_HIT_MASK);
        // The hit mask is optional and is taken from the cache without a copy.
        if (imageExists(sMask))
            pItem->pHitMask = GameApp::get()->getImage(sMask.getBuffer());
        placeItemSprite(pItem);
        // m_lFixedGroups lists each group with a "fixed" item once.
        if (pItem->hTags.hasKey("fixed") && pItem->pGroup && !m_lFixedGroups.contains(pItem->pGroup))
            m_lFixedGroups.append(pItem->pGroup);
        // A hidden object without a scripted "find" is found by a plain click.
        if (!hasCommandWord(pItem, "find")) {
            // The action is named "<item>:click" and holds a single command line, "find".
            HOAction* pAction = addGlobalAction(pItem->sName + ":click");
            pItem->lActions.append(pAction);
            pAction->lCommands.append(Orn::List<Orn::String>(Orn::String("find")));
        }
        break;
    }
    case HOItem::CLASS_SCENE_ITEM: {
        GameApp* pApp = GameApp::get();
        Orn::String sAnimation = pItem->sName + ".anim";
        // A scene item with a "<name>.anim" resource becomes an animated sprite at the
        // background's position, or at the origin without a background. It gets no selection
        // picture, no hit mask and no placeItemSprite call.
        if (pApp->hasResource(sAnimation.getBuffer())) {
            Point at = m_pBackground ? m_pBackground->getPosition() : Point(0.0f, 0.0f);
            pItem->pAnimSprite = new AnimSprite(sAnimation.getBuffer(), at, ITEM_Z_ORDER);
            pItem->pSprite = pItem->pAnimSprite;
            break;
        }
        pItem->pAnimSprite.release();
        // The bare name, then as a hidden object's scene picture, then as its
        // selection picture; the last is used whether or not it exists.
        Orn::String sPicture = createImageByType(pItem, IMAGE_SCENE);
        if (!imageExists(sPicture)) {
            sPicture = createImageByType(pItem, IMAGE_SELECTED);
            if (!imageExists(sPicture))
                sPicture = pictureNameAsHiddenObject(pItem, IMAGE_SCENE, IMAGE_SELECTED);
        }
        // The sprite draws a clone, so placeItemSprite's centring does not move pSelectedImage's
        // hot spot.
        pItem->pSelectedImage = copyOfImage(sPicture);
        pItem->pSprite = new Sprite(pItem->pSelectedImage->clone(false), 0, 0, ITEM_Z_ORDER);
        // The hit mask is sought under the scene-item name, then under the hidden-object name, and
        // is left unset if neither exists.
        Orn::String sMask = createImageByType(pItem, IMAGE_HIT_MASK);
        if (!imageExists(sMask))
            sMask = pictureNameAsHiddenObject(pItem, IMAGE_HIT_MASK, IMAGE_HIT_MASK);
        if (imageExists(sMask))
            pItem->pHitMask = pApp->getImage(sMask.getBuffer());
        placeItemSprite(pItem);
        break;
    }
    case HOItem::CLASS_GLOBAL:
        break;
    default:
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("Unknown Item Class : %d", pItem->nClass).getBuffer());
    }
}

Orn::String HiddenObjectCore::pictureNameAsHiddenObject(Orn::SmartPtr<HOItem> pItem, int nFirst, int nSecond)
{
    ORN_TRACE();
    int nClass = pItem->nClass;
    // createImageByType is asked with the class set to hidden object, and the ScopeGuard puts the
    // real class back on return or on a throw. The second name is returned without checking that
    // it exists.
    pItem->nClass = HOItem::CLASS_HIDDEN_OBJECT;
    Orn::ScopeGuard restore([&pItem, nClass] { pItem->nClass = nClass; });
    Orn::String sName = createImageByType(pItem, nFirst);
    if (!imageExists(sName))
        sName = createImageByType(pItem, nSecond);
    return sName;
}

void HiddenObjectCore::placeItemSprite(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // setScopeSprites gets the item's sprite only when addScopeSprite reports true.
    if (addScopeSprite(pItem))
        setScopeSprites(pItem->pSprite);
    // Item pictures are drawn on canvases the size of the background: centred
    // on it, each lies where it belongs; the sprite is then anchored in the
    // middle of its pixels without moving them.
    Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
    pSprite->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
    // Say the canvas is as large as the background and, once centred, spans 0–1024 by 0–768, with
    // the item's pixels at x 100–200 and y 50–150. The bounds' middle is (150, 100), and
    // setPositionKeepImage moves the anchor there while the pixels stay put.
    pSprite->setPosition(backgroundCentre());
    Rect rcPixels = pSprite->getPhysicalBounds();
    pSprite->setPositionKeepImage(
        Point((rcPixels.getLeft() + rcPixels.getRight()) * 0.5f, (rcPixels.getTop() + rcPixels.getBottom()) * 0.5f),
        true);
}
