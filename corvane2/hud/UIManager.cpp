// The HUD of the case screens: its parts, the hint pipe's count and effects,
// the buttons' states and the status line.
#include "corvane2/hud/UIManager.h"

#include "corvane2/common/IClueUser.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "corvane2/player/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCReplaceImage.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <initializer_list>

using Orn::SmartPtr;

namespace {

const float kFadeSeconds = 1.0f;
const float kHalfAlpha = 0.5f;

// Z-orders of the HUD's layers.
const int kFrameZ = 0;
// Digits and status line share 1219, above the pipe at 1218 and below the buttons at 1220; the
// hint effect's pipe and smoke draw above them all.
const int kLevelBackZ = 1113;
const int kScoreZ = 1114;
const int kClueListZ = 1115;
const int kPipeZ = 1218;
const int kDigitZ = 1219;
const int kStatusZ = 1219;
const int kButtonZ = 1220;
const int kHintPipeEffectZ = 1222;
const int kSmokeZ = 1223;

// The refill animation's frame from which the digits show a new count.
const int kDigitsChangeFrame = 10;
const float kHintSoundGap = 0.5f;

const char* const kStatusFont = "garamondpremrpro-smbd.otf";
const int kStatusMaxSize = 23;
const int kStatusWidth = 495;
const int kStatusHeight = 20;

// A picture button of the owner at a place and z-order.
SmartPtr<CustomButton> addButton(GameMode* pOwner, int nId, const char* pszNormal, const char* pszPressed,
    const char* pszHigh, const char* pszDisabled, int x, int y)
{
    // Every button starts at kButtonZ; the hint pipe lowers itself to kPipeZ afterwards so its
    // digits draw on top.
    SmartPtr<CustomButton> pButton(new CustomButton(nId, pszNormal, pszPressed, pszHigh, pszDisabled));
    pButton->setPositionI(x, y);
    pButton->setZOrder(kButtonZ);
    pOwner->addControl(pButton);
    return pButton;
}

// The digit picture "ui_<n>" of a count shown as two digits.
void showDigit(SmartPtr<Sprite> pDigit, int nDigit)
{
    pDigit->setImageByName(Orn::String::format("ui_%d", nDigit).getBuffer());
}

} // namespace

UIManager::UIManager(GameMode* pOwner) : m_pOwner(nullptr), m_nShownHints(-1), m_bMagnifyingGlass(false)
{
    ORN_TRACE();
    init(pOwner);
}

UIManager::UIManager(GameMode* pOwner, const char* pszStatusKey)
    : m_pOwner(nullptr),
      m_nShownHints(-1),
      m_bMagnifyingGlass(false)
{
    ORN_TRACE();
    init(pOwner);
    GameApp* pApp = GameApp::get();
    // Without the key no status label is made, and setStatusTextPosition and setStatusTextZOrder
    // do nothing until setStatusText is called.
    if (pszStatusKey && pApp->hasString(pszStatusKey))
        setStatusText(pApp->getString(pszStatusKey));
}

UIManager::~UIManager() { ORN_TRACE(); }

void UIManager::init(GameMode* pOwner)
{
    ORN_TRACE();
    ORN_ASSERT(pOwner);
    // The owner's "hintpipe" image gets its hot spot at (10, 17) here, once per HUD.
    pOwner->getImage("hintpipe")->setHotSpot(10, 17);
    m_pOwner = pOwner;
    createButtons();

    m_pScoreLabel = new Label("", 473, 571, kScoreZ, 65, false);
    m_pOwner->addSprite(m_pScoreLabel);
    m_pScoreLabel->setFontByName("Corvane::ScoreLabel");
    // updateScore writes to the label, so it must come after the label is made; it also keeps the
    // label hidden.
    updateScore();
    m_pScoreLabel->setVisible(false);

    m_nShownHints = -1;
    m_pSoundTimer = new Timer(0.0f, 0);

    // The clue list and the instruction picture share (10, 165) and a layer; showInstructions and
    // showInstructionImage keep only one of them visible.
    m_pClueList = new Label("", 10, 165, kClueListZ, 115, false);
    m_pClueList->setLineCount(10);
    m_pClueList->setVisible(false);
    m_pOwner->addSprite(m_pClueList);

    m_pInstructionPicture = new Sprite(10, 165, kClueListZ);
    m_pInstructionPicture->setVisible(false);
    m_pOwner->addSprite(m_pInstructionPicture);
}

