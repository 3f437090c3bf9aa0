// The layer-removal puzzle: its words, the pieces and covers the formats
// name, the seeded layout, the brush strokes, the reveal and flight of a
// piece and the solve after the last one.
#include "corvane2/picturepuzzles/PzRemoveLayers.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/puzzles/IPuzzleChrome.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRotate.h"

#include <cstdio>

namespace {

// The format filled with the numbers; the formats were checked when read.
Orn::String fillName(const Orn::String& sFormat, int a, int b = 0)
{
    Orn::String sName;
    fillCheckedFormat(sFormat.getBuffer(), &sName, nullptr, a, b);
    return sName;
}

} // namespace

// Own script words, matched before the puzzle mode's. BrushRadius is read straight into
// m_nBrushRadius and must lie within 0 to MAX_BRUSH_RADIUS (4096); the three sound words fill
// their samples.
const ReaderWord<PzRemoveLayers> PzRemoveLayers::s_aWords[] = {
    { "pieceformat", 2, &PzRemoveLayers::wordPieceFormat },
    { "foundformat", 2, &PzRemoveLayers::wordFoundFormat },
    { "coverformat", 2, &PzRemoveLayers::wordCoverFormat },
    { "cursor", 2, &PzRemoveLayers::wordCursor },
    { "collectarea", 5, &PzRemoveLayers::wordCollectArea },
    { "brushradius", 2, &PzRemoveLayers::m_nBrushRadius, 0, MAX_BRUSH_RADIUS },
    { "sfxbrushing", 2, &PzRemoveLayers::m_pSfxBrushing },
    { "sfxpiecerevealed", 2, &PzRemoveLayers::m_pSfxPieceRevealed },
    { "sfxendflying", 2, &PzRemoveLayers::m_pSfxEndFlying },
};

// Every sound starts as the empty sample, so the play calls below need no check for a sound the
// script never named. m_bFromZero stays true until buildPieces finds no piece 0.
PzRemoveLayers::PzRemoveLayers(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nStroke(0),
      m_nBrushRadius(0),
      m_nCollected(0),
      m_bFromZero(true),
      m_bDone(false),
      m_nSeed(0),
      m_pSfxBrushing(SoundSample::s_pEmptySample),
      m_pSfxPieceRevealed(SoundSample::s_pEmptySample),
      m_pSfxEndFlying(SoundSample::s_pEmptySample)
{
}

PzRemoveLayers::~PzRemoveLayers()
{
    ORN_TRACE();
    // The list holds raw pointers made by buildPieces, and each is deleted once here; their
    // sprites and covers are held by smart pointers.
    for (PzRLPiece* pPiece : m_lPieces)
        delete pPiece;
}

// --- Words ---

bool PzRemoveLayers::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Own words come first, and any line none of them takes goes on to the puzzle mode.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

Orn::String PzRemoveLayers::readFormat(Orn::List<Orn::String>& lTokens, const char* pszWord, int nNumbers)
{
    ORN_TRACE();
    const Orn::String sFormat = getString(lTokens, -1, false);
    // The format is filled once with zeros only to count its conversions: "piece_%d" uses 1 and
    // passes for PieceFormat, while "cover_%d" fails for CoverFormat, which needs 2.
    Orn::String sFilled;
    int nUsed = 0;
    // Exactly the numbers it is filled with: a name without them would be
    // the same picture for every piece (or cover), and endless.
    if (!fillCheckedFormat(sFormat.getBuffer(), &sFilled, &nUsed, 0, 0) || nUsed != nNumbers)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s '%s' in %s must hold exactly %d number conversion%s (such as %%d) and no other",
                pszWord, sFormat.getBuffer(), getLocation().getBuffer(), nNumbers, nNumbers == 1 ? "" : "s")
                .getBuffer());
    return sFormat;
}

void PzRemoveLayers::wordPieceFormat(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_sPieceFormat = readFormat(lTokens, "PieceFormat", 1);
    // The location is kept so that buildPieces can name this line, not the end of the script, when
    // the format names no picture.
    m_sPieceFormatLine = getLocation();
}

void PzRemoveLayers::wordFoundFormat(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_sFoundFormat = readFormat(lTokens, "FoundFormat", 1);
    m_sFoundFormatLine = getLocation();
}

