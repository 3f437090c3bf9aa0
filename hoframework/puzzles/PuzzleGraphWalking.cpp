// The graph-walking puzzle: its script words, the board states, the walk
// under the mouse and the end effect.
#include "hoframework/puzzles/PuzzleGraphWalking.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCReplaceImage.h"

namespace {

// Z-orders: paths under markers under nodes; the end picture above all.
enum { Z_ARC = 10, Z_MARKER = 11, Z_NODE = 12, Z_END = 13 };

// Builds a queue holding the first controller and then the second; the board uses it for a delay
// then a picture swap, two fades on a walked node, and an end effect followed by the solve
// callback.
SpriteController* queueOf(SpriteController* pFirst, SpriteController* pSecond)
{
    ORN_TRACE();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(pFirst);
    pQueue->add(pSecond);
    return pQueue;
}

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleGraphWalking, PGWCtx> PuzzleGraphWalking::s_aWords[] = {
    { "node", 4, &PuzzleGraphWalking::wordNode },
    { "nodestates", 4, &PuzzleGraphWalking::wordNodeStates },
    { "arcstates", 5, &PuzzleGraphWalking::wordArcStates },
    { "arc", 3, &PuzzleGraphWalking::wordArc },
    { "removednodeoffset", 3, &PuzzleGraphWalking::m_markerOffset, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "endsprite", 2, &PuzzleGraphWalking::wordEndSprite },
    { "endanimation", 2, &PuzzleGraphWalking::wordEndAnimation },
    { "sfxend", 2, &PuzzleGraphWalking::m_pEndSound },
    { "sfxselect", 2, &PuzzleGraphWalking::m_pSelectSound },
    { "sfxovernode", 2, &PuzzleGraphWalking::m_pOverNodeSound },
    { "sfxwrong", 2, &PuzzleGraphWalking::m_pWrongSound },
};

// Every sound starts as SoundSample::s_pEmptySample, so the input code calls play() on the sounds
// without checking whether the script set them.
PuzzleGraphWalking::PuzzleGraphWalking(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_hNodes(97),
      m_pCurrent(nullptr),
      m_pHovered(nullptr),
      m_pOverNodeSound(SoundSample::s_pEmptySample),
      m_pSelectSound(SoundSample::s_pEmptySample),
      m_pWrongSound(SoundSample::s_pEmptySample),
      m_pEndSound(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleGraphWalking::~PuzzleGraphWalking()
{
    ORN_TRACE();
    // The reachable list and the name table only borrow the node records, so they are emptied
    // before the owning lists delete the arcs and nodes.
    m_lReachable.clear();
    m_hNodes.clear();
    m_lArcs.deleteAll();
    m_lNodes.deleteAll();
}

PGWNode* PuzzleGraphWalking::findNode(const char* pszName)
{
    ORN_TRACE();
    // The table's keys are lower-cased names, so the lookup lower-cases too: "Gate" and "GATE"
    // both find the node keyed "gate".
    Orn::String sName = Orn::String(pszName).toLower();
    return m_hNodes.hasKey(sName) ? m_hNodes.get(sName) : nullptr;
}

// --- Script words ---

bool PuzzleGraphWalking::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first; a line none of them matches goes on to PuzzleMode's
    // common words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

Orn::SmartPtr<Image> PuzzleGraphWalking::readCentredImage(const Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1);
    // With the hot spot centred, a Node position and the arc midpoint set later mark picture
    // centres rather than corners.
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    return pImage;
}

void PuzzleGraphWalking::wordNodeStates(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Reads three pictures in enum order (reachable, normal, left), so the order of a NodeStates
    // line decides which picture plays which part.
    for (int i = 0; i < NODE_IMAGES; ++i)
        m_apNodeImages[i] = readCentredImage(lTokens);
}

void PuzzleGraphWalking::wordArcStates(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Four pictures in enum order: open, normal, closed, flash.
    for (int i = 0; i < ARC_IMAGES; ++i)
        m_apArcImages[i] = readCentredImage(lTokens);
}

void PuzzleGraphWalking::wordNode(PGWCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, true);
    Point position = getPoint(lTokens, -1) + m_offset;
    // A node without pictures could never be seen or clicked, and a second
    // node of a name would be out of every arc's reach.
    if (!m_apNodeImages[NODE_NORMAL])
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Node '%s' comes before NodeStates in %s", sName.getBuffer(), getLocation().getBuffer())
                .getBuffer());
    if (m_hNodes.hasKey(sName))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Node '%s' is defined twice in %s", sName.getBuffer(), getLocation().getBuffer())
                .getBuffer());
    PGWNode* pNode = new PGWNode();
    pNode->sName = sName;
    // The "item" property leads from a sprite back to its record.
    pNode->pSprite = new Sprite(m_apNodeImages[NODE_NORMAL], position, Z_NODE);
    pNode->pSprite->setProperty("item", pNode);
    // The marker uses the RemovedNodeOffset value in force when this line is read, so a later
    // RemovedNodeOffset line does not move markers already made.
    pNode->pMarkerSprite = new Sprite(m_apNodeImages[NODE_LEFT], position + m_markerOffset, Z_MARKER);
    m_hNodes.set(sName, pNode);
    m_lNodes.append(pNode);
    // Appended in step with m_lNodes, so checkGraph can name the script line of node i through
    // index i.
    pContext->lNodeLines.append(getLocation());
}

