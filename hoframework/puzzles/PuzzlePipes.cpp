// The pipes puzzle: its pieces, its script words, picking pipes up and
// snapping them onto the chain when dropped, their tints and pictures, and
// the solve.
#include "hoframework/puzzles/PuzzlePipes.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

namespace {

// A pipe's idle z-order is its place in the script plus this.
enum { Z_PIPES = 3 };

// Written back whenever a pipe is no longer in the wrong state, and by showImage before every
// picture swap.
const Color kWhite(255, 255, 255, 255);
// The tint of a pipe that collides with another pipe or with an obstacle.
const Color kWrongTint(255, 150, 150, 255);

// Inside means wholly inside, the right and bottom edges of the rectangle
// included in the test.
bool liesInside(const Rect& r, const Rect& area)
{
    // The right and bottom of r must lie strictly before those of the area. For example, an area
    // from 0 to 100 across does not hold a rectangle from 10 to 100, because 100 < 100 fails. An
    // area whose left is not below its right holds nothing.
    return area.getLeft() <= r.getLeft() && r.getLeft() < area.getRight() && area.getTop() <= r.getTop()
        && r.getTop() < area.getBottom() && area.getLeft() <= r.getRight() && r.getRight() < area.getRight()
        && area.getTop() <= r.getBottom() && r.getBottom() < area.getBottom();
}

} // namespace

// --- Pieces ---

void ConnectionPoint::join(ConnectionPoint* pA, ConnectionPoint* pB)
{
    ORN_TRACE();
    // The link goes both ways, so either side can reach the other and unjoin can clear both.
    pA->m_bJoined = true;
    pB->m_bJoined = true;
    pA->m_pPartner = pB;
    pB->m_pPartner = pA;
}

// Clears this point and its partner together. On a point with no partner, only this point's flag
// changes.
void ConnectionPoint::unjoin()
{
    ORN_TRACE();
    m_bJoined = false;
    // Held while the links go: the partner may be all that keeps this alive.
    Orn::SmartPtr<ConnectionPoint> pPartner = m_pPartner;
    m_pPartner = nullptr;
    if (pPartner) {
        pPartner->m_bJoined = false;
        pPartner->m_pPartner = nullptr;
    }
}

// The plain picture is kept so that showImage can return to it after the highlight picture has
// been shown.
Pipe::Pipe(Orn::SmartPtr<Sprite> pSprite, Orn::SmartPtr<Image> pImage)
    : Draggable(pSprite, DRAG_Z_ORDER, false),
      m_pImage(pImage)
{
}

Pipe::~Pipe() {}

Point Pipe::worldPosition(const ConnectionPoint* pPoint)
{
    ORN_TRACE();
    // Connection positions are relative to the pipe sprite. For example, a sprite at (100,50) with
    // a point at (20,0) gives (120,50).
    return Point(static_cast<float>(m_pSprite->getX()), static_cast<float>(m_pSprite->getY())) + pPoint->m_position;
}

// True when any of the pipe's points is joined, whether to another pipe or to a fixed end.
bool Pipe::hasConnection() const
{
    ORN_TRACE();
    for (const Orn::SmartPtr<ConnectionPoint>& pPoint : m_lPoints) {
        if (pPoint->m_bJoined)
            return true;
    }
    return false;
}

// Only direct joins count: two pipes linked through a third are not connected here.
bool Pipe::isConnectedTo(const Pipe* pOther) const
{
    ORN_TRACE();
    for (const Orn::SmartPtr<ConnectionPoint>& pPoint : m_lPoints) {
        if (pPoint->m_bJoined && pPoint->m_pPartner && pPoint->m_pPartner->m_pOwner == pOther)
            return true;
    }
    return false;
}

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzlePipes> PuzzlePipes::s_aWords[] = {
    { "pipe", 4, &PuzzlePipes::wordPipe },
    { "connection", 4, &PuzzlePipes::wordConnection },
    { "highlight", 2, &PuzzlePipes::wordHighlight },
    { "startconnection", 4, &PuzzlePipes::wordStartConnection },
    { "endconnection", 4, &PuzzlePipes::wordEndConnection },
    { "nocollisionarea", 5, &PuzzlePipes::wordNoCollisionArea },
    { "obstacle", 5, &PuzzlePipes::wordObstacle },
    { "sfxselect", 2, &PuzzlePipes::m_pSelectSound },
    { "sfxsnap", 2, &PuzzlePipes::m_pSnapSound },
    { "sfxwrong", 2, &PuzzlePipes::m_pWrongSound },
};