void PzRemoveLayers::wordCoverFormat(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_sCoverFormat = readFormat(lTokens, "CoverFormat", 2);
    m_sCoverFormatLine = getLocation();
}

void PzRemoveLayers::wordCursor(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_sCursor = getString(lTokens, -1, false);
    // A second line replaces the first cursor.
    if (m_pCursor)
        removeSprite(m_pCursor);
    // Cleared first so a still-picture cursor leaves no animation behind; without an animation
    // onMouseDown never starts a stroke and isStrokePlaying stays false.
    m_pCursorAnim = nullptr;
    GameApp* pApp = GameApp::get();
    if (pApp->hasResource(m_sCursor.getBuffer())) {
        // A resource of that name is an animation: it rests on its "still" sequence until a press
        // plays a stroke.
        m_pCursorAnim = new AnimSprite(m_sCursor.getBuffer(), Point(0.0f, 0.0f), CURSOR_Z);
        m_pCursorAnim->play("still", 0.0f, -1);
        m_pCursor = m_pCursorAnim.get();
    } else {
        Orn::SmartPtr<Image> pImage = pApp->getImage(m_sCursor.getBuffer())->clone(false);
        // A line with more than three tokens carries a point that becomes the picture's hot spot.
        if (lTokens.size() > 3)
            pImage->setHotSpot(getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS));
        m_pCursor = new Sprite(pImage, 0, 0, CURSOR_Z);
    }
    addSprite(m_pCursor);
}

void PzRemoveLayers::wordCollectArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    const Rect area = getRectInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // A collect area left at zero width and height means no flight: buildPieces and reveal test
    // exactly that.
    m_rCollectArea.set(area.getLeft(), area.getTop(), area.getRight(), area.getBottom(), true);
}

// --- Setting up ---

void PzRemoveLayers::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // Reset before the script is read, so a re-entry does not keep the old radius. With no
    // BrushRadius line the brush square has zero width, and no overlap is ever found.
    m_nBrushRadius = 0;
    m_bFromZero = true;
    // The system cursor shows until the pointer first enters the brushing area.
    GameApp::get()->showCursor(true);
    readPuzzleScript();
    // Without a background there is nowhere to brush, without a cursor no
    // stroke: the puzzle could never end.
    if (!getBackground())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("The layer removal has no Background to brush on by the end of the script in %s",
                getEndLocation().getBuffer())
                .getBuffer());
    if (!m_pCursor)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("The layer removal has no Cursor to brush with by the end of the script in %s",
                getEndLocation().getBuffer())
                .getBuffer());
    // Pieces are built only after both checks. The collected count is reset after it.
    buildPieces();
    m_nCollected = 0;

    // The clock's ticks seed the generator and are stored in the profile, so the multi-jigsaw can
    // call drawLayout with a generator seeded alike and get the same places and angles.
    const int nTicks = GameApp::get()->getTicks();
    m_nSeed = static_cast<unsigned>(nTicks);
    m_random.seed(m_nSeed);
    if (g_pProfile)
        g_pProfile->m_nPuzzleSeed = nTicks;
    // The layout is drawn even without a collect area; then the zero-width area gives every place
    // the same x.
    drawLayout(m_random, m_lPieces.size(), m_rCollectArea, m_offset, &m_lTargets, &m_lAngles);
    updateStatusText();
}

