// The case page: building the open book, starting and continuing the case,
// the abandon question, closing the book and the completion presentation.
#include "corvane2/menus/CaseInfo.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "corvane2/dialogs/CVAbandonCase.h"
#include "corvane2/investigation/CaseMap.h"
#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"

#include "orn2/CallTrace.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <initializer_list>

using Orn::SmartPtr;

namespace {

// The page's contents appear this long after the book starts opening, and
// fade in over the second time.
const float kContentsDelay = 0.5f;
const float kContentsFade = 0.3f;
// Closing: the contents fade out while the book closes.
const float kClosingFade = 0.3f;
// Completion: the old best values go after the first delay, the new ones
// come after the first or, when old ones were shown, the second.
const float kOldValuesDelay = 2.0f;
const float kNewValuesDelay = 2.5f;
const float kValuesFade = 0.5f;
// The case text's font: the largest size up to 20 at which it fills this
// box.
const int kCaseTextMaxSize = 20;

// Alpha 0, then the fade from 0 to 1 after the delay.
void fadeInLater(const SmartPtr<Sprite>& pSprite, float fDelay, float fDuration)
{
    pSprite->setAlpha(0.0f);
    pSprite->addController(new SCDelayController(fDelay, new SCLinearFade(0.0f, 1.0f, fDuration, true)));
}

} // namespace

// The case record is asserted non-null and kept without ownership; the owner may be null, and
// onActivate checks it before calling it back.
CaseInfo::CaseInfo(CaseBook* pCase, ICallbackTarget* pOwner, int nOwnerCallbackId)
    : m_nBookLeft(0),
      m_nBookTop(0),
      m_pCase(pCase),
      m_bStarted(false),
      m_nState(STATE_IDLE),
      m_pOwner(pOwner),
      m_nOwnerCallbackId(nOwnerCallbackId),
      m_bClosing(false),
      m_bFirstUpdate(true)
{
    ORN_TRACE();
    ORN_ASSERT(pCase);
    addFlags(MF_SEE_THROUGH);
}

CaseInfo::~CaseInfo() { ORN_TRACE(); }

// A case must be in progress and carry a different number: with no case in progress this is false
// whatever number the profile still holds, and for this page's own case it is false too, so the
// page continues that case.
bool CaseInfo::anotherCaseInProgress() const
{
    return g_pProfile->m_bCaseInProgress && g_pProfile->m_nCurrentCase != m_pCase->m_nNumber;
}

