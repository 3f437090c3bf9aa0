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

#include <algorithm>
#include <memory>

const char* const ProfileManager::SETTING_KEY = "PLAYER_MANAGER_PLAYER_PROFILE_DATA";
const char* const ProfileManager::BACKUP_KEY = "PLAYER_MANAGER_PLAYER_PROFILE_DATA_BACKUP";

namespace {

// A record takes at least its name (2 bytes), the marker and the name again.
const int MIN_RECORD_BYTES = 5;
// The header byte the game writes and the count behind it.
const int HEADER_BYTES = 1;
const int FRONT_BYTES = HEADER_BYTES + 4;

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

// Whether a record seems to start at nAt: a non-empty name, the marker
// byte 0 and the same name again (the start of every profile's own record).
bool isRecordStart(const unsigned char* pData, int nSize, int nAt)
{
    int nLength;
    int nStart;
    if (!stringAt(pData, nSize, nAt, &nLength, &nStart) || nLength == 0)
        return false;
    int nMarker = nStart + nLength;
    if (nMarker >= nSize || pData[nMarker] != 0)
        return false;
    int nLength2;
    int nStart2;
    if (!stringAt(pData, nSize, nMarker + 1, &nLength2, &nStart2) || nLength2 != nLength)
        return false;
    for (int i = 0; i < nLength; ++i) {
        if (pData[nStart + i] != pData[nStart2 + i])
            return false;
    }
    return true;
}

// Where the next record seems to start from nFrom up to before nTo; -1 when
// there is none.
int findRecordStart(const unsigned char* pData, int nSize, int nFrom, int nTo)
{
    ORN_TRACE();
    for (int nAt = nFrom; nAt < nTo; ++nAt) {
        if (isRecordStart(pData, nSize, nAt))
            return nAt;
    }
    return -1;
}

} // namespace

// What one reading of the records in one byte order found.
struct ProfileManager::RecordsRead {
    RecordsRead() : nRecords(0), nDamaged(0), bLost(false) {}
    ~RecordsRead() { lProfiles.deleteAll(); }
    RecordsRead(const RecordsRead&) = delete;
    RecordsRead& operator=(const RecordsRead&) = delete;

    // Every record read whole, owned until taken, and the place of each
    // among the records met (from 1).
    Orn::List<ProfileData*> lProfiles;
    Orn::List<int> lNumbers;
    // What this reading has to tell; logged only if it is the one taken.
    Orn::List<Orn::String> lNotes;
    // Records met, the damaged ones included.
    int nRecords;
    int nDamaged;
    // The data after a damaged record held no further record.
    bool bLost;
};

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
    const bool bAllRead = readProfiles(*pBytes);
    if (!bAllRead || !bComplete)
        keepBackup(sText);
}

