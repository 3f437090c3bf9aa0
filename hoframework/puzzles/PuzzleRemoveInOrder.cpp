// The remove-in-order puzzle: its script words, picking the topmost item
// under the mouse, removing it or flashing it when it comes too early.
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"

#include <climits>

namespace {

// Items stand at this z-order plus their layer.
enum { Z_ITEMS = 11 };

SpriteController* fadeThere(float fFrom, float fTo, float fSeconds)
{
    ORN_TRACE();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCLinearFade(fFrom, fTo, fSeconds, true));
    pQueue->add(new SCLinearFade(fTo, fFrom, fSeconds, true));
    return pQueue;
}

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleRemoveInOrder, RemoveInOrderContext> PuzzleRemoveInOrder::s_aWords[] = {
    { "orderitem", 3, &PuzzleRemoveInOrder::wordOrderItem },
    { "predecessor", 2, &PuzzleRemoveInOrder::wordPredecessor },
    { "predecesor", 2, &PuzzleRemoveInOrder::wordPredecesor },
    { "sfxcorrect", 2, &PuzzleRemoveInOrder::m_pCorrectSound },
    { "sfxwrong", 2, &PuzzleRemoveInOrder::m_pWrongSound },
};

PuzzleRemoveInOrder::PuzzleRemoveInOrder(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_pCorrectSound(SoundSample::s_pEmptySample),
      m_pWrongSound(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleRemoveInOrder::~PuzzleRemoveInOrder()
{
    ORN_TRACE();
    m_lItems.deleteAll();
}

// --- Script words ---

bool PuzzleRemoveInOrder::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleRemoveInOrder::wordOrderItem(RemoveInOrderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, false);
    int nLayer = getInt(lTokens, -1);
    // The layer is added to the items' base z-order.
    if (nLayer > INT_MAX - Z_ITEMS)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Layer %d in %s is beyond the highest z-order", nLayer, getLocation().getBuffer())
                .getBuffer());
    Orn::SmartPtr<Image> pImage = getImage(sName.getBuffer());
    OrderItem* pItem = new OrderItem();
    m_lItems.append(pItem);
    pItem->sName = sName;
    // Looked up now: they show when the item is clicked.
    if (lTokens.size() > 3)
        pItem->sRemovedImage = getPictureName(lTokens, -1, false);
    if (lTokens.size() > 4)
        pItem->sWrongImage = getPictureName(lTokens, -1, false);
    pItem->pSprite = new Sprite(pImage, m_offset, Z_ITEMS + nLayer);
    addSprite(pItem->pSprite);
    pContext->pItem = pItem;
}

void PuzzleRemoveInOrder::wordPredecessor(RemoveInOrderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, static_cast<bool>(pContext->pItem), "an OrderItem line");
    int nIndex = getInt(lTokens, -1);
    pContext->pItem->lPredecessors.append(nIndex);
    pContext->lPredecessors.append(nIndex);
    pContext->lPredecessorLocations.append(getLocation());
    pContext->lPredecessorOwners.append(m_lItems.size() - 1);
}

void PuzzleRemoveInOrder::wordPredecesor(RemoveInOrderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    GameApp::get()->runtimeWarning(0, "PuzzleRemoveInOrder : please change 'Predecesor' to 'Predecessor' in script");
    wordPredecessor(pContext, lTokens);
}

// --- Life cycle and input ---

void PuzzleRemoveInOrder::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    RemoveInOrderContext context;
    readPuzzleScript(&context);
    checkOrder(context);
}

