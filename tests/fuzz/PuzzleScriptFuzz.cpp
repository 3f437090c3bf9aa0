// Fuzz target: the input picks an engine word of the game's puzzle factory
// (by a first line that names it, as the seeds do, or else by its first
// byte, modulo the number of words: fuzz::pickWord); the rest is that
// puzzle's script. The puzzle is started through the factory, as a
// player's, and played by a few clicks and drags seeded from the input: on
// its sprites and buttons, or anywhere, and so on the pop-ups it opens (a
// remark, the hint, the pause menu of a pop-up's HUD and the screens that
// menu opens). A puzzle left for later is resumed and played on; whatever
// is still open is closed at the end. Every puzzle the factory registers is
// fuzzed this way, those added later too. The scripts name the demo
// puzzles' pictures and sounds; the chrome and the pop-ups find theirs
// (tests/corvane2/DemoPuzzles.h). A script may fail with a clear error;
// nothing may crash, hang or leak.
#include "DemoPuzzles.h"
#include "FuzzSupport.h"
#include "StockPuzzleHarness.h"
#include "ToVector.h"

#include "fakes/FakeSizedFont.h"

#include "corvane2/chrome/CVSMM.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/ui/theme/Theme.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The instance name every fuzzed puzzle is started under.
const char* const kInstance = "fuzz";

// The started application with its owner screen, the demo pictures and
// what the chrome of a player's puzzle and the pop-ups load, a theme with
// the HUD's tooltip style, fonts that stand in for the TrueType ones, a
// current player, and a hint for every puzzle (and for each of the first
// steps of those whose hint follows their step), made once.
PuzzleEnv& world()
{
    static PuzzleEnv* s_pEnv = nullptr;
    if (!s_pEnv) {
        disableConfigSaving();
        s_pEnv = new PuzzleEnv();
        demopuzzles::addPopupsAndHud(*s_pEnv);
        demopuzzles::addPictures(s_pEnv->m_env.m_env.m_factory);
        demopuzzles::addSounds(s_pEnv->m_env.m_samples);
        demopuzzles::addScriptResources(*s_pEnv);
        // The HUD's tooltips have a button style of their own.
        s_pEnv->addText("fuzz.theme",
            std::string(PuzzleEnv::kButtonTheme) + "buttonstyle TooltipRight\nbuttonimage normal btn\n");
        s_pEnv->app()->setTheme("fuzz.theme");
        Theme::registerFontFactory("TrueType", new SizedFontFactory());
        static CorvaneProfileManager s_players;
        g_pPM = &s_players;
        g_pProfile = static_cast<CorvaneProfile*>(s_players.createProfile("Fuzz"));
        std::string sHints;
        const CVSMM words(s_pEnv->m_pOwner);
        for (const Orn::String& sWord : words.getFactoryTypes()) {
            const std::string sKey = std::string("HINT_PUZZLE_") + sWord.getBuffer() + "::" + kInstance;
            sHints += sKey + " A hint.\n";
            for (int nStep = 1; nStep <= 5; ++nStep)
                sHints += sKey + "_0" + std::to_string(nStep) + " A hint for this step.\n";
        }
        s_pEnv->addText("fuzz_hints.txt", sHints);
        s_pEnv->app()->loadStringTable("fuzz_hints.txt");
    }
    return *s_pEnv;
}

// A point to press: the centre of one of the top screen's sprites (its
// pieces, its buttons), or anywhere on the screen.
Point pickPoint(PuzzleEnv& env, std::mt19937& random)
{
    Orn::List<Orn::SmartPtr<Sprite>> lSprites = env.app()->getTopMode()->getSprites();
    if (!lSprites.isEmpty() && random() % 4 != 0) {
        const Orn::SmartPtr<Sprite>& pSprite =
            lSprites[static_cast<int>(random() % static_cast<unsigned>(lSprites.size()))];
        return pSprite->getPhysicalBounds().getCenter();
    }
    return Point(static_cast<float>(random() % 800), static_cast<float>(random() % 600));
}

// A few clicks, drags and pauses while a puzzle is on top.
void play(PuzzleEnv& env, std::mt19937& random)
{
    for (int i = 0; i < 8 && env.app()->getTopMode() != env.m_pOwner; ++i) {
        Point from = pickPoint(env, random);
        switch (random() % 4) {
        case 0:
        case 1:
            env.click(static_cast<int>(from.x), static_cast<int>(from.y), random() % 5 == 0 ? 4 : 1);
            break;
        case 2: {
            Point to = pickPoint(env, random);
            env.drag({ from, (from + to) / 2.0f, to });
            break;
        }
        default:
            break;
        }
        env.runFor(static_cast<int>(random() % 700));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    if (nSize == 0)
        return 0;
    PuzzleEnv& env = world();
    // The fakes and the owner record every call they get; one input's
    // record is enough.
    env.m_env.m_env.m_pLog->clear();
    env.m_calls.clear();
    const std::uint32_t nSeed = fuzz::seedOf(pData, nSize);
    std::mt19937 random(nSeed);
    // A case just begun, on the clock or relaxed.
    g_pProfile->resetCaseState();
    g_pProfile->m_bTimedPlay = (nSeed & 1) != 0;
    {
        CVSMM manager(env.m_pOwner);
        env.m_pOwner->m_pManager = &manager;
        const Orn::List<Orn::String>& lWords = manager.getFactoryTypes();
        const fuzz::WordPick pick = fuzz::pickWord(pData, nSize, toVector(lWords));
        const Orn::String sWord = lWords[pick.nWord];
        const char* pszWord = sWord.getBuffer();
        env.addText("fuzz.txt", std::string(reinterpret_cast<const char*>(pData + pick.nRest), nSize - pick.nRest));
        Orn::List<Orn::String> lArgs { Orn::String("fuzz.txt") };
        if (demopuzzles::playsFollowingScripts(pszWord))
            lArgs.append(Orn::String("fuzz.txt"));
        try {
            manager.startMode(pszWord, kInstance, lArgs);
            play(env, random);
            if (manager.isSuspended((std::string(pszWord) + "::" + kInstance).c_str())) {
                manager.startMode(pszWord, kInstance, lArgs);
                play(env, random);
            }
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
        // The puzzle (or a screen it opened) that is still open closes; the
        // next frame deletes it. Closing never fails.
        fuzz::mustClose("puzzle", [&env] { env.m_pOwner->closeModesAbove(); });
        env.runFor(1);
        env.m_pOwner->m_pManager = &env.m_pOwner->m_manager;
        // FUZZ_VERBOSE=1: what the owner heard, to see how far a seed gets.
        if (std::getenv("FUZZ_VERBOSE")) {
            std::fprintf(stderr, "%s:", pszWord);
            for (const std::string& sCall : env.m_calls)
                std::fprintf(stderr, " %s", sCall.c_str());
            std::fprintf(stderr, "\n");
        }
    }
    return 0;
}
