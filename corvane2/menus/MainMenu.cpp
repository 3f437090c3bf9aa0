// The title screen: its street scene, its buttons, the current player and
// the street events.
#include "corvane2/menus/MainMenu.h"

#include "corvane2/common/SCHighlight.h"
#include "corvane2/developer/DeveloperPage.h"
#include "corvane2/dialogs/CVExitConfirmMode.h"
#include "corvane2/dialogs/CVGameOptionsDialog.h"
#include "corvane2/dialogs/CVHighScores.h"
#include "corvane2/dialogs/CVMessageDialog.h"
#include "corvane2/dialogs/CVPM.h"
#include "corvane2/menus/SelectCase.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/TrnFadeToBlack.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCLoop.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/widgets/CustomButton.h"

using Orn::SmartPtr;

namespace {

// Serves both as the buttons' style and as the key for the click sound that Play plays.
const char* const kButtonStyle = "MainMenuSFX";
// Puts the buttons and the player label above the menu layer at z 8.
const int kButtonZ = 9;

// A path from one point to another over the seconds, then the callback.
SpriteController* pathThenCallback(const Point& from, const Point& to, float fSeconds, ICallbackTarget* pTarget,
    int nId)
{
    // The callback runs only after the path completes, which lets the street events remove their
    // own sprite when it reaches its end.
    Orn::List<SpriteController*> lSteps;
    lSteps.append(new SCLinearPath(from, to, fSeconds, SCLinearPath::ByDuration));
    lSteps.append(new SCCallback(pTarget, nId, nullptr));
    return new SCQueue(lSteps);
}

} // namespace

MainMenu::MainMenu() : m_pProfiles(nullptr), m_pPlayers(nullptr), m_bCoupleNext(false), m_bAskWhenCovered(false)
{
    ORN_TRACE();
    // The global stays null until onEnter creates the store.
    g_pPM = nullptr;
}

MainMenu::~MainMenu()
{
    ORN_TRACE();
    // The player manager is built on the store, so it is deleted first. The globals are cleared
    // only if they still point at this store.
    delete m_pPlayers;
    if (g_pPM == m_pProfiles) {
        g_pPM = nullptr;
        g_pProfile = nullptr;
    }
    delete m_pProfiles;
}

void MainMenu::onEnter()
{
    ORN_TRACE();
    m_pProfiles = new CorvaneProfileManager();
    // The global is set before loading and before the player manager is built, so both already see
    // this store.
    g_pPM = m_pProfiles;
    m_pProfiles->load();
    m_pPlayers = new CVPM(m_pProfiles);

    const struct {
        const char* pszImage;
        int nZOrder;
    } kLayers[] = {
        { "titlescreen_menu_layer_a", 8 },
        { "titlescreen_title", 8 },
        { "titlescreen_middle_ground_c", 5 },
        { "titlescreen_background", 0 },
        { "titlescreen_adjustable_highlight_b", 6 },
    };
    // After the loop this holds the highlight layer at z 6.
    SmartPtr<Sprite> pLast;
    for (const auto& layer : kLayers)
        pLast = addSprite(new Sprite(layer.pszImage, 0, 0, layer.nZOrder));
    // The last layer is the lamp's highlight, drawn additively.
    pLast->addController(new SCHighlight());
    pLast->setBlendMode(1);

    // The fogs at z 3 and 4 sit behind the middle ground at 5; the front fog at 7 sits before it
    // but under the menu layer at 8.
    addFogLayer("titlescreen_fog_d", 450.0f, 3, 1.0f);
    addFogLayer("titlescreen_fog_small", 600.0f, 4, 1.0f);
    addFogLayer("titlescreen_fog_front", 500.0f, 7, 1.0f);

    addMenuButton(ID_PLAY, "titlescreen_play");
    addMenuButton(ID_OPTIONS, "titlescreen_options");
    addMenuButton(ID_HIGH_SCORES, "titlescreen_highscores");
    addMenuButton(ID_QUIT, "titlescreen_quit");

    m_pPlayerLabel = new Label("", 570, 524, kButtonZ, PLAYER_NAME_WIDTH, false);
    addSprite(m_pPlayerLabel);
    // The default name shows until an activation finds the current player.
    showPlayerName(getString("SPD_DefaultPlayer"));

    addMenuButton(ID_CHANGE_PLAYER, "titlescreen_change_player");

    // A random first delay, and a random choice of which event comes first.
    m_pEventTimer = new Timer(static_cast<float>(m_random.range(2, 5)), 0);
    m_bCoupleNext = m_random.nextBool();
}

