// The game's puzzle chrome: its script words, the chrome built when the
// puzzle starts, the buttons and their layout, the messages, the hint and
// the reset, the skip timer, the case clock running out, the click
// pictures, the win effects and the highlight sparkles.
#include "corvane2/chrome/CVPuzzleModeCustomizer.h"

#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/common/IPuzzleHost.h"
#include "corvane2/dialogs/CVDlgOutOfTime.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/hud/ClockManager.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/hud/UIManager.h"
#include "corvane2/picturepuzzles/CVHoPuzzleBase.h"
#include "corvane2/picturepuzzles/PuzzleDifferencesCV.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"
#include "corvane2/puzzles/PuzzleMaze.h"
#include "corvane2/puzzles/PuzzleWordSort.h"
#include "corvane2/talk/PuzzleHint.h"

#include "hoframework/puzzles/PuzzleKlotski.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "hoframework/scenes/profiles/TipManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <cstdio>

// The profile's whole-second wait, as the float the skip timer takes.
const float CVPuzzleModeCustomizer::SKIP_SECONDS = static_cast<float>(CorvaneProfile::SKIP_WAIT_SECONDS);

namespace {

// The key code onKeyDown treats as the pause-menu key.
const int KEY_ESCAPE = 27;

// Where the buttons stand until the first background line moves them.
const Point kSolveLaterAt(220.0f, 563.0f);
// The skip button's place until layoutButtons moves it. The maze overrides it there with
// kMazeSkipAt.
const Point kSkipAt(140.0f, 563.0f);
const Point kHintAt(140.0f, 200.0f);
const Point kResetAt(140.0f, 150.0f);
// The maze keeps its skip button beside its menu bar, and its status line
// left of the usual place.
const Point kMazeSkipAt(713.0f, 550.0f);
// Given to the UI manager for the maze in showTip, together with MAZE_HUD_Z.
const Point kMazeStatusAt(419.0f, 580.0f);

// The screen's edges the buttons are kept within.
const int TOP_LIMIT = -6;
// Used by clampToScreen. The top and left limits bound a sprite's position; the bottom and right
// limits bound its far edge, with the height or width taken off.
const int BOTTOM_LIMIT = 583;
const int LEFT_LIMIT = 140;
const int RIGHT_LIMIT = 795;

// The hint pop-up's place, and the one puzzle whose hint texts go by step.
const int HINT_X = 290;
const int HINT_Y = 300;
// Matched against the full puzzle name in runHint. Only this remove-pairs puzzle gets a step
// number added to its hint id.
const char* const kTrufflesName = "removepairs%truffles::c09_truffles";

const char* const kHighlightEmitter = "cv2highlight.emitter";
const char* const kStarEmitter = "cv2star_mod.emitter";
// Stars: one per 100 pixels of the background's width, 8 particles each.
const int STAR_SPACING = 100;
// Each star emitter emits this many particles once, in onWin.
const int STAR_PARTICLES = 8;

// The current player profile. It may be null, and every caller here checks before reading it.
CorvaneProfile* player() { return g_pProfile; }

// The integer point of a float point, as the sprites' whole-pixel places.
Point whole(const Point& p)
{
    // Truncates toward zero, not down: (12.7, -3.4) becomes (12, -3).
    return Point(static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y)));
}

} // namespace

// Starts in STATE_PLAYING so input passes through until a start click picture is declared. The end
// sound starts as the empty sample so onMouseUp can play it without a null check.
CVPuzzleModeCustomizer::CVPuzzleModeCustomizer(GameMode* pOwner, PuzzleMode* pPuzzle)
    : PuzzleModeCustomizer(pOwner, pPuzzle),
      m_nSmmValue(0),
      m_pSuspectBar(nullptr),
      m_nPresentationState(STATE_PLAYING),
      m_pEndImageSound(SoundSample::s_pEmptySample),
      m_pOwnerMode(pOwner),
      m_bOutOfTime(false)
{
}

CVPuzzleModeCustomizer::~CVPuzzleModeCustomizer() {}

// --- Script words ---

