// Fuzz target: the input of GameSceneFuzz (the script of one of the game's
// hidden-object scenes), only read: the scene's loadScene (its words read,
// then each item's pictures and actions made) on the scene tests'
// application set up once, with the game's chrome and the test scene's
// pictures and texts (tests/corvane2/GameSceneTestSupport.h); the scene is
// never entered (GameSceneFuzz plays it). A script either fails with a
// clear error or gives items the scene can play: each in its group and
// under its own lower-case name in the item table, a hidden object with its
// sprite and its picture for the pointer.
#include "FuzzApp.h"
#include "FuzzSupport.h"
#include "GameSceneTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool bHolds, const char* pszWhat)
{
    if (!bHolds) {
        std::fprintf(stderr, "scene breaks: %s\n", pszWhat);
        std::abort();
    }
}

// The scene as read, not entered; its items in reach.
class ReadScene : public GameScene {
public:
    using HiddenObjectCore::m_lItems;
};

// The scene tests' started application, made once; its fixture runs no
// test of its own.
class SceneWorld : public SceneBase {
public:
    void TestBody() override {}
    void fillCaches() { fuzz::fillCaches(app(), m_factory, m_samples); }
    // The fakes record every call they get; one input's record is enough.
    void forgetInput() { fuzz::forgetInput(*m_pLog, *m_pPlatform->getFakeAudioDriver()); }

    void run(const std::string& sScript)
    {
        player().m_hSceneData.clear();
        setScript(sScript);
        ReadScene scene;
        try {
            scene.loadScene("test_scene.hos");
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
            return;
        }
        for (const Orn::SmartPtr<HOItem>& pItem : scene.m_lItems) {
            check(pItem->nClass == HOItem::CLASS_GLOBAL || pItem->sName == pItem->sName.toLower(), "a lower-case name");
            check(scene.m_hItems.hasKey(pItem->sName) && scene.m_hItems.get(pItem->sName) == pItem,
                "each item under its own name");
            check(pItem->pGroup && pItem->pGroup->lItems.contains(pItem), "each item in its group");
            if (pItem->nClass == HOItem::CLASS_HIDDEN_OBJECT)
                check(pItem->pSprite && pItem->pSelectedImage, "a hidden object's sprite and pointer picture");
        }
    }
};

SceneWorld& world()
{
    static SceneWorld* s_pWorld = nullptr;
    if (!s_pWorld) {
        s_pWorld = new SceneWorld();
        s_pWorld->fillCaches();
    }
    return *s_pWorld;
}

} // namespace

FUZZ_READER_QUARANTINE()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    SceneWorld& env = world();
    env.run(std::string(reinterpret_cast<const char*>(pData), nSize));
    env.forgetInput();
    return 0;
}