void MainMenu::addFogLayer(const char* pszImage, float fSeconds, int nZOrder, float fAlpha)
{
    ORN_TRACE();
    SmartPtr<Sprite> pFog = addSprite(new Sprite(pszImage, 0, 0, nZOrder));
    pFog->setAlpha(fAlpha);
    // The fog moves left by half its image width each loop: a 1600-pixel image moves 800 pixels.
    const int nHalf = pFog->getImage()->getWidth() / 2;
    Orn::List<SpriteController*> lSteps;
    lSteps.append(new SCLinearPath(Point(0.0f, 0.0f), Point(static_cast<float>(-nHalf), 0.0f), fSeconds,
        SCLinearPath::ByDuration));
    pFog->addController(new SCLoop(lSteps));
}

void MainMenu::addMenuButton(int nId, const char* pszBaseName)
{
    ORN_TRACE();
    SmartPtr<CustomButton> pButton(new CustomButton(nId, pszBaseName));
    addControl(pButton);
    pButton->setStyle(kButtonStyle);
    pButton->setZOrder(kButtonZ);
    pButton->setHitTestMode(1);
}

void MainMenu::onActivate()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // Armed: the splash screen has closed (it arms the question).
    if (pApp->getQuitConfirm())
        m_bAskWhenCovered = true;
    // Cleared while the menu is on top, so closing the window here quits without asking.
    // onDeactivate sets it again.
    pApp->setQuitConfirm(false);
    pApp->showCursor(true);
    pApp->setFrameRate(60);
    pApp->getSoundtrackManager()->stopContextSounds();
    pApp->setMusicContext("MainMenu", 0);

    // A damaged player store, read under the splash screen, is told the
    // first time the menu shows, which is when it activates; taken before
    // the check so that the check's save stores it told.
    const bool bDamagedStore = m_pProfiles->takeDamageNotice();
    // A settings file that cannot be written is told as after any write
    // of the game; the player chosen stays chosen.
    const int nCheck = m_pPlayers->checkCurrentProfile();
    // While the new-player card is being created, g_pProfile is left as it was.
    if (nCheck != MainMenuProfileManager::CHECK_CREATING) {
        CorvaneProfile* pCurrent = m_pProfiles->getGameProfile(m_pPlayers->getCurrentName());
        if (nCheck == MainMenuProfileManager::CHECK_CHANGED && pCurrent)
            showPlayerName(pCurrent->getName().getBuffer());
        // This may set null when the store holds no profile of that name.
        g_pProfile = pCurrent;
    }
    // Over the menu with its player, or over the first card when no player
    // could be read.
    if (bDamagedStore)
        pApp->pushMode(new CVMessageDialog(ProfileManager::getDamagedProfilesText().getBuffer(), "popup_generic"));
}

void MainMenu::showPlayerName(const char* pszName)
{
    ORN_TRACE();
    // The font is fitted to the 200-pixel plate on a single line before the text is set.
    m_pPlayerLabel->setFont(fitFontToText("Corvane::MenuPlayerName", PLAYER_NAME_WIDTH, 1, pszName, nullptr, true));
    m_pPlayerLabel->setText(pszName);
}