// Sounds start as the shared empty sample, so the play calls below have an object even when the
// script names no sample.
PuzzlePipes::PuzzlePipes(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_pSelectSound(SoundSample::s_pEmptySample),
      m_pSnapSound(SoundSample::s_pEmptySample),
      m_pWrongSound(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzlePipes::~PuzzlePipes()
{
    ORN_TRACE();
    // Joined points hold each other; unjoined, every point goes with its
    // pipe.
    for (Orn::SmartPtr<Pipe>& pPipe : m_lPipes) {
        for (Orn::SmartPtr<ConnectionPoint>& pPoint : pPipe->m_lPoints)
            pPoint->unjoin();
    }
    // The fixed ends are joined only to pipe points, so this leaves both ends without a partner
    // whatever happened in the loop above.
    if (m_pStart)
        m_pStart->unjoin();
    if (m_pEnd)
        m_pEnd->unjoin();
}

// --- Script words ---

bool PuzzlePipes::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Own words are tried first; anything unknown to them goes to the common puzzle words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

Orn::SmartPtr<ConnectionPoint> PuzzlePipes::createConnectionPoint(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The direction stored is its index in this list; isOppositeDirection compares it with the
    // ConnectionPoint constants.
    static const char* const s_apszDirections[] = { "left", "right", "up", "down" };
    Orn::String sDirection = getString(lTokens, -1, true);
    int nDirection = -1;
    for (int i = 0; i < 4; ++i) {
        if (sDirection == s_apszDirections[i])
            nDirection = i;
    }
    // Any word outside the four is a fatal script error.
    if (nDirection < 0)
        ORN_THROW(Orn::FatalErrorException, "Unknown direction.");
    // No offset is added here. Callers add it for the fixed ends, while pipe points stay relative
    // to their sprite.
    Point position = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    return new ConnectionPoint(position, nDirection);
}

Pipe* PuzzlePipes::lastPipe(const char* pszWord)
{
    ORN_TRACE();
    // Connection and Highlight lines attach to the latest Pipe line, so one of them before any
    // Pipe fails with the word and the script location.
    if (m_lPipes.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s describes a pipe, but no Pipe line stands before it in %s", pszWord,
                getLocation().getBuffer())
                .getBuffer());
    return m_lPipes.getLast().get();
}

void PuzzlePipes::wordPipe(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1);
    // Pipe positions in the script are relative to the puzzle offset.
    Point position = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS) + m_offset;
    // The z-order grows with script order: the third pipe gets 2 + Z_PIPES = 5, so later pipes
    // draw above earlier ones.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, position, m_lPipes.size() + Z_PIPES));
    addSprite(pSprite);
    Orn::SmartPtr<Pipe> pPipe(new Pipe(pSprite, pImage));
    m_lPipes.append(pPipe);
    m_pDragger->addDraggable(pPipe);
}

void PuzzlePipes::wordConnection(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Pipe* pPipe = lastPipe("Connection");
    Orn::SmartPtr<ConnectionPoint> pPoint = createConnectionPoint(lTokens);
    // isConnectedTo finds a partner's pipe through this owner.
    pPoint->m_pOwner = pPipe;
    pPipe->m_lPoints.append(pPoint);
}

void PuzzlePipes::wordHighlight(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    lastPipe("Highlight")->m_pHighlightImage = getImage(lTokens, -1);
}