bool CVPuzzleModeCustomizer::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    // Returns true only for the three click-picture words. Offset, background and every other word
    // also reach the base class at the end.
    ORN_TRACE();
    // A line recorded into a template, and every word not the chrome's, go
    // to the puzzle untouched.
    if ((pContext && pContext->m_pCurTemplate) || lTokens.isEmpty())
        return PuzzleModeCustomizer::executeCommand(pContext, lTokens, pReader);
    // Lower-cased, so the script words match in any case.
    const Orn::String sWord = lTokens[0].toLower();
    if (sWord == "offset") {
        beginWord(lTokens, 3);
        int x = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
        int y = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
        // Read before the first background line, the offset moves that background's frame; read
        // after it, the frame already set stays where it is. Click pictures declared later are
        // placed at it.
        m_ptOffset = Point(static_cast<float>(x), static_cast<float>(y));
    } else if (sWord == "background") {
        beginWord(lTokens, 2);
        Orn::String sImage = getString(lTokens, -1, true);
        // Only the first background anchors the buttons.
        if (m_rcFrame == Rect()) {
            Rect frame = m_pPuzzle->getImage(sImage.getBuffer())->getPhysicalBounds();
            // More than three tokens is a place (x and y); exactly three is a scale; two tokens
            // keep the image's own bounds.
            if (lTokens.size() > 3) {
                Point at = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
                frame.translate(static_cast<int>(at.x), static_cast<int>(at.y));
            } else if (lTokens.size() == 3) {
                // A lone third token is the scale the hidden-object puzzles
                // draw their background at (from its hot spot); a place
                // needs both x and y.
                float fScale = getFloatInRange(lTokens, -1, 0.01f, 100.0f);
                // Each edge is scaled and truncated: bounds (0, 0, 800, 600) at scale 0.5 become
                // (0, 0, 400, 300).
                frame = Rect(static_cast<int>(frame.getLeft() * fScale), static_cast<int>(frame.getTop() * fScale),
                    static_cast<int>(frame.getRight() * fScale), static_cast<int>(frame.getBottom() * fScale));
            }
            // The offset is added last, after the place or the scale, so a scale never scales the
            // offset.
            frame.translate(static_cast<int>(m_ptOffset.x), static_cast<int>(m_ptOffset.y));
            m_rcFrame = frame;
            // Moves only the buttons that exist at this point; buttons made later start at their
            // fixed places (kSkipAt and the rest).
            layoutButtons();
        }
    } else if (sWord == "startclickimage") {
        beginWord(lTokens, 2);
        // The picture sits at the whole-pixel offset with one sparkle at its centre. The state
        // change makes onMouseDown and onMouseMove take all input until the picture is clicked.
        m_pStartImage = addClickPicture(getString(lTokens, -1, true));
        m_pStartEmitter = makeEmitter(kHighlightEmitter, m_pStartImage->getPhysicalBounds().getCenter(), SPARKLE_Z);
        m_lEmitters.append(m_pStartEmitter);
        m_nPresentationState = STATE_START_PICTURE;
        return true;
    } else if (sWord == "endclickimage") {
        beginWord(lTokens, 2);
        // Kept hidden until startEndPresentation shows it.
        m_pEndImage = addClickPicture(getString(lTokens, -1, true));
        m_pEndImage->setVisible(false);
        return true;
    } else if (sWord == "sfxendclickimage") {
        beginWord(lTokens, 2);
        // Looked up now, at the puzzle's line (the customiser reads none of
        // its own).
        Orn::String sSound = getString(lTokens, -1, true);
        // requireScriptSound is given the puzzle's location for its check. The new sample replaces
        // the empty one set by the constructor.
        requireScriptSound(sSound, m_pPuzzle->getLocation());
        m_pEndImageSound = new SoundSample(sSound.getBuffer());
        return true;
    }
    return PuzzleModeCustomizer::executeCommand(pContext, lTokens, pReader);
}

Orn::SmartPtr<Sprite> CVPuzzleModeCustomizer::addClickPicture(const Orn::String& sImage)
{
    ORN_TRACE();
    // Placed at the script offset truncated to whole pixels, not at the puzzle's getOffset, which
    // the ending sprites use.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(sImage.getBuffer(), whole(m_ptOffset), CLICK_PICTURE_Z));
    m_pPuzzle->addSprite(pSprite);
    return pSprite;
}

// --- The chrome ---

