// The demo puzzles the game's puzzle factory is tried with: a small script
// per built engine word (tests/data/puzzles/<word>.txt, also the seeds of
// the factory's fuzz target) over the pictures and sounds named here, and
// the demo data's own puzzle scripts where the demo data has them.
#pragma once

#include "BuildPaths.h"
#include "ChromeResources.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakeSoundLoaders.h"
#include "corvane2/common/GameArchives.h"
#include "tessel/core/audio/SoundtrackManager.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace demopuzzles {

// The game's puzzle chrome that the factory puts on every puzzle: its
// buttons (the skip and reset buttons 80 x 30, hint 60 x 30, solve later
// 90 x 24), the two masks, and the sparkle and star pictures.
inline void addChromePictures(FakeImageFactory& factory)
{
    auto solid = [&factory](const std::string& sName, int nWidth, int nHeight, Color color) {
        factory.addPicture(sName, nWidth, nHeight, true,
            std::vector<Color>(static_cast<size_t>(nWidth * nHeight), color));
    };
    for (const char* pszState : { "normal", "pressed", "highlight" }) {
        solid(std::string("ui_skip_") + pszState, 80, 30, Color(90, 120, 160, 255));
        solid(std::string("ui_pz_reset_") + pszState, 80, 30, Color(160, 90, 60, 255));
        solid(std::string("ui_pz_hint_") + pszState, 60, 30, Color(60, 160, 90, 255));
    }
    for (const char* pszState : { "normal", "pressed", "high" })
        solid(std::string("pz_btn_solvelater_") + pszState, 90, 24, Color(150, 130, 60, 255));
    solid("mask_dialogs_puzzle", 800, 600, Color(0, 0, 0, 0));
    solid("mask_bar", 800, 600, Color(0, 0, 0, 0));
    solid("cv2_sparkle", 8, 8, Color(255, 250, 200, 255));
}

// The sparkle and star emitters of the chrome, through the function that
// adds a text resource (name, text).
template <class AddText> void addChromeEmitters(AddText&& addText)
{
    addText("cv2highlight.emitter", "image cv2_sparkle\nemissionrate 10\nlifetimerange 0.5 1.0\n");
    addText("cv2star_mod.emitter", "image cv2_sparkle\nlifetimerange 1.0 1.5\n");
}

