// The jigsaw's script words: the pieces and what they fit, the strip and its
// buttons, the cover, end image and set overlays, the rules of turning,
// snapping and start placement, the highlight look and the sounds.
#include "hoframework/puzzles/PuzzleJigsaw.h"

#include "hoframework/scenes/core/Inventory.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"

// The fewest tokens of each line count the word itself. Words that only
// store a value are entries; the others are handlers, those that act on the
// current piece with the reading's context.
const ReaderWord<PuzzleJigsaw, JigSawLoadContext> PuzzleJigsaw::s_aWords[] = {
    { "inventory", 6, &PuzzleJigsaw::wordInventory },
    { "itempiece", 2, &PuzzleJigsaw::wordItemPiece },
    { "itempiecegroup", 2, &PuzzleJigsaw::wordItemPieceGroup },
    { "itempieceinv", 2, &PuzzleJigsaw::wordItemPieceInv },
    { "dummypiece", 1, &PuzzleJigsaw::wordDummyPiece },
    { "cansnap", 2, &PuzzleJigsaw::wordCanSnap },
    { "piecescover", 2, &PuzzleJigsaw::wordPiecesCover },
    { "endimage", 2, &PuzzleJigsaw::wordEndimage },
    { "rotatablejigsaw", 1, &PuzzleJigsaw::m_bRotatable, true },
    { "rotationtime", 2, &PuzzleJigsaw::m_fRotationTime, 0.0f, SCRIPT_MAX_SECONDS },
    { "doubleclickrotate", 1, &PuzzleJigsaw::wordDoubleClickRotate },
    { "sequentialbuild", 1, &PuzzleJigsaw::m_bSequentialBuild, true },
    { "snapindividualpieces", 1, &PuzzleJigsaw::m_bSnapIndividualPieces, true },
    { "snaptobackground", 1, &PuzzleJigsaw::wordSnapToBackground },
    { "startarea", 5, &PuzzleJigsaw::wordStartArea },
    { "startposition", 3, &PuzzleJigsaw::wordStartPosition },
    { "possiblestartposition", 3, &PuzzleJigsaw::wordPossibleStartPosition },
    { "highlight", 2, &PuzzleJigsaw::wordHighlight },
    { "nohighlight", 1, &PuzzleJigsaw::wordNoHighlight },
    { "highlightmode", 2, &PuzzleJigsaw::wordHighlightMode },
    { "sfxselect", 2, &PuzzleJigsaw::m_pSelectSound },
    { "sfxsnap", 2, &PuzzleJigsaw::m_pSnapSound },
    { "sfxrelease", 2, &PuzzleJigsaw::m_pReleaseSound },
    { "sfxdrag", 2, &PuzzleJigsaw::m_pDragSound },
    { "sfxrotate", 2, &PuzzleJigsaw::m_pRotateSound },
    { "sfxsetcomplete", 2, &PuzzleJigsaw::m_pSetCompleteSound },
    { "flyback", 2, &PuzzleJigsaw::m_bFlyback },
    { "flybackspeed", 2, &PuzzleJigsaw::m_nFlybackSpeed, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "piecearea", 2, &PuzzleJigsaw::wordPieceArea },
    { "prevbutton", 4, &PuzzleJigsaw::wordPrevButton },
    { "nextbutton", 4, &PuzzleJigsaw::wordNextButton },
    { "randomstartzorder", 1, &PuzzleJigsaw::m_bRandomStartZOrder, true },
    { "groupsnaponlybackground", 1, &PuzzleJigsaw::m_bGroupSnapOnlyBackground, true },
    { "validareabackground", 1, &PuzzleJigsaw::wordValidAreaBackground },
    { "droponleavearea", 1, &PuzzleJigsaw::wordDropOnLeaveArea },
    { "goalradius", 2, &PuzzleJigsaw::m_fGoalRadius, 0.0f, static_cast<float>(MAX_GOAL_RADIUS) },
    { "highlightsnapped", 1, &PuzzleJigsaw::wordHighlightSnapped },
    { "groupoverlay", 3, &PuzzleJigsaw::wordGroupOverlay },
};