void CVPuzzleModeCustomizer::showTip()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    // A black picture scaled ten times about its centre dims the screen
    // under the puzzle.
    Orn::SmartPtr<Image> pShade = m_pPuzzle->createImage(80, 60, 0);
    pShade->fill(Color(0, 0, 0, 255));
    Orn::SmartPtr<Sprite> pBackdrop(new Sprite(pShade, 140, -43, BACKDROP_Z));
    m_pPuzzle->addSprite(pBackdrop);
    pBackdrop->setScale(10.0f);
    // Half alpha, so the screen under the puzzle stays visible through the black.
    pBackdrop->setAlpha(0.5f);

    m_pPuzzle->addSprite(new Sprite("mask_dialogs_puzzle", 0, 0, MASK_Z));
    m_pPuzzle->addSprite(new Sprite("mask_bar", 0, 0, MASK_Z));

    // The help column: the text of "HT_<name>", or the key itself.
    Orn::String sName = m_pPuzzle->getName();
    Orn::String sHelpKey = "HT_" + sName;
    // getString is given the key; the existing comment above says what shows when the key has no
    // text.
    Orn::SmartPtr<Label> pHelp(new Label(m_pPuzzle->getString(sHelpKey.getBuffer()), 5, 160, HELP_Z, 120, false));
    pHelp->setFontByName("Corvane::MinigameHelp");
    pHelp->setLineCount(20);
    m_pPuzzle->addSprite(pHelp);

    Orn::String sTipKey = m_pPuzzle->getBaseName() + "_tip";
    // Shown only when the string exists and a tip manager is set; either one missing means no tip.
    if (pApp->hasString(sTipKey.getBuffer()) && m_pTipManager)
        m_pTipManager->tryShowTip(true, sTipKey.getBuffer(), nullptr);

    pApp->playSample(pApp->getSample("sfx_puzzle_open"), false, -1);

    Orn::String sStatusKey = sName + "_status_bar";
    // Kept for the customisers that count in their status line; a puzzle
    // without one shows none.
    if (pApp->hasString(sStatusKey.getBuffer()))
        m_sStatusText = pApp->getString(sStatusKey.getBuffer());
    // The HUD and the clock show the current player's case; a puzzle opened
    // with no player has neither.
    if (player()) {
        // The UI manager is given the status key itself, not the text read above.
        m_pUIManager = new UIManager(m_pPuzzle, sStatusKey.getBuffer());
        // The HUD's own hint pipe and glass stay greyed in a puzzle.
        m_pUIManager->createHintButton();
        m_pUIManager->setHintEnabled(false);
        m_pUIManager->setMagnifyingGlass(true);
        m_pUIManager->setMagnifyingGlassEnabled(false);
        m_pClockManager = new ClockManager(m_pPuzzle, true);
    }
    pApp->showCursor(true);
    // With no skips left this calls setSkipButton(false), which returns early when no skip button
    // exists yet.
    if (getSkipCount() == 0)
        setSkipButton(false);

    // Only puzzles that are not PuzzleWrapper get a reset button. In layoutButtons the reset
    // button is placed only when the hint button exists too.
    if (!isPuzzleWrapper()) {
        m_pResetButton = new CustomButton(ID_RESET, "ui_pz_reset_normal", "ui_pz_reset_pressed",
            "ui_pz_reset_highlight", "ui_pz_reset_normal");
        m_pPuzzle->addControl(m_pResetButton);
        m_pResetButton->setPosition(kResetAt);
        m_pResetButton->setZOrder(BUTTON_Z);
    }
    Orn::SmartPtr<CustomButton> pHint(new CustomButton(PuzzleMode::CB_HINT, "ui_pz_hint_normal", "ui_pz_hint_pressed",
        "ui_pz_hint_highlight", "ui_pz_hint_normal"));
    m_pHintButton = pHint;
    m_pPuzzle->addControl(m_pHintButton);
    m_pHintButton->setPosition(kHintAt);
    m_pHintButton->setZOrder(BUTTON_Z);

    // disableButton releases m_pSkipTimer when the skip button exists, so the new timer must be
    // made after this call, not before it.
    disableButton(m_pSkipButton);
    m_pSkipTimer = new Timer(SKIP_SECONDS, Timer::Clamp);
    // The wait resumes from the seconds stored in the profile; with no player it starts from 0.
    int nCarried = player() ? player()->m_nSkipElapsed : 0;
    std::printf("Starting SKIP timer with elapsed time : %d\n", nCarried);
    m_pSkipTimer->setElapsed(static_cast<float>(nCarried));

    if (m_pUIManager) {
        if (Orn::SmartPtr<CustomButton> pSuspects = m_pUIManager->getSuspectsButton())
            pSuspects->setEnabled(false);
    }
    // A maze with a UI manager moves its status line and raises it to MAZE_HUD_Z.
    if (dynamic_cast<PuzzleMaze*>(m_pPuzzle) && m_pUIManager) {
        m_pUIManager->setStatusTextZOrder(MAZE_HUD_Z);
        m_pUIManager->setStatusTextPosition(kMazeStatusAt);
    }
}

bool CVPuzzleModeCustomizer::isPuzzleWrapper() { return dynamic_cast<PuzzleWrapper*>(m_pPuzzle) != nullptr; }

void CVPuzzleModeCustomizer::layoutButtons()
{
    ORN_TRACE();
    const int nLeft = m_rcFrame.getLeft(), nTop = m_rcFrame.getTop();
    const int nRight = m_rcFrame.getRight(), nBottom = m_rcFrame.getBottom();
    if (m_pSkipButton) {
        if (dynamic_cast<PuzzleMaze*>(m_pPuzzle)) {
            m_pSkipButton->setPosition(kMazeSkipAt);
            m_pSkipButton->setZOrder(MAZE_HUD_Z);
        } else {
            // Placed from the frame's bottom-right corner: a frame with right 700 and bottom 540
            // puts the button at (592, 506). It is then held within the bottom and right limits.
            m_pSkipButton->setPositionI(nRight - 108, nBottom - 34);
            clampToScreen(m_pSkipButton, false, false);
        }
        if (m_pSkipFill) {
            // The progress fill follows the button and stays one z-order above it, so it draws on
            // top of the face.
            m_pSkipFill->setPosition(m_pSkipButton->getPosition());
            m_pSkipFill->setZOrder(m_pSkipButton->getZOrder() + 1);
        }
    }
    if (m_pSolveLaterButton) {
        // Placed at the frame's top-right corner and clamped against the top and right limits.
        m_pSolveLaterButton->setPositionI(nRight - 46, nTop - 25);
        clampToScreen(m_pSolveLaterButton, true, false);
    }
    if (m_pHintButton) {
        // Placed at the frame's bottom-left corner and clamped against the bottom and left limits.
        m_pHintButton->setPositionI(nLeft - 10, nBottom - 34);
        clampToScreen(m_pHintButton, false, true);
        if (m_pResetButton) {
            // Measured from the hint button's place after its clamp, 98 pixels to the right, so
            // the two keep their spacing when the hint button is pushed in from the left.
            m_pResetButton->setPositionI(static_cast<int>(m_pHintButton->getPosition().x) + 98, nBottom - 34);
            clampToScreen(m_pResetButton, false, true);
        }
    }
}