// Registers the pictures the demo scripts use: an 800 x 600 background,
// 40-pixel items in four colours, a highlight, a 60-pixel box, graph nodes
// and arcs, three gear sizes, a tall and a wide sliding block, three
// 200-pixel layers opaque in all, in the left half and in the top-left
// quarter, a lock's reels ("pz_r<reel>_p<position>"), and the pictures the
// game's flower bed, word search and cipher look up by their own names.
inline void addPictures(FakeImageFactory& factory)
{
    auto solid = [&factory](const char* pszName, int nWidth, int nHeight, Color color) {
        factory.addPicture(pszName, nWidth, nHeight, true,
            std::vector<Color>(static_cast<size_t>(nWidth * nHeight), color));
    };
    solid("pz_bg", 800, 600, Color(60, 50, 40, 255));
    solid("pz_a", 40, 40, Color(200, 40, 40, 255));
    solid("pz_b", 40, 40, Color(40, 200, 40, 255));
    solid("pz_c", 40, 40, Color(40, 40, 200, 255));
    solid("pz_d", 40, 40, Color(200, 200, 40, 255));
    solid("pz_sel", 40, 40, Color(250, 250, 250, 255));
    solid("pz_box", 60, 60, Color(120, 90, 60, 255));
    solid("pz_node", 20, 20, Color(0, 160, 160, 255));
    solid("pz_arc", 4, 10, Color(160, 0, 160, 255));
    solid("pz_g1", 40, 40, Color(150, 150, 150, 255));
    solid("pz_g2", 80, 80, Color(150, 150, 150, 255));
    solid("pz_g3", 120, 120, Color(150, 150, 150, 255));
    solid("pz_tall", 64, 128, Color(0, 200, 0, 255));
    solid("pz_wide", 128, 64, Color(0, 0, 200, 255));
    auto layer = [&factory](const char* pszName, int nRight, int nBottom) {
        std::vector<Color> pixels;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(x < nRight && y < nBottom ? Color(50, 60, 70, 255) : Color(0, 0, 0, 0));
        factory.addPicture(pszName, 200, 200, true, pixels);
    };
    layer("pz_bottom", 200, 200);
    layer("pz_middle", 100, 200);
    layer("pz_top", 100, 100);
    // The schematic jigsaw's layer with its button faces, and the mark of a
    // refused turn.
    for (const char* pszName : { "pz_sch", "pz_sch_normal", "pz_sch_pressed", "pz_sch_highlight" })
        solid(pszName, 60, 40, Color(230, 230, 250, 255));
    solid("wrong_category", 30, 30, Color(230, 30, 30, 255));
    // The layer removal's two pieces, each under one cover, and their found
    // looks.
    for (const char* pszName : { "pz_piece_0", "pz_piece_1", "pz_found_0", "pz_found_1" })
        solid(pszName, 40, 40, Color(200, 160, 40, 255));
    solid("pz_cover_0_0", 60, 60, Color(90, 80, 70, 255));
    solid("pz_cover_1_0", 60, 60, Color(70, 80, 90, 255));
    // The stone puzzle's circle: five closed boxes, six 60-pixel stones drawn
    // in their places, and stone 2 still to place (its highlight and its two
    // target hints).
    for (int k = 1; k <= 6; ++k) {
        const std::string sStone = "c01_s01_stones_puzzle" + std::to_string(k) + "_stonehenge";
        solid(("c01_s01_stones_closedbox" + std::to_string(k)).c_str(), 40, 40, Color(110, 80, 50, 255));
        solid(sStone.c_str(), 60, 60, Color(140, 140, 150, 255));
    }
    for (const char* pszSuffix : { "_highlight", "_location1", "_location2" })
        solid((std::string("c01_s01_stones_puzzle2_stonehenge") + pszSuffix).c_str(), 60, 60,
            Color(240, 230, 150, 255));
    // The dice sudoku's dice in their four faces, its ruby and emerald.
    for (int v = 1; v <= 6; ++v) {
        const std::string sDie = "c04_s01_sudo_die" + std::to_string(v);
        solid(sDie.c_str(), 30, 30, Color(240, 235, 220, 255));
        solid((sDie + "_gold").c_str(), 30, 30, Color(230, 190, 60, 255));
        solid((sDie + "_grey").c_str(), 30, 30, Color(140, 140, 140, 255));
        solid((sDie + "_wrong").c_str(), 30, 30, Color(220, 60, 50, 255));
    }
    solid("c04_s01_sudo_ruby", 40, 40, Color(200, 20, 60, 255));
    solid("c04_s01_sudo_emerald", 40, 40, Color(20, 200, 90, 255));
    // The reels of a lock: two reels of three positions, each position its
    // own shade.
    for (int nReel = 1; nReel <= 2; ++nReel)
        for (int nPosition = 1; nPosition <= 3; ++nPosition) {
            std::string sName = "pz_r" + std::to_string(nReel) + "_p" + std::to_string(nPosition);
            solid(sName.c_str(), 60, 80, Color(static_cast<unsigned char>(60 * nPosition), 80, 120, 255));
        }
    // The flower bed's tiles of two species in two varieties, in their
    // three looks.
    for (const char* pszTile : { "rose_red", "rose_white", "tulip_red", "tulip_white" })
        for (const char* pszLook : { "correct", "incorrect", "highlight" }) {
            std::string sName = std::string("c06_s01_flower_") + pszTile + "_" + pszLook;
            solid(sName.c_str(), 80, 68, Color(200, 80, 120, 255));
        }
    // The case screens' frame the word search wears, and its letters
    // ("pz_l<n>", lit "pz_l<n>_correct").
    for (const char* pszFrame : { "levelback", "levelback_right", "levelback_top", "levelback_bottom" })
        solid(pszFrame, 20, 20, Color(90, 60, 40, 255));
    for (int n = 1; n <= 4; ++n) {
        std::string sName = "pz_l" + std::to_string(n);
        solid(sName.c_str(), 40, 40, Color(240, 230, 200, 255));
        solid((sName + "_correct").c_str(), 40, 40, Color(255, 210, 90, 255));
    }
    // The cipher's cells (two words of three), its pop-up with the letters
    // a to z in both looks, the selection marker and the glow.
    for (int nWord = 1; nWord <= 2; ++nWord)
        for (int nCell = 1; nCell <= 3; ++nCell) {
            std::string sName = "c10_s02_word_0" + std::to_string(nWord) + "_0" + std::to_string(nCell);
            solid(sName.c_str(), 30, 40, Color(90, 90, 90, 255));
        }
    solid("c10_s02_letterselect_popup", 282, 165, Color(240, 230, 200, 255));
    for (int n = 1; n <= 26; ++n)
        for (const char* pszLook : { "normal", "highlight" }) {
            std::string sName =
                std::string("c10_s02_letter_") + pszLook + "_" + (n < 10 ? "0" : "") + std::to_string(n);
            solid(sName.c_str(), 24, 32, Color(40, 40, 40, 255));
        }
    solid("c10_s02_letter_highlight", 30, 16, Color(250, 250, 0, 128));
    solid("c10_s02_letter_glow", 34, 40, Color(255, 255, 200, 128));
    // The pictures the outline painting and piano sheet puzzles show by
    // their own names: the bottles' overlays, boundary and highlights, the
    // brushes and their strokes; the sheet and the play button.
    for (const char* pszName :
        { "c07_s02_music_yellow_overlay", "c07_s02_music_water_overlay", "c07_s02_music_red_overlay",
            "c07_s02_music_blue_overlay", "c07_s02_music_water_highlight", "c07_s02_music_water_highlight_front",
            "c07_s03_piano_btn_play_normal", "c07_s03_piano_btn_play_pressed", "c07_s03_piano_btn_play_highlight" })
        solid(pszName, 40, 20, Color(200, 220, 240, 255));
    layer("c07_s02_music_bottle_boundry", 20, 20);
    solid("c07_s03_piano_paper_down", 400, 150, Color(245, 235, 210, 255));
    // The maze's menu bar and fog.
    solid("case_16_mazegame_menubar", 800, 40, Color(40, 40, 40, 255));
    for (int n = 1; n <= 3; ++n)
        solid(("case_16_mazegame_fogblob_" + std::to_string(n)).c_str(), 40, 40, Color(200, 200, 210, 100));
    // The statue: 200-pixel pictures over the whole statue, each arm opaque
    // in its own 40-pixel box (left arms in the left column, right arms in
    // the right, a row per arm of a side) at every position; the tail and the
    // drawer in boxes of their own, the overlay and the open box clear.
    auto statuePart = [&factory](const std::string& sName, int nLeft, int nTop) {
        std::vector<Color> pixels;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(x >= nLeft && x < nLeft + 40 && y >= nTop && y < nTop + 40 ? Color(170, 150, 110, 255)
                                                                                            : Color(0, 0, 0, 0));
        factory.addPicture(sName, 200, 200, true, pixels);
    };
    for (int k = 1; k <= 4; ++k)
        for (int p = 1; p <= 4; ++p) {
            const std::string sSuffix = std::to_string(k) + "_" + std::to_string(p);
            statuePart("c03_s01_arms_l" + sSuffix, 0, 50 * (k - 1));
            statuePart("c03_s01_arms_r" + sSuffix, 160, 50 * (k - 1));
        }
    statuePart("c03_s01_arms_tail_down", 80, 0);
    statuePart("c03_s01_arms_tail_up", 80, 0);
    statuePart("c03_s01_drawer", 80, 160);
    statuePart("c03_s01_arms_front_overlay", 200, 200);
    statuePart("c03_s01_arms_box_open", 200, 200);
    for (int n = 0; n <= 7; ++n) {
        solid(("c07_s02_music_brush_" + std::to_string(n)).c_str(), 8, 40, Color(150, 100, 50, 255));
        solid(("c07_s02_tag_line_" + std::to_string(n)).c_str(), 9, 9, Color(30 * n, 90, 90, 255));
    }
    // The hidden-object puzzles' room (200 x 150) and seven items, each a
    // 20-pixel block of its own on a canvas of the room's size, in a row
    // along the top and one below it.
    solid("pzho_room", 200, 150, Color(90, 80, 60, 255));
    for (int n = 1; n <= 7; ++n) {
        const int nLeft = 10 + 26 * ((n - 1) % 7), nTop = n % 2 ? 20 : 80;
        std::vector<Color> pixels;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(x >= nLeft && x < nLeft + 20 && y >= nTop && y < nTop + 20
                        ? Color(static_cast<unsigned char>(30 * n), 200, 120, 255)
                        : Color(0, 0, 0, 0));
        factory.addPicture("pzho_" + std::to_string(n) + "_f", 200, 150, true, pixels);
    }
    solid("pzho_1_silhouette", 30, 30, Color(20, 20, 20, 255));
    addChromePictures(factory);
}

