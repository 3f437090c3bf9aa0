// The scene's save data: the global state and the scene state written into an
// object stream with checkpoint words, kept as escaped text in a save record,
// read back into a scene fresh from its script, the pending work resumed, and
// a record that cannot be read discarded so that the scene starts afresh.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/HORecordIO.h"
#include "hoframework/scenes/core/HOSaveData.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/TextUtils.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"

#include <memory>

namespace {

void readCheckpoint(Orn::ObjectStreamer& os, unsigned int nExpected)
{
    ORN_TRACE();
    unsigned int nWord;
    os.readInt32(nWord);
    if (nWord != nExpected)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Wrong checkpoint - expected 0x%08X, got 0x%08X", nExpected, nWord).getBuffer());
}

// A list of strings embedded in place: the tag byte (not examined), then the
// list, its count checked against the bytes left.
void readNames(Orn::ObjectStreamer& os, Orn::List<Orn::String>& lNames)
{
    ORN_TRACE();
    unsigned char bTag;
    os.readByte(bTag);
    HORecordIO::readStringList(os, lNames);
}

Orn::List<Orn::String> namesOf(const Orn::List<Orn::SmartPtr<HOItem>>& lItems)
{
    ORN_TRACE();
    Orn::List<Orn::String> lNames;
    for (const Orn::SmartPtr<HOItem>& pItem : lItems)
        lNames.append(pItem->sName);
    return lNames;
}

// A command line as one text, told apart from every other line whatever
// its tokens hold: each token after its length.
Orn::String lineKey(const Orn::List<Orn::String>& lLine)
{
    Orn::String sKey;
    for (const Orn::String& sToken : lLine)
        sKey += Orn::String::format("%d:", sToken.length()) + sToken;
    return sKey;
}

// The first name that occurs twice, or null.
const Orn::String* findDuplicate(const Orn::List<Orn::String>& lNames)
{
    ORN_TRACE();
    Orn::Hash<Orn::String, bool> hSeen(97);
    for (const Orn::String& sName : lNames) {
        if (hSeen.hasKey(sName))
            return &sName;
        hSeen.set(sName, true);
    }
    return nullptr;
}

// A new writable stream with a streamer's header and whatever fnWrite puts
// after it; the caller owns it.
template <class F> Orn::MemStream* writeStream(F fnWrite)
{
    ORN_TRACE();
    std::unique_ptr<Orn::MemStream> pMem(new Orn::MemStream());
    {
        Orn::ObjectStreamer os(pMem.get(), false);
        fnWrite(os);
    }
    return pMem.release();
}

// The stream's bytes read back through a streamer.
template <class F> void readStream(const Orn::MemStream& mem, F fnRead)
{
    ORN_TRACE();
    std::unique_ptr<Orn::MemStream> pReader(mem.makeReader());
    Orn::ObjectStreamer os(pReader.get(), false);
    fnRead(os);
}

} // namespace

// --- The streams ---

void HiddenObjectCore::saveGlobalState(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    os.writeInt32(CHECK_STATE);
    Orn::persistTo(os, namesOf(m_lInventory));
    Orn::persistTo(os, m_lGlobalConditions);
}

void HiddenObjectCore::loadGlobalState(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    readCheckpoint(os, CHECK_STATE);
    Orn::List<Orn::String> lNames;
    readNames(os, lNames);
    if (const Orn::String* pDuplicate = findDuplicate(lNames))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Global Load:: Duplicate item Id: %s", pDuplicate->getBuffer()).getBuffer());
    // Every name is known, and an inventory item, before the inventory
    // changes.
    Orn::List<Orn::SmartPtr<HOItem>> lCarried;
    for (const Orn::String& sName : lNames) {
        Orn::SmartPtr<HOItem> pItem = m_hItems.get(sName);
        if (pItem->nClass != HOItem::CLASS_INVENTORY)
            ORN_THROW(Orn::BadStreamFormatException,
                Orn::String::format("Global Load:: '%s' is not an inventory item", sName.getBuffer()).getBuffer());
        lCarried.append(pItem);
    }
    m_lInventory.clear();
    m_hInventory.clear();
    for (Orn::SmartPtr<HOItem>& pItem : lCarried) {
        putBackInPlay(pItem);
    }
    readNames(os, m_lGlobalConditions);
}