bool ProfileManager::readProfiles(Orn::MemStream& bytes)
{
    ORN_TRACE();
    const unsigned char* pData = bytes.getData();
    const int nSize = bytes.getSize();
    bool bAllRead = true;
    // The front: the streamer's header, then the count. A header that cannot
    // be read costs no record: the count is taken from behind the one-byte
    // header the game writes, and the records are looked for all the same.
    int nFirst = std::min(FRONT_BYTES, nSize);
    int nCount = -1;
    bool bCountRead = false;
    {
        std::unique_ptr<Orn::MemStream> pReader(bytes.makeReader());
        try {
            Orn::ObjectStreamer os(pReader.get(), false);
            os.readInt32(nCount);
            bCountRead = true;
            nFirst = pReader->tell();
        } catch (const Orn::Exception& e) {
            bAllRead = false;
            logPrintf("P: Stored profiles: the front cannot be read: %s: %s\n", e.getClassName(), e.getMessage());
            if (nSize >= FRONT_BYTES) {
                pReader->seek(HEADER_BYTES);
                nCount = pReader->readInt32();
                bCountRead = true;
            }
        }
    }
    // Bytes lost in front put the first record before the place the front
    // gives it; the four bytes read as the count then belong to records.
    if (!isRecordStart(pData, nSize, nFirst)) {
        const int nAt = findRecordStart(pData, nSize, 0, nFirst);
        if (nAt >= 0) {
            logPrintf("P: Stored profiles: the first record starts at byte %d, not %d\n", nAt, nFirst);
            bAllRead = false;
            bCountRead = false;
            nFirst = nAt;
        }
    }
    // The count is the byte-order probe: the order in which it lies within
    // 0..100 is the one it was written in. Outside in both, the smaller
    // count that is not negative is believed first; without a count, the
    // order the game writes.
    const int nSwapped = swapBytes(nCount);
    bool bSwap = false;
    if (bCountRead && !isCountInRange(nCount)) {
        if (isCountInRange(nSwapped)) {
            bSwap = true;
        } else {
            logPrintf("P: Stored profiles: count %d is out of range\n", nCount);
            bAllRead = false;
            bSwap = nSwapped >= 0 && (nCount < 0 || nSwapped < nCount);
        }
    }
    // Every record that reads whole counts, whatever the count says: the
    // count itself may be the damaged part. When it does not fit the
    // records, the other order is tried too, and the order that reads more
    // records whole is taken.
    std::unique_ptr<RecordsRead> pRead(new RecordsRead());
    readRecords(bytes, nFirst, bSwap, *pRead);
    if (pRead->bLost || !bCountRead || pRead->nRecords != (bSwap ? nSwapped : nCount)) {
        std::unique_ptr<RecordsRead> pOther(new RecordsRead());
        readRecords(bytes, nFirst, !bSwap, *pOther);
        if (pOther->lProfiles.size() > pRead->lProfiles.size()) {
            pRead.swap(pOther);
            bSwap = !bSwap;
            logPrintf("P: Stored profiles: read in the byte order their count does not tell\n");
        }
    }
    for (const Orn::String& sNote : pRead->lNotes)
        logPrintf("%s\n", sNote.getBuffer());
    if (pRead->nDamaged > 0 || pRead->bLost)
        bAllRead = false;
    const int nStoredCount = bSwap ? nSwapped : nCount;
    if (bCountRead && !pRead->bLost && pRead->nRecords != nStoredCount) {
        bAllRead = false;
        if (pRead->nRecords < nStoredCount)
            logPrintf("P: Stored profiles: the data ends after %d of %d records\n", pRead->nRecords, nStoredCount);
        else
            logPrintf("P: Stored profiles: %d records where the count says %d\n", pRead->nRecords, nStoredCount);
    }

    // The game never stores two profiles of one key: one of them is a
    // damaged record that reads whole under another player's name, and
    // nothing tells which. Both are kept, the later one under a name of its
    // own that shows it is a second one.
    Orn::Hash<Orn::String, bool> hTaken(97);
    for (ProfileData* pProfile : pRead->lProfiles)
        hTaken.set(makeKey(pProfile->getName()), true);
    while (!pRead->lProfiles.isEmpty()) {
        std::unique_ptr<ProfileData> pProfile(pRead->lProfiles.removeFirst());
        const int nRecord = pRead->lNumbers.removeFirst();
        if (!canCreateProfile()) {
            bAllRead = false;
            logPrintf("P: Stored profile %d ('%s') skipped: more than %d profiles\n", nRecord,
                pProfile->getName().getBuffer(), static_cast<int>(MAX_PROFILES));
            continue;
        }
        Orn::String sKey = makeKey(pProfile->getName());
        if (m_hProfiles.hasKey(sKey)) {
            bAllRead = false;
            const Orn::String sName = pProfile->getName();
            for (int n = 2; hTaken.hasKey(sKey); ++n) {
                pProfile->setName(Orn::String::format("%s (%d)", sName.trim().getBuffer(), n));
                sKey = makeKey(pProfile->getName());
            }
            hTaken.set(sKey, true);
            logPrintf("P: Stored profile %d ('%s') loaded as '%s': a profile of that name was loaded before\n", nRecord,
                sName.getBuffer(), pProfile->getName().getBuffer());
        }
        m_hProfiles.set(sKey, pProfile.get());
        m_lProfiles.append(pProfile.release());
    }
    return bAllRead;
}

