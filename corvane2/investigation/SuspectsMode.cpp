// The suspects stage as one screen: entering (file, cards, seed, grid),
// the per-frame frame around its phases, input and callbacks, speech, and
// the stage's records in the player's profile.
#include "corvane2/investigation/SuspectsMode.h"

#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/MinigameState.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"

#include <initializer_list>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// The default card holds the sorting's instructions, fitted into the card's text column over its
// whole height.
const int kDefaultCardWidth = 125;
const int kDefaultCardHeight = 290;
// On entering, the phase is set to PHASE_HEADERS and m_fPhaseTime starts at this value.
const float kHeadersDelay = 1.5f;
// The phase codes of the saved record.
const int kCodeSorting = 0;
// loadPlayerValues stores a code straight into m_nPhase, so each code is also a phase: 0 is
// PHASE_HEADERS, 3 is PHASE_LAYOUT and 9 is PHASE_OVER.
const int kCodeEvidence = 3;
const int kCodeOver = 9;
// Appended as the last text entry after the suspects' ids, beside the phase code; checkSavedRecord
// rejects a record whose last text differs.
const char* const kStateMark = "state";

// Packs the cell as row * 256 + column, with the column in the low 8 bits. For example, column 2
// and row 1 give 258; checkSavedRecord and loadPlayerValues unpack it with & 0xFF and >> 8.
int packPosition(const SMSuspect* pSuspect) { return (pSuspect->nPos[1] << 8) | pSuspect->nPos[0]; }

} // namespace

SuspectsMode::SuspectsMode(const char* pszScene, const char* pszTitle, const char* pszDescription)
    : PlayMode("GT_SUSPECTS", pszScene),
      m_sScene(pszScene),
      m_nMoves(0),
      m_pSelected(nullptr),
      m_pTarget(nullptr),
      m_fPhaseTime(0.0f),
      m_nStep(0),
      m_nHintPenalty(0),
      m_nPhase(PHASE_HEADERS),
      m_nRevealIndex(0),
      m_bRestoring(false),
      m_nRestoreEnd(PHASE_SORTING),
      m_nWrongClicks(0),
      m_nEliminationPoints(0)
{
    ORN_TRACE();
    // Both axes count no categories until loadSuspects fills them in.
    m_nCategoryCount[0] = m_nCategoryCount[1] = 0;
    setTitleAndDescription(pszTitle, pszDescription);
}

SuspectsMode::~SuspectsMode()
{
    ORN_TRACE();
    // The list owns the records, so each is deleted here.
    for (SMSuspect* pSuspect : m_lSuspects)
        delete pSuspect;
}

void SuspectsMode::queueSpeech(const char* pszText, const char* pszPortrait)
{
    ORN_TRACE();
    // A restored stage queues no speech, so speeches heard on the first visit are not repeated
    // while it replays its way back.
    if (m_bRestoring)
        return;
    List<String> lPortraits;
    if (pszPortrait && *pszPortrait)
        lPortraits.append(pszPortrait);
    queueSpeechPopup(pszText, lPortraits);
}

void SuspectsMode::seedRandom(const String& sRecord)
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    // A saved seed is reused, so the header order and the scramble come out as on the first visit.
    if (player.hasMinigameState(sRecord)) {
        m_random.seed(static_cast<std::uint32_t>(player.getMinigameState(sRecord)->m_nValue));
        return;
    }
    // A new seed is drawn from the generator's current state, and the generator is reseeded with
    // it. It is then filed under the record, so a later visit replays the same draws.
    const std::uint32_t nSeed = m_random.next();
    m_random.seed(nSeed);
    player.getMinigameState(sRecord)->m_nValue = static_cast<int>(nSeed);
}