void CVPuzzleModeCustomizer::clampToScreen(Orn::SmartPtr<Sprite> pSprite, bool bTop, bool bLeft)
{
    // Each axis is held on one side only. For example, a sprite 34 pixels high at y = 560 with
    // bTop false moves to 583 - 34 = 549, while a sprite at y = -20 is left there.
    int x = static_cast<int>(pSprite->getPosition().x);
    int y = static_cast<int>(pSprite->getPosition().y);
    if (bTop) {
        if (y < TOP_LIMIT)
            y = TOP_LIMIT;
    } else if (y > BOTTOM_LIMIT - pSprite->getHeight()) {
        y = BOTTOM_LIMIT - pSprite->getHeight();
    }
    if (bLeft) {
        if (x < LEFT_LIMIT)
            x = LEFT_LIMIT;
    } else if (x > RIGHT_LIMIT - pSprite->getWidth()) {
        x = RIGHT_LIMIT - pSprite->getWidth();
    }
    pSprite->setPositionI(x, y);
}

// --- The buttons ---

void CVPuzzleModeCustomizer::setSolveLaterButton(bool bShow)
{
    ORN_TRACE();
    // The button is made only once. Hiding only disables an enabled button, and a later show on an
    // existing button does nothing, so the button stays disabled.
    if (bShow && !m_pSolveLaterButton) {
        Orn::SmartPtr<CustomButton> pButton(new CustomButton(PuzzleMode::CB_SOLVE_LATER, "pz_btn_solvelater_normal",
            "pz_btn_solvelater_pressed", "pz_btn_solvelater_high", "pz_btn_solvelater_normal"));
        m_pSolveLaterButton = pButton;
        m_pPuzzle->addControl(m_pSolveLaterButton);
        m_pSolveLaterButton->setPosition(kSolveLaterAt);
        m_pSolveLaterButton->setZOrder(BUTTON_Z);
    } else if (!bShow && m_pSolveLaterButton && m_pSolveLaterButton->isEnabled()) {
        disableButton(m_pSolveLaterButton);
    }
}

void CVPuzzleModeCustomizer::setSkipButton(bool bShow)
{
    ORN_TRACE();
    if (bShow) {
        // An existing skip button is not made again, so a repeated show keeps the current fill and
        // timer.
        if (m_pSkipButton)
            return;
        Orn::SmartPtr<CustomButton> pButton(new CustomButton(ID_SKIP_BUTTON, "ui_skip_normal", "ui_skip_pressed",
            "ui_skip_highlight", "ui_skip_normal"));
        m_pSkipButton = pButton;
        m_pPuzzle->addControl(m_pSkipButton);
        m_pSkipButton->setPosition(kSkipAt);
        m_pSkipButton->setZOrder(BUTTON_Z);
        if (m_pSkipFill)
            m_pPuzzle->removeSprite(m_pSkipFill);
        // A fill with no picture yet, one z-order above the button. showSkipProgress gives it a
        // cut of the pressed face.
        m_pSkipFill = new Sprite(m_pSkipButton->getPosition(), m_pSkipButton->getZOrder() + 1);
        m_pPuzzle->addSprite(m_pSkipFill);
        m_pSkipFill->setVisible(true);
        return;
    }
    if (!m_pSkipButton)
        return;
    disableButton(m_pSkipButton);
    if (m_pSkipFill) {
        m_pPuzzle->removeSprite(m_pSkipFill);
        // Dropping the fill also makes updateSkipTimer return early from then on.
        m_pSkipFill.release();
    }
}

void CVPuzzleModeCustomizer::setHintButton(bool bShow)
{
    ORN_TRACE();
    if (bShow)
        enableButton(m_pHintButton);
    else
        disableButton(m_pHintButton);
}

void CVPuzzleModeCustomizer::disableButton(Orn::SmartPtr<Button> pButton)
{
    ORN_TRACE();
    if (!pButton)
        return;
    // The skip button is always handled, even when already disabled: its timer is stopped, its
    // alpha is set directly, and a visible fill fades.
    if (pButton == m_pSkipButton) {
        pButton->setEnabled(false);
        m_pSkipTimer.release();
        pButton->setAlpha(0.5f);
        // Only a fill that is showing (alpha above 0) gets the fade; its earlier path is cleared
        // first so the two do not overlap.
        if (m_pSkipFill && m_pSkipFill->getAlpha() > 0.0f) {
            m_pSkipFill->clearPath();
            m_pSkipFill->addController(new SCLinearFade(1.0f, 0.5f, 0.5f, true));
        }
        return;
    }
    // Any other button that is already disabled is left alone, so it never gets a second fade.
    if (!pButton->isEnabled())
        return;
    pButton->setEnabled(false);
    // enableButton adds the mirrored fade, with the two alpha values swapped.
    pButton->addController(new SCLinearFade(1.0f, 0.5f, 1.0f, true));
}

void CVPuzzleModeCustomizer::enableButton(Orn::SmartPtr<Button> pButton)
{
    ORN_TRACE();
    if (!pButton || pButton->isEnabled())
        return;
    pButton->setEnabled(true);
    pButton->addController(new SCLinearFade(0.5f, 1.0f, 1.0f, true));
}

