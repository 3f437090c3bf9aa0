// Shared pieces of the profile tests: a profile class as a game writes one
// (a format version it checks, a score, and optionally a saved scene), its
// manager, and hand-built profile blobs in either byte order.
#pragma once

#include "hoframework/scenes/core/HOSaveData.h"
#include "hoframework/scenes/profiles/ProfileData.h"
#include "hoframework/scenes/profiles/ProfileManager.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/SmartPtr.h"
#include "orn2/TextUtils.h"

#include <cstdint>
#include <string>
#include <vector>

// After the name: its format version (refused below 5, as the game refuses
// old profiles), a score (never below 0 in play), and whether a scene record
// follows.
class TestProfile : public ProfileData {
public:
    enum { VERSION = 5 };

    void persistTo(Orn::ObjectStreamer& os) const override
    {
        ProfileData::persistTo(os);
        os.writeInt32(static_cast<int>(VERSION));
        os.writeInt32(m_nScore);
        os.writeBool(static_cast<bool>(m_pScene));
        if (m_pScene)
            m_pScene->persistTo(os);
    }
    void persistFrom(Orn::ObjectStreamer& os) override
    {
        ProfileData::persistFrom(os);
        int nVersion;
        os.readInt32(nVersion);
        if (nVersion < VERSION)
            ORN_THROW(Orn::FatalErrorException, "Old version - not loading");
        os.readInt32(m_nScore);
        bool bScene;
        os.readBool(bScene);
        if (bScene) {
            m_pScene = new HOSaveData();
            m_pScene->persistFrom(os);
        }
    }
    Orn::String findImpossibleValue() const override
    {
        return m_nScore < 0 ? Orn::String::format("score %d is below 0", m_nScore) : Orn::String();
    }

    int m_nScore = 0;
    Orn::SmartPtr<HOSaveData> m_pScene;
};

class TestProfileManager : public ProfileManager {
public:
    ProfileData* createProfileData() override { return new TestProfile(); }
    void reportDamagedProfiles(const Orn::String& sBackupKey) override
    {
        m_reports.push_back(sBackupKey.getBuffer());
        ProfileManager::reportDamagedProfiles(sBackupKey);
    }
    TestProfile* profile(const char* pszName) { return static_cast<TestProfile*>(getProfile(pszName)); }
    std::vector<std::string> keys()
    {
        std::vector<std::string> result;
        for (const Orn::String& sKey : getProfileNames())
            result.push_back(sKey.getBuffer());
        return result;
    }

    std::vector<std::string> m_reports;
};

// A profile blob by hand: the streamer's header, then fields in the chosen
// byte order.
class BlobBuilder {
public:
    explicit BlobBuilder(bool bLittleEndian) : m_bLittle(bLittleEndian) { m_bytes.push_back(0x05); }
    BlobBuilder& byte(int n)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(n));
        return *this;
    }
    BlobBuilder& i32(std::uint32_t n)
    {
        for (int i = 0; i < 4; ++i)
            byte(m_bLittle ? (n >> (8 * i)) & 0xFF : (n >> (8 * (3 - i))) & 0xFF);
        return *this;
    }
    // Short strings only: the length fits in one LEB128 byte.
    BlobBuilder& str(const std::string& s)
    {
        byte(0x12).byte(static_cast<int>(s.size()));
        for (char c : s)
            byte(static_cast<std::uint8_t>(c));
        return *this;
    }
    // One record of a TestProfile without a scene.
    BlobBuilder& profile(const std::string& sName, std::uint32_t nScore, int nVersion = TestProfile::VERSION)
    {
        return str(sName).byte(0).str(sName).i32(static_cast<std::uint32_t>(nVersion)).i32(nScore).byte(0);
    }
    // The setting's text.
    std::string text() const { return Orn::escapeBinary(m_bytes.data(), static_cast<int>(m_bytes.size())).getBuffer(); }

    std::vector<std::uint8_t> m_bytes;
    bool m_bLittle;
};
