// The game's application: its start-up sequence, the providers of its
// resources, its default settings and its reactions to display changes.
#include "corvane2/app/CorvaneApp.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/common/GameArchives.h"
#include "corvane2/dialogs/CVExitConfirmMode.h"
#include "corvane2/dialogs/CVMessageDialog.h"
#include "corvane2/menus/MainMenu.h"

#include "hoframework/scenes/screens/SplashScreen.h"
#include "orn2/CallTrace.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/theme/Theme.h"

using Orn::List;
using Orn::String;

namespace {

const int kScreenWidth = 800;
const int kScreenHeight = 600;
// Seconds a still splash picture holds between its fades.
const float kSplashHold = 3.0f;

} // namespace

// m_bFirstScreenPending starts false, so postUpdate builds no first screen until onStartup has
// pushed the splash and set it.
CorvaneApp::CorvaneApp() : m_bFirstScreenPending(false) { ORN_TRACE(); }

CorvaneApp::~CorvaneApp() { ORN_TRACE(); }

void CorvaneApp::onStartup()
{
    ORN_TRACE();
    logPrintf("P: >oIA\n");
    logPrintf("P: CV2 %s (%d) [%s]\n", "GMC", 1, "");
    // Settings are loaded before the switch is applied, so "--windowed" overrides the stored
    // Fullscreen value for this run instead of being overwritten by it.
    loadConfig();
    // A developer's switch: this run starts in a window whatever the
    // settings say (the state at exit is stored as always).
    if (getArguments().contains(String("--windowed")))
        setConfig("Fullscreen", "FALSE");
    logPrintf("P: CFG OK\n");
    // The language logged on the next line is chosen inside registerArchives, so it can only be
    // read after this call.
    registerArchives();
    logPrintf("P: Installed language '%s'\n", getCurrentLanguage().getBuffer());

    installDrivers();
    // The icon is read through the platform's picture loader before the
    // window exists: the window is made with it.
    setCacheLoaders();
    Orn::SmartPtr<Image> pIcon = getImage("icon");
    init(kScreenWidth, kScreenHeight, VideoFlagsFromSettings, pIcon);
    // Called again from onVideoModeChanged, so the lock records the window after each display-mode
    // change as well.
    publishWindow();
    setWindowTitle(getString("Caption"));

    Orn::SmartPtr<Theme> pTheme(new Theme());
    pTheme->load("corvane.theme");
    setThemeObject(pTheme);
    // Both wait in the image cache for the screens that switch cursors.
    getImage("cursor_default");
    getImage("cursor_drag");
    showCursor(true);

    // Set before the splash is pushed; postUpdate then waits for the splash's first frame before
    // building the first screen below it.
    m_bFirstScreenPending = true;
    SplashScreen* pSplash = new SplashScreen();
    // Each still picture is optional and skipped when missing, while the video is always added.
    if (hasImage("splash1"))
        pSplash->addImage("splash1", kSplashHold, nullptr);
    if (hasImage("splash2"))
        pSplash->addImage("splash2", kSplashHold, nullptr);
    pSplash->addVideo("ostrel.ogv");
    pushMode(pSplash);
    logPrintf("P: <oIA\n");
}

void CorvaneApp::postUpdate(float dt)
{
    ORN_TRACE();
    GameApp::postUpdate(dt);
    // Returns while nothing is pending, or while no frame has been counted yet and a mode is still
    // on the stack. With an empty stack it goes on at once, even before the first frame.
    if (!m_bFirstScreenPending || (getFrameCount() < 1 && getModeCount() > 0))
        return;
    m_bFirstScreenPending = false;
    GameMode* pFirst = createFirstScreen();
    // With no modes left the first screen goes on top; otherwise it goes below the top mode, so it
    // shows once that mode closes.
    if (getModeCount() == 0)
        pushMode(pFirst);
    else
        pushModeBelow(pFirst, getMode(getModeCount() - 1));
}

void CorvaneApp::registerArchives()
{
    ORN_TRACE();
    // The archive table ends at its first null entry; every name before it is added in table
    // order.
    for (int i = 0; g_apszGameArchives[i]; ++i)
        addResourceFile(g_apszGameArchives[i], false);

    List<String> lKinds;
    lKinds.append("lang");
    lKinds.append("cutscenes");
    // Only two entries are read: index 0 is used as the language archive and index 1 as the
    // cut-scene folder name, following the order of lKinds.
    List<String> lNames = chooseLanguage(lKinds, List<String>(), "");
    const String& sCutscenes = lNames[1];
    // The same cut-scene folder is registered under three bases: two levels up, one level up, and
    // the working folder.
    addResourceFolder((String("../../resources/") + sCutscenes).getBuffer(), false);
    addResourceFolder((String("../resources/") + sCutscenes).getBuffer(), false);
    addResourceFolder(sCutscenes.getBuffer(), false);
    addResourceFile(lNames[0].getBuffer(), true);
    addResourceFolder(".", false);

    loadStringTable("nontranslated.txt");
    loadStringTable("messages.txt");
}

void CorvaneApp::onExit()
{
    ORN_TRACE();
    GameApp::onExit();
}

void CorvaneApp::onVideoModeChanged()
{
    ORN_TRACE();
    GameApp::onVideoModeChanged();
    if (!isFullscreen())
        centreWindow();
    publishWindow();
}

void CorvaneApp::onVideoModeFailed()
{
    ORN_TRACE();
    GameApp::onVideoModeFailed();
    // The key follows the state left after the failed switch: still full screen gives
    // "GOD_CantToggle", windowed gives "GOD_CantToggleFullScreen".
    const char* pszKey = isFullscreen() ? "GOD_CantToggle" : "GOD_CantToggleFullScreen";
    pushMode(new CVMessageDialog(getString(pszKey), "popup_generic"));
}

void CorvaneApp::onConfigSaveFailed(const char* pszReason)
{
    ORN_TRACE();
    GameApp::onConfigSaveFailed(pszReason);
    tellSaveFailed(pszReason);
}

void CorvaneApp::tellSaveFailed(const char* pszReason)
{
    ORN_TRACE();
    // Static, so the dialog is pushed through GameApp::get() rather than through this.
    GameApp::get()->pushMode(
        new CVMessageDialog(getFormattedString("SettingsSaveFailed", pszReason).getBuffer(), "popup_generic"));
}

void CorvaneApp::confirmQuit()
{
    ORN_TRACE();
    pushMode(new CVExitConfirmMode());
}

void CorvaneApp::setDefaultConfig()
{
    ORN_TRACE();
    // The base defaults are set first, so this value replaces any MusicVolume they set.
    GameApp::setDefaultConfig();
    setConfig("MusicVolume", "64");
}

GameMode* CorvaneApp::createFirstScreen()
{
    ORN_TRACE();
    return new MainMenu();
}