PGWNode* PuzzleGraphWalking::requireNode(const Orn::String& sName)
{
    ORN_TRACE();
    if (!m_hNodes.hasKey(sName))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Arc names node '%s', which no Node line before it defines, in %s", sName.getBuffer(),
                getLocation().getBuffer())
                .getBuffer());
    return m_hNodes.get(sName);
}

void PuzzleGraphWalking::wordArc(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Both ends are resolved before the picture check, so an unknown node name is reported ahead
    // of a missing ArcStates.
    PGWNode* pFirst = requireNode(getString(lTokens, -1, true));
    PGWNode* pSecond = requireNode(getString(lTokens, -1, true));
    // The stretch is measured against the pictures, so they come first.
    if (!m_apArcImages[ARC_OPEN])
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Arc comes before ArcStates in %s", getLocation().getBuffer()).getBuffer());
    PGWArc* pArc = new PGWArc();
    pArc->pSprite = new Sprite(m_apArcImages[ARC_OPEN], 0, 0, Z_ARC);
    pArc->pFirst = pFirst;
    pArc->pSecond = pSecond;
    // An arc from a node to itself lands twice in that node's list.
    pFirst->lArcs.append(pArc);
    pSecond->lArcs.append(pArc);

    // The path picture stands upright and is stretched along its height to
    // span the gap between the two node pictures.
    Point a = pFirst->pSprite->getPosition();
    Point b = pSecond->pSprite->getPosition();
    // Worked case: nodes at (100, 100) and (100, 300) are 200 apart; a node picture 40 wide gives
    // 20; an arc picture 90 high gives a stretch of (200 - 20) / 90 = 2.
    float fHalfNode = static_cast<float>(m_apNodeImages[NODE_REACHABLE]->getWidth() / 2);
    float fHeight = static_cast<float>(m_apArcImages[ARC_OPEN]->getHeight());
    // A picture of zero height keeps its scale of 1 instead of dividing by zero.
    float fStretch = fHeight > 0.0f ? ((a - b).length() - fHalfNode) / fHeight : 1.0f;
    pArc->pSprite->setScale(1.0f, fStretch);
    pArc->pSprite->setPosition(Point((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f));
    // The picture is upright, so it is turned by the direction between the nodes less 90 degrees.
    pArc->pSprite->setRotation((a - b).getAngle() - 90.0f);
    m_lArcs.append(pArc);
}

void PuzzleGraphWalking::wordEndSprite(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The end sprite is made at m_offset but joins the screen only when the puzzle is solved.
    m_pEndSprite = new Sprite(getString(lTokens, -1, true).getBuffer(), m_offset, Z_END);
}

void PuzzleGraphWalking::wordEndAnimation(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, true);
    // Like the end sprite, the animation joins the screen only when startEndEffect runs.
    m_pEndAnimation = new AnimSprite(GameApp::get()->getAnimation(sName.getBuffer()), m_offset, Z_END);
}