void PuzzlePipes::wordStartConnection(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pStart = createConnectionPoint(lTokens);
    // The fixed ends hold screen positions, which trySnap uses directly when it has no target
    // pipe.
    m_pStart->m_position += m_offset;
}

void PuzzlePipes::wordEndConnection(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pEnd = createConnectionPoint(lTokens);
    m_pEnd->m_position += m_offset;
}

void PuzzlePipes::wordNoCollisionArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The int casts drop any fraction of the offset.
    m_noCollisionArea = getRectInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS)
                            .translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
}

void PuzzlePipes::wordObstacle(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_lObstacles.append(getRectInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS)
                            .translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y)));
}

// --- Life cycle ---

void PuzzlePipes::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PuzzleModeContext context;
    readPuzzleScript(&context);
    // Without both ends isSolved could never succeed, so loading fails here.
    if (!m_pStart || !m_pEnd)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Pipes script %s needs a StartConnection and an EndConnection",
                getScriptName().getBuffer())
                .getBuffer());
    if (!m_lBackgrounds.isEmpty())
        m_pDragger->setDragArea(m_lBackgrounds.getLast()->getPhysicalBounds());
    // Put off and taken up again the chain would have to be rebuilt.
    requireCustomizer()->setSolveLaterButton(false);
    m_pDragger->setPickSound(m_pSelectSound);
}

void PuzzlePipes::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // Only drops are handled here; every other callback goes to the base.
    if (nId != Draggable::CB_DROPPED) {
        PuzzleMode::onCallback(nId, pData);
        return;
    }
    // Pipe states are refreshed even when the dropped item is not a pipe.
    Pipe* pDropped = dynamic_cast<Pipe*>(m_pDragger->getActiveDraggable().get());
    if (pDropped)
        snapDroppedPipe(pDropped);
    updatePipeStates();
    // Re-entering onCallback with CB_SOLVED reaches the base, since it is not a drop. The isEnding
    // test keeps a second drop from solving again.
    if (!isEnding() && isSolved())
        onCallback(CB_SOLVED, nullptr);
}

// --- Snapping ---

bool PuzzlePipes::isOppositeDirection(int nA, int nB)
{
    // A point matches only the direction facing it; the same or a perpendicular direction never
    // does.
    return (nA == ConnectionPoint::LEFT && nB == ConnectionPoint::RIGHT)
        || (nA == ConnectionPoint::RIGHT && nB == ConnectionPoint::LEFT)
        || (nA == ConnectionPoint::UP && nB == ConnectionPoint::DOWN)
        || (nA == ConnectionPoint::DOWN && nB == ConnectionPoint::UP);
}

bool PuzzlePipes::snapDroppedPipe(Pipe* pDropped)
{
    ORN_TRACE();
    bool bSnapped = false;
    // Every attempt runs; a later join moves the pipe again.
    for (Orn::SmartPtr<Pipe>& pOther : m_lPipes) {
        if (pOther.get() == pDropped)
            continue;
        for (Orn::SmartPtr<ConnectionPoint>& pTargetPoint : pOther->m_lPoints) {
            for (Orn::SmartPtr<ConnectionPoint>& pPoint : pDropped->m_lPoints) {
                if (trySnap(pDropped, pPoint.get(), pOther.get(), pTargetPoint.get()))
                    bSnapped = true;
            }
        }
    }
    for (Orn::SmartPtr<ConnectionPoint>& pPoint : pDropped->m_lPoints) {
        if (trySnap(pDropped, pPoint.get(), nullptr, m_pStart.get()))
            bSnapped = true;
        if (trySnap(pDropped, pPoint.get(), nullptr, m_pEnd.get()))
            bSnapped = true;
    }
    // The snap sound plays once per drop, however many joins were made.
    if (bSnapped)
        m_pSnapSound->play();
    return bSnapped;
}

