// Player profiles: look-up by key, creation and deletion, and their storage
// in one setting, read back record by record so that one bad record costs
// no other player anything.
#include "hoframework/scenes/profiles/ProfileManager.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "hoframework/scenes/profiles/ProfileData.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SystemServices.h"

#include <memory>

const char* const ProfileManager::SETTING_KEY = "PLAYER_MANAGER_PLAYER_PROFILE_DATA";
const char* const ProfileManager::BACKUP_KEY = "PLAYER_MANAGER_PLAYER_PROFILE_DATA_BACKUP";

namespace {

// A record takes at least its name (2 bytes), the marker and the name again.
const int MIN_RECORD_BYTES = 5;

int swapBytes(int n)
{
    unsigned int u = static_cast<unsigned int>(n);
    return static_cast<int>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

bool isCountInRange(int n) { return n >= 0 && n <= ProfileManager::MAX_PROFILES; }

// A stream string at nAt: its length (LEB128) and where its bytes start;
// false when there is none that fits before nSize.
bool stringAt(const unsigned char* pData, int nSize, int nAt, int* pnLength, int* pnStart)
{
    if (nAt >= nSize || pData[nAt] != 0x12)
        return false;
    unsigned long long nLength = 0;
    int i = nAt + 1;
    for (int nShift = 0; nShift < 35; nShift += 7, ++i) {
        if (i >= nSize)
            return false;
        nLength |= static_cast<unsigned long long>(pData[i] & 0x7F) << nShift;
        if (!(pData[i] & 0x80))
            break;
    }
    ++i;
    if (nLength > static_cast<unsigned long long>(nSize - i))
        return false;
    *pnLength = static_cast<int>(nLength);
    *pnStart = i;
    return true;
}

// Where the next record seems to start at or after nFrom: a non-empty name,
// the marker byte 0 and the same name again (the start of every profile's
// own record); -1 when there is none.
int findRecordStart(const unsigned char* pData, int nSize, int nFrom)
{
    ORN_TRACE();
    for (int nAt = nFrom; nAt < nSize; ++nAt) {
        int nLength;
        int nStart;
        if (!stringAt(pData, nSize, nAt, &nLength, &nStart) || nLength == 0)
            continue;
        int nMarker = nStart + nLength;
        if (nMarker >= nSize || pData[nMarker] != 0)
            continue;
        int nLength2;
        int nStart2;
        if (!stringAt(pData, nSize, nMarker + 1, &nLength2, &nStart2) || nLength2 != nLength)
            continue;
        bool bSame = true;
        for (int i = 0; i < nLength && bSame; ++i)
            bSame = pData[nStart + i] == pData[nStart2 + i];
        if (bSame)
            return nAt;
    }
    return -1;
}

} // namespace

ProfileManager::ProfileManager() : m_hProfiles(97), m_bLoadedOrChanged(false) {}

ProfileManager::~ProfileManager()
{
    ORN_TRACE();
    if (m_bLoadedOrChanged) {
        try {
            save();
        } catch (const Orn::Exception& e) {
            logPrintf("P: Profiles not saved: %s: %s\n", e.getClassName(), e.getMessage());
        }
    }
    deleteAllProfiles();
}

Orn::String ProfileManager::makeKey(const Orn::String& sName)
{
    ORN_TRACE();
    return sName.trim().toLower();
}

void ProfileManager::deleteAllProfiles()
{
    ORN_TRACE();
    m_lProfiles.deleteAll();
    m_hProfiles.clear();
}

bool ProfileManager::hasProfile(const Orn::String& sName)
{
    ORN_TRACE();
    return m_hProfiles.hasKey(makeKey(sName));
}

ProfileData* ProfileManager::getProfile(const Orn::String& sName)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(sName.getBuffer());
    return m_hProfiles.get(makeKey(sName));
}

