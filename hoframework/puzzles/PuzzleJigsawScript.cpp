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

// The fewest tokens of each line count the word itself.
const ScriptWord<PuzzleJigsaw::WordHandler> PuzzleJigsaw::s_aWords[] = {
    { "inventory", 6, &PuzzleJigsaw::wordInventory },
    { "itempiece", 2, &PuzzleJigsaw::wordItemPiece },
    { "itempiecegroup", 2, &PuzzleJigsaw::wordItemPieceGroup },
    { "itempieceinv", 2, &PuzzleJigsaw::wordItemPieceInv },
    { "dummypiece", 1, &PuzzleJigsaw::wordDummyPiece },
    { "cansnap", 2, &PuzzleJigsaw::wordCanSnap },
    { "piecescover", 2, &PuzzleJigsaw::wordPiecesCover },
    { "endimage", 2, &PuzzleJigsaw::wordEndimage },
    { "rotatablejigsaw", 1, &PuzzleJigsaw::wordRotatableJigsaw },
    { "rotationtime", 2, &PuzzleJigsaw::wordRotationTime },
    { "doubleclickrotate", 1, &PuzzleJigsaw::wordDoubleClickRotate },
    { "sequentialbuild", 1, &PuzzleJigsaw::wordSequentialBuild },
    { "snapindividualpieces", 1, &PuzzleJigsaw::wordSnapIndividualPieces },
    { "snaptobackground", 1, &PuzzleJigsaw::wordSnapToBackground },
    { "startarea", 5, &PuzzleJigsaw::wordStartArea },
    { "startposition", 3, &PuzzleJigsaw::wordStartPosition },
    { "possiblestartposition", 3, &PuzzleJigsaw::wordPossibleStartPosition },
    { "highlight", 2, &PuzzleJigsaw::wordHighlight },
    { "nohighlight", 1, &PuzzleJigsaw::wordNoHighlight },
    { "highlightmode", 2, &PuzzleJigsaw::wordHighlightMode },
    { "sfxselect", 2, &PuzzleJigsaw::wordSfxSelect },
    { "sfxsnap", 2, &PuzzleJigsaw::wordSfxSnap },
    { "sfxrelease", 2, &PuzzleJigsaw::wordSfxRelease },
    { "sfxdrag", 2, &PuzzleJigsaw::wordSfxDrag },
    { "sfxrotate", 2, &PuzzleJigsaw::wordSfxRotate },
    { "sfxsetcomplete", 2, &PuzzleJigsaw::wordSfxSetComplete },
    { "flyback", 2, &PuzzleJigsaw::wordFlyback },
    { "flybackspeed", 2, &PuzzleJigsaw::wordFlybackSpeed },
    { "piecearea", 2, &PuzzleJigsaw::wordPieceArea },
    { "prevbutton", 4, &PuzzleJigsaw::wordPrevButton },
    { "nextbutton", 4, &PuzzleJigsaw::wordNextButton },
    { "randomstartzorder", 1, &PuzzleJigsaw::wordRandomStartZOrder },
    { "groupsnaponlybackground", 1, &PuzzleJigsaw::wordGroupSnapOnlyBackground },
    { "validareabackground", 1, &PuzzleJigsaw::wordValidAreaBackground },
    { "droponleavearea", 1, &PuzzleJigsaw::wordDropOnLeaveArea },
    { "goalradius", 2, &PuzzleJigsaw::wordGoalRadius },
    { "highlightsnapped", 1, &PuzzleJigsaw::wordHighlightSnapped },
    { "groupoverlay", 3, &PuzzleJigsaw::wordGroupOverlay },
};

bool PuzzleJigsaw::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    m_nTokenIndex = 1;
    if ((pContext && pContext->m_pCurTemplate) || lTokens.isEmpty())
        return PuzzleMode::executeCommand(pContext, lTokens, pReader);
    const ScriptWord<WordHandler>* pWord = findScriptWord(s_aWords, getString(lTokens, 0, true).toLower());
    if (!pWord)
        return PuzzleMode::executeCommand(pContext, lTokens, pReader);
    requireTokens(lTokens, pWord->m_nMinTokens);
    m_nTokenIndex = 1;
    (this->*pWord->m_pfnHandler)(dynamic_cast<JigSawLoadContext*>(pContext), lTokens);
    return true;
}

ItemPiece* PuzzleJigsaw::currentPiece(JigSawLoadContext* pContext)
{
    if (!pContext || !pContext->pItem)
        throw Orn::AssertFailException(__FILE__, __LINE__, "Assertion failed : pCtx->pItem");
    return pContext->pItem.get();
}

