// Construction and the activation calls of a screen.
#include "tessel/core/GameMode.h"

#include "orn2/CallTrace.h"

GameMode::GameMode() : m_nFlags(MF_LIVE | MF_DRAWN), m_nState(MS_NEW), m_nMouseButtonMask(-1)
{
    ORN_TRACE();
}

GameMode::~GameMode()
{
}

void GameMode::activate()
{
    ORN_TRACE();
    onActivate();
}

void GameMode::deactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    onDeactivate(pNewTop);
}