void UIManager::createButtons()
{
    ORN_TRACE();
    m_pMenuButton = addButton(m_pOwner, ID_MENU, "ui_menu", "ui_menu_dn", "ui_menu_ov", "ui_menu", 24, 552);
    m_pSuspectsButton = addButton(m_pOwner, ID_SUSPECTS, "ui_suspects_normal", "ui_suspects_pressed",
        "ui_suspects_highlight", "ui_suspects_unselectable", 749, 564);
    m_pSuspectsButton->setTooltip(m_pOwner->getString("Tooltip_SuspectList"), Point(647.0f, 508.0f));
    m_pSuspectsButton->setTooltipStyle("TooltipRight");
}

void UIManager::createFrame()
{
    ORN_TRACE();
    for (const char* pszName : { "outerframe_top", "outerframe_right", "outerframe_bottom" })
        m_pOwner->addSprite(new Sprite(pszName, 0, 0, kFrameZ));
    for (const char* pszName : { "levelback", "levelback_right", "levelback_top", "levelback_bottom" })
        m_pOwner->addSprite(new Sprite(pszName, 0, 0, kLevelBackZ));
}

void UIManager::createHintButton()
{
    ORN_TRACE();
    m_pHintButton = addButton(m_pOwner, ID_HINT, "hints_pipe", "hints_pipe_dn", "hints_pipe_ov", "hints_pipe", 7, 473);
    // The pipe drops below the digits' layer (1218 under 1219) so the count stays visible over it.
    m_pHintButton->setZOrder(kPipeZ);
    m_pHintButton->setTooltip(m_pOwner->getString("Tooltip_Hint"), Point(20.0f, 460.0f));
    // The refill animation stays stopped until useHint or addHint plays it.
    m_pHintAnimation = new AnimSprite(GameApp::get()->getAnimation("hint_change.anim"), 7, 426, kDigitZ);
    m_pOwner->addSprite(m_pHintAnimation);
    m_pHintAnimation->stop();
    createHintDigits();
    // Showing the count at once also sets m_nShownHints, so update does not redraw the digits
    // until the count changes.
    refreshHintDigits();
}

void UIManager::createHintDigits()
{
    ORN_TRACE();
    m_apHintDigits[0] = m_pOwner->addSprite(new Sprite("ui_0", 51, 507, kDigitZ));
    m_apHintDigits[1] = m_pOwner->addSprite(new Sprite("ui_0", 61, 507, kDigitZ));
}

void UIManager::updateScore()
{
    ORN_TRACE();
    // For a case score of 1234567 the label reads "1,234,567".
    m_pScoreLabel->setText(Orn::formatThousands(currentProfile().m_nCaseScore, ",").getBuffer());
    m_pScoreLabel->setVisible(false);
}

void UIManager::update(float dt)
{
    ORN_TRACE();
    // Called every frame, but fadeButtonForCount acts only when the count crosses zero, so fades
    // do not pile up.
    if (m_pHintButton)
        fadeButtonForCount(m_pHintButton, currentProfile().m_nHints);
    updateHintAnimation(dt);
    m_pSoundTimer->advance(dt);
}

void UIManager::updateSoundTimer(float dt)
{
    ORN_TRACE();
    m_pSoundTimer->advance(dt);
}

void UIManager::updateHintAnimation(float dt)
{
    ORN_TRACE();
    if (!m_pHintAnimation)
        return;
    m_pHintAnimation->advance(dt);
    // A changed count waits for frame 10: useHint takes the count from 5 to 4 and plays the
    // refill, and the digits read 0 5 until the animation reaches frame 10, then 0 4.
    if (m_nShownHints != currentProfile().m_nHints && m_pHintAnimation->getFrame() >= kDigitsChangeFrame)
        refreshHintDigits();
}

void UIManager::refreshHintDigits()
{
    ORN_TRACE();
    // Without digits nothing is drawn and m_nShownHints stays as it was.
    if (!m_apHintDigits[0] || !m_apHintDigits[1])
        return;
    // The pictures hold two digits; a count the art cannot show is shown at
    // its nearest end rather than asking for a picture that is not there.
    const int nHints = currentProfile().m_nHints;
    // A count of 7 shows "ui_0" and "ui_7"; a negative count shows "ui_0" twice; a count above
    // MAX_HINTS shows MAX_HINTS.
    const int nShown = nHints < 0 ? 0 : nHints > CorvaneProfile::MAX_HINTS ? CorvaneProfile::MAX_HINTS : nHints;
    showDigit(m_apHintDigits[0], nShown / 10);
    showDigit(m_apHintDigits[1], nShown % 10);
    // The unclamped count is stored so that the comparison in updateHintAnimation matches the
    // profile and stops redrawing.
    m_nShownHints = nHints;
}