// The sounds the demo scripts name.
inline void addSounds(FakeSampleLoader& samples)
{
    for (const char* pszName : { "pz_pick", "pz_drop", "pz_good", "pz_bad", "sfx_paint_dip", "sfx_puzzle_correct_match",
             "sfx_maze_carriage_loop", "sfx_puzzle_twist", "sfx_display_open" })
        samples.m_names.insert(pszName);
    // The game's puzzle sounds that puzzles play by their fixed names.
    for (const char* pszName : { "sfx_puzzle_piece_slide", "sfx_puzzle_piece_pickup", "sfx_puzzle_piece_lock",
             "sfx_pop_up_close", "sfx_puzzle_correct_match" })
        samples.m_names.insert(pszName);
    // The chrome's.
    for (const char* pszName : { "sfx_puzzle_open", "sfx_puzzle_solved_sting", "sfx_out_of_time" })
        samples.m_names.insert(pszName);
    // The hidden-object puzzles'.
    for (const char* pszName : { "sfx_object_found", "sfx_wrong_click", "sfx_item_correct" })
        samples.m_names.insert(pszName);
}

// The scripts that follow a demo script (by its name) in its puzzle's
// argument list: the stone puzzle plays one board per script after its
// own.
inline std::vector<std::string> followingScripts(const std::string& sScript)
{
    if (sScript == "klotskistonehenge.txt")
        return { "klotskistonehenge_board.txt" };
    if (sScript == "c01_s01_stones.txt")
        return { "c01_s01_stones_board1.txt" };
    // The wrapper's two puzzles (their names are the wrapper's only
    // argument that it reads).
    if (sScript == "wrapper.txt")
        return { "wrapped_order.txt", "wrapped_swap.txt" };
    return {};
}
// Whether an engine word's puzzle plays the scripts that follow its own
// (the fuzz target gives it its input again as a board).
inline bool playsFollowingScripts(const std::string& sWord) { return sWord == "klotskistonehenge"; }