void HiddenObjectCore::saveState(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    os.writeInt32(CHECK_STATE);
    os.writeInt32(static_cast<int>(SCENE_STATE_VERSION));
    os.writeInt32(m_nClickBlock);
    os.writeBool(m_bScopeEffectsOn);
    os.writeString(m_pSelectedItem ? m_pSelectedItem->sName : Orn::String());
    os.writeInt32(CHECK_CONDITIONS);
    Orn::persistTo(os, m_lConditions);
    os.writeInt32(CHECK_ITEMS);
    for (Orn::SmartPtr<HOItem>& pItem : m_lItems)
        pItem->persistTo(os);
    os.writeInt32(CHECK_PLACED);
    Orn::persistTo(os, namesOf(m_lPlacedItems));
    os.writeInt32(CHECK_GROUPS);
    for (Orn::SmartPtr<HOGroup>& pGroup : m_lGroups)
        pGroup->persistTo(os);
    os.writeInt32(CHECK_EMITTERS);
    os.writeByte(static_cast<unsigned char>(0));
    HOParticleEmitter::writeTable(os, m_hEmitters);
    os.writeInt32(CHECK_PENDING);
    Orn::persistTo(os, namesOf(m_lPendingItems));
    os.writeInt32(CHECK_SOUNDS);
    Orn::List<Orn::String> lSounds;
    for (Orn::SmartPtr<SoundSample>& pSound : m_lLoopedSamples)
        lSounds.append(pSound->getName());
    Orn::persistTo(os, lSounds);
    os.writeBool(m_bEndRequested);
    os.writeInt32(m_nFoundCount);
}

void HiddenObjectCore::loadState(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    readCheckpoint(os, CHECK_STATE);
    int nVersion;
    os.readInt32(nVersion);
    if (nVersion < 1)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Scene state: unknown version %d", nVersion).getBuffer());
    os.readInt32(m_nClickBlock);
    // Version 1 did not save the flag.
    if (nVersion >= 2)
        os.readBool(m_bScopeEffectsOn);
    else
        m_bScopeEffectsOn = false;
    // The picture under the mouse is built only when an item is selected in
    // play.
    Orn::String sSelected = HORecordIO::readString(os);
    if (sSelected.isEmpty())
        m_pSelectedItem.release();
    else
        m_pSelectedItem = m_hItems.get(sSelected);

    readCheckpoint(os, CHECK_CONDITIONS);
    readNames(os, m_lConditions);

    readCheckpoint(os, CHECK_ITEMS);
    for (Orn::SmartPtr<HOItem>& pItem : m_lItems) {
        // A failure names the item whose record it is.
        Orn::CallTrace::setNote(pItem->sName.getBuffer());
        pItem->persistFrom(os);
    }
    Orn::CallTrace::setNote("");

    readCheckpoint(os, CHECK_PLACED);
    Orn::List<Orn::String> lPlaced;
    readNames(os, lPlaced);
    readCheckpoint(os, CHECK_GROUPS);
    if (const Orn::String* pDuplicate = findDuplicate(lPlaced))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Duplicate item Id: %s", pDuplicate->getBuffer()).getBuffer());
    for (const Orn::String& sName : lPlaced) {
        Orn::SmartPtr<HOItem> pItem = m_hItems.get(sName);
        putBackInPlay(pItem);
    }
    for (Orn::SmartPtr<HOGroup>& pGroup : m_lGroups) {
        Orn::CallTrace::setNote(pGroup->sName.getBuffer());
        pGroup->persistFrom(os);
    }
    Orn::CallTrace::setNote("");

    readCheckpoint(os, CHECK_EMITTERS);
    unsigned char bTag;
    os.readByte(bTag);
    HOParticleEmitter::readTable(os, m_hEmitters);
    // Each waits its saved remaining delay anew.
    m_hEmitters.forEach([this](const Orn::String&, HOParticleEmitter* const& pEmitter) { pEmitter->start(this); });

    readCheckpoint(os, CHECK_PENDING);
    Orn::List<Orn::String> lPending;
    readNames(os, lPending);
    readCheckpoint(os, CHECK_SOUNDS);
    for (const Orn::String& sName : lPending)
        m_lPendingItems.append(m_hItems.get(sName));

    Orn::List<Orn::String> lSounds;
    readNames(os, lSounds);
    for (const Orn::String& sName : lSounds) {
        Orn::SmartPtr<SoundSample> pSound(new SoundSample(sName.getBuffer()));
        m_lLoopedSamples.append(pSound);
        pSound->playLooped();
    }
    os.readBool(m_bEndRequested);
    os.readInt32(m_nFoundCount);
    checkLoadedWork();
}