void CVPuzzleModeCustomizer::showSkipProgress(Orn::SmartPtr<Sprite> pFill, Orn::SmartPtr<Button> pButton,
    float fFraction)
{
    ORN_TRACE();
    pFill->setAlpha(1.0f);
    // The fill's picture changes only with its width in whole pixels: a
    // new picture every frame is a new texture every frame. The pressed
    // face is read again for a fill that does not show the last part cut.
    const bool bShowsLastPart = m_pSkipFillPart && pFill->getImage() == m_pSkipFillPart;
    if (!bShowsLastPart) {
        // Read without leaving the button pressed.
        int nState = pButton->getState();
        // The face is taken in state 1, the pressed state, and the button's own state is put back
        // straight away.
        pButton->setState(1);
        pButton->updateFace(m_pSkipFace);
        pButton->setState(nState);
    }
    if (m_pSkipFace) {
        // The width is cut toward zero: a 100-pixel face at fraction 0.47 gives a 47-pixel cut.
        int nWidth = static_cast<int>(m_pSkipFace->getWidth() * fFraction);
        // A new sub-image is cut only when the width in whole pixels changes or the fill shows
        // another picture.
        if (!bShowsLastPart || nWidth != m_pSkipFillPart->getWidth()) {
            m_pSkipFillPart = m_pSkipFace->getSubImage(0, 0, nWidth, m_pSkipFace->getHeight(), false);
            pFill->setImage(m_pSkipFillPart);
        }
    }
    pFill->setPosition(pButton->getPosition());
    pFill->setZOrder(pButton->getZOrder() + 1);
}

int CVPuzzleModeCustomizer::getSkipCount() { return player() ? player()->m_nSkips : 0; }

void CVPuzzleModeCustomizer::onSkip()
{
    ORN_TRACE();
    // The owner hears ID_SKIP_NOTICE; with no owner, nothing happens.
    if (m_pOwner)
        m_pOwner->onCallback(ID_SKIP_NOTICE, nullptr);
}

void CVPuzzleModeCustomizer::setSmmValue(int nValue) { m_nSmmValue = nValue; }

int CVPuzzleModeCustomizer::getSmmValue() { return m_nSmmValue; }

void CVPuzzleModeCustomizer::setCreationArgs(const char* pszPuzzleName, const char* pszInstanceName,
    const Orn::List<Orn::String>& lArgs)
{
    m_sPuzzleName = pszPuzzleName;
    m_sInstanceName = pszInstanceName;
    // Kept for runReset, which hands them back to the host to start the same mini-game again.
    m_lArgs = lArgs;
}

void CVPuzzleModeCustomizer::setStatusText(const char* pszText)
{
    ORN_TRACE();
    if (m_pUIManager)
        m_pUIManager->setStatusText(pszText);
}

void CVPuzzleModeCustomizer::showHintEffect(const Point& p)
{
    ORN_TRACE();
    if (m_pUIManager)
        m_pUIManager->showHintEffect(p);
}

// --- Keys and messages ---

bool CVPuzzleModeCustomizer::onKeyDown(int nKey, int)
{
    ORN_TRACE();
    if (nKey == KEY_ESCAPE)
        GameApp::get()->pushMode(new CVInGameMenu(m_pPuzzle, "", InGameMenu::HIDE_INSTRUCTIONS));
    // Every key is taken, not only escape.
    return true;
}

void CVPuzzleModeCustomizer::storeSkipSeconds()
{
    if (player())
        player()->m_nSkipElapsed =
            m_pSkipTimer ? static_cast<int>(m_pSkipTimer->getElapsed()) : static_cast<int>(SKIP_SECONDS);
}

void CVPuzzleModeCustomizer::clearSkipSeconds()
{
    if (player())
        player()->m_nSkipElapsed = 0;
}

void CVPuzzleModeCustomizer::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // Each message id is printed to standard output.
    std::printf("PMC : MSG %d\n", nId);
    // The suspect bar goes back to a play screen that opened the puzzle.
    IPuzzleHost* pPlayOwner = dynamic_cast<IPuzzleHost*>(m_pOwnerMode);
    // The bar goes back only when the owner is an IPuzzleHost and the bar exists.
    const bool bGiveBarBack = pPlayOwner && m_pSuspectBar;
    switch (nId) {
    case ID_MENU:
        GameApp::get()->pushMode(new CVInGameMenu(m_pPuzzle, "", InGameMenu::HIDE_INSTRUCTIONS));
        return;
    case ID_SUSPECTS:
        if (m_pSuspectBar)
            m_pSuspectBar->toggle();
        return;
    case ID_SKIP_BUTTON:
        // The skip button is passed to the puzzle as a skip, not handled here.
        m_pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
        return;
    case PuzzleMode::CB_SOLVED:
        // On a solve, the stored skip seconds are cleared only when the bar goes back too.
        if (bGiveBarBack) {
            clearSkipSeconds();
            m_pSuspectBar->attach(m_pOwnerMode);
        }
        break;
    case PuzzleMode::CB_SOLVE_LATER:
        if (bGiveBarBack)
            m_pSuspectBar->attach(m_pOwnerMode);
        // Leaving for later always stores the seconds played, bar or no bar.
        storeSkipSeconds();
        break;
    case PuzzleModeCustomizer::CB_MENU_SAVE:
        // Leaving from the pause menu keeps the time played as leaving for
        // later does: the owner saves the profile once it has heard this.
        storeSkipSeconds();
        break;
    case PuzzleMode::CB_SKIP:
        if (bGiveBarBack)
            m_pSuspectBar->attach(m_pOwnerMode);
        clearSkipSeconds();
        break;
    case PuzzleMode::CB_HINT:
        runHint();
        return;
    case PuzzleMode::CB_START_PRESENTATION:
        clearSkipSeconds();
        break;
    case ID_RESET:
        runReset();
        return;
    default:
        break;
    }
    // Only the cases that break reach the base class; the menu, suspects, skip button, hint and
    // reset end here.
    PuzzleModeCustomizer::onCallback(nId, pData);
}