void PuzzleRemoveInOrder::checkOrder(const RemoveInOrderContext& context)
{
    ORN_TRACE();
    // The solve comes with the last removal: without an item there is none.
    if (m_lItems.isEmpty())
        failMissingLine("OrderItem", "there is nothing to remove");
    // Only now is every item known: a predecessor may name a later one.
    for (int i = 0; i < context.lPredecessors.size(); ++i) {
        int nIndex = context.lPredecessors[i];
        if (nIndex < 0 || nIndex >= m_lItems.size())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Predecessor %d in %s names no item: the script's %d OrderItem lines count from 0",
                    nIndex, context.lPredecessorLocations[i].getBuffer(), m_lItems.size())
                    .getBuffer());
    }
    // Removes, in thought, every item whose predecessors have all gone,
    // as long as one is left: per item the Predecessor lines still
    // waiting, and per item the lines that wait for it.
    Orn::List<int> lWaiting;
    Orn::List<Orn::List<int>> lFollowers;
    for (int i = 0; i < m_lItems.size(); ++i) {
        lWaiting.append(0);
        lFollowers.append(Orn::List<int>());
    }
    for (int k = 0; k < context.lPredecessors.size(); ++k) {
        ++lWaiting[context.lPredecessorOwners[k]];
        lFollowers[context.lPredecessors[k]].append(k);
    }
    Orn::List<int> lFree;
    for (int i = 0; i < m_lItems.size(); ++i) {
        if (lWaiting[i] == 0)
            lFree.append(i);
    }
    int nRemovable = 0;
    while (!lFree.isEmpty()) {
        ++nRemovable;
        for (int k : lFollowers[lFree.removeFirst()]) {
            if (--lWaiting[context.lPredecessorOwners[k]] == 0)
                lFree.append(context.lPredecessorOwners[k]);
        }
    }
    if (nRemovable == m_lItems.size())
        return;
    // An item left waits for another item left: following those leads
    // round a circle, named by the line that closes it.
    Orn::List<int> lPath;
    Orn::List<int> lPathLines;
    int nItem = 0;
    while (lWaiting[nItem] == 0)
        ++nItem;
    while (!lPath.contains(nItem)) {
        lPath.append(nItem);
        int k = 0;
        while (context.lPredecessorOwners[k] != nItem || lWaiting[context.lPredecessors[k]] == 0)
            ++k;
        lPathLines.append(k);
        nItem = context.lPredecessors[k];
    }
    const int nFirst = lPath.indexOf(nItem);
    Orn::String sCircle = Orn::String::format("item %d waits for %d", nItem, context.lPredecessors[lPathLines[nFirst]]);
    for (int i = nFirst + 1; i < lPath.size(); ++i)
        sCircle += Orn::String::format(", %d for %d", lPath[i], context.lPredecessors[lPathLines[i]]);
    const int nClosing = lPathLines.getLast();
    ORN_THROW(Orn::FatalErrorException,
        Orn::String::format("Predecessor %d in %s closes a circle of items waiting for each other (%s): none of them "
                            "could ever be removed",
            context.lPredecessors[nClosing], context.lPredecessorLocations[nClosing].getBuffer(), sCircle.getBuffer())
            .getBuffer());
}

OrderItem* PuzzleRemoveInOrder::findItemAt(const Point& p)
{
    ORN_TRACE();
    OrderItem* pFound = nullptr;
    for (OrderItem* pItem : m_lItems) {
        if (pItem->bRemoved || !pItem->pSprite->hitTestPixel(p, 0))
            continue;
        if (!pFound || pItem->pSprite->getZOrder() > pFound->pSprite->getZOrder())
            pFound = pItem;
    }
    return pFound;
}

bool PuzzleRemoveInOrder::allRemoved() const
{
    ORN_TRACE();
    for (OrderItem* pItem : m_lItems) {
        if (!pItem->bRemoved)
            return false;
    }
    return true;
}

bool PuzzleRemoveInOrder::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y) || nButton != MOUSE_LEFT)
        return true;
    OrderItem* pItem = findItemAt(Point(static_cast<float>(x), static_cast<float>(y)));
    if (!pItem)
        return true;
    for (int nIndex : pItem->lPredecessors) {
        // Every index names an item: checked when the script was read.
        if (!m_lItems[nIndex]->bRemoved) {
            flashTooEarly(pItem);
            return true;
        }
    }
    remove(pItem);
    return true;
}

void PuzzleRemoveInOrder::flashTooEarly(OrderItem* pItem)
{
    ORN_TRACE();
    const Orn::String& sFlash = pItem->sWrongImage.isEmpty() ? pItem->sRemovedImage : pItem->sWrongImage;
    // An item with neither picture has nothing to flash; it still blinks.
    if (!sFlash.isEmpty()) {
        Orn::SmartPtr<Sprite> pFlash(
            new Sprite(sFlash.getBuffer(), pItem->pSprite->getPosition(), pItem->pSprite->getZOrder()));
        addSprite(pFlash);
        pFlash->addController(fadeThere(0.0f, 1.0f, 0.4f));
        pFlash->addController(new SCRemoveWhenDone());
    }
    pItem->pSprite->addController(fadeThere(1.0f, 0.0f, 0.4f));
    m_pWrongSound->play();
}

void PuzzleRemoveInOrder::remove(OrderItem* pItem)
{
    ORN_TRACE();
    pItem->bRemoved = true;
    // A blink still running from an early click would bring the picture
    // back after it has faded away.
    pItem->pSprite->removeAllControllers();
    if (!pItem->sRemovedImage.isEmpty())
        pItem->pSprite->setImageByName(pItem->sRemovedImage.getBuffer());
    pItem->pSprite->addController(new SCLinearFade(1.0f, 0.0f, 0.6f, true));
    m_pCorrectSound->play();
    if (allRemoved())
        onCallback(CB_SOLVED, nullptr);
}