void SuspectsMode::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("wallpaper", 0, 0, -1));
    m_nMoves = 0;
    m_nPhase = PHASE_HEADERS;
    m_fPhaseTime = kHeadersDelay;
    for (const char* pszSample : { "sfx_suspect_fade", "sfx_evidence_appear", "sfx_culprit_reveal" })
        getSample(pszSample);
    PlayMode::onEnter();
    const String sSeedRecord = String::format("%s_suspects.txt", m_sScene.getBuffer());
    // This must be read before seedRandom files the seed record; otherwise every stage would look
    // saved. A grid record that acceptSavedRecord drops keeps its seed record, so the fresh start
    // uses the saved seed.
    const bool bSaved = currentProfile().hasMinigameState(sSeedRecord);
    getImage("wrong_category")->alignHotSpot(Image::HOT_SPOT_CENTER);
    getImage("hint_suspects")->alignHotSpot(Image::HOT_SPOT_CENTER);
    // The suspects and category counts must exist before acceptSavedRecord checks the record
    // against them.
    loadSuspects(m_sScene.getBuffer());
    renderCards();

    m_bRestoring = bSaved && acceptSavedRecord();
    if (m_bRestoring) {
        // The suspects show at once.
        for (SMSuspect* pSuspect : m_lSuspects) {
            pSuspect->pPortrait->finishControllers();
            pSuspect->pCaptionBack->finishControllers();
            if (pSuspect->pCaption)
                pSuspect->pCaption->finishControllers();
        }
    } else {
        for (const String& sSpeech : m_lStartSpeeches) {
            queueSpeech(sSpeech.getBuffer(), nullptr);
            // Each start speech is queued and its child mode started in turn, only for a stage
            // starting afresh.
            startNextChildMode();
        }
    }

    // Seeding comes before the shuffle and the scramble, so both follow the seed. loadPlayerValues
    // runs after the shuffle, so its isSorted check sees the headers in their seeded order.
    seedRandom(sSeedRecord);
    shuffleHeaders();
    if (m_bRestoring)
        loadPlayerValues();
    else
        scramble();
    makeHeaders();
    placeOnGrid();
    showInstructionCard();

    // Only a restored grid can already be sorted here; such a grid goes straight on to onSorted
    // unless the stage was over.
    if (isSorted() && m_nPhase != PHASE_OVER)
        onSorted();
    getApp()->setMusicContext("Scene", 1);
}

bool SuspectsMode::acceptSavedRecord()
{
    ORN_TRACE();
    // A record that does not fit the suspects just read (an older file, a
    // damaged profile) is dropped: the stage starts afresh.
    CorvaneProfile& player = currentProfile();
    MinigameState* pState = player.hasMinigameState(m_sScene) ? player.getMinigameState(m_sScene) : nullptr;
    String sProblem;
    if (pState && checkSavedRecord(pState, &sProblem))
        return true;
    if (!pState)
        sProblem = "there is no grid record";
    logPrintf("P: Saved suspects stage %s discarded, %s; starting afresh\n", m_sScene.getBuffer(),
        sProblem.getBuffer());
    // The dropped record is emptied, so the next save writes it anew.
    if (pState)
        pState->clear();
    return false;
}

void SuspectsMode::shuffleHeaders()
{
    ORN_TRACE();
    // Five swaps on each axis, categories and their texts together.
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        const int nCount = m_nCategoryCount[nAxis];
        for (int i = 0; i < 5; ++i) {
            // Swapping keys and texts at the same indices keeps each header's text paired with its
            // category; a draw where a equals b leaves the order as it was.
            const int a = m_random.range(0, nCount - 1);
            const int b = m_random.range(0, nCount - 1);
            const String sKey = m_lCategories[nAxis][a];
            m_lCategories[nAxis][a] = m_lCategories[nAxis][b];
            m_lCategories[nAxis][b] = sKey;
            const String sText = m_lHeaderTexts[nAxis][a];
            m_lHeaderTexts[nAxis][a] = m_lHeaderTexts[nAxis][b];
            m_lHeaderTexts[nAxis][b] = sText;
        }
    }
}

void SuspectsMode::placeOnGrid()
{
    ORN_TRACE();
    assignGridPositions();
    for (SMSuspect* pSuspect : m_lSuspects) {
        const Point p = getCellPosition(pSuspect->nPos[0], pSuspect->nPos[1]);
        pSuspect->nTarget[0] = static_cast<int>(p.x);
        pSuspect->nTarget[1] = static_cast<int>(p.y);
        placeSuspect(pSuspect, p);
    }
    // Positions were just reassigned, so any sorting selection or swap partner is cleared.
    m_pSelected = m_pTarget = nullptr;
}

void SuspectsMode::showInstructionCard()
{
    ORN_TRACE();
    m_pDefaultCard = createImage(kDefaultCardWidth, kDefaultCardHeight, 1);
    const char* pszInstructions = getString("InstructionsSuspects");
    Rect box(CARD_TEXT_LEFT, 0, CARD_TEXT_RIGHT, kDefaultCardHeight);
    fitFontToText("Corvane::ClueList", CARD_TEXT_RIGHT - CARD_TEXT_LEFT, kDefaultCardHeight, pszInstructions, nullptr,
        false)
        ->drawText(m_pDefaultCard, box, pszInstructions);
    m_pUI->showInstructionImage(m_pDefaultCard);
}

