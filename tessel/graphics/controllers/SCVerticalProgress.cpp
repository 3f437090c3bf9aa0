// The bottom-up progress fill.
#include "tessel/graphics/controllers/SCVerticalProgress.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

SCVerticalProgress::SCVerticalProgress(int nTargetRows, float fSpeed, const char* pszImageName)
    : m_fRows(0.0f),
      m_nTarget(nTargetRows),
      m_fSpeed(fSpeed)
{
    ORN_TRACE();
    m_pImage = Image::getCached(pszImageName);
}

bool SCVerticalProgress::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // The whole rows shown before this growth, compared afterwards to decide whether to rebuild.
    int nOld = static_cast<int>(m_fRows);
    m_fRows += m_fSpeed * dt;
    // Clamps to the target; a target set below the current rows pulls the count straight down to
    // it.
    if (m_fRows > static_cast<float>(m_nTarget))
        m_fRows = static_cast<float>(m_nTarget);

    int nRows = static_cast<int>(m_fRows);
    // Gaining less than a whole row keeps the current image.
    if (nRows != nOld) {
        int h = m_pImage->getHeight();
        int w = m_pImage->getWidth();
        // Height 100 and 30 rows take rows 70 to 100 at full width; the hot spot (0, -70) keeps
        // them where they sit in the whole picture.
        Orn::SmartPtr<Image> pPart = m_pImage->getSubImage(Rect(0, h - nRows, w, h, true), false);
        pPart->setHotSpot(0, nRows - h);
        pSprite->setImage(pPart);
    }
    // An exact comparison works because the clamp above assigns the target itself.
    return m_fRows == static_cast<float>(m_nTarget);
}
