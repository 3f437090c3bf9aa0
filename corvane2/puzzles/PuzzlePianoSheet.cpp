// The piano sheet puzzle: its script words, the melody, the sheet that
// unrolls and rolls up over the board, the notes shown on it, and the
// player's keys compared with them.
#include "corvane2/puzzles/PuzzlePianoSheet.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <algorithm>

namespace {

const char* const kPaperPicture = "c07_s03_piano_paper_down";
const char* const kPlayNormal = "c07_s03_piano_btn_play_normal";
const char* const kPlayPressed = "c07_s03_piano_btn_play_pressed";
const char* const kPlayHighlight = "c07_s03_piano_btn_play_highlight";
// Where things stand, from the puzzle offset.
const int kPaperX = 0, kPaperY = 10;
const int kPlayX = 490, kPlayY = 372;
const int kSheetButtonX = 475, kSheetButtonY = 9;
// The sheet button is an invisible area of this size over the rolled-up
// paper's end: a click there brings the sheet down after a wrong key.
const int kSheetButtonW = 120, kSheetButtonH = 70;
// The n-th note of a stage stands at (first + step * n, top).
const int kNoteFirstX = 150, kNoteStepX = 38, kNoteY = 80;
const float kSheetSeconds = 1.0f;
// The key-down time never falls below this, however many stages.
const float kMinKeyDownTime = 0.1f;
// How many notes each stage plays: every stage repeats the one before and
// adds two.
const int kStageLengths[PuzzlePianoSheet::STAGES] = { 1, 3, 5, 7 };

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzlePianoSheet> PuzzlePianoSheet::s_aWords[] = {
    { "highlightkey", 5, &PuzzlePianoSheet::wordHighlightKey },
    { "wrongforeground", 2, &PuzzlePianoSheet::wordWrongForeground },
};

PuzzlePianoSheet::PuzzlePianoSheet(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleSimon(pszName, lArgs)
{
    ORN_TRACE();
    // Negative: the script gave none ("KeyDownTime" takes no negative value).
    m_fKeyDownTime = -1.0f;
}

PuzzlePianoSheet::~PuzzlePianoSheet()
{
    m_pPaper.release();
    m_pWrongForeground.release();
    m_pPlayButton.release();
    m_pSheetTimer.release();
    m_lNoteCopies.clear();
    m_pPaperStrip.release();
    m_lSheetNotes.clear();
    m_lNotePictures.clear();
}

Orn::SmartPtr<CustomButton> PuzzlePianoSheet::getPlayButton() const { return m_pPlayButton; }

// --- Script words ---

bool PuzzlePianoSheet::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || PuzzleSimon::executeCommand(pContext, lTokens, pReader);
}

void PuzzlePianoSheet::wordHighlightKey(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Key> pNote(new Key());
    // Looked up now: a note is first shown and heard in the middle of play.
    pNote->sNormalImage = getPictureName(lTokens, 1, false);
    pNote->sDownImage = getPictureName(lTokens, 2, false);
    pNote->sHighlightImage = getPictureName(lTokens, 3, false);
    pNote->pSound = getSound(lTokens, 4, false);
    m_lNotePictures.append(pNote);
}

void PuzzlePianoSheet::wordWrongForeground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pWrongForeground = new Sprite(getString(lTokens, 1, true).getBuffer(), m_offset, WRONG_Z);
    addSprite(m_pWrongForeground);
    m_pWrongForeground->setVisible(false);
}

void PuzzlePianoSheet::checkScript()
{
    ORN_TRACE();
    if (m_fKeyDownTime < 0.0f)
        failMissingLine("KeyDownTime", "the notes would have no length");
    // The melody is played on the first seven keys, and the sheet shows a
    // note of each.
    if (m_lKeys.size() < MELODY_KEYS)
        failTooFewLines("Key", m_lKeys.size(), MELODY_KEYS, "the melody is played on seven keys");
    if (m_lNotePictures.size() < MELODY_KEYS)
        failTooFewLines("HighlightKey", m_lNotePictures.size(), MELODY_KEYS,
            "the sheet shows the melody's seven notes");
}