// The jigsaw's own words are tried first. A line none of them matches falls through to the base
// mode's reader.
bool PuzzleJigsaw::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

// Returns the piece of the latest ItemPiece line. requireEarlierScriptLine rejects a piece word
// that comes before any ItemPiece line, or that arrives with no context.
ItemPiece* PuzzleJigsaw::currentPiece(JigSawLoadContext* pContext, const Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, pContext && pContext->pItem, "an ItemPiece line");
    return pContext->pItem.get();
}

// --- Pieces ---

void PuzzleJigsaw::wordItemPiece(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, false);
    // An optional token gives the z base. Without it, the base is the piece's index in script
    // order, so the first piece gets 0, the next 1, and so on.
    const int nZBase = lTokens.size() > 2 ? getIntInRange(lTokens, -1, -MAX_Z_ORDER, MAX_Z_ORDER) : m_lPieces.size();
    // A private copy whose hot spot is the centre of its pixel data, in the
    // frame of the whole picture.
    Orn::SmartPtr<Image> pImage = getImage(sName.getBuffer())->clone(false);
    pImage->setHotSpot(0, 0);
    pImage->setHotSpot(pImage->getPhysicalBounds().getCenter());
    // Drawn at PIECE_Z_BASE plus the base, so pieces keep their relative order above that base.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, 0, 0, nZBase + PIECE_Z_BASE));
    pSprite->setHitTestMode(m_nPieceHitTestMode);
    // The piece takes the jigsaw-wide flyback, flyback speed and snap-to-background values in
    // force when its line is read, so those words only affect pieces listed after them.
    Orn::SmartPtr<ItemPiece> pPiece(new ItemPiece(pSprite, PIECE_DRAG_Z, m_bFlyback, m_bSnapToBackground));
    pContext->pItem = pPiece;
    pPiece->setFlybackSpeed(m_nFlybackSpeed);
    // m_nZOrder is the value that applySnappedLook and fixPiece add 10 to. It defaults to the z
    // base.
    pPiece->m_nZOrder = lTokens.size() > 3 ? getIntInRange(lTokens, -1, -MAX_Z_ORDER, MAX_Z_ORDER) : nZBase;
    // -1 means no set: setIndices then treats the piece alone, and isSetReady passes it.
    pPiece->m_nSet = -1;
    pPiece->m_sName = sName;
    pPiece->m_pImage = pImage;
    addSprite(pSprite);
    m_lPieces.append(pPiece);
    // These location lists stay index-parallel with m_lPieces, so a piece's script line can be
    // found by its index.
    pContext->lPieceLines.append(getLocation());
    // This stays an empty location until an ItemPieceGroup line fills it for the piece.
    pContext->lSetLines.append(Orn::String());
    m_pDragger->addDraggable(pPiece);
    // The piece goes into the strip only if an Inventory line came earlier.
    if (m_pInventory)
        m_pInventory->addItem(pPiece);
}

void PuzzleJigsaw::wordItemPieceGroup(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // -1 puts the piece back outside any set.
    currentPiece(pContext, lTokens)->m_nSet = getIntInRange(lTokens, -1, -1, MAX_SET);
    // indexOf gives the current piece's slot in the parallel list of set lines.
    pContext->lSetLines[m_lPieces.indexOf(pContext->pItem)] = getLocation();
}

void PuzzleJigsaw::wordItemPieceInv(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    ItemPiece* pPiece = currentPiece(pContext, lTokens);
    // The strip picture is centred on its hot spot. onMouseDown and onPieceDropped switch the
    // sprite between it and m_pImage.
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1)->clone(false);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    pPiece->m_pInventoryImage = pImage;
}

void PuzzleJigsaw::wordDummyPiece(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A dummy piece is not needed for completion: isComplete skips it, and isAtGoal never reports
    // it as at goal.
    currentPiece(pContext, lTokens)->m_bCounts = false;
}