ProfileData* ProfileManager::createProfile(const Orn::String& sName)
{
    ORN_TRACE();
    ORN_ASSERT(!hasProfile(sName));
    if (!canCreateProfile())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Too many profiles: at most %d", MAX_PROFILES).getBuffer());
    ProfileData* pProfile = createProfileData();
    pProfile->setName(sName);
    m_hProfiles.set(makeKey(sName), pProfile);
    m_lProfiles.append(pProfile);
    m_bLoadedOrChanged = true;
    return pProfile;
}

void ProfileManager::deleteProfile(const Orn::String& sName)
{
    ORN_TRACE();
    ProfileData* pProfile = getProfile(sName);
    m_lProfiles.remove(pProfile);
    m_hProfiles.remove(makeKey(pProfile->getName()));
    delete pProfile;
    m_bLoadedOrChanged = true;
}

Orn::List<Orn::String> ProfileManager::getProfileNames()
{
    ORN_TRACE();
    Orn::List<Orn::String> lNames;
    for (ProfileData* pProfile : m_lProfiles)
        lNames.append(makeKey(pProfile->getName()));
    return lNames;
}

void ProfileManager::save()
{
    ORN_TRACE();
    storeInSetting();
    GameApp::get()->saveConfig();
}

bool ProfileManager::trySave()
{
    ORN_TRACE();
    storeInSetting();
    return GameApp::get()->trySaveConfig();
}

void ProfileManager::storeInSetting()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    Orn::String sText;
    {
        std::unique_ptr<Orn::MemStream> pMem(new Orn::MemStream());
        Orn::ObjectStreamer os(pMem.get(), false);
        os.writeInt32(m_lProfiles.size());
        for (ProfileData* pProfile : m_lProfiles) {
            os.writeString(pProfile->getName());
            os.writeByte(static_cast<unsigned char>(0));
            pProfile->persistTo(os);
        }
        sText = Orn::escapeBinary(pMem->getData(), pMem->getSize());
    }
    pApp->setConfig(SETTING_KEY, sText.getBuffer());
}

void ProfileManager::load()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    Orn::String sText = pApp->getConfig(SETTING_KEY);
    m_bLoadedOrChanged = true;
    m_sBackupKey = "";
    if (sText.isEmpty())
        return;
    deleteAllProfiles();

    // The escape never ends in a lone 1: such a text was cut short.
    bool bComplete = !HORecordIO::endsInLoneEscape(sText);
    if (!bComplete)
        logPrintf("P: Stored profiles: the text is cut short after an escape byte\n");
    std::unique_ptr<Orn::MemStream> pBytes(Orn::unescapeBinary(sText.getBuffer()));
    std::unique_ptr<Orn::MemStream> pReader(pBytes->makeReader());
    bool bAllRead = false;
    try {
        Orn::ObjectStreamer os(pReader.get(), false);
        bAllRead = readProfiles(os, pBytes->getData(), pBytes->getSize());
    } catch (const Orn::Exception& e) {
        // The header or the count: there are no records to go on with.
        logPrintf("P: Stored profiles unreadable: %s: %s\n", e.getClassName(), e.getMessage());
    }
    if (!bAllRead || !bComplete)
        keepBackup(sText);
}

