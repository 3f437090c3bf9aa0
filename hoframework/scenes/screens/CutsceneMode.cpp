// The cut-scene mode: its chrome, the frame that times lines and voices,
// clicks, Skip and Menu, the fades, the characters' pictures and facing.
// The script words are in CutsceneModeScript.cpp.
#include "hoframework/scenes/screens/CutsceneMode.h"

#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCWhenDone.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// Seconds.
const float FADE_TIME = 0.5f;
const float CHROME_FADE_TIME = 0.25f;
const float SECONDS_PER_TEXT_LINE = 2.0f;
const float VOICE_DELAY_SHORT = 1.5f;
const float VOICE_DELAY_LONG = 2.5f;
// From this many lines of text on, a voiced line waits the longer delay.
const int LONG_LINE_COUNT = 3;

// One picture name picked at random among sBase and its variants "_2",
// "_3" ... (counted while each next one exists).
Orn::String pickVariant(GameApp* pApp, const Orn::String& sBase)
{
    ORN_TRACE();
    Orn::List<Orn::String> lCandidates;
    lCandidates.append(sBase);
    for (int n = 2;; ++n) {
        Orn::String sVariant = sBase + Orn::String::format("_%d", n);
        if (!pApp->hasImage(sVariant.getBuffer()))
            break;
        lCandidates.append(sVariant);
    }
    return Orn::pickRandom(lCandidates);
}

} // namespace

CutsceneMode::CutsceneMode(ICallbackTarget* pMenuTarget, const char* pszScriptName)
    : m_sScriptName(pszScriptName),
      m_pMenuTarget(pMenuTarget),
      m_nVoiceChannel(-1),
      m_bFirstEmotionChange(true),
      m_bUpdatedOnce(false),
      m_bFadingIn(false),
      m_bFadeAtEnd(false),
      m_bEnding(false),
      m_bWaitingForLine(false),
      m_bAutoFlip(true),
      m_bFadeTransitions(true),
      m_fVoiceDelay(VOICE_DELAY_SHORT),
      m_hCharacters(97),
      m_nScreenWidth(0),
      m_nScreenHeight(0)
{
}

CutsceneMode::~CutsceneMode()
{
    ORN_TRACE();
    for (CSCharacter* pCharacter : m_hCharacters.getValues())
        delete pCharacter;
    m_hCharacters.clear();
}

// --- Life cycle ---

void CutsceneMode::onEnter()
{
    ORN_TRACE();
    getApp()->getScreenSize(&m_nScreenWidth, &m_nScreenHeight);
    createButtons();
    readScript(m_sScriptName.getBuffer(), nullptr);
    // A script that ended the cut-scene while it was read has no opening.
    if (m_bFadingIn && !m_bEnding)
        fadeAll(false);
}

void CutsceneMode::onClose()
{
    ORN_TRACE();
    if (m_nVoiceChannel != -1)
        getApp()->stopChannel(m_nVoiceChannel);
    GameMode::onClose();
}

void CutsceneMode::onActivate()
{
    ORN_TRACE();
    if (m_nVoiceChannel != -1)
        getApp()->getAudioDriver()->resumeChannel(m_nVoiceChannel);
}

void CutsceneMode::onDeactivate(GameMode* /*pNewTop*/)
{
    ORN_TRACE();
    if (m_nVoiceChannel != -1)
        getApp()->getAudioDriver()->pauseChannel(m_nVoiceChannel);
}