void PuzzleJigsaw::wordCanSnap(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    ItemPiece* pPiece = currentPiece(pContext, lTokens);
    // The neighbour is an index into m_lPieces, counted from 0 in script order. neighbourAt raises
    // a fatal error naming the piece if the index is out of range.
    const int nNeighbour = getInt(lTokens, -1);
    pPiece->m_lNeighbours.append(nNeighbour);
    // Checked once the script is read: the piece may come later.
    pContext->lCanSnapLines.append(
        JigSawLoadContext::CanSnapLine { m_lPieces.indexOf(pPiece), nNeighbour, getLocation() });
}

void PuzzleJigsaw::wordSnapToBackground(JigSawLoadContext* pContext, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // After an ItemPiece line, this marks only that piece. Before any, it sets the default that
    // every later piece takes when it is created.
    if (pContext && pContext->pItem)
        pContext->pItem->m_bSnapToBackground = true;
    else
        m_bSnapToBackground = true;
}

// --- Pictures ---

void PuzzleJigsaw::wordPiecesCover(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    // Added at PIECES_COVER_Z at the jigsaw offset. No pointer to it is kept.
    addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, PIECES_COVER_Z)));
}

void PuzzleJigsaw::wordEndimage(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    m_pEndImage = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, END_IMAGE_Z)));
    // Hidden from the start; the sprite stays reachable through m_pEndImage.
    m_pEndImage->setVisible(false);
}

void PuzzleJigsaw::wordGroupOverlay(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    const int nSet = getIntInRange(lTokens, -1, -1, MAX_SET);
    // Each set may have one overlay; a second line for the same set is a fatal error.
    if (m_hGroupOverlays.hasKey(nSet))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("GroupOverlay already set for group %d", nSet).getBuffer());
    JigsawGroupOverlay* pOverlay = new JigsawGroupOverlay();
    m_hGroupOverlays.set(nSet, pOverlay);
    pOverlay->m_pFirst =
        addSprite(Orn::SmartPtr<Sprite>(new Sprite(getString(lTokens, -1, true).getBuffer(), m_offset, OVERLAY_Z)));
    // The second picture is optional and is read only when the line has four or more tokens.
    if (lTokens.size() >= 4)
        pOverlay->m_pSecond = addSprite(
            Orn::SmartPtr<Sprite>(new Sprite(getString(lTokens, -1, true).getBuffer(), m_offset, OVERLAY_SECOND_Z)));
    // Starts hidden. updateGroupOverlays shows only the overlay of the set after the highest
    // complete one.
    pOverlay->hide();
}

// --- The strip ---

void PuzzleJigsaw::wordInventory(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    const int nSlots = getIntInRange(lTokens, -1, 1, MAX_STRIP_SLOTS);
    const Rect area = getRectInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // One strip per jigsaw. Pieces read before this line are not put into it, because
    // wordItemPiece adds a piece only when m_pInventory already exists.
    if (m_pInventory)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("A second Inventory in %s", getLocation().getBuffer()).getBuffer());
    m_pInventory = new Inventory(nSlots, area);
    m_pInventory->setOffset(m_offset);
}

Orn::SmartPtr<Button> PuzzleJigsaw::readStripButton(Orn::List<Orn::String>& lTokens, int nCallbackId)
{
    ORN_TRACE();
    const Point position = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    const Orn::String sSoundStyle = getString(lTokens, -1, true);
    // The caption is optional; without it the button has an empty caption.
    const Orn::String sCaption = lTokens.size() > 4 ? getString(lTokens, -1, true) : Orn::String();
    Orn::SmartPtr<Button> pButton(new Button(sCaption.getBuffer(), nCallbackId));
    // The theme style whose hover and click sounds the button plays.
    pButton->setStyle(sSoundStyle.getBuffer());
    // Script positions are relative to the jigsaw offset.
    pButton->setPosition(m_offset + position);
    pButton->setZOrder(STRIP_BUTTON_Z);
    addControl(pButton);
    return pButton;
}