// --- Entry ---

void PuzzlePianoSheet::onEnter()
{
    ORN_TRACE();
    PuzzleSimon::onEnter();
    generateMelody();

    m_pPaper = GameMode::getImage(kPaperPicture);
    Point paperAt = m_offset + Point(static_cast<float>(kPaperX), static_cast<float>(kPaperY));
    int nRolledTop = m_pPaper->getHeight() - ROLLED_ROWS;
    m_pPaperStrip =
        new Sprite(m_pPaper->getSubImage(Rect(0, nRolledTop, m_pPaper->getWidth(), m_pPaper->getHeight()), false),
            paperAt, PAPER_STRIP_Z);
    addSprite(m_pPaperStrip);

    m_pPlayButton = new CustomButton(CB_PLAY, kPlayNormal, kPlayPressed, kPlayHighlight, kPlayNormal);
    addControl(m_pPlayButton);
    m_pPlayButton->setPosition(m_offset + Point(static_cast<float>(kPlayX), static_cast<float>(kPlayY)));
    m_pPlayButton->setZOrder(SHEET_Z);
    m_pPlayButton->setEnabled(false);
    m_pPlayButton->setVisible(false);

    // The sheet button takes the Restart button's place and duties; the
    // Restart button leaves the screen altogether, not only the controls,
    // or its plate would still be drawn where nothing answers a click.
    removeSprite(m_pRestartButton);
    Orn::SmartPtr<Image> pArea = GameApp::get()->createImage(kSheetButtonW, kSheetButtonH, true);
    pArea->fill(Color(0, 0, 0, 0));
    Orn::SmartPtr<CustomButton> pSheetButton(new CustomButton(CB_RESTART, pArea, pArea, pArea, pArea));
    pSheetButton->setHitTestMode(SpriteHitBounds);
    m_pRestartButton = pSheetButton;
    addControl(m_pRestartButton);
    m_pRestartButton->setPosition(
        m_offset + Point(static_cast<float>(kSheetButtonX), static_cast<float>(kSheetButtonY)));
    m_pRestartButton->setZOrder(SHEET_Z);

    m_pSheetTimer = new Timer(kSheetSeconds, Timer::Clamp);
    setPhase(PHASE_SHEET_DOWN);
}

void PuzzlePianoSheet::generateMelody()
{
    ORN_TRACE();
    m_lRounds.clear();
    Orn::List<int> lNotes;
    for (int k = 0; k < MELODY_KEYS; ++k) {
        lNotes.append(k);
        lNotes.append(k);
    }
    Orn::shuffleList(m_random, lNotes);
    for (int nLength : kStageLengths) {
        Orn::List<int> lStage;
        for (int i = 0; i < nLength; ++i)
            lStage.append(lNotes[i]);
        m_lRounds.append(lStage);
    }
}

// --- Phases ---

void PuzzlePianoSheet::setPhase(int nPhase)
{
    ORN_TRACE();
    switch (nPhase) {
    case PHASE_SHEET_DOWN:
        m_pSheetTimer->restart();
        buildSheet();
        m_pRestartButton->setVisible(false);
        m_nPhase = nPhase;
        break;
    case PHASE_SHOW:
        PuzzleSimon::setPhase(nPhase);
        // The sequence-repeat entry gets here before the button exists.
        if (m_pPlayButton) {
            m_pPlayButton->setEnabled(true);
            m_pPlayButton->setVisible(true);
        }
        break;
    case PHASE_SHEET_UP:
        m_pSheetTimer->restart();
        m_pPlayButton->setEnabled(false);
        m_pPlayButton->setVisible(false);
        setSheetNotesShown(false);
        m_nPhase = nPhase;
        break;
    case PHASE_REPEAT:
        PuzzleSimon::setPhase(nPhase);
        m_pRestartButton->setVisible(true);
        for (Orn::SmartPtr<Key>& pKey : m_lKeys)
            releaseKey(pKey.get());
        break;
    case PHASE_ERROR:
        PuzzleSimon::setPhase(nPhase);
        if (m_pWrongForeground)
            m_pWrongForeground->setVisible(true);
        if (m_bRestartOnError)
            generateMelody();
        break;
    default:
        PuzzleSimon::setPhase(nPhase);
        break;
    }
}