// --- Life cycle ---

void PuzzleGraphWalking::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PGWCtx context;
    readPuzzleScript(&context);
    // The graph is checked before any sprite joins the screen, so a bad script fails before
    // anything is shown.
    checkGraph(context);
    for (PGWNode* pNode : m_lNodes) {
        addSprite(pNode->pSprite);
        addSprite(pNode->pMarkerSprite);
    }
    for (PGWArc* pArc : m_lArcs)
        addSprite(pArc->pSprite);
    // The initial refresh gives every arc its normal picture without the flash a reset shows.
    refreshStates(true);
}

void PuzzleGraphWalking::checkGraph(const PGWCtx& context)
{
    ORN_TRACE();
    // An empty graph fails here, before the neighbour lists are built.
    if (m_lNodes.isEmpty())
        failMissingLine("Node", "there is nothing to walk");
    // Each node's neighbours, once each (an arc from a node to itself, or
    // a second arc between two nodes, adds none).
    Orn::List<Orn::List<int>> lNeighbours;
    for (int i = 0; i < m_lNodes.size(); ++i)
        lNeighbours.append(Orn::List<int>());
    for (PGWArc* pArc : m_lArcs) {
        // Both ends are always in m_lNodes, because requireNode only returns nodes of the table.
        const int nFirst = m_lNodes.indexOf(pArc->pFirst);
        const int nSecond = m_lNodes.indexOf(pArc->pSecond);
        // Skips self-arcs and repeated pairs; each kept pair is added to both lists, so the lists
        // stay symmetric.
        if (nFirst != nSecond && !lNeighbours[nFirst].contains(nSecond)) {
            lNeighbours[nFirst].append(nSecond);
            lNeighbours[nSecond].append(nFirst);
        }
    }
    // A single node is walked by the first click.
    if (m_lNodes.size() == 1)
        return;
    for (int i = 0; i < m_lNodes.size(); ++i) {
        if (lNeighbours[i].isEmpty())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("No 'Arc' joins node '%s' of %s to another node: a walk through every node could "
                                    "never reach it",
                    m_lNodes[i]->sName.getBuffer(), context.lNodeLines[i].getBuffer())
                    .getBuffer());
    }
    // Every node reached from the first along the arcs.
    Orn::List<bool> lReached;
    // lReached starts true only for node 0; the loop below spreads it along the neighbour lists,
    // breadth first.
    for (int i = 0; i < m_lNodes.size(); ++i)
        lReached.append(i == 0);
    Orn::List<int> lQueue(0);
    while (!lQueue.isEmpty()) {
        for (int nNext : lNeighbours[lQueue.removeFirst()]) {
            if (!lReached[nNext]) {
                lReached[nNext] = true;
                lQueue.append(nNext);
            }
        }
    }
    // Example: arcs A-B and C-D give every node a neighbour, but C is never reached from A, so C's
    // line is named.
    for (int i = 0; i < m_lNodes.size(); ++i) {
        if (!lReached[i])
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("No path of arcs joins node '%s' of %s to node '%s': a walk through every node "
                                    "could never pass both",
                    m_lNodes[i]->sName.getBuffer(), context.lNodeLines[i].getBuffer(), m_lNodes[0]->sName.getBuffer())
                    .getBuffer());
    }
    // A node of a single neighbour can only begin or end the walk.
    int nDeadEnds = 0;
    for (int i = 0; i < m_lNodes.size(); ++i) {
        // The counter rises only for nodes of a single neighbour, thanks to the short-circuit; a
        // star of one centre and three leaves fails at its third leaf.
        if (lNeighbours[i].size() == 1 && ++nDeadEnds > 2)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Node '%s' of %s is the third with a single neighbour: a walk through every node "
                                    "begins or ends at each such node, so at two of them at most",
                    m_lNodes[i]->sName.getBuffer(), context.lNodeLines[i].getBuffer())
                    .getBuffer());
    }
}

