// LATER(Found items, reward and scene end, the miss-click penalty, the hint sparkle, and the evidence scene)
// The demo desk of the help tips: its picture, the help's arrows and click
// areas, and the ticks of the clicks that came through.
#include "corvane2/shell/StandInHelpMode.h"

#include "corvane2/shell/HelpTipMode.h"
#include "corvane2/shell/PopupParts.h"
#include "corvane2/shell/TipData.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"

const Rect StandInHelpMode::LAMP(150, 355, 250, 510);
const Rect StandInHelpMode::LETTER(535, 425, 715, 535);

StandInHelpMode::StandInHelpMode() : m_bLampTicked(false), m_bLetterTicked(false), m_nTicks(0) {}

StandInHelpMode::~StandInHelpMode() {}

void StandInHelpMode::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("standin_help_bg", 0, 0, 0));
    // The arrows' tips on the tops of the lamp's shade and of the letter.
    TipData* pData = new TipData();
    pData->m_nY = 200;
    pData->m_lArrows.append(Point(static_cast<float>(LAMP.getCenterX()), static_cast<float>(LAMP.getTop())));
    pData->m_lClickAreas.append(LAMP);
    pData->m_lArrows.append(Point(static_cast<float>(LETTER.getCenterX()), static_cast<float>(LETTER.getTop())));
    pData->m_lClickAreas.append(LETTER);
    // Shown every time: the demo does not go through the player's tips.
    getApp()->pushMode(new HelpTipMode(getString("HELP_StandInDemo"), pData));
}

void StandInHelpMode::tick(const Rect& area)
{
    ORN_TRACE();
    ++m_nTicks;
    addCentredPicture(*this, "standin_help_done", area.getCenterX(), area.getCenterY(), 1);
}

bool StandInHelpMode::onMouseUp(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    if (!m_bLampTicked && LAMP.contains(x, y)) {
        m_bLampTicked = true;
        tick(LAMP);
    } else if (!m_bLetterTicked && LETTER.contains(x, y)) {
        m_bLetterTicked = true;
        tick(LETTER);
    }
    return true;
}

bool StandInHelpMode::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape && getApp()->getTopMode() == this)
        endMode();
    return true;
}
