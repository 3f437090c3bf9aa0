// Shared pieces of the dialog tests: a started headless application whose
// quit confirmation is the framework's, with glyph-sheet fonts, a theme, a
// string table and its settings file and log in a temporary folder; events
// handed over by the platform during real frames on the fake clock; and
// look-ups of what a dialog shows.
#pragma once

#include "GlyphSheetPictures.h"
#include "TempFolder.h"
#include "TextResources.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeSoundLoaders.h"

#include "hoframework/scenes/dialogs/ExitConfirmMode.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game's way of confirming a quit: the framework's confirmation with
// three query texts.
class DialogTestApp : public GameApp {
public:
    void confirmQuit() override
    {
        ++m_nConfirms;
        pushMode(new ExitConfirmMode(3));
    }
    // The game's answer to a settings file that cannot be written, when
    // the test gives one.
    void onConfigSaveFailed(const char* pszReason) override
    {
        if (m_fnConfigSaveFailed)
            m_fnConfigSaveFailed(pszReason);
    }
    int m_nConfirms = 0;
    std::function<void(const char*)> m_fnConfigSaveFailed;
};

// Records the callbacks it hears as ids, and whether the dialog had left
// the top of the stack by then.
class HeardTarget : public ICallbackTarget {
public:
    void onCallback(int nId, void*) override
    {
        m_ids.push_back(nId);
        m_dialogOnTop.push_back(GameApp::get()->getTopMode() == m_pDialog);
    }
    GameMode* m_pDialog = nullptr;
    std::vector<int> m_ids;
    std::vector<bool> m_dialogOnTop;
};

// A plain screen under the dialogs.
class BackScreen : public GameMode {};

