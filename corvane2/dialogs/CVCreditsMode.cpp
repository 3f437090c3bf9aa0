// The credits: building the lines from the string table and scrolling them.
#include "corvane2/dialogs/CVCreditsMode.h"

#include "corvane2/common/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/ui/widgets/CustomButton.h"

using Orn::SmartPtr;

namespace {

// Where the lines appear, where they go, and their speed (pixels a second).
const float kBottom = 475.0f;
const float kTop = 70.0f;
const float kSpeed = 20.0f;

} // namespace

CVCreditsMode::CVCreditsMode() : m_bPaused(false)
{
    ORN_TRACE();
    addFlags(MF_SEE_THROUGH);
}

CVCreditsMode::~CVCreditsMode() { ORN_TRACE(); }

void CVCreditsMode::onEnter()
{
    ORN_TRACE();
    addShade(0.5f);
    addShade(0.5f);
    addCentredPicture(*this, "credits_red_bg", 400, 300, 0);
    addCentredPicture(*this, "credits_overlay", 400, 300, 2);
    SmartPtr<CustomButton> pOk(
        new CustomButton(ID_OK, "cred_btn_ok_normal", "cred_btn_ok_pressed", "cred_btn_ok_high", "cred_btn_ok_normal"));
    addControl(pOk);
    pOk->setZOrder(3);
    pOk->setPositionI(329, 450);
}

void CVCreditsMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    if (nId == ID_OK)
        endMode();
}

void CVCreditsMode::onFocusGained() { m_bPaused = false; }

void CVCreditsMode::onFocusLost() { m_bPaused = true; }

void CVCreditsMode::addLine(const Orn::String& sText)
{
    ORN_TRACE();
    const bool bTitle = sText.getBuffer()[0] == '*';
    // Shown as it stands: a label's text, never formatted.
    SmartPtr<Label> pLabel(new Label(bTitle ? sText.mid(1).getBuffer() : sText.getBuffer()));
    addSprite(pLabel);
    pLabel->setFontByName(bTitle ? "Credits::Title" : "Credits::Text");
    pLabel->setZOrder(1);
    // Measured in its own font.
    pLabel->refreshAppearance();
    int y = static_cast<int>(kBottom);
    if (!m_lLines.isEmpty()) {
        SmartPtr<Label> pLast = m_lLines.getLast();
        y = static_cast<int>(pLast->getY()) + pLast->getHeight() - 10;
    }
    // Still shown here (a hidden sprite measures 0): the update that made
    // the lines hides those below the frame.
    pLabel->setPositionI(400 - pLabel->getWidth() / 2, y);
    m_lLines.append(pLabel);
}

void CVCreditsMode::onUpdate(float dt)
{
    ORN_TRACE();
    if (m_bPaused)
        return;
    if (m_lLines.isEmpty()) {
        for (const Orn::String& sPart : Orn::String(getString("CreditsText")).split("|")) {
            const Orn::String sLine = sPart.trim();
            if (!sLine.isEmpty())
                addLine(sLine);
        }
    }
    Orn::List<SmartPtr<Label>> lKept;
    for (SmartPtr<Label>& pLabel : m_lLines) {
        if (pLabel->getY() < kTop) {
            removeSprite(pLabel);
            continue;
        }
        Point p = pLabel->getPosition();
        p.y -= dt * kSpeed;
        pLabel->setPosition(p);
        pLabel->setVisible(p.y < kBottom);
        lKept.append(pLabel);
    }
    m_lLines = lKept;
}