void CaseInfo::onEnter()
{
    ORN_TRACE();
    ORN_ASSERT(g_pProfile);
    SmartPtr<Image> pBook = getImage("case_book_6");
    // Centres the book on an 800 by 600 screen: a book 700 by 500 gets left 50 and top 50. The
    // page rectangles below are in book coordinates and are then shifted by this offset.
    m_nBookLeft = (800 - pBook->getWidth()) / 2;
    m_nBookTop = (600 - pBook->getHeight()) / 2;
    m_leftPage = Rect(98, 94, 393, 466);
    m_leftPage.translate(m_nBookLeft, m_nBookTop);
    m_rightPage = Rect(406, 97, 681, 476);
    m_rightPage.translate(m_nBookLeft, m_nBookTop);
    m_pBookPicture = addSprite(new Sprite(pBook, m_nBookLeft, m_nBookTop, 0));
    addSprite(new Sprite("case_book_silhoutte", 0, 0, 1));

    // Only this page's own case in progress gets the continue images, which use the normal picture
    // for both the normal and pushed states.
    const bool bContinue = g_pProfile->m_bCaseInProgress && g_pProfile->m_nCurrentCase == m_pCase->m_nNumber;
    if (bContinue)
        m_pStartButton = new CustomButton(ID_START, "btn_continuecase_normal", "btn_continuecase_normal",
            "btn_continuecase_highlight", "btn_continuecase_normal");
    else
        m_pStartButton = new CustomButton(ID_START, "startcase_active", "startcase_pushed", "startcase_highlight",
            "startcase_disabled");
    m_pStartButton->setPositionI(520, 320);
    addControl(m_pStartButton);
    m_pStartButton->setZOrder(2);
    SmartPtr<CustomButton> pClose(
        new CustomButton(ID_CLOSE, "close_active", "close_pushed", "close_highlight", "close_active"));
    // Keeps the close button's right edge at x 696, whatever its width.
    pClose->setPositionI(696 - pClose->getWidth(), 102);
    addControl(pClose);
    pClose->setZOrder(2);

    // The title wraps within the left page's width.
    SmartPtr<Label> pTitle(new Label(m_pCase->m_sTitle.getBuffer(), 0, 0, 2, m_leftPage.getWidth(), false));
    addSprite(pTitle);
    pTitle->setLineCount(10);
    pTitle->setFontByName("Corvane::BookCaseTitle");
    // The width and height are read after the line count and font are set, so the centring uses
    // the final text size. The title sits 120 pixels above the left page's centre.
    pTitle->setPositionI(m_leftPage.getCenterX() - pTitle->getWidth() / 2,
        m_leftPage.getCenterY() - pTitle->getHeight() / 2 - 120);

    const char* pszDescription = m_pCase->m_sDescription.getBuffer();
    SmartPtr<Label> pText(new Label(pszDescription, 416, 150, 2, m_rightPage.getWidth(), false));
    addSprite(pText);
    pText->setLineCount(10);
    // The font is fitted to a fixed 280 by 180 box, not to the right page rectangle, with the size
    // capped at 20.
    SmartPtr<Font> pTextFont =
        makeTrueTypeFontForHeight(pszDescription, Rect(0, 0, 280, 180), kCaseTextMaxSize, "garamond.ttf");
    pTextFont->setColor(Color(0, 0, 0, 255));
    pText->setFont(pTextFont);
    pText->setPositionI(416, 150);

    // Minutes come from whole-number division, so a limit of 150 seconds shows as 2.
    const Orn::String sLimit = g_pProfile->m_bTimedPlay ? getFormattedString("TimeLimitFmt", m_pCase->m_nTimeLimit / 60)
                                                        : Orn::String(getString("TimeLimitNoLimit"));
    SmartPtr<Label> pLimit(
        new Label(sLimit.getBuffer(), m_rightPage.getLeft(), m_nBookTop + 343, 2, m_rightPage.getWidth(), false));
    addSprite(pLimit);
    pLimit->setLineCount(2);
    pLimit->setFontByName("Corvane::BookCaseTime");

    // Reset on every entry, so onActivate only reacts to a case started from this entry.
    m_bStarted = false;
    m_nState = STATE_IDLE;

    if (g_pProfile->m_abCaseCompleted[CorvaneProfile::caseIndex(m_pCase->m_nNumber)]) {
        m_pSignature = new AnimSprite("book_signature.anim", Point(37.0f, -150.0f), 3);
        addSprite(m_pSignature);
        // Jumps the signature's animation far ahead, so an already solved case shows it finished
        // instead of writing it.
        m_pSignature->advance(1000.0f);
        // There is no animation here because the loop below fades these values in together with
        // the rest of the page.
        showBestScores(false, 0.0f);
    }

    // Every sprite added so far fades in, including the book picture, the labels and the
    // signature. The book animation is added after this loop, so it is visible from the first
    // frame.
    for (SmartPtr<Sprite>& pSprite : getSprites())
        fadeInLater(pSprite, kContentsDelay, kContentsFade);

    m_pBookAnimation = new AnimSprite("case_book.anim", Point(0.0f, 0.0f), 0);
    addSprite(m_pBookAnimation);
    m_pBookAnimation->play("open", 0.0f, -1);
}

void CaseInfo::showBestScores(bool bAnimate, float fDelay)
{
    ORN_TRACE();
    const int i = CorvaneProfile::caseIndex(m_pCase->m_nNumber);
    // The number is grouped with the localized separator string.
    const Orn::String sScore = Orn::formatThousands(g_pProfile->m_anBestScore[i], getString("ThousandSep"));
    // Each call makes new labels and repoints both members; the previous labels stay on the page
    // until something removes them.
    m_pBestScore = new Label(getFormattedString("CI_BestScoreFmt", sScore).getBuffer(), 129, 350, 2);
    addSprite(m_pBestScore);
    const int nSeconds = g_pProfile->m_anBestTime[i];
    m_pBestTime =
        new Label(getFormattedString("CI_BestTimeFmt", nSeconds / 60, nSeconds % 60).getBuffer(), 129, 330, 2);
    addSprite(m_pBestTime);
    for (const SmartPtr<Label>& pLabel : { m_pBestScore, m_pBestTime }) {
        pLabel->setFontByName("Corvane::BookCaseTime");
        if (bAnimate)
            fadeInLater(pLabel, fDelay, kValuesFade);
    }
}

void CaseInfo::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    switch (nId) {
    case ID_START:
        // Once the presentation or closing has begun, the start button does nothing.
        if (m_nState != STATE_IDLE)
            return;
        if (anotherCaseInProgress())
            getApp()->pushMode(new CVAbandonCase(this, ID_START_NOW));
        else
            startCase();
        break;
    case ID_START_NOW:
        // The state is checked again because the page may have left idle while the question was
        // open.
        if (m_nState == STATE_IDLE)
            startCase();
        break;
    case ID_CLOSE:
        beginClosing();
        break;
    default:
        break;
    }
}