void PzRemoveLayers::buildPieces()
{
    ORN_TRACE();
    if (m_sPieceFormat.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("The layer removal has no PieceFormat line by the end of the script in %s",
                getEndLocation().getBuffer())
                .getBuffer());
    if (m_sCoverFormat.isEmpty() || m_sFoundFormat.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format(
                "The layer removal needs both a CoverFormat and a FoundFormat line by the end of the script in %s",
                getEndLocation().getBuffer())
                .getBuffer());
    GameApp* pApp = GameApp::get();
    // Numbers run up from 0. A missing 0 is skipped once and marks the set as starting from 1; the
    // first later gap ends the pieces. Example: pictures for 1, 2 and 3 give three pieces with
    // m_bFromZero false.
    for (int n = 0; n < MAX_PIECES; ++n) {
        const Orn::String sName = fillName(m_sPieceFormat, n);
        if (!pApp->hasImage(sName.getBuffer())) {
            if (n == 0) {
                m_bFromZero = false;
                continue;
            }
            break;
        }
        PzRLPiece* pPiece = new PzRLPiece();
        m_lPieces.append(pPiece);
        Orn::SmartPtr<Image> pImage = pApp->getImage(sName.getBuffer())->clone(false);
        pPiece->m_pSprite = new Sprite(pImage, m_offset, PIECE_Z);
        addSprite(pPiece->m_pSprite);
        pImage->setHotSpot(0, 0);
        // A piece revealed with a collect area turns into its found picture:
        // looked up now, not when the piece is brushed free.
        if (m_rCollectArea.getWidth() != 0 || m_rCollectArea.getHeight() != 0)
            requireScriptPicture(fillName(m_sFoundFormat, n), m_sFoundFormatLine);
        // Covers follow the same rule per piece: a missing cover 0 is skipped and the first later
        // gap ends them. Cover k sits at COVER_Z + k, so the list's last cover is the top one.
        for (int k = 0; k < MAX_COVERS; ++k) {
            const Orn::String sCover = fillName(m_sCoverFormat, n, k);
            if (!pApp->hasImage(sCover.getBuffer())) {
                if (k == 0)
                    continue;
                break;
            }
            Orn::SmartPtr<Sprite> pCover(new Sprite(sCover.getBuffer(), m_offset, COVER_Z + k));
            addSprite(pCover);
            pPiece->m_lCovers.append(pCover);
        }
        // A piece with nothing over it could never be brushed free.
        if (pPiece->m_lCovers.isEmpty())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Piece '%s' of the layer removal has no cover: CoverFormat '%s' in %s names none",
                    sName.getBuffer(), m_sCoverFormat.getBuffer(), m_sCoverFormatLine.getBuffer())
                    .getBuffer());
    }
    // Reached when neither number 0 nor 1 names a picture, since the loop breaks at 1.
    if (m_lPieces.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("PieceFormat '%s' in %s names no picture (neither with 0 nor with 1)",
                m_sPieceFormat.getBuffer(), m_sPieceFormatLine.getBuffer())
                .getBuffer());
}

void PzRemoveLayers::drawLayout(Orn::Random& random, int nPieces, const Rect& area, const Point& offset,
    Orn::List<Point>* plPlaces, Orn::List<float>* plAngles)
{
    ORN_TRACE();
    if (nPieces <= 0)
        return;
    // Places step right along the area's middle line, the first one a step in from the left edge.
    // A 600-pixel area with 4 pieces gives a step of 150 and x at left + 150, 300, 450 and 600,
    // offset added.
    const int nStep = area.getWidth() / nPieces;
    Point p =
        offset + Point(static_cast<float>(area.getLeft()), static_cast<float>((area.getTop() + area.getBottom()) / 2));
    for (int j = 0; j < nPieces; ++j) {
        p.x += static_cast<float>(nStep);
        plPlaces->append(p);
        // Angles are drawn in piece order before the shuffle uses the generator. A caller wanting
        // the same layout from the same seed must draw in this same order.
        plAngles->append(static_cast<float>(random.range(0, 3) * 90));
    }
    Orn::shuffleList(random, *plPlaces);
}

void PzRemoveLayers::updateStatusText()
{
    ORN_TRACE();
    // The chrome is told only if the customizer implements IPuzzleChrome; the text is kept either
    // way for getStatusText.
    m_sStatusText = getFormattedString("C01S02_PieceCount", m_nCollected, m_lPieces.size());
    if (IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(getCustomizer()))
        pChrome->setStatusText(m_sStatusText.getBuffer());
}

// --- Screens above ---

void PzRemoveLayers::onActivate()
{
    ORN_TRACE();
    // Coming back on top shows the brush cursor again. The next move then sets both cursors by the
    // brushing area.
    if (m_pCursor) {
        m_pCursor->setVisible(true);
        GameApp::get()->showCursor(false);
    }
    PuzzleMode::onActivate();
}

void PzRemoveLayers::hideBrushCursor()
{
    ORN_TRACE();
    if (m_pCursor) {
        m_pCursor->setVisible(false);
        GameApp::get()->showCursor(true);
    }
}

