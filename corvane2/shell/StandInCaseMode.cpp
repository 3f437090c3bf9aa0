// LATER(The compare scene, the case map, the statue arms puzzle, and the demo case played end to end)
// The stand-in case screen: its picture, texts, buttons, clock and the three
// ways out of a case.
#include "corvane2/shell/StandInCaseMode.h"

#include "corvane2/shell/CVDlgOutOfTime.h"
#include "corvane2/shell/CaseBook.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/FormattedString.h"
#include "corvane2/shell/ProfileManagerImpl.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;

// m_nShownSecond starts at -1, so the first showClock call writes the text for any non-negative
// time.
StandInCaseMode::StandInCaseMode(CaseBook* pCase)
    : m_pCase(pCase),
      m_fPlayed(0.0f),
      m_bOutOfTime(false),
      m_nShownSecond(-1)
{
    ORN_TRACE();
    ORN_ASSERT(pCase);
}

StandInCaseMode::~StandInCaseMode() { ORN_TRACE(); }

void StandInCaseMode::onEnter()
{
    ORN_TRACE();
    ORN_ASSERT(g_pProfile);
    // The case is started in the profile before it is marked in progress and saved, so the stored
    // profile holds the started case with its time limit and hints.
    g_pProfile->startCase(m_pCase->m_nNumber, m_pCase->m_nTimeLimit, m_pCase->m_nHints);
    g_pProfile->m_bCaseInProgress = true;
    if (g_pPM)
        g_pPM->save();
    getApp()->setMusicContext("Scene", 0);

    addSprite(new Sprite("standin_case_bg", 0, 0, 0));
    SmartPtr<Label> pTitle(new Label(m_pCase->m_sTitle.getBuffer(), 120, 150, 1, 560, false));
    addSprite(pTitle);
    pTitle->setFontByName("Corvane::BookCaseTitle");
    pTitle->wrapText();
    SmartPtr<Label> pNote(new Label(getString("STANDIN_CASE_TEXT"), 120, 230, 1, 560, false));
    addSprite(pNote);
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->wrapText();
    m_pClock = new Label("", 120, 330, 1, 560, false);
    addSprite(m_pClock);
    m_pClock->setFontByName("Corvane::BookCaseTime");
    m_pClock->setAlignment(Font::ALIGN_HCENTER);
    // The clock text is written here, before any onUpdate, so it shows the starting value at once.
    showClock();

    const struct {
        int nId;
        const char* pszCaption;
        int x;
    } kButtons[] = { { ID_SOLVE, "STANDIN_CASE_SOLVE", 130 }, { ID_TIME_UP, "STANDIN_CASE_TIME_UP", 320 },
        { ID_LEAVE, "STANDIN_CASE_LEAVE", 510 } };
    // Three buttons 160 wide on y 390, at x 130, 320 and 510; their ids come back through
    // onCallback.
    for (const auto& b : kButtons) {
        SmartPtr<Button> pButton(new Button(b.pszCaption, b.nId, b.x, 390, 1, 160));
        addControl(pButton);
    }
}

void StandInCaseMode::showClock()
{
    ORN_TRACE();
    const bool bTimed = g_pProfile->m_bTimedPlay;
    const float fSeconds = bTimed ? g_pProfile->m_fCaseTimeLeft : m_fPlayed;
    const int nSecond = static_cast<int>(fSeconds);
    // The text is rewritten only when the whole second changes: 125.7 seconds gives nSecond 125,
    // shown as 2 minutes and 5 seconds, and stays until the count reaches 124 or 126.
    if (nSecond == m_nShownSecond)
        return;
    m_nShownSecond = nSecond;
    m_pClock->setText(
        getFormattedString(bTimed ? "STANDIN_CASE_TIME_LEFT" : "STANDIN_CASE_TIME_PLAYED", nSecond / 60, nSecond % 60)
            .getBuffer());
}

void StandInCaseMode::onUpdate(float dt)
{
    ORN_TRACE();
    // Once the time is up, neither counter moves while the time's-up message is open.
    if (m_bOutOfTime)
        return;
    if (g_pProfile->m_bTimedPlay) {
        g_pProfile->m_fCaseTimeLeft -= dt;
        // Clamped to 0 so the clock shows 0:00 rather than a negative time; runOutOfTime then
        // shows the message once.
        if (g_pProfile->m_fCaseTimeLeft <= 0.0f) {
            g_pProfile->m_fCaseTimeLeft = 0.0f;
            runOutOfTime();
        }
    } else {
        m_fPlayed += dt;
    }
    showClock();
}

void StandInCaseMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    switch (nId) {
    case ID_SOLVE:
        solve();
        break;
    case ID_TIME_UP:
        // The button empties the clock first, then takes the same path as the clock running down.
        g_pProfile->m_fCaseTimeLeft = 0.0f;
        runOutOfTime();
        break;
    case ID_LEAVE:
        leave();
        break;
    case ID_OUT_OF_TIME:
        // ID_OUT_OF_TIME is the OK of the time's-up message, which runOutOfTime creates with this
        // id.
        g_pProfile->resetCaseState();
        if (g_pPM)
            g_pPM->save();
        endMode();
        break;
    default:
        break;
    }
}

bool StandInCaseMode::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == 's' || nKey == 'S')
        solve();
    else if (nKey == 't' || nKey == 'T')
        onCallback(ID_TIME_UP, nullptr);
    else if (nKey == KeyEscape)
        leave();
    else
        return false;
    return true;
}

void StandInCaseMode::solve()
{
    ORN_TRACE();
    // After the time is up, solving does nothing, so S cannot score behind the time's-up message.
    if (m_bOutOfTime)
        return;
    g_pProfile->m_nCaseScore += SOLVE_SCORE;
    // The time passed to the record is -1 in timed play and the seconds measured on this screen in
    // relaxed play.
    g_pProfile->recordCaseCompletion(m_pCase->m_nNumber, m_pCase->m_nTimeLimit,
        g_pProfile->m_bTimedPlay ? -1.0f : m_fPlayed);
    m_pCase->m_bJustCompleted = true;
    if (g_pPM)
        g_pPM->save();
    endMode();
}

void StandInCaseMode::runOutOfTime()
{
    ORN_TRACE();
    // Guards against a second message, for example T pressed after the clock has already reached
    // 0.
    if (m_bOutOfTime)
        return;
    m_bOutOfTime = true;
    // The clock is refreshed to its last value before the message covers it.
    showClock();
    getApp()->pushMode(new CVDlgOutOfTime(this, ID_OUT_OF_TIME));
}

void StandInCaseMode::leave()
{
    ORN_TRACE();
    // Only the save: m_bCaseInProgress stays set, so the case remains in progress.
    if (g_pPM)
        g_pPM->save();
    endMode();
}