bool SuspectsMode::checkSavedRecord(MinigameState* pState, String* psProblem)
{
    ORN_TRACE();
    const int nCount = m_lSuspects.size();
    // The one extra entry in each list holds the phase code and the state mark.
    if (pState->m_lNumbers.size() != nCount + 1 || pState->m_lTexts.size() != nCount + 1) {
        *psProblem = String::format("it holds %d numbers and %d ids for %d suspects", pState->m_lNumbers.size(),
            pState->m_lTexts.size(), nCount);
        return false;
    }
    if (pState->m_lTexts.getLast() != kStateMark) {
        *psProblem = "its last entry is not the state mark";
        return false;
    }
    const int nColumns = m_nCategoryCount[0];
    const int nRows = m_nCategoryCount[1];
    List<SMSuspect*> lSeen;
    for (int i = 0; i < nCount; ++i) {
        SMSuspect* pSuspect = findSuspect(pState->m_lTexts[i]);
        // lSeen rejects an id listed twice, so each suspect of the stage appears exactly once.
        if (!pSuspect || lSeen.contains(pSuspect)) {
            *psProblem = "'" + pState->m_lTexts[i] + "' is no suspect of the stage, or is there twice";
            return false;
        }
        lSeen.append(pSuspect);
        const int nPacked = pState->m_lNumbers[i];
        const int nColumn = nPacked & 0xFF;
        const int nRow = nPacked >> 8;
        // The grid is kept in row-major order: entry i stands in cell i.
        if (nPacked < 0 || nColumn >= nColumns || nRow >= nRows || nColumn != i % nColumns || nRow != i / nColumns) {
            *psProblem = String::format("entry %d gives cell %d, outside the %d x %d grid or not its own", i, nPacked,
                nColumns, nRows);
            return false;
        }
    }
    const int nCode = pState->m_lNumbers.getLast();
    if (nCode != kCodeSorting && nCode != kCodeEvidence && nCode != kCodeOver) {
        *psProblem = String::format("its phase code %d is unknown", nCode);
        return false;
    }
    // Whether a grid saved past the sorting is solved is known only once
    // the seed has ordered the headers (loadPlayerValues).
    return true;
}

void SuspectsMode::loadPlayerValues()
{
    ORN_TRACE();
    PlayMode::loadPlayerValues();
    MinigameState* pState = currentProfile().getMinigameState(m_sScene);
    List<SMSuspect*> lOrder;
    // Relies on checkSavedRecord having passed, so every id is found and the last entry is the
    // code. The list is rebuilt in record order, which is row-major.
    for (int i = 0; i + 1 < pState->m_lNumbers.size(); ++i) {
        SMSuspect* pSuspect = findSuspect(pState->m_lTexts[i]);
        const int nPacked = pState->m_lNumbers[i];
        pSuspect->nPos[0] = nPacked & 0xFF;
        pSuspect->nPos[1] = nPacked >> 8;
        lOrder.append(pSuspect);
    }
    m_lSuspects = lOrder;
    m_nPhase = pState->m_lNumbers.getLast();
    m_nMoves = currentProfile().m_nSuspectsCarry;
    // A grid saved past the sorting that is not solved (the record was
    // changed) goes back to the sorting.
    if (m_nPhase != kCodeSorting && !isSorted()) {
        logPrintf("P: Saved suspects stage %s is not sorted; back to the sorting\n", m_sScene.getBuffer());
        m_nPhase = PHASE_HEADERS;
    }
    // Code 3 ends restoring at memorising. A sorted grid, whether saved at code 0 or 9, ends
    // restoring at the layout; an unsorted one ends it at the sorting.
    if (m_nPhase == kCodeEvidence)
        m_nRestoreEnd = PHASE_MEMORISE;
    else if (isSorted())
        m_nRestoreEnd = PHASE_LAYOUT;
    else
        m_nRestoreEnd = PHASE_SORTING;
}

void SuspectsMode::savePlayerValues()
{
    ORN_TRACE();
    PlayMode::savePlayerValues();
    // Left during the sorting's count-up: it comes back past its scoring,
    // so what the count-up has still to pay is paid now.
    payRestOfSorting();
    CorvaneProfile& player = currentProfile();
    MinigameState* pState = player.getMinigameState(m_sScene);
    pState->clear();
    for (SMSuspect* pSuspect : m_lSuspects) {
        pState->m_lNumbers.append(packPosition(pSuspect));
        pState->m_lTexts.append(pSuspect->sId);
    }
    int nCode = kCodeSorting;
    // Phases 3 to 7 are saved as code 3 and phases 8 and 9 as code 9; the headers, sorting and
    // scoring phases are saved as code 0. For example, a stage left while accusing after two
    // eliminations is saved as code 3, and their points are taken off.
    if (m_nPhase >= PHASE_LAYOUT && m_nPhase <= PHASE_REGROUP) {
        nCode = kCodeEvidence;
        // The record keeps the grid, not the eliminations: the stage comes
        // back with every suspect, so the score goes back to where it stood
        // when the evidence turns began, and no elimination is paid twice.
        player.m_nCaseScore -= m_nEliminationPoints;
        m_nEliminationPoints = 0;
    } else if (m_nPhase >= PHASE_CULPRIT)
        nCode = kCodeOver;
    pState->m_lNumbers.append(nCode);
    pState->m_lTexts.append(kStateMark);
    player.m_nSuspectsCarry = m_nMoves;
}