void PzRemoveLayers::onDeactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    hideBrushCursor();
    PuzzleMode::onDeactivate(pNewTop);
}

void PzRemoveLayers::onSuspend()
{
    ORN_TRACE();
    hideBrushCursor();
    PuzzleMode::onSuspend();
}

void PzRemoveLayers::onClose()
{
    ORN_TRACE();
    hideBrushCursor();
    PuzzleMode::onClose();
}

// --- Brushing ---

bool PzRemoveLayers::isStrokePlaying() const
{
    // The resting sequence ("still") is no stroke, whether it loops or not.
    return m_pCursorAnim && m_pCursorAnim->isPlaying() && m_pCursorAnim->getSequenceName().find("move_") == 0;
}

Rect PzRemoveLayers::getBrushingArea()
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pBackground = getBackground();
    if (!pBackground)
        return Rect();
    const Rect bounds = pBackground->getPhysicalBounds();
    // Example: a background spanning y 0 to 600 gives a brushing band from 20 to 575.
    return Rect(bounds.getLeft(), bounds.getTop() + AREA_TOP_MARGIN, bounds.getRight(),
        bounds.getBottom() - AREA_BOTTOM_MARGIN, false);
}

bool PzRemoveLayers::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // Once the last piece is done, every press is swallowed, including the puzzle mode's own
    // handling.
    if (m_bDone)
        return true;
    // A stroke starts only with an animated cursor, never during another stroke, and only while
    // the brush cursor shows, that is, while the pointer is inside the brushing area.
    if (nButton == MOUSE_LEFT && m_pCursorAnim && !isStrokePlaying() && m_pCursor->isVisible()) {
        m_pSfxBrushing->play();
        // The two stroke sequences alternate. As m_nStroke starts at 0, the first press plays
        // "move_1".
        m_nStroke = 1 - m_nStroke;
        m_pCursorAnim->play(Orn::String::format("move_%d", m_nStroke).getBuffer(), 0.0f, -1);
        return true;
    }
    return PuzzleMode::onMouseDown(nButton, x, y);
}

bool PzRemoveLayers::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    return PuzzleMode::onMouseUp(nButton, x, y);
}

bool PzRemoveLayers::onMouseMove(int x, int y)
{
    ORN_TRACE();
    const bool bInside = getBrushingArea().contains(x, y);
    if (m_pCursor) {
        // Inside the brushing area the brush cursor replaces the system cursor; outside it the
        // system cursor returns, though the hidden sprite still follows the pointer.
        m_pCursor->setVisible(bInside);
        GameApp::get()->showCursor(!bInside);
        m_pCursor->setPositionI(x, y);
    }
    // Brushing follows the stroke, not the area: a stroke that is still playing brushes outside
    // the area too.
    if (isStrokePlaying())
        brush(x, y);
    return PuzzleMode::onMouseMove(x, y);
}

void PzRemoveLayers::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    if (m_pCursorAnim)
        m_pCursorAnim->advance(dt);
    // A pointer held still sends no moves, so each frame replays the current position while a
    // stroke plays. This also passes a move on to the puzzle mode every frame.
    if (isStrokePlaying()) {
        const Point mouse = GameApp::get()->getMousePosition();
        onMouseMove(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    }
}