void CVPuzzleModeCustomizer::runHint()
{
    ORN_TRACE();
    // The hidden-object puzzles point at one of the items still to find.
    if (CVHoPuzzleBase* pScene = dynamic_cast<CVHoPuzzleBase*>(m_pPuzzle)) {
        pScene->getRemainingItems();
        return;
    }
    // The differences puzzle points at a difference itself.
    if (PuzzleDifferencesCV* pDifferences = dynamic_cast<PuzzleDifferencesCV*>(m_pPuzzle)) {
        pDifferences->showHint();
        return;
    }
    Orn::String sName = m_pPuzzle->getName();
    Orn::String sKey = "HINT_PUZZLE_" + sName;
    // A puzzle with no "HINT_PUZZLE_<name>" string gets no hint at all.
    if (!GameApp::get()->hasString(sKey.getBuffer()))
        return;
    Orn::String sHintId = sName;
    if (PuzzleRemovePairs* pPairs = dynamic_cast<PuzzleRemovePairs*>(m_pPuzzle)) {
        // The step number, two digits wide: step 3 of truffles gives "<name>_03".
        if (sName == kTrufflesName)
            sHintId = sName + Orn::String::format("_%02d", pPairs->getStepNumber());
    } else if (PuzzleCVKlotskiCase1* pStones = dynamic_cast<PuzzleCVKlotskiCase1*>(m_pPuzzle)) {
        // Checked before PuzzleKlotski, so a puzzle matching both types takes the board number.
        sHintId = sName + Orn::String::format("_%02d", pStones->getBoardNumber());
    } else if (PuzzleKlotski* pBlocks = dynamic_cast<PuzzleKlotski*>(m_pPuzzle)) {
        // The sliding blocks' hint tells how to place the next block.
        sHintId = sName + Orn::String::format("_%02d", pBlocks->getPlacedCount() + 1);
    }
    GameApp::get()->pushMode(new PuzzleHint(sHintId.getBuffer(), HINT_X, HINT_Y));
}

void CVPuzzleModeCustomizer::runReset()
{
    ORN_TRACE();
    // The seconds are stored first, so the restarted puzzle resumes the skip wait.
    storeSkipSeconds();
    IPuzzleHost* pPlay = dynamic_cast<IPuzzleHost*>(m_pOwnerMode);
    if (pPlay && pPlay->restartsMiniGames()) {
        // The current puzzle ends before the host starts the same one again from the arguments
        // kept by setCreationArgs.
        m_pPuzzle->endMode();
        pPlay->restartMiniGame(m_sPuzzleName.getBuffer(), m_sInstanceName.getBuffer(), m_lArgs);
        return;
    }
    // The case map closes the puzzle and runs its current step again.
    if (pPlay && pPlay->isCaseMap())
        pPlay->restartPuzzle();
}

// --- Every frame ---

void CVPuzzleModeCustomizer::update(float dt)
{
    ORN_TRACE();
    // A copy: an emitter's update never changes the list, but a sparkle
    // cleared by the puzzle meanwhile must not be walked.
    Orn::List<Orn::SmartPtr<ParticleEmitter>> lEmitters = m_lEmitters;
    for (Orn::SmartPtr<ParticleEmitter>& pEmitter : lEmitters)
        pEmitter->update(dt);
    if (m_pUIManager)
        m_pUIManager->update(dt);
    if (m_pClockManager)
        m_pClockManager->update(dt);
    // The skip timer and then the case clock run after the HUD and clock managers have been
    // updated for this frame.
    updateSkipTimer(dt);
    CorvaneProfile* pPlayer = player();
    // The m_bOutOfTime flag limits this to once per customiser. It also needs a player, timed
    // play, and time below zero; exactly zero is not out of time.
    if (!m_bOutOfTime && pPlayer && pPlayer->m_fCaseTimeLeft < 0.0f && pPlayer->m_bTimedPlay)
        runOutOfTime();
}

void CVPuzzleModeCustomizer::updateSkipTimer(float dt)
{
    ORN_TRACE();
    if (!m_pSkipTimer || !m_pSkipButton || !m_pSkipFill)
        return;
    // When the wait is over, the button is enabled at full alpha and the fill fades out instead of
    // being removed.
    if (m_pSkipTimer->advance(dt)) {
        m_pSkipTimer.release();
        m_pSkipButton->setEnabled(true);
        m_pSkipButton->setAlpha(1.0f);
        m_pSkipFill->clearPath();
        m_pSkipFill->addController(new SCLinearFade(1.0f, 0.0f, 0.5f, true));
        return;
    }
    // The fill runs from 20% to 80% of the face: halfway through the wait, 0.2 + 0.6 × 0.5 gives
    // 50%.
    showSkipProgress(m_pSkipFill, m_pSkipButton,
        0.2f + 0.6f * (m_pSkipTimer->getElapsed() / m_pSkipTimer->getDuration()));
}

