// The demo scene made for the tests: generated pictures (item pictures the
// size of the background with transparent margins, a glass frame, a spark,
// animation frames), an ".emitter", animations, a string table and the scene
// script, which uses every scene word, every item class and the action
// commands a scene is played with.
#pragma once

#include "TextResources.h"
#include "fakes/FakeImageFactory.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/graphics/Color.h"

#include <cstdint>
#include <vector>

namespace demo {

// The background's pixels name their place (red x / 2, green y), so what the
// glass shows can be traced back to the picture. Under the glass the scene
// is drawn at half size: a canvas pixel (x, y) lies at (x / 2, y / 2) on the
// screen.
const int BG_WIDTH = 320;
const int BG_HEIGHT = 240;

inline Color backgroundAt(int x, int y)
{
    return Color(static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y), 90, 255);
}

// Where each item's pixels lie on the background canvas, and their colour.
struct Block {
    const char* pszPicture;
    int x, y, w, h;
    Color colour;
};
const Block s_blocks[] = {
    { "key1_f", 40, 40, 20, 10, Color(255, 0, 0, 255) },
    { "key1_p", 40, 40, 20, 10, Color(250, 10, 0, 255) },
    { "key1_hs", 42, 42, 10, 6, Color(0, 0, 0, 255) },
    { "key2_f", 200, 30, 12, 12, Color(255, 128, 0, 255) },
    { "book_f", 100, 150, 30, 20, Color(0, 0, 255, 255) },
    { "pen_f", 250, 200, 20, 4, Color(20, 20, 20, 255) },
    { "cup_f", 150, 60, 16, 16, Color(255, 255, 255, 255) },
    { "coin_f", 60, 180, 8, 8, Color(255, 215, 0, 255) },
    { "ring_f", 10, 10, 6, 6, Color(200, 200, 0, 255) },
    { "drawer", 180, 120, 60, 40, Color(120, 60, 20, 255) },
    { "shelf_p", 0, 100, 80, 6, Color(90, 50, 10, 255) },
};

const char* const s_pszScript = "# A demo scene: every scene word, every item class.\n"
                                "MagGlass Demo_Glass 64 64 2.0 48 56 1400 1500\n"
                                "Background demo_bg\n"
                                "Pool 3\n"
                                "GroupPool 2\n"
                                "Global\n"
                                "Action Start\n"
                                "Do playsample demo_amb loop\n"
                                "Action End\n"
                                "Do wait 0.5\n"
                                "Do setglobalcondition demo_done\n"
                                "Group G_KEYS\n"
                                "Plural G_KEYS_PL\n"
                                "Action FirstClick\n"
                                "Do find $ITEM\n"
                                "Do playsample demo_key\n"
                                "Action LastClick\n"
                                "Do find $Item\n"
                                "Do setcondition keys_done\n"
                                "Item Key1\n"
                                "SelectedOffset 3 4\n"
                                "Layer 2\n"
                                "Item key2\n"
                                "Hintable FALSE\n"
                                "Group G_BOOK\n"
                                "Item book\n"
                                "Action Found\n"
                                "Do setglobalcondition book_found\n"
                                "Do emitteronce demo_sparks 400 300 5 20\n"
                                "Group G_PEN\n"
                                "Tag Shiny Yes\n"
                                "Item pen\n"
                                "Group G_CUP\n"
                                "Item cup\n"
                                "Tag fixed\n"
                                "Group G_TOOLS\n"
                                "class SceneItem\n"
                                "Item drawer\n"
                                "Action Click\n"
                                "Condition not drawer_open\n"
                                "Do playsample demo_creak wait\n"
                                "Do setcondition drawer_open\n"
                                "Do additem coin fadein\n"
                                "Action Click\n"
                                "Condition drawer_open\n"
                                "Condition\n"
                                "Do playsample demo_locked\n"
                                "Action UsedWith:screwdriver\n"
                                "Do removefrominventory screwdriver\n"
                                "Do startminigame GraphWalking demo_walk demo_graph.txt\n"
                                "Item box\n"
                                "Action Click Open\n"
                                "Do playsequence box open wait\n"
                                "Do wait 0.5\n"
                                "Do addtoinventory screwdriver\n"
                                "Do removeitem box fadeout\n"
                                "Item shelf\n"
                                "Tag noscopeeffect\n"
                                "Group G_COIN\n"
                                "Starting false\n"
                                "Item coin\n"
                                "GROUP\n"
                                "Item ring\n"
                                "Action Click\n"
                                "Do find\n"
                                "EndGroup\n"
                                "Group G_INV\n"
                                "Class inventory\n"
                                "Item screwdriver\n"
                                "EndGroup\n"
                                "Animation demo_anim 40\n";

// The pictures, into the in-memory image factory. Item pictures are
// background-sized and transparent but for their block; the factory trims
// them on loading, as the game's pictures are.
inline void addPictures(FakeImageFactory& factory)
{
    std::vector<Color> bg;
    for (int y = 0; y < BG_HEIGHT; ++y)
        for (int x = 0; x < BG_WIDTH; ++x)
            bg.push_back(backgroundAt(x, y));
    factory.addPicture("demo_bg", BG_WIDTH, BG_HEIGHT, false, bg);
    for (const Block& b : s_blocks) {
        std::vector<Color> pixels(static_cast<size_t>(BG_WIDTH) * BG_HEIGHT, Color(0, 0, 0, 0));
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                pixels[static_cast<size_t>(y) * BG_WIDTH + x] = b.colour;
        factory.addPicture(b.pszPicture, BG_WIDTH, BG_HEIGHT, true, pixels);
    }
    // A ring for the glass's rim, transparent inside.
    std::vector<Color> ring;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            int d2 = (x - 64) * (x - 64) + (y - 64) * (y - 64);
            ring.push_back(d2 >= 56 * 56 && d2 < 62 * 62 ? Color(40, 40, 40, 255) : Color(0, 0, 0, 0));
        }
    factory.addPicture("demo_glass", 128, 128, true, ring);
    factory.addPicture("screwdriver", 24, 8, true, std::vector<Color>(24 * 8, Color(128, 128, 128, 255)));
    factory.addPicture("spark", 2, 2, true, std::vector<Color>(4, Color(255, 255, 100, 255)));
    factory.addPicture("anim_a", 10, 10, true, std::vector<Color>(100, Color(1, 2, 3, 255)));
    factory.addPicture("anim_b", 10, 10, true, std::vector<Color>(100, Color(3, 2, 1, 255)));
}

// The scene script "demo.hos", the emitter, the animations (the box's
// "open" plays two frames in half a second, once) and the string table.
inline void addTexts(Orn::MemoryResourceProvider* pProvider)
{
    addText(pProvider, "demo.hos", s_pszScript);
    addText(pProvider, "demo_sparks.emitter", "image spark\nemissionrate 30\nlifetimerange 10 10\nmaxparticles 40\n");
    addText(pProvider, "demo_anim", "load anim_a\nload anim_b\nfps 5\nseq default\nadd anim_a\nadd anim_b\n");
    addText(pProvider, "box.anim",
        "load anim_a\nload anim_b\nseq default\nadd anim_a\nseq open fps 4\nadd anim_b\nadd anim_a\n");
    addText(pProvider, "strings.txt", "G_KEYS Keys\nG_KEYS_PL Keys ($N$ left)\nG_BOOK The book\n");
}

// The sounds the script plays.
const char* const s_apszSounds[] = { "demo_amb", "demo_key", "demo_creak", "demo_locked" };

} // namespace demo