// --- Board states ---

void PuzzleGraphWalking::refreshStates(bool bInitial)
{
    ORN_TRACE();
    // No walker: the reset branch, used at entry and after a stuck walk.
    if (!m_pCurrent) {
        m_lReachable = m_lNodes;
        for (PGWNode* pNode : m_lNodes) {
            // Removing the controllers stops the fade queued on a walked node, and the alpha is
            // restored so it shows again.
            pNode->pSprite->removeAllControllers();
            pNode->pSprite->setImage(m_apNodeImages[NODE_NORMAL]);
            pNode->pSprite->setAlpha(1.0f);
            pNode->nState = PGWNode::STATE_ON_BOARD;
        }
        for (PGWArc* pArc : m_lArcs) {
            if (bInitial) {
                pArc->pSprite->setImage(m_apArcImages[ARC_NORMAL]);
            } else {
                pArc->pSprite->setImage(m_apArcImages[ARC_FLASH]);
                // The flash picture is swapped back to the normal one after the 0.25 s delay.
                pArc->pSprite->addController(
                    queueOf(new SCDelay(0.25f), new SCReplaceImage(m_apArcImages[ARC_NORMAL])));
            }
        }
        return;
    }

    m_lReachable.clear();
    // Example: current B joined to A (left behind) and C (on the board); B-A closes, B-C opens,
    // and only C becomes reachable.
    for (PGWArc* pArc : m_pCurrent->lArcs) {
        PGWNode* pOther = pArc->pFirst == m_pCurrent ? pArc->pSecond : pArc->pFirst;
        if (pOther->nState != PGWNode::STATE_ON_BOARD) {
            pArc->pSprite->setImage(m_apArcImages[ARC_CLOSED]);
            continue;
        }
        pArc->pSprite->setImage(m_apArcImages[ARC_OPEN]);
        // A node joined to the current one by two arcs is listed and repainted once.
        if (!m_lReachable.contains(pOther)) {
            pOther->pSprite->setImage(m_apNodeImages[NODE_REACHABLE]);
            m_lReachable.append(pOther);
        }
    }
    // The current and the left-behind nodes are faded out by now; their
    // picture only matters for the next reset.
    for (PGWNode* pNode : m_lNodes) {
        if (!m_lReachable.contains(pNode))
            pNode->pSprite->setImage(m_apNodeImages[NODE_NORMAL]);
    }
}

bool PuzzleGraphWalking::isSolved()
{
    ORN_TRACE();
    // Counts the left-behind nodes; the walker's own node is current, not left.
    int nLeft = 0;
    for (PGWNode* pNode : m_lNodes)
        nLeft += pNode->nState == PGWNode::STATE_LEFT ? 1 : 0;
    // Solved exactly when every node but the current one is left: with four nodes, three left and
    // the walker on the fourth.
    if (nLeft + 1 != m_lNodes.size())
        return false;
    for (PGWNode* pNode : m_lNodes) {
        // The current node takes the left-behind picture too; isSolved changes pictures as well as
        // answering.
        if (pNode->nState != PGWNode::STATE_LEFT)
            pNode->pSprite->setImage(m_apNodeImages[NODE_LEFT]);
    }
    return true;
}

// --- Input ---

PGWNode* PuzzleGraphWalking::findReachableAt(int x, int y)
{
    ORN_TRACE();
    // Candidates follow m_lReachable's order: the current node's arcs during a walk, script order
    // before the first click.
    for (PGWNode* pNode : m_lReachable) {
        if (pNode->pSprite->hitTestBounds(x, y))
            return pNode;
    }
    return nullptr;
}

