// Fuzz target: the input is the script of one of the game's hidden-object
// scenes (the framework's scene words and the game's: clues, suspects, task
// lines, action words). The scene is entered with the game's chrome and the
// test scene's pictures and texts (tests/corvane2/GameSceneTestSupport.h),
// played by a few clicks seeded from the input, left through the in-game
// menu and resumed from its record, played again and closed. The player's
// clue option comes from the seed too. A script may fail with a clear
// error; nothing may crash, hang or leak.
#include "FuzzSupport.h"
#include "GameSceneTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The scene tests' started application, made once; its fixture runs no
// test of its own.
class SceneWorld : public SceneBase {
public:
    void TestBody() override {}
    void clearLog() { m_pLog->clear(); }

    void play(std::mt19937& random)
    {
        for (int i = 0; i < 6 && dynamic_cast<GameScene*>(app()->getTopMode()); ++i) {
            const int x = static_cast<int>(random() % 800);
            const int y = static_cast<int>(random() % 600);
            click(x, y, random() % 4 == 0 ? 4 : 1);
            runFor(static_cast<int>(random() % 1500));
        }
    }

    void run(const std::string& sScript, std::uint32_t nSeed)
    {
        std::mt19937 random(nSeed);
        player().m_hSceneData.clear();
        player().m_nPlayStyle = static_cast<int>(random() % 3);
        player().m_bSceneOver = false;
        setScript(sScript);
        try {
            GameScene* pScene = new GameScene();
            app()->pushMode(pScene);
            play(random);
            if (app()->getTopMode() == pScene) {
                leave(pScene);
                app()->pushMode(new GameScene());
                play(random);
            }
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
        // Whatever is still open closes; the next frame deletes it. Closing
        // never fails.
        fuzz::mustClose("scene", [this] {
            m_pScreen->closeModesAbove();
            runFor(1);
        });
    }
};

SceneWorld& world()
{
    static SceneWorld* s_pWorld = nullptr;
    if (!s_pWorld)
        s_pWorld = new SceneWorld();
    return *s_pWorld;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    SceneWorld& env = world();
    // The fakes record every call they get; one input's record is enough.
    env.clearLog();
    env.run(std::string(reinterpret_cast<const char*>(pData), nSize), fuzz::seedOf(pData, nSize));
    return 0;
}
