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
    void step() { frame(&m_nPrevious, &m_nNext, false); }
    template <class Condition> bool stepUntil(Condition condition, int nMaxFrames = 600)
    {
        for (int i = 0; i < nMaxFrames && !condition(); ++i)
            step();
        return condition();
    }
    // Whether the screen is still on the stack. The frame in which a screen
    // ends deletes it, so a test reads a screen it keeps a pointer to only
    // while this holds.
    bool isOpen(const GameMode* pMode) const
    {
        for (int i = 0; i < getModeCount(); ++i) {
            if (getMode(i) == pMode)
                return true;
        }
        return false;
    }
    // Steps until the condition, which reads the screen, holds; false as
    // soon as the screen has ended (the condition is then not asked again).
    template <class Condition> bool stepUntilWhileOpen(const GameMode* pMode, Condition condition, int nMaxFrames = 600)
    {
        stepUntil([&] { return !isOpen(pMode) || condition(); }, nMaxFrames);
        return isOpen(pMode) && condition();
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
};
