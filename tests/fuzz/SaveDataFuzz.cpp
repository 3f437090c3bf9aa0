// Fuzz target: any bytes as a player's saved data, kept as escaped text the
// way the settings file keeps it. Bit 0 of the first byte chooses what the
// rest is: clear, the profile blob that the profile manager loads; set, a
// saved scene restored into the demo scene. Bit 1 ends the text in a lone
// escape byte, as a text cut short does.
//
// Profiles: never more than a hundred; a load that kept everything saves
// and loads again to the same players; one that did not has kept the text
// as it was. Scenes: read straight from the stream (any failure is an
// expected error), then restored through the save record, where a record
// that cannot be read leaves the scene state exactly as the script made it.
#include "DemoSceneResources.h"
#include "FuzzSupport.h"
#include "ProfileTestSupport.h"
#include "SceneTestSupport.h"

#include "hoframework/scenes/core/HOSaveData.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/TextUtils.h"
#include "tessel/core/system/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The started application with the demo scene's resources, made once; the
// settings are never written to disk.
SceneEnv& world()
{
    static SceneEnv* s_pEnv = nullptr;
    if (!s_pEnv) {
        disableConfigSaving();
        s_pEnv = new SceneEnv(true);
        demo::addPictures(s_pEnv->m_env.m_factory);
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        demo::addTexts(pProvider);
        s_pEnv->app()->addResourceProvider(pProvider, false);
        s_pEnv->app()->loadStringTable("strings.txt");
        for (const char* pszSound : demo::s_apszSounds)
            s_pEnv->m_samples.m_names.insert(pszSound);
    }
    return *s_pEnv;
}

bool verbose()
{
    static const bool s_bVerbose = std::getenv("FUZZ_VERBOSE") != nullptr;
    return s_bVerbose;
}

void loadProfiles(const Orn::String& sText)
{
    GameApp* pApp = world().app();
    pApp->clearConfig();
    pApp->setConfig(ProfileManager::SETTING_KEY, sText.getBuffer());
    TestProfileManager manager;
    manager.load();
    if (verbose())
        std::fprintf(stderr, "profiles: %d loaded, backup '%s'\n", manager.getProfileCount(),
            manager.getBackupKey().getBuffer());
    if (manager.getProfileCount() > ProfileManager::MAX_PROFILES)
        std::abort();
    if (!manager.getBackupKey().isEmpty()) {
        if (pApp->getConfig(manager.getBackupKey().getBuffer()) != sText)
            std::abort();
        return;
    }
    manager.save();
    TestProfileManager again;
    again.load();
    if (again.keys() != manager.keys() || !again.getBackupKey().isEmpty())
        std::abort();
}

void restoreScene(const Orn::String& sText)
{
    world();
    // Straight from the stream: whatever fails is an expected error.
    {
        HiddenObjectCore scene;
        scene.loadScene("demo.hos");
        std::vector<std::uint8_t> bytes(static_cast<size_t>(sText.length()) + 1);
        int nBytes = Orn::unescapeBinaryBytes(sText.getBuffer(), bytes.data(), static_cast<int>(bytes.size()));
        try {
            Orn::MemStream view(bytes.data(), nBytes);
            Orn::ObjectStreamer os(&view, false);
            scene.loadGlobalState(os);
            scene.loadState(os);
            scene.refreshAfterLoad();
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
    }
    // Through the record: restored, or discarded with the scene as fresh.
    HiddenObjectCore scene;
    scene.loadScene("demo.hos");
    Orn::SmartPtr<HOSaveData> pFresh(new HOSaveData());
    scene.storeSceneState(pFresh);
    Orn::SmartPtr<HOSaveData> pRecord(new HOSaveData());
    pRecord->bHasData = true;
    pRecord->sBlob = sText;
    bool bRestored = scene.restoreAllState(pRecord);
    if (verbose())
        std::fprintf(stderr, "scene: %s\n", bRestored ? "restored" : "discarded");
    if (!bRestored) {
        Orn::SmartPtr<HOSaveData> pAfter(new HOSaveData());
        scene.storeSceneState(pAfter);
        if (pRecord->bHasData || pAfter->sBlob != pFresh->sBlob) {
            const char* a = pFresh->sBlob.getBuffer();
            const char* b = pAfter->sBlob.getBuffer();
            int i = 0;
            while (a[i] && a[i] == b[i])
                ++i;
            std::fprintf(stderr, "scene state differs at %d of %d/%d\n", i, pFresh->sBlob.length(), pAfter->sBlob.length());
            for (int j = i > 16 ? i - 16 : 0; j < i + 32 && a[j]; ++j)
                std::fprintf(stderr, "%02x ", static_cast<unsigned char>(a[j]));
            std::fprintf(stderr, "\n");
            for (int j = i > 16 ? i - 16 : 0; j < i + 32 && b[j]; ++j)
                std::fprintf(stderr, "%02x ", static_cast<unsigned char>(b[j]));
            std::fprintf(stderr, "\n");
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    if (nSize == 0)
        return 0;
    // The fakes record every call they get; one input's record is enough.
    world().m_env.m_pLog->clear();
    Orn::String sText = Orn::escapeBinary(pData + 1, static_cast<int>(nSize - 1));
    if (pData[0] & 2)
        sText += "\x01";
    if (pData[0] & 1)
        restoreScene(sText);
    else
        loadProfiles(sText);
    return 0;
}