void CVPuzzleModeCustomizer::runOutOfTime()
{
    ORN_TRACE();
    // Once: the clock holds the time at 0 but takes each frame off again.
    m_bOutOfTime = true;
    IPuzzleHost* pPlay = dynamic_cast<IPuzzleHost*>(m_pOwnerMode);
    // Only the case map shows the dialog. Any other owner has the puzzle filed for later at once,
    // with no sound.
    if (pPlay && pPlay->isCaseMap()) {
        // The dialog's 502 reaches the map through the puzzle: the puzzle is
        // filed for later, and the map, on top again, finds the time gone
        // and resets the case.
        GameApp* pApp = GameApp::get();
        pApp->stopAllSamples();
        pApp->playSample(pApp->getSample("sfx_out_of_time"), false, -1);
        pApp->pushMode(new CVDlgOutOfTime(m_pPuzzle, PuzzleMode::CB_SOLVE_LATER));
        return;
    }
    // Sent straight to the puzzle, as the dialog does on the case map.
    m_pPuzzle->onCallback(PuzzleMode::CB_SOLVE_LATER, nullptr);
}

// --- Input gate, click pictures and the end ---

bool CVPuzzleModeCustomizer::onMouseDown(int nButton, int x, int y)
{
    // Presses are passed on only while playing; in every click-picture or ending state they are
    // taken and go nowhere.
    if (m_nPresentationState == STATE_PLAYING)
        return PuzzleModeCustomizer::onMouseDown(nButton, x, y);
    return true;
}

bool CVPuzzleModeCustomizer::onMouseMove(int x, int y)
{
    if (m_nPresentationState == STATE_PLAYING)
        return PuzzleModeCustomizer::onMouseMove(x, y);
    return true;
}

bool CVPuzzleModeCustomizer::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    if (m_nPresentationState == STATE_START_PICTURE) {
        // A click off the picture's opaque pixels is taken but changes nothing.
        if (m_pStartImage && m_pStartImage->hitTestPixel(p, 0)) {
            m_pPuzzle->removeSprite(m_pStartImage);
            m_pStartImage.release();
            dropEmitter(m_pStartEmitter);
            m_nPresentationState = STATE_PLAYING;
            // The word sort waits for this click to deal its first headline.
            if (PuzzleWordSort* pWordSort = dynamic_cast<PuzzleWordSort*>(m_pPuzzle))
                pWordSort->startHeadline();
        }
        return true;
    }
    if (m_nPresentationState == STATE_END_PICTURE) {
        if (m_pEndImage && m_pEndImage->hitTestPixel(p, 0)) {
            m_pPuzzle->removeSprite(m_pEndImage);
            m_pEndImage.release();
            dropEmitter(m_pEndEmitter);
            m_nPresentationState = STATE_FINISHED;
            // The end sound is the empty sample unless "sfxendclickimage" set one. It plays before
            // the puzzle hears that the presentation is done.
            m_pEndImageSound->play();
            m_pPuzzle->onCallback(PuzzleMode::CB_PRESENTATION_DONE, nullptr);
        }
        return true;
    }
    if (m_nPresentationState == STATE_PLAYING)
        return PuzzleModeCustomizer::onMouseUp(nButton, x, y);
    return true;
}

void CVPuzzleModeCustomizer::startEndPresentation()
{
    ORN_TRACE();
    // Only the playing state starts it, so a second call, or a call while the start picture waits,
    // does nothing.
    if (m_nPresentationState != STATE_PLAYING)
        return;
    // Set even when there is no end picture. The puzzle is then told at once, and the state stays
    // STATE_END_PICTURE, so onMouseDown, onMouseMove and onMouseUp take all input from then on.
    m_nPresentationState = STATE_END_PICTURE;
    if (m_pEndImage) {
        m_pEndImage->setVisible(true);
        m_pEndEmitter = makeEmitter(kHighlightEmitter, m_pEndImage->getPhysicalBounds().getCenter(), SPARKLE_Z);
        m_lEmitters.append(m_pEndEmitter);
        return;
    }
    m_pPuzzle->onCallback(PuzzleMode::CB_PRESENTATION_DONE, nullptr);
}