Orn::SmartPtr<SoundSample> PuzzleJigsaw::readSound(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    return Orn::SmartPtr<SoundSample>(new SoundSample(getString(lTokens, -1, true).getBuffer()));
}

// --- Pieces ---

void PuzzleJigsaw::wordItemPiece(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, false);
    const int nZBase = lTokens.size() > 2 ? getInt(lTokens, -1) : m_lPieces.size();
    // A private copy whose hot spot is the centre of its pixel data, in the
    // frame of the whole picture.
    Orn::SmartPtr<Image> pImage = getImage(sName.getBuffer())->clone(false);
    pImage->setHotSpot(0, 0);
    pImage->setHotSpot(pImage->getPhysicalBounds().getCenter());
    Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, 0, 0, nZBase + PIECE_Z_BASE));
    pSprite->setHitTestMode(m_nPieceHitTestMode);
    Orn::SmartPtr<ItemPiece> pPiece(new ItemPiece(pSprite, PIECE_DRAG_Z, m_bFlyback, m_bSnapToBackground));
    if (pContext)
        pContext->pItem = pPiece;
    pPiece->setFlybackSpeed(m_nFlybackSpeed);
    pPiece->m_nZOrder = lTokens.size() > 3 ? getInt(lTokens, -1) : nZBase;
    pPiece->m_nSet = -1;
    pPiece->m_sName = sName;
    pPiece->m_pImage = pImage;
    addSprite(pSprite);
    m_lPieces.append(pPiece);
    m_pDragger->addDraggable(pPiece);
    if (m_pInventory)
        m_pInventory->addItem(pPiece);
}

void PuzzleJigsaw::wordItemPieceGroup(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    currentPiece(pContext)->m_nSet = getInt(lTokens, -1);
}

void PuzzleJigsaw::wordItemPieceInv(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    ItemPiece* pPiece = currentPiece(pContext);
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1)->clone(false);
    pImage->alignHotSpot(0x24);
    pPiece->m_pInventoryImage = pImage;
}

void PuzzleJigsaw::wordDummyPiece(JigSawLoadContext* pContext, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    currentPiece(pContext)->m_bCounts = false;
}

void PuzzleJigsaw::wordCanSnap(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    ItemPiece* pPiece = currentPiece(pContext);
    const int nNeighbour = getInt(lTokens, -1);
    pPiece->m_lNeighbours.append(nNeighbour);
    // Checked once the script is read: the piece may come later.
    pContext->lCanSnapLines.append(JigSawLoadContext::CanSnapLine { m_lPieces.indexOf(pPiece), nNeighbour, getLocation() });
}

void PuzzleJigsaw::wordSnapToBackground(JigSawLoadContext* pContext, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    if (pContext && pContext->pItem)
        pContext->pItem->m_bSnapToBackground = true;
    else
        m_bSnapToBackground = true;
}

// --- Pictures ---

void PuzzleJigsaw::wordPiecesCover(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, PIECES_COVER_Z)));
}

void PuzzleJigsaw::wordEndimage(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    m_pEndImage = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, END_IMAGE_Z)));
    m_pEndImage->setVisible(false);
}

void PuzzleJigsaw::wordGroupOverlay(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    const int nSet = getInt(lTokens, -1);
    if (m_hGroupOverlays.hasKey(nSet))
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("GroupOverlay already set for group %d", nSet).getBuffer());
    JigsawGroupOverlay* pOverlay = new JigsawGroupOverlay();
    m_hGroupOverlays.set(nSet, pOverlay);
    pOverlay->m_pFirst = addSprite(
        Orn::SmartPtr<Sprite>(new Sprite(getString(lTokens, -1, true).getBuffer(), m_offset, OVERLAY_Z)));
    if (lTokens.size() >= 4)
        pOverlay->m_pSecond = addSprite(
            Orn::SmartPtr<Sprite>(new Sprite(getString(lTokens, -1, true).getBuffer(), m_offset, OVERLAY_SECOND_Z)));
    pOverlay->hide();
}

// --- The strip ---

void PuzzleJigsaw::wordInventory(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    const int nSlots = getInt(lTokens, -1);
    const Rect area = getRect(lTokens, -1);
    if (m_pInventory)
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("A second Inventory in %s", getLocation().getBuffer()).getBuffer());
    if (nSlots < 1)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Inventory needs at least 1 visible slot, not %d, in %s", nSlots, getLocation().getBuffer())
                .getBuffer());
    m_pInventory = new Inventory(nSlots, area);
    m_pInventory->setOffset(m_offset);
}

