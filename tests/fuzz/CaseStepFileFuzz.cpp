// Fuzz target: the input is a case step file and, after a line
// "--- map_locations.txt" (when there is one), the map's locations file. The
// case map of case 3 is entered over them with the map tests' pictures and
// texts (tests/corvane2/CaseMapTestSupport.h), the suspects stage's and the
// demo puzzles', played by clicks on its pin and on the screens its steps
// open (each a few, seeded from the input), left through the in-game menu,
// continued from the saved position (with a saved step and revealed
// suspects drawn from the seed, which may lie outside the case), played
// again and closed. A file may fail with a clear error; nothing may crash,
// hang or leak.
#include "CaseMapTestSupport.h"
#include "DemoPuzzles.h"
#include "FuzzSupport.h"
#include "SuspectsStageTestSupport.h"

#include "corvane2/dialogs/CVInGameMenu.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The map tests' started application, made once; its fixture runs no test
// of its own. The suspects stage's tests' line-up is the scene "c03_s3".
class MapWorld : public SuspectsStageWorld<CaseMapTest> {
public:
    MapWorld()
    {
        setStageFile("c03_s3", joinLines(stageFileLines()));
        demopuzzles::addPictures(m_factory);
        demopuzzles::addSounds(m_samples);
        addText("statue.txt", "Background pz_bg 0 0\nTimeToEnd 1\n");
        // The speech pop-up of the statue's remarks, the out-of-time card and
        // the in-game menu.
        addSpeechPopupResources();
        addPicture("popup_times_up", 420, 320);
        addButtonFaces("cpd_btn_ok_", 128, 42);
        chromeresources::addPauseMenu(m_factory, m_samples);
        // The cut-scene's chrome (its script is the input's to name).
        for (const char* pszName : { "ui_cutscene_dialogue_bg", "ui_cutscene_frame" })
            addPicture(pszName, 800, 600);
        addPicture("ssp_top_label", 120, 36);
        addButtonFaces("cs_btn_skip_", 80, 30);
        addPicture("btn_next", 90, 40);
        addText("talk.txt", "Speak 10 | Narrator | LOC_MILL\n");
    }
    void TestBody() override {}
    void clearLog() { m_pLog->clear(); }

    // A few clicks on whatever is on top: on the map mostly its pin.
    void play(std::mt19937& random)
    {
        for (int i = 0; i < 10 && app()->getTopMode() != m_pScreen; ++i) {
            CaseMap* pMap = top<CaseMap>();
            if (pMap && pMap->getPin() && random() % 4 != 0) {
                clickPin(pMap);
            } else {
                click(static_cast<int>(random() % 800), static_cast<int>(random() % 600));
            }
            runFor(static_cast<int>(random() % 900));
        }
    }

    // The map below everything else, when it is on the stack.
    CaseMap* map()
    {
        for (int i = 0; i < app()->getModeCount(); ++i)
            if (CaseMap* pMap = dynamic_cast<CaseMap*>(app()->getMode(i)))
                return pMap;
        return nullptr;
    }

    void run(const std::string& sSteps, const std::string& sLocations, std::uint32_t nSeed)
    {
        std::mt19937 random(nSeed);
        setSteps(sSteps);
        addText("map_locations.txt", sLocations);
        player().resetCaseState();
        player().m_bTimedPlay = random() % 2 == 0;
        try {
            enterMap();
            play(random);
            if (CaseMap* pMap = map()) {
                pMap->onCallback(CVInGameMenu::ID_SAVE, nullptr);
                runFor(1);
                // A saved position the file may not have.
                if (random() % 2 == 0) {
                    player().m_nCaseStep = static_cast<int>(random() % 12) - 2;
                    player().m_lRevealedSuspects.clear();
                    player().m_lRevealedSuspectTexts.clear();
                    for (int i = static_cast<int>(random() % 3); i > 0; --i) {
                        player().m_lRevealedSuspects.append(static_cast<int>(random() % 6) - 1);
                        player().m_lRevealedSuspectTexts.append("seen");
                    }
                }
                enterMap();
                play(random);
            }
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
        // Whatever is still open closes; the next frame deletes it. Closing
        // never fails. No screen hears it come back on top meanwhile (the
        // map would start its next step), as when the program ends.
        fuzz::mustClose("map", [this] {
            app()->setActivationSuppressed(true);
            m_pScreen->closeModesAbove();
            app()->setActivationSuppressed(false);
            runFor(1);
        });
    }
};

MapWorld& world()
{
    static MapWorld* s_pWorld = nullptr;
    if (!s_pWorld)
        s_pWorld = new MapWorld();
    return *s_pWorld;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    MapWorld& env = world();
    // The fakes record every call they get; one input's record is enough.
    env.clearLog();
    std::string sSteps;
    std::string sLocations = "map_loc_mill\nmap_loc_dock\n";
    for (const auto& file : fuzz::splitFiles(pData, nSize, "c03.txt")) {
        if (file.first == "c03.txt")
            sSteps = file.second;
        else if (file.first == "map_locations.txt")
            sLocations = file.second;
    }
    env.run(sSteps, sLocations, fuzz::seedOf(pData, nSize));
    return 0;
}
