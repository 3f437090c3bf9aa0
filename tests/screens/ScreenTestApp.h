// The themed screen application for the framework's screens on a real
// display: its resources in a temporary folder (pictures written as PNG
// files, a theme with a TrueType font), real frames, the window read back,
// and the quit confirmation it shows.
#pragma once

#include "BuildPaths.h"
#include "ThemedScreenApp.h"
#include "WindowReadBack.h"
#include "sdl/PictureFiles.h"

#include "hoframework/scenes/dialogs/ExitConfirmMode.h"
#include "platform/windows/WindowServices.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Buttons of a plain face; white text in DejaVu Sans.
const std::string kScreenTheme = std::string("buttonimage normal button\n") + kThemedScreenFonts;

// The log opens before the application would open its own.
struct ScreenTestLog {
    TempLog m_log;
};

class ScreenTestApp : private ScreenTestLog, public ThemedScreenApp {
public:
    // The window opens; the pictures, videos and texts written to the
    // folder are the resources, with the theme above.
    void start()
    {
        writePicture("button", 80, 24, Color(0, 0, 140, 255));
        writeFile(m_folder.file("screens.theme"), kScreenTheme);
        startThemed(m_folder.path(), "screens.theme");
        m_nPrevious = m_nNext = getTicks();
    }
    // An opaque picture of one colour, as "<name>.png".
    void writePicture(const std::string& sName, int nWidth, int nHeight, Color c)
    {
        writeSolidPng(m_folder, sName, nWidth, nHeight, c);
    }
    void writeResource(const std::string& sName, const std::string& sBytes) { writeFile(m_folder.file(sName), sBytes); }

    // One real frame: the frame's wait, the update, the events, the drawing.
    // It is one frame interval of game time, however long it takes.
    void step()
    {
        noteLeftModes();
        frame(&m_nPrevious, &m_nNext, false);
        noteLeftModes();
    }
    template <class Condition> bool stepUntil(Condition condition, int nMaxFrames = 600)
    {
        for (int i = 0; i < nMaxFrames && !condition(); ++i)
            step();
        return condition();
    }
    // A screen the test keeps a pointer to, as it was when the test began
    // to watch it. The frame in which a screen ends deletes it, and a later
    // screen may be made at the same address: each time a watched address
    // leaves the stack it starts a new life, so a watch never takes that
    // later screen for the one it was taken of.
    struct ModeWatch {
        const GameMode* pMode;
        int nLife;
    };
    // The screen must be on the stack.
    ModeWatch watch(const GameMode* pMode)
    {
        if (!isOnStack(pMode)) {
            ADD_FAILURE() << "a screen is watched from when it is on the stack";
            return ModeWatch { pMode, -1 };
        }
        noteLeftModes();
        Life& life = m_lives[pMode];
        life.bOnStack = true;
        return ModeWatch { pMode, life.nCount };
    }
    // Whether the watched screen is still on the stack, without having left
    // it since the watch began. A test reads a screen it keeps a pointer to
    // only while this holds.
    bool isOpen(const ModeWatch& open)
    {
        noteLeftModes();
        auto it = m_lives.find(open.pMode);
        return it != m_lives.end() && it->second.bOnStack && it->second.nCount == open.nLife;
    }
    // Steps until the condition, which reads the screen, holds; false as
    // soon as the screen has ended (the condition is then not asked again).
    template <class Condition> bool stepUntilWhileOpen(const ModeWatch& open, Condition condition, int nMaxFrames = 600)
    {
        stepUntil([&] { return !isOpen(open) || condition(); }, nMaxFrames);
        return isOpen(open) && condition();
    }
    // The window as the X server shows it, also kept as a screenshot.
    WindowReadBack readBack(const char* pszShot)
    {
        WindowReadBack pixels(WindowServices::getWindowHandle(), 800, 600);
        if (pixels.ok())
            pixels.savePng(std::string(CASEWICK_TEST_ARTEFACTS) + "/" + pszShot);
        return pixels;
    }

    void confirmQuit() override
    {
        ++m_nConfirms;
        pushMode(new ExitConfirmMode(1));
    }
    bool isQuitting() const { return m_bQuit; }

    TempFolder m_folder;
    int m_nConfirms = 0;
    int m_nPrevious = 0;
    int m_nNext = 0;

private:
    bool isOnStack(const GameMode* pMode) const
    {
        for (int i = 0; i < getModeCount(); ++i) {
            if (getMode(i) == pMode)
                return true;
        }
        return false;
    }
    // A watched address that has left the stack since it was last seen
    // there starts a new life. Screens are deleted only at the end of an
    // outermost frame, after anything that frame pushes, so checking before
    // and after each frame (and before each question) misses no departure.
    void noteLeftModes()
    {
        for (auto& entry : m_lives) {
            if (entry.second.bOnStack && !isOnStack(entry.first)) {
                entry.second.bOnStack = false;
                ++entry.second.nCount;
            }
        }
    }

    struct Life {
        int nCount = 0;
        bool bOnStack = false;
    };
    std::map<const GameMode*, Life> m_lives;
};