void UIManager::useHint()
{
    ORN_TRACE();
    // The owner must implement IClueUser; any other owner fails the assertion.
    IClueUser* pMode = dynamic_cast<IClueUser*>(m_pOwner);
    ORN_ASSERT(pMode);
    CorvaneProfile& player = currentProfile();
    // The pipe is asked before the owner: a clue given is a hint spent.
    if (player.m_nHints <= 0 || !m_pHintButton || !pMode->showClue())
        return;
    --player.m_nHints;
    ++player.m_nHintsUsed;
    m_pHintAnimation->play("default", 0.0f, -1);
}

void UIManager::addHint()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    ++player.m_nHintsGained;
    ++player.m_nHints;
    if (m_pHintAnimation)
        m_pHintAnimation->play("default", 0.0f, -1);
}

void UIManager::showHintEffect(const Point& p)
{
    ORN_TRACE();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    // The pipe picture sits 20 below the point, waits 1 second, fades over 0.75 seconds and
    // removes itself.
    SmartPtr<Sprite> pPipe(new Sprite("hintpipe", x, y + 20, kHintPipeEffectZ));
    m_pOwner->addSprite(pPipe);
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(1.0f));
    pQueue->add(new SCLinearFade(1.0f, 0.0f, 0.75f, true));
    pQueue->add(new SCRemove());
    pPipe->addController(pQueue);

    SmartPtr<Image> pSmoke = m_pOwner->getImage("smoke_2");
    pSmoke->alignHotSpot(Image::HOT_SPOT_CENTER);
    // The sound plays only when the timer has run out and then restarts it at half a second, so
    // hints in quick succession play one sound.
    if (m_pSoundTimer->isExpired()) {
        GameApp* pApp = GameApp::get();
        pApp->playSample(pApp->getSample("sfx_hint_used"), false, -1);
        m_pSoundTimer->setDuration(kHintSoundGap, true);
    }
    Orn::Random random;
    // Five smoke puffs start at (x, y + 10) shifted by random offsets from range(-5, 5), rise at
    // 15 a second and live 3 seconds.
    for (int i = 0; i < 5; ++i) {
        const int dx = random.range(-5, 5);
        const int dy = random.range(-5, 5);
        SmartPtr<Particle> pPuff(new Particle(m_pOwner, x + dx, y + 10 + dy, pSmoke, kSmokeZ));
        pPuff->setVelocity(0.0f, -15.0f);
        pPuff->setLifetime(3.0f);
        pPuff->setFade(0.0f, 1.0f);
        pPuff->setScaleRange(0.5f, 5.0f);
        m_pOwner->addParticle(pPuff);
    }
}

void UIManager::fade(SmartPtr<Sprite> pSprite, float fFrom, float fTo)
{
    // A null sprite is skipped, so fades can be asked for parts never made.
    if (pSprite)
        pSprite->addController(new SCLinearFade(fFrom, fTo, kFadeSeconds, true));
}

void UIManager::setHintEnabled(bool bEnabled)
{
    ORN_TRACE();
    if (!m_pHintButton)
        return;
    m_pHintButton->setEnabled(bEnabled);
    // Enabling fades from half to full and disabling from full to half, starting from those values
    // whatever the current alpha.
    const float fFrom = bEnabled ? kHalfAlpha : 1.0f;
    const float fTo = bEnabled ? 1.0f : kHalfAlpha;
    fade(m_pHintButton, fFrom, fTo);
    fade(m_apHintDigits[0], fFrom, fTo);
    fade(m_apHintDigits[1], fFrom, fTo);
}

void UIManager::fadeButtonForCount(SmartPtr<CustomButton> pButton, int nCount)
{
    ORN_TRACE();
    if (!pButton)
        return;
    // Only a change acts: an enabled button at 0 is disabled, a disabled one with hints is
    // enabled; a negative count changes nothing.
    if (nCount == 0 && pButton->isEnabled()) {
        pButton->setEnabled(false);
        fade(pButton, 1.0f, kHalfAlpha);
    } else if (nCount > 0 && !pButton->isEnabled()) {
        pButton->setEnabled(true);
        fade(pButton, kHalfAlpha, 1.0f);
    }
}

void UIManager::setMagnifyingGlass(bool bOn)
{
    ORN_TRACE();
    if (m_pMagButton) {
        // The old button leaves the owner before a new one is made, so switching on twice does not
        // leave two buttons.
        m_pOwner->removeSprite(m_pMagButton);
        m_pMagButton.release();
    }
    m_bMagnifyingGlass = bOn;
    if (!bOn)
        return;
    // The small or large picture is chosen from the profile at each call, so calling again after
    // the option changes swaps the button.
    if (currentProfile().m_bSmallMagnifier)
        m_pMagButton = addButton(m_pOwner, ID_MAGNIFYING_GLASS, "mag_small_normal", "mag_small_pressed",
            "mag_small_high", "mag_small_disabled", 80, 513);
    else
        m_pMagButton = addButton(m_pOwner, ID_MAGNIFYING_GLASS, "mag_large_normal", "mag_large_pressed",
            "mag_large_high", "mag_large_disabled", 80, 513);
    m_pMagButton->setTooltip(m_pOwner->getString("Tooltip_MagnifyingGlass"), Point(100.0f, 468.0f));
}