void MainMenu::onDeactivate(GameMode* /*pNewTop*/)
{
    ORN_TRACE();
    if (m_bAskWhenCovered)
        getApp()->setQuitConfirm(true);
}

void MainMenu::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    switch (nId) {
    case ID_PLAY:
        pApp->pushModeWithTransition(new SelectCase(), new TrnFadeToBlack());
        // The click sound plays after the other samples are stopped, so it is not cut off.
        pApp->stopAllSamples();
        pApp->getTheme()->playClickSound(kButtonStyle);
        break;
    case ID_HIGH_SCORES:
        pApp->pushMode(new CVHighScores(g_pPM));
        break;
    case ID_OPTIONS:
        pApp->pushMode(new CVGameOptionsDialog());
        break;
    case ID_QUIT:
        pApp->pushMode(new CVExitConfirmMode());
        break;
    case ID_CHANGE_PLAYER:
        m_pPlayers->showSelectProfileDialog();
        break;
    case ID_CARRIAGE_GONE:
        // Clearing the pointer lets onUpdate run the event timer again.
        removeSprite(m_pCarriage);
        m_pCarriage = nullptr;
        break;
    case ID_COUPLE_GONE:
        removeSprite(m_pCouple);
        m_pCouple = nullptr;
        break;
    default:
        break;
    }
}

bool MainMenu::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape) {
        onCallback(ID_QUIT, nullptr);
        return true;
    }
    if (nKey == KeyF12) {
        getApp()->pushMode(new DeveloperPage());
        return true;
    }
    return false;
}

void MainMenu::onUpdate(float dt)
{
    ORN_TRACE();
    // The timer does not advance while a walker is on screen, so the next delay counts from the
    // moment it has left.
    if (m_pCouple || m_pCarriage || !m_pEventTimer)
        return;
    if (!m_pEventTimer->advance(dt))
        return;
    if (m_bCoupleNext)
        startCouple();
    else
        startCarriage();
    // The next event comes 3 to 10 seconds later and is the other kind.
    m_pEventTimer->setDuration(static_cast<float>(m_random.range(3, 10)), true);
    m_bCoupleNext = !m_bCoupleNext;
}

void MainMenu::startCouple()
{
    ORN_TRACE();
    // The couple and the carriage each start only when no such sprite is active, so this removal
    // covers any leftover.
    if (m_pCouple)
        removeSprite(m_pCouple);
    m_pCouple = new AnimSprite(getApp()->getAnimation("mm_couple.anim"), 0, 0, 2);
    addSprite(m_pCouple);
    // For 25 seconds the couple walks from off the left edge toward x 551 while the scale
    // controller runs from 0.82 to 0.65.
    m_pCouple->addController(
        pathThenCallback(Point(-75.0f, 389.0f), Point(551.0f, 378.0f), 25.0f, this, ID_COUPLE_GONE));
    m_pCouple->addController(new SCScale(0.82f, 0.65f, 25.0f));
    m_pCouple->addController(new SCPlayAnimation(false, false));
}

void MainMenu::startCarriage()
{
    ORN_TRACE();
    if (m_pCarriage)
        removeSprite(m_pCarriage);
    m_pCarriage = new AnimSprite(getApp()->getAnimation("mm_carriage.anim"), 0, 0, 1);
    addSprite(m_pCarriage);
    m_pCarriage->setAlpha(0.25f);
    // For 30 seconds the carriage crosses from x 550 to off the left edge at -120, at alpha 0.25,
    // while the scale controller runs from 0.45 to 0.7.
    m_pCarriage->addController(
        pathThenCallback(Point(550.0f, 351.0f), Point(-120.0f, 351.0f), 30.0f, this, ID_CARRIAGE_GONE));
    m_pCarriage->addController(new SCScale(0.45f, 0.7f, 30.0f));
    m_pCarriage->addController(new SCPlayAnimation(false, false));
    GameApp* pApp = getApp();
    pApp->playSample(pApp->getSample("sfx_carriage"), false, -1);
}