void PzRemoveLayers::brush(int x, int y)
{
    ORN_TRACE();
    const int r = m_nBrushRadius;
    // The brush is a square of side 2r centred on the pointer.
    const Rect brush(x - r, y - r, x + r, y + r, false);
    // A copy: revealing does not change the list, but keeps the walk plain.
    for (PzRLPiece* pPiece : Orn::List<PzRLPiece*>(m_lPieces)) {
        if (pPiece->m_bRevealed || pPiece->m_lCovers.isEmpty())
            continue;
        // Only the top cover is worn down; a lower one is touched only after every cover above it
        // is gone.
        Orn::SmartPtr<Sprite> pCover = pPiece->m_lCovers.getLast();
        const Rect bounds = pCover->getPhysicalBounds();
        const Rect overlap = bounds.intersect(brush);
        // The products are taken in 64 bits so that large rectangles cannot overflow int.
        const long long nOverlap = static_cast<long long>(overlap.getWidth()) * overlap.getHeight();
        const long long nArea = static_cast<long long>(bounds.getWidth()) * bounds.getHeight();
        if (nOverlap <= 0 || nArea <= 0)
            continue;
        // The opacity lost is the cover's overlapped share divided by 2.5. A brush over 400 of a
        // 100 by 100 cover's pixels takes 0.04 / 2.5 = 0.016; a brush over the whole cover takes
        // 0.4.
        const float fAlpha = pCover->getAlpha() - static_cast<float>(static_cast<double>(nOverlap) / nArea / 2.5);
        // Only a negative opacity removes the cover; one worn to exactly 0 stays until the next
        // application.
        if (fAlpha < 0.0f) {
            removeSprite(pCover);
            pPiece->m_lCovers.removeLast();
        } else {
            pCover->setAlpha(fAlpha);
        }
        // The piece is revealed in the same application that removes its last cover. m_bRevealed
        // then keeps it out of later walks.
        if (pPiece->m_lCovers.isEmpty())
            reveal(pPiece);
    }
}

void PzRemoveLayers::reveal(PzRLPiece* pPiece)
{
    ORN_TRACE();
    m_pSfxPieceRevealed->play();
    pPiece->m_bRevealed = true;
    Orn::SmartPtr<Sprite> pSprite = pPiece->m_pSprite;
    // With a collect area the piece swaps to its found picture and flies; without one it fades
    // where it is over the same half second.
    if (m_rCollectArea.getWidth() != 0 || m_rCollectArea.getHeight() != 0) {
        const int j = m_lPieces.indexOf(pPiece);
        const Point target = m_lTargets[j];
        // FLYING_Z (1012) lies just above the highest possible cover, COVER_Z + 999 = 1011, so the
        // flying piece passes over every cover.
        pSprite->setZOrder(FLYING_Z);
        // The centre is taken before the picture changes, so the flight starts where the piece was
        // seen.
        const Point centre = pSprite->getPhysicalBounds().getCenter();
        // The found picture uses the piece's own number: j when numbering starts at 0 and j + 1
        // when it starts at 1, matching the names buildPieces looked up.
        const Orn::String sFound = fillName(m_sFoundFormat, m_bFromZero ? j : j + 1);
        pSprite->setImage(GameApp::get()->getImage(sFound.getBuffer())->clone(false));
        // The found picture's visible middle lands where the piece's was.
        const Point middle = pSprite->getPhysicalBounds().getCenter();
        pSprite->setPositionKeepImageI(static_cast<int>(middle.x), static_cast<int>(middle.y), true);
        pSprite->setPosition(centre);
        // The queue runs the path and then the arrival callback, so CB_ARRIVED comes when the
        // piece lands. The rotation runs alongside for the same time toward the drawn angle.
        SCQueue* pFlight = new SCQueue();
        pFlight->add(new SCLinearPath(centre, target, FLIGHT_SECONDS, SCLinearPath::ByDuration));
        pFlight->add(new SCCallback(this, CB_ARRIVED, pPiece));
        pSprite->addController(pFlight);
        pSprite->addController(new SCRotate(pSprite->getRotation(), m_lAngles[j], FLIGHT_SECONDS));
    } else {
        pSprite->addController(new SCLinearFade(1.0f, 0.0f, FLIGHT_SECONDS, true));
    }
    ++m_nCollected;
    updateStatusText();
    // Each piece is revealed once, so the count reaches the total exactly once, on the last
    // reveal. The callback that solves the puzzle is attached to that piece's sprite.
    if (m_nCollected == m_lPieces.size()) {
        std::printf("NOTHING LEFT\n");
        pSprite->addController(new SCCallbackWhenDone(this, CB_LAST_DONE, nullptr));
    }
}

void PzRemoveLayers::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_LAST_DONE:
        // m_bDone is set before the solve so that presses are ignored from then on. CB_SOLVED
        // falls to the default case and so reaches the puzzle mode.
        m_bDone = true;
        onCallback(CB_SOLVED, nullptr);
        break;
    case CB_ARRIVED:
        m_pSfxEndFlying->play();
        break;
    default:
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}