Orn::SmartPtr<Button> PuzzleJigsaw::readStripButton(Orn::List<Orn::String>& lTokens, int nCallbackId)
{
    ORN_TRACE();
    const Point position = getPoint(lTokens, -1);
    const Orn::String sSoundStyle = getString(lTokens, -1, true);
    const Orn::String sCaption = lTokens.size() > 4 ? getString(lTokens, -1, true) : Orn::String();
    Orn::SmartPtr<Button> pButton(new Button(sCaption.getBuffer(), nCallbackId));
    // The theme style whose hover and click sounds the button plays.
    pButton->setStyle(sSoundStyle.getBuffer());
    pButton->setPosition(m_offset + position);
    pButton->setZOrder(STRIP_BUTTON_Z);
    addControl(pButton);
    return pButton;
}

void PuzzleJigsaw::wordPrevButton(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pPrevButton = readStripButton(lTokens, CB_PREV_PAGE);
}

void PuzzleJigsaw::wordNextButton(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pNextButton = readStripButton(lTokens, CB_NEXT_PAGE);
}

// --- Rules ---

void PuzzleJigsaw::wordRotatableJigsaw(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    m_bRotatable = true;
}

void PuzzleJigsaw::wordRotationTime(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_fRotationTime = getFloat(lTokens, -1);
}

void PuzzleJigsaw::wordDoubleClickRotate(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_bRotatable = true;
    m_bDoubleClickRotate = true;
    if (lTokens.size() > 1)
        m_nDoubleClickInterval = getInt(lTokens, -1);
}

void PuzzleJigsaw::wordSequentialBuild(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    m_bSequentialBuild = true;
}

void PuzzleJigsaw::wordSnapIndividualPieces(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    m_bSnapIndividualPieces = true;
}

void PuzzleJigsaw::wordGroupSnapOnlyBackground(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    m_bGroupSnapOnlyBackground = true;
}

void PuzzleJigsaw::wordRandomStartZOrder(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    m_bRandomStartZOrder = true;
}

void PuzzleJigsaw::wordGoalRadius(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_fGoalRadius = getFloat(lTokens, -1);
}

void PuzzleJigsaw::wordFlyback(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_bFlyback = getBool(lTokens, -1);
}

void PuzzleJigsaw::wordFlybackSpeed(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_nFlybackSpeed = getInt(lTokens, -1);
}

void PuzzleJigsaw::wordPieceArea(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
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

void PuzzleJigsaw::wordValidAreaBackground(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    if (m_lBackgrounds.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("ValidAreaBackground needs a Background before it in %s", getLocation().getBuffer())
                .getBuffer());
    m_pDragger->setDragArea(m_lBackgrounds.getLast()->getPhysicalBounds());
}

void PuzzleJigsaw::wordDropOnLeaveArea(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    m_pDragger->setDropOutsideArea(true);
}

// --- Start placement ---

void PuzzleJigsaw::wordStartArea(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_startArea = getRect(lTokens, -1);
    m_startArea.translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
}

void PuzzleJigsaw::wordStartPosition(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_lStartPositions.append(getPoint(lTokens, -1));
    m_lStartPositionLines.append(getLocation());
}

void PuzzleJigsaw::wordPossibleStartPosition(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_lPossibleStartPositions.append(getPoint(lTokens, -1));
}

// --- The look ---

void PuzzleJigsaw::wordHighlight(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    GameApp::get()->runtimeWarning(0, "PuzzleJigsaw : please change 'Highlight True' to 'HighlightMode Custom' in script");
    m_nHighlightMode = HIGHLIGHT_CUSTOM;
}

void PuzzleJigsaw::wordNoHighlight(JigSawLoadContext*, Orn::List<Orn::String>&)
{
    ORN_TRACE();
    GameApp::get()->runtimeWarning(0, "PuzzleJigsaw : please change 'NoHighlight' to 'HighlightMode Off' in script");
    m_nHighlightMode = HIGHLIGHT_OFF;
}

void PuzzleJigsaw::wordHighlightMode(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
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

void PuzzleJigsaw::wordHighlightSnapped(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_bHighlightSnapped = lTokens.size() > 1 ? getBool(lTokens, -1) : true;
}

// --- Sounds ---

void PuzzleJigsaw::wordSfxSelect(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    m_pSelectSound = readSound(lTokens);
}

void PuzzleJigsaw::wordSfxSnap(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    m_pSnapSound = readSound(lTokens);
}

void PuzzleJigsaw::wordSfxRelease(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    m_pReleaseSound = readSound(lTokens);
}

void PuzzleJigsaw::wordSfxDrag(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    m_pDragSound = readSound(lTokens);
}

void PuzzleJigsaw::wordSfxRotate(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    m_pRotateSound = readSound(lTokens);
}

void PuzzleJigsaw::wordSfxSetComplete(JigSawLoadContext*, Orn::List<Orn::String>& lTokens)
{
    m_pSetCompleteSound = readSound(lTokens);
}