void HiddenObjectCore::checkLoadedWork()
{
    ORN_TRACE();
    // The selection comes from the carried items; clicks are blocked only
    // while the work that blocked them is pending.
    if (m_pSelectedItem && !m_hInventory.hasKey(m_pSelectedItem->sName))
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved scene: the selected item '%s' is not carried",
                m_pSelectedItem->sName.getBuffer())
                .getBuffer());
    if (m_nClickBlock != 0 && (m_nClickBlock != 1 || m_lPendingItems.isEmpty()))
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved scene: clicks blocked (%d) with no work pending", m_nClickBlock).getBuffer());
    // Each item is found once at most; the count goes on from here.
    if (m_nFoundCount < 0 || m_nFoundCount > m_lItems.size())
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved scene: found count %d is out of range (0 to %d)", m_nFoundCount, m_lItems.size())
                .getBuffer());
    // Every command line an item holds is one of the script's own, and every
    // queued name one of its actions: a line that could not run, or names
    // an item the scene does not have, would end the play later.
    Orn::Hash<Orn::String, bool> hScriptLines(997);
    for (HOAction* pAction : m_lActions) {
        for (const Orn::List<Orn::String>& lLine : pAction->lCommands)
            hScriptLines.set(lineKey(lLine), true);
    }
    for (Orn::SmartPtr<HOItem>& pItem : m_lItems) {
        const char* pszItem = pItem->sName.getBuffer();
        for (const Orn::List<Orn::String>& lLine : pItem->lActionCommands) {
            if (!hScriptLines.hasKey(lineKey(lLine)))
                ORN_THROW(Orn::BadStreamFormatException,
                    Orn::String::format("Saved scene: item '%s' holds a line the script does not have: %s", pszItem,
                        lLine.join(" ").getBuffer())
                        .getBuffer());
        }
        for (const Orn::String& sAction : pItem->lActionQueue) {
            if (!hasAction(sAction))
                ORN_THROW(Orn::BadStreamFormatException,
                    Orn::String::format("Saved scene: item '%s' waits for an action the script does not have: %s",
                        pszItem, sAction.getBuffer())
                        .getBuffer());
        }
        // Suspended, it waits with the command its next click runs again.
        if (pItem->nState == HOItem::STATE_SUSPENDED && pItem->lActionCommands.isEmpty())
            ORN_THROW(Orn::BadStreamFormatException,
                Orn::String::format("Saved scene: item '%s' is suspended without a command to resume", pszItem)
                    .getBuffer());
        // A suspension as the result of its work (now, or once resumed)
        // would leave it suspended when its lines have all run, with no
        // command to resume. A mini-game put off sets that result only for
        // the moment it takes to apply it; only a carried item copies its
        // own state, suspended or not, into its result.
        if (pItem->nClass != HOItem::CLASS_INVENTORY
            && (pItem->nResultState == HOItem::RESULT_SUSPENDED
                || pItem->nSavedResultState == HOItem::RESULT_SUSPENDED))
            ORN_THROW(Orn::BadStreamFormatException,
                Orn::String::format("Saved scene: item '%s' would be left suspended without a command to resume",
                    pszItem)
                    .getBuffer());
    }
}

void HiddenObjectCore::refreshAfterLoad()
{
    ORN_TRACE();
    if (m_lPendingItems.isEmpty())
        return;
    // The item queued last was the one being processed; a command it was
    // waiting on runs again from its start.
    m_pProcessingItem = m_lPendingItems.getLast();
    if (!m_pProcessingItem->lActionCommands.isEmpty())
        runNextCommand(m_pProcessingItem);
    else
        onCommandDone(m_pProcessingItem);
}

// --- The save record ---

void HiddenObjectCore::storeSaveData(Orn::SmartPtr<HOSaveData> pData)
{
    ORN_TRACE();
    storeRecord(pData, true, false);
}

void HiddenObjectCore::storeAllState(Orn::SmartPtr<HOSaveData> pData)
{
    ORN_TRACE();
    storeRecord(pData, true, true);
}

bool HiddenObjectCore::restoreAllState(Orn::SmartPtr<HOSaveData> pData)
{
    ORN_TRACE();
    return restoreRecord(pData, true, true);
}

void HiddenObjectCore::storeSceneState(Orn::SmartPtr<HOSaveData> pData)
{
    ORN_TRACE();
    storeRecord(pData, false, true);
}

void HiddenObjectCore::storeRecord(Orn::SmartPtr<HOSaveData> pData, bool bGlobal, bool bScene)
{
    ORN_TRACE();
    ORN_ASSERT(pData);
    std::unique_ptr<Orn::MemStream> pMem(writeStream([this, bGlobal, bScene](Orn::ObjectStreamer& os) {
        if (bGlobal)
            saveGlobalState(os);
        if (bScene)
            saveState(os);
    }));
    pData->bHasData = true;
    pData->sBlob = Orn::escapeBinary(pMem->getData(), pMem->getSize());
}

