// Fuzz target: the input of PuzzleScriptFuzz (its first line names an
// engine word of the game's puzzle factory, or else its first byte picks
// one: fuzz::pickWord; the rest is that puzzle's script), only read:
// the puzzle is made by the factory as the game makes it and entered by
// hand (its script read and checked, its pieces set up), then deleted,
// never pushed, drawn or played (PuzzleScriptFuzz plays it). The scripts
// name the demo puzzles' pictures and sounds (tests/corvane2/DemoPuzzles.h),
// on an application set up once. A script may fail with a clear error;
// nothing may crash or leak.
#include "DemoPuzzles.h"
#include "FuzzApp.h"
#include "FuzzSupport.h"
#include "StockPuzzleHarness.h"
#include "ToVector.h"

#include "corvane2/chrome/CVSMM.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "tessel/core/system/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The started application with its owner screen and the demo pictures,
// and the factory, made once.
struct World {
    World()
    {
        disableConfigSaving();
        demopuzzles::addPictures(m_env.m_env.m_env.m_factory);
        demopuzzles::addSounds(m_env.m_env.m_samples);
        demopuzzles::addScriptResources(m_env);
        m_pFactory.reset(new CVSMM(m_env.m_pOwner));
        fuzz::fillCaches(m_env.app(), m_env.m_env.m_env.m_factory, m_env.m_env.m_samples);
    }
    PuzzleEnv m_env;
    std::unique_ptr<CVSMM> m_pFactory;
};

World& world()
{
    static World* s_pWorld = nullptr;
    if (!s_pWorld)
        s_pWorld = new World();
    return *s_pWorld;
}

} // namespace

FUZZ_READER_QUARANTINE()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    if (nSize == 0)
        return 0;
    World& w = world();
    const Orn::List<Orn::String>& lWords = w.m_pFactory->getFactoryTypes();
    const fuzz::WordPick pick = fuzz::pickWord(pData, nSize, toVector(lWords));
    const Orn::String sWord = lWords[pick.nWord];
    w.m_env.addText("fuzz.txt", std::string(reinterpret_cast<const char*>(pData + pick.nRest), nSize - pick.nRest));
    Orn::List<Orn::String> lArgs { Orn::String("fuzz.txt") };
    if (demopuzzles::playsFollowingScripts(sWord.getBuffer()))
        lArgs.append(Orn::String("fuzz.txt"));
    std::unique_ptr<SuspendableMode> pPuzzle;
    try {
        pPuzzle.reset(w.m_pFactory->createMode(sWord.getBuffer(), "fuzz", lArgs));
        pPuzzle->onEnter();
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    // Deleting a puzzle that was entered but never pushed never fails.
    fuzz::mustClose("puzzle", [&pPuzzle] { pPuzzle.reset(); });
    // Whatever entering opened above the owner (a tip) goes.
    if (w.m_env.app()->getTopMode() != w.m_env.m_pOwner)
        fuzz::mustClose("screens it opened", [&w] {
            w.m_env.m_pOwner->closeModesAbove();
            w.m_env.runFor(1);
        });
    // The fakes and the owner record every call they get; one input's
    // record is enough.
    fuzz::forgetInput(*w.m_env.m_env.m_env.m_pLog, *w.m_env.m_env.audio());
    w.m_env.m_calls.clear();
    return 0;
}
