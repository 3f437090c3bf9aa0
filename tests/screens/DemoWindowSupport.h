// The demo data set's puzzles in a real window: the screen that starts them
// and counts what they report, SDL mouse events through the platform's
// event pump, and the fixture that opens the demo archives with the sounds
// the puzzles' scripts name.
#pragma once

#include "BuildPaths.h"
#include "ScreenTestApp.h"

#include "fakes/FakeSoundLoaders.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/TokenFileReader.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

// The screen that starts the puzzles: it counts the results it hears.
class DemoOwner : public GameMode {
public:
    void onCallback(int nId, void*) override { m_results.push_back(nId); }
    int count(int nId) const { return static_cast<int>(std::count(m_results.begin(), m_results.end(), nId)); }

    std::vector<int> m_results;
};

// The pointer moves there as a player's hand would move it: the X server
// moves it and reports the motion, and the platform reads the pointer.
inline void pushMotion(int x, int y) { SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y)); }

inline void pushButton(bool bDown, int x, int y)
{
    SDL_Event event = {};
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

// Every sound (".ogg") of the archive, known by name to the recording audio
// driver's loader.
inline void addArchiveSounds(FakeSampleLoader& samples, const std::string& sArchive)
{
    Orn::ResourceFile archive(sArchive.c_str());
    for (const Orn::String& sName : archive.listNames()) {
        std::string sFile = sName.getBuffer();
        if (sFile.size() > 4 && sFile.compare(sFile.size() - 4, 4, ".ogg") == 0)
            samples.m_names.insert(sFile.substr(0, sFile.size() - 4));
    }
}

#ifdef CASEWICK_DEMO_DATA

class DemoWindowTest : public ::testing::Test {
protected:
    // The window opens with the puzzle chrome's strings and the demo data
    // set's archives, in their order. Each sound a script names ("Sfx..."
    // words) must be in an archive; the recording driver plays it by name.
    // The owner screen is pushed.
    DemoWindowTest(std::initializer_list<const char*> archives, std::initializer_list<const char*> scripts)
    {
        m_app.writeResource("strings.txt", "PZSolveLater Later\nPZSkip Skip\nPZHint Hint\n");
        // The sample cache takes the driver's loader when the application
        // starts; the names follow below.
        static_cast<FakeAudioDriver*>(m_app.getPlatform()->getAudioDriver())->m_pSampleLoader = &m_samples;
        m_app.start();
        m_app.loadStringTable("strings.txt");
        const std::string sData = CASEWICK_DEMO_DATA;
        for (const char* pszArchive : archives)
            m_app.addResourceFile((sData + "/" + pszArchive).c_str(), false);
        for (const char* pszScript : scripts) {
            Orn::TokenFileReader reader(m_app.getResource(pszScript)->asString().getBuffer());
            while (!reader.isEmpty()) {
                reader.nextLine();
                Orn::List<Orn::String>& lTokens = reader.getTokens();
                if (lTokens.size() == 2 && lTokens[0].toLower().find("sfx", 0) == 0) {
                    std::string sName = lTokens[1].toLower().getBuffer();
                    EXPECT_TRUE(m_app.hasResource((sName + ".ogg").c_str())) << sName;
                    m_samples.m_names.insert(sName);
                }
            }
        }
        m_pOwner = new DemoOwner();
        m_app.pushMode(m_pOwner);
    }

    // A left click at the point: pressed in one frame, let go in the next.
    void click(const Point& p)
    {
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        pushMotion(x, y);
        pushButton(true, x, y);
        m_app.step();
        pushButton(false, x, y);
        m_app.step();
    }
    void steps(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
            m_app.step();
    }

    // Outlives the application, which keeps using it.
    FakeSampleLoader m_samples;
    ScreenTestApp m_app;
    DemoOwner* m_pOwner = nullptr;
};

#endif