void ProfileManager::readRecords(Orn::MemStream& bytes, int nFirst, bool bSwap, RecordsRead& read)
{
    ORN_TRACE();
    // The records behind a header of their own: the stored one may be the
    // damaged part.
    Orn::MemStream records;
    {
        Orn::ObjectStreamer header(&records, false);
    }
    const int nRecordsAt = records.getSize();
    records.write(bytes.getSize() - nFirst, bytes.getData() + nFirst);
    const unsigned char* pData = records.getData();
    const int nSize = records.getSize();
    std::unique_ptr<Orn::MemStream> pReader(records.makeReader());
    Orn::ObjectStreamer os(pReader.get(), false);
    // Every integer, the profiles' own included, comes in this order.
    pReader->setByteOrder(!bSwap);
    pReader->seek(nRecordsAt);
    while (pReader->tell() < nSize) {
        const int nStart = pReader->tell();
        const int nRecord = ++read.nRecords;
        Orn::String sDamage;
        int nNext = -1;
        if (!isRecordStart(pData, nSize, nStart)) {
            // A record whose start was damaged, or what is left of one that
            // read whole from too few bytes.
            nNext = findRecordStart(pData, nSize, nStart + 1, nSize);
            sDamage = Orn::String::format("P: Stored profile %d skipped: %d bytes that start no record", nRecord,
                (nNext < 0 ? nSize : nNext) - nStart);
        } else {
            Orn::String sStoredName;
            std::unique_ptr<ProfileData> pProfile;
            try {
                // The name in front and the marker are not used: the
                // profile's own record names it.
                sStoredName = HORecordIO::readString(os);
                unsigned char bMarker;
                os.readByte(bMarker);
                pProfile.reset(createProfileData());
                pProfile->persistFrom(os);
                sDamage = pProfile->findImpossibleValue();
                // A damaged length can make a record read whole over the
                // start of the next one.
                if (sDamage.isEmpty() && findRecordStart(pData, nSize, nStart + 1, pReader->tell()) >= 0)
                    sDamage = "its record runs over the start of another";
            } catch (const Orn::Exception& e) {
                sDamage = Orn::String::format("%s: %s", e.getClassName(), e.getMessage());
            }
            if (sDamage.isEmpty()) {
                read.lProfiles.append(pProfile.release());
                read.lNumbers.append(nRecord);
                continue;
            }
            sDamage = Orn::String::format("P: Stored profile %d ('%s') skipped: %s", nRecord, sStoredName.getBuffer(),
                sDamage.getBuffer());
            // The next record may start inside the bytes this one took.
            nNext = findRecordStart(pData, nSize, nStart + 1, nSize);
        }
        ++read.nDamaged;
        read.lNotes.append(sDamage);
        if (nNext < 0) {
            read.bLost = true;
            read.lNotes.append(
                Orn::String::format("P: Stored profiles: no further record found after record %d", nRecord));
            break;
        }
        pReader->seek(nNext);
    }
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
    showMessage(pszTitle, getDamagedProfilesText().getBuffer());
    logPrintf("P: Player told of the damaged profiles (kept under %s)\n", sBackupKey.getBuffer());
}

Orn::String ProfileManager::getDamagedProfilesText()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (pApp->hasString("PM_DamagedProfiles"))
        return Orn::String(pApp->getString("PM_DamagedProfiles"));
    return Orn::String("The stored player profiles were damaged: every profile that could be read has been loaded, "
                       "and the stored data has been kept unchanged in the settings file.");
}
