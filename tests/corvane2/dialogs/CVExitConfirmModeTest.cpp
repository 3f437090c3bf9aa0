// The game's quit question over the recording platform: its picture and
// buttons where the game puts them, its sound on every opening, Yes and its
// keys quitting with 0, No returning to the screen below, Esc left alone.
#include "../hoframework/DialogTestSupport.h"
#include "TempFolder.h"
#include "TextResources.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeSoundLoaders.h"

#include "corvane2/app/CorvaneApp.h"
#include "corvane2/dialogs/CVExitConfirmMode.h"

#include "orn2/MemoryResourceProvider.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The game's application with its quit state readable.
class QuitWatchingApp : public CorvaneApp {
public:
    bool isQuitting() const { return m_bQuit; }
    void stayRunning() { m_bQuit = false; }
};

// The game application started on the recording platform, its quit
// question armed as the splash screen leaves it.
class QuitQuestion : public ::testing::Test {
protected:
    QuitQuestion()
    {
        setConfigFilePath(m_temp.file("corvane2.dat").c_str());
        openLog(m_temp.file("test.log").c_str());
        m_pPlatform = new FakePlatform(m_pCalls);
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pCalls), new FakeAudioDriver(m_pCalls));
        m_pPlatform->m_pImageFactory = &m_pictures;
        m_pPlatform->getFakeAudioDriver()->m_pSampleLoader = &m_samples;
        m_samples.m_names.insert("zoz150");
        const struct {
            const char* pszName;
            int nWidth;
            int nHeight;
        } kPictures[] = { { "quit_bg", 440, 260 }, { "quit_btn_yes_normal", 130, 44 },
            { "quit_btn_yes_pressed", 130, 44 }, { "quit_btn_yes_high", 130, 44 }, { "quit_btn_no_normal", 130, 44 },
            { "quit_btn_no_pressed", 130, 44 }, { "quit_btn_no_high", 130, 44 } };
        for (const auto& p : kPictures)
            m_pictures.addPicture(p.pszName, p.nWidth, p.nHeight, false,
                std::vector<Color>(static_cast<size_t>(p.nWidth) * p.nHeight, Color(120, 80, 40, 255)));
        m_pApp.reset(new QuitWatchingApp());
        m_pApp->setPlatform(m_pPlatform);
        m_pApp->setDefaultConfig();
        m_pApp->init(800, 600, 0, Orn::SmartPtr<Image>());
        // The game's theme gives every button its default style.
        Orn::MemoryResourceProvider* pTexts = new Orn::MemoryResourceProvider();
        m_pApp->addResourceProvider(pTexts, false);
        addText(pTexts, "q.theme", "buttonimage normal quit_btn_yes_normal\n");
        m_pApp->setTheme("q.theme");
        m_pApp->pushMode(new BackScreen());
        m_pApp->setQuitConfirm(true);
        m_nPrevious = m_nNext = m_pApp->getTicks();
    }
    ~QuitQuestion() override
    {
        m_pApp.reset();
        closeLog();
        setConfigFilePath("config.dat");
    }

    void frame() { m_pApp->frame(&m_nPrevious, &m_nNext, false); }
    // The window's close button, then a frame.
    void close()
    {
        m_pApp->onCloseRequest();
        frame();
    }
    void click(int x, int y)
    {
        QuitWatchingApp* pApp = m_pApp.get();
        m_pPlatform->queueEvent([pApp, x, y] {
            pApp->mouseMove(x, y, true);
            pApp->mouseDown(1, x, y);
            pApp->mouseUp(1, x, y);
        });
        frame();
    }
    bool key(int nKey)
    {
        bool bTaken = m_pApp->keyDown(nKey, 0);
        m_pApp->keyUp(nKey, 0);
        frame();
        return bTaken;
    }
    CVExitConfirmMode* question() { return dynamic_cast<CVExitConfirmMode*>(m_pApp->getTopMode()); }
    int chimes() const { return m_pCalls->count("audio.playSample(zoz150,0,-1)"); }

    TempFolder m_temp;
    FakeCallLogPtr m_pCalls = std::make_shared<FakeCallLog>();
    FakeImageFactory m_pictures;
    FakeSampleLoader m_samples;
    FakePlatform* m_pPlatform = nullptr;
    std::unique_ptr<QuitWatchingApp> m_pApp;
    int m_nPrevious = 0;
    int m_nNext = 0;
};

} // namespace

TEST_F(QuitQuestion, ShowsItsCardAndButtonsWhereTheGamePutsThem)
{
    close();
    ASSERT_TRUE(question());
    EXPECT_EQ(chimes(), 1);
    int nCards = 0, nButtons = 0;
    for (Orn::SmartPtr<Sprite>& pSprite : question()->getSprites()) {
        if (Orn::SmartPtr<CustomButton> pButton = pSprite.dynamicCast<CustomButton>()) {
            ++nButtons;
            const Rect r = pButton->getBounds();
            EXPECT_EQ(r.getTop(), 300);
            EXPECT_TRUE(r.getLeft() == 257 || r.getLeft() == 400) << r.getLeft();
            EXPECT_EQ(pButton->getZOrder(), 1);
        } else if (pSprite->getImage() && pSprite->getImage()->getWidth() == 440) {
            ++nCards;
            // Centred on the screen's middle.
            const Rect r = pSprite->getBounds();
            EXPECT_EQ(r.getLeft(), 180);
            EXPECT_EQ(r.getTop(), 170);
        }
    }
    EXPECT_EQ(nCards, 1);
    EXPECT_EQ(nButtons, 2);
    // More close requests while it is open ask nothing more.
    close();
    EXPECT_EQ(chimes(), 1);
}

TEST_F(QuitQuestion, NoReturnsToTheScreenBelowAndTheNextCloseAsksAgainWithItsSound)
{
    close();
    click(460, 320);
    EXPECT_FALSE(question());
    EXPECT_FALSE(m_pApp->isQuitting());
    close();
    ASSERT_TRUE(question());
    EXPECT_EQ(chimes(), 2);
    // Esc is not the dialog's: nothing closes, nothing quits.
    EXPECT_FALSE(key(KeyEscape));
    EXPECT_TRUE(question());
}

TEST_F(QuitQuestion, YesAndItsKeysQuitWithZero)
{
    // 0 stands for a click on Yes; then Return, Space and keypad Enter.
    for (int nKey : { 0, static_cast<int>(KeyReturn), 32, 271 }) {
        close();
        ASSERT_TRUE(question());
        if (nKey == 0)
            click(320, 320);
        else
            EXPECT_TRUE(key(nKey));
        EXPECT_TRUE(m_pApp->isQuitting()) << nKey;
        EXPECT_EQ(m_pApp->getExitCode(), 0);
        // Back to a running game without the question for the next way.
        m_pApp->stayRunning();
        question()->endWithResult2();
        frame();
    }
}