bool HiddenObjectCore::restoreRecord(Orn::SmartPtr<HOSaveData> pData, bool bGlobal, bool bScene)
{
    ORN_TRACE();
    ORN_ASSERT(pData);
    // What the scene holds now, to go back to when the record fails: its own
    // state streams (the subclasses' parts included) and how its item
    // pictures look, which reading records and putting items into play
    // change.
    std::unique_ptr<Orn::MemStream> pGlobalBefore;
    std::unique_ptr<Orn::MemStream> pSceneBefore;
    if (bGlobal)
        pGlobalBefore.reset(writeStream([this](Orn::ObjectStreamer& os) { saveGlobalState(os); }));
    if (bScene)
        pSceneBefore.reset(writeStream([this](Orn::ObjectStreamer& os) { saveState(os); }));
    struct Look {
        Orn::SmartPtr<Sprite> pSprite;
        float fAlpha;
        bool bVisible;
        // An animation's place, which putting the item into play moves.
        Orn::SmartPtr<AnimSprite> pAnim;
        Orn::String sSequence;
        int nFrame;
        float fTimeLeft;
        bool bPlaying;
    };
    Orn::List<Look> lLooks;
    for (Orn::SmartPtr<HOItem>& pItem : m_lItems) {
        Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
        if (pSprite && pSprite != Orn::SmartPtr<Sprite>(pItem->pAnimSprite))
            lLooks.append(Look { pSprite, pSprite->getAlpha(), pSprite->isVisible(), Orn::SmartPtr<AnimSprite>(),
                Orn::String(), 0, 0.0f, false });
        if (Orn::SmartPtr<AnimSprite> pAnim = pItem->pAnimSprite)
            lLooks.append(Look { pAnim, pAnim->getAlpha(), pAnim->isVisible(), pAnim, pAnim->getSequenceName(),
                pAnim->getFrame(), pAnim->getTimeLeft(), pAnim->isPlaying() });
    }

    bool bGlobalRead = false;
    bool bSceneStarted = false;
    try {
        {
            if (HORecordIO::endsInLoneEscape(pData->sBlob))
                ORN_THROW(Orn::BadStreamFormatException, "Saved scene: the text is cut short after an escape byte");
            std::unique_ptr<Orn::MemStream> pBytes(Orn::unescapeBinary(pData->sBlob.getBuffer()));
            readStream(*pBytes, [&](Orn::ObjectStreamer& os) {
                if (bGlobal) {
                    loadGlobalState(os);
                    bGlobalRead = true;
                }
                if (bScene) {
                    bSceneStarted = true;
                    loadState(os);
                }
            });
        }
        if (bScene)
            refreshAfterLoad();
        return true;
    } catch (const Orn::Exception& e) {
        logPrintf("P: Saved scene discarded, the scene starts afresh: %s: %s\n", e.getClassName(), e.getMessage());
    }

    if (bGlobal && !bGlobalRead) {
        m_lInventory.clear();
        m_hInventory.clear();
        readStream(*pGlobalBefore, [this](Orn::ObjectStreamer& os) { loadGlobalState(os); });
    }
    if (bSceneStarted) {
        // What the record put into play and set going leaves again.
        m_pProcessingItem.release();
        m_bProcessingCommand = false;
        m_pWaitSample.release();
        m_pWaitTimer.release();
        for (Orn::SmartPtr<SoundSample>& pSound : m_lLoopedSamples)
            pSound->stop();
        m_lLoopedSamples.clear();
        m_lPendingItems.clear();
        for (Orn::SmartPtr<HOItem>& pItem : m_lPlacedItems) {
            Orn::SmartPtr<Sprite> pSprite =
                pItem->pAnimSprite ? Orn::SmartPtr<Sprite>(pItem->pAnimSprite) : pItem->pSprite;
            if (pSprite && hasSprite(pSprite))
                removeSprite(pSprite);
        }
        m_lPlacedItems.clear();
        m_hPlacedItems.clear();
        m_lPlacedGroups.clear();
        if (m_pCursorSprite) {
            removeSprite(m_pCursorSprite);
            m_pCursorSprite.release();
        }
        for (Look& look : lLooks) {
            look.pSprite->setAlpha(look.fAlpha);
            look.pSprite->setVisible(look.bVisible);
            Orn::SmartPtr<AnimSprite> pAnim = look.pAnim;
            if (pAnim && (pAnim->getSequenceName() != look.sSequence || pAnim->getFrame() != look.nFrame)) {
                if (!look.sSequence.isEmpty())
                    pAnim->play(look.sSequence.getBuffer(), 0.0f, -1);
                pAnim->setFrame(look.nFrame, look.fTimeLeft);
                if (!look.bPlaying)
                    pAnim->stop();
            }
        }
        readStream(*pSceneBefore, [this](Orn::ObjectStreamer& os) { loadState(os); });
    }
    pData->clear();
    return false;
}

void HiddenObjectCore::putBackInPlay(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    // A hidden item goes into play (which would otherwise only show it) and
    // is hidden again.
    if (pItem->nState == HOItem::STATE_HIDDEN) {
        pItem->nState = HOItem::STATE_RESTORING;
        playItemAnimation(pItem);
        pItem->nState = HOItem::STATE_HIDDEN;
        setItemShown(pItem, false);
    } else {
        playItemAnimation(pItem);
    }
}