// What else the demo scripts need: the logic lock's opening animation over
// two of the pictures above, the maze's music context, the burst of a found
// difference and the chrome's emitters. Env is the
// puzzle harness's (addText and app).
template <class Env> void addScriptResources(Env& env)
{
    env.addText("pz_open.anim", "load pz_box\nload pz_sel\nseq open fps 10\nadd pz_box\nadd pz_sel\n");
    // The hidden-object puzzles' burst and hint stroke.
    env.addText("item_explosion.anim", "load pz_sel\nseq default fps 10\nadd pz_sel\nadd pz_sel\n");
    env.addText("pz_brushstroke.anim", "load pz_sel\nseq default fps 10\nadd pz_sel\nadd pz_sel\n");
    env.app()->getSoundtrackManager()->createContext("Puzzle::c16_maze");
    addChromeEmitters([&env](const std::string& sName, const std::string& sText) { env.addText(sName, sText); });
}

// What a puzzle a player plays shows beyond its own pictures, and the
// pop-ups a puzzle opens: the HUD and clock of the chrome, a remark's
// speech pop-up (with the HUD it carries), that HUD's pause menu with its
// options dialog and their credits, and the puzzle hint, with the sounds
// they play. The pop-ups' lines are drawn in a "TrueType" font and the HUD
// shows the current player's case: both the caller's. Call it before
// addPictures, whose chrome pictures then keep their own sizes. Env is the
// puzzle harness's (addText, and the factory and sample loader of its
// application).
template <class Env> void addPopupsAndHud(Env& env)
{
    FakeImageFactory& factory = env.m_env.m_env.m_factory;
    FakeSampleLoader& samples = env.m_env.m_samples;
    chromeresources::addHud(factory, samples,
        [&env](const std::string& sName, const std::string& sText) { env.addText(sName, sText); });
    chromeresources::addSpeechPopup(factory, samples);
    chromeresources::addPauseMenu(factory, samples);
    chromeresources::addOptionsDialog(factory, samples);
    chromeresources::addCredits(factory);
    chromeresources::addPuzzleHint(factory, samples);
}