void CaseInfo::startCase()
{
    ORN_TRACE();
    if (anotherCaseInProgress())
        g_pProfile->resetCaseState();
    // Cleared so that, on return, onActivate can tell whether this run ended in completion.
    m_pCase->m_bJustCompleted = false;
    GameApp* pApp = getApp();
    pApp->stopMusic();
    pApp->pushMode(new CaseMap(m_pCase));
    m_bStarted = true;
}

void CaseInfo::beginClosing()
{
    ORN_TRACE();
    // A second close request, such as a click beside the book during closing, would otherwise
    // restart the close animation and the sound.
    if (m_bClosing)
        return;
    m_bClosing = true;
    m_pBookAnimation->play("close", 0.0f, -1);
    GameApp* pApp = getApp();
    pApp->playSample(pApp->getSample("sfx_case_select"), false, -1);
    m_nState = STATE_CLOSING;
    for (SmartPtr<Sprite>& pSprite : getSprites())
        pSprite->addController(new SCLinearFade(1.0f, 0.0f, kClosingFade, true));
    // The book itself keeps its full alpha while it closes.
    m_pBookAnimation->removeAllControllers();
}

void CaseInfo::onActivate()
{
    ORN_TRACE();
    // Only the return from the case this page started counts; later
    // activations (a pop-up closing over the presentation) change nothing.
    if (!m_bStarted || m_nState != STATE_IDLE)
        return;
    if (!m_pCase->m_bJustCompleted) {
        // The player came back without finishing, so the page ends and the shelf shows again.
        endMode();
        return;
    }
    GameApp* pApp = getApp();
    pApp->setMusicContext("CaseComplete", 0);
    if (m_pOwner)
        m_pOwner->onCallback(m_nOwnerCallbackId, nullptr);
    // From here on onUpdate advances the new signature, and the start handler ignores the button.
    m_nState = STATE_SIGNING;
    pApp->playSample(pApp->getSample("zoz148"), false, -1);

    removeSprite(m_pSignature);
    // A fresh signature animation starts from its first frame, so the player watches it being
    // written.
    m_pSignature = new AnimSprite("book_signature.anim", Point(37.0f, -150.0f), 3);
    addSprite(m_pSignature);

    m_pStartButton->setEnabled(false);
    m_pStartButton->setVisible(false);
    g_pProfile->m_abCaseCompleted[CorvaneProfile::caseIndex(m_pCase->m_nNumber)] = true;

    // With old values present, they fade out from 2.0 to 2.5 seconds and the new ones start at 2.5
    // seconds. Without them, the new values start at 2.0 seconds.
    float fDelay = kOldValuesDelay;
    if (m_pBestScore) {
        for (const SmartPtr<Label>& pOld : { m_pBestScore, m_pBestTime }) {
            pOld->addController(
                new SCDelayController(kOldValuesDelay, new SCLinearFade(1.0f, 0.0f, kValuesFade, true)));
            // Each old label leaves the page once its fade has finished.
            pOld->addController(new SCRemoveWhenDone());
        }
        fDelay = kNewValuesDelay;
    }
    showBestScores(true, fDelay);

    // The completed case's in-progress state is cleared before the profiles are saved.
    g_pProfile->resetCaseState();
    g_pPM->trySave();
}

void CaseInfo::onUpdate(float dt)
{
    ORN_TRACE();
    if (m_bFirstUpdate) {
        m_bFirstUpdate = false;
        playSound("sfx_case_select", false, -1);
    }
    m_pBookAnimation->advance(dt);
    if (m_nState == STATE_SIGNING) {
        m_pSignature->advance(dt);
        if (!m_pSignature->isPlaying()) {
            // The flag is cleared only after the signature has finished, not when the presentation
            // begins.
            m_pCase->m_bJustCompleted = false;
            m_nState = STATE_PRESENTED;
        }
    } else if (m_nState == STATE_CLOSING && !m_pBookAnimation->isPlaying()) {
        endMode();
    }
}

bool CaseInfo::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey != KeyEscape)
        return false;
    // Esc skips the close animation and sound entirely.
    endMode();
    return true;
}

bool CaseInfo::onMouseUp(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    // Any release outside the book's data rectangle closes the page like the close button. The
    // click is always consumed.
    if (!m_pBookAnimation->hitTestDataRect(Point(static_cast<float>(x), static_cast<float>(y))))
        onCallback(ID_CLOSE, nullptr);
    return true;
}