class DialogTest : public ::testing::Test {
protected:
    DialogTest()
    {
        setConfigFilePath(configPath().c_str());
        openLog(m_temp.file("test.log").c_str());
        m_pPlatform = new FakePlatform(m_pLog);
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pLog), new FakeAudioDriver(m_pLog));
        m_pPlatform->m_pImageFactory = &m_factory;
        m_pPlatform->getFakeAudioDriver()->m_pSampleLoader = &m_samples;
        m_pApp.reset(new DialogTestApp());
        m_pApp->setPlatform(m_pPlatform);
        m_pApp->setDefaultConfig();
        m_pApp->init(800, 600, 0, Orn::SmartPtr<Image>());
        m_pTexts = new Orn::MemoryResourceProvider();
        m_pApp->addResourceProvider(m_pTexts, false);

        GlyphSheetPicture sheet = drawGlyphSheet(GlyphSheetLayout());
        m_factory.addPicture("glyphs", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
        m_factory.addPicture("face", 40, 12, false, std::vector<Color>(40 * 12, Color(0, 0, 200, 255)));
        m_factory.addPicture("rowface", 60, 10, false, std::vector<Color>(60 * 10, Color(0, 200, 0, 255)));
        std::string sTheme = "buttonimage normal face\nresizebuttons true\nbuttoncap 2\n"
                             "buttonstyle ListboxItem\nbuttonimage normal rowface\nresizebuttons true\nbuttoncap 2\n";
        for (const char* pszFont : { "Theme::Default", "Theme::Button", "Theme::DialogTitle" })
            sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
        addText("d.theme", sTheme);
        m_pApp->setTheme("d.theme");
        m_nPrevious = m_nNext = m_pApp->getTicks();
    }
    ~DialogTest() override
    {
        m_pApp.reset();
        closeLog();
        setConfigFilePath("config.dat");
    }

    DialogTestApp* app() { return m_pApp.get(); }
    std::string configPath() const { return m_temp.file("corvane2.dat"); }
    void addText(const std::string& sName, const std::string& sText) { ::addText(m_pTexts, sName, sText); }
    // Lines of "KEY text" as a string table.
    void addStrings(const std::string& sLines)
    {
        static int s_nTable = 0;
        const std::string sName = "strings" + std::to_string(++s_nTable) + ".txt";
        addText(sName, sLines);
        m_pApp->loadStringTable(sName.c_str());
    }
    std::string setting(const char* pszKey) { return m_pApp->getConfig(pszKey).getBuffer(); }
    // The table of the settings file on disk.
    Orn::Hash<Orn::String, Orn::String> fileTable()
    {
        Orn::Hash<Orn::String, Orn::String> h(97);
        EXPECT_EQ(SettingsFile::read(configPath().c_str(), h), SettingsFile::STATUS_READ);
        return h;
    }

    // One frame; the events queued before it are handed over during it.
    void frame() { m_pApp->frame(&m_nPrevious, &m_nNext, false); }
    // Frames until the fake clock has moved on by that much (one at least).
    void runFor(int nMilliseconds)
    {
        const int nEnd = m_pPlatform->getTicks() + nMilliseconds;
        do
            frame();
        while (m_pPlatform->getTicks() < nEnd);
    }
    // A key press as the platform reports it in the next frame: the
    // character it types follows only when nothing took the press; then the
    // release.
    void key(int nKey, int nChar = 0)
    {
        GameApp* pApp = app();
        m_pPlatform->queueEvent([pApp, nKey, nChar] {
            if (!pApp->keyDown(nKey, 0) && nChar != 0)
                pApp->charTyped(nChar);
            pApp->keyUp(nKey, 0);
        });
        frame();
    }
    // Each code point typed in a frame of its own.
    void type(const std::u32string& sText)
    {
        for (char32_t c : sText)
            key(c < 128 ? static_cast<int>(c) : 0, static_cast<int>(c));
    }
    // A pointer move to the point in the next frame, no button pressed.
    void moveMouse(int x, int y)
    {
        GameApp* pApp = app();
        FakePlatform* pPlatform = m_pPlatform;
        m_pPlatform->queueEvent([pApp, pPlatform, x, y] {
            pPlatform->m_nMouseX = x;
            pPlatform->m_nMouseY = y;
            pApp->mouseMove(x, y, true);
        });
        frame();
    }
    // A press and release of the button at the point in the next frame;
    // the pointer moves there first.
    void click(int x, int y, int nButton = 1)
    {
        GameApp* pApp = app();
        FakePlatform* pPlatform = m_pPlatform;
        m_pPlatform->queueEvent([pApp, pPlatform, x, y, nButton] {
            pPlatform->m_nMouseX = x;
            pPlatform->m_nMouseY = y;
            pApp->mouseMove(x, y, true);
            pApp->mouseDown(nButton, x, y);
            pApp->mouseUp(nButton, x, y);
        });
        frame();
    }
    // A click in the middle of the sprite.
    void clickOn(Orn::SmartPtr<Sprite> pSprite)
    {
        const Rect r = pSprite->getBounds();
        click((r.getLeft() + r.getRight()) / 2, (r.getTop() + r.getBottom()) / 2);
    }

    template <class T> T* top() { return dynamic_cast<T*>(m_pApp->getTopMode()); }
    // The mode's buttons, whatever their kind, as they stand on the screen:
    // top to bottom, then left to right.
    static std::vector<Orn::SmartPtr<Button>> buttonsOf(GameMode* pMode)
    {
        std::vector<Orn::SmartPtr<Button>> result;
        for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites()) {
            Orn::SmartPtr<Button> pButton = pSprite.dynamicCast<Button>();
            if (pButton)
                result.push_back(pButton);
        }
        std::stable_sort(result.begin(), result.end(), [](Orn::SmartPtr<Button> a, Orn::SmartPtr<Button> b) {
            const Rect ra = a->getBounds(), rb = b->getBounds();
            return ra.getTop() != rb.getTop() ? ra.getTop() < rb.getTop() : ra.getLeft() < rb.getLeft();
        });
        return result;
    }
    static std::vector<std::string> captionsOf(GameMode* pMode)
    {
        std::vector<std::string> result;
        for (Orn::SmartPtr<Button>& pButton : buttonsOf(pMode))
            result.push_back(pButton->getText().getBuffer());
        return result;
    }
    static Orn::SmartPtr<Button> buttonOf(GameMode* pMode, const std::string& sCaption)
    {
        for (Orn::SmartPtr<Button>& pButton : buttonsOf(pMode)) {
            if (sCaption == pButton->getText().getBuffer())
                return pButton;
        }
        ADD_FAILURE() << "no button " << sCaption;
        return Orn::SmartPtr<Button>();
    }
    // The texts of the mode's labels (not the buttons' captions).
    static std::vector<std::string> labelsOf(GameMode* pMode)
    {
        std::vector<std::string> result;
        for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites()) {
            Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
            if (pLabel)
                result.push_back(pLabel->getText().getBuffer());
        }
        return result;
    }

    TempFolder m_temp;
    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    FakeImageFactory m_factory;
    FakeSampleLoader m_samples;
    // Owned by the application.
    FakePlatform* m_pPlatform = nullptr;
    Orn::MemoryResourceProvider* m_pTexts = nullptr;
    std::unique_ptr<DialogTestApp> m_pApp;
    int m_nPrevious = 0;
    int m_nNext = 0;
};