void CutsceneMode::createButtons()
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pPanel = createImage(800, 150, 0);
    pPanel->fill(Color(128, 128, 128, 255));
    m_pPanel = addSprite(new Sprite(pPanel, 0, 450, PANEL_Z));

    Orn::SmartPtr<Image> pPlate = createImage(80, 30, 0);
    pPlate->fill(Color(64, 64, 64, 255));
    m_pNamePlate = addSprite(new Sprite(pPlate, 0, 0, NAME_PLATE_Z));

    m_pTextLabel = new Label("", 180, 517, TEXT_Z, 580, false);
    m_pTextLabel->setLineCount(5);
    addSprite(m_pTextLabel.get());

    m_pNameLabel = new Label("", 0, 0, NAME_Z, 114, false);
    addSprite(m_pNameLabel.get());

    m_pSkipButton = new Button("Skip", CB_SKIP);
    addControl(m_pSkipButton.get());
    m_pSkipButton->setPositionF(133.0f, 542.0f);
    m_pSkipButton->setZOrder(TEXT_Z);

    m_pMenuButton = new Button("Menu", CB_MENU);
    m_pMenuButton->setPositionI(22, 562);
    m_pMenuButton->setZOrder(TEXT_Z);
    addControl(m_pMenuButton.get());
}

Rect CutsceneMode::getScreenRect()
{
    ORN_TRACE();
    int nWidth = 0;
    int nHeight = 0;
    getApp()->getScreenSize(&nWidth, &nHeight);
    Rect rect;
    rect.set(0, 0, nWidth, nHeight, true);
    return rect;
}

void CutsceneMode::setTextKeyPrefix(const char* pszPrefix) { m_sTextKeyPrefix = pszPrefix; }

CSCharacter* CutsceneMode::findCharacter(const char* pszName)
{
    ORN_TRACE();
    Orn::String sName(pszName);
    return m_hCharacters.hasKey(sName) ? m_hCharacters.get(sName) : nullptr;
}

CSCharacter* CutsceneMode::requireCharacter(const Orn::String& sName)
{
    ORN_TRACE();
    if (!m_hCharacters.hasKey(sName))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("No AddCharacter line adds '%s'", sName.getBuffer()).getBuffer());
    return m_hCharacters.get(sName);
}

// --- Callbacks and input ---

void CutsceneMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    switch (nId) {
    case CB_OPENING_DONE:
        m_bFadingIn = false;
        removeFlags(MF_SEE_THROUGH);
        break;
    case CB_END:
        // A screen still over the cut-scene (its pause menu) goes with it.
        if (getApp()->getTopMode() != this)
            closeModesAbove();
        endMode();
        fire();
        break;
    case CB_MENU:
        // Options, Quit and Continue; the choices go to the menu target.
        getApp()->pushMode(new InGameMenu(m_pMenuTarget, nullptr, InGameMenu::HIDE_INSTRUCTIONS));
        break;
    case CB_NEXT_LINE:
        if (m_bUpdatedOnce && !m_bFadingIn && !m_bEnding)
            resume();
        break;
    case CB_SKIP:
        if (m_bEnding)
            break;
        m_bEnding = true;
        m_pSkipButton->setEnabled(false);
        if (m_bFadeAtEnd)
            fadeAll(true);
        else
            onCallback(CB_END, nullptr);
        break;
    default:
        break;
    }
}

bool CutsceneMode::onMouseUp(int nButton, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    if (nButton == MOUSE_LEFT)
        onCallback(CB_NEXT_LINE, nullptr);
    return true;
}

void CutsceneMode::onLine()
{
    ORN_TRACE();
    ScriptReader::onLine();
    onCallback(CB_SKIP, nullptr);
}

// --- The frame ---

void CutsceneMode::onUpdate(float dt)
{
    ORN_TRACE();
    // While the cut-scene is ending (its closing fade after Skip) the script
    // stays where it is: no next line, no voice, as for clicks.
    if (m_bFadingIn || m_bEnding)
        return;
    GameApp* pApp = getApp();
    if (!m_sPendingVoice.isEmpty()) {
        // The previous line's channel is reused, so voices never overlap.
        m_nVoiceChannel = pApp->playSample(getSample(m_sPendingVoice.getBuffer()), false, m_nVoiceChannel);
        m_sPendingVoice = "";
        return;
    }
    m_bUpdatedOnce = true;
    if (!m_bWaitingForLine)
        return;
    if (m_nVoiceChannel != -1) {
        if (pApp->getAudioDriver()->isChannelPlaying(m_nVoiceChannel))
            return;
        // The voice is over: the mixer may give its channel to any other
        // sound now, which is not the cut-scene's to pause or stop.
        m_nVoiceChannel = -1;
    }
    // A voiced line gets its timer when the voice has ended.
    if (!m_pLineTimer)
        m_pLineTimer = new Timer(m_fVoiceDelay, 0);
    if (m_pLineTimer->advance(dt) && isPaused()) {
        m_bWaitingForLine = false;
        resume();
    }
}

