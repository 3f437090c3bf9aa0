// The edge-by-edge reveal.
#include "tessel/graphics/controllers/SCReveal.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

SCReveal::SCReveal(int nDirection, float fSpeed, const char* pszImageName)
    : m_nDirection(nDirection),
      m_fEdge(0.0f),
      m_nStep(1),
      m_fSpeed(fSpeed)
{
    ORN_TRACE();
    // Checked before the image is fetched, so a bad direction throws without touching the cache.
    if (nDirection < Upward || nDirection > Leftward)
        ORN_THROW(Orn::BadParmException,
            Orn::String::format("Reveal of '%s': direction %d is not one of 0 (up), 1 (down), 2 (right), 3 (left)",
                pszImageName, nDirection)
                .getBuffer());
    m_pImage = Image::getCached(pszImageName);
    Rect bounds = m_pImage->getPhysicalBounds();
    m_nTop = bounds.getTop();
    m_nLeft = bounds.getLeft();
    m_nBottom = bounds.getBottom();
    m_nRight = bounds.getRight();
    // The edge starts on the side the reveal comes from, and a step of -1 moves it toward the top
    // or left: bounds top 0 and bottom 40 upward start the edge at 40.
    switch (m_nDirection) {
    case Upward:
        m_fEdge = static_cast<float>(m_nBottom);
        m_nStep = -1;
        break;
    case Downward:
        m_fEdge = static_cast<float>(m_nTop);
        break;
    case Rightward:
        m_fEdge = static_cast<float>(m_nLeft);
        break;
    default:
        m_fEdge = static_cast<float>(m_nRight);
        m_nStep = -1;
        break;
    }
}

void SCReveal::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // A zero dt leaves the edge where it is but still forces the rebuild at the pixel test below,
    // so the sprite shows the empty strip from its first frame.
    update(0.0f, pSprite);
}

bool SCReveal::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // The whole pixel before this move, compared after it to decide whether the image must change.
    int nOld = static_cast<int>(m_fEdge);
    // Speed 20, dt 0.1 and step -1 move an edge at 40 to 38.
    m_fEdge += static_cast<float>(m_nStep) * dt * m_fSpeed;

    bool bDone = false;
    switch (m_nDirection) {
    case Upward:
        // Clamped to the far side so the last image is exactly the whole picture, however far the
        // last step overshot.
        bDone = m_fEdge <= static_cast<float>(m_nTop);
        if (bDone)
            m_fEdge = static_cast<float>(m_nTop);
        break;
    case Downward:
        bDone = m_fEdge >= static_cast<float>(m_nBottom);
        if (bDone)
            m_fEdge = static_cast<float>(m_nBottom);
        break;
    case Rightward:
        bDone = m_fEdge >= static_cast<float>(m_nRight);
        if (bDone)
            m_fEdge = static_cast<float>(m_nRight);
        break;
    default:
        bDone = m_fEdge <= static_cast<float>(m_nLeft);
        if (bDone)
            m_fEdge = static_cast<float>(m_nLeft);
        break;
    }

    int nEdge = static_cast<int>(m_fEdge);
    // Edge 38.4 moving to 38.9 stays in pixel 38 and keeps the current image; a zero dt always
    // rebuilds.
    if (nEdge != nOld || dt == 0.0f) {
        Rect visible;
        Point hotSpot;
        switch (m_nDirection) {
        case Upward:
            // The visible part runs from the edge to the bottom; the hot spot is the negated
            // top-left of the part, which keeps it in its place in the whole picture.
            visible.set(m_nLeft, nEdge, m_nRight, m_nBottom, true);
            hotSpot = Point(static_cast<float>(-m_nLeft), -m_fEdge);
            break;
        case Downward:
            // Top and left of the part never move here, so the hot spot stays at the picture's own
            // corner.
            visible.set(m_nLeft, m_nTop, m_nRight, nEdge, true);
            hotSpot = Point(static_cast<float>(-m_nLeft), static_cast<float>(-m_nTop));
            break;
        case Rightward:
            visible.set(m_nLeft, m_nTop, nEdge, m_nBottom, true);
            hotSpot = Point(static_cast<float>(-m_nLeft), static_cast<float>(-m_nTop));
            break;
        default:
            // Mirror of the upward case: the part's left side moves, so the hot spot follows the
            // edge.
            visible.set(nEdge, m_nTop, m_nRight, m_nBottom, true);
            hotSpot = Point(-m_fEdge, static_cast<float>(-m_nTop));
            break;
        }
        Orn::SmartPtr<Image> pPart = m_pImage->getSubImage(visible, false);
        pPart->setHotSpot(hotSpot);
        // A new sub-image is given to the sprite each time, replacing the one from the previous
        // pixel.
        pSprite->setImage(pPart);
    }
    // Reports done in the frame the edge reaches the far side, after that frame's full image is
    // set.
    return bDone;
}