bool ProfileManager::readProfiles(Orn::ObjectStreamer& os, const unsigned char* pData, int nSize)
{
    ORN_TRACE();
    Orn::Stream* pStream = os.getStream();
    bool bAllRead = true;
    // The count is the byte-order probe: the order in which it lies within
    // 0..100 is the one it was written in. Outside in both, the smaller
    // count that is not negative is believed, and the data bounds it.
    int nCount;
    os.readInt32(nCount);
    int nSwapped = swapBytes(nCount);
    bool bSwap = false;
    if (!isCountInRange(nCount)) {
        if (isCountInRange(nSwapped)) {
            bSwap = true;
        } else {
            logPrintf("P: Stored profiles: count %d is out of range\n", nCount);
            bAllRead = false;
            if (nCount < 0 && nSwapped < 0)
                return false;
            bSwap = nCount < 0 || (nSwapped >= 0 && nSwapped < nCount);
        }
    }
    if (bSwap) {
        // Every later integer, the profiles' own included, comes swapped.
        pStream->setByteOrder(false);
        nCount = nSwapped;
    }

    int nRecords = 0;
    bool bLost = false;
    while (nRecords < nCount && pStream->tell() < nSize) {
        int nStart = pStream->tell();
        ++nRecords;
        Orn::String sStoredName;
        std::unique_ptr<ProfileData> pProfile;
        try {
            // The name in front and the marker are not used: the profile's
            // own record names it.
            sStoredName = HORecordIO::readString(os);
            unsigned char bMarker;
            os.readByte(bMarker);
            pProfile.reset(createProfileData());
            pProfile->persistFrom(os);
        } catch (const Orn::Exception& e) {
            bAllRead = false;
            logPrintf("P: Stored profile %d ('%s') skipped: %s: %s\n", nRecords, sStoredName.getBuffer(),
                e.getClassName(), e.getMessage());
            int nNext = findRecordStart(pData, nSize, nStart + 1);
            if (nNext < 0) {
                bLost = true;
                break;
            }
            pStream->seek(nNext);
            continue;
        }
        Orn::String sKey = makeKey(pProfile->getName());
        if (m_hProfiles.hasKey(sKey)) {
            bAllRead = false;
            logPrintf("P: Stored profile %d ('%s') skipped: a profile of that name was loaded before\n", nRecords,
                pProfile->getName().getBuffer());
            continue;
        }
        if (!canCreateProfile()) {
            bAllRead = false;
            logPrintf("P: Stored profile %d ('%s') skipped: more than %d profiles\n", nRecords,
                pProfile->getName().getBuffer(), static_cast<int>(MAX_PROFILES));
            continue;
        }
        m_hProfiles.set(sKey, pProfile.get());
        m_lProfiles.append(pProfile.release());
    }
    if (bLost) {
        logPrintf("P: Stored profiles: no further record found after record %d\n", nRecords);
    } else if (nRecords < nCount) {
        bAllRead = false;
        logPrintf("P: Stored profiles: the data ends after %d of %d records\n", nRecords, nCount);
    } else if (pStream->tell() < nSize) {
        bAllRead = false;
        logPrintf("P: Stored profiles: %d bytes after the last of %d records\n", nSize - pStream->tell(), nCount);
    }
    return bAllRead;
}

void ProfileManager::keepBackup(const Orn::String& sText)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    for (int n = 1;; ++n) {
        Orn::String sKey = n == 1 ? Orn::String(BACKUP_KEY) : Orn::String::format("%s_%d", BACKUP_KEY, n);
        Orn::String sKept = pApp->getConfig(sKey.getBuffer());
        if (sKept == sText) {
            // Kept, and told, when this text was first loaded.
            m_sBackupKey = sKey;
            return;
        }
        if (sKept.isEmpty()) {
            pApp->setConfig(sKey.getBuffer(), sText.getBuffer());
            m_sBackupKey = sKey;
            logPrintf("P: Stored profiles kept as they were under the setting %s\n", sKey.getBuffer());
            reportDamagedProfiles(sKey);
            return;
        }
    }
}

void ProfileManager::reportDamagedProfiles(const Orn::String& sBackupKey)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    const char* pszTitle =
        pApp->hasString("PM_DamagedProfilesTitle") ? pApp->getString("PM_DamagedProfilesTitle") : "Player profiles";
    Orn::String sText = pApp->hasString("PM_DamagedProfiles")
        ? Orn::String(pApp->getString("PM_DamagedProfiles"))
        : Orn::String("Some player profiles could not be read and were not loaded. Their stored data has been kept "
                      "unchanged in the settings file.");
    showMessage(pszTitle, sText.getBuffer());
    logPrintf("P: Player told of the damaged profiles (kept under %s)\n", sBackupKey.getBuffer());
}