void CVPuzzleModeCustomizer::onWin()
{
    ORN_TRACE();
    // The hint and reset buttons are greyed before the sting plays. A button that is null or
    // already disabled is left as it is.
    disableButton(m_pHintButton);
    disableButton(m_pResetButton);
    GameApp* pApp = GameApp::get();
    pApp->stopMusic();
    pApp->playSample(pApp->getSample("sfx_puzzle_solved_sting"), false, -1);

    // Stars along the bottom edge of the background: one per 100 pixels of
    // its width, the rest of the width shared out between them.
    Orn::SmartPtr<Sprite> pBackground = m_pPuzzle->getBackground();
    const int nWidth = pBackground ? static_cast<int>(pBackground->getWidth()) : 0;
    if (nWidth >= STAR_SPACING) {
        const int nCount = nWidth / STAR_SPACING;
        // The leftover width is shared out and truncated. Width 750 gives 7 stars, with 50 / 7 = 7
        // extra pixels each, so a spacing of 107. A background narrower than 100 pixels, or none
        // at all, gets no stars.
        const int nSpacing = (nWidth % STAR_SPACING) / nCount + STAR_SPACING;
        const Point origin = pBackground->getPosition() + Point(0.0f, pBackground->getHeight());
        // The maze's stars use MAZE_STAR_Z; every other puzzle uses the click pictures' z-order.
        const int nZ = dynamic_cast<PuzzleMaze*>(m_pPuzzle) ? MAZE_STAR_Z : CLICK_PICTURE_Z;
        for (int i = 0; i < nCount; ++i) {
            Point at(static_cast<float>(static_cast<int>(nSpacing * i + origin.x)),
                static_cast<float>(static_cast<int>(origin.y)));
            Orn::SmartPtr<ParticleEmitter> pStar = makeEmitter(kStarEmitter, at, nZ);
            pStar->emit(STAR_PARTICLES);
            // The particles go to the puzzle. The emitter is not put in m_lEmitters, so update
            // never advances it.
            m_pPuzzle->addParticles(pStar->releaseParticles());
        }
    }
    std::printf("%d particles\n", m_pPuzzle->getParticles().size());
    PuzzleModeCustomizer::onWin();
}

// --- Sparkles ---

Orn::SmartPtr<ParticleEmitter> CVPuzzleModeCustomizer::makeEmitter(const char* pszFile, const Point& p, int nZ)
{
    ORN_TRACE();
    // The emitter is not put in m_lEmitters here; callers that want it updated each frame append
    // it themselves.
    Orn::SmartPtr<ParticleEmitter> pEmitter(new ParticleEmitter(m_pPuzzle));
    pEmitter->load(pszFile);
    pEmitter->setPosition(p);
    pEmitter->setBaseZ(nZ);
    return pEmitter;
}

void CVPuzzleModeCustomizer::dropEmitter(Orn::SmartPtr<ParticleEmitter>& pEmitter)
{
    ORN_TRACE();
    // Only the first matching entry is removed. The caller's pointer is released whether or not it
    // was in the list.
    for (int i = 0; i < m_lEmitters.size(); ++i) {
        if (m_lEmitters[i] == pEmitter) {
            m_lEmitters.removeAt(i);
            break;
        }
    }
    pEmitter.release();
}

void CVPuzzleModeCustomizer::addHighlightEmitters(Orn::SmartPtr<Sprite> pSprite, const Orn::List<Point>& lOffsets)
{
    ORN_TRACE();
    const Point centre = pSprite->getPhysicalBounds().getCenter();
    for (const Point& offset : lOffsets) {
        // Five emitters per offset, at x -20, -10, 0, 10 and 20 from the point, all at
        // HIGHLIGHT_Z.
        for (int k = 0; k < 5; ++k)
            m_lEmitters.append(makeEmitter(kHighlightEmitter,
                centre + offset + Point(static_cast<float>((k - 2) * 10), 0.0f), HIGHLIGHT_Z));
    }
}

// Empties the whole list, including the start and end click pictures' sparkles.
void CVPuzzleModeCustomizer::clearHighlightEmitters() { m_lEmitters.clear(); }

// --- Endings ---

Orn::SmartPtr<Sprite> CVPuzzleModeCustomizer::addEndingSprite(const char* pszImage, int nZOrder)
{
    ORN_TRACE();
    // Placed at the puzzle's own offset, not at the script offset the click pictures use.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(pszImage, m_pPuzzle->getOffset(), nZOrder));
    m_pPuzzle->addSprite(pSprite);
    return pSprite;
}

Orn::SmartPtr<AnimSprite> CVPuzzleModeCustomizer::addEndingAnimation(const char* pszAnimation, int nZOrder,
    bool bReportEnd, int nReportId)
{
    ORN_TRACE();
    Orn::SmartPtr<AnimSprite> pSprite(
        new AnimSprite(GameApp::get()->getAnimation(pszAnimation), m_pPuzzle->getOffset(), nZOrder));
    m_pPuzzle->addSprite(pSprite);
    // The last frame stays when the animation ends.
    SCQueue* pQueue = new SCQueue();
    // With bReportEnd, a callback queued after the animation sends nReportId to this customiser
    // once it ends.
    pQueue->add(new SCPlayAnimation(false, false));
    if (bReportEnd)
        pQueue->add(new SCCallback(this, nReportId, nullptr));
    pSprite->addController(pQueue);
    return pSprite;
}

void CVPuzzleModeCustomizer::playSound(const char* pszSample)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    pApp->playSample(pApp->getSample(pszSample), false, -1);
}

void CVPuzzleModeCustomizer::endPresentation()
{
    ORN_TRACE();
    // Only tells the puzzle. The presentation state is left to the caller, which is why the
    // endings set their own.
    m_pPuzzle->onCallback(PuzzleMode::CB_PRESENTATION_DONE, nullptr);
}

void CVPuzzleModeCustomizer::dropParticles(Orn::List<Orn::SmartPtr<ParticleEmitter>>& lEmitters)
{
    ORN_TRACE();
    // Works on the list it is given, not on m_lEmitters. Each emitter's particles are released
    // before the list is emptied.
    for (Orn::SmartPtr<ParticleEmitter>& pEmitter : lEmitters)
        pEmitter->releaseParticles();
    lEmitters.clear();
}