// --- Speech ---

void CutsceneMode::speak(const char* pszSpec)
{
    ORN_TRACE();
    Orn::List<Orn::String> lSpec = speechParts(pszSpec, "Speak", 3, "x | name | text key");
    placeNamePlate(getScriptInt(lSpec[0]));
    m_pNameLabel->setText(lSpec[1].trim().getBuffer());
    showLine(lSpec[2].trim());
}

Orn::List<Orn::String> CutsceneMode::speechParts(const char* pszSpec, const char* pszWord, int nParts,
    const char* pszShape)
{
    ORN_TRACE();
    Orn::List<Orn::String> lSpec = Orn::String(pszSpec).trim().split("|");
    if (lSpec.size() < nParts)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s needs %s, %d parts split by '|' (the line has %d)", pszWord, pszShape, nParts,
                lSpec.size())
                .getBuffer());
    return lSpec;
}

void CutsceneMode::characterSpeak(const char* pszSpec)
{
    ORN_TRACE();
    Orn::List<Orn::String> lSpec = speechParts(pszSpec, "CharacterSpeak", 2, "character | text key");
    CSCharacter* pCharacter = requireCharacter(lSpec[0].trim());
    placeNamePlateForCharacter(pCharacter);
    m_pNameLabel->setText(getString((m_sTextKeyPrefix + pCharacter->sName).getBuffer()));
    showLine(lSpec[1].trim());
}

void CutsceneMode::showLine(const Orn::String& sKey)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    m_pTextLabel->setText(pApp->getString(sKey.getBuffer()));
    m_pTextLabel->wrapText();
    int nLines = m_pTextLabel->getLineCount();
    m_fVoiceDelay = nLines >= LONG_LINE_COUNT ? VOICE_DELAY_LONG : VOICE_DELAY_SHORT;
    if (pApp->hasSample(sKey.getBuffer())) {
        m_sPendingVoice = sKey;
        m_pLineTimer.release();
    } else {
        m_pLineTimer = new Timer(SECONDS_PER_TEXT_LINE * static_cast<float>(nLines), 0);
        m_nVoiceChannel = -1;
    }
    // The label draws its picture lazily: it is made now, so that the hot
    // spot set on it is the one shown.
    m_pTextLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_LEFT | Image::HOT_SPOT_VCENTER);
    m_bWaitingForLine = true;
}

void CutsceneMode::placeNamePlate(int x)
{
    ORN_TRACE();
    m_pNameLabel->setPositionI(x + 25, 427);
    m_pNamePlate->setPositionI(x, 416);
}

void CutsceneMode::placeNamePlateForCharacter(CSCharacter* pCharacter)
{
    ORN_TRACE();
    placeNamePlate(static_cast<int>(pCharacter->pSprite->getPosition().x));
}

// --- Characters' pictures ---

Orn::SmartPtr<Image> CutsceneMode::getCharacterImage(const char* pszName, const char* pszEmotion)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    Orn::String sBase = Orn::String::format("%s_%s", pszName, pszEmotion);
    return getImage(pickVariant(pApp, sBase).getBuffer())->clone(false);
}

Orn::SmartPtr<Image> CutsceneMode::getFlippedCharacterImage(const char* pszName, const char* pszEmotion)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    Orn::String sBase = Orn::String::format("%s_%s_flip", pszName, pszEmotion);
    if (!pApp->hasImage(sBase.getBuffer()))
        return Orn::SmartPtr<Image>();
    return getImage(pickVariant(pApp, sBase).getBuffer())->clone(false);
}

