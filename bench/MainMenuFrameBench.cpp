// One animated frame of the game's main menu with the demo data (the street's
// layers, the three fogs in motion, the lamp's additive glow, a couple or a
// carriage passing, the buttons, the player's name and the cursor), drawn
// through the Direct3D 8 driver and our OpenGL stand-in, against the floor
// of FrameBench's kind: a minimal hand-written OpenGL frame of the same quads
// (GameFrameBench.h). Needs an X display (run it with tests/run-on-xvfb.sh).
// Prints both frame times and "ratio: N", ours / the hand-written frame
// (goal: at most 1.3).
#include "GameFrameBench.h"

#include <cstdio>

namespace {

// The game at its main menu, a street event on its way.
class Menu : public GameFrame {
public:
    Menu() : GameFrame("MainMenuFrameBench")
    {
        // The fogs moved on.
        m_pMenu->update(6.0f);
        for (int i = 0; i < 120; ++i)
            m_pMenu->update(1.0f / 60.0f);
        m_pApp->setMousePosition(700, 150);
        watch(m_pMenu);
    }

    void printOurs(double fMs) override { std::printf("main menu frame through the driver: %.3f ms\n", fMs); }

protected:
    void step() override { m_pMenu->update(1.0f / 60.0f); }
};

} // namespace

int main(int argc, char** argv) { return runFrameBench<Menu>(argc, argv, "MainMenuFrameBench", "BM_MainMenuFrame"); }