bool PuzzleGraphWalking::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // A click the base handles, or one after the puzzle has finished, is consumed without a step.
    if (PuzzleMode::onMouseDown(nButton, x, y) || isFinished())
        return true;
    PGWNode* pHit = findReachableAt(x, y);
    if (!pHit)
        return true;

    if (m_pCurrent) {
        // The node stepped off is left behind for good, and every arc it touches closes, including
        // the one just walked.
        m_pCurrent->pSprite->setImage(m_apNodeImages[NODE_LEFT]);
        m_pCurrent->nState = PGWNode::STATE_LEFT;
        for (PGWArc* pArc : m_pCurrent->lArcs)
            pArc->pSprite->setImage(m_apArcImages[ARC_CLOSED]);
    }
    m_pSelectSound->play();

    // The walker steps on: the node dims, then vanishes to show its marker.
    m_pCurrent = pHit;
    m_pCurrent->nState = PGWNode::STATE_CURRENT;
    m_pCurrent->pSprite->setImage(m_apNodeImages[NODE_NORMAL]);
    m_pCurrent->pSprite->addController(
        queueOf(new SCLinearFade(1.0f, 0.25f, 0.5f, true), new SCLinearFade(0.0f, 0.0f, 0.0f, true)));
    // Refreshing after the old node is marked left keeps it out of the new reachable list.
    refreshStates(false);

    // On the last node the reachable list is empty too, so solving is checked before being stuck;
    // the other order would reset a solved board.
    if (isSolved()) {
        startEndEffect();
    } else if (m_lReachable.isEmpty()) {
        // Stuck: the board starts again.
        m_pWrongSound->play();
        // Clearing the walker makes the refresh reset the board: every node back on it and
        // reachable, and the arcs flash.
        m_pCurrent = nullptr;
        refreshStates(false);
    }
    return true;
}

void PuzzleGraphWalking::startEndEffect()
{
    ORN_TRACE();
    m_pEndSound->play();
    // When a script gives both, the animation is shown and the end sprite is not.
    if (m_pEndAnimation) {
        addSprite(m_pEndAnimation);
        m_pEndAnimation->addController(
            queueOf(new SCPlayAnimation(false, false), new SCCallback(this, CB_SOLVED, nullptr)));
    } else if (m_pEndSprite) {
        addSprite(m_pEndSprite);
        m_pEndSprite->addController(
            queueOf(new SCLinearFade(0.25f, 1.0f, 0.75f, true), new SCCallback(this, CB_SOLVED, nullptr)));
    } else {
        // Nothing to show: the solve is reported at once rather than never,
        // which would leave the player on a solved board.
        onCallback(CB_SOLVED, nullptr);
    }
}

bool PuzzleGraphWalking::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // Only reachable nodes react to hovering; others keep their pictures.
    PGWNode* pCandidate = findReachableAt(x, y);
    // Before the first click every node rests normal and hovers reachable;
    // during a walk the reachable nodes rest reachable and hover normal. A
    // node the last click took out of reach rests normal, as the board
    // shows it, not as a node the walker could still go to.
    Orn::SmartPtr<Image> pHover = m_apNodeImages[m_pCurrent ? NODE_NORMAL : NODE_REACHABLE];
    // The node the mouse has moved off gets its resting picture back, except the current node,
    // whose picture the step controls.
    if (pCandidate != m_pHovered && m_pHovered && m_pHovered->nState != PGWNode::STATE_CURRENT) {
        bool bRestsReachable = m_pCurrent && m_lReachable.contains(m_pHovered);
        m_pHovered->pSprite->setImage(m_apNodeImages[bRestsReachable ? NODE_REACHABLE : NODE_NORMAL]);
    }
    if (pCandidate) {
        m_pHovered = pCandidate;
        // The sound plays only when the picture really changes, so moving within one node plays it
        // once.
        if (pCandidate->pSprite->getImage() != pHover && pCandidate->nState != PGWNode::STATE_CURRENT) {
            m_pOverNodeSound->play();
            pCandidate->pSprite->setImage(pHover);
        }
    }
    return true;
}