void CutsceneMode::updateCharacterImage(CSCharacter* pCharacter, int x)
{
    ORN_TRACE();
    const char* pszName = pCharacter->sName.getBuffer();
    const char* pszEmotion = pCharacter->sEmotion.getBuffer();
    bool bFlip = m_bAutoFlip && static_cast<float>(x) < pCharacter->pSprite->getPosition().x;
    float fScaleX = 1.0f;
    Orn::SmartPtr<Image> pImage;
    if (bFlip) {
        fScaleX = -1.0f;
        pImage = getFlippedCharacterImage(pszName, pszEmotion);
        if (pImage)
            fScaleX = 1.0f;
        else
            pImage = getCharacterImage(pszName, pszEmotion);
    } else {
        pImage = getCharacterImage(pszName, pszEmotion);
    }
    pImage->alignHotSpot(Image::HOT_SPOT_HCENTER | Image::HOT_SPOT_TOP);
    pCharacter->pSprite->setImage(pImage);
    pCharacter->pSprite->setScale(fScaleX, 1.0f);
}

// --- Fades ---

Orn::List<Orn::SmartPtr<Sprite>> CutsceneMode::collectSprites(bool /*bClosing*/)
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<Sprite>> lSprites;
    if (m_pBackground)
        lSprites.append(m_pBackground);
    if (m_pSkipButton)
        lSprites.append(m_pSkipButton.get());
    for (CSCharacter* pCharacter : m_hCharacters.getValues()) {
        Orn::SmartPtr<Sprite> pSprite = pCharacter->pSprite;
        // A fade still running is taken to its end, so that a character
        // on its way out counts as gone.
        int i = 0;
        while (i < pSprite->getControllerCount()) {
            SpriteController* pController = pSprite->getController(i);
            if (dynamic_cast<SCLinearFade*>(pController) && pController->finish(pSprite))
                pSprite->removeController(pController);
            else
                ++i;
        }
        if (pSprite->getAlpha() > 0.0f)
            lSprites.append(pSprite);
    }
    return lSprites;
}

void CutsceneMode::fadeAll(bool bClosing)
{
    ORN_TRACE();
    addFlags(MF_SEE_THROUGH);
    Orn::List<Orn::SmartPtr<Sprite>> lScene = collectSprites(bClosing);
    Orn::List<Orn::SmartPtr<Sprite>> lChrome;
    lChrome.append(m_pNameLabel.get());
    lChrome.append(m_pNamePlate);
    lChrome.append(m_pPanel);
    lChrome.append(m_pTextLabel.get());
    if (bClosing) {
        lScene.appendAll(lChrome);
        // Skip during the opening: its fades and its end callback go first.
        // The closing's end waits until it is the last effect of its sprite,
        // and so would the opening's, each for the other, for ever.
        if (m_bFadingIn) {
            m_bFadingIn = false;
            for (Orn::SmartPtr<Sprite>& pSprite : lScene) {
                int i = 0;
                while (i < pSprite->getControllerCount()) {
                    SpriteController* pController = pSprite->getController(i);
                    if (dynamic_cast<SCLinearFade*>(pController) || dynamic_cast<SCQueue*>(pController)
                        || dynamic_cast<SCWhenDone*>(pController))
                        pSprite->removeController(pController);
                    else
                        ++i;
                }
            }
        }
        for (Orn::SmartPtr<Sprite>& pSprite : lScene)
            pSprite->addController(new SCLinearFade(1.0f, 0.0f, FADE_TIME, true));
        lScene.get(0)->addController(new SCWhenDone(new SCCallback(this, CB_END, nullptr)));
        return;
    }
    for (Orn::SmartPtr<Sprite>& pSprite : lScene)
        pSprite->addController(new SCLinearFade(0.0f, 1.0f, FADE_TIME, true));
    lScene.get(0)->addController(new SCWhenDone(new SCCallback(this, CB_OPENING_DONE, nullptr)));
    for (Orn::SmartPtr<Sprite>& pSprite : lChrome) {
        pSprite->setAlpha(0.0f);
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCDelay(FADE_TIME));
        pQueue->add(new SCLinearFade(0.0f, 1.0f, CHROME_FADE_TIME, true));
        pSprite->addController(pQueue);
    }
}