void PuzzlePianoSheet::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_RESTART:
        setPhase(PHASE_SHEET_DOWN);
        for (Orn::SmartPtr<Key>& pKey : m_lKeys)
            releaseKey(pKey.get());
        break;
    case CB_PLAY:
        setPhase(PHASE_SHEET_UP);
        break;
    default:
        PuzzleSimon::onCallback(nId, pData);
        break;
    }
}

void PuzzlePianoSheet::onUpdate(float dt)
{
    ORN_TRACE();
    switch (m_nPhase) {
    case PHASE_REPEAT:
    case PHASE_SOLVED:
        PuzzleSimon::onUpdate(dt);
        return;
    default:
        break;
    }
    PuzzleMode::onUpdate(dt);
    switch (m_nPhase) {
    case PHASE_SHEET_DOWN:
    case PHASE_SHEET_UP:
        slideSheet(dt);
        break;
    case PHASE_SHOW:
        playSheetNotes(dt);
        break;
    case PHASE_ERROR:
        if (m_pStepTimer->advance(dt)) {
            if (m_pWrongForeground)
                m_pWrongForeground->setVisible(false);
            for (Orn::SmartPtr<Key>& pKey : m_lKeys)
                releaseKey(pKey.get());
            if (m_bRestartOnError)
                setPhase(PHASE_WAIT_RESTART);
            else
                onCallback(CB_RESTART, nullptr);
        }
        break;
    default:
        break;
    }
}

// --- The sheet ---

void PuzzlePianoSheet::buildSheet()
{
    ORN_TRACE();
    for (Orn::SmartPtr<Key>& pNote : m_lSheetNotes)
        removeSprite(pNote->pSprite);
    m_lSheetNotes.clear();
    for (Orn::SmartPtr<Sprite>& pCopy : m_lNoteCopies)
        removeSprite(pCopy);
    m_lNoteCopies.clear();

    const Orn::List<int>& lStage = m_lRounds[m_nRound];
    for (int j = 0; j < lStage.size(); ++j) {
        const Key* pPicture = m_lNotePictures[lStage[j]].get();
        Orn::SmartPtr<Key> pNote(new Key());
        pNote->sNormalImage = pPicture->sNormalImage;
        pNote->sDownImage = pPicture->sDownImage;
        pNote->sHighlightImage = pPicture->sHighlightImage;
        pNote->pSound = pPicture->pSound;
        pNote->pSprite = new Sprite(pNote->sNormalImage.getBuffer(),
            m_offset + Point(static_cast<float>(kNoteFirstX + kNoteStepX * j), static_cast<float>(kNoteY)), SHEET_Z);
        addSprite(pNote->pSprite);
        pNote->pSprite->setVisible(false);
        m_lSheetNotes.append(pNote);

        Orn::SmartPtr<Sprite> pCopy(new Sprite(m_pPaperStrip->getPosition(), SHEET_Z));
        addSprite(pCopy);
        m_lNoteCopies.append(pCopy);
    }
}

void PuzzlePianoSheet::showPart(const Orn::SmartPtr<Sprite>& pSprite, Image* pSource, const Rect& part)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pView = pSprite->getImage();
    if (!pView) {
        pSprite->setImage(pSource->getSubImage(part, false));
        return;
    }
    // The same picture shows another part of the same pixels: nothing is
    // made or copied, and the video driver only moves its texture corners.
    pView->initSubImage(pSource, part.getLeft(), part.getTop(), part.getWidth(), part.getHeight());
    pView->onGeometryChanged();
    pSprite->refreshInHolder();
}

