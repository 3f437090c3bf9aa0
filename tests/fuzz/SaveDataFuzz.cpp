// Fuzz target: any bytes as a player's saved data, kept as escaped text the
// way the settings file keeps it. Bit 0 of the first byte chooses what the
// rest is: clear, the profile blob that the profile manager loads; set, a
// saved scene restored into the demo scene. Bit 1 ends the text in a lone
// escape byte, as a text cut short does; bits 2 and 3 choose how the
// scene's mini-games answer.
//
// Profiles: never more than a hundred; whatever a load kept saves and loads
// again to the same players, written back to the same text; a load that did
// not keep everything has kept the text as it was. Scenes: read straight from the stream (any failure is an
// expected error), then entered through the mode stack from the save
// record, where a record that cannot be read leaves the scene state exactly
// as the script made it; restored or started afresh, the scene is then
// played for some frames and clicks, and nothing may end the play.
#include "DemoPlaySupport.h"
#include "DemoSceneResources.h"
#include "FuzzSupport.h"
#include "ProfileTestSupport.h"

#include "hoframework/scenes/core/HOSaveData.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/TextUtils.h"
#include "tessel/core/system/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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
    if (!manager.getBackupKey().isEmpty() && pApp->getConfig(manager.getBackupKey().getBuffer()) != sText)
        std::abort();
    manager.save();
    const Orn::String sSaved = pApp->getConfig(ProfileManager::SETTING_KEY);
    TestProfileManager again;
    again.load();
    if (again.keys() != manager.keys() || !again.getBackupKey().isEmpty())
        std::abort();
    again.save();
    if (pApp->getConfig(ProfileManager::SETTING_KEY) != sSaved)
        std::abort();
}

// Aborts, showing where, when the scene state stored after a discarded
// record is not the one stored before it.
void checkSameState(const Orn::String& sBefore, const Orn::String& sAfter)
{
    if (sAfter == sBefore)
        return;
    const char* a = sBefore.getBuffer();
    const char* b = sAfter.getBuffer();
    int i = 0;
    while (a[i] && a[i] == b[i])
        ++i;
    std::fprintf(stderr, "scene state differs at %d of %d/%d\n", i, sBefore.length(), sAfter.length());
    for (int j = i > 16 ? i - 16 : 0; j < i + 32 && a[j]; ++j)
        std::fprintf(stderr, "%02x ", static_cast<unsigned char>(a[j]));
    std::fprintf(stderr, "\n");
    for (int j = i > 16 ? i - 16 : 0; j < i + 32 && b[j]; ++j)
        std::fprintf(stderr, "%02x ", static_cast<unsigned char>(b[j]));
    std::fprintf(stderr, "\n");
    std::abort();
}

bool closed(const CallList& calls)
{
    for (const std::string& sCall : calls) {
        if (sCall.rfind("closed with", 0) == 0)
            return true;
    }
    return false;
}

// A few rounds of play: frames, a click on every item that shows (the
// carried ones in their bar too, so that the next click uses the one
// picked up), a click in the middle (a mini-game on top answers it), a
// right click that drops the selection, and time for waits to end.
void play(SceneEnv& env, PlayScene* pScene, const CallList& calls)
{
    env.runFor(100);
    for (int nRound = 0; nRound < 2 && !closed(calls); ++nRound) {
        std::vector<Point> spots;
        for (Orn::SmartPtr<HOItem>& pItem : pScene->m_lItems) {
            Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
            if (pSprite && pScene->hasSprite(pSprite) && pSprite->isVisible())
                spots.push_back(pScene->getItemScreenPosition(pItem));
        }
        for (const Point& p : spots) {
            env.click(static_cast<int>(p.x), static_cast<int>(p.y));
            env.runFor(100);
            if (closed(calls))
                return;
        }
        env.click(400, 300);
        env.click(5, 590, 4);
        env.runFor(700);
    }
}

void restoreScene(const Orn::String& sText, std::uint8_t nChoice)
{
    SceneEnv& env = world();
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
    // Through the record, entering the scene as a game does: restored, or
    // discarded with the scene as its script made it and started afresh.
    // Either way it is then played, and nothing may end the play.
    GameApp* pApp = env.app();
    std::vector<int> answers;
    if (nChoice & 1)
        answers.push_back(HiddenObjectCore::CB_GAME_LATER);
    if (nChoice & 2)
        answers.push_back(HiddenObjectCore::CB_GAME_SKIPPED);
    CallList calls;
    Orn::SmartPtr<HOSaveData> pRecord(new HOSaveData());
    pRecord->bHasData = true;
    pRecord->sBlob = sText;
    PlayScene* pScene = new PlayScene(7, &answers, &calls, pRecord);
    try {
        pApp->pushMode(pScene);
        if (verbose())
            std::fprintf(stderr, "scene: %s\n", pScene->m_bRestored ? "restored" : "discarded");
        if (!pScene->m_bRestored) {
            if (pRecord->bHasData)
                std::abort();
            checkSameState(pScene->m_pFresh->sBlob, pScene->m_pAfter->sBlob);
        }
        play(env, pScene, calls);
    } catch (const Orn::Exception& e) {
        std::fprintf(stderr, "the %s scene ended its play: %s: %s\n", pScene->m_bRestored ? "restored" : "fresh",
            e.getClassName(), e.getMessage());
        std::abort();
    }
    // Every screen leaves before the next input.
    for (int i = 0; i < 10 && pApp->getModeCount() > 0; ++i) {
        pApp->getTopMode()->endMode();
        env.runFor(1);
    }
    if (pApp->getModeCount() > 0)
        std::abort();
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
        restoreScene(sText, static_cast<std::uint8_t>(pData[0] >> 2));
    else
        loadProfiles(sText);
    return 0;
}