#ifdef CASEWICK_DEMO_DATA
// The script resources above and every archive the demo data tool wrote,
// their pictures placed by their ".spec" files as on the platform. Env is
// the puzzle harness's (PuzzleEnv).
template <class Env> void addDemoData(Env& env)
{
    addScriptResources(env);
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    for (const char* pszArchive : g_apszGameArchives) {
        if (!pszArchive)
            break;
        const std::string sPath = std::string(CASEWICK_DEMO_DATA) + "/" + pszArchive;
        if (std::ifstream(sPath).good())
            env.addDemoArchive(sPath);
    }
}
#endif

// A puzzle of the game's demo data (tools/demodata): its engine word, the
// archives that hold its script and pictures and its sounds, and its script.
struct DemoDataPuzzle {
    const char* pszWord;
    std::vector<std::string> archives;
    const char* pszScript;
};
inline const std::vector<DemoDataPuzzle>& demoDataPuzzles()
{
    static const std::vector<DemoDataPuzzle> s_puzzles = {
        { "jigsaw", { "case_1.dat", "audio.dat" }, "demo_jigsaw.txt" },
        { "jigsaw", { "case_1.dat", "audio.dat" }, "demo_jigsaw_loose.txt" },
        { "jigsawcollision", { "case_3.dat" }, "c03_s02_collision.txt" },
        { "jigsawschematic", { "case_4.dat" }, "c04_s01_schematic.txt" },
        { "removelayers", { "case_1.dat" }, "c01_s02_layers.txt" },
        { "multi-jigsaw", { "case_1.dat" }, "c01_s03_multi.txt" },
        { "cashregister", { "case_3.dat", "audio.dat" }, "c03_s02_cashregister.txt" },
        { "seating", { "case_4.dat", "audio.dat" }, "c04_s01_seating.txt" },
        { "shipknobs", { "case_5.dat", "audio.dat" }, "c05_s02_shipknobs.txt" },
        { "sodagallon", { "case_9.dat", "audio.dat" }, "c09_s02_sodagallon.txt" },
        { "whackamole", { "case_11.dat", "audio.dat" }, "c11_s02_whackamole.txt" },
        { "klotskistonehenge", { "case_1.dat", "audio.dat" }, "c01_s01_stones.txt" },
        { "dicesudoku", { "case_4.dat", "audio.dat" }, "c04_s01_sudoku.txt" },
        { "doglock", { "common.dat", "audio.dat" }, "lock_demo.txt" },
        { "pipes", { "common.dat", "audio.dat" }, "pipes_demo.txt" },
        { "removepairs", { "common.dat", "audio.dat" }, "pairs_demo.txt" },
        { "adjacentswap", { "case_6.dat", "audio.dat" }, "c06_s01_flowers.txt" },
        { "crosswords", { "case_16.dat", "common.dat", "audio.dat" }, "c16_s01_crosswords.txt" },
        { "cypher", { "case_10.dat", "audio.dat" }, "c10_s02_cypher.txt" },
        { "outlineanim", { "case_6.dat", "audio.dat" }, "c06_s03_outline.txt" },
        { "outlinemusic", { "case_7.dat", "audio.dat" }, "c07_s02_music.txt" },
        { "pianosheet", { "case_7.dat", "audio.dat" }, "c07_s03_piano.txt" },
        { "rotationmatch", { "case_12.dat", "audio.dat" }, "c12_s03_rotation.txt" },
        { "logiclock", { "case_5.dat", "audio.dat" }, "c05_s03_logiclock.txt" },
        { "maze", { "case_16.dat", "audio.dat" }, "c16_s02_maze.txt" },
        { "kalistatue", { "case_3.dat", "audio.dat" }, "c03_s01_arms.txt" },
        { "wordsort", { "case_7.dat", "audio.dat" }, "c07_wordsort.txt" },
        { "hiddenobjects", { "case_12.dat", "common.dat", "audio.dat" }, "c12_s02_hiddenobject.txt" },
        { "trashcan", { "case_11.dat", "common.dat", "audio.dat" }, "c11_s01_hiddenobject.txt" },
        { "cvdifferences", { "case_16.dat", "audio.dat" }, "c16_s02_lists.txt" },
    };
    return s_puzzles;
}

#ifdef CASEWICK_DEMO_PUZZLES
// The demo script of an engine word; "" when there is none.
inline std::string script(const std::string& sWord)
{
    std::ifstream in(std::string(CASEWICK_DEMO_PUZZLES) + "/" + sWord + ".txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
#endif

} // namespace demopuzzles