bool PuzzlePipes::trySnap(Pipe* pDropped, ConnectionPoint* pPoint, Pipe* pTarget, ConnectionPoint* pTargetPoint)
{
    ORN_TRACE();
    // A point joined earlier in this drop is taken: joining it again would
    // leave its first partner joined to nothing.
    if (pPoint->m_bJoined || pTargetPoint->m_bJoined
        || !isOppositeDirection(pTargetPoint->m_nDirection, pPoint->m_nDirection))
        return false;
    // With no target pipe, the target point is a fixed end whose position is already on the
    // screen.
    Point target = pTarget ? pTarget->worldPosition(pTargetPoint) : pTargetPoint->m_position;
    Point current = pDropped->worldPosition(pPoint);
    float dx = target.x - current.x;
    float dy = target.y - current.y;
    // The test is strict. For example, dx 3 and dy 4 give 25, which must be below
    // SNAP_DISTANCE_SQUARED.
    if (!(dx * dx + dy * dy < SNAP_DISTANCE_SQUARED))
        return false;
    // Pipes join onto the chain only: the ends, or a pipe joined to
    // something.
    if (pTarget && !pTarget->hasConnection())
        return false;
    // After the join, the sprite moves so that the dropped point lands on the target. A target at
    // (200,80) with the point at (20,0) puts the sprite at (180,80).
    ConnectionPoint::join(pPoint, pTargetPoint);
    pDropped->getSprite()->setPosition(target - pPoint->m_position);
    return true;
}

// --- Tints and pictures ---

void PuzzlePipes::showImage(Orn::SmartPtr<Sprite> pSprite, Orn::SmartPtr<Image> pImage)
{
    ORN_TRACE();
    // When the picture is already shown, running controllers and the tint are left as they are.
    if (pSprite->getImage() == pImage)
        return;
    // Controllers are finished before removal, then the tint is reset, so the new picture starts
    // plain.
    pSprite->finishControllers();
    pSprite->removeAllControllers();
    pSprite->setColor(kWhite);
    pSprite->setImage(pImage);
}

bool PuzzlePipes::collides(Pipe* pPipe)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite = pPipe->getSprite();
    Rect bounds = pSprite->getPhysicalBounds();
    // A pipe wholly inside the no-collision area skips only the pipe-to-pipe tests; obstacles
    // still apply to it.
    bool bShielded = liesInside(bounds, m_noCollisionArea);
    if (!bShielded) {
        for (Orn::SmartPtr<Pipe>& pOther : m_lPipes) {
            // Pipes joined directly are never tested against each other.
            if (pOther.get() == pPipe || pPipe->isConnectedTo(pOther.get()))
                continue;
            if (pSprite->collidesWith(pOther->getSprite(), COLLISION_ALPHA, COLLISION_CELL))
                return true;
        }
    }
    for (const Rect& obstacle : m_lObstacles) {
        Rect overlap = obstacle.intersect(bounds);
        // An intersection equal to a default Rect counts as no overlap. Otherwise the pipe must
        // cover enough opaque pixels of it.
        if (overlap != Rect() && overlapsRect(overlap, pSprite))
            return true;
    }
    return false;
}

void PuzzlePipes::updatePipeStates()
{
    ORN_TRACE();
    bool bTurnedWrong = false;
    for (Orn::SmartPtr<Pipe>& pPipe : m_lPipes) {
        Orn::SmartPtr<Sprite> pSprite = pPipe->getSprite();
        if (collides(pPipe.get())) {
            showImage(pSprite, pPipe->m_pImage);
            // The wrong tint is applied only while no controller runs and the pipe is not already
            // tinted, so the sound marks only newly wrong pipes.
            if (pSprite->getControllerCount() == 0 && pSprite->getColor() != kWrongTint) {
                pSprite->setColor(kWrongTint);
                bTurnedWrong = true;
            }
            continue;
        }
        bool bJoined = pPipe->hasConnection();
        // A joined pipe shows its highlight picture when it has one.
        showImage(pSprite, bJoined && pPipe->m_pHighlightImage ? pPipe->m_pHighlightImage : pPipe->m_pImage);
        // Exactly one controller is removed here; with more than one, all of them stay.
        if (pSprite->getControllerCount() == 1)
            pSprite->removeController(pSprite->getController(0));
        pSprite->setColor(kWhite);
    }
    // The sound plays at most once per update.
    if (bTurnedWrong)
        m_pWrongSound->play();
}