void PuzzleJigsaw::wordPrevButton(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The button reports CB_PREV_PAGE as its callback id, and the next button reports
    // CB_NEXT_PAGE.
    m_pPrevButton = readStripButton(lTokens, CB_PREV_PAGE);
}

void PuzzleJigsaw::wordNextButton(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pNextButton = readStripButton(lTokens, CB_NEXT_PAGE);
}

// --- Rules ---

void PuzzleJigsaw::wordDoubleClickRotate(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Double-click turning also switches m_bRotatable on. onMouseUp then reads quick left clicks
    // as turns, and the right button turns the other way.
    m_bRotatable = true;
    m_bDoubleClickRotate = true;
    // An optional token sets the interval, from 0 to MAX_DOUBLE_CLICK_MS.
    if (lTokens.size() > 1)
        m_nDoubleClickInterval = getIntInRange(lTokens, -1, 0, MAX_DOUBLE_CLICK_MS);
}

void PuzzleJigsaw::wordPieceArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Matched without regard to case. Any word other than the three accepted ones is a fatal error
    // that names them.
    Orn::String sArea = getString(lTokens, -1, true).toLower();
    if (sArea == "contents")
        m_nPieceHitTestMode = SpriteHitDataRect;
    else if (sArea == "opaque")
        m_nPieceHitTestMode = SpriteHitPixel;
    else if (sArea == "image")
        m_nPieceHitTestMode = SpriteHitBounds;
    else
        ORN_THROW(Orn::FatalErrorException,
            (Orn::String("Unknown PieceArea type ") + sArea + ", expected Contents/Opaque/Image").getBuffer());
}

void PuzzleJigsaw::wordDropOnLeaveArea(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    m_pDragger->setDropOutsideArea(true);
}

// --- Start placement ---

void PuzzleJigsaw::wordStartArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_startArea = getRectInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // The offset is added here, once, so the start area is kept in screen terms.
    m_startArea.translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
}

void PuzzleJigsaw::wordStartPosition(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Unlike the start area, the point is kept as read, without the offset. Its script location is
    // stored at the same index.
    m_lStartPositions.append(getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS));
    m_lStartPositionLines.append(getLocation());
}

void PuzzleJigsaw::wordPossibleStartPosition(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Possible start positions keep no script location.
    m_lPossibleStartPositions.append(getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS));
}

// --- The look ---

void PuzzleJigsaw::wordHighlight(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // An old word that is still honoured: it warns and then acts like HighlightMode Custom.
    GameApp::get()->runtimeWarning(0,
        "PuzzleJigsaw : please change 'Highlight True' to 'HighlightMode Custom' in script");
    m_nHighlightMode = HIGHLIGHT_CUSTOM;
}

void PuzzleJigsaw::wordNoHighlight(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // An old word: it warns and then acts like HighlightMode Off.
    GameApp::get()->runtimeWarning(0, "PuzzleJigsaw : please change 'NoHighlight' to 'HighlightMode Off' in script");
    m_nHighlightMode = HIGHLIGHT_OFF;
}

void PuzzleJigsaw::wordHighlightMode(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Matched without regard to case. Off, dim and custom are accepted; anything else is fatal.
    Orn::String sMode = getString(lTokens, -1, true).toLower();
    if (sMode == "off")
        m_nHighlightMode = HIGHLIGHT_OFF;
    else if (sMode == "dim")
        m_nHighlightMode = HIGHLIGHT_DIM;
    else if (sMode == "custom")
        m_nHighlightMode = HIGHLIGHT_CUSTOM;
    else
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown Highlight type '") + sMode + "'").getBuffer());
}

void PuzzleJigsaw::wordHighlightSnapped(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // With no argument, the word alone switches it on.
    m_bHighlightSnapped = lTokens.size() > 1 ? getBool(lTokens, -1) : true;
}
