// The wipe, whole or split from the middle.
#include "tessel/graphics/controllers/SCWipe.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"

// Only placement is set here; the size, position and image stay 0 or empty until onStart records
// them from the sprite. The timer comes from the SpriteController base.
SCWipe::SCWipe(int nDirection, bool bSplit, float fDuration, bool bRemoveWhenDone)
    : m_nDirection(nDirection),
      m_bSplit(bSplit),
      m_nHeight(0),
      m_nWidth(0),
      m_nX(0),
      m_nY(0),
      m_bRemoveWhenDone(bRemoveWhenDone)
{
    ORN_TRACE();
    // Up to Right are 0 to 3, so any other int throws here. updateWhole's default branch can then
    // only ever mean Right.
    if (nDirection < Up || nDirection > Right)
        ORN_THROW(Orn::BadParmException,
            Orn::String::format("Wipe direction %d is not one of 0 (up), 1 (down), 2 (left), 3 (right)", nDirection)
                .getBuffer());
    m_pTimer->setFlags(Timer::Clamp);
    m_pTimer->setDuration(fDuration, true);
}

void SCWipe::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Recorded once. Every later update cuts from this full image and places relative to this
    // origin, never from the sprite's already shortened image.
    m_nHeight = pSprite->getHeight();
    m_nWidth = pSprite->getWidth();
    m_nX = pSprite->getX();
    m_nY = pSprite->getY();
    m_pImage = pSprite->getImage();
    if (!m_pImage)
        ORN_THROW(Orn::BadStateException, "A wipe needs a sprite that shows an image");
    // A whole wipe needs no second sprite and no screen.
    if (!m_bSplit)
        return;

    GameMode* pHolder = pSprite->getHolder();
    if (!pHolder)
        ORN_THROW(Orn::BadStateException, "A split wipe needs a sprite that is on a screen");
    // Integer halves: a width of 101 gives nHalfW 50, so the split line lies at column 50 of the
    // image.
    int nHalfW = m_nWidth / 2;
    int nHalfH = m_nHeight / 2;
    // Left and right split the picture into a left and a right half. Up and down split it into a
    // top and a bottom half.
    if (m_nDirection == Left || m_nDirection == Right) {
        pSprite->setImage(m_pImage->getSubImage(Rect(0, 0, nHalfW, m_nHeight, true), false));
        // The second half starts where it lay in the full picture (m_nX + nHalfW) and shares the
        // sprite's z-order.
        m_pSecond = new Sprite(m_pImage->getSubImage(Rect(nHalfW, 0, m_nWidth, m_nHeight, true), false), m_nX + nHalfW,
            m_nY, pSprite->getZOrder());
    } else {
        pSprite->setImage(m_pImage->getSubImage(Rect(0, 0, m_nWidth, nHalfH, true), false));
        m_pSecond = new Sprite(m_pImage->getSubImage(Rect(0, nHalfH, m_nWidth, m_nHeight, true), false), m_nX,
            m_nY + nHalfH, pSprite->getZOrder());
    }
    pHolder->addSprite(m_pSecond);
}

bool SCWipe::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    m_pTimer->advance(dt);
    // k is the fraction still shown. It is 1 at the start and falls to 0 as the timer runs out.
    float k = 1.0f - m_pTimer->getProgress();
    if (m_bSplit)
        updateSplit(k, pSprite);
    else
        updateWhole(k, pSprite);

    // False keeps the controller running; true ends it.
    if (!m_pTimer->isExpired())
        return false;
    // A sprite that is on no screen any more has nothing to leave.
    if (m_bRemoveWhenDone && pSprite->getHolder())
        pSprite->getHolder()->removeSprite(pSprite);
    // The second sprite leaves its screen whatever m_bRemoveWhenDone says.
    if (m_pSecond && m_pSecond->getHolder())
        m_pSecond->getHolder()->removeSprite(m_pSecond);
    return true;
}

void SCWipe::updateWhole(float k, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    float fW = static_cast<float>(m_nWidth);
    float fH = static_cast<float>(m_nHeight);
    Point position = pSprite->getPosition();
    Rect part;
    switch (m_nDirection) {
    case Up:
        // Keeps the top rows; the position is untouched. For a height of 100 and k 0.25, rows 0 to
        // 25 remain.
        part.set(0, 0, m_nWidth, static_cast<int>(fH * k), true);
        break;
    case Down:
        // Keeps the bottom rows and moves the sprite down by the same amount, so the lower edge
        // stays in place. For a height of 100 and k 0.25, the cut starts at row 75 and y becomes
        // m_nY + 75.
        part.set(0, static_cast<int>(fH - fH * k), m_nWidth, m_nHeight, true);
        position.y = static_cast<float>(m_nY) + fH - fH * k;
        break;
    case Left:
        part.set(0, 0, static_cast<int>(fW * k), m_nHeight, true);
        break;
    default:
        part.set(static_cast<int>(fW - fW * k), 0, m_nWidth, m_nHeight, true);
        position.x = static_cast<float>(m_nX) + fW - fW * k;
        break;
    }
    pSprite->setImage(m_pImage->getSubImage(part, false));
    pSprite->setPosition(position);
}

// Both halves shrink toward the outer edges, which stay in place: the
// picture opens from the middle. Up and down follow the same pattern as
// left and right, on rows instead of columns.
void SCWipe::updateSplit(float k, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (m_nDirection == Left || m_nDirection == Right) {
        // Taken from the integer half, so a width of 101 gives 50.0.
        float fHalf = static_cast<float>(m_nWidth / 2);
        pSprite->setImage(m_pImage->getSubImage(Rect(0, 0, static_cast<int>(fHalf * k), m_nHeight, true), false));
        // The far part starts at width minus fHalf times k. For a width of 100 and k 0.5 it starts
        // at column 75, and the second sprite is shifted so that its right edge stays at m_nX +
        // m_nWidth.
        Rect far(static_cast<int>(static_cast<float>(m_nWidth) - fHalf * k), 0, m_nWidth, m_nHeight, true);
        m_pSecond->setImage(m_pImage->getSubImage(far, false));
        m_pSecond->setPositionI(m_nX + m_nWidth - far.getWidth(), m_nY);
    } else {
        float fHalf = static_cast<float>(m_nHeight / 2);
        pSprite->setImage(m_pImage->getSubImage(Rect(0, 0, m_nWidth, static_cast<int>(fHalf * k), true), false));
        Rect far(0, static_cast<int>(static_cast<float>(m_nHeight) - fHalf * k), m_nWidth, m_nHeight, true);
        m_pSecond->setImage(m_pImage->getSubImage(far, false));
        m_pSecond->setPositionI(m_nX, m_nY + m_nHeight - far.getHeight());
    }
}