void PuzzlePianoSheet::slideSheet(float dt)
{
    ORN_TRACE();
    bool bDone = m_pSheetTimer->advance(dt);
    float fProgress = std::min(1.0f, std::max(0.0f, m_pSheetTimer->getProgress()));
    if (m_nPhase == PHASE_SHEET_UP)
        fProgress = 1.0f - fProgress;
    int nRolledTop = m_pPaper->getHeight() - ROLLED_ROWS;
    int nTop = nRolledTop - static_cast<int>(static_cast<float>(nRolledTop) * fProgress);
    Rect visible(0, nTop, m_pPaper->getWidth(), m_pPaper->getHeight());
    showPart(m_pPaperStrip, m_pPaper.get(), visible);
    for (int i = 0; i < m_lNoteCopies.size(); ++i) {
        const Key* pNote = m_lSheetNotes[i].get();
        Point d = pNote->pSprite->getPosition() - m_pPaperStrip->getPosition();
        Rect part(visible);
        part.translate(-static_cast<int>(d.x), -static_cast<int>(d.y));
        showPart(m_lNoteCopies[i], GameMode::getImage(pNote->sNormalImage.getBuffer()).get(), part);
    }
    if (!bDone)
        return;
    if (m_nPhase == PHASE_SHEET_DOWN) {
        setSheetNotesShown(true);
        setPhase(PHASE_SHOW);
    } else {
        setSheetNotesShown(false);
        setPhase(PHASE_REPEAT);
    }
}

void PuzzlePianoSheet::setSheetNotesShown(bool bNotesShown)
{
    ORN_TRACE();
    for (Orn::SmartPtr<Sprite>& pCopy : m_lNoteCopies)
        pCopy->setVisible(!bNotesShown);
    for (Orn::SmartPtr<Key>& pNote : m_lSheetNotes)
        pNote->pSprite->setVisible(bNotesShown);
}

void PuzzlePianoSheet::playSheetNotes(float dt)
{
    ORN_TRACE();
    if (m_pStepTimer->getProgress() > 0.5f && m_nStep > 0)
        releaseKey(m_lSheetNotes[m_nStep - 1].get());
    if (m_pStepTimer->advance(dt) && m_nStep < m_lSheetNotes.size()) {
        pressKey(m_lSheetNotes[m_nStep].get());
        ++m_nStep;
        m_pStepTimer->setDuration(m_fKeyDownTime, true);
        return;
    }
    // Between the notes the time runs twice as fast.
    if (m_pStepTimer->advance(dt) && m_nStep == m_lSheetNotes.size())
        setPhase(PHASE_SHEET_UP);
}

// --- The player's keys ---

bool PuzzlePianoSheet::onMouseDown(int, int x, int y)
{
    ORN_TRACE();
    if (m_nPhase != PHASE_REPEAT)
        return true;
    // Keys that overlap give one press: the topmost key's (the highest
    // z-order, and of equal ones the later key, drawn above).
    Point p(static_cast<float>(x), static_cast<float>(y));
    int nPressed = -1;
    for (int i = 0; i < m_lKeys.size(); ++i) {
        Sprite* pSprite = m_lKeys[i]->pSprite.get();
        if (pSprite->hitTestPixel(p, 0)
            && (nPressed < 0 || pSprite->getZOrder() >= m_lKeys[nPressed]->pSprite->getZOrder()))
            nPressed = i;
    }
    if (nPressed < 0)
        return true;
    const Orn::List<int>& lStage = m_lRounds[m_nRound];
    if (m_nStep > 0)
        releaseKey(m_lKeys[lStage[m_nStep - 1]].get());
    if (nPressed != lStage[m_nStep]) {
        setPhase(PHASE_ERROR);
        return true;
    }
    pressKey(m_lKeys[nPressed].get());
    ++m_nStep;
    m_pStepTimer->setDuration(m_fKeyDownTime, true);
    if (m_nStep < lStage.size())
        return true;
    if (m_nRound < m_lRounds.size() - 1) {
        ++m_nRound;
        m_nStep = 0;
        setPhase(PHASE_SHEET_DOWN);
        m_fKeyDownTime = std::max(m_fKeyDownTime - m_fKeyDownTimeDecrease, kMinKeyDownTime);
    } else {
        setPhase(PHASE_SOLVED);
    }
    return true;
}