void SuspectsMode::onUpdate(float dt)
{
    ORN_TRACE();
    PlayMode::onUpdate(dt);
    // The hint timer fires once, shows the sparkle, and is dropped.
    if (m_pHintTimer && m_pHintTimer->advance(dt)) {
        showEliminationHint();
        m_pHintTimer = nullptr;
    }
    // Tooltips live only while memorising or accusing.
    if (m_nPhase != PHASE_MEMORISE && m_nPhase != PHASE_ACCUSE)
        removeTooltip();
    switch (m_nPhase) {
    case PHASE_HEADERS:
        updateHeaders(dt);
        break;
    case PHASE_SORTING:
        updateSorting(dt);
        break;
    case PHASE_SCORING:
        updateScoring(dt);
        break;
    case PHASE_LAYOUT:
        updateLayoutWait(dt);
        break;
    case PHASE_MEMORISE:
        updateMemorise();
        break;
    case PHASE_CHANGE:
        updateChange(dt);
        break;
    case PHASE_CULPRIT:
    case PHASE_OVER:
        updateCulprit(dt);
        break;
    default:
        break;
    }
    // Checked after the phase's step: a grid restored in its count-up
    // stands in the scoring phase until that step takes it past unpaid.
    if (m_bRestoring && m_nPhase >= m_nRestoreEnd)
        m_bRestoring = false;
}

bool SuspectsMode::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (m_nPhase == PHASE_SORTING)
        return sortingClick(nButton, x, y);
    if (m_nPhase == PHASE_ACCUSE) {
        // The suspect is looked up at a point shifted 20 left and 20 down. A miss or an eliminated
        // suspect leaves the click unhandled.
        SMSuspect* pSuspect = suspectAt(x - 20, y + 20);
        if (!pSuspect || pSuspect->bEliminated)
            return false;
        accuse(pSuspect);
    }
    // In other phases clicks are swallowed.
    return true;
}

bool SuspectsMode::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // Hover does nothing while another mode, such as a speech pop-up, stands above the stage.
    if (getApp()->getTopMode() != this)
        return false;
    if (m_nPhase == PHASE_SORTING)
        return sortingMove(x, y);
    if (m_nPhase == PHASE_MEMORISE || m_nPhase == PHASE_ACCUSE)
        showTooltipAt(x, y);
    else
        removeTooltip();
    return true;
}

bool SuspectsMode::onKeyUp(int nKey, int nModifiers)
{
    ORN_TRACE();
    return PlayMode::onKeyUp(nKey, nModifiers);
}

void SuspectsMode::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case ID_GATHERED:
        dealOut();
        break;
    case ID_DEALT:
        m_nPhase = PHASE_ACCUSE;
        // The elimination hint is timed only after three or more wrong clicks; it then shows one
        // second into the accusation.
        if (m_nWrongClicks < 3)
            m_pHintTimer = nullptr;
        else
            m_pHintTimer = new Timer(1.0f, 0);
        break;
    case ID_CONTINUE:
        removeSprite(m_pTipArrow);
        // Off the screen too, not only out of the clickable controls.
        removeSprite(m_pContinueButton);
        m_pTipArrow = nullptr;
        m_pContinueButton = nullptr;
        // The turn's change starts from step 0 with its clock at zero.
        m_nPhase = PHASE_CHANGE;
        m_fPhaseTime = 0.0f;
        m_nStep = 0;
        m_pTarget = nullptr;
        m_pUI->showInstructions("SuspectsEliminate");
        break;
    default:
        PlayMode::onCallback(nId, pData);
        break;
    }
}

void SuspectsMode::onActivate()
{
    ORN_TRACE();
    // Each time the stage becomes active again, the next queued child mode is started before the
    // base activation.
    startNextChildMode();
    PlayMode::onActivate();
}

void SuspectsMode::onClose()
{
    ORN_TRACE();
    PlayMode::onClose();
    // The stage is saved on every close, after the base class has closed.
    savePlayerValues();
    getApp()->stopMusic();
}

bool SuspectsMode::showClue()
{
    ORN_TRACE();
    if (m_nPhase == PHASE_SORTING) {
        showSortingHint();
        return true;
    }
    if (m_nPhase == PHASE_ACCUSE) {
        if (m_pTarget) {
            m_pUI->showHintEffect(Point(static_cast<float>(m_pTarget->pPortrait->getX()),
                static_cast<float>(m_pTarget->pPortrait->getY())));
            // The penalty is set to 1000, not added, so several hints in one turn cost the same as
            // one. Without a target, the clue is consumed but nothing is shown.
            m_nHintPenalty = 1000;
        }
        return true;
    }
    // No clue is given outside sorting and accusing.
    return false;
}