bool PuzzlePipes::overlapsRect(const Rect& area, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = pSprite->getImage();
    int nOpaque = 0;
    // Both bounds are inclusive: an area from 0 to 1 on each side tests 4 pixels.
    for (int y = area.getTop(); y <= area.getBottom(); ++y) {
        for (int x = area.getLeft(); x <= area.getRight(); ++x) {
            Point local = pSprite->screenToLocal(Point(static_cast<float>(x), static_cast<float>(y)));
            // Each screen pixel is mapped into the sprite's own picture before the alpha test.
            if (!pImage->isTransparent(local, 0))
                ++nOpaque;
        }
    }
    // A pipe counts as overlapping an obstacle only from OBSTACLE_PIXELS opaque pixels upward.
    return nOpaque >= OBSTACLE_PIXELS;
}

// --- The solve ---

bool PuzzlePipes::isSolved()
{
    ORN_TRACE();
    // Every point of every pipe must be joined.
    for (Orn::SmartPtr<Pipe>& pPipe : m_lPipes) {
        for (Orn::SmartPtr<ConnectionPoint>& pPoint : pPipe->m_lPoints) {
            if (!pPoint->m_bJoined)
                return false;
        }
    }
    for (Orn::SmartPtr<Pipe>& pPipe : m_lPipes) {
        Orn::SmartPtr<Sprite> pSprite = pPipe->getSprite();
        Rect bounds = pSprite->getPhysicalBounds();
        for (const Rect& obstacle : m_lObstacles) {
            Rect overlap = obstacle.intersect(bounds);
            if (overlap == Rect())
                continue;
            // Only the four corners of each overlap are tested, and always against the plain
            // picture, even while the highlight picture shows. An opaque corner fails the solve.
            const Point corners[] = { overlap.getTopLeft(), Point(overlap.getRight(), overlap.getTop()),
                Point(overlap.getLeft(), overlap.getBottom()), overlap.getBottomRight() };
            for (const Point& corner : corners) {
                if (!pPipe->m_pImage->isTransparent(pSprite->screenToLocal(corner), 0))
                    return false;
            }
        }
    }
    // The fixed ends join only pipe points, so a script without pipes is never solved.
    return m_pStart->m_bJoined && m_pEnd->m_bJoined;
}

// --- Input ---

bool PuzzlePipes::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // The base gets the press first; anything it takes is not seen here.
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    // A solved chain stays as it is while the end plays.
    if (nButton != MOUSE_LEFT || m_pDragger->isDragging() || isEnding())
        return true;
    if (m_pDragger->onMouseDown(nButton, x, y)) {
        Pipe* pPicked = dynamic_cast<Pipe*>(m_pDragger->getActiveDraggable().get());
        if (pPicked) {
            // Picking up a pipe undoes all of its joins, which also frees the neighbours' points.
            // Tints are refreshed only at the next drop.
            for (Orn::SmartPtr<ConnectionPoint>& pPoint : pPicked->m_lPoints)
                pPoint->unjoin();
        }
    }
    return true;
}

bool PuzzlePipes::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // During a drag, moves go only to the dragger and not to the base.
    if (!isFinished() && m_pDragger->isDragging()) {
        m_pDragger->onMouseMove(x, y);
        return true;
    }
    return PuzzleMode::onMouseMove(x, y);
}

bool PuzzlePipes::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    // Once the puzzle is finished, the release is left unhandled.
    if (isFinished())
        return false;
    if (m_pDragger->isDragging())
        m_pDragger->onMouseUp(nButton, x, y);
    return true;
}