void UIManager::setMagnifyingGlassEnabled(bool bEnabled)
{
    ORN_TRACE();
    if (!m_pMagButton)
        return;
    m_pMagButton->setEnabled(bEnabled);
    if (bEnabled)
        fade(m_pMagButton, kHalfAlpha, 1.0f);
    else
        fade(m_pMagButton, 1.0f, kHalfAlpha);
}

void UIManager::setButtonsVisible(bool bVisible)
{
    ORN_TRACE();
    // Only alpha changes; enabled states and the suspects button are left as they are.
    const float fAlpha = bVisible ? 1.0f : 0.0f;
    for (SmartPtr<Sprite> pSprite : { SmartPtr<Sprite>(m_pMagButton), SmartPtr<Sprite>(m_pHintButton),
             SmartPtr<Sprite>(m_pMenuButton), m_apHintDigits[0], m_apHintDigits[1] }) {
        if (pSprite)
            pSprite->setAlpha(fAlpha);
    }
}

void UIManager::stopButtonEffects()
{
    ORN_TRACE();
    // The suspects button is not included, so a running flash continues.
    for (SmartPtr<Sprite> pSprite :
        { SmartPtr<Sprite>(m_pHintButton), SmartPtr<Sprite>(m_pMagButton), m_apHintDigits[0], m_apHintDigits[1] }) {
        if (pSprite)
            pSprite->clearPath();
    }
}

void UIManager::flashSuspectsButton()
{
    ORN_TRACE();
    // The sequence lasts one second in all: normal, then twice a 0.25 s wait, highlight, a 0.25 s
    // wait, normal, ending on the normal picture.
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCReplaceImage("ui_suspects_normal"));
    for (int i = 0; i < 2; ++i) {
        pQueue->add(new SCDelay(0.25f));
        pQueue->add(new SCReplaceImage("ui_suspects_highlight"));
        pQueue->add(new SCDelay(0.25f));
        pQueue->add(new SCReplaceImage("ui_suspects_normal"));
    }
    m_pSuspectsButton->addController(pQueue);
}

void UIManager::showInstructions(const char* pszSuffix)
{
    ORN_TRACE();
    m_pInstructionPicture->setVisible(false);
    m_pClueList->setVisible(true);
    m_pClueList->setFontByName("Corvane::ClueList");
    // A null suffix reads the plain "Instructions" key; the suffix "_2" reads "Instructions_2".
    Orn::String sKey = Orn::String("Instructions") + (pszSuffix ? pszSuffix : "");
    m_pClueList->setText(m_pOwner->getString(sKey.getBuffer()));
}

void UIManager::showInstructionImage(SmartPtr<Image> pImage)
{
    ORN_TRACE();
    m_pClueList->setVisible(false);
    m_pInstructionPicture->setImage(pImage);
    m_pInstructionPicture->setVisible(true);
    // Only x moves to 5; y stays where it is.
    m_pInstructionPicture->setPositionF(5.0f, static_cast<float>(m_pInstructionPicture->getY()));
}

void UIManager::setStatusText(const char* pszText)
{
    ORN_TRACE();
    const char* pszShown = pszText ? pszText : "";
    // The font is rebuilt for each text, so a long text gets a smaller size to fit 495 by 20 while
    // a short one stays at most 23.
    SmartPtr<Font> pFont =
        makeTrueTypeFontForBox(pszShown, Rect(0, 0, kStatusWidth, kStatusHeight), kStatusMaxSize, kStatusFont, nullptr);
    pFont->setColor(Color(0, 0, 0, 255));
    // The label is made only on the first call, so earlier position or layer calls have nothing to
    // act on.
    if (!m_pStatusLabel) {
        m_pStatusLabel = new Label("", 469, 580, kStatusZ, kStatusWidth, false);
        m_pOwner->addSprite(m_pStatusLabel);
    }
    m_pStatusLabel->setText(pszShown);
    m_pStatusLabel->setFont(pFont);
    m_pStatusLabel->setAlignment(Font::ALIGN_CENTER);
    m_pStatusLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
}

void UIManager::setStatusTextPosition(const Point& p)
{
    ORN_TRACE();
    if (m_pStatusLabel)
        m_pStatusLabel->setPosition(p);
}

void UIManager::setStatusTextZOrder(int nZOrder)
{
    ORN_TRACE();
    if (m_pStatusLabel)
        m_pStatusLabel->setZOrder(nZOrder);
}
